// attr_userlist.cpp: the list of attribute names an editor offers for reading and changing: no
// aliases, nothing hidden for the object, hidden from the quick reference or obsolete, and on request
// no box attributes or no class attributes.
#include "kernel/attr/attr_internal.h"
#include "kernel/dispatch/method_call.h"
#include "vorl/commonsyms.h"
#include "vorl/linklist.h"
#include "vorl/symbol.h"

namespace {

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
    const auto *cs = _common_symbols;
    if (!vorl::call_method(attr, cs->s_usercanget) || !vorl::call_method(attr, cs->s_usercanset))
        return false;
    if (object_attr_getinvisible(x, name) || property(attr, "hidefromquickref") || property(attr, "obsolete"))
        return false;
    return !((flags & 1) && property(attr, "jboxattr"));
}

}  // namespace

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
