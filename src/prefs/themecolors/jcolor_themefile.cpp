// jcolor_themefile.cpp: colour theme and syntax colour set files: entering their colour entries into the
// registry, applying a file, and writing the current theme or syntax colours.
#include <algorithm>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <string_view>
#include <vector>

#include "prefs/styles/style_defaults.h"
#include "prefs/themecolors/jcolor_registry.h"
#include "vorl/atomarray.h"
#include "vorl/attribute.h"
#include "vorl/jcolor.h"
#include "vorl/jgraphics_values.h"
#include "vorl/object.h"
#include "vorl/path.h"
#include "vorl/post.h"
#include "vorl/sysmem.h"

namespace {

// Moves colours between files and the registry, both ways. A load reads a file into a dictionary,
// enters its colour entries through jcolor_fromdictionary, then selects a syntax colour set and
// applies the style defaults; the order matters because later steps read what earlier ones
// entered. A save builds a dictionary from the registry's records and the style defaults, and
// write_and_free writes and releases it.
constexpr const char *k_theme_default = "Theme Default";

// The four syntax colours in the order a syntax colour set holds them, with the theme colour that
// stands in for each when a theme's style defaults lack it.
constexpr struct {
    const char *attribute;
    const char *fallback;
} k_syntax[] = {
    {"syntax_objectcolor", "jed_expr_corefunction"},
    {"syntax_attributecolor", "jed_expr_keyword"},
    {"syntax_objargcolor", "jed_defaulttext"},
    {"syntax_attrargcolor", "jed_js_string"},
};

// An entry colour: a float is 0 to 1, an integer 0 to 255; fewer than three numbers give opaque black.
t_jrgba entry_colour(long ac, const atom *av)
{
    if (ac < 3)
        return {0.0, 0.0, 0.0, 1.0};
    // Alpha stays 1.0 when three numbers are given, and each number is scaled by its own type: 255
    // 128 0 becomes 1.0, 0.502, 0.0, 1.0, while an integer 1 becomes 1/255.
    double channel[4] = {0.0, 0.0, 0.0, 1.0};
    for (long i = 0; i < 4 && i < ac; ++i)
        channel[i] = atom_gettype(av + i) == AT_LONG ? atom_getlong(av + i) / 255.0 : atom_getfloat(av + i);
    return vorl::prefs::clamped_colour({channel[0], channel[1], channel[2], channel[3]});
}

// The colour under key: true when the entry has the key.
bool read_colour(_dictionary *entry, const char *key, t_jrgba &c)
{
    // A missing key leaves c as the caller set it, so the caller's starting value serves as the
    // default; a key with too few numbers still counts as present and gives black.
    long ac = 0;
    atom *av = nullptr;
    if (dictionary_getatoms(entry, gensym(key), &ac, &av) != 0)
        return false;
    c = entry_colour(ac, av);
    return true;
}

const char *text_of(_dictionary *entry, const char *key)
{
    symbol *s = nullptr;
    return dictionary_getsym(entry, gensym(key), &s) == 0 && s ? s->name : nullptr;
}

// The global object's syntax colour set, when it keeps one.
object *syntaxcolorset_owner()
{
    auto *vorl = static_cast<object *>(gensym("vorl")->thing);
    return vorl && object_attr_get(vorl, gensym("syntaxcolorset")) ? vorl : nullptr;
}

void select_syntaxcolorset(_dictionary *theme)
{
    object *owner = syntaxcolorset_owner();
    if (!owner)
        return;
    symbol *set = nullptr;
    // A theme that names no set selects Theme Default, which is why jcolor_savetheme can leave the
    // key out in that case.
    dictionary_getdefsym(theme, gensym("defaultsyntaxcolorset"), &set, gensym(k_theme_default));
    object_attr_setsym(owner, gensym("syntaxcolorset"), set);
}

// Style defaults that lack a syntax colour take it from the theme colour standing in for it.
void fill_syntax_colours(_dictionary *defaults)
{
    for (const auto &s : k_syntax) {
        t_jrgba c{};
        symbol *attribute = gensym(s.attribute);
        if (!dictionary_hasentry(defaults, attribute) && jcolor_getcolor(gensym(s.fallback), &c, nullptr) == 0)
            dictionary_appendjrgba(defaults, attribute, &c);
    }
}

_dictionary *colour_entry(const t_jcolor &c)
{
    _dictionary *entry = dictionary_new();
    dictionary_appendsym(entry, gensym("id"), c.id);
    dictionary_appendjrgba(entry, gensym("oncolor"), &c.oncolor);
    // When the file is read back, a missing offcolor makes jcolor_fromdictionary set this flag
    // again, so the lack of an off colour survives the round trip.
    if (!(c.flags & JCOLOR_FLAG_NO_OFFCOLOR))
        dictionary_appendjrgba(entry, gensym("offcolor"), &c.offcolor);
    if (c.category)
        dictionary_appendsym(entry, gensym("category"), c.category);
    if (c.label)
        dictionary_appendsym(entry, gensym("label"), c.label);
    return entry;
}

// The registry's records in id order.
std::vector<const t_jcolor *> all_colours()
{
    long count = 0;
    symbol **ids = nullptr;
    jcolor_getnames(&count, &ids);
    std::vector<const t_jcolor *> records;
    for (long i = 0; i < count; ++i)
        if (const t_jcolor *c = jcolor_lookup(ids[i]))
            records.push_back(c);
    sysmem_freeptr(ids);
    // Sorted by the text of the id, so that the order of entries in a saved file does not depend
    // on the order in which jcolor_getnames lists them.
    std::ranges::sort(records, [](const t_jcolor *a, const t_jcolor *b) {
        return std::string_view(a->id->name) < std::string_view(b->id->name);
    });
    return records;
}

// Takes over d: it is freed whether or not the write succeeds, so the caller must not use it
// afterwards.
long write_and_free(_dictionary *d, const char *name, short path)
{
    const long result = dictionary_write(d, name, path);
    object_free(d);
    return result;
}

// The syntax colours of the patcher shown in the active window: false when any link is missing.
bool window_syntax_colours(t_jrgba (&colours)[4])
{
    auto *vorl = static_cast<object *>(gensym("vorl")->thing);
    object *window = vorl ? object_attr_getobj(vorl, gensym("activewindow")) : nullptr;
    object *assoc = window ? object_attr_getobj(window, gensym("assoc")) : nullptr;
    object *patcher = assoc ? object_attr_getobj(assoc, gensym("patcher")) : nullptr;
    if (!patcher)
        return false;
    for (size_t i = 0; i < std::size(k_syntax); ++i) {
        // Starts null on each turn and is freed before the result is tested, so a failed read
        // still releases what it got. When the function gives false, earlier elements of colours
        // may already be filled.
        long ac = 0;
        atom *av = nullptr;
        const bool read = object_attr_getvalueof(patcher, gensym(k_syntax[i].attribute), &ac, &av) == 0 &&
                          atoms_to_jrgba(ac, av, &colours[i]) == 0;
        sysmem_freeptr(av);
        if (!read)
            return false;
    }
    return true;
}

}  // namespace

// Enters one colour entry; without a non-empty id it is ignored, and without an on colour it gets
// opaque black. Listeners are notified after the record is changed, because they read the colour
// back from the registry.
void jcolor_fromdictionary(_dictionary *entry, long create)
{
    symbol *id = nullptr;
    if (!entry || dictionary_getsym(entry, gensym("id"), &id) != 0 || !id || !*id->name)
        return;
    t_jrgba on{0.0, 0.0, 0.0, 1.0}, off{};
    read_colour(entry, "oncolor", on);
    const bool has_off = read_colour(entry, "offcolor", off);
    long flags = 0;
    dictionary_getlong(entry, gensym("flags"), &flags);
    if (!has_off)
        flags |= JCOLOR_FLAG_NO_OFFCOLOR;
    const char *label = text_of(entry, "label"), *category = text_of(entry, "category");
    const char *visibility = text_of(entry, "visibility");
    // With create, jcolor_new is called even for a known id. Without it, a known colour keeps its
    // flags, label and category and takes just the colours: an off colour counts only if the
    // record has one, and a missing one resets it to zeros. An unknown id is still added, but
    // hidden unless the entry states a visibility.
    if (t_jcolor *known = create ? nullptr : jcolor_lookup(id)) {
        known->oncolor = on;
        if (!(known->flags & JCOLOR_FLAG_NO_OFFCOLOR))
            known->offcolor = has_off ? off : t_jrgba{};
        vorl::prefs::jcolor_notify_modified(id);
    } else {
        jcolor_new(id, &on, has_off ? &off : nullptr, flags, label, category,
                   create || visibility ? visibility : "hidden");
    }
    vorl::prefs::jcolor_notify_modified(id);
}

namespace {

// Theme files are small; a larger one is refused before it is read whole.
constexpr std::uintmax_t k_most_theme_bytes = 4u << 20;

bool too_large(const char *name, short path)
{
    char full[VORL_PATH_CHARS] = {};
    std::error_code ec;
    // On error file_size returns the largest value of its type, which would pass the comparison;
    // the ec test after it keeps a missing file from counting as too large and leaves the report
    // to dictionary_read. A file of exactly 4194304 bytes is accepted.
    return name && path_toabsolutesystempath(path, name, full) == 0 &&
           std::filesystem::file_size(full, ec) > k_most_theme_bytes && !ec;
}

// A non-zero result does not mean that nothing changed: it can come from the style defaults
// lookup, which follows the entering of the colours.
long load(const char *name, short path, long flags, long create)
{
    _dictionary *theme = nullptr;
    if (too_large(name, path)) {
        error("error reading theme %s: larger than 4 MiB", name);
        return -1;
    }
    if (const long read = dictionary_read(name, path, &theme); read != 0 || !theme) {
        error("error reading theme %s", name ? name : "");
        return read ? read : -1;
    }
    long result = 0;
    if (!(flags & JCOLOR_THEME_NO_COLORS)) {
        long ac = 0;
        atom *av = nullptr;
        result = dictionary_getatoms(theme, gensym("colors"), &ac, &av);
        for (long i = 0; result == 0 && i < ac; ++i)
            if (atomisdictionary(av + i))
                jcolor_fromdictionary(static_cast<_dictionary *>(atom_getobj(av + i)), create);
    }
    // jcolor_setattr_syntaxcolorset may reload the theme with JCOLOR_THEME_NO_COLORS; skipping the
    // selection under that flag keeps such a reload from selecting a set again and recursing.
    if ((flags & JCOLOR_THEME_WHOLE) && !(flags & JCOLOR_THEME_NO_COLORS))
        select_syntaxcolorset(theme);
    // A return to the theme's own syntax colours has just put back the style defaults it chose.
    if ((flags & JCOLOR_THEME_WHOLE) && !jcolor_theme_pendingrefresh()) {
        _dictionary *defaults = nullptr;
        result = dictionary_getdictionary(theme, gensym("styledefaults"), reinterpret_cast<object **>(&defaults));
        if (result == 0 && defaults) {
            fill_syntax_colours(defaults);
            style_defaultcolors_fromdictionary(defaults);
        }
    }
    // Comes last because defaults was looked up inside theme and is not freed on its own.
    object_free(theme);
    return result;
}

}  // namespace

long jcolor_interface_fromfile(const char *name, short path) { return load(name, path, JCOLOR_THEME_WHOLE, 1); }

long jcolor_loadtheme(const char *name, short path, long flags) { return load(name, path, flags, 0); }

long jcolor_savetheme(const char *name, short path, long flags)
{
    std::vector<const t_jcolor *> records = all_colours();
    if (records.empty())
        return -1;
    // The style defaults carry the theme's own colours.
    if (flags & JCOLOR_THEME_NO_STYLECOLORS)
        std::erase_if(records, [](const t_jcolor *c) {
            return c->category && std::strstr(c->category->name, "Vorl Theme Colors");
        });
    std::vector<atom> entries(records.size());
    for (size_t i = 0; i < records.size(); ++i)
        atom_setobj(&entries[i], colour_entry(*records[i]));
    _atomarray *colours = atomarray_new(static_cast<long>(entries.size()), entries.data());
    // The entry dictionaries are not freed one by one here: this flag leaves them to the array.
    atomarray_flags(colours, ATOMARRAY_FLAG_FREECHILDREN);
    _dictionary *theme = dictionary_new();
    dictionary_appendatomarray(theme, gensym("colors"), reinterpret_cast<object *>(colours));
    if (flags & JCOLOR_THEME_WHOLE) {
        _dictionary *defaults = dictionary_new();
        style_defaultcolors_appendtodictionary(defaults);
        dictionary_appenddictionary(theme, gensym("styledefaults"), reinterpret_cast<object *>(defaults));
        object *owner = syntaxcolorset_owner();
        symbol *set = owner ? object_attr_getsym(owner, gensym("syntaxcolorset")) : nullptr;
        if (set && *set->name && set != gensym(k_theme_default))
            dictionary_appendsym(theme, gensym("defaultsyntaxcolorset"), set);
    }
    return write_and_free(theme, name, path);
}

long jcolor_savesyntaxcolorset(const char *name, short path, long fromwindow)
{
    // The four colours are gathered before a dictionary is made, so a failed read can return at
    // once with nothing to free and no file written.
    t_jrgba colours[std::size(k_syntax)] = {};
    if (fromwindow) {
        if (!window_syntax_colours(colours))
            return -1;
    } else {
        for (size_t i = 0; i < std::size(k_syntax); ++i)
            if (vorl::prefs::style_getdefaultcolor(gensym(k_syntax[i].attribute), &colours[i]) != 0)
                return -1;
    }
    _dictionary *defaults = dictionary_new();
    for (size_t i = 0; i < std::size(k_syntax); ++i)
        dictionary_appendjrgba(defaults, gensym(k_syntax[i].attribute), &colours[i]);
    _dictionary *set = dictionary_new();
    dictionary_appenddictionary(set, gensym("styledefaults"), reinterpret_cast<object *>(defaults));
    return write_and_free(set, name, path);
}
