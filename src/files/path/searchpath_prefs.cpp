// searchpath_prefs.cpp: the search path's preference slots. The table grows on demand and is kept for
// the run; during the start-up's reading of the preferences file the file's slots move to 5 and above,
// so that the application's own folders keep slots 1 to 4. Names are stored in the default style.
#include "files/path/searchpath_prefs.h"

#include <string>
#include <utility>
#include <vector>

#include "files/path/appfolders.h"
#include "files/path/path_lists.h"
#include "files/path/pathobject.h"
#include "files/textprefs/textpreferences.h"
#include "kernel/base/editor_target.h"
#include "kernel/base/object_valid.h"
#include "kernel/interface/interface_vorlcore.h"
#include "vorl/core.h"
#include "vorl/message.h"
#include "vorl/post.h"
#include "vorl/symbol.h"

namespace {

constexpr const char *prefs_file = "vorlsearchpaths.txt";
constexpr long first_user_slot = 5;
constexpr long initial_slots = 16;
constexpr long growth = 10;

struct Slot {
    symbol *path;
    symbol *label;
    int64_t flags;
};

symbol *none() { return gensym("<none>"); }

std::vector<Slot> s_path_searchpath;  // slot n is element n - 1; empty until first used
bool s_path_reading = false;
// A slot of the file moved while it was read: the file is rewritten once the reading ends, whole, rather
// than in the middle of the reading, which would drop the slots not read yet.
bool s_path_save_after_reading = false;
symbol *s_path_helpname = nullptr;
symbol *s_path_startupname = nullptr;

void grow_to(long count)
{
    while (static_cast<long>(s_path_searchpath.size()) < count)
        s_path_searchpath.push_back({none(), none(), 0});
}

bool is_none(symbol *s) { return !s || s == none(); }

// A name without separators names a folder to be found by name, such as the start-up folder
// "vorl-startup": conformed it would become the root of a volume of that name.
bool is_bare_name(symbol *s)
{
    short flag = 0;
    return !path_nameisrelative(s->name, nullptr) && !path_namehasseparators(s->name, &flag);
}

long clamp_slot(long slot)
{
    const long count = static_cast<long>(s_path_searchpath.size());
    return slot < 1 ? 1 : slot > count ? count : slot;
}

// The name in the default style; the name itself when it cannot be conformed (false then).
bool conform_default(symbol *name, symbol **out)
{
    char conformed[VORL_PATH_CHARS];
    const bool done = path_nameconform(name->name, conformed, PATH_STYLE_DEFAULT, PATH_TYPE_UNCHANGED) == VORL_ERR_NONE;
    *out = done ? gensym(conformed) : name;
    return done;
}

// The identifier of the existing folder the name gives, or 0.
short existing_folder(symbol *name)
{
    pathobject folder;
    if (is_none(name) || pathobject_fromstring(&folder, name->name) != VORL_ERR_NONE)
        return 0;
    return pathobject_genpath_dir(&folder);
}

bool saving_target()
{
    const int flags = vorl_target_flags_get();
    return (flags & VORL_TARGET_EDITOR) && !(flags & VORL_TARGET_DEVELOPMENT);
}

// A folder of the application's own: in the search path when it exists, in its slot in any case.
void add_builtin(const std::string &name, long slot, const char *label)
{
    if (const short folder = existing_folder(gensym(name.c_str())))
        path_build(&g_path_pathlist_search, folder, 1);
    path_setprefstring(1, slot, gensym(name.c_str()), PATHPREF_RECURSIVE | PATHPREF_BUILTIN, gensym(label), 0);
}

// The absolute name of a file in a folder named natively, whether or not either exists.
std::string potential_name(const std::string &native_folder, const char *file)
{
    char name[VORL_PATH_CHARS];
    const std::string native = native_folder + "/" + file;
    return path_nameconform(native.c_str(), name, PATH_STYLE_DEFAULT, PATH_TYPE_ABSOLUTE) == VORL_ERR_NONE ? name
                                                                                                             : native;
}

}  // namespace

long path_expandsearchnames(long slot, long reading, int64_t flags)
{
    if (reading && !(flags & PATHPREF_BUILTIN)) {
        if (slot < first_user_slot + 1)
            slot = first_user_slot;
        const long count = static_cast<long>(s_path_searchpath.size());
        if (slot <= count) {
            long free = slot;
            while (free <= count && !is_none(s_path_searchpath[free - 1].path))
                ++free;
            slot = free;
        }
    }
    if (s_path_searchpath.empty()) {
        grow_to(slot > initial_slots ? slot : initial_slots);
        return slot < 1 ? 1 : slot;
    }
    const long count = static_cast<long>(s_path_searchpath.size());
    if (slot > count) {
        grow_to(slot);
        return slot;
    }
    if (slot >= 1)
        return slot;
    for (long at = 1; at <= count; ++at)
        if (is_none(s_path_searchpath[at - 1].path))
            return at;
    grow_to(count + growth);
    return count + growth;
}

void path_setprefstring(long kind, long slot, symbol *path, int64_t flags, symbol *label, long save)
{
    if (!path)
        path = none();
    if (!is_none(path) && !(kind == 0 && is_bare_name(path)))
        conform_default(path, &path);
    if (kind == 3) {
        s_path_helpname = path;
    } else if (kind == 0) {
        s_path_startupname = path;
    } else if (kind == 1) {
        const long used = path_expandsearchnames(slot, s_path_reading, flags);
        s_path_searchpath[used - 1] = {path, label ? label : none(), flags};
        if (used != slot)
            save = 1;
        if (used > 1)
            vorlcore_filepreferences_update(label ? label : none());
    }
    if (!save || !(vorl_target_flags_get() & kEditorTargets))
        return;
    if (s_path_reading)
        s_path_save_after_reading = true;
    else
        path_saveprefpaths();
}

long path_getprefstring(long kind, long slot, symbol **out)
{
    symbol *name = nullptr;
    if (kind == 3) {
        name = s_path_helpname ? s_path_helpname : none();
    } else if (kind == 0) {
        name = s_path_startupname ? s_path_startupname : gensym("vorl-startup");
        if (is_bare_name(name)) {
            *out = name;
            return 0;
        }
    } else if (kind == 1) {
        name = s_path_searchpath.empty() ? none() : s_path_searchpath[clamp_slot(slot) - 1].path;
        if (is_none(name)) {
            *out = none();
            return 0;
        }
    } else {
        name = none();
    }
    if (!conform_default(name, out))
        object_error(nullptr, "path_getprefstring: path_nameconform");
    return *out == none() ? 1 : 0;
}

long path_getpreflabel(long, long slot, symbol **label)
{
    if (s_path_searchpath.empty())
        return -1;
    *label = s_path_searchpath[clamp_slot(slot) - 1].label;
    return 0;
}

long path_getprefflags(long, long slot, int64_t *flags)
{
    if (s_path_searchpath.empty())
        return -1;
    *flags = s_path_searchpath[clamp_slot(slot) - 1].flags;
    return 0;
}

long path_getprefsize(long kind)
{
    if (kind != 1)
        return 1;
    long last = 1;
    for (long at = 1; at <= static_cast<long>(s_path_searchpath.size()); ++at)
        if (!is_none(s_path_searchpath[at - 1].path) || !is_none(s_path_searchpath[at - 1].label))
            last = at;
    return last;
}

long path_setsearchpath(object *, symbol *selector, long argc, atom *argv)
{
    long at = 0;
    long slot = 0;
    if (at < argc && atom_gettype(argv + at) == AT_LONG)
        slot = static_cast<long>(atom_getlong(argv + at++));
    symbol *path = none();
    symbol *label = none();
    if (at < argc && atom_gettype(argv + at) == AT_SYMBOL) {
        path = atom_getsym(argv + at++);
        if (at < argc && atom_gettype(argv + at) == AT_SYMBOL)
            label = atom_getsym(argv + at);
    }
    const short recursive = selector == gensym("setsearchpath") ? 1 : 0;
    if (const short folder = existing_folder(path))
        path_build(&g_path_pathlist_search, folder, recursive);
    path_setprefstring(1, slot, path, recursive, label, s_path_reading ? 0 : 1);
    return 0;
}

long path_sethelppath(object *, symbol *path)
{
    if (!path)
        path = none();
    if (!is_none(path)) {
        if (const short folder = existing_folder(path))
            path_build(&g_path_pathlist_help, folder, 1);
        conform_default(path, &path);
    }
    s_path_helpname = path;
    if (!s_path_reading && (vorl_target_flags_get() & kEditorTargets))
        path_saveprefpaths();
    return 0;
}

long path_setactionpath(object *, symbol *) { return 0; }

long path_sendapppath(object *, symbol *name)
{
    object *target = vorl::symbol_boundobject(name);
    char folder[VORL_PATH_CHARS];
    if (!target || path_topathname(path_getapppath(), "", folder) != VORL_ERR_NONE)
        return 0;
    std::string selector = folder;
    if (selector.empty() || selector.find_last_of("/:\\") != selector.size() - 1)
        selector += '/';
    typedmess(target, gensym(selector.c_str()), 0, nullptr);
    return 0;
}

void path_saveprefpaths()
{
    short folder = 0;
    if (!saving_target() || preferences_path("", 1, &folder) != 0)
        return;
    binbuf *b = binbuf_new();
    if (!b)
        return;
    for (long at = first_user_slot; at <= static_cast<long>(s_path_searchpath.size()); ++at) {
        const Slot &slot = s_path_searchpath[at - 1];
        if (is_none(slot.path) && is_none(slot.label))
            continue;
        symbol *selector = gensym(slot.flags & PATHPREF_RECURSIVE ? "setsearchpath" : "setsearchpath_nonrecursive");
        textpreferences_add(b, "slss", selector, static_cast<int>(at), slot.path, slot.label);
    }
    textpreferences_close(b, prefs_file, folder);
}

void path_getprefpaths()
{
    const int flags = vorl_target_flags_get();
    if (flags & (kEditorTargets | VORL_TARGET_HOSTED | VORL_TARGET_SERVER)) {
        // This platform has no system Applications folder: the application folder is always searched.
        if (const short app = path_getapppath())
            path_build(&g_path_pathlist_search, app, 0);
        s_path_reading = true;
        textpreferences_read(prefs_file, 0, 0);
        if (flags & VORL_TARGET_HOSTED)
            path_skiplist_add("docs");
        path_skiplist_enable(true);
        long next = 1;
        short library = 0;
        const short user = path_uservorlfolder();
        if (user && path_createfolder(user, "Library", &library) == VORL_ERR_NONE) {
            char name[VORL_PATH_CHARS];
            if (path_topathname(library, "", name) == VORL_ERR_NONE)
                add_builtin(name, next++, "User Library");
        }
        path_skiplist_enable(false);
        path_skiplist_clear();
        path_appsupport_vorlfolder();
        add_builtin(potential_name(path_appsupport_vorlfolder_native(), "Examples"), next++, "Examples");
        add_builtin(potential_name(path_uservorlfolder_native(), "Snapshots"), next, "Snapshots");
        path_addnamed(3, "Q38:/help", 1);
        symbol *help = gensym("Q38:/help");
        conform_default(help, &s_path_helpname);
        s_path_reading = false;
        if (std::exchange(s_path_save_after_reading, false))
            path_saveprefpaths();
    }
    vorlcore_packages_path_build();
}

void path_initprefs() { path_getprefpaths(); }

void path_clearprefs()
{
    s_path_searchpath.clear();
    s_path_reading = false;
    s_path_save_after_reading = false;
    s_path_helpname = nullptr;
    s_path_startupname = nullptr;
}
