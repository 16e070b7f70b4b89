// jpatchline_probe.cpp: the signal and event probes of patch cords and the debugger's pulsation, and
// the registration of everything the probes, taps and pulsation add to the cord class.
#include "views/patchline/jpatchline_probe.h"

#include <cstdio>

#include "kernel/base/method_cast.h"
#include "kernel/inout/outlet.h"
#include "patcher/cords/jpatchline.h"
#include "patcher/model/jpatcher.h"
#include "views/patchline/jpatchline_paint.h"
#include "vorl/attribute.h"
#include "vorl/commonsyms.h"
#include "vorl/message.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

namespace {

using vorl::as_method;

// A phase is stored in an int8_t and runs from 0 to 31; 0 is also the resting state in which the
// stripes stand still.
constexpr int8_t kPhases = 32;

// Offers the source object's method "<type>_<name>" of each of the outlet's types in turn to
// call(object, method, outlet ordinal), until call answers true; answers whether one did. A cord
// without a source box, source object or outlet has none.
template <typename Call>
bool each_type_method(_jpatchline *x, const char *name, Call call)
{
    // A loose or half-connected cord ends here, so the callers below see false and fall back to
    // their own defaults.
    object *source = x->box1 ? jbox_getobject(x->box1) : nullptr;
    if (!source || !x->outlet)
        return false;
    // The loop has no count to run to: it ends when call answers true or when outlet_gets2_nth
    // leaves the ordinal negative.
    for (long n = 0;; ++n) {
        // These are set afresh on each turn, so that nothing from the previous type is taken for
        // an answer; -1 in ordinal marks the end of the list.
        object *owner = source;
        symbol *type = nullptr;
        long ordinal = -1;
        outlet_gets2_nth(x->outlet, n, &owner, &type, &ordinal, 0);
        if (ordinal < 0)
            return false;
        // An entry without a type or owner is passed over and does not end the search.
        if (!type || !owner)
            continue;
        // For the type "signal" and the name "startprobe" this gives "signal_startprobe"; snprintf
        // cuts a longer selector at 255 characters.
        char selector[256];
        std::snprintf(selector, sizeof selector, "%s_%s", type->name, name);
        // An owner without the method, or a call that answers false, moves on to the next type.
        if (method m = zgetfn(owner, gensym(selector)); m && call(owner, m, ordinal))
            return true;
    }
}

// A call of the first method found, with (object, outlet ordinal); its result, 0 without one.
long probemessage(_jpatchline *x, const char *name)
{
    long result = 0;
    each_type_method(x, name, [&result](object *owner, method m, long ordinal) {
        result = vorl::as_fn<long (*)(object *, long)>(m)(owner, ordinal);
        // True whatever the method returned: the first method found settles it, and a result of 0
        // does not send the search on to another type.
        return true;
    });
    return result;
}

void notify(_jpatchline *x, const char *message)
{
    if (x->patcher)
        jpatcher_linenotify(x->patcher, &x->ob, gensym(message));
}

}  // namespace

void jpatchline_startprobe(_jpatchline *x, long *result)
{
    // Set before the source is asked and kept whatever it answers, so a later endprobe goes
    // through even when no startprobe method was found.
    x->probing = 1;
    const long answer = probemessage(x, "startprobe");
    if (result)
        *result = answer;
}

void jpatchline_endprobe(_jpatchline *x)
{
    // Two starts followed by two ends send a single "endprobe", since the first end clears the
    // flag.
    if (!x->probing)
        return;
    probemessage(x, "endprobe");
    x->probing = 0;
}

void jpatchline_getprobevalue(_jpatchline *x, symbol *, double *value, void *data)
{
    if (!value)
        return;
    // Here finding a method is not enough: a status other than 0 lets the next type try, unlike in
    // probemessage.
    const bool handed = each_type_method(x, "probevalue", [value, data](object *owner, method m, long ordinal) {
        // Starts as a failure, so a method that never writes its status counts as having no value.
        long status = -1;
        vorl::as_fn<void (*)(object *, long, long, long *, double *, void *)>(m)(owner, -1, ordinal, &status, value,
                                                                                data);
        return status == 0;
    });
    // Also wipes whatever a method wrote to value before reporting a failure.
    if (!handed)
        *value = 0.0;
}

void jpatchline_showprobe(_jpatchline *x, long *redraw, long value)
{
    if (!jpatchline_issignaltype(x))
        return;
    // A probe reading zero leaves the stripes where they are.
    if (value) {
        // Each non-zero reading moves one step: 0 becomes 1, and 31 wraps to 0. The remainder is
        // taken in int, before the narrowing cast.
        x->probephase = static_cast<int8_t>((x->probephase + 1) % kPhases);
    } else if (x->probephase != 0) {
        // Leaves redraw untouched. It is only ever set to 1 here, never cleared, so the caller has
        // to initialise it.
        return;
    }
    if (redraw)
        *redraw = 1;
}

void jpatchline_exitprobe(_jpatchline *x, long *redraw)
{
    if (!jpatchline_issignaltype(x))
        return;
    // Back to the resting phase, with a repaint asked for even if the cord was already there.
    x->probephase = 0;
    if (redraw)
        *redraw = 1;
}

void jpatchline_getchannels(_jpatchline *x, symbol *name, long *count)
{
    if (!count || !name)
        return;
    // The suffix is the name passed in, so "getchannels" on a signal outlet looks for
    // "signal_getchannels".
    each_type_method(x, name->name, [count](object *owner, method m, long ordinal) {
        // The method gets the caller's own count. If that is 0 afterwards, the owner's
        // "multichanneloutputs" is asked, and if it is still 0 the cord counts as one channel.
        vorl::as_fn<void (*)(object *, long, long *)>(m)(owner, ordinal, count);
        static symbol *const multichanneloutputs = gensym("multichanneloutputs");
        if (*count == 0)
            if (method outputs = zgetfn(owner, multichanneloutputs))
                *count = vorl::as_fn<long (*)(object *, long)>(outputs)(owner, ordinal);
        if (*count == 0)
            *count = 1;
        return true;
    });
}

void jpatchline_eventprobe_start(_jpatchline *x)
{
    // The cord itself is the watcher, and the same pointer has to be given to outlet_dropwatcher
    // to end it.
    if (x->outlet)
        outlet_setwatcher(x->outlet, &x->ob);
}

void jpatchline_eventprobe_stop(_jpatchline *x)
{
    if (x->outlet)
        outlet_dropwatcher(x->outlet, &x->ob);
}

// Called on the sending thread: the views hear of it on the main thread.
void jpatchline_eventprobe_setdata(_jpatchline *x, symbol *, long, atom *)
{
    // The message's arguments are ignored: the notice only says that something was sent, and the
    // content is read from the outlet's cache by eventprobe_getdata.
    static symbol *const gotmessage = gensym("watchpoint_gotmessage");
    if (x->patcher)
        jpatcher_linenotify(x->patcher, &x->ob, gotmessage);
}

long jpatchline_eventprobe_getdata(_jpatchline *x, symbol **s, long *ac, atom **av)
{
    if (!s || !ac || !av)
        return 0;
    // Has to be noted before the cache is read, because that call writes to ac and av and the
    // question could no longer be answered.
    const bool callers_array = *ac > 0 && *av;
    if (x->outlet) {
        uint64_t serial = 0;
        const char cut = outlet_cache_getdata(x->outlet, s, ac, av, &serial);
        // With an outletcount of 7, a cached message with serial 7 is older than the cord and is
        // dropped, while serial 8 is handed over.
        if (*s && serial > x->outletcount)
            return cut;
        // Only an array that came from the cache call is freed; one lent by the caller stays the
        // caller's. Its pointer is still set to null below, so the caller must hold the address
        // elsewhere.
        if (!callers_array)
            sysmem_freeptr(*av);
    }
    *s = nullptr;
    *ac = 0;
    *av = nullptr;
    return 0;
}

void jpatchline_eventprobe_cleardata(_jpatchline *x)
{
    if (x->outlet)
        outlet_cache_clear(x->outlet);
}

void jpatchline_pulsate(_jpatchline *x, long state)
{
    // Stored before the notice goes out, so a view that reads the field on hearing "pulsate" finds
    // the new state.
    x->pulsation = static_cast<char>(state);
    notify(x, "pulsate");
}

void jpatchline_register_probes(vorlclass *c)
{
    struct Entry {
        method fn;
        const char *name;
    };
    // Each message is named after its function except "setdata", the name under which the watched
    // outlet's messages reach eventprobe_setdata.
    const Entry direct[] = {
        {as_method(jpatchline_startprobe), "startprobe"},
        {as_method(jpatchline_getprobevalue), "getprobevalue"},
        {as_method(jpatchline_endprobe), "endprobe"},
        {as_method(jpatchline_showprobe), "showprobe"},
        {as_method(jpatchline_exitprobe), "exitprobe"},
        {as_method(jpatchline_getchannels), "getchannels"},
        {as_method(jpatchline_addwiretap), "addwiretap"},
        {as_method(jpatchline_removewiretap), "removewiretap"},
        {as_method(jpatchline_disablewiretap), "disablewiretap"},
        {as_method(jpatchline_appendwiretap), "appendwiretap"},
        {as_method(jpatchline_eventprobe_start), "eventprobe_start"},
        {as_method(jpatchline_eventprobe_stop), "eventprobe_stop"},
        {as_method(jpatchline_eventprobe_setdata), "setdata"},
        {as_method(jpatchline_eventprobe_getdata), "eventprobe_getdata"},
        {as_method(jpatchline_eventprobe_cleardata), "eventprobe_cleardata"},
    };
    for (const Entry &e : direct)
        class_addmethod(c, e.fn, e.name, AT_DIRECT, 0);
    // Kept out of the table because it is registered with a typed argument, one AT_LONG, instead
    // of AT_DIRECT.
    class_addmethod(c, as_method(jpatchline_pulsate), "pulsate", AT_LONG, 0);
    class_addattr(c, static_cast<object *>(attribute_new("wiretap_info", _common_symbols->s_long, 0,
                                                         as_method(jpatchline_attrget_wiretap_info),
                                                         as_method(jpatchline_attrset_wiretap_info))));
}
