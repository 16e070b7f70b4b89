// typelist_locate.cpp: finding a file by name in the path lists, and by a file type list.
#include "files/path/typelist_locate.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "vorl/symbol.h"
#include "vorl/sysmem.h"

namespace vorl::files {

namespace {

bool has_separator(const char *name) { return std::strpbrk(name, "/:\\") != nullptr; }

// The file's type when it is one of the wanted types (any type, even none, with count 0).
bool typed_as_wanted(const char *name, short path, uint32_t *type, const uint32_t *types, short count)
{
    uint32_t found = 0;
    fileformat_filetype(name, path, &found, types, count, 1);
    if (count > 0 && std::find(types, types + count, found) == types + count)
        return false;
    *type = found;
    return true;
}

}  // namespace

vorl_err locate_in_path_lists(char *name, short *path, uint32_t *type, const uint32_t *types, short count)
{
    if (!name || !name[0])
        return 1;
    uint32_t found = 0;
    if (has_separator(name)) {
        short folder = 0;
        char file[VORL_PATH_CHARS];
        if (path_frompathname(name, &folder, file) != VORL_ERR_NONE || !file[0] ||
            !typed_as_wanted(file, folder, &found, types, count))
            return 1;
        std::strcpy(name, file);
        *path = folder;
        *type = found;
        return VORL_ERR_NONE;
    }
    for (const pathlink *list : {g_path_pathlist_default, g_path_pathlist_search}) {
        for (; list; list = list->next) {
            if (path_exists(list->folder, name) && typed_as_wanted(name, list->folder, &found, types, count)) {
                *path = list->folder;
                *type = found;
                return VORL_ERR_NONE;
            }
        }
    }
    return 1;
}

}  // namespace vorl::files

namespace {

using vorl::files::locate_in_path_lists;

// Locates the name without types and takes it when the list matches it by name and type.
bool found_as_listed(char *name, short *path, filetypelist_entry *entry, const filetypelist *list)
{
    char candidate[VORL_PATH_CHARS];
    std::strcpy(candidate, name);
    uint32_t type = 0;
    long index = -1;
    if (locate_in_path_lists(candidate, path, &type, nullptr, 0) != VORL_ERR_NONE ||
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
    bool found = locate_in_path_lists(located, path, &type, wanted->types,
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
