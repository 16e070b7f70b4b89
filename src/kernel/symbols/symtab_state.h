// symtab_state.h: the symbol table's own storage, shared by the files of this folder (and by tests
// that need to hold its lock). Made once by mess_init and never freed.
#pragma once

#include <array>
#include <atomic>
#include <cstddef>

#include "vorl/symbol.h"
#include "vorl/systhread.h"

namespace vorl::symtab {

// A symbol made at run time: the public record, then the link to the next symbol of its bucket. The
// link is written once, before the record is published as its bucket's head.
struct runtime_symbol {
    symbol sym;
    runtime_symbol *link;
};

inline constexpr std::size_t static_slot_count = 1973;
inline constexpr std::size_t bucket_slot_count = 32768;
inline constexpr std::size_t bucket_count = 32749;  // slots 0 to 32748 are used
inline constexpr std::size_t symbol_block_bytes = 160 * sizeof(runtime_symbol);
inline constexpr std::size_t string_block_bytes = 32768;
inline constexpr std::size_t longest_name = string_block_bytes - 1;

static_assert(sizeof(runtime_symbol) == 3 * sizeof(void *));
static_assert(symbol_block_bytes == 3840);

// The symbols built into the program, "vorl" first and the empty symbol last.
inline constexpr std::size_t static_symbol_count = 537;
extern std::array<symbol, static_symbol_count> static_symbols;

// Open-addressed table of the static symbols; filled before any other thread uses the table and
// read-only afterwards.
extern symbol **static_table;
// Bucket heads: published with release stores under the lock, read with acquire loads without it.
extern std::atomic<runtime_symbol *> *buckets;

// Serialises the making of symbols; made on first use.
extern systhread_mutex g_symtab_critical;

// A block that records or texts are carved from: the next free byte and the end. Guarded by the lock.
struct carving_block {
    char *fill = nullptr;
    char *end = nullptr;
};
extern carving_block symbol_block;
extern carving_block string_block;

// Replaces the block by a fresh zeroed one of the given size; false when none can be had.
bool take_block(carving_block &block, std::size_t bytes);

// The symbol of a text as it is (no context rule), made when new.
symbol *intern(const char *text);

// Whether names beginning with exactly three hyphens are made local to the current context.
extern std::atomic<int> s_mess_context_inuse;
// The symbol of a text that begins with exactly three hyphens, made local to the current context.
symbol *gensym_in_context(const char *text);

}  // namespace vorl::symtab
