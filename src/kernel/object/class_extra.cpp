// class_extra.cpp: a class's table of extra values by symbol key, and what is kept in it: sticky
// attributes, adornments.
#include "kernel/object/class_internal.h"
#include "vorl/commonsyms.h"
#include "vorl/symbol.h"

namespace {

// The class's extra table, made with slotcount slots when missing; null when it cannot be made.
_hashtab *extra_table(vorlclass *c, long slotcount)
{
    if (!c->extra)
        c->extra = hashtab_new(slotcount);
    return c->extra;
}

}  // namespace

_hashtab *class_extra_subtable(vorlclass *c, symbol *key, bool readonly, long slotcount)
{
    if (auto *table = static_cast<_hashtab *>(class_extra_lookup(c, key)))
        return table;
    _hashtab *table = hashtab_new(slotcount);
    if (!table)
        return nullptr;
    if (readonly)
        hashtab_readonly(table, 1);
    if (class_extra_store(c, key, &table->ob) != 0) {
        freeobject(&table->ob);
        return nullptr;
    }
    return table;
}

void *class_extra_lookup(vorlclass *c, symbol *key)
{
    object *value = nullptr;
    if (c && key)
        hashtab_lookup(c->extra, key, &value);
    return value;
}

vorl_err class_extra_storeflags(vorlclass *c, symbol *key, object *value, long flags)
{
    if (!c || !key || !value)
        return VORL_ERR_INVALID_PTR;
    _hashtab *extra = extra_table(c, HASHTAB_DEFAULT_SLOTCOUNT);
    if (!extra)
        return VORL_ERR_GENERIC;
    return hashtab_storeflags(extra, key, value, flags) == 0 ? VORL_ERR_NONE : VORL_ERR_GENERIC;
}

vorl_err class_extra_store(vorlclass *c, symbol *key, object *value)
{
    return class_extra_storeflags(c, key, value, 0);
}

vorl_err class_sticky(vorlclass *c, symbol *sticky_name, symbol *attr_name, object *attr)
{
    if (!c || !sticky_name || !attr_name || !attr)
        return VORL_ERR_INVALID_PTR;
    _hashtab *sticky = class_extra_subtable(c, sticky_name, true, 0);
    if (!sticky)
        return VORL_ERR_GENERIC;
    return hashtab_store(sticky, attr_name, attr) == 0 ? VORL_ERR_NONE : VORL_ERR_GENERIC;
}

vorl_err class_sticky_clear(vorlclass *c, symbol *sticky_name, symbol *attr_name)
{
    if (!c || !sticky_name)
        return VORL_ERR_GENERIC;
    auto *sticky = static_cast<_hashtab *>(class_extra_lookup(c, sticky_name));
    if (!sticky)
        return VORL_ERR_GENERIC;
    if (!attr_name || attr_name == _common_symbols->s_all)
        return hashtab_delete(c->extra, sticky_name);
    return hashtab_delete(sticky, attr_name);
}

vorl_err class_addadornment(vorlclass *c, object *adornment)
{
    if (!c || !adornment)
        return VORL_ERR_INVALID_PTR;
    _hashtab *adornments = class_extra_subtable(c, _common_symbols->s_adornments, false, 0);
    if (!adornments)
        return VORL_ERR_INVALID_PTR;
    // A bad object is reported by object_classname and kept under the empty symbol.
    hashtab_store(adornments, object_classname(adornment), adornment);
    return VORL_ERR_NONE;
}

object *class_adornment_get(vorlclass *c, symbol *class_name)
{
    object *value = nullptr;
    hashtab_lookup(static_cast<_hashtab *>(class_extra_lookup(c, _common_symbols->s_adornments)), class_name,
                   &value);
    return value;
}
