// package_subpaths.cpp: the folders the packages contribute. A sub-path list names, for one kind of
// content, the application's own folder of that name and the folder of that name in every enabled
// package; building one maps each such folder, and every folder below it, to its package. A scan puts
// the searched sub-folders of the enabled packages on the search path (a package that extends another
// only while that one is enabled too); "snippets" folders are mapped, never searched.
#include <strings.h>
#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <set>
#include <string>
#include <unordered_map>
#include <utility>

#include "database/packages/packages.h"
#include "database/packages/packages_internal.h"
#include "vorl/fileformat.h"
#include "vorl/object.h"
#include "vorl/path.h"
#include "vorl/post.h"
#include "vorl/symbol.h"

namespace vorl::database::packages {
namespace {

// The sub-folders of packages that make their folder map, in order; all but the first are searched.
constexpr const char *mapped_subfolders[] = {
    "snippets", "devices", "examples", "extensions", "externals", "patchers", "help", "interfaces",
    "java-classes", "jsextensions", "jsui", "media", "misc", "docs", "lessons", "clippings", "javascript",
    "code", "extras", "tours", "object-icons", "ad"};

// Folder identifier to package, filled by cache_paths as sub-path lists are built and emptied by
// packages_build_searchpaths.
std::unordered_map<short, symbol *> s_packagepaths;
bool s_logicalnames_on = false;
// Remembers resolved "extends" names during one search path build. It is empty at other times, so
// a later change of the table cannot meet a stale answer.
std::unordered_map<symbol *, symbol *> s_logicalnames;

// Maps the folder, and with below every folder under it, to the package; a folder reached again through
// a link is not walked again.
void cache_paths(short folder, symbol *package, bool below, std::set<std::pair<dev_t, ino_t>> &seen)
{
    // The folder is mapped before the check for repeats, so one reached through a link still gets
    // its own entry even though its contents are not walked again.
    s_packagepaths[folder] = package;
    if (!below)
        return;
    char native[VORL_PATH_CHARS];
    struct stat info {};
    if (path_toabsolutesystempath(folder, "", native) != VORL_ERR_NONE || ::stat(native, &info) != 0 ||
        !seen.insert({info.st_dev, info.st_ino}).second)
        return;
    folderstate *entries = path_openfolder(folder);
    if (!entries)
        return;
    uint32_t type = 0;
    char name[VORL_PATH_CHARS];
    while (path_foldernextfile(entries, &type, name, 0)) {
        short inner = 0;
        if (type == FILETYPE_FOLDER && path_getpath(folder, name, &inner) == VORL_ERR_NONE)
            cache_paths(inner, package, true, seen);
    }
    path_closefolder(entries);
}

void cache_paths(short folder, symbol *package, bool below)
{
    std::set<std::pair<dev_t, ino_t>> seen;
    cache_paths(folder, package, below, seen);
}

// The suffix of a file name from its last ".", empty when it has none.
const char *suffix_of(const char *name)
{
    // The last dot counts: "a.tar.gz" gives ".gz", and ".hidden" is all suffix. The result points
    // into name and lives no longer than it.
    const char *dot = std::strrchr(name, '.');
    return dot ? dot : "";
}

}  // namespace

void logicalnames_begin()
{
    s_logicalnames.clear();
    s_logicalnames_on = true;
}

void logicalnames_end()
{
    s_logicalnames.clear();
    s_logicalnames_on = false;
}

// Expects the new package table to be in place. The map is emptied first because building each
// list below fills it again, and the loop then reads the package of each folder back from it.
void packages_build_searchpaths()
{
    s_packagepaths.clear();
    for (const char *subfolder : mapped_subfolders) {
        const bool searched = std::strcmp(subfolder, "snippets") != 0;
        // For "snippets" too the list has to be built, since building it is what maps the folders.
        for (const package_subpath &folder : packages_createsubpathlist_ext(subfolder, 0)) {
            symbol *package = packages_folder_package(folder.path);
            if (!package || !packages_getenable(package))
                continue;
            symbol *logical = packages_getlogicalname(package);
            // A package that extends another contributes nothing to the search path while the
            // extended one is switched off.
            if (!logical || (logical != package && !packages_getenable(logical)))
                continue;
            if (searched)
                path_build(&g_path_pathlist_search, folder.path, 1);
        }
    }
}

}  // namespace vorl::database::packages

using namespace vorl::database::packages;

// Gives the package that this one extends, or its own name when it extends none or the other is
// not in the table or not "extensible". Only one step is taken: if A extends B and B extends C, A
// gives B.
symbol *packages_getlogicalname(symbol *name)
{
    if (!name)
        return nullptr;
    if (const auto cached = s_logicalnames.find(name); cached != s_logicalnames.end() && cached->second->name[0])
        return cached->second;
    _dictionary *info = packages_getpackageinfo(name);
    symbol *extended = nullptr;
    if (!info || dictionary_getsym(info, gensym("extends"), &extended) != VORL_ERR_NONE || !extended ||
        !extended->name[0])
        return name;
    _dictionary *base = packages_getpackageinfo(extended);
    if (!base || !info_long(base, "extensible", 0))
        return name;
    if (s_logicalnames_on)
        s_logicalnames[name] = extended;
    return extended;
}

// The application's folder comes first, then the packages in table order. The list is empty while
// packages are suspended or before the first scan.
std::vector<package_subpath> packages_createsubpathlist_ext(const char *name, short pathflag)
{
    std::vector<package_subpath> list;
    if (suspended() || !name)
        return list;
    // The mutex is recursive, which this needs: packages_path_build already holds it when it gets
    // here through packages_build_searchpaths.
    std::lock_guard lock(table_mutex());
    if (!s_package_infos)
        return list;
    const bool own = std::strcmp(name, ".") == 0;
    // Answers false for 0 and for a folder already listed. The callers map a folder only on true,
    // so within one list the first package to bring it keeps it.
    const auto add = [&list](symbol *package, short folder) {
        if (!folder || std::any_of(list.begin(), list.end(), [folder](const package_subpath &p) { return p.path == folder; }))
            return false;
        list.push_back({package, folder});
        return true;
    };
    // A negative pathflag is itself the identifier of the first folder, 0 asks for no such folder,
    // and a positive one looks it up: the support folder for ".", else the application's folder of
    // that name.
    short first = pathflag < 0 ? pathflag : 0;
    if (pathflag > 0 && (own ? (first = path_getsupportpath()) == 0 : path_sysnameinpath(name, &first) != VORL_ERR_NONE))
        first = 0;
    add(gensym(""), first);
    long count = 0;
    symbol **keys = nullptr;
    if (dictionary_getkeys_ordered(s_package_infos, &count, &keys) != VORL_ERR_NONE)
        return list;
    for (long i = 0; i < count; ++i) {
        _dictionary *info = packages_getpackageinfo(keys[i]);
        const auto vol = static_cast<short>(info ? info_long(info, "vol", 0) : 0);
        // An entry without "vol" has no folder, as with a built-in package entered by name that no
        // scan has found.
        if (!vol || !packages_getenable(keys[i]))
            continue;
        // For "." the package's own folder is the entry, and it is mapped without the folders
        // below it.
        if (own) {
            if (add(keys[i], vol))
                cache_paths(vol, keys[i], false);
            continue;
        }
        const auto base = static_cast<short>(info_long(info, "basevol", 0));
        short folder = 0;
        // "basevol" is the installed folder behind a translation's package. It is tried only when
        // the translation's folder lacks the sub-folder, so the translated content wins where both
        // have it.
        if (path_getpath(vol, name, &folder) != VORL_ERR_NONE &&
            !(base && base != vol && path_getpath(base, name, &folder) == VORL_ERR_NONE))
            continue;
        if (add(keys[i], folder))
            cache_paths(folder, keys[i], true);
    }
    dictionary_freekeys(s_package_infos, count, keys);
    return list;
}

// Lists the files directly inside each folder, not deeper. The suffix must match exactly, case
// included; a null or empty one selects names without a dot.
void packages_subpath_files(const char *name, const char *suffix, short pathflag, std::vector<package_subpath> *folders,
                            std::vector<t_package_subpath_file> *entries)
{
    const std::vector<package_subpath> list = packages_createsubpathlist_ext(name, pathflag);
    std::vector<t_package_subpath_file> found;
    const std::string wanted = suffix ? suffix : "";
    for (const package_subpath &folder : list) {
        folderstate *walk = path_openfolder(folder.path);
        if (!walk)
            continue;
        uint32_t type = 0;
        char file[VORL_PATH_CHARS];
        while (path_foldernextfile(walk, &type, file, 0)) {
            if (type == FILETYPE_FOLDER || wanted != suffix_of(file))
                continue;
            // The key is the name less its suffix: "foo.json" with ".json" keeps 8 - 5 = 3
            // characters, "foo". The length cannot go below 0, as the suffix has just been
            // matched.
            const std::string key(file, std::strlen(file) - wanted.size());
            symbol *keyed = gensym(key.c_str());
            const auto same = [keyed](const t_package_subpath_file &f) { return f.name == keyed; };
            // The first file under a key stays, so the application's folder wins over the
            // packages, and an earlier package over a later one.
            if (std::any_of(found.begin(), found.end(), same)) {
                object_warn(nullptr, "multiple %s files named '%s', only the first one will be used", name,
                            key.c_str());
                continue;
            }
            found.push_back({gensym(file), keyed, folder.path});
        }
        path_closefolder(walk);
    }
    if (entries) {
        const auto by_first_letter = [](const t_package_subpath_file &a, const t_package_subpath_file &b) {
            return std::tolower(static_cast<unsigned char>(a.filename->name[0])) <
                   std::tolower(static_cast<unsigned char>(b.filename->name[0]));
        };
        // Only the first letter is compared, and the stable sort keeps the found order within a
        // letter: "beta", "alpha", "Apple" become "alpha", "Apple", "beta".
        std::stable_sort(found.begin(), found.end(), by_first_letter);
        *entries = std::move(found);
    }
    if (folders)
        *folders = list;
}

std::vector<std::string> packages_getsearchpaths()
{
    // Leaves out the first name by position, whereas packages_build_searchpaths leaves out
    // "snippets" by name, so "snippets" must stay first for the two to agree.
    return std::vector<std::string>(std::begin(mapped_subfolders) + 1, std::end(mapped_subfolders));
}

// Null for a folder that no list has mapped since the last search path build.
symbol *packages_folder_package(short path)
{
    std::lock_guard lock(table_mutex());
    const auto found = s_packagepaths.find(path);
    return found == s_packagepaths.end() ? nullptr : found->second;
}
