// path_fileops.cpp: files copied, moved, renamed, overwritten and unlinked by path identifier and name.
#include <string>

#include "files/path/path_native.h"
#include "platform/fileops.h"
#include "platform/fsobjects.h"
#include "vorl/fshelpers.h"
#include "vorl/path.h"
#include "vorl/post.h"

using vorl::files::file_native;

namespace {

// Copies or moves one file by its full native paths; a failure is posted with the operation's name.
long copy_or_move(short srcpath, const char *srcname, short dstpath, const char *dstname, bool copy)
{
    if (!srcname || !dstname)
        return VORL_ERR_GENERIC;
    if (srcpath == dstpath && std::string(srcname) == dstname)
        return VORL_ERR_NONE;
    if (!path_exists(srcpath, srcname))
        return VORL_ERR_GENERIC;
    const std::string from = file_native(srcname, srcpath);
    const std::string to = file_native(dstname, dstpath);
    if (from.empty() || to.empty())
        return VORL_ERR_GENERIC;
    const long err = copy ? cocoa_utils_copyfile(from.c_str(), to.c_str()) : cocoa_utils_movefile(from.c_str(), to.c_str());
    if (err != 0)
        error(copy ? "pathobject_copyfile error %ld copying %s to %s" : "pathobject_movefile error %ld moving %s to %s", err,
              from.c_str(), to.c_str());
    return err;
}

}  // namespace

vorl_err path_copyfile(short srcpath, const char *srcname, short dstpath, const char *dstname)
{
    return static_cast<vorl_err>(copy_or_move(srcpath, srcname, dstpath, dstname, true));
}

vorl_err path_movefile(short srcpath, const char *srcname, short dstpath, const char *dstname)
{
    return copy_or_move(srcpath, srcname, dstpath, dstname, false) == 0 ? VORL_ERR_NONE : VORL_ERR_GENERIC;
}

vorl_err path_renamefile(const char *name, short path, const char *newname)
{
    if (!newname || !*newname)
        return VORL_ERR_GENERIC;
    const std::string from = file_native(name, path);
    const std::string to = file_native(newname, path);
    if (from.empty() || to.empty() || vorl::platform::object_rename(from, to) != 0)
        return VORL_ERR_GENERIC;
    return VORL_ERR_NONE;
}

vorl_err path_overwritefile(const char *srcname, short path, const char *dstname, uint32_t type)
{
    if (!srcname || !dstname)
        return VORL_ERR_GENERIC;
    if (std::string(srcname) == dstname)
        return VORL_ERR_NONE;
    sysfile_handle from = nullptr;
    vorl_err err = path_opensysfile(srcname, path, &from, READ_PERM);
    if (err != VORL_ERR_NONE) {
        error("%s: error %ld renaming file", srcname, static_cast<long>(err));
        return err;
    }
    sysfile_handle to = nullptr;
    if (path_opensysfile(dstname, path, &to, WRITE_PERM) != VORL_ERR_NONE) {
        err = path_createsysfile(dstname, path, type, &to);
        if (err != VORL_ERR_NONE) {
            if (err == PATH_ERR_READONLY)
                error("%s: file is read-only", dstname);
            else
                error("%s: error %ld creating file", dstname, static_cast<long>(err));
            sysfile_close(from);
            return err;
        }
    }
    int64_t length = 0;
    if (sysfile_seteof(to, 0) != VORL_ERR_NONE || sysfile_geteof(from, &length) != VORL_ERR_NONE ||
        sysfile_spoolcopy(from, to, length) != VORL_ERR_NONE)
        error("%s: error %d renaming file", srcname, -1);
    sysfile_close(from);
    sysfile_close(to);
    fileinfo info{};
    if ((err = path_fileinfo(dstname, path, &info)) != VORL_ERR_NONE)
        return err;
    info.type = type;
    return path_setfileinfo(dstname, path, &info);
}

vorl_err path_unlinkfile(const char *name, short path)
{
    if (path_deletefile(name, path) == VORL_ERR_NONE)
        return VORL_ERR_NONE;
    const std::string native = file_native(name, path);
    return !native.empty() && vorl::platform::object_unlink(native) == 0 ? VORL_ERR_NONE : VORL_ERR_GENERIC;
}
