// sysfile.cpp: the open-file record and its basic operations. A record is in memory when it has data
// (the caller's handle, or a holder of the caller's block), else it works on the platform's fork; either
// may be restricted to a window (a sub-file), whose bounds every position and read respects.
#include "kernel/sysfile/sysfile_native.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include "platform/files.h"
#include "vorl/message.h"
#include "vorl/symbol.h"
#include "vorl/sysfile.h"
#include "vorl/sysmem.h"

using namespace vorl::platform;

namespace {

// Answered only when a read on a windowed fork starts at or past the window's end; an in-memory
// read there succeeds with a count of 0.
constexpr vorl_err end_of_file = -39;

// What sysfile_openptrsize keeps: the caller's block (reached as *data like a handle) and its size.
struct PointerHolder {
    // Has to stay the first member: the holder's address is stored as the record's data, so *data
    // reads this field.
    char *bytes;
    int64_t size;
};

bool in_memory(sysfile_handle f) { return f->data != nullptr; }
bool is_window(sysfile_handle f) { return f->flags & SYSFILE_SUBFILE; }
bool over_pointer(sysfile_handle f) { return f->flags & SYSFILE_OVER_POINTER; }

// Reads *data afresh on each call, so the address is right even after a growing write has moved
// the block.
char *bytes_at(sysfile_handle f) { return *f->data + f->window_start + f->position; }

// Bytes the data can hold from the window start on.
int64_t capacity(sysfile_handle f)
{
    // A 1000-byte block with its window starting at 200 has a capacity of 800, whatever the
    // current length is.
    const int64_t size = over_pointer(f) ? reinterpret_cast<PointerHolder *>(f->data)->size
                                         : sysmem_handlesize(f->data);
    return size - static_cast<int64_t>(f->window_start);
}

int64_t window_end(sysfile_handle f) { return static_cast<int64_t>(f->window_start) + f->length; }

uint64_t largest_platform_count(uint64_t count)
{
    // A longer request is shortened, not refused; callers store the result in *count, so the
    // shorter count shows there.
    return std::min<uint64_t>(count, std::numeric_limits<uint32_t>::max());
}

void release_data(sysfile_handle f)
{
    if (f->flags & SYSFILE_LEAVE_DATA)
        return;
    // Growing writes reserve spare room, which is cut off here. This comes before the next test so
    // that a handle staying with the caller is trimmed too.
    if (f->flags & SYSFILE_GROWS)
        sysmem_resizehandle(f->data, static_cast<long>(f->length));
    if ((f->flags & SYSFILE_OVER_HANDLE) && !(f->flags & SYSFILE_DISPOSE))
        return;
    // Only the holder is freed; the block it points to remains the caller's.
    if (over_pointer(f))
        sysmem_freeptr(f->data);
    else
        sysmem_freehandle(f->data);
}

// The record starts zeroed, so position and window start are 0. It refers to the data without
// copying it, so the data must outlive the record.
vorl_err open_in_memory(char **data, int64_t length, long flags, sysfile_handle *file)
{
    *file = static_cast<sysfile_handle>(sysmem_newptrclear(sizeof(sysfile_record)));
    if (!*file)
        return VORL_ERR_GENERIC;
    (*file)->flags = static_cast<int32_t>(flags);
    (*file)->length = length;
    (*file)->data = data;
    return VORL_ERR_NONE;
}

// The absolute position of a windowed or in-memory file, from the start of its fork or data.
int64_t absolute_position(sysfile_handle f)
{
    if (in_memory(f))
        return static_cast<int64_t>(f->window_start) + f->position;
    // For a fork the platform's mark is the position; the record's own position field is not kept
    // up to date.
    int64_t mark = 0;
    fork_getmark(f->fork, mark);
    return mark;
}

// Moves a windowed or in-memory file; every result stays inside its window.
vorl_err set_bounded_position(sysfile_handle f, long mode, int64_t offset)
{
    const int64_t length = f->length;
    const auto start = static_cast<int64_t>(f->window_start);
    int64_t relative = 0;
    // With a window at 100 of length 50: mode 1 with offset 70 gives 50, mode 2 with -10 gives 40,
    // and mode 3 with -30 from absolute 120 is clamped to 100, giving 0. Any other mode leaves the
    // position alone and succeeds.
    switch (mode) {
    case 1: relative = std::clamp<int64_t>(offset, 0, length); break;
    case 2: relative = offset >= 0 ? length : std::max<int64_t>(length + offset, 0); break;
    case 3: relative = std::clamp<int64_t>(absolute_position(f) + offset, start, start + length) - start; break;
    default: return VORL_ERR_NONE;
    }
    if (in_memory(f)) {
        f->position = relative;
        return VORL_ERR_NONE;
    }
    // The fork knows nothing of the window, so its start is added back.
    return fork_setmark(f->fork, 1, start + relative);
}

vorl_err read_fork(sysfile_handle f, uint64_t *count, void *dst, long buffered)
{
    *count = largest_platform_count(*count);
    const vorl_err err = fork_read(f->fork, *count, dst);
    // The read's result is already held in err, so dropping the cache cannot replace it, and the
    // cache is dropped after a failed read too.
    if (!buffered)
        fork_drop_cache(f->fork);
    return err;
}

}  // namespace

vorl_err sysfile_openhandle(char **handle, long flags, sysfile_handle *file)
{
    if (!file)
        return VORL_ERR_GENERIC;
    return open_in_memory(handle, sysmem_handlesize(handle), flags | SYSFILE_OVER_HANDLE, file);
}

vorl_err sysfile_openptrsize(char *ptr, int64_t size, long flags, sysfile_handle *file)
{
    // Growing resizes the data as a handle, which a holder over a fixed block is not.
    if (!file || (flags & SYSFILE_GROWS))
        return VORL_ERR_GENERIC;
    auto *holder = static_cast<PointerHolder *>(sysmem_newptr(sizeof(PointerHolder)));
    if (!holder)
        return VORL_ERR_GENERIC;
    *holder = {ptr, size};
    const vorl_err err =
        open_in_memory(reinterpret_cast<char **>(holder), size, flags | SYSFILE_OVER_POINTER, file);
    // No record took the holder over, so it is freed here; after a successful open, release_data
    // does that.
    if (err != VORL_ERR_NONE)
        sysmem_freeptr(holder);
    return err;
}

// The start counts from the beginning of the fork or data, not from an earlier window, so a second
// call replaces the first. Neither value is checked against the real size; the caller must pass a
// window that fits.
void sysfile_subfile(sysfile_handle file, uint64_t start, int64_t length)
{
    if (!file)
        return;
    file->flags |= SYSFILE_SUBFILE;
    file->window_start = start;
    file->length = length;
    file->position = 0;
    if (!in_memory(file))
        fork_setmark(file->fork, 1, static_cast<int64_t>(start));
}

void sysfile_setobject(sysfile_handle file, object *notify)
{
    // Only the pointer is kept: the object must live until the file is closed or another object is
    // set.
    if (file)
        file->notify = notify;
}

// The record is freed even when closing the fork fails, so the handle must not be used again
// whatever the result. The fclose message goes out after the data or fork is released.
vorl_err sysfile_close(sysfile_handle file)
{
    if (!file)
        return VORL_ERR_GENERIC;
    vorl_err result = VORL_ERR_NONE;
    if (in_memory(file))
        release_data(file);
    else if (!(file->flags & SYSFILE_FORK_NOT_OWNED))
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
    return sysfile_read_possibly_unbuffered(file, count, dst, 1);
}

vorl_err sysfile_write(sysfile_handle file, uint64_t *count, const void *src)
{
    return sysfile_write_possibly_unbuffered(file, count, src, 1);
}

vorl_err sysfile_read_possibly_unbuffered(sysfile_handle file, uint64_t *count, void *dst, long buffered)
{
    if (!file || !count)
        return VORL_ERR_GENERIC;
    // At position 90 of 100, a request for 25 bytes copies 10, sets the count to 10 and succeeds.
    if (in_memory(file)) {
        *count = std::min<uint64_t>(*count, static_cast<uint64_t>(std::max<int64_t>(file->length - file->position, 0)));
        if (*count)
            std::memcpy(dst, bytes_at(file), *count);
        file->position += static_cast<int64_t>(*count);
        return VORL_ERR_NONE;
    }
    if (is_window(file)) {
        const int64_t at = absolute_position(file);
        if (at >= window_end(file)) {
            *count = 0;
            return end_of_file;
        }
        *count = std::min<uint64_t>(*count, static_cast<uint64_t>(window_end(file) - at));
    }
    return read_fork(file, count, dst, buffered);
}

vorl_err sysfile_write_possibly_unbuffered(sysfile_handle file, uint64_t *count, const void *src, long buffered)
{
    if (!file || !count)
        return VORL_ERR_GENERIC;
    if (!in_memory(file)) {
        // A window on a fork is read-only.
        if (is_window(file))
            return VORL_ERR_GENERIC;
        *count = largest_platform_count(*count);
        const vorl_err err = fork_write(file->fork, *count, src);
        if (!buffered)
            fork_drop_cache(file->fork);
        return err;
    }
    if (!(file->flags & SYSFILE_WRITABLE))
        return VORL_ERR_GENERIC;
    const auto room = static_cast<uint64_t>(std::max<int64_t>(file->length - file->position, 0));
    if (*count > room) {
        if (file->flags & SYSFILE_GROWS) {
            // Writing 30 bytes at position 90 of 100 needs 120. If the capacity is less, room for
            // 240 past the window start is reserved, so repeated appends seldom resize. When
            // resizing fails, length and position stay as they were. Without the grow flag the
            // count is cut to 10 instead.
            const int64_t grown = file->position + static_cast<int64_t>(*count);
            if (capacity(file) < grown &&
                sysmem_resizehandle(file->data, static_cast<long>(file->window_start + grown * 2)) != 0)
                return VORL_ERR_GENERIC;
            file->length = grown;
        } else {
            *count = room;
        }
    }
    if (*count)
        std::memcpy(bytes_at(file), src, *count);
    file->position += static_cast<int64_t>(*count);
    return VORL_ERR_NONE;
}

vorl_err sysfile_setpos(sysfile_handle file, long mode, int64_t offset)
{
    return sysfile_setpos_64(file, mode, offset);
}

vorl_err sysfile_setpos_64(sysfile_handle file, long mode, int64_t offset)
{
    if (!file)
        return VORL_ERR_GENERIC;
    if (in_memory(file) || is_window(file))
        return set_bounded_position(file, mode, offset);
    // Without a window the mode and offset go to the platform unclamped, except mode 0, which
    // moves nothing.
    return mode == 0 ? vorl_err{VORL_ERR_NONE} : fork_setmark(file->fork, static_cast<int>(mode), offset);
}

vorl_err sysfile_getpos_64(sysfile_handle file, int64_t *position)
{
    if (!file || !position)
        return VORL_ERR_GENERIC;
    if (in_memory(file)) {
        *position = file->position;
        return VORL_ERR_NONE;
    }
    int64_t mark = 0;
    // The mark is absolute: 130 in a window starting at 100 is reported as 30. The caller's value
    // is written even on an error, unlike in sysfile_getpos.
    const vorl_err err = fork_getmark(file->fork, mark);
    *position = mark - (is_window(file) ? static_cast<int64_t>(file->window_start) : 0);
    return err;
}

vorl_err sysfile_getpos(sysfile_handle file, int64_t *position)
{
    if (!file || !position)
        return VORL_ERR_GENERIC;
    int64_t at = 0;
    const vorl_err err = sysfile_getpos_64(file, &at);
    if (err == VORL_ERR_NONE)
        *position = at;
    return err;
}

vorl_err sysfile_geteof_64(sysfile_handle file, int64_t *length)
{
    if (!file || !length)
        return VORL_ERR_GENERIC;
    if (in_memory(file) || is_window(file)) {
        *length = file->length;
        return VORL_ERR_NONE;
    }
    return fork_getsize(file->fork, *length);
}

vorl_err sysfile_geteof(sysfile_handle file, int64_t *length)
{
    const vorl_err err = sysfile_geteof_64(file, length);
    // Callers that ignore the error see a length of 0.
    if (err != VORL_ERR_NONE && length)
        *length = 0;
    return err;
}

vorl_err sysfile_seteof(sysfile_handle file, int64_t length)
{
    if (!file)
        return VORL_ERR_GENERIC;
    if (!in_memory(file))
        return fork_setsize(file->fork, length);
    // Memory is never resized here, even for a growing file: the length can move only within the
    // present capacity.
    if (capacity(file) < length)
        return VORL_ERR_GENERIC;
    file->length = length;
    // Shortening to 200 pulls a position of 350 back to 200.
    file->position = std::min(file->position, length);
    return VORL_ERR_NONE;
}

vorl_err sysfile_open_native(const char *native, ForkAccess access, bool create, sysfile_handle *file)
{
    // A negative answer is the error itself and is passed on, leaving *file untouched.
    const int64_t fork = fork_open(native, access, create);
    if (fork < 0)
        return fork;
    *file = static_cast<sysfile_handle>(sysmem_newptrclear(sizeof(sysfile_record)));
    if (!*file) {
        // No record exists to own the fork, so nothing else would close it.
        fork_close(fork);
        return VORL_ERR_GENERIC;
    }
    (*file)->fork = static_cast<int32_t>(fork);
    return VORL_ERR_NONE;
}
