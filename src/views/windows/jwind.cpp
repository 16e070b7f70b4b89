// jwind.cpp: the window object without its toolkit window: made for an owner, counted references
// ("retain" and "release"), and its owner answered as "assoc".
#include "views/windows/jwind.h"

#include <cstddef>

#include "kernel/base/method_cast.h"
#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/notify.h"
#include "vorl/symbol.h"

namespace {

void *jwind_new(symbol *, long argc, atom *argv)
{
    static vorlclass *const c = class_getifloaded(_common_symbols->s_nobox, gensym("jwind"));
    object *owner = argc > 0 && argv && atom_gettype(argv) == AT_OBJECT ? static_cast<object *>(atom_getobj(argv)) : nullptr;
    auto *x = c && owner ? static_cast<_jwind *>(object_alloc(c)) : nullptr;
    if (!x)
        return nullptr;
    x->owner = owner;
    object_attach_byptr_register(&x->ob, owner, _common_symbols->s_nobox);
    return x;
}

void jwind_retain(_jwind *x) { ++x->refcount; }

void jwind_release(_jwind *x)
{
    if (x->refcount > 0)
        --x->refcount;
}

vorlclass *make_class()
{
    vorlclass *c = class_new("jwind", vorl::as_method(jwind_new), nullptr, sizeof(_jwind),
                             nullptr, AT_VARARGS, 0);
    class_obexoffset_set(c, offsetof(_jwind, obex));
    class_addmethod(c, vorl::as_method(jwind_retain), "retain", 0);
    class_addmethod(c, vorl::as_method(jwind_release), "release", 0);
    class_addattr(c, static_cast<object *>(attr_offset_new("refcount", _common_symbols->s_long, 0, nullptr, nullptr,
                                                           offsetof(_jwind, refcount))));
    class_addattr(c, static_cast<object *>(attr_offset_new("assoc", _common_symbols->s_object,
                                                           ATTR_NOSET_USER | ATTR_NOSET_CODE, nullptr, nullptr,
                                                           offsetof(_jwind, owner))));
    class_register(_common_symbols->s_nobox, c);
    return c;
}

}  // namespace

void jwind_initclass()
{
    static vorlclass *const made = make_class();
    (void)made;
}
