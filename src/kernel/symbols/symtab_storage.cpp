// symtab_storage.cpp: the symbol table's storage and the carving blocks it takes from the allocator.
#include "kernel/symbols/symtab_state.h"

#include "vorl/sysmem.h"

namespace vorl::symtab {

symbol **static_table = nullptr;
std::atomic<runtime_symbol *> *buckets = nullptr;
systhread_mutex g_symtab_critical = nullptr;
carving_block symbol_block;
carving_block string_block;

bool take_block(carving_block &block, std::size_t bytes)
{
    auto *fresh = static_cast<char *>(sysmem_newptrclear(bytes));
    if (!fresh)
        return false;
    block.fill = fresh;
    block.end = fresh + bytes;
    return true;
}

}  // namespace vorl::symtab
