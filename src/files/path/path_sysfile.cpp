// path_sysfile.cpp: opening, creating and reading whole files by name and path identifier. Until the
// path table is there, only the default path (identifier 0) with a full path name is known; other
// names are refused.
#include "files/path/path_replace.h"
#include "platform/files.h"
#include "vorl/path.h"
#include "vorl/post.h"
#include "vorl/sysmem.h"

using namespace vorl::platform;

namespace {

// The file's full name, or null when the name and path identifier name no file yet known.
const char *full_name(const char *name, short path)
{
    return name && path == 0 && name[0] == '/' ? name : nullptr;
}

vorl_err open_fork(const char *name, ForkAccess access, bool create, sysfile_handle *file)
{
    const int64_t fork = fork_open(name, access, create);
    if (fork < 0)
        return fork;
    *file = static_cast<sysfile_handle>(sysmem_newptrclear(sizeof(sysfile_record)));
    if (!*file) {
        fork_close(fork);
        return VORL_ERR_GENERIC;
    }
    (*file)->fork = static_cast<int32_t>(fork);
    return VORL_ERR_NONE;
}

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
    const char *full = full_name(name, path);
    if (!full || open_fork(full, access_for(perm), false, file) != VORL_ERR_NONE) {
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
    const char *full = full_name(name, path);
    if (!full)
        return VORL_ERR_GENERIC;
    return open_fork(full, ForkAccess::read_write, true, file);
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
    const char *full = full_name(name, path);
    return full ? file_remove(full) : VORL_ERR_GENERIC;
}

namespace vorl::files {

vorl_err replace_file(const char *from, const char *to, short path)
{
    const char *full_from = full_name(from, path);
    const char *full_to = full_name(to, path);
    return full_from && full_to ? file_rename(full_from, full_to) : VORL_ERR_GENERIC;
}

}  // namespace vorl::files
