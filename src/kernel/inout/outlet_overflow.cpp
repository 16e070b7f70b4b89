// outlet_overflow.cpp: after a stack overflow the outlets of the top patcher of the object that
// overflowed stay disabled until the user dismisses the error shown in the patcher's window. The
// error listener shows it from the main thread and lifts the switch when it is dismissed.
#include "kernel/core/vorlcore_interface.h"
#include "kernel/inout/outlet.h"
#include "kernel/inout/send_state.h"
#include "kernel/object/method_cast.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/qelem.h"

namespace {

struct outlet_error_listener {
    object ob;
    object *patcher;  // the top patcher whose outlets were disabled
    object *owner;    // the object that overflowed
    qelem *error_qelem;
};

void outlet_error_listener_free(outlet_error_listener *x)
{
    if (x->patcher)
        interface_jpatcher_set_outletsdisabled(x->patcher, 0);
    vorl::inout::s_outlet_insideoverflow.fetch_sub(1, std::memory_order_relaxed);
    qelem_free(x->error_qelem);
}

void outlet_error_listener_putuperror(outlet_error_listener *x)
{
    interface_jpatcher_error_obtrusive_owner(x->patcher, x->owner,
                                             "stack overflow -- outlets are disabled until this message is cleared",
                                             &x->ob, 0, 0);
}

void outlet_error_listener_errordismissed(outlet_error_listener *x) { freeobject(&x->ob); }

vorlclass *listener_class()
{
    static vorlclass *const c = [] {
        using vorl::as_method;
        vorlclass *made = class_new("outlet_error_listener", nullptr, as_method(outlet_error_listener_free),
                                    sizeof(outlet_error_listener), nullptr, 0);
        class_addmethod(made, as_method(outlet_error_listener_errordismissed), "errordismissed", AT_DIRECT, 0);
        class_register(_common_symbols->s_nobox, made);
        return made;
    }();
    return c;
}

outlet_error_listener *outlet_error_listener_new(object *owner, object *patcher)
{
    auto *x = static_cast<outlet_error_listener *>(object_alloc(listener_class()));
    if (!x)
        return nullptr;
    x->owner = owner;
    x->patcher = patcher;
    x->error_qelem = qelem_new(x, vorl::as_method(outlet_error_listener_putuperror));
    qelem_set(x->error_qelem);
    return x;
}

}  // namespace

int64_t object_patcher_outletsdisabled(void *x)
{
    object *patcher = x ? object_top_patcher_with_fallback(x) : nullptr;
    return patcher ? interface_jpatcher_get_outletsdisabled(patcher) : 0;
}

void object_patcher_disableoutlets(void *x)
{
    object *patcher = object_top_patcher_with_fallback(x);
    if (!patcher || interface_jpatcher_get_outletsdisabled(patcher))
        return;
    interface_jpatcher_set_outletsdisabled(patcher, 1);
    vorl::inout::s_outlet_insideoverflow.fetch_add(1, std::memory_order_relaxed);
    outlet_error_listener_new(static_cast<object *>(x), patcher);
}
