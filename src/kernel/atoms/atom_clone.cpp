// atom_clone.cpp: atom lists whose objects are cloned rather than shared, and string objects turned
// into the symbols of their texts. Both send messages to the objects the atoms hold.
#include "kernel/atoms/atom_internal.h"
#include "kernel/object/object_internal.h"
#include "vorl/commonsyms.h"
#include "vorl/message.h"
#include "vorl/post.h"
#include "vorl/symbol.h"

vorl_err cloneatoms(long ac, const atom *av, long *outc, atom **outv)
{
    const vorl_err err = copyatoms(ac, av, outc, outv);
    if (err != VORL_ERR_NONE)
        return err;
    static symbol *const object_clone = gensym("object_clone");
    for (long i = 0; i < *outc; ++i) {
        atom &a = (*outv)[i];
        auto *x = a.type == AT_OBJECT ? a.value.obj : nullptr;
        if (!x)
            continue;
        void *clone = vorl::object_isvalid(x) ? object_method(x, object_clone) : nullptr;
        if (clone)
            a.value.obj = static_cast<object *>(clone);
        else
            cpost("cloneatoms: non-clonable object; class is %s", object_classname(x)->name);
    }
    return VORL_ERR_NONE;
}

symbol *vorl::string_textsym(object *x)
{
    const auto *text = static_cast<const char *>(object_method(x, _common_symbols->s_getptr));
    return gensym(text ? text : "");
}

void string_toatom(atom *a)
{
    if (!atomisstring(a))
        return;
    object *x = a->value.obj;
    symbol *s = vorl::string_textsym(x);
    object_free(x);
    atom_setsym(a, s);
}
