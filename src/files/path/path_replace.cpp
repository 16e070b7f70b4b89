// path_replace.cpp: files replaced by whole new ones written beside them first, over the platform's
// replacement.
#include "files/path/path_replace.h"

#include "files/path/path_native.h"
#include "platform/file_replace.h"
#include "platform/files.h"
#include "vorl/path.h"
#include "vorl/post.h"
#include "vorl/sysfile.h"
#include "vorl/sysmem.h"

using namespace vorl::platform;

namespace vorl::files {

vorl_err begin_replacement(const char *name, short path, Replacement &r)
{
    const std::string native = file_native(name, path);
    if (native.empty())
        return VORL_ERR_GENERIC;
    r.target = replacement_target(native);
    if (file_is_read_only(r.target)) {
        error("%s: the file is read-only, not replaced", r.target.c_str());
        return PATH_ERR_READONLY;
    }
    remove_leftover_temporaries(r.target);
    r.temporary = temporary_for(r.target);
    return VORL_ERR_NONE;
}

vorl_err finish_replacement(const Replacement &r)
{
    bool links_keep_old = false;
    const vorl_err err = file_replace(r.temporary, r.target, &links_keep_old);
    if (err)
        file_remove(r.temporary.c_str());
    else if (links_keep_old)
        object_warn(nullptr, "%s: saved as a new file; its other hard links keep the old text", r.target.c_str());
    return err;
}

vorl_err write_replacing(const char *name, short path, uint32_t type, char **bytes, bool text)
{
    Replacement replacement;
    if (const vorl_err refused = begin_replacement(name, path, replacement))
        return refused;
    sysfile_handle file = nullptr;
    if (const vorl_err created = path_createsysfile(replacement.temporary.c_str(), 0, type, &file))
        return created;
    vorl_err err = VORL_ERR_NONE;
    if (text) {
        err = sysfile_writetextfile(file, bytes, TEXT_LB_NATIVE);
    } else {
        uint64_t count = static_cast<uint64_t>(sysmem_handlesize(bytes));
        err = sysfile_write(file, &count, *bytes);
        if (!err && count != static_cast<uint64_t>(sysmem_handlesize(bytes)))
            err = VORL_ERR_GENERIC;
    }
    const vorl_err closed = sysfile_close(file);
    if (!err)
        err = closed;
    if (!err)
        return finish_replacement(replacement);
    file_remove(replacement.temporary.c_str());
    return err;
}

}  // namespace vorl::files
