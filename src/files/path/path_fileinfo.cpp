// path_fileinfo.cpp: what is known of a file named by a path identifier and a name: its type, flags,
// dates and size, and its modification date set. This platform keeps no type or creator with a file:
// types come from the file types, creators are 0.
#include <string>

#include "files/filetypes/filetypes.h"
#include "files/path/path_native.h"
#include "files/path/pathobject.h"
#include "files/path/collective_lookup.h"
#include "kernel/system/systime.h"
#include "platform/fileops.h"
#include "platform/fsobjects.h"
#include "vorl/path.h"

namespace {

constexpr uint32_t type_patcher_binary = 0x76726C62;  // 'vrlb'
constexpr uint32_t type_text = 0x54455854;            // 'TEXT'
constexpr uint32_t type_patcher_json = 0x4A6F7858;    // 'JoxX'

bool is_alias(const char *name, short path)
{
    const std::string native = vorl::files::file_native(name, path);
    vorl::platform::FsStatus status{};
    return !native.empty() && vorl::platform::fs_status(native.c_str(), status, false) && status.is_link;
}

}  // namespace

vorl_err path_extendedfileinfo(const char *name, short path, fileinfo *info, const uint32_t *types, long count,
                               long sniff)
{
    if (info && path > 0) {
        *info = {};
        return xpcoll_gettype(name, path, types, count, &info->type) == 0 ? VORL_ERR_NONE : VORL_ERR_GENERIC;
    }
    fileref ref{};
    if (!info || fileref_frompath(&ref, path, name) != VORL_ERR_NONE)
        return VORL_ERR_GENERIC;
    *info = {};
    const bool folder = ref.flags & FILEREF_FLAG_FOLDER;
    if (!folder) {
        if (types && count > 0)
            fileformat_filetype(name, path, &info->type, types, count, sniff);
        else
            info->type = fileref_getfiletype(&ref, sniff);
    }
    info->flags = folder ? PATH_FILEINFO_FOLDER : is_alias(name, path) ? PATH_FILEINFO_ALIAS : 0;
    if (folder && fileref_ispackage(&ref))
        info->flags |= PATH_FILEINFO_PACKAGE;
    return VORL_ERR_NONE;
}

vorl_err path_fileinfo(const char *name, short path, fileinfo *info)
{
    return path_extendedfileinfo(name, path, info, nullptr, 0, 0);
}

vorl_err path_setfileinfo(const char *name, short path, const fileinfo *info)
{
    // Nothing of the record can be stored here; the file must exist all the same.
    return info && path_exists(path, name) ? VORL_ERR_NONE : VORL_ERR_GENERIC;
}

vorl_err path_getvorlfiletype(const char *name, short path, uint32_t *type)
{
    static constexpr uint32_t types[] = {type_patcher_binary, type_text, type_patcher_json};
    fileinfo info{};
    const vorl_err err = path_extendedfileinfo(name, path, &info, types, 3, 1);
    if (type)
        *type = info.type;
    return err;
}

short getfiletype(const char *name, short path, uint32_t *type)
{
    uint32_t found = 0;
    if (path > 0) {
        short holder = 0;
        long low = 0;
        return xpcoll_filesearch(name, path, &holder, type ? type : &found, nullptr, 0, &low);
    }
    const short typed = fileformat_filetype(name, path, &found, nullptr, 0, 0);
    if (type)
        *type = found;
    return typed ? 0 : 1;
}

short path_fileisresource(const char *name, short path, long, long)
{
    return path < 0 ? 0 : xpcoll_sourcetype(name, path);
}

vorl_err path_getfiledatesandsize(const char *name, short path, uint64_t *created, uint64_t *modified,
                                  uint64_t *accessed, uint64_t *size)
{
    for (uint64_t *out : {created, modified, accessed, size})
        if (out)
            *out = 0;
    fileref ref{};
    if (fileref_frompath(&ref, path, name) != VORL_ERR_NONE)
        return VORL_ERR_GENERIC;
    return fileref_getdatesandsize(&ref, modified, accessed, created, size);
}

vorl_err path_getfilemoddate(const char *name, short path, uint64_t *date)
{
    return path_getfiledatesandsize(name, path, nullptr, date, nullptr, nullptr);
}

vorl_err path_getfilecreationdate(const char *name, short path, uint64_t *date)
{
    return path_getfiledatesandsize(name, path, date, nullptr, nullptr, nullptr);
}

vorl_err path_getfilesize(const char *name, short path, uint64_t *size)
{
    return path_getfiledatesandsize(name, path, nullptr, nullptr, nullptr, size);
}

vorl_err path_setfilemoddate(const char *name, short path, uint64_t date)
{
    const std::string native = vorl::files::file_native(name, path);
    if (native.empty())
        return VORL_ERR_GENERIC;
    const int64_t unix_seconds = static_cast<int64_t>(date) - vorl::system::seconds_1904_to_1970;
    return vorl::platform::file_set_dates(native, -1, unix_seconds) == 0 ? VORL_ERR_NONE : VORL_ERR_GENERIC;
}
