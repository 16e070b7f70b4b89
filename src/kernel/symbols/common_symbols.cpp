// common_symbols.cpp: the symbols made at start-up for everyone to read: the common-symbol table,
// filled slot by slot through gensym so that each slot holds the same record as any later gensym of its
// text; the symbols built into the program with the ps_ pointers that name some of them (they never enter
// the buckets: the table's start places them in their own open-addressed table); and the patcher's
// symbol pointers.
#include <cstddef>
#include <cstdlib>
#include <iterator>
#include <string>
#include <string_view>

#include "kernel/symbols/patcher_symbols.h"
#include "kernel/symbols/symtab.h"
#include "kernel/symbols/symtab_state.h"
#include "vorl/commonsyms.h"
#include "vorl/sysmem.h"

// The common-symbol table, filled slot by slot through gensym, so that each slot
// holds the same record as any later gensym of its text.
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

// The symbols built into the program and the ps_ pointers that name some of them.
// They never enter the buckets; mess_init places them in their own open-addressed table.
namespace {

constexpr const char *static_names[] = {
#include "kernel/symbols/static_symbols.inc"
};
static_assert(std::size(static_names) == vorl::symtab::static_symbol_count);

consteval std::size_t static_index(std::string_view name)
{
    for (std::size_t i = 0; i < std::size(static_names); ++i) {
        if (name == static_names[i])
            return i;
    }
    throw "not a static symbol";
}

consteval std::array<symbol, vorl::symtab::static_symbol_count> static_records()
{
    std::array<symbol, vorl::symtab::static_symbol_count> records{};
    for (std::size_t i = 0; i < records.size(); ++i)
        records[i] = {static_names[i], nullptr};
    return records;
}

static_assert(static_index("") == vorl::symtab::static_symbol_count - 1, "the empty symbol closes the array");

}  // namespace

namespace vorl::symtab {
constinit std::array<symbol, static_symbol_count> static_symbols = static_records();
}

symbol *ps_int = nullptr;
symbol *ps_bang = nullptr;
symbol *ps_float = nullptr;
symbol *ps_list = nullptr;
symbol *ps_set = nullptr;
symbol *ps_in1 = nullptr;
symbol *ps_in2 = nullptr;
symbol *ps_ft1 = nullptr;
symbol *ps_ft2 = nullptr;
symbol *ps_assist = nullptr;
symbol *ps_anything = nullptr;
symbol *ps_dblclick = nullptr;
symbol *ps_click = nullptr;
symbol *ps_enable = nullptr;
symbol *ps_update = nullptr;
symbol *ps_symbol = nullptr;
symbol *ps_monitor = nullptr;
symbol *ps_ = nullptr;

void symbols_init()
{
    struct named {
        symbol **pointer;
        std::size_t index;
    };
    static constexpr named pointers[] = {
        {&ps_int, static_index("int")},           {&ps_bang, static_index("bang")},
        {&ps_float, static_index("float")},       {&ps_list, static_index("list")},
        {&ps_set, static_index("set")},           {&ps_in1, static_index("in1")},
        {&ps_in2, static_index("in2")},           {&ps_ft1, static_index("ft1")},
        {&ps_ft2, static_index("ft2")},           {&ps_assist, static_index("assist")},
        {&ps_anything, static_index("anything")}, {&ps_dblclick, static_index("dblclick")},
        {&ps_click, static_index("click")},       {&ps_enable, static_index("enable")},
        {&ps_update, static_index("update")},     {&ps_symbol, static_index("symbol")},
        {&ps_monitor, static_index("monitor")},   {&ps_, static_index("")},
    };
    for (const named &p : pointers)
        *p.pointer = &vorl::symtab::static_symbols[p.index];
}

// Filling the patcher's symbol pointers.
#define VORL_PATCHER_SYMBOL(variable, text) symbol *variable = nullptr;
#include "kernel/symbols/patcher_symbols.inc"
#undef VORL_PATCHER_SYMBOL

#define VORL_KERNEL_PATCHER_SYMBOL(variable, text, translated) symbol *variable = nullptr;
#include "kernel/symbols/kernel_patcher_symbols.inc"
#undef VORL_KERNEL_PATCHER_SYMBOL

symbol *ps_All = nullptr;

namespace {

struct patcher_symbol {
    symbol **variable;
    const char *text;
    bool translated;
};

constexpr patcher_symbol patcher_set[] = {
#define VORL_PATCHER_SYMBOL(variable, text) {&variable, text, false},
#include "kernel/symbols/patcher_symbols.inc"
#undef VORL_PATCHER_SYMBOL
};

constexpr patcher_symbol kernel_set[] = {
#define VORL_KERNEL_PATCHER_SYMBOL(variable, text, translated) {&variable, text, translated},
#include "kernel/symbols/kernel_patcher_symbols.inc"
#undef VORL_KERNEL_PATCHER_SYMBOL
};

// Other threads may already read the pointers when a set is filled again, so a pointer is written
// only when it changes.
void fill(symbol *&variable, symbol *s)
{
    if (variable != s)
        variable = s;
}

template <std::size_t N>
void fill_set(const patcher_symbol (&set)[N])
{
    for (const patcher_symbol &p : set)
        fill(*p.variable, p.translated ? gensym_tr(p.text) : gensym(p.text));
}

}  // namespace

void jpatcher_syms_init() { fill_set(patcher_set); }

void jpatcher_kernel_syms_init()
{
    jpatcher_syms_init();
    fill_set(kernel_set);
    // Built in a string, so a translation of any length fits.
    const std::string all = std::string(gensym_tr("All")->name) + " \xE2\x96\xBE";
    fill(ps_All, gensym(all.c_str()));
}
