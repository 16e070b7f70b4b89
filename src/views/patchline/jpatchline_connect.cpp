// jpatchline_connect.cpp: the connection animation of cords. A record in the cord says which end
// travels, from where, and what share of the time the travel takes; the patcher's animator writes its
// progress and the cord rebuilds its path at each step.
#include "views/patchline/jpatchline_connect.h"

#include <cmath>

#include "patcher/cords/jpatchline.h"
#include "prefs/preferences/preferences.h"
#include "views/animator/jpatcheranimator.h"
#include "vorl/eventcontext.h"
#include "vorl/linklist.h"
#include "vorl/sysmem.h"

namespace {

constexpr int64_t kUserInterfaceContext = 2;
// A loose end dropped farther than this from its iolet travels there first.
constexpr double kTravelDistance = 10;
constexpr double kTravelShare = 0.25;

_jpatcheranimator *animator_of(_jpatchline *x)
{
    return x->patcher ? jpatcheranimator_get(reinterpret_cast<object *>(x->patcher)) : nullptr;
}

long is_task_of(void *task, void *cord)
{
    return jpatcheranimator_prune_animatee(static_cast<_animationtask *>(task), static_cast<object *>(cord));
}

// A fresh record for the cord, animated by the animator for the duration in place of any earlier one.
jpatchline_animation *start_animation(_jpatchline *x, _jpatcheranimator *a, double duration)
{
    linklist_prune(a->tasks, is_task_of, &x->ob, 0);
    sysmem_freeptr(x->animation);
    x->animation = static_cast<jpatchline_animation *>(sysmem_newptrclear(sizeof(jpatchline_animation)));
    if (x->animation)
        jpatcheranimator_addtask(a, &x->ob, x->animation, duration);
    return x->animation;
}

}  // namespace

long jpatchline_completeconnection_message(_jpatchline *x, object *box, long index)
{
    const eventcontext *context = eventcontext_get();
    const double time = context && context->kind == kUserInterfaceContext ? preferences_getlong("wiggletime") : 0;
    return jpatchline_completeconnection_animated(x, box, index, time);
}

long jpatchline_completeconnection_animated(_jpatchline *x, object *box, long index, double time)
{
    if (!x)
        return -1;
    // The cord's source being there means the end was loose.
    const bool end_travels = box && x->box1;
    t_pt from{};
    const long result = jpatchline_completeconnection(x, box, index, &from);
    if (result != 0)
        return result;
    _jpatcheranimator *a = time > 0 ? animator_of(x) : nullptr;
    if (!a) {
        jpatchline_cancelanimations(x);
        return result;
    }
    jpatchline_animation *record = start_animation(x, a, time);
    if (!record || !box)
        return result;
    t_pt target{};
    if (end_travels)
        jpatchline_getendpoint(x, &target.x, &target.y);
    else
        jpatchline_getstartpoint(x, &target.x, &target.y);
    record->fromx = from.x;
    record->fromy = from.y;
    (end_travels ? record->animateend : record->animatestart) = 1;
    record->split = std::hypot(target.x - from.x, target.y - from.y) > kTravelDistance ? kTravelShare : 0;
    return result;
}

void jpatchline_animate(_jpatchline *x, void *data, long done, double progress)
{
    auto *record = static_cast<jpatchline_animation *>(data);
    record->progress = progress;
    if (done) {
        const bool free_cord = record->freewhendone;
        if (x->animation == record)
            x->animation = nullptr;
        sysmem_freeptr(record);
        if (free_cord) {
            object_free(&x->ob);
            return;
        }
    }
    jpatchline_notifychanged(x);
}

void jpatchline_cancelanimations(_jpatchline *x)
{
    if (!x->animation)
        return;
    if (_jpatcheranimator *a = animator_of(x))
        linklist_prune(a->tasks, is_task_of, &x->ob, 0);
    sysmem_freeptr(x->animation);
    x->animation = nullptr;
}

void jpatchline_free_animated(_jpatchline *x, double duration)
{
    _jpatcheranimator *a = animator_of(x);
    jpatchline_animation *record = a ? start_animation(x, a, duration) : nullptr;
    if (!record)
        return;
    t_pt from{};
    if (x->box1) {
        jpatchline_getendpoint(x, &from.x, &from.y);
        jpatchline_removesegment(x, -1);
        record->animateend = 1;
    } else {
        jpatchline_getstartpoint(x, &from.x, &from.y);
        jpatchline_removesegment(x, 0);
        record->animatestart = 1;
    }
    record->fromx = from.x;
    record->fromy = from.y;
    record->split = 1;
    record->freewhendone = 1;
}
