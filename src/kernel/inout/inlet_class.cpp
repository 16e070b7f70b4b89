// inlet_class.cpp: the class "inlet", made on first use through the old installer like the kernel's
// other oldest classes.
#include "kernel/inout/inlet.h"
#include "kernel/object/installer.h"
#include "kernel/object/method_cast.h"
#include "vorl/message.h"
#include "vorl/oldstyle.h"
#include "vorl/symbol.h"

namespace {

// Builds the inlet class on first need and makes its instances. inlet_class() keeps the installed
// class in a static and runs c_inlet through install_kernel_class; is_inlet and inlet_alloc both
// go through it, so either can be the call that installs it. inlet_alloc links the new inlet to
// its owner but leaves chaining to the caller, and inlet_owner_or_self reads that owner back.
void c_inlet()
{
    using vorl::as_method;
    c_new(gensym("inlet"), as_method(inlet_free), sizeof(inlet), 1, 0);
    c_addmess(as_method(inlet_bang), ps_bang, 0);
    c_addmess(as_method(inlet_int), ps_int, AT_LONG, 0);
    c_addmess(as_method(inlet_float), ps_float, AT_FLOAT, 0);
    c_addmess(as_method(inlet_fixfix), gensym("fixfix"), AT_LONG, AT_LONG, 0);
    c_addmess(as_method(inlet_list), ps_list, AT_VARARGS, 0);
    c_addmess(as_method(inlet_anything), ps_anything, AT_VARARGS, 0);
    c_addmess(as_method(inlet_checkin), gensym("checkin"), 0);
}

vorlclass *inlet_class()
{
    static vorlclass *const c = install_kernel_class(c_inlet);
    return c;
}

}  // namespace

bool is_inlet(const void *x) { return x && object_class(const_cast<void *>(x)) == inlet_class(); }

object *inlet_owner_or_self(void *x)
{
    return is_inlet(x) ? static_cast<inlet *>(x)->owner : static_cast<object *>(x);
}

inlet *inlet_alloc(void *owner, void *target, symbol *selector, symbol *method_name)
{
    auto *x = static_cast<inlet *>(object_alloc(inlet_class()));
    if (!x)
        return nullptr;
    x->target = static_cast<object *>(target);
    x->owner = static_cast<object *>(owner);
    x->selector = selector;
    // Typed inlets call this stored pointer directly, with no lookup per message; a null
    // method_name leaves nullfn.
    x->method_fn = method_name ? getfn(target, method_name) : nullfn;
    return x;
}
