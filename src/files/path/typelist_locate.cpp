// typelist_locate.cpp: finding a file by name and a file type list.
#include "files/path/typelist_locate.h"

#include <algorithm>
#include <cstring>
#include <string>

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
