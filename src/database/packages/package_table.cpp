// package_table.cpp: scanning the package folders into the package table. A package is a folder in
// "Q38:/packages/" or "./packages/", named by the "name" of its "package-info.json" or else by its
// folder; two folders whose names differ only in case are one package, and of two copies the one
// found in the lower domain stays. The table's information dictionaries carry what the file says and
// the package's folder ("path", "vol"), its domain, and whether it was installed with the application.
#include <strings.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <unordered_map>

#include "database/packages/packages.h"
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

namespace {

// The identifier of the folder users install packages into, which the path layer never hands out.
constexpr short user_package_folder = 32767;

enum Domain : long {
    domain_builtin = 1,
    domain_elsewhere = 2,
    domain_user = 4,
    domain_packages_folder = 32,
};

constexpr const char *builtin_packages[] = {"Vorl", "Qzm", "Pallox", "Vorl for Zarn", "Joxa"};

// The sub-folders of packages that make their folder map, in order; all but the first are searched.
constexpr const char *mapped_subfolders[] = {
    "snippets", "devices", "examples", "extensions", "externals", "patchers", "help", "interfaces",
    "java-classes", "jsextensions", "jsui", "media", "misc", "docs", "lessons", "clippings", "javascript",
    "code", "extras", "tours", "object-icons", "ad"};

short s_package_path_q38 = user_package_folder;
short s_package_path_app = user_package_folder;
_dictionary *s_package_infos = nullptr;
std::unordered_map<short, symbol *> s_packagepaths;

bool suspended()
{
    return g_vorl_safemode || (vorl_target_flags_get() & VORL_TARGET_DEVELOPMENT);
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
}

bool is_builtin(symbol *name)
{
    return std::any_of(std::begin(builtin_packages), std::end(builtin_packages),
                       [name](const char *builtin) { return name == gensym(builtin); });
}

long packages_pathtodomain(symbol *name, short container)
{
    if (container != s_package_path_q38 && container != s_package_path_app)
        return container == user_package_folder ? domain_user : domain_elsewhere;
    return is_builtin(name) ? domain_builtin : domain_packages_folder;
}

long info_long(_dictionary *info, const char *key, long otherwise)
{
    long value = otherwise;
    dictionary_getdeflong(info, gensym(key), &value, otherwise);
    return value;
}

void packages_validate_packageinfo(symbol *name, _dictionary *info, short container)
{
    const long domain = packages_pathtodomain(name, container);
    if (domain & (domain_builtin | domain_packages_folder))
        dictionary_appendlong(info, gensym("q38install"), 1);
    dictionary_appendlong(info, gensym("domain"), domain);
    dictionary_appendlong(info, gensym("removable"), domain == domain_user ? 1 : 0);
    dictionary_appendlong(info, gensym("enable"), 1);
    dictionary_appendsym(info, gensym("type"), gensym("package"));
}

// Enters the package, or merges it with the entry of the same name: the copy of the lower domain stays.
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
    if (kept != info && kept_domain != 0 && kept_domain < domain) {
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
    long count = 0;
    symbol **keys = nullptr;
    symbol *found = name;
    if (dictionary_getkeys_ordered(s_package_infos, &count, &keys) == VORL_ERR_NONE) {
        for (long i = 0; i < count; ++i)
            if (keys[i] == name || strcasecmp(keys[i]->name, name->name) == 0) {
                found = keys[i];
                break;
            }
        dictionary_freekeys(s_package_infos, count, keys);
    }
    return found;
}

// One package folder of a package folder's entries.
void scan_package(short container, const char *folder_name)
{
    short folder = 0;
    char path_name[VORL_PATH_CHARS];
    if (path_getpath(container, folder_name, &folder) != VORL_ERR_NONE ||
        path_topathname(folder, "", path_name) != VORL_ERR_NONE)
        return;
    _dictionary *info = nullptr;
    dictionary_read("package-info.json", folder, &info);
    std::string name = folder_name;
    const char *declared = nullptr;
    if (info && dictionary_getstring(info, gensym("name"), &declared) == VORL_ERR_NONE && declared && declared[0]) {
        if (strcasecmp(declared, folder_name) != 0) {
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
    packages_append_packageinfo(key, info, container);
}

void scan_folder(short container)
{
    folderstate *entries = container != user_package_folder ? path_openfolder(container) : nullptr;
    if (!entries)
        return;
    uint32_t type = 0;
    char name[VORL_PATH_CHARS];
    while (path_foldernextfile(entries, &type, name, 0))
        if (type == FILETYPE_FOLDER)
            scan_package(container, name);
    path_closefolder(entries);
}

// Maps the folder, and with below every folder under it (a link that loops ends the walk at some depth),
// to the package.
constexpr int deepest_folder = 64;

void cache_paths(short folder, symbol *package, bool below, int depth = 0)
{
    s_packagepaths[folder] = package;
    if (!below || depth >= deepest_folder)
        return;
    folderstate *entries = path_openfolder(folder);
    if (!entries)
        return;
    uint32_t type = 0;
    char name[VORL_PATH_CHARS];
    while (path_foldernextfile(entries, &type, name, 0)) {
        short inner = 0;
        if (type == FILETYPE_FOLDER && path_getpath(folder, name, &inner) == VORL_ERR_NONE)
            cache_paths(inner, package, true, depth + 1);
    }
    path_closefolder(entries);
}

}  // namespace

void packages_path_build()
{
    if (suspended())
        return;
    _dictionary *previous = s_package_infos;
    packages_initpaths();
    s_package_infos = dictionary_new();
    for (const char *builtin : builtin_packages) {
        _dictionary *info = dictionary_new();
        dictionary_appendstring(info, gensym("name"), builtin);
        dictionary_appendlong(info, gensym("extensible"), 1);
        packages_append_packageinfo(gensym(builtin), info, s_package_path_q38);
    }
    scan_folder(s_package_path_q38);
    if (s_package_path_app != s_package_path_q38)
        scan_folder(s_package_path_app);
    if (previous)
        object_free(previous);
    s_packagepaths.clear();
    for (const char *subfolder : mapped_subfolders)
        packages_createsubpathlist_ext(subfolder, 0);
}

_dictionary *packages_getpackageinfo(symbol *name)
{
    object *info = nullptr;
    if (!s_package_infos || !name || dictionary_getdictionary(s_package_infos, name, &info) != VORL_ERR_NONE)
        return nullptr;
    return reinterpret_cast<_dictionary *>(info);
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

std::vector<package_subpath> packages_createsubpathlist_ext(const char *name, short pathflag)
{
    std::vector<package_subpath> list;
    if (suspended() || !s_package_infos || !name)
        return list;
    const bool own = std::strcmp(name, ".") == 0;
    const auto add = [&list](symbol *package, short folder) {
        if (!folder || std::any_of(list.begin(), list.end(), [folder](const package_subpath &p) { return p.path == folder; }))
            return false;
        list.push_back({package, folder});
        return true;
    };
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
        if (!vol || !info_long(info, "enable", 1))
            continue;
        if (own) {
            if (add(keys[i], vol))
                cache_paths(vol, keys[i], false);
            continue;
        }
        const auto base = static_cast<short>(info_long(info, "basevol", 0));
        short folder = 0;
        if (path_getpath(vol, name, &folder) != VORL_ERR_NONE && !(base && base != vol && path_getpath(base, name, &folder) == VORL_ERR_NONE))
            continue;
        if (add(keys[i], folder))
            cache_paths(folder, keys[i], true);
    }
    dictionary_freekeys(s_package_infos, count, keys);
    return list;
}

std::vector<std::string> packages_getsearchpaths()
{
    return std::vector<std::string>(std::begin(mapped_subfolders) + 1, std::end(mapped_subfolders));
}

symbol *packages_folder_package(short path)
{
    const auto found = s_packagepaths.find(path);
    return found == s_packagepaths.end() ? nullptr : found->second;
}
