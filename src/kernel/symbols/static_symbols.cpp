// static_symbols.cpp: the symbols built into the program and the ps_ pointers that name some of them.
// They never enter the buckets; mess_init places them in their own open-addressed table.
#include <iterator>
#include <string_view>

#include "kernel/symbols/symtab.h"
#include "kernel/symbols/symtab_state.h"

namespace {

// Builds the records of the built-in symbols at compile time and aims the ps_ pointers at some of
// them. A name's position in the included list is also its record's index in static_symbols, which
// ties list, records and pointers together. The pointers stay null until symbols_init runs;
// mess_init calls it before hashing the same records into the lookup table.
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
    // Reaching a throw during compile-time evaluation is an error, so a name absent from the list
    // stops the build instead of giving a wrong index.
    throw "not a static symbol";
}

consteval std::array<symbol, vorl::symtab::static_symbol_count> static_records()
{
    std::array<symbol, vorl::symtab::static_symbol_count> records{};
    for (std::size_t i = 0; i < records.size(); ++i)
        records[i] = {static_names[i], nullptr};
    return records;
}

// The search returns the first match, so this also proves that no earlier entry is empty.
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
    // gensym finds these same records through the static table, so after start-up ps_int and
    // gensym("int") are one address and can be compared as pointers.
    for (const named &p : pointers)
        *p.pointer = &vorl::symtab::static_symbols[p.index];
}
