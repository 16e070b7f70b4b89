// style_record.cpp: style records and the inheritance tables of styled objects: values by attribute
// and class key, the saved dictionary form, comparing, copying and merging styles.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <string_view>

#include "kernel/base/method_cast.h"
#include "prefs/styles/style_values.h"
#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/obex.h"
#include "vorl/post.h"
#include "vorl/sysmem.h"

namespace vorl::prefs {

namespace {

symbol *sym(const char *text) { return gensym(text); }
symbol *s_inheritab() { static symbol *const s = sym("inheritab"); return s; }
// The key that holds the value of a style with one look for all classes, and of a multi style when
// no class is given.
symbol *s_default() { static symbol *const s = sym("default"); return s; }

vorlclass *g_inheritab = nullptr;

// Runs when an object's inheritance table is freed; the flags table may not exist, hence the test.
void inheritab_free(t_inheritab *x)
{
    object_free(x->fills);
    if (x->flags)
        hashtab_chuck(x->flags);
}

// Registers the class on first use, so no start-up call has to come before the first
// inheritab_get.
vorlclass *inheritab_class()
{
    if (!g_inheritab) {
        g_inheritab = class_new("inheritab", nullptr, vorl::as_method(inheritab_free), sizeof(t_inheritab), nullptr, 0);
        class_register(_common_symbols->s_nobox, g_inheritab);
    }
    return g_inheritab;
}

// Values are held in two levels: s->values maps an attribute to an inner dictionary, which maps a
// class key to the atoms. The result still belongs to the style and is null when the attribute has
// no entry.
_dictionary *inner_of(const t_style *s, symbol *attribute)
{
    _dictionary *inner = nullptr;
    if (!s->values || dictionary_getdictionary(s->values, attribute, reinterpret_cast<object **>(&inner)) != 0)
        return nullptr;
    return inner;
}

}  // namespace

// Finds the inheritance table kept in the object's obex. With make false it only looks; with make
// true a null result means that there is no object or that the table could not be made or stored.
t_inheritab *inheritab_get(object *x, bool make)
{
    object *found = nullptr;
    if (!x)
        return nullptr;
    if (object_obex_lookup(x, s_inheritab(), &found) == 0 && found)
        return reinterpret_cast<t_inheritab *>(found);
    if (!make)
        return nullptr;
    auto *table = static_cast<t_inheritab *>(object_alloc(inheritab_class()));
    if (!table)
        return nullptr;
    // Until the obex has accepted the table nothing else refers to it, so a failed store has to
    // free it here.
    if (object_obex_store(x, s_inheritab(), &table->ob) != 0) {
        object_free(table);
        return nullptr;
    }
    return table;
}

symbol *style_classkey(const t_style *s, symbol *classname)
{
    return s->multi && classname ? classname : s_default();
}

// Hands back a pointer into the style's own dictionary: the caller must neither free nor change
// it, and it is good only while that entry stands. The defined flag is not checked here;
// style_getvalueof does that.
bool style_peekvalue(const t_style *s, symbol *attribute, symbol *classname, long &ac, atom *&av)
{
    _dictionary *inner = inner_of(s, attribute);
    if (!inner)
        return false;
    if (dictionary_getatoms(inner, style_classkey(s, classname), &ac, &av) == 0 && ac > 0)
        return true;
    // A multi style has no value for a class it does not list. A style with one look answers every
    // class, so without a "default" entry its first stored key is used.
    if (s->multi)
        return false;
    long count = 0;
    symbol **keys = nullptr;
    dictionary_getkeys_ordered(inner, &count, &keys);
    const bool found = count > 0 && dictionary_getatoms(inner, keys[0], &ac, &av) == 0 && ac > 0;
    dictionary_freekeys(inner, count, keys);
    return found;
}

// Whether a style sets an attribute is a flag in its inheritance table, separate from the stored
// value. style_getvalueof and style_mergevalue refuse an attribute whose flag is missing, even if
// a value is there.
bool style_defines(t_style *s, symbol *attribute)
{
    return (inheritab_getflags(&s->ob, attribute) & INHERITAB_FLAG_OWN) != 0;
}

// style_setvalueof stores the value alone, so code that adds an attribute to a style calls this as
// well.
void style_markdefined(t_style *s, symbol *attribute) { inheritab_setflag(&s->ob, attribute, INHERITAB_FLAG_OWN, 1, 0); }

// Integers and floats compare as numbers within 0.001, so 1 equals 1.0 and 0.5 equals 0.5004.
// Objects compare by identity: two separate dictionaries with the same contents differ.
bool values_equal(const std::vector<atom> &a, const std::vector<atom> &b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        const long ta = atom_gettype(&a[i]), tb = atom_gettype(&b[i]);
        const bool na = ta == AT_LONG || ta == AT_FLOAT, nb = tb == AT_LONG || tb == AT_FLOAT;
        if (na && nb) {
            if (std::fabs(atom_getfloat(&a[i]) - atom_getfloat(&b[i])) > 0.001)
                return false;
        } else if (ta != tb || (ta == AT_SYMBOL ? atom_getsym(&a[i]) != atom_getsym(&b[i])
                                                : atom_getobj(&a[i]) != atom_getobj(&b[i]))) {
            return false;
        }
    }
    return true;
}

// Copies the value into a vector and releases the atoms the getter returned, so callers have
// nothing to free. An empty vector stands for a failed read as well as for no value.
std::vector<atom> attribute_value(object *x, symbol *name)
{
    long ac = 0;
    atom *av = nullptr;
    std::vector<atom> value;
    if (object_attr_getvalueof(x, name, &ac, &av) == 0 && av)
        value.assign(av, av + ac);
    sysmem_freeptr(av);
    return value;
}

}  // namespace vorl::prefs

using namespace vorl::prefs;

t_style *style_new(symbol *name)
{
    style_initclass();
    auto *s = static_cast<t_style *>(object_alloc(style_class()));
    if (!s)
        return nullptr;
    s->name = name ? name : _common_symbols->s_empty;
    // The empty symbol, not null, means no parent; style_dump, for one, reads the parent's name
    // without a null test.
    s->parentstyle = _common_symbols->s_empty;
    s->values = dictionary_new();
    inheritab_get(&s->ob, true);
    return s;
}

// Stores one value under the style's class key; a style that is not multi ignores classname. An
// empty value changes nothing, so this cannot be used to clear an attribute.
void style_setvalueof(t_style *s, symbol *attribute, symbol *classname, long ac, atom *av)
{
    if (!s || !attribute || ac < 1 || !av)
        return;
    _dictionary *inner = inner_of(s, attribute);
    if (!inner) {
        inner = dictionary_new();
        dictionary_appenddictionary(s->values, attribute, reinterpret_cast<object *>(inner));
    }
    symbol *key = style_classkey(s, classname);
    // The old entry goes first, whatever its type, so that the key ends up with exactly one value.
    dictionary_deleteentry(inner, key);
    // The fill is cloned because the style must own its copy: store_style, for instance, frees the
    // dictionary it was read from straight afterwards.
    if (ac == 1 && atomisdictionary(av))
        dictionary_appenddictionary(inner, key,
                                    reinterpret_cast<object *>(dictionary_clone(static_cast<_dictionary *>(atom_getobj(av)))));
    else if (ac == 1)
        dictionary_appendatom(inner, key, av);
    else
        dictionary_appendatoms(inner, key, ac, av);
}

long style_getvalueof(t_style *s, symbol *attribute, symbol *ownname, symbol *classname, long *ac, atom **av,
                      object *x)
{
    if (!s || !style_defines(s, attribute))
        return -1;
    return vorl::prefs::style_readvalue(s, attribute, ownname, classname, ac, av, x);
}

// The caller passes a buffer in *av with its size in *ac, or a null *av. A large enough buffer is
// filled in place, otherwise a new one is allocated; on success *ac is the count written. Returns
// 0, or -1 with *ac and *av untouched.
long vorl::prefs::style_readvalue(t_style *s, symbol *attribute, symbol *ownname, symbol *classname, long *ac,
                                  atom **av, object *x)
{
    long count = 0;
    atom *held = nullptr;
    if (!s || !ac || !av || !style_peekvalue(s, attribute, classname, count, held))
        return -1;
    if (count == 1 && atomisdictionary(held)) {
        auto *fill = static_cast<_dictionary *>(atom_getobj(held));
        static symbol *const fill_attr = gensym("fill");
        // A fill can be read whole or as a plain colour. A caller offering room for exactly four
        // atoms gets the colour; otherwise the object's attribute decides, by its "fill" marker
        // under its own name or under the style attribute's name. Without an object the whole fill
        // is returned.
        const bool offered_four = *ac == 4 && *av;
        const bool wants_fill = !x || object_attr_attr_getlong(x, ownname, fill_attr) ||
                                object_attr_attr_getlong(x, attribute, fill_attr);
        if (!offered_four && wants_fill) {
            if (!*av || *ac < 1)
                *av = static_cast<atom *>(sysmem_newptr(sizeof(atom)));
            // The atom refers to the style's own fill, not to a clone, so the caller must not free
            // or edit it.
            atom_setobj(*av, fill);
            *ac = 1;
            return 0;
        }
        long colour_count = 0;
        atom *colour = nullptr;
        if (dictionary_getatoms(fill, gensym("color"), &colour_count, &colour) != 0 || colour_count < 4)
            return -1;
        // Just the first four numbers of the fill's "color" are passed on, even if more are
        // stored.
        count = 4;
        held = colour;
    }
    // With room for one atom and a colour of four, a new buffer of four is made and *ac goes from
    // 1 to 4.
    if (!*av || *ac < count)
        *av = static_cast<atom *>(sysmem_newptr(sizeof(atom) * count));
    std::copy(held, held + count, *av);
    *ac = count;
    return 0;
}

namespace {

using vorl::prefs::style_class;

std::vector<symbol *> sorted_names(_dictionary *d)
{
    long count = 0;
    symbol **keys = nullptr;
    dictionary_getkeys(d, &count, &keys);
    std::vector<symbol *> names(keys, keys + count);
    dictionary_freekeys(d, count, keys);
    // Sorting by text makes saved styles come out in a stable order, and lets style_equal compare
    // two key lists directly, however the entries were added.
    std::ranges::sort(names, [](symbol *a, symbol *b) { return std::strcmp(a->name, b->name) < 0; });
    return names;
}

// A fill dictionary's entries in key order.
_dictionary *sorted_fill(_dictionary *fill)
{
    // A new dictionary is built and the style's own fill is left as it was.
    _dictionary *sorted = dictionary_new();
    for (symbol *key : sorted_names(fill)) {
        long ac = 0;
        atom *av = nullptr;
        if (dictionary_getatoms(fill, key, &ac, &av) == 0)
            ac == 1 ? dictionary_appendatom(sorted, key, av) : dictionary_appendatoms(sorted, key, ac, av);
    }
    return sorted;
}

}  // namespace

void style_appendtodictionary(t_style *s, _dictionary *d)
{
    if (!s || !d)
        return;
    // Saving turns the two levels round: the record holds attribute, then class key, while the
    // saved form holds class key, then attribute. A bgcolor stored under "default" is written as
    // bgcolor inside the "default" group. style_fromdictionary turns it back.
    for (symbol *attribute : sorted_names(s->values)) {
        if (std::strstr(attribute->name, "_dictionary") || attribute == _common_symbols->s_style)
            continue;
        _dictionary *inner = inner_of(s, attribute);
        for (symbol *key : inner ? sorted_names(inner) : std::vector<symbol *>{}) {
            long ac = 0;
            atom *av = nullptr;
            if (dictionary_getatoms(inner, key, &ac, &av) != 0 || ac < 1)
                continue;
            _dictionary *group = nullptr;
            // The group is made for the first attribute that needs this class key, and later
            // attributes join it.
            if (dictionary_getdictionary(d, key, reinterpret_cast<object **>(&group)) != 0 || !group) {
                group = dictionary_new();
                dictionary_appenddictionary(d, key, reinterpret_cast<object *>(group));
            }
            if (ac == 1 && atomisdictionary(av))
                dictionary_appenddictionary(group, attribute,
                                            reinterpret_cast<object *>(sorted_fill(static_cast<_dictionary *>(atom_getobj(av)))));
            else if (ac == 1)
                dictionary_appendatom(group, attribute, av);
            else
                dictionary_appendatoms(group, attribute, ac, av);
        }
    }
    // These three sit beside the groups at the top level. They are not dictionaries, which is how
    // style_fromdictionary tells them from class groups.
    dictionary_appendsym(d, gensym("parentstyle"), s->parentstyle);
    dictionary_appendsym(d, gensym("name"), s->name);
    dictionary_appendlong(d, gensym("multi"), s->multi);
}

t_style *style_fromdictionary(_dictionary *d)
{
    if (!d)
        return nullptr;
    symbol *name = nullptr;
    dictionary_getsym(d, gensym("name"), &name);
    // A missing or empty name is replaced by a unique one, so the record can always be stored
    // under a name.
    t_style *s = style_new(name && *name->name ? name : style_makeuniquename(nullptr, 0));
    if (!s)
        return nullptr;
    long multi = 0;
    dictionary_getlong(d, gensym("multi"), &multi);
    // Any nonzero number counts as 1, which matters to style_equal's direct comparison. It is set
    // before the groups are read because it selects the key each value goes under.
    s->multi = multi ? 1 : 0;
    dictionary_getdefsym(d, gensym("parentstyle"), &s->parentstyle, _common_symbols->s_empty);
    long count = 0;
    symbol **keys = nullptr;
    dictionary_getkeys_ordered(d, &count, &keys);
    for (long i = 0; i < count; ++i) {
        _dictionary *group = nullptr;
        if (!dictionary_entryisdictionary(d, keys[i]) ||
            dictionary_getdictionary(d, keys[i], reinterpret_cast<object **>(&group)) != 0 || !group)
            continue;
        long n = 0;
        symbol **attributes = nullptr;
        dictionary_getkeys_ordered(group, &n, &attributes);
        for (long j = 0; j < n; ++j) {
            long ac = 0;
            atom *av = nullptr;
            if (dictionary_getatoms(group, attributes[j], &ac, &av) != 0 || ac < 1)
                continue;
            // In a style that is not multi all groups fall together under "default", and the later
            // one wins: bgcolor in a "default" group followed by bgcolor in a "button" group
            // leaves the button's value.
            style_setvalueof(s, attributes[j], s->multi ? keys[i] : nullptr, ac, av);
            style_markdefined(s, attributes[j]);
        }
        dictionary_freekeys(group, n, attributes);
    }
    dictionary_freekeys(d, count, keys);
    return s;
}

namespace {

// Colours (four numbers) agree at 8 bits; anything else by its first atom.
bool stored_values_equal(long na, atom *a, long nb, atom *b)
{
    if (na != nb)
        return false;
    if (na == 4) {
        // Each channel is rounded to 0-255 before comparing: 0.5 and 0.501 both give 128 and
        // agree, while 0.51 gives 130 and differs. Small losses from saving as text therefore do
        // not count as a change.
        for (int i = 0; i < 4; ++i)
            if (std::lround(atom_getfloat(a + i) * 255.0) != std::lround(atom_getfloat(b + i) * 255.0))
                return false;
        return true;
    }
    if (na < 1)
        return true;
    const long ta = atom_gettype(a), tb = atom_gettype(b);
    // Integer 1 equals float 1.0, but there is no tolerance here, unlike in values_equal.
    if ((ta == AT_LONG || ta == AT_FLOAT) && (tb == AT_LONG || tb == AT_FLOAT))
        return atom_getfloat(a) == atom_getfloat(b);
    return ta == tb && (ta == AT_SYMBOL ? atom_getsym(a) == atom_getsym(b) : atom_getobj(a) == atom_getobj(b));
}

// The value as compared: a fill by its "color".
void comparable(long &ac, atom *&av)
{
    // Other fill settings do not take part, so a fill equals a plain colour of the same four
    // numbers. A fill whose "color" cannot be read counts as empty, and two empty values agree.
    if (ac == 1 && atomisdictionary(av) &&
        dictionary_getatoms(static_cast<_dictionary *>(atom_getobj(av)), gensym("color"), &ac, &av) != 0)
        ac = 0;
}

}  // namespace

// Compares multi and the stored values only. Names and parents are left out, so two styles that
// differ just in those are equal.
long style_equal(t_style *a, t_style *b)
{
    if (!a || !b || a->multi != b->multi)
        return 0;
    const std::vector<symbol *> attributes = sorted_names(a->values);
    // With the same attributes on both sides, and below the same class keys, every lookup in the
    // loops has a counterpart in the other style.
    if (attributes != sorted_names(b->values))
        return 0;
    for (symbol *attribute : attributes) {
        _dictionary *ia = inner_of(a, attribute), *ib = inner_of(b, attribute);
        const std::vector<symbol *> keys = sorted_names(ia);
        if (keys != sorted_names(ib))
            return 0;
        for (symbol *key : keys) {
            long na = 0, nb = 0;
            atom *va = nullptr, *vb = nullptr;
            dictionary_getatoms(ia, key, &na, &va);
            dictionary_getatoms(ib, key, &nb, &vb);
            comparable(na, va);
            comparable(nb, vb);
            if (!stored_values_equal(na, va, nb, vb))
                return 0;
        }
    }
    return 1;
}

// Copies one value, provided the source both marks the attribute as defined and holds a value for
// the class. Returns 0 when it was copied and 1 when there was nothing to copy.
long style_mergevalue(t_style *source, t_style *destination, symbol *attribute, symbol *classname)
{
    long ac = 0;
    atom *av = nullptr;
    if (!source || !destination || !style_defines(source, attribute) ||
        !style_peekvalue(source, attribute, classname, ac, av))
        return 1;
    style_setvalueof(destination, attribute, classname, ac, av);
    style_markdefined(destination, attribute);
    return 0;
}

namespace {

// Adds every value of the source that the destination does not hold yet (all of them with replace).
void copy_values(t_style *source, t_style *destination, bool replace)
{
    for (symbol *attribute : sorted_names(source->values)) {
        _dictionary *inner = inner_of(source, attribute);
        for (symbol *key : sorted_names(inner)) {
            long ac = 0, held = 0;
            atom *av = nullptr, *existing = nullptr;
            if (dictionary_getatoms(inner, key, &ac, &av) != 0 || ac < 1)
                continue;
            // Looked up again for each key, since the previous pass may just have created this
            // inner dictionary.
            _dictionary *target = inner_of(destination, attribute);
            // Without replace, a value already held stays. style_copy relies on this to let a
            // nearer style win over a farther one.
            if (!replace && target && dictionary_getatoms(target, key, &held, &existing) == 0)
                continue;
            style_setvalueof(destination, attribute, destination->multi ? key : nullptr, ac, av);
            style_markdefined(destination, attribute);
        }
    }
}

}  // namespace

// Fills the destination with the source's values, flattened with those of its ancestors when a
// context is given. Name, parent and multi are left to the caller.
void style_copy(object *context, t_style *source, t_style *destination)
{
    if (!source || !destination || source == destination)
        return;
    dictionary_clear(destination->values);
    copy_values(source, destination, true);
    if (!context)
        return;
    // Ancestors fill in what the source leaves out; a chain is followed at most 64 steps.
    symbol *parent = source->parentstyle;
    // The walk goes from the nearest ancestor outwards: if the source sets textcolor and its
    // parent sets textcolor and bgcolor, only bgcolor comes from the parent. The step limit also
    // ends a cycle of parents.
    for (int steps = 0; steps < 64 && parent && *parent->name; ++steps) {
        // "global" is a reserved parent name that stands for the global style and is not looked up
        // in the context.
        t_style *ancestor = parent == gensym("global") ? style_getglobal() : style_lookup(context, parent);
        // A parent that cannot be found ends the chain quietly, and what was gathered so far is
        // kept. Reaching the destination must stop it too, as it would be copied into itself.
        if (!ancestor || ancestor == destination)
            break;
        copy_values(ancestor, destination, false);
        // The global style is the last ancestor; its own parent is not followed.
        parent = ancestor == style_getglobal() ? nullptr : ancestor->parentstyle;
    }
}

// style_dump's text of one value.
namespace {

// Joins the atoms with single blanks, so integer 1 and float 0.5 give "1 0.5". Atoms that are
// neither numbers nor symbols are shown as "<dictionary>".
std::string value_text(long ac, atom *av)
{
    std::string text;
    for (long i = 0; i < ac; ++i) {
        if (i)
            text += ' ';
        switch (atom_gettype(av + i)) {
        case AT_LONG: text += std::to_string(atom_getlong(av + i)); break;
        case AT_FLOAT: {
            char number[64];
            std::snprintf(number, sizeof number, "%g", atom_getfloat(av + i));
            text += number;
            break;
        }
        case AT_SYMBOL: text += atom_getsym(av + i)->name; break;
        default: text += "<dictionary>"; break;
        }
    }
    return text;
}

}  // namespace

// Posts a style's stored values class by class, or, for any other object, its current values and
// the style it names.
void style_dump(object *x)
{
    if (!x)
        return;
    if (is_style(x)) {
        auto *s = reinterpret_cast<t_style *>(x);
        cpost("style object %s:\n", s->name->name);
        if (*s->parentstyle->name)
            cpost(" parent style %s\n", s->parentstyle->name);
        for (symbol *attribute : style_attribute_names(x)) {
            // An attribute counts as the style's own only if it is both marked and stored; either
            // one missing shows it as inherited.
            _dictionary *inner = style_defines(s, attribute) ? inner_of(s, attribute) : nullptr;
            if (!inner) {
                cpost(" %s: <inherited>\n", attribute->name);
                continue;
            }
            cpost("%s: style value:\n", attribute->name);
            for (symbol *key : sorted_names(inner)) {
                long ac = 0;
                atom *av = nullptr;
                dictionary_getatoms(inner, key, &ac, &av);
                cpost("  %s: %s\n", key->name, value_text(ac, av).c_str());
            }
        }
        return;
    }
    symbol *style = object_attr_getsym(x, _common_symbols->s_style);
    // The named style may not be found; its name is still posted, but without a parent line.
    t_style *record = style && *style->name ? style_lookup(x, style) : nullptr;
    if (style && *style->name) {
        cpost("%s (style %s):\n", object_classname(x)->name, style->name);
        if (record && *record->parentstyle->name)
            cpost(" parent style %s\n", record->parentstyle->name);
    } else {
        cpost("%s (no style in use):\n", object_classname(x)->name);
    }
    for (symbol *attribute : style_attribute_names(x)) {
        // Tested before the value is read, so an inherited attribute is reported as such and not
        // by the value it currently resolves to.
        if (object_attr_getinherited(x, attribute)) {
            cpost(" %s: <inherited>\n", attribute->name);
            continue;
        }
        long ac = 0;
        atom *av = nullptr;
        if (object_attr_getvalueof(x, attribute, &ac, &av) == 0 && ac > 0)
            cpost(" %s: %s\n", attribute->name, value_text(ac, av).c_str());
        else
            cpost(" %s: <undefined>\n", attribute->name);
        // The getter was given a null pointer, so the buffer it returned is released here before
        // the next attribute.
        sysmem_freeptr(av);
    }
}
