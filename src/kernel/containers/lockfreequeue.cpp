// lockfreequeue.cpp: the single-producer, single-consumer ring. Each side owns one counter and only
// reads the other's: the consumer's acquire load of the write counter pairs with the producer's release
// increment that ends a write, so an item's bytes are seen whole; the producer's acquire load of the
// read counter pairs with the consumer's release increment that ends a read, so a slot is reused only
// once its item was copied out.
#include <atomic>
#include <bit>
#include <cstring>

#include "kernel/containers/lockfreequeue_internal.h"
#include "vorl/sysmem.h"

namespace {

constexpr int64_t default_capacity = 32;
constexpr int64_t default_item_size = 8;
// The counters count half steps in 32 bits, so twice the capacity must stay below 2^32.
constexpr int64_t largest_capacity = int64_t{1} << 31;

std::atomic_ref<uint32_t> counter(uint32_t &field) { return std::atomic_ref<uint32_t>(field); }

void *slot(lockfreequeue *x, uint32_t half_steps)
{
    const int64_t index = static_cast<int64_t>(half_steps / 2) & (x->capacity - 1);
    return static_cast<char *>(x->ring) + index * x->item_size;
}

}  // namespace

namespace vorl::containers {

int64_t round_up_to_power_of_two(int64_t n) { return static_cast<int64_t>(std::bit_ceil(static_cast<uint64_t>(n))); }

}  // namespace vorl::containers

using vorl::containers::round_up_to_power_of_two;

lockfreequeue *lockfreequeue_new(long count, long itemsize)
{
    if (count > largest_capacity || itemsize > largest_capacity)
        return nullptr;
    auto *x = static_cast<lockfreequeue *>(sysmem_newptrclear(sizeof(lockfreequeue)));
    if (!x)
        return nullptr;
    if (lockfreequeue_resize(x, count < 2 ? default_capacity : count, itemsize <= 0 ? default_item_size : itemsize) !=
        0) {
        sysmem_freeptr(x);
        return nullptr;
    }
    return x;
}

long lockfreequeue_resize(lockfreequeue *x, long count, long itemsize)
{
    const int64_t capacity = round_up_to_power_of_two(count);
    const int64_t item_size = round_up_to_power_of_two(itemsize);
    if (capacity == x->capacity && item_size == x->item_size)
        return -1;
    sysmem_freeptr(x->ring);
    x->ring = sysmem_newptrclear(static_cast<size_t>(capacity * item_size));
    if (!x->ring)
        return VORL_ERR_OUT_OF_MEM;
    x->capacity = capacity;
    x->double_capacity = capacity * 2;
    x->item_size = item_size;
    return 0;
}

void lockfreequeue_free(lockfreequeue *x)
{
    if (!x)
        return;
    sysmem_freeptr(x->ring);
    sysmem_freeptr(x);
}

long lockfreequeue_push(lockfreequeue *x, const void *item)
{
    const uint32_t write = counter(x->write_counter).load(std::memory_order_relaxed);
    const uint32_t read = counter(x->read_counter).load(std::memory_order_acquire);
    const int64_t used = static_cast<uint32_t>(write - read);
    if (used == x->double_capacity)
        return LOCKFREEQUEUE_FULL_OR_EMPTY;
    if (used == x->double_capacity - 1)
        return LOCKFREEQUEUE_BUSY;
    // Odd: the consumer sees a write in progress. Nothing is published by this half step.
    counter(x->write_counter).fetch_add(1, std::memory_order_relaxed);
    std::memcpy(slot(x, write), item, static_cast<size_t>(x->item_size));
    counter(x->write_counter).fetch_add(1, std::memory_order_release);
    return LOCKFREEQUEUE_DONE;
}

long lockfreequeue_pop(lockfreequeue *x, void *item)
{
    const uint32_t read = counter(x->read_counter).load(std::memory_order_relaxed);
    const uint32_t write = counter(x->write_counter).load(std::memory_order_acquire);
    if (write == read)
        return LOCKFREEQUEUE_FULL_OR_EMPTY;
    if (static_cast<uint32_t>(write - read) == 1)
        return LOCKFREEQUEUE_BUSY;
    counter(x->read_counter).fetch_add(1, std::memory_order_relaxed);
    std::memcpy(item, slot(x, read), static_cast<size_t>(x->item_size));
    counter(x->read_counter).fetch_add(1, std::memory_order_release);
    return LOCKFREEQUEUE_DONE;
}

long lockfreequeue_isempty(lockfreequeue *x)
{
    // Only the answer is wanted: a pop that follows loads the write counter again with acquire.
    return counter(x->write_counter).load(std::memory_order_relaxed) ==
                   counter(x->read_counter).load(std::memory_order_relaxed)
               ? 1
               : 0;
}
