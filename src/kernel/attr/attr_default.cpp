// attr_default.cpp: whether an attribute of an object holds its default value, so that saving can
// leave it out: a value inherited from the object's style, one equal to the stored default of its
// "defaultname", or one equal to its own "default".
#include <vector>

#include "kernel/attr/attr_internal.h"
#include "kernel/core/vorlcore_interface.h"
#include "vorl/commonsyms.h"
#include "vorl/symbol.h"

namespace {

std::vector<atom> read_value(void *x, symbol *name, bool *ok)
{
    long ac = 0;
    atom *av = nullptr;
    *ok = object_attr_getvalueof(x, name, &ac, &av) == 0;
    std::vector<atom> value(av, av + (av ? ac : 0));
    sysmem_freeptr(av);
    return value;
}

bool inherited_from_style(void *x, symbol *name)
{
    auto *ob = static_cast<object *>(x);
    return vorlcore_object_attr_isstyleattr(ob, name) && vorlcore_object_attr_getinherited(ob, name);
}

bool equals_own_default(void *x, symbol *name, void *attr)
{
    bool readable = false;
    const std::vector<atom> fallback = read_value(attr, _common_symbols->s_default, &readable);
    if (!readable)
        return false;
    bool ok = false;
    const std::vector<atom> current = read_value(x, name, &ok);
    if (current.size() != fallback.size())
        return false;
    for (size_t i = 0; i < current.size(); ++i)
        if (!atom_equal(&current[i], &fallback[i]))
            return false;
    return true;
}

}  // namespace

long object_isdefaultattribute(void *x, symbol *name)
{
    void *attr = object_attr_get(x, name);
    if (!attr)
        return 0;
    if (inherited_from_style(x, name))
        return 1;
    static symbol *const stylealias = gensym("stylealias");
    if (object_attr_get(attr, stylealias)) {
        symbol *alias = object_attr_getsym(attr, stylealias);
        if (alias && alias != ps_ && vorlcore_object_attr_getinherited(static_cast<object *>(x), alias))
            return 1;
    }
    if (object_attr_get(attr, _common_symbols->s_defaultname))
        return vorlcore_defaults_comparevalue(static_cast<object *>(x), name);
    return equals_own_default(x, name, attr) ? 1 : 0;
}
