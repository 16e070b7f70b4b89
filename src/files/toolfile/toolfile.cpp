// toolfile.cpp: the class "toolfile", a byte reader and writer that moves 512 bytes at a time between
// its buffer and an open file, or reads straight from a memory handle.
#include <algorithm>
#include <cstring>

#include "kernel/base/method_cast.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/path.h"
#include "vorl/sysmem.h"
#include "vorl/toolfile.h"

namespace {

vorlclass *make_toolfile_class()
{
    using vorl::as_method;
    vorlclass *c = class_new("toolfile", as_method(toolfile_new), as_method(toolfile_free), sizeof(t_toolfile),
                             nullptr, AT_DIRECT, 0);
    if (c)
        class_register(_common_symbols->s_box, c);
    return c;
}

vorlclass *toolfile_class()
{
    static vorlclass *const c = make_toolfile_class();
    return c;
}

t_toolfile *make(sysfile_handle file, short path)
{
    auto *tf = static_cast<t_toolfile *>(object_alloc(toolfile_class()));
    if (!tf)
        return nullptr;
    tf->file = file;
    tf->path = path;
    tf->current = tf->end = tf->buffer;
    tf->write_limit = tf->buffer + TOOLFILE_BUFFER_SIZE;
    return tf;
}

// Moves the buffered bytes to the file: false, with the error set, when the write failed.
bool flush(t_toolfile *tf)
{
    uint64_t count = static_cast<uint64_t>(tf->current - tf->buffer);
    if (count && sysfile_write(tf->file, &count, tf->buffer) != VORL_ERR_NONE) {
        tf->error = -1;
        return false;
    }
    tf->current = tf->buffer;
    return true;
}

// Fills the buffer from the file: false, with the end flag set, when nothing more comes.
bool refill(t_toolfile *tf)
{
    if (tf->read_failed || tf->from_memory || !tf->file) {
        tf->at_end = 1;
        return false;
    }
    uint64_t count = TOOLFILE_BUFFER_SIZE;
    if (sysfile_read(tf->file, &count, tf->buffer) != VORL_ERR_NONE)
        tf->read_failed = 1;
    tf->current = tf->buffer;
    tf->end = tf->buffer + count;
    if (!count)
        tf->at_end = 1;
    return count != 0;
}

// Reads from the memory of the handle from now on (locked, its lock state kept).
void read_from(t_toolfile *tf, char **handle, long count)
{
    tf->handle = handle;
    tf->lock_state = static_cast<int16_t>(sysmem_lockhandle(handle, 1));
    tf->from_memory = 1;
    tf->current = *handle;
    tf->end = *handle + std::max<long>(count, 0);
}

}  // namespace

void toolfile_initclass(void) { toolfile_class(); }

t_toolfile *toolfile_new(const char *name, short path, uint32_t type)
{
    sysfile_handle file = nullptr;
    const vorl_err err =
        type ? path_createsysfile(name, path, type, &file) : path_opensysfile(name, path, &file, READ_PERM);
    if (err != VORL_ERR_NONE || !file)
        return nullptr;
    if (type)
        sysfile_seteof(file, 0);
    t_toolfile *tf = make(file, path);
    if (!tf) {
        sysfile_close(file);
        return nullptr;
    }
    tf->writing = type ? 1 : 0;
    return tf;
}

t_toolfile *toolfile_fromhandle(char **handle, long count)
{
    if (!handle)
        return nullptr;
    t_toolfile *tf = make(nullptr, 0);
    if (tf)
        read_from(tf, handle, count);
    return tf;
}

void toolfile_free(t_toolfile *tf)
{
    if (tf->writing) {
        flush(tf);
        sysfile_close(tf->file);
    } else if (tf->handle) {
        sysmem_lockhandle(tf->handle, tf->lock_state & 0x80);
    } else if (!tf->from_memory && tf->file) {
        sysfile_close(tf->file);
    }
    tf->file = nullptr;
}

long toolfile_getc(t_toolfile *tf)
{
    if (!tf)
        return -1;
    if (tf->current >= tf->end && (tf->at_end || !refill(tf)))
        return -1;
    return static_cast<unsigned char>(*tf->current++);
}

long toolfile_fread(t_toolfile *tf, char *buffer, long count)
{
    long done = 0;
    while (tf && done < count) {
        if (tf->current >= tf->end && (tf->at_end || !refill(tf)))
            break;
        const long n = std::min<long>(count - done, tf->end - tf->current);
        std::memcpy(buffer + done, tf->current, static_cast<size_t>(n));
        tf->current += n;
        done += n;
    }
    return done;
}

long toolfile_putc(t_toolfile *tf, char byte)
{
    if (!tf || (tf->current >= tf->write_limit && !flush(tf)))
        return -1;
    *tf->current++ = byte;
    return 0;
}

long toolfile_fwrite(t_toolfile *tf, const char *buffer, long count)
{
    for (long i = 0; i < count; ++i)
        if (toolfile_putc(tf, buffer[i]) != 0)
            return i;
    return count;
}

void toolfile_seek(t_toolfile *tf, long position)
{
    if (!tf)
        return;
    if (tf->writing)
        flush(tf);
    if (tf->handle) {
        tf->current = *tf->handle + position;
    } else {
        sysfile_setpos(tf->file, 1, position);
        if (!tf->writing)
            tf->current = tf->end = tf->buffer;
    }
    tf->at_end = 0;
    tf->read_failed = 0;
}

long toolfile_error(t_toolfile *tf) { return tf ? tf->error : -1; }

long toolfile_length(t_toolfile *tf)
{
    if (!tf)
        return 0;
    if (tf->handle)
        return sysmem_handlesize(tf->handle);
    int64_t length = 0;
    return sysfile_geteof(tf->file, &length) == VORL_ERR_NONE ? static_cast<long>(length) : 0;
}

void toolfile_burp(t_toolfile *tf)
{
    if (!tf || !tf->file || tf->writing)
        return;
    // Bytes already buffered but not yet taken are read again, so that none is lost.
    sysfile_setpos(tf->file, 3, -(tf->end - tf->current));
    char **rest = nullptr;
    if (sysfile_readtohandle(tf->file, &rest) != VORL_ERR_NONE) {
        sysmem_freehandle(rest);
        return;
    }
    sysfile_close(tf->file);
    tf->file = nullptr;
    tf->at_end = tf->read_failed = tf->error = 0;
    read_from(tf, rest, sysmem_handlesize(rest));
}

void toolfile_freedata(t_toolfile *tf)
{
    if (!tf || !tf->handle)
        return;
    sysmem_lockhandle(tf->handle, 0);
    sysmem_freehandle(tf->handle);
    tf->handle = nullptr;
}

long toolfile_check(t_toolfile *tf, long code)
{
    if (tf)
        tf->version = code;
    return code == 2 || code == 3 ? 0 : 1;
}
