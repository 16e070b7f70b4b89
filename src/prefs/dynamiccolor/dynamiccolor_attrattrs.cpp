// dynamiccolor_attrattrs.cpp: the per-object face of a dynamic colour: the attribute-attributes
// "dynamiccolor" (the colour followed, nothing while it is the default) and "expression" (the saved
// form, "themecolor." and the id, empty while off), the message named after the attribute, and the
// extended accessors the inspector reads and writes the whole state with.
#include <algorithm>
#include <string>
#include <string_view>

#include "kernel/base/method_cast.h"
#include "prefs/dynamiccolor/dynamiccolor.h"
#include "prefs/fills/fill.h"
#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/hashtab.h"
#include "vorl/jcolor.h"
#include "vorl/jgraphics_values.h"
#include "vorl/message.h"
#include "vorl/obex.h"
#include "vorl/style.h"

namespace vorl::prefs::dynamic {

namespace {

// Lets one object's colour attribute follow a theme colour, and reports that state for saving and
// for the inspector. attr_alloc() hangs two attributes and a message on the colour attribute, once
// per object. Their setters, the message and the extended accessors work on the same Entry from
// entry_of(): they change its name, its switch or its regular colour, and apply_impl() then
// carries the result over to the attribute. The getters work the state out from the Entry on each
// call, so there is no second copy to keep in step.
constexpr std::string_view k_prefix = "themecolor.";

symbol *s_dynamiccolor() { static symbol *const s = gensym("dynamiccolor"); return s; }
symbol *s_expression() { static symbol *const s = gensym("expression"); return s; }
symbol *s_owner() { static symbol *const s = gensym("dynamiccolor_owner"); return s; }

// The accessors below are handed the colour attribute, not the object it belongs to, so
// attr_alloc() stores the object on the attribute and this reads it back. Null means nothing was
// stored.
object *owner_of(object *attr)
{
    object *owner = nullptr;
    object_obex_lookup(attr, s_owner(), &owner);
    return owner;
}

long one_symbol(symbol *value, long *ac, atom **av)
{
    if (const vorl_err err = atom_alloc(ac, av, nullptr))
        return err;
    atom_setsym(*av, value);
    *ac = 1;
    return 0;
}

// The value of "dynamiccolor", or null for none.
symbol *dynamiccolor_value(object *x, symbol *attribute)
{
    Entry *e = entry_of(x, attribute, true);
    symbol *d = effective_default(x, attribute);
    if (!e)
        return nullptr;
    // With the default "accent", following "accent" gives null, following "warm" gives "warm", and
    // being off gives the empty symbol, which records the departure from the default. Off without
    // a default gives null, as there is nothing to depart from.
    if (e->on)
        return e->name == d ? nullptr : e->name;
    return d && *d->name ? _common_symbols->s_empty : nullptr;
}

long dynamiccolor_get(object *attr, void *, long *ac, atom **av)
{
    object *x = owner_of(attr);
    symbol *value = x ? dynamiccolor_value(x, reinterpret_cast<_attr *>(attr)->name) : nullptr;
    // No value is reported as zero atoms and success, with *av left untouched.
    if (!value) {
        *ac = 0;
        return 0;
    }
    return one_symbol(value, ac, av);
}

// Common end of both setters. The value must not be null; an empty one switches the colour off and
// returns before the entry is renamed.
void take_dynamiccolor(object *x, symbol *attribute, symbol *value)
{
    Entry *e = entry_of(x, attribute, true);
    if (!e)
        return;
    if (!*value->name) {
        switch_on(x, attribute, *e, false);
        return;
    }
    rename(x, attribute, *e, value);
    switch_on(x, attribute, *e, true);
    apply_impl(x, attribute);
}

long dynamiccolor_set(object *attr, void *, long ac, atom *av)
{
    object *x = owner_of(attr);
    if (!x || ac < 1 || atom_gettype(av) != AT_SYMBOL)
        return -1;
    take_dynamiccolor(x, reinterpret_cast<_attr *>(attr)->name, atom_getsym(av));
    return 0;
}

long expression_get(object *attr, void *, long *ac, atom **av)
{
    object *x = owner_of(attr);
    symbol *value = x ? dynamiccolor_value(x, reinterpret_cast<_attr *>(attr)->name) : nullptr;
    if (!value) {
        *ac = 0;
        return 0;
    }
    // "warm" is written as "themecolor.warm", but the empty symbol stays empty, since
    // expression_set() refuses the prefix alone.
    return one_symbol(*value->name ? gensym((std::string(k_prefix) + value->name).c_str()) : value, ac, av);
}

// The empty text switches the colour off; "themecolor." and a known id or label follows that colour;
// "themecolor." alone is refused. Any other text is ignored: an expression is never evaluated.
long expression_set(object *attr, void *, long ac, atom *av)
{
    object *x = owner_of(attr);
    if (!x || ac < 1 || atom_gettype(av) != AT_SYMBOL)
        return -1;
    const std::string_view text = atom_getsym(av)->name;
    // Null and the empty symbol differ here: null leaves the entry alone and still returns 0,
    // while the empty symbol switches the colour off.
    symbol *value = nullptr;
    if (text.empty()) {
        value = _common_symbols->s_empty;
    } else if (text.starts_with(k_prefix)) {
        if (text.size() == k_prefix.size())
            return -1;
        // For "themecolor.warm" the 11 characters of the prefix are dropped and "warm" remains.
        // The lookup uses the resolved id, but the name is passed on as it was given.
        symbol *named = gensym(std::string(text.substr(k_prefix.size())).c_str());
        if (jcolor_lookup(resolve(named)))
            value = named;
    }
    if (value)
        take_dynamiccolor(x, reinterpret_cast<_attr *>(attr)->name, value);
    return 0;
}

// The message named after the attribute: a theme colour's id or label follows it, numbers make the
// attribute's own regular colour.
void setter_override(object *x, symbol *attribute, long ac, atom *av)
{
    Entry *e = entry_of(x, attribute, true);
    if (!e || ac < 1 || !av)
        return;
    if (ac == 1 && atom_gettype(av) == AT_SYMBOL) {
        switch_on(x, attribute, *e, true);
        rename(x, attribute, *e, atom_getsym(av));
    } else {
        switch_on(x, attribute, *e, false);
        // Three numbers get an alpha of 1, four bring their own, and further ones are ignored.
        // Each is clamped, so 0.2 0.4 1.5 becomes 0.2, 0.4, 1.0, 1.0.
        double parts[4] = {0.0, 0.0, 0.0, ac == 3 ? 1.0 : 0.0};
        for (long i = 0; i < ac && i < 4; ++i)
            parts[i] = std::clamp(atom_getfloat(av + i), 0.0, 1.0);
        e->regular = {parts[0], parts[1], parts[2], parts[3]};
        object_attr_setinherited(x, attribute, 0, 0);
    }
    // Needed on both paths: changing the entry alone does not reach the attribute, which is linked
    // while on and given the regular colour while off.
    apply_impl(x, attribute);
}

long plain_get(object *x, symbol *attribute, long *ac, atom **av) { return object_attr_getvalueof(x, attribute, ac, av); }

}  // namespace

bool has_attr_attrs(object *x, symbol *attribute)
{
    // "dynamiccolor" is the first thing attr_alloc() adds, so its presence stands for the whole
    // set and keeps a second call from adding it again.
    return object_attr_attr_get(x, attribute, s_dynamiccolor()) != nullptr;
}

void attr_alloc(object *x, symbol *attribute)
{
    if (!x || !attribute || has_attr_attrs(x, attribute))
        return;
    symbol *d = effective_default(x, attribute);
    // The empty symbol stands in for a missing default, because the name is read below to build
    // the default of "expression".
    if (!d)
        d = _common_symbols->s_empty;
    const auto *cs = _common_symbols;
    if (object_attr_addattr(x, attribute->name,
                            static_cast<object *>(attribute_new("dynamiccolor", cs->s_symbol, 0,
                                                                vorl::as_method(dynamiccolor_get),
                                                                vorl::as_method(dynamiccolor_set)))) != 0)
        return;
    object_attr_addattr(x, attribute->name,
                        static_cast<object *>(attribute_new("expression", cs->s_symbol, 0,
                                                            vorl::as_method(expression_get),
                                                            vorl::as_method(expression_set))));
    auto *attr = static_cast<object *>(object_attr_get(x, attribute));
    // The object holds the attribute, so this link back is marked as not owned. Without it both
    // getters would report nothing and both setters would return -1.
    object_obex_storeflags(attr, s_owner(), x, HASHTAB_FLAG_NOT_OWNED);
    atom a;
    atom_setsym(&a, d);
    // With the default "accent", "dynamiccolor" gets "accent" and "expression" gets
    // "themecolor.accent"; with none, both get the empty symbol. These are fixed now, while
    // dynamiccolor_value() asks for the effective default again on each call.
    object_addattr_atoms(object_attr_get(attr, s_dynamiccolor()), "default", cs->s_symbol, 0, 1, &a);
    auto *expression = static_cast<object *>(object_attr_get(attr, s_expression()));
    atom_setsym(&a, *d->name ? gensym((std::string(k_prefix) + d->name).c_str()) : cs->s_empty);
    object_addattr_atoms(expression, "default", cs->s_symbol, 0, 1, &a);
    // Just "expression" is marked for saving, as both attributes describe the same state.
    object_addattr_parse(expression, "save", cs->s_long, 0, "1");
    object_addmethod(x, vorl::as_method(setter_override), attribute->name, AT_VARARGS, 0);
    if (void *method = object_getmethod_object(x, attribute))
        object_addattr_parse(method, "undocumented", cs->s_long, 0, "1");
}

long get_ext(object *x, void *attrp, long *ac, atom **av)
{
    symbol *attribute = static_cast<_attr *>(attrp)->name;
    if (!has_attr_attrs(x, attribute))
        return plain_get(x, attribute, ac, av);
    Entry *e = entry_of(x, attribute, true);
    if (!e)
        return -1;
    if (const vorl_err err = atom_alloc_array(6, ac, av, nullptr))
        return err;
    jrgba_to_atoms(&e->regular, *av);
    // The first four atoms are the regular colour, so red following "warm" reads 1 0 0 1 warm 1. A
    // null name becomes the empty symbol, which keeps the fifth atom a symbol for set_ext().
    atom_setsym(*av + 4, e->name ? e->name : _common_symbols->s_empty);
    atom_setlong(*av + 5, e->on ? 1 : 0);
    *ac = 6;
    return 0;
}

long set_ext(object *x, void *attrp, long ac, atom *av)
{
    symbol *attribute = static_cast<_attr *>(attrp)->name;
    // Six atoms carry the whole state, so the attribute-attributes are made first; from then on
    // get_ext() answers with six atoms instead of the plain value.
    if (ac == 6)
        attr_alloc(x, attribute);
    Entry *e = entry_of(x, attribute, true);
    if (!e)
        return -1;
    if (ac == 4) {
        atoms_to_jrgba(4, av, &e->regular);
        object_attr_setinherited(x, attribute, 0, 0);
        switch_on(x, attribute, *e, false);
    } else if (ac == 6) {
        atoms_to_jrgba(4, av, &e->regular);
        // If the fifth atom is not a symbol, the entry keeps its present name.
        if (atom_gettype(av + 4) == AT_SYMBOL)
            rename(x, attribute, *e, atom_getsym(av + 4));
        switch_on(x, attribute, *e, atom_getlong(av + 5) != 0);
    } else if (ac == 1 && atomisdictionary(av) && object_attr_getfill(x, attribute)) {
        // The entry takes over the fill's colour as its regular one and is switched off before the
        // fill itself is stored.
        t_fillspec spec{};
        fillspec_fromdictionary(static_cast<_dictionary *>(atom_getobj(av)), &spec);
        e->regular = spec.color;
        object_attr_setinherited(x, attribute, 0, 0);
        switch_on(x, attribute, *e, false);
        object_style_fill_setvalueof(x, attribute, ac, av);
    } else if (!has_attr_attrs(x, attribute)) {
        // An object without attribute-attributes takes a value of any other shape as a plain one,
        // and apply_impl() is not run.
        return object_attr_setvalueof(x, attribute, ac, av);
    }
    return apply_impl(x, attribute);
}

}  // namespace vorl::prefs::dynamic

using namespace vorl::prefs::dynamic;

// Returns 1 once the attribute follows the named colour, and 0 when the atoms are not a single
// known colour name or the attribute cannot be dynamic.
long object_attr_dynamiccolor_setsym_setup(object *x, symbol *attribute, long count, atom *atoms)
{
    if (!x || !attribute || count != 1 || !atoms || atom_gettype(atoms) != AT_SYMBOL)
        return 0;
    symbol *name = resolve(atom_getsym(atoms));
    if (!object_attr_dynamiccolor_supported(x, attribute) || !jcolor_lookup(name))
        return 0;
    Entry *e = entry_of(x, attribute, true);
    if (!e)
        return 0;
    // Comes after the entry is known to exist, so an attribute refused an entry gets no
    // attribute-attributes either.
    attr_alloc(x, attribute);
    rename(x, attribute, *e, name);
    switch_on(x, attribute, *e, true);
    apply_impl(x, attribute);
    return 1;
}
