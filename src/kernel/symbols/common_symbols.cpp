// common_symbols.cpp: the common-symbol table, filled slot by slot through gensym, so that each slot
// holds the same record as any later gensym of its text.
#include <cstddef>
#include <cstdlib>
#include <iterator>

#include "kernel/symbols/symtab.h"
#include "vorl/commonsyms.h"
#include "vorl/sysmem.h"

common_symbols_table *_common_symbols = nullptr;

namespace {

constexpr const char *common_texts[] = {
#include "kernel/symbols/common_symbols.inc"
};
static_assert(std::size(common_texts) == (sizeof(common_symbols_table) - sizeof(int64_t)) / sizeof(symbol *));
static_assert(offsetof(common_symbols_table, s__preset) == sizeof(int64_t), "the slots follow the header");

common_symbols_table *s_table = nullptr;

}  // namespace

void common_symbols_init_internal()
{
    if (s_table)
        return;
    void *block = sysmem_newptr(sizeof(common_symbols_table));
    if (!block)
        std::abort();  // the allocator has logged why; nothing of the kernel works without the table
    auto *table = static_cast<common_symbols_table *>(block);
    table->header = 500;
    auto **slots = reinterpret_cast<symbol **>(static_cast<char *>(block) + offsetof(common_symbols_table, s__preset));
    for (std::size_t i = 0; i < std::size(common_texts); ++i)
        slots[i] = gensym(common_texts[i]);
    s_table = table;
}

common_symbols_table *common_symbols_gettable(void)
{
    common_symbols_init_internal();
    return s_table;
}

void common_symbols_init() { _common_symbols = common_symbols_gettable(); }
