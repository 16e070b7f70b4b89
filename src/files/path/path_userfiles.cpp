// path_userfiles.cpp: the user's list of files added to the search path one by one: files outside the
// search-path folders that the user or a save added. The file database keeps the list; the path cache
// holds each listed file under its folder so that lookups find it. At start-up the list's older form,
// "vorlfilepaths.json" in the preferences folder, is imported once and every listed file entered anew.
#include <cctype>
#include <cstring>
#include <string>

#include "files/path/appfolders.h"
#include "files/path/pathcache.h"
#include "files/path/searchpath_prefs.h"
#include "files/textprefs/textpreferences.h"
#include "files/interface/interface_vorldb.h"
#include "vorl/atomarray.h"
#include "vorl/dictionary.h"
#include "vorl/object.h"
#include "vorl/path.h"
#include "vorl/symbol.h"

namespace {

constexpr const char *older_list_file = "vorlfilepaths.json";

// The path in the application's absolute form: whether it could be converted.
bool absolute_form(const char *name, char *out)
{
    return path_nameconform(name, out, PATH_STYLE_DEFAULT, PATH_TYPE_ABSOLUTE) == VORL_ERR_NONE && out[0];
}

std::string lower_ascii(const char *text)
{
    std::string lowered = text;
    for (char &c : lowered)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lowered;
}

// Calls fn with each symbol of the array inside one database transaction: how often it answered 0.
template <class Fn>
long each_path(_atomarray *paths, Fn fn)
{
    long count = 0;
    atom *atoms = nullptr;
    if (!paths || atomarray_getatoms(paths, &count, &atoms) != VORL_ERR_NONE || count <= 0)
        return 0;
    long succeeded = 0;
    interface_vorldb_transaction_start();
    for (long i = 0; i < count; ++i)
        if (atom_gettype(atoms + i) == AT_SYMBOL && fn(atom_getsym(atoms + i)->name) == VORL_ERR_NONE)
            ++succeeded;
    interface_vorldb_transaction_end();
    return succeeded;
}

// Imports the older list file once, marking it imported.
void import_older_list()
{
    short preferences = 0;
    _dictionary *older = nullptr;
    if (preferences_path("", 1, &preferences) != 0 ||
        dictionary_read(older_list_file, preferences, &older) != VORL_ERR_NONE || !older)
        return;
    long imported = 0;
    if (dictionary_getlong(older, gensym("imported"), &imported) != VORL_ERR_NONE || imported == 0) {
        object *paths = nullptr;
        if (dictionary_getatomarray(older, gensym("filepaths"), &paths) == VORL_ERR_NONE && paths)
            interface_vorldb_user_singleton_import(reinterpret_cast<_atomarray *>(paths));
        dictionary_appendlong(older, gensym("imported"), 1);
        dictionary_write(older, older_list_file, preferences);
    }
    object_free(older);
}

}  // namespace

long path_file_inpreferences(const char *name)
{
    return name ? interface_vorldb_user_singleton_exists(name) : 0;
}

short path_canaddpath(short path)
{
    if (path_insearchpath(path) || path_inpath(path, path_uservorlfolder()) || path_inprojectfolder(path))
        return 0;
    return 1;
}

vorl_err path_doaddfile(const char *name, long inlist)
{
    if (!name)
        return VORL_ERR_GENERIC;
    short folder = 0;
    char file[VORL_PATH_CHARS];
    if (path_frompathname(name, &folder, file) != VORL_ERR_NONE || !folder) {
        path_doremovefile(name, 1);
        return VORL_ERR_GENERIC;
    }
    if (!file[0] || !path_canaddpath(folder))
        return VORL_ERR_GENERIC;
    if (const long err = pathcache_fast_addfile(path_getcache(), file, folder, 0); err != 0)
        return static_cast<vorl_err>(err);
    char absolute[VORL_PATH_CHARS];
    if (!absolute_form(name, absolute))
        return VORL_ERR_NONE;
    interface_vorldb_addfile(absolute);
    if (inlist)
        interface_vorldb_user_singleton_add(absolute);
    return VORL_ERR_NONE;
}

vorl_err path_addfile(const char *name) { return path_doaddfile(name, 1); }

vorl_err path_doremovefile(const char *name, long inlist)
{
    if (!name)
        return VORL_ERR_GENERIC;
    char absolute[VORL_PATH_CHARS];
    const bool converted = absolute_form(name, absolute);
    const bool listed = converted && interface_vorldb_user_singleton_exists(absolute);
    // The folder must exist; the file may be gone already. The cache keys its files lower-cased.
    short folder = 0;
    char file[VORL_PATH_CHARS];
    const bool parsed = path_frompotentialpathname(name, &folder, file) == VORL_ERR_NONE && folder && file[0];
    bool cache_failed = true;
    if (parsed) {
        if (path_insearchpath(folder) && !listed)
            return VORL_ERR_GENERIC;
        cache_failed = pathcache_fast_removefileinfolder(path_getcache(), lower_ascii(file).c_str(), folder) != 0;
    } else if (!listed) {
        return VORL_ERR_GENERIC;
    }
    const bool database_failed = !converted || interface_vorldb_removefile(absolute) != VORL_ERR_NONE;
    if (converted && inlist)
        interface_vorldb_user_singleton_remove(absolute);
    return cache_failed && database_failed ? VORL_ERR_GENERIC : VORL_ERR_NONE;
}

vorl_err path_removefile(const char *name) { return path_doremovefile(name, 1); }

long path_addfiles(_atomarray *paths) { return each_path(paths, path_addfile); }

long path_removefiles(_atomarray *paths)
{
    each_path(paths, path_removefile);
    return 0;
}

long path_addfolders(_atomarray *paths)
{
    if (!path_getcache())
        return 0;
    long added = 0;
    long count = 0;
    atom *atoms = nullptr;
    if (!paths || atomarray_getatoms(paths, &count, &atoms) != VORL_ERR_NONE)
        return 0;
    for (long i = 0; i < count; ++i) {
        short folder = 0;
        char file[VORL_PATH_CHARS];
        char full[VORL_PATH_CHARS];
        if (atom_gettype(atoms + i) != AT_SYMBOL ||
            path_frompathname(atom_getsym(atoms + i)->name, &folder, file) != VORL_ERR_NONE || !folder ||
            !path_canaddpath(folder) || path_topathname(folder, "", full) != VORL_ERR_NONE)
            continue;
        atom arguments[2];
        long argc = 1;
        atom_setsym(arguments, gensym(full));
        if (const char *slash = std::strrchr(full, '/'); slash && slash[1])
            atom_setsym(arguments + argc++, gensym(slash + 1));
        path_setsearchpath(nullptr, gensym("setsearchpath"), argc, arguments);
        ++added;
    }
    return added;
}

void path_readfiles_frompreferences(void)
{
    import_older_list();
    _atomarray *listed = interface_vorldb_user_singleton_getall();
    if (!listed)
        return;
    each_path(listed, [](const char *name) { return path_doaddfile(name, 0); });
    object_free(listed);
}
