// outlet_class.cpp: the classes of outlets and of their connection nodes. An outlet is itself a target
// that sends on what it gets, so that an inlet can be chained to it.
#include "kernel/inout/outlet.h"
#include "kernel/object/installer.h"
#include "kernel/object/method_cast.h"
#include "vorl/class.h"
#include "vorl/oldstyle.h"
#include "vorl/symbol.h"

namespace {

void c_outlet()
{
    using vorl::as_method;
    c_new(gensym("outlet"), as_method(outlet_free), sizeof(outlet), 1, 0);
    c_addmess(as_method(outlet_bang), ps_bang, 0);
    c_addmess(as_method(outlet_int), ps_int, AT_LONG, 0);
    c_addmess(as_method(outlet_float), ps_float, AT_FLOAT, 0);
    c_addmess(as_method(outlet_list), ps_list, AT_VARARGS, 0);
    c_addmess(as_method(outlet_anything), ps_anything, AT_VARARGS, 0);
    c_addmess(as_method(outlet_setexact), gensym("setexact"), AT_DIRECT, 0);
    c_addmess(as_method(outlet_getexact), gensym("getexact"), AT_DIRECT, 0);
}

}  // namespace

namespace vorl::inout {

vorlclass *outlet_class()
{
    static vorlclass *const c = install_kernel_class(c_outlet);
    return c;
}

vorlclass *dll_class()
{
    static vorlclass *const c =
        class_new("dll", vorl::as_method(dll_new), vorl::as_method(dll_free), sizeof(dll), nullptr, 0);
    return c;
}

bool is_outlet(const void *x) { return x && object_class(const_cast<void *>(x)) == outlet_class(); }

}  // namespace vorl::inout

dll *dll_new(dll *next)
{
    auto *x = static_cast<dll *>(object_alloc(vorl::inout::dll_class()));
    if (!x)
        return nullptr;
    x->next = next;
    if (next)
        next->prev = x;
    return x;
}

void dll_free(dll *x)
{
    if (x->next)
        x->next->prev = x->prev;
    if (x->prev)
        x->prev->next = x->next;
}
