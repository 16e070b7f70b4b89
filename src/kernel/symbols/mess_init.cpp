// mess_init.cpp: building the symbol table once at start-up: the carving blocks, the bucket array,
// the open-addressed table of the static symbols and the common-symbol table.
#include <cstdlib>
#include <new>

#include "kernel/symbols/symtab.h"
#include "kernel/symbols/symtab_state.h"
#include "vorl/post.h"
#include "vorl/sysmem.h"

namespace {

using namespace vorl::symtab;

// The kernel cannot work without its symbol table: stop here, with the reason in the log, rather
// than fail later on a missing block.
[[noreturn]] void fail(const char *report)
{
    if (report)
        cpost("%s", report);
    std::abort();
}

void make_buckets()
{
    void *block = sysmem_newptr(bucket_slot_count * sizeof(std::atomic<runtime_symbol *>));
    if (!block)
        fail("no space for symtab 3");
    buckets = static_cast<std::atomic<runtime_symbol *> *>(block);
    for (std::size_t i = 0; i < bucket_slot_count; ++i)
        new (&buckets[i]) std::atomic<runtime_symbol *>(nullptr);
}

void place_static_symbols()
{
    static_table = static_cast<symbol **>(sysmem_newptrclear(static_slot_count * sizeof(symbol *)));
    if (!static_table)
        fail(nullptr);  // the allocator has said why
    for (symbol &s : static_symbols) {
        std::size_t slot = rawhash(s.name) % static_slot_count;
        while (static_table[slot])
            slot = (slot + 1) % static_slot_count;
        static_table[slot] = &s;
    }
}

}  // namespace

void mess_init()
{
    if (!take_block(string_block, string_block_bytes))
        fail("no space for symtab");
    if (!take_block(symbol_block, symbol_block_bytes))
        fail("no space for symtab 2");
    make_buckets();
    symbols_init();
    place_static_symbols();
    common_symbols_init();
}
