// registration_dumpout.cpp: giving a class a "get<name>" message for each attribute the user may
// read, which sends the attribute's value out of the object's "dumpout".
#include <cstdio>

#include "kernel/object/method_call.h"
#include "kernel/object/method_cast.h"
#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"

namespace {

long add_dump_method(_hashtab_entry *entry, vorlclass *c)
{
    object *attr = entry->value;
    auto *name = static_cast<symbol *>(object_method(attr, _common_symbols->s_getname));
    if (name && object_method(attr, _common_symbols->s_usercanget)) {
        char selector[256];
        std::snprintf(selector, sizeof selector, "get%s", name->name);
        class_addmethod(c, vorl::as_method(object_attr_dumpout), selector, AT_VARARGS, 0);
    }
    return 0;
}

}  // namespace

long class_dumpout_wrap(vorlclass *c)
{
    if (!c || !c->attributes)
        return VORL_ERR_GENERIC;
    hashtab_funall(c->attributes, reinterpret_cast<linklist_item_fn>(add_dump_method), c);
    return 0;
}
