// fill_attributes.cpp: how a class declares a fill attribute: the attribute itself keeps its accessors
// (the style ones for a style attribute) and is saved flattened, "<attribute>_dictionary" reads and
// replaces the whole fill, one hidden attribute per entry reads and changes that entry, and a class with
// "bgfillcolor" but no "bgcolor" gets a "bgcolor" that reads the fill's middle colour and makes it plain.
#include <algorithm>
#include <string>
#include <vector>

#include "kernel/base/method_cast.h"
#include "prefs/fills/fill.h"
#include "prefs/styles/style_values.h"
#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/jgraphics_values.h"
#include "vorl/message.h"
#include "vorl/obex.h"

namespace {

using vorl::as_method;

symbol *sym(const char *text) { return gensym(text); }
// These two names tie each hidden entry attribute to its fill: declare_entry stores the fill's
// name and the entry's key under them, and entry_get and entry_set read them back, which lets one
// getter and one setter serve every entry.
symbol *s_fill_dictattrname() { static symbol *const s = sym("fill_dictattrname"); return s; }
symbol *s_fill_dictentryname() { static symbol *const s = sym("fill_dictentryname"); return s; }

struct Entry {
    const char *key;
    const char *type;
};

// Drives the loop in class_attr_setfill. The key serves twice, as the suffix of the hidden
// attribute's name and as the key looked up in the fill dictionary, so it must match the stored
// key exactly; the type becomes the declared type of that attribute.
constexpr Entry k_entries[] = {
    {"type", "symbol"},    {"color", "float64"},      {"color1", "float64"},
    {"color2", "float64"}, {"angle", "float32"},      {"proportion", "float32"},
    {"autogradient", "float32"}, {"pt1", "float64"}, {"pt2", "float64"},
};

long put_atoms(long count, const atom *from, long *ac, atom **av)
{
    // A failed allocation goes back to the caller as its own error code, before any atom is
    // written.
    if (const vorl_err err = atom_alloc_array(count, ac, av, nullptr))
        return err;
    std::copy(from, from + count, *av);
    return 0;
}

// An entry attribute copies its entry out of the attribute's current fill.
long entry_get(object *x, void *attr, long *ac, atom **av)
{
    auto *a = static_cast<object *>(attr);
    symbol *fillname = object_attr_getsym(a, s_fill_dictattrname());
    symbol *entry = object_attr_getsym(a, s_fill_dictentryname());
    // The lock is held until the values are copied out. A set on another thread swaps the fill for
    // a new dictionary and retires the old one, so neither the fill nor the atoms found in it may
    // be used after unlocking.
    object_attr_lock(x);
    _dictionary *fill = vorl::prefs::current_fill(x, fillname);
    long count = 0;
    atom *values = nullptr;
    // Stays -1 when there is no fill, when the entry is absent or when it is empty.
    long err = -1;
    if (fill && dictionary_getatoms(fill, entry, &count, &values) == 0 && count > 0)
        err = put_atoms(count, values, ac, av);
    object_attr_unlock(x);
    return err;
}

// The store below clones the current fill, changes this one entry in the clone and makes the
// result the object's own, so setting a single entry of an inherited fill gives the object a
// complete fill of its own.
long entry_set(object *x, void *attr, long ac, atom *av)
{
    auto *a = static_cast<object *>(attr);
    return object_style_setfillattribute(x, object_attr_getsym(a, s_fill_dictattrname()),
                                         object_attr_getsym(a, s_fill_dictentryname()), ac, av);
}

// "bgcolor" of a class that has only "bgfillcolor": the fill's colour halfway along it.
long middle_colour_get(object *x, void *, long *ac, atom **av)
{
    t_jrgba c{};
    // Position 0.5 is the midpoint, and a fill that can't be read makes the getter fail instead of
    // reporting the zeroed colour.
    if (object_attr_getfillcolor_atposition(x, sym("bgfillcolor"), &c, 0.5) != 0)
        return -1;
    atom parts[4];
    jrgba_to_atoms(&c, parts);
    return put_atoms(4, parts, ac, av);
}

long plain_colour_set(object *x, void *, long ac, atom *av)
{
    // Empty input counts as success and leaves the fill as it was.
    if (ac < 1 || !av)
        return 0;
    atom zero;
    atom_setlong(&zero, 0);
    symbol *fill = sym("bgfillcolor");
    // Two separate stores: the first swaps in a fill with the new type, the second clones that one
    // and adds the colour. Entries such as the angle survive both.
    object_style_setfillattribute(x, fill, sym("type"), 1, &zero);
    // At most four numbers are kept, so five atoms store the first four and three store three. The
    // store also clamps them: 1.5 0.2 0 1 becomes 1 0.2 0 1.
    return object_style_setfillattribute(x, fill, _common_symbols->s_color, ac < 4 ? ac : 4, av);
}

// Callers add the attribute to the class first, because these properties are attached to it by
// name.
void hidden_painted(vorlclass *c, const char *name)
{
    const auto *cs = _common_symbols;
    class_attr_addattr_parse(c, name, "paint", cs->s_long, 0, "1");
    class_attr_addattr_parse(c, name, "invisible", cs->s_long, 0, "1");
}

void declare_dictionary_attribute(vorlclass *c, const std::string &name)
{
    // A class that already declared this attribute keeps it, with its type and other properties,
    // and only the accessors change. Those accessors find the fill by cutting the length of
    // "_dictionary" off the attribute's name, so the name must end that way:
    // "bgfillcolor_dictionary" leads to "bgfillcolor".
    auto *existing = static_cast<_attr *>(class_attr_get(c, sym(name.c_str())));
    if (existing) {
        existing->getter = as_method(object_attr_getfilldictionary);
        existing->setter = as_method(object_attr_setfilldictionary);
    } else {
        class_addattr(c, static_cast<object *>(attribute_new(name.c_str(), _common_symbols->s_object, 0,
                                                             as_method(object_attr_getfilldictionary),
                                                             as_method(object_attr_setfilldictionary))));
    }
    hidden_painted(c, name.c_str());
}

void declare_entry(vorlclass *c, const char *fillname, const Entry &e)
{
    // For "bgfillcolor" and "angle" this gives "bgfillcolor_angle", the same form as the flattened
    // keys in saved dictionaries.
    const std::string name = std::string(fillname) + "_" + e.key;
    class_addattr(c, static_cast<object *>(
                         attribute_new(name.c_str(), sym(e.type), 0, as_method(entry_get), as_method(entry_set))));
    hidden_painted(c, name.c_str());
    atom a;
    atom_setsym(&a, sym(fillname));
    class_attr_addattr_atoms(c, name.c_str(), "fill_dictattrname", _common_symbols->s_symbol, 0, 1, &a);
    atom_setsym(&a, sym(e.key));
    class_attr_addattr_atoms(c, name.c_str(), "fill_dictentryname", _common_symbols->s_symbol, 0, 1, &a);
}

}  // namespace

void class_attr_setfill(vorlclass *c, const char *attrname, long flags)
{
    // The attribute has to be in the class before this call; otherwise nothing is declared.
    if (!c || !attrname || !class_attr_get(c, sym(attrname)))
        return;
    const auto *cs = _common_symbols;
    // This property is what object_attr_getfill reports, and fill_jsave uses it to pick out the
    // attributes it flattens.
    class_attr_addattr_parse(c, attrname, "fill", cs->s_long, 0, "1");
    class_attr_addattr_parse(c, attrname, "selfsave", cs->s_long, 0, "1");
    class_attr_addattr_parse(c, attrname, "paint", cs->s_long, 0, "1");
    // Only an existing save property is switched off; none is added where the attribute had none.
    if (class_attr_attr_get(c, sym(attrname), cs->s_save))
        class_attr_addattr_parse(c, attrname, "save", cs->s_long, 0, "0");
    declare_dictionary_attribute(c, std::string(attrname) + "_dictionary");
    for (const Entry &e : k_entries)
        declare_entry(c, attrname, e);
    // A "bgcolor" the class declared earlier is left alone, so a class with its own must add it
    // before this call.
    if (std::string(attrname) == "bgfillcolor" && !class_attr_get(c, cs->s_bgcolor)) {
        class_addattr(c, static_cast<object *>(attribute_new("bgcolor", cs->s_atom, 0, as_method(middle_colour_get),
                                                             as_method(plain_colour_set))));
        hidden_painted(c, "bgcolor");
    }
    if (flags & 1) {
        static symbol *const jsave = sym("jsave");
        // The class's own "jsave" has to be registered by now. It is kept under "jsave_internal"
        // before the next step puts fill_jsave under "jsave", and fill_jsave calls it from there;
        // in the other order the class's own saving would be lost.
        if (messlist *own = class_mess(c, jsave); own && own->fn)
            class_addmethod(c, own->fn, "jsave_internal", AT_DIRECT, 0);
        class_addmethod(c, as_method(fill_jsave), "jsave", AT_DIRECT, 0);
    }
}

// Gives 0 for null arguments and for an attribute the object doesn't have, so callers can pass it
// names without checking them first.
long object_attr_getfill(object *x, symbol *attribute)
{
    static symbol *const fill = sym("fill");
    return x && attribute && object_attr_get(x, attribute) ? object_attr_attr_getlong(x, attribute, fill) : 0;
}

long object_attr_getfillcolor_atposition(object *x, symbol *attribute, t_jrgba *rgba, double position)
{
    t_fillspec spec{};
    // On failure the caller's colour is left untouched.
    if (!rgba || object_attr_getfillspec(x, attribute, &spec) != 0)
        return -1;
    fillspec_getfillcolor_atposition(&spec, rgba, position);
    return 0;
}
