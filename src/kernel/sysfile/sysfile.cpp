// sysfile.cpp: the open-file record and its basic operations, which test first for data in memory
// and otherwise work on the platform's fork.
#include <algorithm>
#include <cstring>

#include "platform/files.h"
#include "vorl/message.h"
#include "vorl/symbol.h"
#include "vorl/sysfile.h"
#include "vorl/sysmem.h"

using namespace vorl::platform;

namespace {

bool in_memory(sysfile_handle f) { return f->data != nullptr; }

char *bytes_at(sysfile_handle f) { return *f->data + f->window_start + f->position; }

void release_data(sysfile_handle f)
{
    if (f->flags & SYSFILE_LEAVE_DATA)
        return;
    if (f->flags & SYSFILE_GROWS)
        sysmem_resizehandle(f->data, static_cast<long>(f->length));
    if ((f->flags & SYSFILE_OVER_HANDLE) && !(f->flags & SYSFILE_DISPOSE))
        return;
    sysmem_freehandle(f->data);
}

}  // namespace

vorl_err sysfile_openhandle(char **handle, long flags, sysfile_handle *file)
{
    if (!file)
        return VORL_ERR_GENERIC;
    *file = static_cast<sysfile_handle>(sysmem_newptrclear(sizeof(sysfile_record)));
    if (!*file)
        return VORL_ERR_GENERIC;
    (*file)->flags = static_cast<int32_t>(flags | SYSFILE_OVER_HANDLE);
    (*file)->length = sysmem_handlesize(handle);
    (*file)->data = handle;
    return VORL_ERR_NONE;
}

vorl_err sysfile_close(sysfile_handle file)
{
    if (!file)
        return VORL_ERR_GENERIC;
    vorl_err result = VORL_ERR_NONE;
    if (in_memory(file))
        release_data(file);
    else
        result = fork_close(file->fork);
    file->data = nullptr;
    if (file->notify)
        if (method fclose = getfn(file->notify, gensym("fclose")))
            fclose(file->notify);
    sysmem_freeptr(file);
    return result;
}

vorl_err sysfile_read(sysfile_handle file, uint64_t *count, void *dst)
{
    if (!file || !count)
        return VORL_ERR_GENERIC;
    if (!in_memory(file))
        return fork_read(file->fork, *count, dst);
    *count = std::min<uint64_t>(*count, static_cast<uint64_t>(file->length - file->position));
    std::memcpy(dst, bytes_at(file), *count);
    file->position += static_cast<int64_t>(*count);
    return VORL_ERR_NONE;
}

vorl_err sysfile_write(sysfile_handle file, uint64_t *count, const void *src)
{
    if (!file || !count)
        return VORL_ERR_GENERIC;
    if (!in_memory(file))
        return fork_write(file->fork, *count, src);
    if (!(file->flags & SYSFILE_WRITABLE))
        return VORL_ERR_GENERIC;
    const auto room = static_cast<uint64_t>(file->length - file->position);
    if (*count > room) {
        if (file->flags & SYSFILE_GROWS) {
            file->length = file->position + static_cast<int64_t>(*count);
            if (sysmem_handlesize(file->data) < file->length &&
                sysmem_resizehandle(file->data, static_cast<long>(file->length * 2)) != 0)
                return VORL_ERR_GENERIC;
        } else {
            *count = room;
        }
    }
    std::memcpy(bytes_at(file), src, *count);
    file->position += static_cast<int64_t>(*count);
    return VORL_ERR_NONE;
}

vorl_err sysfile_setpos(sysfile_handle file, long mode, int64_t offset)
{
    if (!file)
        return VORL_ERR_GENERIC;
    if (!in_memory(file))
        return mode == 0 ? vorl_err{VORL_ERR_NONE} : fork_setmark(file->fork, static_cast<int>(mode), offset);
    const int64_t length = file->length;
    switch (mode) {
    case 1: file->position = std::clamp<int64_t>(offset, 0, length); break;
    case 2: file->position = offset >= 0 ? length : std::max<int64_t>(length + offset, 0); break;
    case 3: file->position = std::clamp<int64_t>(file->position + offset, 0, length); break;
    default: break;
    }
    return VORL_ERR_NONE;
}

vorl_err sysfile_getpos(sysfile_handle file, int64_t *position)
{
    if (!file || !position)
        return VORL_ERR_GENERIC;
    if (!in_memory(file))
        return fork_getmark(file->fork, *position);
    *position = file->position;
    return VORL_ERR_NONE;
}

vorl_err sysfile_geteof(sysfile_handle file, int64_t *length)
{
    if (!file || !length)
        return VORL_ERR_GENERIC;
    if (in_memory(file)) {
        *length = file->length;
        return VORL_ERR_NONE;
    }
    const vorl_err err = fork_getsize(file->fork, *length);
    if (err != VORL_ERR_NONE)
        *length = 0;
    return err;
}

vorl_err sysfile_seteof(sysfile_handle file, int64_t length)
{
    if (!file)
        return VORL_ERR_GENERIC;
    if (!in_memory(file))
        return fork_setsize(file->fork, length);
    if (sysmem_handlesize(file->data) < length)
        return VORL_ERR_GENERIC;
    file->length = length;
    file->position = std::min(file->position, length);
    return VORL_ERR_NONE;
}
