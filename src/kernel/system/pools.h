// pools.h: the pools that small memory blocks come from. Blocks of a few sizes are made by the
// hundred thousand (objects, connections, list elements, table entries, atom arrays); the pools keep
// each size apart in slabs of their own, carved in the order the blocks are asked for, so that the
// records a patcher makes one after another lie together. A slab whose last block is freed is kept
// for the next slab needed until the pools are trimmed (a load trims once it drops what it parsed),
// and its pages then go back to the system, so that what a load parses and drops leaves nothing
// resident behind.
// Each thread keeps a few free blocks of each size for itself, so that the common path takes no lock;
// a block may be freed on any thread. Where the address checker owns the allocator the pools are off,
// so that it sees every block on its own.
#pragma once

#include <cstddef>
#include <cstdint>

namespace vorl::system::pool {

// While a scope lives, the blocks its thread takes come from one set of slabs. short_lived() gives
// them slabs of their own, apart from all other blocks: for what is built to be read once and dropped
// whole (a parsed document), so that its slabs empty together and go back to the system, and the
// blocks that stay do not lie scattered among them. alongside(block) takes them from the set of a block
// of the pools (a record the new blocks are parts of: what is added to a parsed document stays with
// it), or from the set already in use for another block. walked() gives them the slabs of the records
// every send walks (connections, outlets, inlets, the objects of boxes), so that the records of a chain
// or a fan of boxes lie together in the order they were made, apart from the records sends never read.
// Scopes nest; a block may be freed anywhere.
class ScopedSet {
public:
    static ScopedSet short_lived();
    static ScopedSet alongside(const void *block);
    static ScopedSet walked();
    ~ScopedSet();
    ScopedSet(const ScopedSet &) = delete;
    ScopedSet &operator=(const ScopedSet &) = delete;

private:
    explicit ScopedSet(uint8_t set);
    uint8_t previous_;
};

// Gives back to their slabs the short-lived blocks the calling thread keeps for its next requests, and
// the pages of every empty slab to the system: once a document is dropped, so that what it took leaves
// nothing resident.
void trim();

// The largest block, counted with its header, that the pools hand out.
inline constexpr size_t largest_block = 2048;

// A block of at least bytes bytes (bytes ≤ largest_block), or null when the pools cannot give one
// (they are off, or their address space is used up): the caller then takes it from the C allocator.
void *take(size_t bytes);

// Whether the block came from take.
bool owns(const void *block);

// Frees a block that came from take (on any thread).
void give_back(void *block);

// The bytes a block from take really has: at least what was asked for.
size_t capacity(const void *block);

// The bytes of the block take gives for a request of bytes bytes (bytes ≤ largest_block).
size_t block_size(size_t bytes);

// What the pools hold from the system: slabs in use (each with at least one block handed out or kept
// by a thread) and their bytes; the bytes of the blocks in use: handed out and not kept by the calling
// thread for its next requests (what other threads keep counts as in use); and the bytes of the empty
// slabs kept resident for the next slabs needed. For tests and benchmarks.
struct Usage {
    size_t slabs;
    size_t slab_bytes;
    size_t block_bytes;
    size_t spare_bytes;
};
Usage usage();

// The blocks the calling thread has taken from the pools so far. For benchmarks that show a loop
// allocates nothing.
uint64_t taken_by_this_thread();

// Whether the pools serve blocks in this build and process.
bool enabled();

}  // namespace vorl::system::pool
