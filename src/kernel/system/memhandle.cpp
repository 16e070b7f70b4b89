// memhandle.cpp: relocatable handles. The master pointer is the first field of a small record that
// also holds the size and the locked flag, so the handle itself leads to all three.
#include "kernel/system/memhandle.h"

#include <cstdlib>
#include <new>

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
