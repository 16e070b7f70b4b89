// outlet_notify.cpp: telling objects that the connections of their outlets changed, and the monitors
// that a connection can carry (the debugger's patch-cord taps), kept in the connection's own store.
#include "kernel/inout/inlet.h"
#include "kernel/inout/outlet.h"
#include "kernel/object/method_call.h"
#include "kernel/object/method_cast.h"
#include "kernel/object/post_internal.h"
#include "vorl/message.h"
#include "vorl/obex.h"
#include "vorl/post.h"
#include "vorl/symbol.h"

namespace {

using UserConnect = void *(*)(object *, outlet *);

void tell_owner(outlet *o)
{
    static symbol *const userconnect = gensym("userconnect");
    if (!o->owner)
        return;
    // Null and nullfn both count as having no such method, so an owner that doesn't handle
    // userconnect is passed over silently.
    if (method fn = zgetfn(o->owner, userconnect); fn && fn != nullfn)
        vorl::as_fn<UserConnect>(fn)(o->owner, o);
}

}  // namespace

void outlet_notify(outlet *x)
{
    if (!x)
        return;
    if (x->chained_inlet)
        checkchain(x);
    else
        tell_owner(x);
}

// Climbs from a chained outlet through its inlet's sources, recursing while the feeding outlet is
// itself chained, so that the owners told are those of the unchained outlets at the far end.
void checkchain(outlet *x)
{
    if (!x || !is_inlet(x->chained_inlet))
        return;
    for (auto *back = static_cast<dll *>(x->chained_inlet->sources); back; back = back->next) {
        // In a sources list the method_fn slot carries the feeding outlet instead of a function.
        auto *feeding = reinterpret_cast<outlet *>(back->method_fn);
        if (!vorl::inout::is_outlet(feeding))
            continue;
        if (feeding->chained_inlet)
            checkchain(feeding);
        else
            tell_owner(feeding);
    }
}

void outlet_addmonitor(outlet *x, object *monitor, void *target, symbol *key, uint64_t flags)
{
    dll *node = vorl::inout::find_connection(x, target);
    if (!node)
        return;
    // Replaces the whole flag word, whereas removal clears only the bits it is given: 0x3 less 0x1
    // leaves 0x2.
    node->monitor_flags = flags;
    object_obex_chuck(node, key);
    object_obex_storeflags(node, key, monitor, 1);
}

void outlet_removemonitor(outlet *x, void *target, symbol *key, uint64_t flags)
{
    dll *node = vorl::inout::find_connection(x, target);
    if (!node)
        return;
    node->monitor_flags &= ~flags;
    object_obex_chuck(node, key);
}

// The key serves twice: it finds the monitor in the connection's store and names the method called
// on it.
void dll_notify(dll *x, symbol *key, symbol *s, long ac, atom *av)
{
    object *held = nullptr;
    if (object_obex_lookup(x, key, &held) == 0 && held)
        vorl::call_method(held, key, s, ac, av);
}
