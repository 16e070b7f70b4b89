// typelist_locate.cpp: finding a file by name and a file type list, and the full path name of what a
// name finds.
#include "files/path/typelist_locate.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "files/path/pathobject.h"
#include "files/path/collective_lookup.h"
#include "kernel/interface/interface_vorlcore.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

namespace {

// Locates the name without types and takes it when the list matches it by name and type.
bool found_as_listed(char *name, short *path, filetypelist_entry *entry, const filetypelist *list)
{
    char candidate[VORL_PATH_CHARS];
    std::strcpy(candidate, name);
    uint32_t type = 0;
    long index = -1;
    if (locatefile_extended(candidate, path, &type, nullptr, 0) != VORL_ERR_NONE ||
        !filetypelist_file_matches(list, candidate, type, &index) || index < 0)
        return false;
    std::strcpy(name, candidate);
    *entry = list->entries[index];
    return true;
}

}  // namespace

vorl_err path_locatefile_filetypelist(char *name, short *path, filetypelist_entry *entry, filetypelist *list)
{
    types_and_suffixes *wanted = nullptr;
    if (!name || !path || !entry || !filetypelist_to_types_and_suffixes(list, &wanted) || !wanted) {
        types_and_suffixes_free(wanted);
        return VORL_ERR_GENERIC;
    }
    *entry = {};
    char located[VORL_PATH_CHARS];
    std::strcpy(located, name);
    uint32_t type = 0;
    const bool listed = list && list->count > 0;
    long index = -1;
    bool found = locatefile_extended(located, path, &type, wanted->types,
                                      static_cast<short>(wanted->typecount)) == VORL_ERR_NONE &&
                 (!listed || !located[0] || filetypelist_file_matches(list, located, type, &index));
    if (found && index >= 0)
        *entry = list->entries[index];
    if (!found && listed) {
        std::strcpy(located, name);
        found = found_as_listed(located, path, entry, list);
        if (!found && !std::strchr(located, '.')) {
            for (int64_t i = 0; i < list->count && !found; ++i) {
                symbol *suffix = list->entries[i].kind == FILETYPELIST_SUFFIX ? list->entries[i].value.suffix : nullptr;
                if (!suffix)
                    continue;
                std::string candidate = std::string(name) + suffix->name;
                if (candidate.size() >= VORL_PATH_CHARS)
                    continue;
                std::strcpy(located, candidate.c_str());
                found = found_as_listed(located, path, entry, list);
            }
        }
    }
    types_and_suffixes_free(wanted);
    if (!found) {
        name[0] = '\0';
        *path = 0;
        return VORL_ERR_GENERIC;
    }
    std::strcpy(name, located);
    return VORL_ERR_NONE;
}

namespace {

// The name taken as the full path of an existing object: 0 with its absolute name when the list
// matches it, 1 when it does not exist or has no folder, -1 otherwise.
vorl_err absolute_existing(char *out, const char *name, const filetypelist *list)
{
    pathobject folder;
    char file[VORL_PATH_CHARS];
    if (pathobject_parse(name, &folder, file, 0) != VORL_ERR_NONE || !pathobject_genpath_dir(&folder))
        return 1;
    char absolute[VORL_PATH_CHARS];
    if (path_nameconform(name, absolute, PATH_STYLE_DEFAULT, PATH_TYPE_ABSOLUTE) != VORL_ERR_NONE)
        return 1;
    short path = 0;
    fileinfo info{};
    if (path_frompathname(absolute, &path, file) != VORL_ERR_NONE ||
        path_extendedfileinfo(file, path, &info, nullptr, 0, 1) != VORL_ERR_NONE ||
        !filetypelist_file_matches(list, file, info.type, nullptr))
        return VORL_ERR_GENERIC;
    std::strcpy(out, absolute);
    return VORL_ERR_NONE;
}

// The full name of the file in the folder; a collective volume of the current project is asked once
// more for the name when the name cannot be built at first.
vorl_err full_name(char *out, short path, char *name)
{
    if (path_topathname(path, name, out) == VORL_ERR_NONE)
        return VORL_ERR_NONE;
    long fallback = 0;
    uint32_t type = 0;
    if (path > 0 && vorlcore_event_getproject(nullptr) &&
        xpcoll_filesearch(name, path, &path, &type, nullptr, 0, &fallback) == 0 &&
        path_topathname(path, name, out) == VORL_ERR_NONE)
        return VORL_ERR_NONE;
    out[0] = '\0';
    return VORL_ERR_GENERIC;
}

}  // namespace

vorl_err path_absolutepath_impl(char *out, const char *name, filetypelist *list)
{
    if (!out || !name)
        return VORL_ERR_GENERIC;
    out[0] = '\0';
    char located[VORL_PATH_CHARS];
    std::snprintf(located, sizeof located, "%s", name);
    short path = 0;
    filetypelist_entry entry{};
    if (path_locatefile_filetypelist(located, &path, &entry, list) == VORL_ERR_NONE)
        return full_name(out, path, located);
    if (nameinpath(name, &path) != VORL_ERR_NONE)
        return absolute_existing(out, name, list);
    // The name of a search-path folder stands for the folder itself.
    located[0] = '\0';
    return full_name(out, path, located);
}

vorl_err path_absolutepath_filetypelist(char *out, const char *name, filetypelist *list)
{
    return path_absolutepath_impl(out, name, list);
}

vorl_err path_absolutepath(symbol **out, symbol *name, const uint32_t *types, long count)
{
    if (!out)
        return VORL_ERR_GENERIC;
    *out = nullptr;
    if (!name)
        return VORL_ERR_GENERIC;
    filetypelist *list = filetypelist_from_types(types, count);
    char full[VORL_PATH_CHARS];
    const vorl_err err = path_absolutepath_impl(full, name->name, list);
    if (err == VORL_ERR_NONE)
        *out = gensym(full);
    sysmem_freeptr(list);
    return err;
}
