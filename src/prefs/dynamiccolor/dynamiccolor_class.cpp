// dynamiccolor_class.cpp: how a class declares its colour attributes that may be dynamic, the default
// colour each follows (none outside the partner host for the host's own, none for a colour of the
// global style, which the style gives), and the state a new entry starts in.
#include <cstring>

#include "kernel/base/method_cast.h"
#include "patcher/interface/interface_parameters.h"
#include "prefs/dynamiccolor/dynamiccolor.h"
#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/hashtab.h"
#include "vorl/jcolor.h"
#include "vorl/obex.h"
#include "vorl/style.h"
#include "vorl/sysmem.h"

namespace vorl::prefs::dynamic {

namespace {

// Each key is interned on the first call and kept, so later lookups compare the same symbol
// pointer. This one and the next name tables hung on the class; s_default names an attribute of
// the attribute itself.
symbol *s_possible() { static symbol *const s = gensym("possible_dynamic_colors"); return s; }
symbol *s_hostonly() { static symbol *const s = gensym("dynamiccolor_zarnonly"); return s; }
symbol *s_default() { static symbol *const s = gensym("dynamiccolor_default"); return s; }

// With make false a class that has declared nothing yields null and stays untouched. With make
// true the new table is stored on the class at once, so the next lookup finds the same one.
_hashtab *class_table(vorlclass *c, symbol *key, bool make)
{
    auto *table = static_cast<_hashtab *>(class_extra_lookup(c, key));
    if (!table && make) {
        table = hashtab_new(0);
        class_extra_store(c, key, &table->ob);
    }
    return table;
}

}  // namespace

_hashtab *declared(vorlclass *c, bool host_only_ones)
{
    return c ? class_table(c, host_only_ones ? s_hostonly() : s_possible(), false) : nullptr;
}

// Separates three cases: null when the attribute declares no default, the empty symbol when it
// declares one that holds no symbol, and otherwise the declared name. The has flag is set in the
// first two cases as well, to false and true.
symbol *class_default(object *x, symbol *attribute, bool *has)
{
    vorlclass *c = x ? object_class(x) : nullptr;
    long ac = 0;
    atom *av = nullptr;
    const bool found = c && class_attr_attr_get(c, attribute, s_default()) &&
                       class_attr_attr_getvalueof(c, attribute, s_default(), &ac, &av) == 0;
    symbol *name = found && ac > 0 && atom_gettype(av) == AT_SYMBOL ? atom_getsym(av) : _common_symbols->s_empty;
    sysmem_freeptr(av);
    if (has)
        *has = found;
    return found ? name : nullptr;
}

// Being in the table is what counts; the stored number is fetched only because the lookup needs
// somewhere to put it.
bool host_only(object *x, symbol *attribute)
{
    _hashtab *table = x ? declared(object_class(x), true) : nullptr;
    long value = 0;
    return table && hashtab_lookuplong(table, attribute, &value) == 0;
}

bool in_host(object *x) { return parameters_interface()->in_host(x) != 0; }

symbol *effective_default(object *x, symbol *attribute, long mode)
{
    bool has = false;
    symbol *d = class_default(x, attribute, &has);
    if (!has)
        return nullptr;
    // A positive mode means host and -1 asks the object's own surroundings; 0 or any other
    // negative value means outside the host.
    const bool host = mode > 0 || (mode == -1 && in_host(x));
    if (host_only(x, attribute) && !host)
        return _common_symbols->s_empty;
    // An empty default is not looked up in the global style; it falls through and is returned as
    // it is.
    if (*d->name && object_attr_get(&style_getglobal()->ob, d))
        return _common_symbols->s_empty;
    return d;
}

symbol *resolve(symbol *name)
{
    // An id is tried before a label, so a text that is both stays an id. A name the theme knows in
    // neither way comes back unchanged.
    if (!name || !*name->name || jcolor_lookup(name))
        return name;
    const t_jcolor *labelled = jcolor_lookup_label(name);
    return labelled ? labelled->id : name;
}

t_jrgba theme_colour(symbol *id)
{
    t_jrgba c{0.0, 0.0, 0.0, 0.0};
    if (id)
        jcolor_getcolor(id, &c, nullptr);
    return c;
}

// An entry starts on only if it has a colour to follow. Its regular colour is copied from that
// theme colour, so switching it off later starts from the colour it was following.
Entry new_entry(object *x, symbol *attribute)
{
    Entry e;
    symbol *d = effective_default(x, attribute);
    if (d && *d->name) {
        e.name = d;
        e.on = true;
    } else {
        e.name = _common_symbols->s_empty;
    }
    e.regular = theme_colour(e.name);
    return e;
}

}  // namespace vorl::prefs::dynamic

using namespace vorl::prefs::dynamic;

long class_attr_dynamiccolor_init(vorlclass *c, symbol *attribute, long flags)
{
    if (!c)
        return -1;
    // The class flags are set before the attribute is examined, so a call with a null attribute
    // still marks the class although it returns -1.
    c->flags |= k_class_dynamic;
    if (flags & 1)
        c->flags |= k_class_all_possible;
    if (flags & 2)
        c->flags |= k_class_host_only;
    auto *attr = attribute ? static_cast<object *>(class_attr_get(c, attribute)) : nullptr;
    if (!attr)
        return -1;
    hashtab_storelong(class_table(c, s_possible(), true), attribute, 1);
    // An alias has already been put in the table of possible colours, but without its default
    // class_default reports nothing for it, so the list builder passes it over.
    if (class_attr_attr_get(c, attribute, _common_symbols->s_alias)) {
        object_deleteattr(attr, s_default());
        return -1;
    }
    // These values are function pointers stored in object slots, so they are flagged as not owned:
    // freeing them as objects would be wrong.
    object_obex_storeflags(attr, gensym("get_ext"), reinterpret_cast<object *>(vorl::as_method(get_ext)),
                           HASHTAB_FLAG_NOT_OWNED);
    object_obex_storeflags(attr, gensym("set_ext"), reinterpret_cast<object *>(vorl::as_method(set_ext)),
                           HASHTAB_FLAG_NOT_OWNED);
    if (flags & 2)
        hashtab_storelong(class_table(c, s_hostonly(), true), attribute, 1);
    // Added only where the class has not set it already, so its own choice about saving stands.
    if (!class_attr_attr_get(c, attribute, gensym("attr_attr_save")))
        class_attr_addattr_parse(c, attribute->name, "attr_attr_save", _common_symbols->s_long, 0, "1");
    return 0;
}

long object_attr_dynamiccolor_supported(object *x, symbol *attribute)
{
    bool has = false;
    class_default(x, attribute, &has);
    return has ? 1 : 0;
}
