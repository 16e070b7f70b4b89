// jpatcheranimator.h: the animators of the patcher views. A patcher's animator (class
// "jpatcheranimator", one per patcher, kept in the patcher's extension store) calls objects' "animate"
// methods with the progress of their animations at 50 Hz and tells the patcher when animating begins
// and ends; the cord animator (class "jpatchlineanimator") repaints every cord while a cord animation
// runs.
#pragma once

#include <juce_events/juce_events.h>

#include "vorl/linklist.h"
#include "vorl/object.h"
#include "vorl/qelem.h"

// One animation: the target's "animate" is called as animate(target, data, long finished, double progress).
struct _animationtask {
    double start;  // steady-clock milliseconds at creation
    method callback;
    object *target;
    void *data;
    double duration;  // milliseconds
};

struct _jpatcheranimator;
struct _jpatchlineanimator;

namespace vorl::views {

// Ticks an animator: a toolkit timer, running only while the animator has tasks.
class JPatcherAnimatorTimer final : public juce::Timer {
public:
    explicit JPatcherAnimatorTimer(_jpatcheranimator *animator) : owner(animator) {}
    void timerCallback() override;

private:
    _jpatcheranimator *owner;
};

// Ticks the cord animator while a cord animation runs.
class JPatchlineAnimator final : public juce::Timer {
public:
    explicit JPatchlineAnimator(_jpatchlineanimator *animator) : owner(animator) {}
    void timerCallback() override;

private:
    _jpatchlineanimator *owner;
};

}  // namespace vorl::views

struct _jpatcheranimator {
    object ob;
    object *patcher;
    vorl::views::JPatcherAnimatorTimer *timer;
    _linklist *tasks;  // of _animationtask, freed as they are removed
    double now;        // steady-clock milliseconds of the current tick
};

struct _jpatchlineanimator {
    object ob;
    vorl::views::JPatchlineAnimator *timer;
    qelem *repaintQelem;
    double start;  // steady-clock milliseconds; 0 while idle
    double duration;
    double phase;  // 0 to 1
};

extern "C" {

// The patcher's animator, made and kept in the patcher's extension store on first request.
_jpatcheranimator *jpatcheranimator_get(object *patcher);
_jpatcheranimator *jpatcheranimator_new(object *patcher);
void jpatcheranimator_free(_jpatcheranimator *x);
// Appends an animation of the target lasting duration milliseconds; the first task starts the timer
// and notifies the patcher "jpatcheranimator_begin". 0.
long jpatcheranimator_addtask(_jpatcheranimator *x, object *target, void *data, double duration);
// One step of one task: -1 once it has finished (or has no "animate"), else 0.
long jpatcheranimator_tick_task(_animationtask *task, _jpatcheranimator *x);
// -1 for a task of that target, so that pruning with it cancels the object's animations.
long jpatcheranimator_prune_animatee(_animationtask *task, object *target);

_jpatchlineanimator *jpatchlineanimator_new();
void jpatchlineanimator_free(_jpatchlineanimator *x);
// Tells every cord of every patcher that it changed, so that all repaint.
void jpatchlineanimator_dorepaint();

}  // extern "C"
