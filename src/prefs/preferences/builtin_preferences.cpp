// builtin_preferences.cpp: the built-in preferences, each a 64-bit value of its own read and written
// through its attribute's accessors.
#include "prefs/preferences/builtin_preferences.h"

#include <algorithm>
#include <climits>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "kernel/base/method_cast.h"
#include "prefs/preferences/preferences.h"
#include "vorl/atom.h"
#include "vorl/symbol.h"

namespace {

constexpr long kLastUsed = 2;

long s_patchingmargin = kLastUsed;
long s_autolockunselected = kLastUsed;
long s_wiggletime = 350;  // ms of a new connection's settling animation
long s_export_dpi = 72;   // dots per inch of exported pictures of patchers
long s_prioritizepatchlines = 0;
long s_disableschedstop = 0;  // 1: the scheduler cannot be stopped from the menu
// What the editing code reads (through the patcher layer's preference table).
long s_autofixwidth = 1;  // a typed box is fitted to its text
long s_patchingmechanics = 1;
long s_loadbangonpaste = 0;
long s_autoconnectusesmouseposition = 0;
long s_autocompletionspace = 1;
long s_syntaxcoloring = 1;  // 0 "Off", 1 "On", 2 "Default Text Color Only"
symbol *s_crashrecovery = nullptr;
symbol *s_externaleditor = nullptr;  // the external text editor's name; the empty symbol for none

// The integer preferences by name, so that code reading one often gets its value without the
// attribute's getter and the atoms it makes.
std::vector<std::pair<symbol *, const long *>> s_longs;

template <long *Value>
long get_value(object *, void *, long *ac, atom **av)
{
    char alloc = 0;
    if (atom_alloc(ac, av, &alloc))
        return -1;
    atom_setlong(*av, *Value);
    return 0;
}

// Values outside [Low, High] are held at the nearer limit.
template <long *Value, long Low, long High>
long set_value(object *, void *, long ac, atom *av)
{
    if (ac < 1 || !av)
        return -1;
    *Value = std::clamp<long>(static_cast<long>(atom_getlong(av)), Low, High);
    return 0;
}

// An on/off preference: any non-zero value is on.
template <long *Value>
long set_option(object *, void *, long ac, atom *av)
{
    if (ac < 1 || !av)
        return -1;
    *Value = atom_getlong(av) != 0;
    return 0;
}

template <symbol **Value>
long get_symbol(object *, void *, long *ac, atom **av)
{
    char alloc = 0;
    if (atom_alloc(ac, av, &alloc))
        return -1;
    atom_setsym(*av, *Value);
    return 0;
}

// "Ask", "Always" or "Never": the crash-recovery log reads it at each pass, so storing it is enough.
long set_crashrecovery(object *, void *, long ac, atom *av)
{
    if (ac < 1 || !av || atom_gettype(av) != AT_SYMBOL)
        return -1;
    s_crashrecovery = atom_getsym(av);
    return 0;
}

// The editor is kept by name: a path gives its last component without its extension, so that both
// "/usr/bin/gedit" and "/opt/Editor.app" name the program; a bare name is kept as it is. Dots in the
// folders above it are no extension.
long set_externaleditor(object *, void *, long ac, atom *av)
{
    if (ac < 1 || !av || atom_gettype(av) != AT_SYMBOL)
        return -1;
    const std::string_view given = atom_getsym(av)->name;
    const size_t slash = given.rfind('/');
    if (slash == std::string_view::npos) {
        s_externaleditor = atom_getsym(av);
        return 0;
    }
    std::string_view name = given.substr(slash + 1);
    if (const size_t dot = name.rfind('.'); dot != std::string_view::npos && dot > 0)
        name = name.substr(0, dot);
    s_externaleditor = gensym(std::string(name).c_str());
    return 0;
}

template <long *Value>
void define_option(const char *name, const char *label, const char *category)
{
    s_longs.emplace_back(gensym(name), Value);
    preferences_define(name, "char", label, "onoff", category, 0, vorl::as_method(get_value<Value>),
                       vorl::as_method(set_option<Value>), 0);
}

template <long *Value, long Low = LONG_MIN, long High = LONG_MAX>
void define_long(const char *name, const char *label, const char *style, const char *category)
{
    s_longs.emplace_back(gensym(name), Value);
    preferences_define(name, "long", label, style, category, 0, vorl::as_method(get_value<Value>),
                       vorl::as_method(set_value<Value, Low, High>), 0);
}

}  // namespace

namespace vorl::prefs {

void define_builtin_preferences()
{
    s_longs.clear();
    s_crashrecovery = gensym("Ask");
    s_externaleditor = gensym("");
    define_option<&s_autofixwidth>("autofixwidth", "Auto Fix Width", "Text Editing");
    define_option<&s_autoconnectusesmouseposition>("autoconnectusesmouseposition",
                                                   "Mouse Position Determines Auto-Connection", "Patching");
    define_option<&s_patchingmechanics>("patchingmechanics", "Enable Patching Mechanics", "Patching");
    define_option<&s_loadbangonpaste>("loadbangonpaste", "Edit Operations Trigger Loadbang", "Patching");
    define_long<&s_syntaxcoloring, 0, 2>("syntaxcoloring", "Syntax Coloring", "enumindex", "Color and Theme");
    define_option<&s_autocompletionspace>("autocompletionspace", "Space Bar Accepts Autocompletion", "Text Editing");
    preferences_define("crashrecovery", "symbol", "Recover Edits After Crash", "enum", "Interface", 0,
                       vorl::as_method(get_symbol<&s_crashrecovery>), vorl::as_method(set_crashrecovery), 0);
    preferences_define("externaleditor", "symbol", "External Text Editor", "application", "Text Editing", 0,
                       vorl::as_method(get_symbol<&s_externaleditor>), vorl::as_method(set_externaleditor), 0);
    define_long<&s_patchingmargin>("patchingmargin", "Patching Margin", "enumindex", "Patching");
    define_long<&s_autolockunselected>("autolockunselected", "Operate While Unlocked", "enumindex", "Patching");
    define_long<&s_wiggletime, 0, 1500>("wiggletime", "Patch Cord Wiggle Time (ms)", nullptr, "Patching");
    define_long<&s_export_dpi>("export_dpi", "Export Image Resolution (dpi)", nullptr, "Patching");
    define_long<&s_prioritizepatchlines, 0, 1>("prioritizepatchlines", "Prioritize Patch Cords", "onoff", "Patching");
    define_long<&s_disableschedstop, 0, 1>("disableschedstop", "Disable Stopping the Scheduler", "onoff", "Scheduler");
}

long prioritizepatchlines() { return s_prioritizepatchlines; }

const long *builtin_long(symbol *name)
{
    for (const auto &[known, value] : s_longs)
        if (known == name)
            return value;
    return nullptr;
}

}  // namespace vorl::prefs
