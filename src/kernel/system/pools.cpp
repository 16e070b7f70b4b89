// pools.cpp: the pools behind small memory blocks. One stretch of address space is reserved at the
// first request and cut into slabs of 64 KB; each slab serves one block size of one of three sets (the
// records sends walk, the short-lived blocks of a scope, and all others) and is carved from its start
// in the order blocks are asked for. The slabs with room of one size and set sit in one list, under
// the mutex of that size; a thread takes and gives back blocks in batches through a small cache of
// its own, so that most requests touch nothing but the thread's cache. A slab whose last block comes
// back is kept as a spare for the next slab needed, by any size and set, until the pools are trimmed
// (or the spares would outgrow the most slabs used since); its pages then go back to the system.
#include "kernel/system/pools.h"

#include <pthread.h>
#include <sys/mman.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdint>

#include "kernel/base/sanitizers.h"
#include "kernel/base/tls_model.h"

namespace vorl::system::pool {

namespace {

// The address sanitizer checks blocks that malloc hands out, and its leak check finds only pointers
// held in memory it knows: blocks inside slabs of our own would be neither checked nor seen.
#if defined(VORL_SANITIZE_ADDRESS)
constexpr bool built_with_pools = false;
#else
constexpr bool built_with_pools = true;
#endif

constexpr size_t slab_bytes = size_t{64} << 10;
constexpr size_t region_bytes = size_t{32} << 30;
constexpr size_t slab_count = region_bytes / slab_bytes;

// The block sizes, header included: steps of 16 bytes where most records fall, then about an eighth.
constexpr std::array<uint32_t, 30> strides = {32,  48,  64,  80,  96,  112, 128,  144,  160,  176,
                                              192, 208, 224, 240, 256, 288, 320,  352,  384,  448,
                                              512, 576, 640, 768, 896, 1024, 1280, 1536, 1792, 2048};
constexpr size_t class_count = strides.size();
static_assert(strides.back() == largest_block);

// The size class of a request, by its size in units of 16 bytes rounded up.
constexpr auto class_by_units = [] {
    std::array<uint8_t, largest_block / 16 + 1> table{};
    size_t c = 0;
    for (size_t units = 0; units < table.size(); ++units) {
        while (strides[c] < units * 16)
            ++c;
        table[units] = static_cast<uint8_t>(c);
    }
    return table;
}();

// The blocks a thread takes or gives back at once, and so about half of what it keeps: some 4 KB.
constexpr uint32_t batch_of(size_t c)
{
    const uint32_t blocks = 4096 / strides[c];
    return blocks < 4 ? 4 : blocks > 32 ? 32 : blocks;
}

struct FreeBlock {
    FreeBlock *next;
};

// One per slab of the region, in a table of their own, so that blocks start on the slab's first byte.
struct Slab {
    FreeBlock *free;  // blocks given back and not taken again
    Slab *next;       // in its pool's list of slabs with room, or among the released slabs
    Slab *prev;
    uint32_t used;    // blocks out of the slab: in use, or kept by a thread
    uint32_t carved;  // blocks cut from the slab so far; past them the slab was never touched
    uint8_t size_class;
    uint8_t set;
    bool listed;  // in its pool's list
};

// The sets: blocks that last, short-lived ones, and the records sends walk.
enum : uint8_t { lasting_set, short_lived_set, walked_set, set_count };

struct SizePool {
    Slab *with_room = nullptr;
    size_t out = 0;  // blocks out of the slabs: in use, or kept by a thread
};

// The pools by set and size class, each under the mutex of its size (one for the three sets, so that
// a fork can hold them all with the region's, as a thread checker allows).
constinit std::array<std::array<SizePool, class_count>, set_count> g_pools{};
constinit std::array<pthread_mutex_t, class_count> g_size_locks = [] {
    std::array<pthread_mutex_t, class_count> locks{};
    for (pthread_mutex_t &lock : locks)
        lock = PTHREAD_MUTEX_INITIALIZER;
    return locks;
}();

// The reserved address space's start (0 until it is reserved, so that no address lies inside it), the
// slab records, and the slabs not in use.
constinit std::atomic<uintptr_t> g_base{0};
constinit Slab *g_slabs = nullptr;
constinit pthread_mutex_t g_region_lock = PTHREAD_MUTEX_INITIALIZER;
constinit size_t g_fresh = 0;           // slabs from here on were never used
constinit Slab *g_spares = nullptr;     // empty slabs whose pages are still resident, linked through next
constinit size_t g_spare_count = 0;
constinit Slab *g_released = nullptr;   // slabs given back to the system, linked through next
constinit size_t g_slabs_in_use = 0;
constinit size_t g_most_in_use = 0;     // since the last trim

// The spares kept at most: as many as the most slabs used since the last trim, and never fewer than
// this many (4 MB).
constexpr size_t spares_kept_anyway = 64;
constinit std::atomic<int> g_state{0};  // 0 not tried yet, 1 ready, -1 unavailable

char *slab_start(const Slab *s)
{
    return reinterpret_cast<char *>(g_base.load(std::memory_order_relaxed)) +
           static_cast<size_t>(s - g_slabs) * slab_bytes;
}

Slab *slab_of(const void *block)
{
    const uintptr_t offset = reinterpret_cast<uintptr_t>(block) - g_base.load(std::memory_order_relaxed);
    return g_slabs + offset / slab_bytes;
}

uint32_t blocks_per_slab(size_t c) { return static_cast<uint32_t>(slab_bytes / strides[c]); }

// In the order the pools take them: a size's lock, then the region's.
void lock_all()
{
    for (pthread_mutex_t &lock : g_size_locks)
        pthread_mutex_lock(&lock);
    pthread_mutex_lock(&g_region_lock);
}

void unlock_all()
{
    pthread_mutex_unlock(&g_region_lock);
    for (pthread_mutex_t &lock : g_size_locks)
        pthread_mutex_unlock(&lock);
}

// Reserves the address space and the slab records once; the pages come as they are touched.
bool ready()
{
    const int state = g_state.load(std::memory_order_acquire);
    if (state != 0)
        return state > 0;
    pthread_mutex_lock(&g_region_lock);
    if (g_state.load(std::memory_order_relaxed) == 0) {
        constexpr int protection = PROT_READ | PROT_WRITE;
        constexpr int flags = MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE;
        void *slabs = mmap(nullptr, region_bytes, protection, flags, -1, 0);
        void *records = slabs == MAP_FAILED ? MAP_FAILED : mmap(nullptr, slab_count * sizeof(Slab), protection, flags, -1, 0);
        if (records == MAP_FAILED) {
            if (slabs != MAP_FAILED)
                munmap(slabs, region_bytes);
            g_state.store(-1, std::memory_order_release);
        } else {
            g_slabs = static_cast<Slab *>(records);
            g_base.store(reinterpret_cast<uintptr_t>(slabs), std::memory_order_relaxed);
            // A child made by fork must find every pool unlocked: no other thread lives there to
            // unlock one it held.
            pthread_atfork(lock_all, unlock_all, unlock_all);
            g_state.store(1, std::memory_order_release);
        }
    }
    pthread_mutex_unlock(&g_region_lock);
    return g_state.load(std::memory_order_acquire) > 0;
}

// A slab for size class c of a set, or null when the address space is used up: a spare first, whose
// pages are resident, then one given back to the system, then a fresh one.
Slab *new_slab(size_t set, size_t c)
{
    pthread_mutex_lock(&g_region_lock);
    Slab *s = nullptr;
    if (g_spares) {
        s = g_spares;
        g_spares = s->next;
        --g_spare_count;
    } else if (g_released) {
        s = g_released;
        g_released = s->next;
    } else if (g_fresh < slab_count) {
        s = g_slabs + g_fresh++;
    }
    if (s && ++g_slabs_in_use > g_most_in_use)
        g_most_in_use = g_slabs_in_use;
    pthread_mutex_unlock(&g_region_lock);
    if (s)
        *s = Slab{nullptr, nullptr, nullptr, 0, 0, static_cast<uint8_t>(c), static_cast<uint8_t>(set), false};
    return s;
}

// Drops the pages of a chain of slabs (linked through next) and keeps them for the slabs needed later.
void release_slabs(Slab *chain)
{
    while (chain) {
        Slab *s = chain;
        chain = s->next;
        madvise(slab_start(s), slab_bytes, MADV_DONTNEED);
        pthread_mutex_lock(&g_region_lock);
        s->next = g_released;
        g_released = s;
        pthread_mutex_unlock(&g_region_lock);
    }
}

// Takes an empty slab out of use: a spare while the spares are fewer than the most slabs used since
// the last trim (or the few kept anyway), else given back to the system.
void retire_slab(Slab *s)
{
    pthread_mutex_lock(&g_region_lock);
    --g_slabs_in_use;
    const bool spare = g_spare_count < spares_kept_anyway || g_spare_count < g_most_in_use;
    if (spare) {
        s->next = g_spares;
        g_spares = s;
        ++g_spare_count;
    }
    pthread_mutex_unlock(&g_region_lock);
    if (!spare) {
        s->next = nullptr;
        release_slabs(s);
    }
}

void link(SizePool &p, Slab *s)
{
    s->prev = nullptr;
    s->next = p.with_room;
    if (p.with_room)
        p.with_room->prev = s;
    p.with_room = s;
    s->listed = true;
}

void unlink(SizePool &p, Slab *s)
{
    if (s->prev)
        s->prev->next = s->next;
    else
        p.with_room = s->next;
    if (s->next)
        s->next->prev = s->prev;
    s->listed = false;
}

// What a thread takes from a size's slabs at once: blocks given back earlier, linked, or a run of
// blocks never carved yet, one after another from *run on, which the thread carves as it uses them
// (so that no block is touched before it is handed out).
struct Taken {
    FreeBlock *chain = nullptr;
    uint32_t chained = 0;
    char *run = nullptr;
    uint32_t in_run = 0;
};

// Up to count blocks of size class c of a set: the free blocks of the first slab with room, else a run
// of the slab's uncarved blocks. Nothing when no slab can be had.
Taken take_blocks(size_t set, size_t c, uint32_t count)
{
    SizePool &p = g_pools[set][c];
    const uint32_t per_slab = blocks_per_slab(c);
    Taken t;
    FreeBlock **end = &t.chain;
    pthread_mutex_lock(&g_size_locks[c]);
    Slab *s = p.with_room;
    if (!s && (s = new_slab(set, c)))
        link(p, s);
    if (s) {
        for (; s->free && t.chained < count; ++t.chained) {
            *end = s->free;
            end = &s->free->next;
            s->free = s->free->next;
        }
        if (!t.chained) {
            t.in_run = std::min(count, per_slab - s->carved);
            t.run = slab_start(s) + size_t{s->carved} * strides[c];
            s->carved += t.in_run;
        }
        s->used += t.chained + t.in_run;
        p.out += t.chained + t.in_run;
        if (!s->free && s->carved == per_slab)
            unlink(p, s);
    }
    pthread_mutex_unlock(&g_size_locks[c]);
    *end = nullptr;
    return t;
}

// Gives a chain of blocks of size class c of a set back to their slabs. A slab that empties is
// taken out of use.
void give_blocks(size_t set, size_t c, FreeBlock *chain)
{
    SizePool &p = g_pools[set][c];
    Slab *emptied = nullptr;
    pthread_mutex_lock(&g_size_locks[c]);
    while (chain) {
        FreeBlock *b = chain;
        chain = chain->next;
        Slab *s = slab_of(b);
        b->next = s->free;
        s->free = b;
        if (!s->listed)
            link(p, s);
        --p.out;
        if (--s->used == 0) {
            unlink(p, s);
            s->next = emptied;
            emptied = s;
        }
    }
    pthread_mutex_unlock(&g_size_locks[c]);
    while (emptied) {
        Slab *s = emptied;
        emptied = s->next;
        retire_slab(s);
    }
}

// What a thread keeps of one size and set: the free blocks it was given back, and the run it carves,
// from run up to run_end, in steps of the size.
struct Shelf {
    FreeBlock *head;
    char *run;
    char *run_end;
    uint32_t count;  // blocks in the chain from head
    uint32_t stride;
};

// Whether a thread's exit will give back what it keeps: not yet known to the exit, known, or past its
// exit (from then on its blocks go straight to their slabs).
enum class CacheState : uint8_t { unregistered, live, retired };

// The blocks a thread keeps by set and size, the set its requests take from, and its state.
struct ThreadCache {
    uint64_t taken;  // blocks taken by the thread, for benchmarks
    uint8_t set;
    CacheState state;
    Shelf shelves[set_count][class_count];
};

VORL_FAST_TLS constinit thread_local ThreadCache t_cache{};

uint32_t in_run(const Shelf &shelf)
{
    return shelf.stride ? static_cast<uint32_t>((shelf.run_end - shelf.run) / shelf.stride) : 0;
}

// Gives the blocks the thread keeps of one set back to their slabs, the rest of its runs too.
void give_all_kept(ThreadCache &tc, size_t set)
{
    for (size_t c = 0; c < class_count; ++c) {
        Shelf &shelf = tc.shelves[set][c];
        for (; shelf.run != shelf.run_end; shelf.run += shelf.stride) {
            auto *b = reinterpret_cast<FreeBlock *>(shelf.run);
            b->next = shelf.head;
            shelf.head = b;
        }
        if (shelf.head)
            give_blocks(set, c, shelf.head);
        shelf.head = nullptr;
        shelf.count = 0;
    }
}

// Made on a thread's first visit to the slabs, so that the thread's exit gives back what it keeps.
struct CacheRetirement {
    ~CacheRetirement()
    {
        for (size_t set = 0; set < set_count; ++set)
            give_all_kept(t_cache, set);
        t_cache.state = CacheState::retired;
    }
    void enlist() {}
};

thread_local CacheRetirement t_retirement;

// The first block a thread takes or frees makes its exit give back what it keeps: a thread that only
// frees blocks made elsewhere keeps them too.
void enlist(ThreadCache &tc)
{
    tc.state = CacheState::live;
    t_retirement.enlist();
}

// The next block of the shelf's run.
void *carve(Shelf &shelf)
{
    char *b = shelf.run;
    shelf.run = b + shelf.stride;
    return b;
}

// A block when the thread keeps none of that size and set, from what it takes from the slabs.
[[gnu::noinline]] void *refill(size_t set, size_t c)
{
    if (!ready())
        return nullptr;
    ThreadCache &tc = t_cache;
    if (tc.state == CacheState::unregistered)
        enlist(tc);
    const Taken t = take_blocks(set, c, tc.state == CacheState::retired ? 1 : batch_of(c));
    Shelf &shelf = tc.shelves[set][c];
    if (t.chain) {
        shelf.head = t.chain->next;
        shelf.count = t.chained - 1;
        return t.chain;
    }
    shelf.stride = strides[c];
    shelf.run = t.run;
    shelf.run_end = t.run + size_t{t.in_run} * strides[c];
    return t.in_run ? carve(shelf) : nullptr;
}

// The thread keeps twice a batch at most: the newest batch goes back to the slabs.
[[gnu::noinline]] void give_back_batch(Shelf &shelf, size_t set, size_t c)
{
    FreeBlock *chain = shelf.head;
    FreeBlock *last = chain;
    for (uint32_t i = 1; i < batch_of(c); ++i)
        last = last->next;
    shelf.head = last->next;
    shelf.count -= batch_of(c);
    last->next = nullptr;
    give_blocks(set, c, chain);
}

}  // namespace

bool enabled() { return built_with_pools && ready(); }

uint64_t taken_by_this_thread() { return t_cache.taken; }

void *take(size_t bytes)
{
    if constexpr (!built_with_pools)
        return nullptr;
    const size_t c = class_by_units[(bytes + 15) / 16];
    ThreadCache &tc = t_cache;
    const size_t set = tc.set;
    ++tc.taken;
    Shelf &shelf = tc.shelves[set][c];
    if (FreeBlock *b = shelf.head) [[likely]] {
        shelf.head = b->next;
        --shelf.count;
        return b;
    }
    if (shelf.run != shelf.run_end)
        return carve(shelf);
    return refill(set, c);
}

bool owns(const void *block)
{
    const uintptr_t base = g_base.load(std::memory_order_relaxed);
    return base != 0 && reinterpret_cast<uintptr_t>(block) - base < region_bytes;
}

void give_back(void *block)
{
    const Slab *s = slab_of(block);
    const size_t c = s->size_class;
    const size_t set = s->set;
    ThreadCache &tc = t_cache;
    auto *b = static_cast<FreeBlock *>(block);
    if (tc.state != CacheState::live) [[unlikely]] {
        if (tc.state == CacheState::retired) {
            b->next = nullptr;
            give_blocks(set, c, b);
            return;
        }
        enlist(tc);
    }
    Shelf &shelf = tc.shelves[set][c];
    b->next = shelf.head;
    shelf.head = b;
    if (++shelf.count > 2 * batch_of(c)) [[unlikely]]
        give_back_batch(shelf, set, c);
}

void trim()
{
    give_all_kept(t_cache, short_lived_set);
    pthread_mutex_lock(&g_region_lock);
    Slab *spares = g_spares;
    g_spares = nullptr;
    g_spare_count = 0;
    g_most_in_use = g_slabs_in_use;
    pthread_mutex_unlock(&g_region_lock);
    release_slabs(spares);
}

ScopedSet::ScopedSet(uint8_t set) : previous_(t_cache.set) { t_cache.set = set; }

ScopedSet::~ScopedSet() { t_cache.set = previous_; }

ScopedSet ScopedSet::short_lived() { return ScopedSet(short_lived_set); }

ScopedSet ScopedSet::walked() { return ScopedSet(walked_set); }

ScopedSet ScopedSet::alongside(const void *block)
{
    return ScopedSet(block && owns(block) ? slab_of(block)->set : t_cache.set);
}

size_t capacity(const void *block) { return strides[slab_of(block)->size_class]; }

size_t block_size(size_t bytes) { return strides[class_by_units[(bytes + 15) / 16]]; }

Usage usage()
{
    size_t blocks = 0;
    for (size_t set = 0; set < set_count; ++set)
        for (size_t c = 0; c < class_count; ++c) {
            pthread_mutex_lock(&g_size_locks[c]);
            const Shelf &shelf = t_cache.shelves[set][c];
            blocks += (g_pools[set][c].out - shelf.count - in_run(shelf)) * strides[c];
            pthread_mutex_unlock(&g_size_locks[c]);
        }
    pthread_mutex_lock(&g_region_lock);
    const size_t slabs = g_slabs_in_use;
    const size_t spares = g_spare_count;
    pthread_mutex_unlock(&g_region_lock);
    return {slabs, slabs * slab_bytes, blocks, spares * slab_bytes};
}

}  // namespace vorl::system::pool
