// attr_invisible.cpp: whether an attribute is hidden for one object: by the object's "invisibleattrs"
// table (for a user-interface object without one, the table of the object inside its box), else by
// the attribute's own "invisible" attribute.
#include "kernel/core/vorlcore_interface.h"
#include "kernel/object/object_internal.h"
#include "vorl/attribute.h"
#include "vorl/commonsyms.h"
#include "vorl/obex.h"
#include "vorl/symbol.h"

namespace {

// The object's own table of hidden attributes; a user-interface object without one uses that of the
// object inside its box.
_hashtab *invisible_table(void *x)
{
    static symbol *const invisibleattrs = gensym("invisibleattrs");
    object *table = nullptr;
    if (object_obex_lookup(x, invisibleattrs, &table) == 0 && table)
        return reinterpret_cast<_hashtab *>(table);
    vorlclass *c = object_class(x);
    if (c && (c->flags & CLASS_FLAG_UI))
        if (object *inner = vorlcore_jbox_get_object(static_cast<object *>(x)))
            if (object_obex_lookup(inner, invisibleattrs, &table) == 0)
                return reinterpret_cast<_hashtab *>(table);
    return nullptr;
}

}  // namespace

long object_attr_getinvisible(void *x, symbol *name)
{
    if (!vorl::object_isvalid(static_cast<object *>(x)) || !name)
        return 0;
    long hidden = 0;
    if (hashtab_lookuplong(invisible_table(x), name, &hidden) == 0)
        return hidden ? 1 : 0;
    void *attr = object_attr_get(x, name);
    return attr && object_attr_getlong(attr, _common_symbols->s_invisible) ? 1 : 0;
}
