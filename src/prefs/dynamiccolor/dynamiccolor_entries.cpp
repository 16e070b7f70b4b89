// dynamiccolor_entries.cpp: an object's run-time list of dynamic colours (kept in its extension under
// "dynamiccolor", made once: while loading from the saved dictionary, otherwise from what the class
// declares), the calls that read and change an entry, and applying an entry to the attribute's value.
#include <algorithm>
#include <cstring>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "kernel/base/method_cast.h"
#include "prefs/dynamiccolor/dynamiccolor.h"
#include "prefs/fills/fill.h"
#include "prefs/styles/style_values.h"
#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/hashtab.h"
#include "vorl/jcolor.h"
#include "vorl/jgraphics_values.h"
#include "vorl/jpatcher_api.h"
#include "vorl/obex.h"
#include "vorl/style.h"
#include "vorl/sysmem.h"

namespace vorl::prefs::dynamic {

namespace {

struct ByName {
    // Ordering by text rather than by pointer makes the walk over the entries alphabetical and the
    // same in each run.
    bool operator()(const symbol *a, const symbol *b) const { return std::strcmp(a->name, b->name) < 0; }
};

// The run-time list: attribute -> entry, or no entry for an attribute considered and not dynamic.
struct t_dynamiccolorlist {
    // The header comes first because the list is stored as a plain object and cast back in
    // stored_list.
    object ob;
    // Owned by the list: build allocates it and list_free deletes it. Map nodes do not move when
    // others are added, so pointers to entries stay valid until their own slot is erased or
    // emptied.
    std::map<symbol *, std::optional<Entry>, ByName> *entries;
};

vorlclass *g_list_class = nullptr;

void list_free(t_dynamiccolorlist *x) { delete x->entries; }

vorlclass *list_class()
{
    if (!g_list_class) {
        g_list_class = class_new("dynamiccolorlist", nullptr, vorl::as_method(list_free),
                                 sizeof(t_dynamiccolorlist), nullptr, 0);
        class_register(_common_symbols->s_nobox, g_list_class);
    }
    return g_list_class;
}

symbol *s_list() { static symbol *const s = gensym("dynamiccolor"); return s; }

t_dynamiccolorlist *stored_list(object *x)
{
    object *found = nullptr;
    if (x && object_obex_lookup(x, s_list(), &found) == 0 && found)
        return reinterpret_cast<t_dynamiccolorlist *>(found);
    return nullptr;
}

// In the patcher, the patch-cord colour and the older default cord colour exclude each other.
bool excluded(object *x, t_dynamiccolorlist *list, symbol *attribute)
{
    static symbol *const default_plcolor = gensym("default_plcolor");
    static symbol *const patchlinecolor = gensym("patchlinecolor");
    // Only the older colour is held back here. The opposite order, where it is already in the list
    // when the patch-cord colour arrives, is handled by make_entry, which erases it. A slot
    // considered and left empty does not exclude.
    if (!is_patcher(x) || attribute != default_plcolor)
        return false;
    auto found = list->entries->find(patchlinecolor);
    return found != list->entries->end() && found->second.has_value();
}

// Puts the attribute in its class's starting state, replacing an empty slot or an existing entry.
// In a patcher, making "patchlinecolor" destroys the "default_plcolor" slot, and with it any
// pointer held to that entry.
Entry &make_entry(object *x, t_dynamiccolorlist *list, symbol *attribute)
{
    static symbol *const default_plcolor = gensym("default_plcolor");
    if (is_patcher(x) && attribute == gensym("patchlinecolor"))
        list->entries->erase(default_plcolor);
    auto &slot = (*list->entries)[attribute];
    slot = new_entry(x, attribute);
    return *slot;
}

std::vector<symbol *> names_in(_hashtab *table)
{
    std::vector<symbol *> names;
    long count = 0;
    symbol **keys = nullptr;
    if (table && hashtab_getkeys(table, &count, &keys) == 0) {
        // The names are copied out before the key array is freed; the symbols themselves are not
        // part of it.
        names.assign(keys, keys + count);
        sysmem_freeptr(keys);
    }
    std::sort(names.begin(), names.end(), ByName());
    return names;
}

std::vector<symbol *> saved_names(_dictionary *saved)
{
    std::vector<symbol *> names;
    long count = 0;
    symbol **keys = nullptr;
    if (saved && dictionary_getkeys(saved, &count, &keys) == 0) {
        names.assign(keys, keys + count);
        dictionary_freekeys(saved, count, keys);
    }
    return names;
}

// Gives null for a null dictionary, a missing key or a value that is not a dictionary, so a caller
// can pass the result of a failed step on without testing it.
_dictionary *nested(_dictionary *d, symbol *key)
{
    object *inner = nullptr;
    if (!d || !dictionary_entryisdictionary(d, key) || dictionary_getdictionary(d, key, &inner) != 0)
        return nullptr;
    return reinterpret_cast<_dictionary *>(inner);
}

// Makes the list in one of two ways: from the names saved with the object, plus the host-only ones
// inside the host, or from everything the class declares. Entries that start on in the declared
// passes also get their per-object attribute through attr_alloc.
t_dynamiccolorlist *build(object *x, _dictionary *d)
{
    static symbol *const saved_key = gensym("saved_attribute_attributes");
    static symbol *const expression = gensym("expression");
    auto *list = static_cast<t_dynamiccolorlist *>(object_alloc(list_class()));
    if (!list)
        return nullptr;
    list->entries = new std::map<symbol *, std::optional<Entry>, ByName>();
    // The map exists before the store is tried, so if storing fails, freeing the list object
    // releases the map too.
    if (object_obex_store(x, s_list(), &list->ob) != 0) {
        object_free(list);
        return nullptr;
    }
    vorlclass *c = object_class(x);
    const bool host = in_host(x);
    _dictionary *saved = nested(d, saved_key);
    // With no dictionary this branch also runs, with no saved names: outside the host the list
    // stays empty and entry_of adds entries on demand. A dictionary with nothing saved under the
    // key goes to the second branch, as does a class flagged all possible even if it has saved
    // names.
    if (!(c->flags & k_class_all_possible) && (!d || (saved && dictionary_getentrycount(saved) > 0))) {
        for (symbol *name : saved_names(saved)) {
            if (!object_attr_dynamiccolor_supported(x, name) || excluded(x, list, name))
                continue;
            Entry &e = make_entry(x, list, name);
            symbol *said = nullptr;
            // Inside the host, a host-only colour saved as off stays off.
            if (host && host_only(x, name) && dictionary_getsym(nested(saved, name), expression, &said) == 0 &&
                said == _common_symbols->s_empty)
                e.on = false;
        }
        if (host)
            for (symbol *name : names_in(declared(c, true))) {
                // A host-only colour that was saved has its entry already; making it again would
                // undo the off state just restored.
                if (list->entries->count(name))
                    continue;
                if (make_entry(x, list, name).on)
                    attr_alloc(x, name);
            }
        return list;
    }
    // Outside the host such a class gets an empty list, which still counts as built, so this pass
    // is not repeated.
    if ((c->flags & k_class_host_only) && !host)
        return list;
    for (symbol *name : names_in(declared(c, false))) {
        bool has = false;
        class_default(x, name, &has);
        if (!has || list->entries->count(name) || excluded(x, list, name))
            continue;
        symbol *d_name = effective_default(x, name);
        // The empty slot records that the attribute was considered. For example, a host-only
        // colour outside the host has the empty symbol as its default, so it gets a slot without
        // an entry; entry_of can still fill it when asked to create.
        if (!d_name || !*d_name->name || (host_only(x, name) && !host)) {
            (*list->entries)[name] = std::nullopt;
            continue;
        }
        if (make_entry(x, list, name).on)
            attr_alloc(x, name);
    }
    return list;
}

}  // namespace

void runtimelist_build(object *x, _dictionary *d)
{
    // Only the first build counts. If entry_of has run earlier, the list was made without a
    // dictionary and d is ignored here, so loading has to come first.
    if (x && !stored_list(x))
        build(x, d);
}

// Returns a snapshot of the slots, in name order, whose entry pointers lead into the live map:
// changes made through them are changes to the object. An empty slot is listed with a null entry.
// Does not build a missing list.
std::vector<Listed> listed(object *x)
{
    std::vector<Listed> all;
    if (t_dynamiccolorlist *list = stored_list(x))
        for (auto &[name, slot] : *list->entries)
            all.push_back({name, slot ? &*slot : nullptr});
    return all;
}

// Finds an attribute's entry, building the list first if there is none, even when create is false.
// Create only decides whether an absent or empty slot becomes a new entry. Null means the
// attribute is unsupported, excluded, without an entry, or that the list could not be made.
Entry *entry_of(object *x, symbol *attribute, bool create)
{
    if (!x || !attribute || !object_attr_dynamiccolor_supported(x, attribute))
        return nullptr;
    t_dynamiccolorlist *list = stored_list(x);
    if (!list)
        list = build(x, nullptr);
    if (!list)
        return nullptr;
    auto found = list->entries->find(attribute);
    if (found != list->entries->end() && found->second)
        return &*found->second;
    if (!create || excluded(x, list, attribute))
        return nullptr;
    return &make_entry(x, list, attribute);
}

void rename(object *x, symbol *attribute, Entry &e, symbol *name)
{
    // Resolving first means that giving the label of the colour already followed changes nothing
    // and keeps its link.
    name = resolve(name);
    if (name == e.name)
        return;
    // The link is identified by the old name, so it must be removed before that name is
    // overwritten. The new name is not linked here; that happens when the entry is applied.
    if (e.name && *e.name->name)
        jcolor_unlinkcolor_fromdynamic(x, e.name, attribute);
    e.name = name;
}

void switch_on(object *x, symbol *attribute, Entry &e, bool on)
{
    // For a fill, switching on records whether it was a gradient, so that applying the entry once
    // it is off can restore that. The state is read only on a real change; repeating "on" would
    // otherwise replace what was remembered.
    if (on != e.on && object_attr_getfill(x, attribute)) {
        t_fillspec spec{};
        if (on && object_attr_getfillspec(x, attribute, &spec) == 0)
            e.gradientstate = spec.isgradient;
    }
    e.on = on;
}

// Carries an entry over to the attribute: on links it to the theme colour, off unlinks it and
// writes the regular colour. It does not create an entry, and returns -1 if there is none.
long apply_impl(object *x, symbol *attribute)
{
    Entry *e = entry_of(x, attribute, false);
    if (!e)
        return -1;
    if (e->on)
        return jcolor_linkcolor_fromdynamic(x, e->name, attribute);
    // A copy keeps the name, colour and gradient state as they stood before the unlinking and
    // setting below.
    const Entry was = *e;
    if (was.name && *was.name->name)
        jcolor_unlinkcolor_fromdynamic(x, was.name, attribute);
    if (object_attr_getfill(x, attribute)) {
        t_fillspec spec{};
        object_attr_getfillspec(x, attribute, &spec);
        // Only the colour, and perhaps the gradient flag, is replaced; the other parts of the fill
        // stay as just read.
        spec.color = was.regular;
        // -1 means nothing is remembered. With 1 remembered, the fill becomes a gradient again and
        // the state returns to -1, so a second apply while off leaves the fill's flag as it finds
        // it.
        if (was.gradientstate != -1)
            spec.isgradient = static_cast<char>(was.gradientstate);
        e->gradientstate = -1;
        _dictionary *fill = dictionary_new();
        fillspec_setdictionary(&spec, fill);
        atom a;
        atom_setobj(&a, fill);
        const long err = object_attr_setvalueof(x, attribute, 1, &a);
        // The dictionary was made here and is released here, whether or not the attribute accepted
        // it.
        object_free(fill);
        return err;
    }
    t_jrgba regular = was.regular;
    return object_attr_setcolor(x, attribute, &regular);
}

}  // namespace vorl::prefs::dynamic

using namespace vorl::prefs::dynamic;

long object_attr_dynamiccolor_geton(object *x, symbol *attribute)
{
    // Asking creates a missing entry in its starting state, so even this read can add to the list.
    // The result is 1 or 0, or -1 when no entry can be had.
    Entry *e = entry_of(x, attribute, true);
    return e ? (e->on ? 1 : 0) : -1;
}

long object_attr_dynamiccolor_seton(object *x, symbol *attribute, long on)
{
    Entry *e = entry_of(x, attribute, true);
    if (!e)
        return -1;
    // Changes the entry only; the attribute's value follows when the entry is applied.
    switch_on(x, attribute, *e, on != 0);
    return 0;
}

symbol *object_attr_dynamiccolor_getname(object *x, symbol *attribute)
{
    Entry *e = entry_of(x, attribute, true);
    // Null means there is no entry, while the empty symbol means an entry that follows no colour.
    return e ? e->name : nullptr;
}

long object_attr_dynamiccolor_setname(object *x, symbol *attribute, symbol *name)
{
    Entry *e = entry_of(x, attribute, true);
    if (!e || !name)
        return -1;
    rename(x, attribute, *e, name);
    return 0;
}

long object_attr_dynamiccolor_getregularrgba(t_jrgba *rgba, object *x, symbol *attribute)
{
    static symbol *const stylemap = gensym("stylemap");
    Entry *e = entry_of(x, attribute, true);
    if (!e || !rgba)
        return -1;
    // While off, an inherited style colour that the global style has is what the attribute now shows.
    if (!e->on && object_attr_isstyleattr(x, attribute) && object_attr_getinherited(x, attribute)) {
        // The style may hold the colour under another name, given by "stylemap"; without one, the
        // attribute's own name is looked up. The colour found is also written into the entry, so
        // this read refreshes it.
        symbol *mapped = object_attr_attr_getsym(x, attribute, stylemap);
        if (object_attr_get(&style_getglobal()->ob, mapped && *mapped->name ? mapped : attribute))
            object_attr_getcolor(x, attribute, &e->regular);
    }
    *rgba = e->regular;
    return 0;
}

long object_attr_dynamiccolor_getregular(object *x, symbol *attribute, long *count, atom **atoms)
{
    t_jrgba c{};
    // The colour is fetched before anything is allocated, so a failure here leaves the caller's
    // count and atoms as they were.
    if (!count || !atoms || object_attr_dynamiccolor_getregularrgba(&c, x, attribute) != 0)
        return -1;
    if (const vorl_err err = atom_alloc_array(4, count, atoms, nullptr))
        return err;
    jrgba_to_atoms(&c, *atoms);
    return 0;
}

long object_attr_dynamiccolor_setregularrgba(object *x, symbol *attribute, const t_jrgba *rgba)
{
    Entry *e = entry_of(x, attribute, true);
    if (!e || !rgba)
        return -1;
    e->regular = *rgba;
    // The colour is now the object's own. Were the attribute still marked inherited, the next read
    // while off could replace the new regular colour with the style's.
    object_attr_setinherited(x, attribute, 0, 0);
    return 0;
}

long object_attr_dynamiccolor_setregular(object *x, symbol *attribute, long count, atom *atoms)
{
    t_jrgba c{0.0, 0.0, 0.0, 1.0};
    // Red, green and blue are required; alpha starts at 1.0 for a list that stops there.
    if (!atoms || count < 3)
        return -1;
    atoms_to_jrgba(count, atoms, &c);
    return object_attr_dynamiccolor_setregularrgba(x, attribute, &c);
}

symbol *object_attr_dynamiccolor_gethumanname(object *x, symbol *attribute)
{
    Entry *e = entry_of(x, attribute, true);
    return e ? dynamiccolor_colorname_to_humanname(e->name) : nullptr;
}

long object_attr_dynamiccolor_apply(object *x, symbol *attribute) { return apply_impl(x, attribute); }

long object_attr_dynamiccolor_equalsdefault(object *x, symbol *attribute)
{
    Entry *e = entry_of(x, attribute, false);
    symbol *d = e ? effective_default(x, attribute) : nullptr;
    // Names are interned, so comparing pointers compares the texts. An entry that is off gives 0
    // even if its name is the default, and so does an attribute without an entry.
    return e && e->on && d && e->name == d ? 1 : 0;
}

// Gives six atoms: the regular colour in 0 to 3, the default's name in 4 and a fixed 1, for on, in
// 5. Fails when there is no colour to follow, such as a host-only one outside the host.
long object_attr_dynamiccolor_getdefaultatoms(object *x, symbol *attribute, long *count, atom **atoms)
{
    symbol *d = x ? effective_default(x, attribute) : nullptr;
    if (!d || !*d->name || !count || !atoms)
        return -1;
    Entry *e = entry_of(x, attribute, false);
    // Without an entry yet, the regular colour is the default colour's own.
    const t_jrgba regular = e ? e->regular : theme_colour(d);
    if (const vorl_err err = atom_alloc_array(6, count, atoms, nullptr))
        return err;
    atom *at = *atoms;
    jrgba_to_atoms(&regular, at);
    atom_setsym(at + 4, d);
    atom_setlong(at + 5, 1);
    return 0;
}

// The count tells the reader which form it got: 1 or 5 atoms ending in the marker when the
// attribute has no per-object attributes, 11 or 12 when it has an entry. An unsupported attribute
// gives its plain value instead.
long object_attr_dynamiccolor_getatomsforinspector(object *x, symbol *attribute, long *count, atom **atoms)
{
    static symbol *const marker = gensym("dynamiccolor");
    if (!x || !count || !atoms)
        return -1;
    if (!object_attr_dynamiccolor_supported(x, attribute))
        return object_attr_getvalueof(x, attribute, count, atoms);
    if (!has_attr_attrs(x, attribute)) {
        if (object_attr_getfill(x, attribute)) {
            if (const vorl_err err = atom_alloc(count, atoms, nullptr))
                return err;
            atom_setsym(*atoms, marker);
            *count = 1;
            return 0;
        }
        t_jrgba c{0.0, 0.0, 0.0, 1.0};
        object_attr_getcolor(x, attribute, &c);
        if (const vorl_err err = atom_alloc_array(5, count, atoms, nullptr))
            return err;
        jrgba_to_atoms(&c, *atoms);
        atom_setsym(*atoms + 4, marker);
        return 0;
    }
    Entry *e = entry_of(x, attribute, true);
    if (!e)
        return -1;
    const t_jcolor *theme = e->name ? jcolor_lookup(e->name) : nullptr;
    symbol *label = dynamiccolor_colorname_to_humanname(e->name);
    // Atoms 0 to 3 hold the regular colour, 4 the name, 5 on or off, and 6 to 9 the theme's
    // present colour. With a label there are 12, the label at 10 and the gradient state at 11;
    // without one there are 11 and the gradient state moves to 10.
    if (const vorl_err err = atom_alloc_array(label ? 12 : 11, count, atoms, nullptr))
        return err;
    atom *at = *atoms;
    jrgba_to_atoms(&e->regular, at);
    atom_setsym(at + 4, e->name ? e->name : _common_symbols->s_empty);
    atom_setlong(at + 5, e->on ? 1 : 0);
    // A name the theme does not know gives four zeros, so the later positions do not shift.
    const t_jrgba now = theme ? theme->oncolor : t_jrgba{0.0, 0.0, 0.0, 0.0};
    jrgba_to_atoms(&now, at + 6);
    if (label)
        atom_setsym(at + 10, label);
    atom_setlong(at + (label ? 11 : 10), e->gradientstate);
    return 0;
}
