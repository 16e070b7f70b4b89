// path_findfile.cpp: finding a named file in one folder or collective volume, in the folders of a path
// list, with the wanted types' suffixes tried on a bare name, and by a name that carries its own folder.
// Aliases (symbolic links) are followed only where the caller asks, and resolve to the target's folder
// and name.
#include <cstring>
#include <string>

#include "files/filetypes/filetypes.h"
#include "files/path/path_locate.h"
#include "files/path/path_native.h"
#include "files/path/collective_lookup.h"
#include "vorl/fileformat.h"
#include "vorl/symbol.h"

namespace {

bool wanted(uint32_t type, const uint32_t *types, long count)
{
    for (long i = 0; i < count; ++i)
        if (types[i] == type)
            return true;
    return false;
}

void copy_name(char *name, const std::string &text)
{
    const std::size_t length = text.copy(name, VORL_PATH_CHARS - 1);
    name[length] = '\0';
}

// The candidate in one list entry, without a type filter: a collective's entry, or a readable file
// (an alias must resolve, and then the name becomes the target's). Whether it was found.
bool try_candidate(char *candidate, const pathlink *entry, short *outpath, uint32_t *outtype)
{
    short found = entry->folder;
    uint32_t type = 0;
    if (entry->folder > 0) {
        long fallback = 0;
        if (xpcoll_filesearch(candidate, entry->folder, &found, &type, nullptr, 0, &fallback) != 0)
            return false;
    } else {
        fileinfo info{};
        if (path_extendedfileinfo(candidate, entry->folder, &info, nullptr, 0, 1) != VORL_ERR_NONE)
            return false;
        type = info.type;
        if (info.flags & PATH_FILEINFO_ALIAS) {
            char target[VORL_PATH_CHARS];
            std::strcpy(target, candidate);
            if (path_resolvefile_pack(target, entry->folder, &found, 1) != 0 ||
                path_extendedfileinfo(target, found, &info, nullptr, 0, 1) != VORL_ERR_NONE)
                return false;
            type = info.type;
            std::strcpy(candidate, target);
        }
    }
    if (outpath)
        *outpath = found ? found : entry->folder;
    if (outtype)
        *outtype = type;
    return true;
}

}  // namespace

short path_resolvefile_pack(char *name, short path, short *outpath, long pack)
{
    fileref ref{};
    if (!name || fileref_frompath(&ref, path, name) != VORL_ERR_NONE ||
        fileref_resolvealias(&ref, 1, nullptr, nullptr) != VORL_ERR_NONE || !ref.ref.path)
        return -1;
    const std::string native = ref.ref.path;
    const bool folder = (ref.flags & FILEREF_FLAG_FOLDER) && !(pack && fileref_ispackage(&ref));
    if (folder) {
        const short id = vorl::files::native_folder_id(native);
        if (!id)
            return -1;
        if (outpath)
            *outpath = id;
        name[0] = '\0';
        return 0;
    }
    const std::size_t slash = native.find_last_of('/');
    const short id = vorl::files::native_folder_id(slash == 0 ? "/" : native.substr(0, slash));
    if (!id)
        return -1;
    if (outpath)
        *outpath = id;
    char bare[VORL_PATH_CHARS];
    fileref_getname(&ref, bare);
    copy_name(name, bare);
    return 0;
}

short path_resolvefile(char *name, short path, short *outpath) { return path_resolvefile_pack(name, path, outpath, 1); }

short path_findfile(char *name, short path, short *outpath, uint32_t *outtype, const uint32_t *types,
                    uint32_t creator, long count, long alias)
{
    if (!name)
        return -1;
    if (path > 0) {
        long fallback = 0;
        return xpcoll_filesearch(name, path, outpath, outtype, types, count, &fallback);
    }
    fileinfo info{};
    if (const vorl_err error = path_extendedfileinfo(name, path, &info, types, count, 1); error != VORL_ERR_NONE)
        return static_cast<short>(error);
    short found = path;
    if (info.flags & PATH_FILEINFO_ALIAS) {
        if (!alias)
            return -1;
        char target[VORL_PATH_CHARS];
        std::strcpy(target, name);
        if (path_resolvefile_pack(target, path, &found, 1) != 0)
            return -1;
        if (const vorl_err error = path_extendedfileinfo(target, found, &info, types, count, 1); error != VORL_ERR_NONE)
            return static_cast<short>(error);
        std::strcpy(name, target);
    }
    if ((creator && info.creator != creator) || (count > 0 && !wanted(info.type, types, count)))
        return -1;
    if (outpath)
        *outpath = found;
    if (outtype)
        *outtype = info.type;
    return 0;
}

short path_searchfilelist(pathlink *list, char *name, short *outpath, uint32_t *outtype, const uint32_t *types,
                          uint32_t creator, long count, long alias)
{
    for (; list; list = list->next) {
        short found = 0;
        if (path_findfile(name, list->folder, &found, outtype, types, creator, count, alias) == 0) {
            if (outpath)
                *outpath = found ? found : list->folder;
            return 0;
        }
    }
    return 1;
}

short path_suffixvariants(char *name, const uint32_t *types, long count, const std::function<bool(char *)> &found)
{
    char suffix[FILEFORMAT_SUFFIX_CHARS];
    fileformat_typesuffix(name, suffix, types, count);
    if (suffix[0] || count <= 0 || !types)
        return 1;
    const std::size_t length = std::strlen(name);
    for (long t = 0; t < count; ++t) {
        symbol *suffixes[FILEFORMAT_MAX_SUFFIXES];
        long n = 0;
        fileformat_typetosuffix(types[t], suffixes, &n);
        for (long s = 0; s < n; ++s) {
            const std::size_t added = std::strlen(suffixes[s]->name);
            if (!fileformat_subok(suffixes[s]) || length + added >= VORL_PATH_CHARS)
                continue;
            char candidate[VORL_PATH_CHARS];
            std::memcpy(candidate, name, length);
            std::memcpy(candidate + length, suffixes[s]->name, added + 1);
            if (found(candidate)) {
                std::strcpy(name, candidate);
                return 0;
            }
        }
    }
    return 1;
}

short path_pathlistextendedsearch(pathlink *list, char *name, short *outpath, uint32_t *outtype,
                                  const uint32_t *types, long count)
{
    if (!list)
        return 1;
    return path_suffixvariants(name, types, count, [&](char *candidate) {
        for (const pathlink *entry = list; entry; entry = entry->next)
            if (try_candidate(candidate, entry, outpath, outtype))
                return true;
        return false;
    });
}

short path_searchpathname(char *name, short *outpath, uint32_t *outtype, const uint32_t *types, uint32_t creator,
                          long count)
{
    short flag = 0;
    if (!name || (!path_nameisrelative(name, nullptr) && !path_namehasseparators(name, &flag)))
        return -1;
    const std::string given = name;
    short folder = 0;
    if (path_resolvefile_pack(name, 0, &folder, 1) != 0)
        return -1;
    if (!name[0]) {
        // A folder is no file: the lookup goes on with the name it was given.
        copy_name(name, given);
        return -1;
    }
    fileinfo info{};
    if (path_extendedfileinfo(name, folder, &info, types, count, 1) != VORL_ERR_NONE ||
        (creator && info.creator != creator) || (count > 0 && !wanted(info.type, types, count)))
        return -1;
    if (outpath)
        *outpath = folder;
    if (outtype)
        *outtype = info.type;
    return 0;
}

short path_searchlist_older(pathlink *list, char *name, short *outpath, uint32_t *outtype, const uint32_t *types,
                            long count, uint32_t creator)
{
    for (; list; list = list->next) {
        uint32_t type = 0;
        if (list->folder > 0) {
            long fallback = 0;
            short found = 0;
            if (xpcoll_filesearch(name, list->folder, &found, &type, types, count, &fallback) != 0)
                continue;
        } else {
            fileinfo info{};
            if (path_extendedfileinfo(name, list->folder, &info, types, count, 1) != VORL_ERR_NONE ||
                (info.flags & PATH_FILEINFO_ALIAS) || (creator && info.creator != creator) ||
                (count > 0 && !wanted(info.type, types, count)))
                continue;
            type = info.type;
        }
        if (outpath)
            *outpath = list->folder;
        if (outtype)
            *outtype = type;
        return 0;
    }
    return 1;
}

short path_searchvorlfile(pathlink *list, char *name, short *outpath, short *compiled)
{
    static constexpr uint32_t types[] = {0x76726C62 /* 'vrlb' */, FILETYPE_TEXT};
    uint32_t type = 0;
    if (path_searchlist_older(list, name, outpath, &type, types, 2, 0) != 0)
        return 1;
    if (compiled)
        *compiled = type == types[0] ? 1 : 0;
    return 0;
}

short path_locatefile_defaultsearchpath(char *name, short *outpath, uint32_t *outtype, const uint32_t *types,
                                        long count)
{
    if (path_searchfilelist(g_path_pathlist_default, name, outpath, outtype, types, 0, count, 1) == 0)
        return 0;
    if (count > 0 && path_pathlistextendedsearch(g_path_pathlist_default, name, outpath, outtype, types, count) == 0)
        return 0;
    return -1;
}
