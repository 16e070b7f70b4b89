// path_sysfile.cpp: opening, creating and reading whole files by name and path identifier: a name in a
// registered folder, or with identifier 0 a full native path name.
#include <string>

#include "files/path/path_replace.h"
#include "files/path/pathobject.h"
#include "platform/files.h"
#include "vorl/path.h"
#include "vorl/post.h"
#include "vorl/sysmem.h"

using namespace vorl::platform;

namespace {

// The file's full native name, or empty when the name and path identifier name no file.
std::string full_name(const char *name, short path)
{
    if (!name || !*name || path > 0)
        return {};
    if (path == 0)
        return name[0] == '/' ? name : "";
    pathobject folder;
    if (path_resolve(path, &folder) != VORL_ERR_NONE)
        return {};
    std::string native = fsref_nativepath(folder.ref);
    if (native.empty())
        return {};
    if (native.back() != '/')
        native += '/';
    return native + name;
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
    const std::string full = full_name(name, path);
    if (full.empty() || open_fork(full.c_str(), access_for(perm), false, file) != VORL_ERR_NONE) {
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
    const std::string full = full_name(name, path);
    if (full.empty())
        return VORL_ERR_GENERIC;
    return open_fork(full.c_str(), ForkAccess::read_write, true, file);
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
    const std::string full = full_name(name, path);
    return full.empty() ? vorl_err{VORL_ERR_GENERIC} : file_remove(full.c_str());
}

namespace vorl::files {

vorl_err replace_file(const char *from, const char *to, short path)
{
    const std::string full_from = full_name(from, path);
    const std::string full_to = full_name(to, path);
    return full_from.empty() || full_to.empty() ? vorl_err{VORL_ERR_GENERIC} : file_rename(full_from.c_str(), full_to.c_str());
}

}  // namespace vorl::files
