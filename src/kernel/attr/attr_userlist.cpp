// attr_userlist.cpp: which attributes a user gets to see: those hidden for one object (its
// "invisibleattrs" table, or that of the object inside a user-interface box) or marked invisible,
// and the list of names an editor offers for reading and changing.
#include "kernel/attr/attr_internal.h"
#include "kernel/core/vorlcore_interface.h"
#include "kernel/object/method_call.h"
#include "kernel/object/object_internal.h"
#include "vorl/commonsyms.h"
#include "vorl/linklist.h"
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

long property(void *attr, const char *name) { return object_attr_getlong(attr, gensym(name)); }

// Whether a user may see and change the attribute on this object (flags as object_getattrlist).
bool offered(void *x, symbol *name, long flags)
{
    vorlclass *c = object_class(x);
    static symbol *const autosave = gensym("autosave");
    if ((flags & 2) && (name == autosave || class_attr_get(c, name)))
        return false;
    void *attr = object_attr_get(x, name);
    if (!attr || object_attr_get(attr, _common_symbols->s_alias))
        return false;
    if (!vorl::call_method(attr, _common_symbols->s_usercanget) || !vorl::call_method(attr, _common_symbols->s_usercanset))
        return false;
    if (object_attr_getinvisible(x, name) || property(attr, "hidefromquickref") || property(attr, "obsolete"))
        return false;
    return !((flags & 1) && property(attr, "jboxattr"));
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

long object_getattrlist(void *x, long flags, _linklist **out)
{
    if (!out)
        return VORL_ERR_INVALID_PTR;
    long count = 0;
    symbol **names = nullptr;
    object_attr_getnames(x, &count, &names);
    for (long i = 0; i < count; ++i) {
        if (!offered(x, names[i], flags))
            continue;
        if (!*out) {
            // The names are symbols: the list must neither free them nor send them messages.
            *out = linklist_new();
            if (!*out)
                break;
            linklist_flags(*out, 2);
        }
        linklist_append(*out, names[i]);
    }
    sysmem_freeptr(names);
    return 0;
}
