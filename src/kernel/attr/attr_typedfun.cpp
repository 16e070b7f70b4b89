// attr_typedfun.cpp: the setter of attributes that hand their value to a method of the owner. The
// attribute's own attribute "typedfun" holds a method object; its entry says how the atoms are passed.
#include "kernel/attr/attr_internal.h"
#include "kernel/class/class_internal.h"
#include "vorl/message.h"
#include "vorl/post.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

namespace {

// Type codes of methods that take the whole atom list: the variable list and the four older codes
// of the same shape.
bool takes_atom_list(char code) { return code == AT_VARARGS || (code >= 65 && code <= 68); }

using atom_list_method = void *(*)(void *x, symbol *s, long ac, atom *av, atom *rv);

}  // namespace

long attr_typedfun_set(void *x, void *attr, long ac, atom *av)
{
    if (!attr)
        return VORL_ERR_INVALID_PTR;
    static symbol *const typedfun = gensym("typedfun");
    long count = 0;
    atom *value = nullptr;
    object_attr_getvalueof(attr, typedfun, &count, &value);
    auto *fn_object = static_cast<object *>(count > 0 ? atom_getobj(value) : nullptr);
    sysmem_freeptr(value);
    if (!is_method_object(fn_object)) {
        error("attr_typedfun_set: no method object");
        return 0;
    }
    messlist *entry = method_object_getmesslist(fn_object);
    const char code = entry->type[0];
    if (!entry->fn)
        return 0;
    if (takes_atom_list(code))
        vorl::as_fn<atom_list_method>(entry->fn)(x, entry->sym, ac, av, nullptr);
    else if (code != AT_DIRECT && code != AT_VARARGS_RESULT)
        typedmess_fun(x, entry, entry->sym, ac, av);
    return 0;
}
