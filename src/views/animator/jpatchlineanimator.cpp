// jpatchlineanimator.cpp: the cord animator. While an animation runs its timer ticks at 50 Hz and
// moves the phase from 0 to 1; each tick asks the main thread's queue to repaint every cord once.
#include "kernel/base/method_cast.h"
#include "patcher/cords/jpatchline.h"
#include "views/animator/jpatcheranimator.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/jpatcher_api.h"
#include "vorl/sched.h"

namespace {

// One tick every 20 milliseconds while an animation runs.
constexpr int kTickHz = 50;

vorlclass *animator_class()
{
    static vorlclass *const c = [] {
        vorlclass *made = class_new("jpatchlineanimator", nullptr, vorl::as_method(jpatchlineanimator_free),
                                    sizeof(_jpatchlineanimator), nullptr, 0);
        class_register(_common_symbols->s_nobox, made);
        return made;
    }();
    return c;
}

// The queue element calls with an argument; the repaint covers all patchers and does not need it.
void dorepaint(void *) { jpatchlineanimator_dorepaint(); }

}  // namespace

namespace vorl::views {

void JPatchlineAnimator::timerCallback()
{
    // The timer is started again just in the branch where the animation goes on, so the last tick
    // leaves it stopped.
    stopTimer();
    const double d = systimer_gettime() - owner->start;
    // With a duration of 400, a tick at 100 milliseconds sets the phase to 0.25. At 400 or later
    // the phase is set to exactly 1 and the start to 0, which marks the animator idle.
    if (d >= 0.0 && d < owner->duration) {
        owner->phase = d / owner->duration;
        startTimerHz(kTickHz);
    } else {
        owner->phase = 1.0;
        owner->start = 0.0;
    }
    // Set on the last tick too, so the cords are also drawn in their final phase.
    qelem_set(owner->repaintQelem);
}

}  // namespace vorl::views

_jpatchlineanimator *jpatchlineanimator_new()
{
    auto *x = static_cast<_jpatchlineanimator *>(object_alloc(animator_class()));
    if (!x)
        return nullptr;
    x->timer = new vorl::views::JPatchlineAnimator(x);
    x->repaintQelem = static_cast<qelem *>(qelem_new(x, vorl::as_method(dorepaint)));
    return x;
}

void jpatchlineanimator_free(_jpatchlineanimator *x)
{
    // Deleted before the queue element, because a tick sets that element.
    delete x->timer;
    x->timer = nullptr;
    qelem_free(x->repaintQelem);
}

void jpatchlineanimator_dorepaint()
{
    patcher_eachdo(
        [](object *patcher, void *) -> long {
            // Walks the patcher's cords from the first to the last; a patcher without cords is
            // passed over. Returning 0 lets the walk go on to the next patcher.
            for (object *line = jpatcher_get_firstline(patcher); line; line = jpatchline_get_nextline(line))
                jpatchline_notifychanged(reinterpret_cast<_jpatchline *>(line));
            return 0;
        },
        nullptr);
}
