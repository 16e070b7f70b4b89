// attr_states.cpp: states of an object's attributes that leave the attributes themselves alone:
// disabled (per object, or for a whole class), hidden, enabled items of an enumeration, and frozen (a
// snapshot of the value kept in the attribute's own attributes "freezevalue" and "frozen").
#include "kernel/attr/attr_internal.h"
#include "kernel/class/class_internal.h"
#include "kernel/interface/interface_vorlcore.h"
#include "kernel/base/object_valid.h"
#include "vorl/commonsyms.h"
#include "vorl/notify.h"
#include "vorl/obex.h"
#include "vorl/symbol.h"

// States of an object's attributes that leave the attributes themselves alone:
// disabled (per object, or for a whole class), hidden, and the enabled items of an enumeration. They
// live in the object's extension store, or in the class's extra table, and go with it.
namespace {

constexpr long object_state_slots = 3;
constexpr long class_state_slots = 5;

symbol *disabledattrs() { static symbol *const s = gensym("disabledattrs"); return s; }
symbol *invisibleattrs() { static symbol *const s = gensym("invisibleattrs"); return s; }
symbol *enumenabled() { static symbol *const s = gensym("enumenabled"); return s; }
symbol *setdisabled_notice() { static symbol *const s = gensym("attr_setdisabled"); return s; }
symbol *setinvisible_notice() { static symbol *const s = gensym("attr_setinvisible"); return s; }

_hashtab *object_state_table(void *x, symbol *key)
{
    object *table = nullptr;
    object_obex_lookup(x, key, &table);
    return reinterpret_cast<_hashtab *>(table);
}

// The object's table of hidden attributes; a user-interface object without one uses that of the
// object inside its box.
_hashtab *invisible_table(void *x)
{
    if (_hashtab *own = object_state_table(x, invisibleattrs()))
        return own;
    vorlclass *c = object_class(x);
    const bool ui = c && (vorl::class_flags(c) & CLASS_FLAG_UI);
    object *inner = ui ? vorlcore_jbox_get_object(static_cast<object *>(x)) : nullptr;
    return inner ? object_state_table(inner, invisibleattrs()) : nullptr;
}

// The state stored for the name in the table: 1 or 0, or -1 when the table holds none.
long stored_state(_hashtab *table, symbol *name)
{
    long value = 0;
    if (!table || hashtab_lookuplong(table, name, &value) != 0)
        return -1;
    return value ? 1 : 0;
}

// Stores 1 or 0 for the object's attribute in its table of that state, made when missing, and tells
// the object's clients.
long set_object_state(void *x, symbol *name, long flag, symbol *key, symbol *notice)
{
    void *attr = object_attr_get(x, name);
    if (!attr)
        return VORL_ERR_GENERIC;
    _hashtab *table = object_state_table(x, key);
    if (!table) {
        table = hashtab_new(object_state_slots);
        if (!table)
            return VORL_ERR_GENERIC;
        hashtab_flags(table, HASHTAB_FLAG_NOT_OBJECT);
        if (object_obex_store(x, key, &table->ob) != 0) {
            freeobject(&table->ob);
            return VORL_ERR_GENERIC;
        }
    }
    hashtab_storelong(table, name, flag ? 1 : 0);
    object_notify(x, notice, attr);
    return 0;
}

}  // namespace

long object_attr_setdisabled(void *x, symbol *name, long flag)
{
    return set_object_state(x, name, flag, disabledattrs(), setdisabled_notice());
}

long object_attr_getdisabled(void *x, symbol *name)
{
    vorlclass *c = x ? object_class(x) : nullptr;
    if (class_attr_getdisabled(c, name))
        return 1;
    _hashtab *table = object_state_table(x, disabledattrs());
    if (!table && c && (vorl::class_flags(c) & CLASS_FLAG_UI))
        table = object_state_table(vorlcore_jbox_get_object(static_cast<object *>(x)), disabledattrs());
    const long stored = stored_state(table, name);
    if (stored >= 0)
        return stored;
    return object_attr_attr_getlong(x, name, _common_symbols->s_disabled) ? 1 : 0;
}

long class_attr_setdisabled(vorlclass *c, symbol *name, long flag)
{
    if (_hashtab *table = c ? class_extra_subtable(c, disabledattrs(), false, class_state_slots) : nullptr)
        hashtab_storelong(table, name, flag ? 1 : 0);
    return 0;
}

long class_attr_getdisabled(vorlclass *c, symbol *name)
{
    return c ? stored_state(static_cast<_hashtab *>(class_extra_lookup(c, disabledattrs())), name) == 1 : 0;
}

long object_attr_setinvisible(void *x, symbol *name, long flag)
{
    return set_object_state(x, name, flag, invisibleattrs(), setinvisible_notice());
}

long object_attr_getinvisible(void *x, symbol *name)
{
    if (!vorl::object_isvalid(static_cast<object *>(x)) || !name)
        return 0;
    const long stored = stored_state(invisible_table(x), name);
    if (stored >= 0)
        return stored;
    void *attr = object_attr_get(x, name);
    return attr && object_attr_getlong(attr, _common_symbols->s_invisible) ? 1 : 0;
}

long object_attr_setenumenabled(void *x, symbol *name, long ac, atom *av)
{
    object *d = nullptr;
    object_obex_lookup(x, enumenabled(), &d);
    if (!d) {
        d = reinterpret_cast<object *>(dictionary_new());
        if (!d)
            return VORL_ERR_GENERIC;
        if (object_obex_store(x, enumenabled(), d) != 0) {
            object_free(d);
            return VORL_ERR_GENERIC;
        }
    }
    return dictionary_appendatoms_flags(reinterpret_cast<_dictionary *>(d), name, ac, av, 0);
}

long object_attr_getenumenabled(void *x, symbol *name, long *ac, atom **av)
{
    object *d = nullptr;
    object_obex_lookup(x, enumenabled(), &d);
    if (!d)
        return VORL_ERR_GENERIC;
    return dictionary_copyatoms_ext(reinterpret_cast<_dictionary *>(d), name, 1, ac, av);
}

// Freezing an attribute keeps a snapshot of its value in the attribute's own
// attributes "freezevalue" and "frozen", which saving and reading frozen values prefer while
// "frozen" is on; thawing switches it off and keeps the snapshot.
long object_attr_freeze(void *x, symbol *name, long flag)
{
    static symbol *const freezevalue = gensym("freezevalue");
    static symbol *const attr_freeze = gensym("attr_freeze");
    const auto *cs = _common_symbols;
    void *attr = object_attr_get(x, name);
    if (!attr)
        return VORL_ERR_GENERIC;
    vorl::owned_atoms value;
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
