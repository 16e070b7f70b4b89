// package_table.cpp: scanning the package folders into the package table. A package is a folder in
// "Q38:/packages/", "./packages/" or the user's "Packages" folder, named by the "name" of its
// "package-info.json" or else by its folder; two folders whose names differ only in case are one
// package, and of two copies the one found in the lower domain stays unless the user chose the other's
// domain or the support folder holds a newer copy. A package that may not load on this system is left
// out. The table's information dictionaries carry what the file says and the package's folder ("path",
// "vol"), its domain, whether it was installed with the application and whether it is enabled. A folder
// reached twice (through links) is scanned once. A package the translation ships stands in for the
// installed one of its name.
#include <strings.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstring>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "database/packages/packages.h"
#include "database/packages/packages_internal.h"
#include "files/interface/interface_project.h"
#include "files/path/appfolders.h"
#include "kernel/core/init.h"
#include "vorl/atom.h"
#include "vorl/core.h"
#include "vorl/fileformat.h"
#include "vorl/object.h"
#include "vorl/path.h"
#include "vorl/post.h"
#include "vorl/symbol.h"

namespace vorl::database::packages {

short s_package_path_q38 = user_package_folder;
short s_package_path_app = user_package_folder;
short s_package_path_user = 0;
_dictionary *s_package_infos = nullptr;

std::recursive_mutex &table_mutex()
{
    static std::recursive_mutex mutex;
    return mutex;
}

bool suspended() { return g_vorl_safemode || (vorl_target_flags_get() & VORL_TARGET_DEVELOPMENT); }

long info_long(_dictionary *info, const char *key, long otherwise)
{
    long value = otherwise;
    dictionary_getdeflong(info, gensym(key), &value, otherwise);
    return value;
}

namespace {

constexpr const char *builtin_packages[] = {"Vorl", "Qzm", "Pallox", "Vorl for Zarn", "Joxa"};

// The folder's identity on disk, (0, 0) when it cannot be had.
std::pair<dev_t, ino_t> identity(short folder)
{
    char native[VORL_PATH_CHARS];
    struct stat info {};
    if (path_toabsolutesystempath(folder, "", native) != VORL_ERR_NONE || ::stat(native, &info) != 0)
        return {0, 0};
    return {info.st_dev, info.st_ino};
}

// The subfolder of that name whatever its case, 0 when there is none.
short subfolder_anycase(short folder, const char *name)
{
    folderstate *entries = folder ? path_openfolder(folder) : nullptr;
    if (!entries)
        return 0;
    uint32_t type = 0;
    char entry[VORL_PATH_CHARS];
    short found = 0;
    while (!found && path_foldernextfile(entries, &type, entry, 0))
        if (type == FILETYPE_FOLDER && strcasecmp(entry, name) == 0 && path_getpath(folder, entry, &found) != 0)
            found = 0;
    path_closefolder(entries);
    return found;
}

void packages_initpaths()
{
    s_package_path_q38 = s_package_path_app = user_package_folder;
    const short q38 = vorl::files::subfolder(path_getsupportpath(), "packages");
    short app = vorl::files::subfolder(path_getapppath(), "packages");
    if (app == q38)
        app = 0;
    if (q38)
        s_package_path_q38 = q38;
    if (app)
        (q38 ? s_package_path_app : s_package_path_q38) = app;
    s_package_path_user = subfolder_anycase(path_uservorlfolder(), "Packages");
}

bool is_builtin(symbol *name)
{
    return std::any_of(std::begin(builtin_packages), std::end(builtin_packages),
                       [name](const char *builtin) { return name == gensym(builtin); });
}

void packages_validate_packageinfo(symbol *name, _dictionary *info, short container)
{
    const long domain = packages_pathtodomain(name, container);
    if (domain & (domain_builtin | domain_packages_folder))
        dictionary_appendlong(info, gensym("q38install"), 1);
    dictionary_appendlong(info, gensym("domain"), domain);
    dictionary_appendlong(info, gensym("removable"), domain == domain_user ? 1 : 0);
    dictionary_appendlong(info, gensym("enable"), packages_getenable(name));
    dictionary_appendsym(info, gensym("type"), gensym("package"));
}

// Enters the package, or merges it with the entry of the same name: the copy of the lower domain stays,
// unless the new one is of the domain the user chose for the package, or comes from outside the
// application's package folders while the support folder holds a newer copy.
void packages_append_packageinfo(symbol *name, _dictionary *info, short container)
{
    packages_validate_packageinfo(name, info, container);
    const long domain = info_long(info, "domain", 0);
    object *existing = nullptr;
    if (dictionary_getdictionary(s_package_infos, name, &existing) != VORL_ERR_NONE || !existing) {
        dictionary_appendlong(info, gensym("domains"), domain);
        dictionary_appenddictionary(s_package_infos, name, reinterpret_cast<object *>(info));
        return;
    }
    auto *kept = reinterpret_cast<_dictionary *>(existing);
    const long domains = info_long(kept, "domains", 0) | domain;
    const long kept_domain = info_long(kept, "domain", 0);
    const bool newer_in_support = !(domain & (domain_builtin | domain_packages_folder)) &&
                                  packages_is_domain_newer_than_info(name, domain_packages_folder, info, nullptr);
    if (kept != info && (newer_in_support || (kept_domain != 0 && domain != packages_getactivedomain(name) &&
                                              kept_domain < domain))) {
        dictionary_appendlong(kept, gensym("domains"), domains);
        object_free(info);
        return;
    }
    dictionary_appendlong(info, gensym("domains"), domains);
    dictionary_appenddictionary(s_package_infos, name, reinterpret_cast<object *>(info));
}

// The name as the table holds it when it differs from a key only in case; else the name itself.
symbol *packages_checkduplicatepackagename(symbol *name)
{
    symbol *found = packages_verifypackagename(name);
    return found && found->name[0] ? found : name;
}

// One package folder of a package folder's entries.
void scan_package(short container, const char *folder_name, std::set<std::pair<dev_t, ino_t>> &seen)
{
    short folder = 0;
    char path_name[VORL_PATH_CHARS];
    if (path_getpath(container, folder_name, &folder) != VORL_ERR_NONE ||
        path_topathname(folder, "", path_name) != VORL_ERR_NONE)
        return;
    if (const auto id = identity(folder); id.second && !seen.insert(id).second)
        return;
    _dictionary *info = read_package_info(folder);
    std::string name = folder_name;
    const char *declared = nullptr;
    if (info && dictionary_getstring(info, gensym("name"), &declared) == VORL_ERR_NONE && declared && declared[0]) {
        if (std::strcmp(declared, folder_name) != 0) {
            cpost("packages: package name (%s) is different from folder name (%s)\n", declared, folder_name);
            object *same = nullptr;
            if (dictionary_getdictionary(s_package_infos, gensym(declared), &same) == VORL_ERR_NONE && same &&
                info_long(reinterpret_cast<_dictionary *>(same), "domain", 0) ==
                    packages_pathtodomain(gensym(declared), container))
                cpost("packages: package of the same name (%s) is already installed\n", declared);
        }
        name.assign(declared, strnlen(declared, 512));
    }
    symbol *key = packages_checkduplicatepackagename(gensym(name.c_str()));
    if (_dictionary *translated = translation_package(key)) {
        if (info)
            object_free(info);
        info = dictionary_clone(translated);
        dictionary_appendstring(info, gensym("basepath"), path_name);
        dictionary_appendlong(info, gensym("basevol"), folder);
    } else {
        if (!info) {
            object *current = nullptr;
            if (dictionary_getdictionary(s_package_infos, key, &current) == VORL_ERR_NONE && current) {
                dictionary_chuckentry(s_package_infos, key);
                info = reinterpret_cast<_dictionary *>(current);
            } else {
                info = dictionary_new();
                dictionary_appendstring(info, gensym("name"), key->name);
            }
        }
        dictionary_appendstring(info, gensym("path"), path_name);
        dictionary_appendlong(info, gensym("vol"), folder);
    }
    if (!packages_verifyversions(key, info)) {
        object_free(info);
        return;
    }
    packages_append_packageinfo(key, info, container);
}

void scan_folder(short container, std::set<std::pair<dev_t, ino_t>> &seen)
{
    if (!container || container == user_package_folder)
        return;
    if (const auto id = identity(container); id.second && !seen.insert(id).second)
        return;
    folderstate *entries = path_openfolder(container);
    if (!entries)
        return;
    uint32_t type = 0;
    char name[VORL_PATH_CHARS];
    std::vector<std::string> folders;
    while (path_foldernextfile(entries, &type, name, 0))
        if (type == FILETYPE_FOLDER)
            folders.emplace_back(name);
    path_closefolder(entries);
    for (const std::string &folder : folders)
        scan_package(container, folder.c_str(), seen);
}

const char *name_of(_dictionary *info)
{
    const char *name = nullptr;
    return info && dictionary_getstring(info, gensym("name"), &name) == VORL_ERR_NONE ? name : nullptr;
}

// Entries without a "name" first, then names ascending without regard to case, equal ones in place.
void packages_sort_infodict()
{
    long count = 0;
    symbol **keys = nullptr;
    if (dictionary_getkeys_ordered(s_package_infos, &count, &keys) != VORL_ERR_NONE || !keys)
        return;
    std::vector<std::pair<symbol *, object *>> entries;
    for (long i = 0; i < count; ++i) {
        object *info = nullptr;
        dictionary_getdictionary(s_package_infos, keys[i], &info);
        entries.emplace_back(keys[i], info);
    }
    dictionary_freekeys(s_package_infos, count, keys);
    std::stable_sort(entries.begin(), entries.end(), [](const auto &a, const auto &b) {
        const char *x = name_of(reinterpret_cast<_dictionary *>(a.second));
        const char *y = name_of(reinterpret_cast<_dictionary *>(b.second));
        if (!x || !y)
            return !x && y;
        return strcasecmp(x, y) < 0;
    });
    for (const auto &[key, info] : entries) {
        dictionary_chuckentry(s_package_infos, key);
        dictionary_appenddictionary(s_package_infos, key, info);
    }
}

}  // namespace

long packages_pathtodomain(symbol *name, short container)
{
    if (container != s_package_path_q38 && container != s_package_path_app)
        return container == user_package_folder || (container && container == s_package_path_user) ? domain_user
                                                                                                    : domain_elsewhere;
    return is_builtin(name) ? domain_builtin : domain_packages_folder;
}

}  // namespace vorl::database::packages

using namespace vorl::database::packages;

void packages_path_build()
{
    if (suspended())
        return;
    std::lock_guard lock(table_mutex());
    _dictionary *previous = s_package_infos;
    packages_reread_preferences();
    packages_initpaths();
    s_package_infos = dictionary_new();
    for (const char *builtin : builtin_packages) {
        _dictionary *info = dictionary_new();
        dictionary_appendstring(info, gensym("name"), builtin);
        dictionary_appendlong(info, gensym("extensible"), 1);
        packages_append_packageinfo(gensym(builtin), info, s_package_path_q38);
    }
    std::set<std::pair<dev_t, ino_t>> seen;
    scan_folder(s_package_path_q38, seen);
    scan_folder(s_package_path_app, seen);
    scan_folder(s_package_path_user, seen);
    // A translation's package with no installed counterpart comes from no package folder.
    for (symbol *name : translation_package_names())
        if (!packages_getpackageinfo(name))
            packages_append_packageinfo(name, dictionary_clone(translation_package(name)), 0);
    if (previous)
        object_free(previous);
    logicalnames_begin();
    packages_build_searchpaths();
    logicalnames_end();
    packages_sort_infodict();
}

_dictionary *packages_getpackageinfo(symbol *name)
{
    object *info = nullptr;
    if (!s_package_infos || !name || dictionary_getdictionary(s_package_infos, name, &info) != VORL_ERR_NONE)
        return nullptr;
    return reinterpret_cast<_dictionary *>(info);
}

_dictionary *packages_cloneinfo(long flag)
{
    if (!s_package_infos)
        return nullptr;
    _dictionary *copy = dictionary_clone(s_package_infos);
    if (flag != 1)
        return copy;
    long count = 0;
    symbol **keys = nullptr;
    dictionary_getkeys_ordered(copy, &count, &keys);
    for (long i = 0; i < count; ++i) {
        object *found = nullptr;
        dictionary_getdictionary(copy, keys[i], &found);
        auto *info = reinterpret_cast<_dictionary *>(found);
        symbol *version = nullptr;
        if (info)
            dictionary_getsym(info, gensym("version"), &version);
        const bool unversioned = !version || !*version->name;
        if (info && info_long(info, "q38install", 0) == 1 && info_long(info, "removable", 1) == 0 && unversioned)
            dictionary_deleteentry(copy, keys[i]);
        else
            dictionary_appendsym(copy, keys[i], version ? version : gensym(""));
    }
    dictionary_freekeys(copy, count, keys);
    return copy;
}

symbol *packages_verifypackagename(symbol *name)
{
    if (!name)
        return gensym("");
    if (packages_getpackageinfo(name))
        return name;
    long count = 0;
    symbol **keys = nullptr;
    symbol *found = gensym("");
    if (s_package_infos && dictionary_getkeys_ordered(s_package_infos, &count, &keys) == VORL_ERR_NONE) {
        for (long i = 0; i < count; ++i)
            if (strncasecmp(keys[i]->name, name->name, 512) == 0) {
                found = keys[i];
                break;
            }
        dictionary_freekeys(s_package_infos, count, keys);
    }
    return found;
}

short packages_getpackagepath(const char *name)
{
    if (!name)
        return 0;
    if (_dictionary *info = packages_getpackageinfo(gensym(name)))
        if (const long vol = info_long(info, "vol", 0))
            return static_cast<short>(vol);
    return interface_project_getpackagepath(name);
}

short packages_getpackagepath_caseinsensitive(const char *name)
{
    if (!name)
        return 0;
    symbol *found = packages_verifypackagename(gensym(name));
    return packages_getpackagepath(found->name[0] ? found->name : name);
}

void packages_getmissingpackages(std::vector<symbol *> &names)
{
    const std::vector<symbol *> placeholders = fakeobject_getpackages();
    for (size_t i = names.size(); i-- > 0;)
        if (!names[i] || !names[i]->name[0] || packages_getpackageinfo(names[i]) ||
            std::find(placeholders.begin(), placeholders.end(), names[i]) != placeholders.end())
            names.erase(names.begin() + static_cast<std::ptrdiff_t>(i));
}
