// syshandle.cpp: the handle calls of the memory family: making, sizing, locking and filling handles.
#include <atomic>
#include <cstring>

#include "kernel/system/memhandle.h"
#include "kernel/system/sysmem_internal.h"
#include "vorl/post.h"
#include "vorl/sysmem.h"

using namespace vorl::system;

namespace {

constexpr long handle_locked_state = 0x80;

std::atomic<bool> g_mempagealign{false};

// Grows the handle by count bytes; the offset of the old end, or -1 when it cannot grow.
long grow_handle(char **h, long count)
{
    long end = get_handle_size(h);
    return sysmem_resizehandle(h, end + count) ? -1 : end;
}

}  // namespace

char **sysmem_newhandle(long size)
{
    char **h = new_handle(size);
    long got = get_handle_size(h);
    if (got != size)
        cpost("sysmem_newhandle: allocsize %lld is not equal to requested size %lld\n", static_cast<long long>(got),
              static_cast<long long>(size));
    return h;
}

char **sysmem_newhandleclear(long size)
{
    char **h = sysmem_newhandle(size);
    if (h && size > 0)
        std::memset(*h, 0, static_cast<size_t>(size));
    return h;
}

long sysmem_resizehandle(char **h, long newsize)
{
    if (!h)
        return -1;
    bool locked = is_handle_locked(h);
    set_handle_locked(h, false);
    set_handle_size(h, newsize);
    set_handle_locked(h, locked);
    long got = get_handle_size(h);
    if (got != newsize) {
        cpost("sysmem_resizehandle: allocsize %lld is not equal to requested size %lld\n",
              static_cast<long long>(got), static_cast<long long>(newsize));
        return -1;
    }
    return 0;
}

long sysmem_lockhandle(char **h, long lock)
{
    long was = is_handle_locked(h) ? handle_locked_state : 0;
    set_handle_locked(h, lock != 0);
    return was;
}

void sysmem_hlock(char **h) { set_handle_locked(h, true); }
void sysmem_hunlock(char **h) { set_handle_locked(h, false); }
long sysmem_handlesize(char **h) { return get_handle_size(h); }
void sysmem_freehandle(char **h) { dispose_handle(h); }

long sysmem_ptrandhand(const void *ptr, char **h, long size)
{
    if (!ptr || !h || size <= 0)
        return -1;
    long end = grow_handle(h, size);
    if (end < 0)
        return -1;
    std::memcpy(*h + end, ptr, static_cast<size_t>(size));
    return 0;
}

long sysmem_ptrbeforehand(const void *ptr, char **h, long size)
{
    if (!ptr || !h || size <= 0)
        return -1;
    long end = grow_handle(h, size);
    if (end < 0)
        return -1;
    std::memmove(*h + size, *h, static_cast<size_t>(end));
    std::memcpy(*h, ptr, static_cast<size_t>(size));
    return 0;
}

long sysmem_appendtextptrtohand(const char *text, char **h)
{
    if (!text || !h)
        return -1;
    long length = static_cast<long>(std::strlen(text));
    long size = get_handle_size(h);
    // A terminator already at the end is overwritten by the text, which brings its own.
    bool terminated = size > 0 && (*h)[size - 1] == 0;
    long end = grow_handle(h, terminated ? length : length + 1);
    if (end < 0)
        return -1;
    std::memcpy(*h + (terminated ? end - 1 : end), text, static_cast<size_t>(length) + 1);
    return 0;
}

long sysmem_nullterminatehandle(char **h)
{
    if (!h)
        return -1;
    long size = get_handle_size(h);
    if (size > 0 && (*h)[size - 1] == 0)
        return 0;
    long end = grow_handle(h, 1);
    if (end < 0)
        return -1;
    (*h)[end] = 0;
    return 0;
}

void sysmem_setmempagealign(int flag) { g_mempagealign.store(flag != 0, std::memory_order_relaxed); }
