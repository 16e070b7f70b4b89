// jcolor_themes.cpp: the installed colour themes and syntax colour sets, found once at start-up, the
// theme applied then, and the three preferences that choose a theme, a syntax colour set and whether
// the partner host's theme is followed.
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "files/textprefs/textpreferences.h"
#include "kernel/base/fourcc.h"
#include "kernel/base/method_cast.h"
#include "kernel/interface/interface_vorlcore.h"
#include "prefs/preferences/preferences.h"
#include "vorl/attribute.h"
#include "vorl/commonsyms.h"
#include "vorl/jcolor.h"
#include "vorl/message.h"
#include "vorl/path.h"
#include "vorl/preferences.h"
#include "vorl/qelem.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

namespace {

using vorl::as_method;

// Keeps two lists of installed files, themes and syntax colour sets, with the current choice from
// each. jcolor_initthemes drives the start-up: it scans the folders, loads a theme and then
// defines the preferences, whose getters, setters and value lists work on the same static state.
// Colours are applied by jcolor_loadtheme, which asks back through jcolor_theme_pendingrefresh
// whether the style defaults were just restored. Since jcolor_initthemes clears and refills the
// lists, pointers into them last only until it runs again.
constexpr const char *k_category = "Color and Theme";
constexpr const char *k_follow_file = "followzarntheme.vorltheme";

std::vector<t_jcolor_themeentry> s_themes, s_syntaxsets;
symbol *s_current_theme = nullptr;
symbol *s_current_syntaxset = nullptr;  // null: "Theme Default"
long s_followzarntheme = 0;
// True from the choice of Theme Default until the deferred refresh has run; meanwhile load() in
// jcolor_themefile.cpp leaves the style defaults alone.
bool s_refresh_pending = false;

symbol *theme_default() { return gensym_tr("Theme Default"); }

// The file name up to its last extension: a backup "x.vorltheme.bak" keeps "x.vorltheme", so it is
// told apart from the theme it copies.
symbol *entry_name(const char *file)
{
    const char *dot = std::strrchr(file, '.');
    return gensym(std::string(file, dot && dot != file ? static_cast<size_t>(dot - file) : std::strlen(file)).c_str());
}

object *global_object() { return static_cast<object *>(gensym("vorl")->thing); }

void refresh_windows()
{
    if (object *vorl = global_object())
        object_method(vorl, gensym("refresh"));
}

void refresh_then_clear(object *, symbol *, long, atom *)
{
    refresh_windows();
    s_refresh_pending = false;
}

// The names of a list after an optional first value, for an "enumvals"; none for an empty list.
long list_enum(const std::vector<t_jcolor_themeentry> &list, symbol *first, long *ac, atom **av)
{
    *ac = 0;
    *av = nullptr;
    if (list.empty())
        return 0;
    // Three sets and a first value make four atoms. The block is new on each call and no pointer
    // to it is kept here.
    const long n = static_cast<long>(list.size()) + (first ? 1 : 0);
    *av = static_cast<atom *>(sysmem_newptr(n * static_cast<long>(sizeof(atom))));
    long i = 0;
    if (first)
        atom_setsym(*av + i++, first);
    for (const t_jcolor_themeentry &e : list)
        atom_setsym(*av + i++, e.name);
    *ac = n;
    return 0;
}

long theme_enumvals(object *, object *, long *ac, atom **av) { return list_enum(s_themes, nullptr, ac, av); }
long syntaxset_enumvals(object *, object *, long *ac, atom **av) { return list_enum(s_syntaxsets, theme_default(), ac, av); }

long answer_symbol(symbol *s, long *ac, atom **av)
{
    // The caller may bring its own atom by passing a non-zero count and a pointer; otherwise one
    // is allocated and handed over. A null symbol is answered as the empty one.
    if (!*ac || !*av) {
        *av = static_cast<atom *>(sysmem_newptr(sizeof(atom)));
        *ac = 1;
    }
    atom_setsym(*av, s ? s : _common_symbols->s_empty);
    return 0;
}

const t_jcolor_themeentry *find(const std::vector<t_jcolor_themeentry> &list, symbol *name)
{
    // Names are compared by pointer, which works because gensym gives one symbol per name. The
    // first match wins, so a theme from a folder scanned earlier hides a later one of the same
    // name.
    for (const t_jcolor_themeentry &e : list)
        if (e.name == name)
            return &e;
    return nullptr;
}

void enum_from(const char *name, method getter)
{
    class_attr_addattr(preferences_class(), name,
                       static_cast<object *>(attribute_new("enumvals", _common_symbols->s_symbol, 0, getter, nullptr)));
}

void mark_basic(const char *name)
{
    class_attr_addattr_parse(preferences_class(), name, "basic", _common_symbols->s_long, 0, "1");
}

// s_current_theme is left as it is, so the colortheme preference goes on naming the chosen theme
// while the followed file's colours show. Without the file nothing changes and the result is
// false.
bool load_follow_file()
{
    short prefs = 0;
    if (preferences_path(0, &prefs) != 0 || !prefs || !path_exists(prefs, k_follow_file))
        return false;
    jcolor_loadtheme(k_follow_file, prefs, JCOLOR_THEME_WHOLE);
    refresh_windows();
    return true;
}

}  // namespace

long jcolor_attr_gettheme(object *, object *, long *ac, atom **av) { return answer_symbol(s_current_theme, ac, av); }

long jcolor_attr_settheme(object *, object *, long ac, atom *av)
{
    // Records the name and loads nothing; the theme held by the preference gets its file loaded in
    // jcolor_initthemes.
    if (ac > 0 && av && atom_gettype(av) == AT_SYMBOL)
        s_current_theme = atom_getsym(av);
    return 0;
}

long jcolor_getattr_syntaxcolorset(object *, object *, long *ac, atom **av)
{
    return answer_symbol(s_current_syntaxset ? s_current_syntaxset : theme_default(), ac, av);
}

long jcolor_setattr_syntaxcolorset(object *, object *, long ac, atom *av)
{
    if (ac < 1 || !av || atom_gettype(av) != AT_SYMBOL)
        return -1;
    symbol *set = atom_getsym(av);
    if (set == theme_default()) {
        // The theme's own syntax colours come back with its style defaults; the refresh shows them.
        if (const t_jcolor_themeentry *theme = find(s_themes, s_current_theme))
            jcolor_loadtheme(theme->file->name, theme->folder, JCOLOR_THEME_WHOLE | JCOLOR_THEME_NO_COLORS);
        s_current_syntaxset = nullptr;
        // Must follow the load above: load() skips the style defaults while this flag is up, so
        // raising it first would leave the theme's syntax colours unrestored.
        s_refresh_pending = true;
        // Deferred so that the flag outlasts a theme load that chose Theme Default on its way;
        // that load then sees it and does not apply the style defaults a second time.
        defer_low(nullptr, as_method(refresh_then_clear), nullptr, 0, nullptr);
    } else if (set != s_current_syntaxset) {
        // Just the name is recorded here; the set's file is not read.
        s_current_syntaxset = set;
    }
    return 0;
}

long jcolor_attr_getfollowzarntheme(object *, object *, long *ac, atom **av)
{
    if (!*ac || !*av) {
        *av = static_cast<atom *>(sysmem_newptr(sizeof(atom)));
        *ac = 1;
    }
    atom_setlong(*av, s_followzarntheme);
    return 0;
}

long jcolor_attr_setfollowzarntheme(object *, object *, long ac, atom *av)
{
    if (ac < 1 || !av)
        return -1;
    // The value is an index into Off, On, Persist. Persist (2) applies the followed file as soon
    // as it is set; On (1) is merely stored here and acts in jcolor_theme_initpreferences when
    // hoststarted is non-zero.
    s_followzarntheme = atom_getlong(av);
    if (s_followzarntheme >= 2)
        load_follow_file();
    return 0;
}

long jcolor_theme_pendingrefresh(void) { return s_refresh_pending ? 1 : 0; }

// Adds to the lists without clearing them, so it can run for one folder after another. A folder
// without a "themes" subfolder, or one that cannot be opened, adds nothing.
void jcolor_initthemes_impl(short folder)
{
    short themes = 0;
    if (!folder || path_getpath(folder, "themes", &themes) != 0 || !themes)
        return;
    folderstate *state = path_openfolder(themes);
    if (!state)
        return;
    uint32_t type = 0;
    char name[VORL_PATH_CHARS];
    while (path_foldernextfile(state, &type, name, 0)) {
        if (type == vorl::fourcc("fold"))
            continue;
        const t_jcolor_themeentry entry{entry_name(name), themes, gensym(name)};
        // The extension may stand anywhere in the name, so x.vorltheme.bak is listed too, under
        // the name x.vorltheme.
        if (std::strstr(name, ".vorltheme"))
            s_themes.push_back(entry);
        else if (std::strstr(name, ".vorlstx"))
            s_syntaxsets.push_back(entry);
    }
    path_closefolder(state);
}

long jcolor_getnamedtheme(symbol *name, t_jcolor_themeentry *entry)
{
    const t_jcolor_themeentry *found = find(s_themes, name);
    if (!found)
        return -1;
    if (entry)
        *entry = *found;
    return 0;
}

// Hands out the list's own storage, so the caller must not free it.
long jcolor_getthemes(long *count, const t_jcolor_themeentry **themes)
{
    *count = static_cast<long>(s_themes.size());
    *themes = s_themes.data();
    return 0;
}

long jcolor_getsyntaxcolorsets(long *count, const t_jcolor_themeentry **sets)
{
    *count = static_cast<long>(s_syntaxsets.size());
    *sets = s_syntaxsets.data();
    return 0;
}

namespace {

char *enum_string(const std::vector<t_jcolor_themeentry> &list, symbol *first)
{
    if (list.empty())
        return nullptr;
    std::string text = first ? first->name : "";
    for (const t_jcolor_themeentry &e : list)
        text += (text.empty() ? "" : " ") + std::string(e.name->name);
    // One byte more for the terminator: the themes dark and light give "dark light", ten
    // characters in an eleven-byte block, which passes to the caller.
    char *block = static_cast<char *>(sysmem_newptr(static_cast<long>(text.size() + 1)));
    std::memcpy(block, text.c_str(), text.size() + 1);
    return block;
}

void jcolor_theme_initpreferences(long hoststarted)
{
    preferences_define("colortheme", "symbol", "Color Theme", "enum", k_category, 0, as_method(jcolor_attr_gettheme),
                       as_method(jcolor_attr_settheme), 0);
    enum_from("colortheme", as_method(theme_enumvals));
    mark_basic("colortheme");

    preferences_define("syntaxcolorset", "symbol", "Syntax Color Theme", "enum", k_category, 0,
                       as_method(jcolor_getattr_syntaxcolorset), as_method(jcolor_setattr_syntaxcolorset), 0);
    // Made on each read: none while no set is installed.
    enum_from("syntaxcolorset", as_method(syntaxset_enumvals));
    mark_basic("syntaxcolorset");
    // Setting the name only when it differs avoids needless work: with Theme Default stored and no
    // set chosen, the setter would read the theme file again and queue a refresh.
    if (symbol *stored = vorl::prefs::stored_syntaxcolorset();
        stored && stored != (s_current_syntaxset ? s_current_syntaxset : theme_default()))
        preferences_setsym("syntaxcolorset", stored);

    preferences_define("followzarntheme", "char", "Follow Zarn Theme", "enumindex", k_category, 0,
                       as_method(jcolor_attr_getfollowzarntheme), as_method(jcolor_attr_setfollowzarntheme), 0);
    class_attr_addattr_parse(preferences_class(), "followzarntheme", "enumvals", _common_symbols->s_symbol, 0,
                             "Off On Persist");
    mark_basic("followzarntheme");
    // A restored value above 1 has just run the setter, which applied the host's theme.
    if (s_followzarntheme <= 1 && hoststarted && s_followzarntheme == 1)
        load_follow_file();
}

}  // namespace

char *jcolor_theme_getenumstring(void) { return enum_string(s_themes, nullptr); }

char *jcolor_syntaxcolorset_getenumstring(void) { return enum_string(s_syntaxsets, theme_default()); }

void jcolor_initthemes(short interfaces, long hoststarted)
{
    // The name the preferences hold (restored from their file) before the themes define it.
    symbol *restored = preferences_getsym("colortheme");
    themecolor_initclass();
    // The scan appends, so without clearing, a second run would list the files twice.
    s_themes.clear();
    s_syntaxsets.clear();
    s_current_syntaxset = nullptr;
    // This folder comes before the packages, so its themes win in find() when names clash.
    jcolor_initthemes_impl(interfaces);
    for (const package_subpath &p : vorlcore_packages_createsubpathlist_ext(gensym("interfaces")))
        jcolor_initthemes_impl(p.path);
    // The theme chosen last time comes back in place of the default: restoring only its name would
    // show the default colours under another theme's name.
    const t_jcolor_themeentry *chosen = restored && *restored->name ? find(s_themes, restored) : nullptr;
    // Set before the load, since jcolor_setattr_syntaxcolorset looks this name up to find the file
    // to reload when Theme Default is selected.
    s_current_theme = chosen ? chosen->name : gensym("default");
    short themes = 0;
    if (chosen)
        jcolor_loadtheme(chosen->file->name, chosen->folder, JCOLOR_THEME_WHOLE);
    else if (interfaces && path_getpath(interfaces, "themes", &themes) == 0 && themes)
        jcolor_loadtheme("default.vorltheme", themes, JCOLOR_THEME_WHOLE);
    jcolor_theme_initpreferences(hoststarted);
    if (restored && *restored->name)
        s_current_theme = restored;
}
