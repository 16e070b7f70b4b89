// memory.cpp: the kernel's memory: guarded pointer blocks, each one allocation with a 16-byte header
// (the requested size, then a guard word that is cleared on free) before the caller's bytes, small
// ones from the pools and the rest from the C allocator; relocatable handles, whose master pointer is
// the first field of a small record that also holds the size and the locked flag; and the handle calls
// of the memory family.
#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>

#include "kernel/system/memory.h"
#include "kernel/system/pools.h"
#include "vorl/post.h"
#include "vorl/sysmem.h"

using namespace vorl::system;

// Guarded pointer blocks. Each block is one allocation: a 16-byte header (the requested
// size, then a guard word that is cleared on free) followed by the caller's bytes. Blocks small enough
// come from the pools, which keep records of one size together; the others from the C allocator.
namespace {

namespace pool = vorl::system::pool;

constexpr uint64_t block_guard = 0x474F4F44;

struct BlockHeader {
    uint64_t size;
    uint64_t guard;
};
static_assert(sizeof(BlockHeader) == 16);

BlockHeader *header_of(void *ptr) { return static_cast<BlockHeader *>(ptr) - 1; }

bool is_live(void *ptr) { return header_of(ptr)->guard == block_guard; }

// The size of a live block; 0 for null. A block with a bad guard counts as empty so that a resize
// never copies from memory the caller does not own.
size_t live_size(void *ptr) { return ptr && is_live(ptr) ? header_of(ptr)->size : 0; }

void *allocate(size_t size)
{
    if (size <= pool::largest_block - sizeof(BlockHeader))
        if (void *block = pool::take(size + sizeof(BlockHeader)))
            return block;
    return size <= SIZE_MAX - sizeof(BlockHeader) ? std::malloc(size + sizeof(BlockHeader)) : nullptr;
}

void release(BlockHeader *header)
{
    if (pool::owns(header))
        pool::give_back(header);
    else
        std::free(header);
}

// Whether a live block of the pools serves newsize as it is: the pools would give a block of its size.
bool fits_in_place(void *ptr, size_t newsize)
{
    BlockHeader *header = header_of(ptr);
    return newsize && newsize <= pool::largest_block - sizeof(BlockHeader) && is_live(ptr) && pool::owns(header) &&
           pool::capacity(header) == pool::block_size(newsize + sizeof(BlockHeader));
}

}  // namespace

void *sysmem_newptr(size_t size)
{
    if (size == 0)
        return nullptr;
    void *raw = allocate(size);
    if (!raw) {
        // The size is unsigned and 64-bit: printed whole, so the report names what was really asked.
        cpost("sysmem_newptr: unable to allocate block of size %llu!\n", static_cast<unsigned long long>(size));
        return nullptr;
    }
    auto *header = static_cast<BlockHeader *>(raw);
    header->size = size;
    header->guard = block_guard;
    return header + 1;
}

void *sysmem_newptrclear(size_t size)
{
    void *ptr = sysmem_newptr(size);
    if (ptr)
        std::memset(ptr, 0, size);
    return ptr;
}

void sysmem_freeptr(void *ptr)
{
    if (!ptr)
        return;
    if (!is_live(ptr)) {
        cpost("sysmem_freeptr: trying to free bad ptr %p\n", ptr);
        return;
    }
    BlockHeader *header = header_of(ptr);
    header->guard = 0;
    release(header);
}

void *sysmem_resizeptr(void *ptr, size_t newsize)
{
    if (!ptr)
        return sysmem_newptr(newsize);
    if (fits_in_place(ptr, newsize)) {
        header_of(ptr)->size = newsize;
        return ptr;
    }
    size_t oldsize = live_size(ptr);
    void *grown = sysmem_newptr(newsize);
    if (grown && oldsize)
        std::memcpy(grown, ptr, oldsize < newsize ? oldsize : newsize);
    sysmem_freeptr(ptr);
    return grown;
}

void *sysmem_resizeptrclear(void *ptr, size_t newsize)
{
    size_t oldsize = live_size(ptr);
    void *grown = sysmem_resizeptr(ptr, newsize);
    if (grown && newsize > oldsize)
        std::memset(static_cast<char *>(grown) + oldsize, 0, newsize - oldsize);
    return grown;
}

size_t sysmem_ptrsize(void *ptr) { return ptr ? header_of(ptr)->size : 0; }

void sysmem_copyptr(const void *src, void *dst, size_t bytes)
{
    if (bytes)
        std::memmove(dst, src, bytes);
}

// Relocatable handles. The master pointer is the first field of a small record that
// also holds the size and the locked flag, so the handle itself leads to all three.
namespace vorl::system {

namespace {

struct MasterRecord {
    char *block;  // never null, so *h is always a valid address, also for an empty handle
    long size;
    bool locked;
};

MasterRecord *record_of(char **h) { return reinterpret_cast<MasterRecord *>(h); }

// The allocation behind size bytes: at least one byte, so that an empty handle has a block too.
size_t allocation(long size) { return size > 0 ? static_cast<size_t>(size) : 1; }

}  // namespace

char **new_handle(long size)
{
    if (size < 0)
        return nullptr;
    auto *block = static_cast<char *>(std::malloc(allocation(size)));
    if (!block)
        return nullptr;
    auto *record = new (std::nothrow) MasterRecord{block, size, false};
    if (!record) {
        std::free(block);
        return nullptr;
    }
    return &record->block;
}

void dispose_handle(char **h)
{
    if (!h)
        return;
    std::free(*h);
    delete record_of(h);
}

long get_handle_size(char **h) { return h ? record_of(h)->size : 0; }

bool set_handle_size(char **h, long size)
{
    MasterRecord *record = record_of(h);
    if (!h || size < 0 || record->locked)
        return false;
    auto *block = static_cast<char *>(std::realloc(record->block, allocation(size)));
    if (!block)
        return false;
    record->block = block;
    record->size = size;
    return true;
}

bool is_handle_locked(char **h) { return h && record_of(h)->locked; }

void set_handle_locked(char **h, bool locked)
{
    if (h)
        record_of(h)->locked = locked;
}

}  // namespace vorl::system

// The handle calls of the memory family: making, sizing, locking and filling handles.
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
