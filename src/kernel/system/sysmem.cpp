// sysmem.cpp: guarded pointer blocks. Each block is one allocation: a 16-byte header (the requested
// size, then a guard word that is cleared on free) followed by the caller's bytes.
#include "vorl/sysmem.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "vorl/post.h"

namespace {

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

}  // namespace

void *sysmem_newptr(size_t size)
{
    if (size == 0)
        return nullptr;
    void *raw = size <= SIZE_MAX - sizeof(BlockHeader) ? std::malloc(size + sizeof(BlockHeader)) : nullptr;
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
    std::free(header);
}

void *sysmem_resizeptr(void *ptr, size_t newsize)
{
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
