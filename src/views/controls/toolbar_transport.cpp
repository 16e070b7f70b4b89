// toolbar_transport.cpp: the "toolbartransport" class: its transport, its beat tick and its messages.
#include "views/controls/toolbar_transport.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "kernel/base/method_cast.h"
#include "prefs/translation/translation.h"
#include "views/toolbars/patcher_toolbar_item.h"
#include "vorl/attribute.h"
#include "vorl/commonsyms.h"
#include "vorl/message.h"
#include "vorl/notify.h"
#include "vorl/symbol.h"

namespace vorl::views {

namespace {

vorlclass *s_class = nullptr;

// The messages come from the main thread, while the transport runs and may be changed on the scheduler's:
// they read and change it inside the global critical region, where no clock of the scheduler runs.
class SchedulerHeld {
public:
    // The region is entered on construction and left on destruction, so each return path of a
    // message leaves it.
    SchedulerHeld() { critical_enter(nullptr); }
    ~SchedulerHeld() { critical_exit(nullptr); }
    // Not copyable, because a copy's destructor would leave the region a second time for one
    // entry.
    SchedulerHeld(const SchedulerHeld &) = delete;
    SchedulerHeld &operator=(const SchedulerHeld &) = delete;
};

// A translated format is used only when it still takes exactly the one number it is given.
const char *tempo_format()
{
    static constexpr char kFormat[] = "Tempo %.1f";
    const char *translated = str_tr(kFormat);
    const char *conversion = translated ? std::strchr(translated, '%') : nullptr;
    // The format goes to snprintf with a single double, where any other conversion would be
    // undefined behaviour. "%.1f BPM" passes; "%d", "%.1f %s" and even "%.1f%%" fall back to the
    // untranslated text, the last because any second percent sign is refused.
    if (!conversion || std::strncmp(conversion, "%.1f", 4) != 0 || std::strchr(conversion + 1, '%'))
        return kFormat;
    return translated;
}

void *transport_new(PatcherToolbarItemComponent *item, t_jcontrol *control)
{
    auto *x = static_cast<t_toolbartransport *>(toolbarcontrol_new(s_class, item, control));
    if (!x)
        return nullptr;
    x->tick = clock_new(x, as_method(toolbartransport_tick));
    // The tick runs from a clock on the scheduler, where a component must not be touched, so it
    // only sets this queue element, and the repaint follows on the main thread. The component may
    // not exist yet, hence the check.
    x->repaint = qelem_new(x, as_method(+[](t_toolbartransport *self) {
        if (self->head.component)
            self->head.component->repaint();
    }));
    x->dragging = 0;
    // Cleared before the search, since without a patcher the assignment inside the condition is
    // never reached.
    x->transport = nullptr;
    object *view = item ? item->getActivePatcherview() : nullptr;
    object *patcher = view ? object_attr_getobj(view, _common_symbols->s_patcher) : nullptr;
    if (patcher && (x->transport = itm_getfromarg(patcher, _common_symbols->s_empty))) {
        // The reference keeps the transport alive while the control points to it; transport_free
        // gives it back. The attachment is what brings the transport's "start" to
        // transport_notify.
        itm_reference(x->transport);
        object_attach_byptr_register(&x->head.ob, reinterpret_cast<object *>(x->transport),
                                     _common_symbols->s_nobox);
    }
    return x;
}

void transport_free(t_toolbartransport *x)
{
    // Clock and queue element go first, so that neither can call back into a control that is being
    // taken apart. The transport is detached from before its reference is dropped, as that may be
    // the last one.
    clock_free(x->tick);
    qelem_free(x->repaint);
    if (x->transport) {
        object_detach_byptr(&x->head.ob, reinterpret_cast<object *>(x->transport));
        itm_dereference(x->transport);
    }
}

bool running(t_toolbartransport *x) { return x->transport && itm_getstate(x->transport); }

void transport_createcomponent(t_toolbartransport *x, juce::Component **out)
{
    toolbarcontrol_setcomponent(&x->head, new ToolbarTransportComponent(x->head.item, &x->head.ob, x->head.control),
                                out);
    // A transport that already runs will send no "start", so the chain of ticks is begun here. A
    // stopped one waits for transport_notify.
    if (running(x))
        clock_delay(x->tick, 0);
}

// Only "start" needs handling: after a stop, the next tick finds the transport not running and
// does not schedule another.
void transport_notify(t_toolbartransport *x, symbol *, symbol *message, void *, void *)
{
    static symbol *const start = gensym("start");
    if (message == start)
        clock_delay(x->tick, 0);
}

void transport_getstate(t_toolbartransport *x, int64_t *out)
{
    SchedulerHeld held;
    *out = running(x) ? 1 : 0;
}

void transport_getnum(t_toolbartransport *x, int64_t *out)
{
    SchedulerHeld held;
    // Without a transport these zeros are the answer, so a numerator of 0 means there is none.
    long numerator = 0, denominator = 0;
    if (x->transport)
        itm_gettimesignature(x->transport, &numerator, &denominator);
    *out = numerator;
}

void transport_getbeat(t_toolbartransport *x, int64_t *out)
{
    SchedulerHeld held;
    long bars = 0, beats = 0;
    double units = 0;
    if (x->transport)
        itm_tickstobarbeatunits(x->transport, &bars, &beats, &units, 1, itm_getticks(x->transport));
    *out = beats;
}

void transport_gettempo(t_toolbartransport *x, double *out)
{
    SchedulerHeld held;
    *out = x->transport ? itm_gettempo(x->transport) : 120;
}

void transport_getcaptioninfo(t_toolbartransport *x, const char **out)
{
    // One buffer shared by all controls of the class: the text is good until the next call, so the
    // caller has to use or copy it before then.
    static char text[128];
    if (x->dragging) {
        double tempo = 0;
        transport_gettempo(x, &tempo);
        std::snprintf(text, sizeof text, tempo_format(), tempo);
    } else {
        // Printed through "%s" so that a percent sign in the translation is not taken for a
        // conversion.
        std::snprintf(text, sizeof text, "%s", str_tr("Global Transport"));
    }
    *out = text;
}

// Any state but zero resumes the transport and zero pauses it; without a transport the message is
// ignored.
void transport_setstate(t_toolbartransport *x, int64_t state)
{
    if (!x->transport)
        return;
    SchedulerHeld held;
    if (state)
        itm_resume(x->transport);
    else
        itm_pause(x->transport);
}

// Chooses the caption: while this is not zero, transport_getcaptioninfo gives the tempo in place
// of the control's name.
void transport_setdragging(t_toolbartransport *x, int64_t dragging) { x->dragging = dragging; }

void transport_settempo(t_toolbartransport *x, double tempo)
{
    SchedulerHeld held;
    if (x->transport)
        object_attr_setfloat(x->transport, gensym("tempo"), tempo);
}

}  // namespace

long toolbartransport_msuntilnextbeat(itm *transport)
{
    const double ticks = itm_getticks(transport);
    double beat = 0;
    // Converts a length of no bars and one beat to ticks. The result is checked before use,
    // because it is the divisor below.
    itm_barbeatunitstoticks(transport, 0, 1, &beat, 0, 0);
    if (beat <= 0)
        return 0;
    // The next multiple of the beat, strictly after now. With 480 ticks to a beat, tick 1000 gives
    // (2 + 1) * 480 = 1440, so 440 ticks remain; exactly on a beat, at 960, it is also 1440 and a
    // whole beat remains. The wait is then cut to whole milliseconds.
    const double next = (std::floor(ticks / beat) + 1) * beat;
    return static_cast<long>(itm_tickstoms(transport, next - ticks));
}

void toolbartransport_tick(t_toolbartransport *x)
{
    // Set before the running check, so the tick that finds the transport stopped still brings one
    // last repaint.
    qelem_set(x->repaint);
    if (!running(x))
        return;
    // A clock fires once per delay, so each tick sets the next. Working it out from the current
    // position lets the ticks follow changes of tempo instead of drifting.
    clock_delay(x->tick, toolbartransport_msuntilnextbeat(x->transport));
}

}  // namespace vorl::views

void toolbartransport_initclass()
{
    using namespace vorl::views;
    using vorl::as_method;
    // Registers once; transport_new passes this same pointer to toolbarcontrol_new.
    if (s_class)
        return;
    s_class = toolbarcontrol_register("toolbartransport", as_method(transport_new), as_method(transport_free),
                                      sizeof(t_toolbartransport),
                                      {{as_method(transport_createcomponent), "createcomponent"},
                                       {as_method(transport_notify), "notify"},
                                       {as_method(transport_getstate), "getstate"},
                                       {as_method(transport_getnum), "getnum"},
                                       {as_method(transport_getbeat), "getbeat"},
                                       {as_method(transport_getcaptioninfo), "getcaptioninfo"},
                                       {as_method(transport_setstate), "setstate"},
                                       {as_method(transport_setdragging), "setdragging"},
                                       {as_method(transport_settempo), "settempo"},
                                       {as_method(transport_gettempo), "gettempo"}});
}
