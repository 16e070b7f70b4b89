// attr_freeze.cpp: freezing an attribute keeps a snapshot of its value in the attribute's own
// attributes "freezevalue" and "frozen", which saving and reading frozen values prefer while
// "frozen" is on; thawing switches it off and keeps the snapshot.
#include "kernel/attr/attr_internal.h"
#include "vorl/commonsyms.h"
#include "vorl/notify.h"
#include "vorl/symbol.h"

long object_attr_freeze(void *x, symbol *name, long flag)
{
    static symbol *const freezevalue = gensym("freezevalue");
    static symbol *const attr_freeze = gensym("attr_freeze");
    const auto *cs = _common_symbols;
    void *attr = object_attr_get(x, name);
    if (!attr)
        return VORL_ERR_GENERIC;
    vorl::attr::owned_atoms value;
    object_attr_getvalueof(x, name, &value.ac, &value.av);
    if (object_attr_get(attr, cs->s_frozen)) {
        object_attr_setlong(attr, cs->s_frozen, flag);
        if (flag)
            object_attr_setvalueof(attr, freezevalue, value.ac, value.av);
    } else {
        if (!flag)
            return VORL_ERR_GENERIC;
        object_attr_addattr(x, name->name,
                            static_cast<object *>(attribute_new_atoms("freezevalue", cs->s_atom, 0, value.ac, value.av)));
        object_attr_addattr(x, name->name, static_cast<object *>(attribute_new_long("frozen", cs->s_char, 0, flag)));
    }
    object_notify(x, attr_freeze, attr);
    return 0;
}
