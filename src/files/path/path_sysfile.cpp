// path_sysfile.cpp: opening, creating and reading whole files by name and path identifier (a name in a
// registered folder, or with identifier 0 a full native path name or a name in the default path), the
// native paths behind them, and the file behind an open handle.
#include <cerrno>
#include <cstdio>
#include <string>

#include "files/path/pathobject.h"
#include "files/path/path_native.h"
#include "files/path/collective_lookup.h"
#include "kernel/sysfile/sysfile_native.h"
#include "platform/fileops.h"
#include "platform/files.h"
#include "platform/fsobjects.h"
#include "vorl/path.h"
#include "vorl/post.h"
#include "vorl/sysmem.h"

using namespace vorl::platform;

namespace vorl::files {

std::string folder_native(short path)
{
    pathobject folder;
    if (path > 0 || path_resolve(path, &folder) != VORL_ERR_NONE)
        return {};
    return fsref_nativepath(folder.ref);
}

std::string file_native(const char *name, short path)
{
    if (!name || !*name || path > 0)
        return {};
    if (path == 0 && name[0] == '/')
        return name;
    std::string native = folder_native(path);
    if (native.empty())
        return {};
    if (native.back() != '/')
        native += '/';
    return native + name;
}

short native_folder_id(const std::string &native)
{
    pathobject x;
    if (native.empty() || pathobject_fromstring(&x, native.c_str()) != VORL_ERR_NONE)
        return 0;
    return pathobject_genpath_dir(&x);
}

}  // namespace vorl::files

namespace {

using vorl::files::file_native;

// The file whose dates a new file takes over (see path_setexistingfile).
struct ExistingFile {
    std::string name;
    short path = 0;
} s_existing_file;

ForkAccess access_for(short perm)
{
    return perm == WRITE_PERM ? ForkAccess::write : perm == RW_PERM ? ForkAccess::read_write : ForkAccess::read;
}

}  // namespace

vorl_err path_opensysfile(const char *name, short path, sysfile_handle *file, short perm)
{
    if (!file)
        return VORL_ERR_GENERIC;
    *file = nullptr;
    if (path > 0)
        return xpcoll_openfile(name, path, file, perm) == 0 ? VORL_ERR_NONE : VORL_ERR_GENERIC;
    const std::string full = file_native(name, path);
    const vorl_err err = full.empty() ? vorl_err{VORL_ERR_GENERIC} : sysfile_open_native(full.c_str(), access_for(perm), false, file);
    if (err == -ENODEV)
        error("%s: not a regular file (a pipe, a device or a socket): not opened", full.c_str());
    if (err != VORL_ERR_NONE) {
        *file = nullptr;
        return VORL_ERR_GENERIC;
    }
    return VORL_ERR_NONE;
}

vorl_err path_createsysfile(const char *name, short path, uint32_t, sysfile_handle *file)
{
    if (!file)
        return VORL_ERR_GENERIC;
    *file = nullptr;
    const std::string full = file_native(name, path);
    if (full.empty())
        return VORL_ERR_GENERIC;
    FsStatus existing{};
    const bool is_new = !fs_status(full.c_str(), existing, true);
    const vorl_err err = sysfile_open_native(full.c_str(), ForkAccess::read_write, true, file);
    if (err == -EACCES || err == -EPERM || err == -EROFS)
        return PATH_ERR_READONLY;
    if (err != VORL_ERR_NONE || !is_new)
        return err;
    // A file replaced by a save keeps the history of the one it replaces.
    const std::string replaced = file_native(s_existing_file.name.c_str(), s_existing_file.path);
    FsStatus old{};
    if (!replaced.empty() && fs_status(replaced.c_str(), old, true))
        file_set_dates(full, old.accessed, old.modified);
    return VORL_ERR_NONE;
}

void path_setexistingfile(const char *name, short path)
{
    s_existing_file = {name ? name : "", path};
}

vorl_err path_openressysfile(const char *, short, sysfile_handle *file, short)
{
    if (file)
        *file = nullptr;
    return VORL_ERR_GENERIC;
}

vorl_err path_createressysfile(const char *, short, uint32_t, sysfile_handle *file)
{
    if (file)
        *file = nullptr;
    return VORL_ERR_GENERIC;
}

vorl_err path_openresfile(const char *, short, short *forkref, short)
{
    if (forkref)
        *forkref = 0;
    return VORL_ERR_GENERIC;
}

vorl_err path_infoforopensysfile(sysfile_handle file, char *name, short *path)
{
    if (!file || !name || !path)
        return VORL_ERR_GENERIC;
    const std::string native = open_file_path(file->fork);
    const std::size_t slash = native.rfind('/');
    if (slash == std::string::npos)
        return VORL_ERR_GENERIC;
    *path = vorl::files::native_folder_id(slash == 0 ? "/" : native.substr(0, slash));
    if (!*path)
        return VORL_ERR_GENERIC;
    snprintf(name, VORL_PATH_CHARS, "%s", native.c_str() + slash + 1);
    return VORL_ERR_NONE;
}

long readtohandle(const char *name, short path, char ***handle, long *size)
{
    if (!handle)
        return 1;
    *handle = nullptr;
    sysfile_handle file = nullptr;
    if (path_opensysfile(name, path, &file, READ_PERM) != VORL_ERR_NONE) {
        error("%s: can't open", name ? name : "");
        return 1;
    }
    char **text = sysmem_newhandle(0);
    if (!text) {
        sysfile_close(file);
        error("Not enough memory to open %s", name);
        return 1;
    }
    const vorl_err err = sysfile_readtextfile(file, text, 0, TEXT_LB_NATIVE);
    sysfile_close(file);
    if (err != VORL_ERR_NONE) {
        sysmem_freehandle(text);
        error("%s: read failed", name);
        return 1;
    }
    *handle = text;
    if (size)
        *size = sysmem_handlesize(text);
    return 0;
}

vorl_err path_deletefile(const char *name, short path)
{
    const std::string full = file_native(name, path);
    return full.empty() ? vorl_err{VORL_ERR_GENERIC} : file_remove(full.c_str());
}
