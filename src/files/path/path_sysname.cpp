// path_sysname.cpp: folders found by their own name: on the search path and in the current project's
// path list (a key restricts both to the entries below one folder), the application's own folders
// beside its support files or its executable, and the listings that post or collect path lists.
#include <cstring>
#include <initializer_list>
#include <string>

#include "files/path/appfolders.h"
#include "kernel/interface/interface_vorlcore.h"
#include "vorl/core.h"
#include "vorl/linklist.h"
#include "vorl/message.h"
#include "vorl/object.h"
#include "vorl/path.h"
#include "vorl/post.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

namespace {

// Whether the folder's last name component is exactly the name.
bool folder_named(short folder, const char *name)
{
    char own[VORL_PATH_CHARS];
    return path_getname(folder, own, nullptr) == VORL_ERR_NONE && std::strcmp(own, name) == 0;
}

}  // namespace

vorl_err path_nameinpath_iterate_searchpath(const char *name, short key, short *path)
{
    if (!name || !name[0] || !path)
        return VORL_ERR_GENERIC;
    for (const pathlink *entry = g_path_pathlist_search; entry; entry = entry->next) {
        if (key && entry->parent != key && entry->folder != key)
            continue;
        if (folder_named(entry->folder, name)) {
            *path = entry->folder;
            return VORL_ERR_NONE;
        }
    }
    return VORL_ERR_GENERIC;
}

vorl_err path_nameinpath_iterate_project(const char *name, short key, short *path)
{
    object *project = name && name[0] && path ? vorlcore_event_getproject(nullptr) : nullptr;
    auto *list = project ? static_cast<_linklist *>(object_method(project, gensym("getpathlist"))) : nullptr;
    if (!list)
        return VORL_ERR_GENERIC;
    vorl_err found = VORL_ERR_GENERIC;
    const long count = linklist_getsize(list);
    for (long i = 0; i < count && found != VORL_ERR_NONE; ++i) {
        const auto folder = static_cast<short>(reinterpret_cast<intptr_t>(linklist_getindex(list, i)));
        if ((!key || folder == key) && folder_named(folder, name)) {
            *path = folder;
            found = VORL_ERR_NONE;
        }
    }
    object_free(list);
    return found;
}

vorl_err path_nameinpath(const char *name, short key, short *path)
{
    if (path_nameinpath_iterate_searchpath(name, key, path) == VORL_ERR_NONE)
        return VORL_ERR_NONE;
    return path_nameinpath_iterate_project(name, key, path);
}

vorl_err nameinpath(const char *name, short *path) { return path_nameinpath(name, 0, path); }

vorl_err path_sysnameinpath(const char *name, short *path)
{
    if (!name || !name[0] || !path)
        return VORL_ERR_GENERIC;
    for (const short folder : {path_getsupportpath(), path_getapppath()}) {
        short found = 0;
        if (folder && path_getpath(folder, name, &found) == VORL_ERR_NONE && found) {
            *path = found;
            return VORL_ERR_NONE;
        }
    }
    // A runtime application keeps its own folders in its support folder's "support" subfolder.
    if (vorl_target_flags_get() & VORL_TARGET_RUNTIME)
        if (const short support = vorl::files::subfolder(path_getsupportpath(), "support");
            support && path_nameinpath(name, support, path) == VORL_ERR_NONE)
            return VORL_ERR_NONE;
    return nameinpath(name, path);
}

void path_printlist(pathlink *list)
{
    char full[VORL_PATH_CHARS];
    for (; list; list = list->next)
        if (path_topathname(list->folder, "", full) == VORL_ERR_NONE)
            post(" %s", full);
}

char **path_tobuffer(pathlink *list)
{
    std::string text;
    char full[VORL_PATH_CHARS];
    for (; list; list = list->next)
        if (path_topathname(list->folder, "", full) == VORL_ERR_NONE)
            text.append(full).append("\n");
    char **handle = sysmem_newhandle(static_cast<long>(text.size() + 1));
    if (handle)
        std::memcpy(*handle, text.c_str(), text.size() + 1);
    return handle;
}

void path_printnamed(const char *name)
{
    short folder = 0;
    char full[VORL_PATH_CHARS];
    if (path_sysnameinpath(name, &folder) == VORL_ERR_NONE && path_topathname(folder, "", full) == VORL_ERR_NONE)
        post(" %s", full);
    else
        post(" <no named path>");
}

long path_test(symbol *name)
{
    char full[VORL_PATH_CHARS] = {};
    const long result = path_topathname(path_getdefault(), name ? name->name : "", full);
    post("result is %ld", result);
    if (result == VORL_ERR_NONE)
        post("filename is %s and vol is %d", full, 0);
    return result;
}
