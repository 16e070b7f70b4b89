// project_folderwalk.cpp: the safe walk over a project's folders (no symbolic links, each folder once)
// and the project's folder filter.
#include "project/searchpath/project_folderwalk.h"

#include <sys/stat.h>

#include <cstring>

#include "project/core/project.h"
#include "vorl/dictionary.h"
#include "vorl/object.h"
#include "vorl/path.h"
#include "vorl/symbol.h"

namespace {

bool is_named(const char *name, std::initializer_list<const char *> names)
{
    for (const char *n : names)
        if (!std::strcmp(name, n))
            return true;
    return false;
}

bool begins_with(const char *name, const char *prefix) { return !std::strncmp(name, prefix, std::strlen(prefix)); }

// The entries of the native folder by kind, each checked with lstat so that a link is neither.
template <class Keep>
std::vector<std::string> entries_of(short folder, Keep keep)
{
    // The names are collected and the folder closed before anything is returned, so callers can
    // move files or go into subfolders without an open listing.
    std::vector<std::string> names;
    const std::string base = project_native(folder);
    folderstate *state = base.empty() ? nullptr : path_openfolder(folder);
    if (!state)
        return names;
    uint32_t type = 0;
    char name[VORL_PATH_CHARS];
    while (path_foldernextfile(state, &type, name, 0)) {
        // Needs the full path, since the listing gives bare names. An entry that lstat cannot
        // reach, such as one just deleted, is skipped.
        struct stat st {};
        if (lstat((base + "/" + name).c_str(), &st) == 0 && keep(st))
            names.emplace_back(name);
    }
    path_closefolder(state);
    return names;
}

// A package folder: "package.json" reads as a dictionary holding both "name" and "version".
bool holds_package(short folder)
{
    // Asking for the file first avoids trying to read a dictionary in the many folders that have
    // none.
    if (path_exists(folder, "package.json") == 0)
        return false;
    _dictionary *d = nullptr;
    if (dictionary_read("package.json", folder, &d) != VORL_ERR_NONE || !d)
        return false;
    const bool package = dictionary_hasentry(d, gensym("name")) && dictionary_hasentry(d, gensym("version"));
    object_free(d);
    return package;
}

}  // namespace

// False has two meanings for a walk, both of which stop it: the path is no real folder, or the
// folder was entered before under this or another path.
bool project_walk_seen::first_visit(const std::string &native)
{
    struct stat st {};
    if (native.empty() || lstat(native.c_str(), &st) != 0 || !S_ISDIR(st.st_mode))
        return false;
    // Inode numbers are unique only within one device, so the pair is kept. emplace reports
    // whether it was new.
    return seen_.emplace(st.st_dev, st.st_ino).second;
}

bool project_walk_seen::first_visit(short folder) { return first_visit(project_native(folder)); }

std::string project_native(short folder, const char *name)
{
    char native[VORL_PATH_CHARS] = "";
    // An empty string stands for every failure: folder 0, kProjectNoFolder, or a path that cannot
    // be converted.
    if (!folder || folder == kProjectNoFolder || path_toabsolutesystempath(folder, name ? name : "", native) != 0)
        return {};
    std::string text = native;
    // Trailing slashes go because callers append "/" and a name, and because lstat on "link/"
    // would look at the target and not at the link. "/a/b//" becomes "/a/b", while a lone "/" is
    // kept.
    while (text.size() > 1 && text.back() == '/')
        text.pop_back();
    return text;
}

bool project_is_link(const std::string &native)
{
    struct stat st {};
    return lstat(native.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
}

std::vector<project_subfolder> project_subfolders(short folder)
{
    std::vector<project_subfolder> out;
    for (const std::string &name : entries_of(folder, [](const struct stat &st) { return S_ISDIR(st.st_mode); })) {
        short sub = 0;
        // A subfolder for which no identifier can be had is left out, so callers can rely on a
        // nonzero folder.
        if (path_getpath(folder, name.c_str(), &sub) == VORL_ERR_NONE && sub)
            out.push_back({name, sub});
    }
    return out;
}

std::vector<std::string> project_files(short folder)
{
    return entries_of(folder, [](const struct stat &st) { return S_ISREG(st.st_mode); });
}

long project_folder_filtered_impl(t_project *x, short parent, const char *name, long deep)
{
    // Names are tested first, before the disk is touched. The "duplicates" prefix also keeps the
    // copies that move_file put aside from being organised again.
    if (!name || !name[0] || name[0] == '.' || is_named(name, {"CVS", "_DeletedItems", "node_modules", "packages"}) ||
        begins_with(name, "discarded") || begins_with(name, "duplicates"))
        return 1;
    short folder = 0;
    if (path_getpath(parent, name, &folder) != VORL_ERR_NONE || !folder ||
        project_is_link(project_native(parent, name)))
        return 1;
    if (path_exists(folder, ".vorlignore"))
        return 1;
    // A shallow question ends here. The path cache's walk asks this way, so it still goes into
    // "export" and package folders that organising leaves alone.
    if (!deep)
        return 0;
    // These folders have an inner order of their own, which moving files by category would break
    // up.
    if (!std::strcmp(name, "export") || holds_package(folder))
        return 1;
    // The own entry is passed over because it is the project folder itself. An entry for
    // "lib/shared" leaves out "lib" as well as "lib/shared", so files another search path entry
    // relies on are not moved away.
    if (x && x->searchpath)
        for (const project_searchpath_entry *entry : *x->searchpath)
            if (!entry->own && entry->folder && (entry->folder == folder || path_inpath(entry->folder, folder)))
                return 1;
    return 0;
}
