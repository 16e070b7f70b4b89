// parameter_symtab.cpp: the info-number tables, made once and read without a lock afterwards.
#include "parameters/symbols/parameter_symtab.h"

#include <array>
#include <atomic>
#include <mutex>
#include <unordered_map>

#include "vorl/commonsyms.h"
#include "vorl/symbol.h"

namespace {

// Numbers 0 to 45; null marks the unassigned ones (19, 40, 41, 42).
constexpr const char *k_names[] = {
    "parameter_vorlval", "parameter_type", "parameter_type_enable", "parameter_order", "parameter_longname",
    "parameter_shortname", "parameter_mmin", "parameter_mmax", "parameter_enum", "parameter_modmode",
    "parameter_modmin", "parameter_modmax", "parameter_initial_enable", "parameter_initial",
    "parameter_initial_editable", "parameter_unitstyle", "parameter_exponent", "parameter_steps",
    "parameter_speedlim", nullptr, "parameter_units", "parameter_info", "parameter_focus",
    "parameter_invisible", "parameter_automation_value", "parameter_automation_state",
    "parameter_clipmodulation_value", "parameter_dirty", "parameter_assignment_text_midi",
    "parameter_assignment_text_key", "parameter_assignment_text_macro", "parameter_learning_mode",
    "parameter_fileref_path", "parameter_fileref_displaypath", "parameter_fileref_displayname",
    "devicestatechanged", "parameter_defer", "parameter_mapping_index", "parameter_noblobcache",
    "parameter_range", nullptr, nullptr, nullptr, "parameter_osc_enabled", "parameter_osc_name",
    "parameter_osc_valuemode",
};
// A name's position is its info number, so a new name goes at the end or into a null place;
// inserting one in the middle would shift every later number. With 0 to 45 listed this comes to
// 46.
constexpr long k_count = static_cast<long>(std::size(k_names));

struct Tables {
    // Starts out all null, and a null entry is what marks a number as unassigned.
    std::array<symbol *, k_count> by_number{};
    // Keyed by symbol pointer, not by text, which relies on gensym giving the same symbol for the
    // same name.
    std::unordered_map<symbol *, long> by_symbol;
};

// Null until the tables are complete; both lookups treat null as "nothing known yet".
std::atomic<Tables *> s_tables{nullptr};

}  // namespace

void parameter_symtab_init(void)
{
    static std::once_flag once;
    std::call_once(once, [] {
        auto *tables = new Tables;  // kept for the life of the program, read by every parameter
        // Keeps the two directions consistent: number 19 gives the empty symbol, and the empty
        // symbol gives -1.
        tables->by_symbol[gensym("")] = -1;
        for (long i = 0; i < k_count; ++i) {
            if (!k_names[i])
                continue;
            symbol *name = gensym(k_names[i]);
            tables->by_number[static_cast<std::size_t>(i)] = name;
            tables->by_symbol[name] = i;
        }
        // Published only after the last entry is written. The release pairs with the acquire in
        // the lookups, so a reader that sees the pointer also sees filled tables.
        s_tables.store(tables, std::memory_order_release);
    });
}

symbol *object_parameter_type2symbol(long info)
{
    const Tables *tables = s_tables.load(std::memory_order_acquire);
    // The range tests must come before the index: 46 or -1 would read outside the array.
    if (!tables || info < 0 || info >= k_count || !tables->by_number[static_cast<std::size_t>(info)])
        return gensym("");
    return tables->by_number[static_cast<std::size_t>(info)];
}

long object_parameter_symbol2type(symbol *name)
{
    const Tables *tables = s_tables.load(std::memory_order_acquire);
    if (!tables || !name)
        return -1;
    // Uses find because the table is shared without a lock; a lookup must not insert anything.
    const auto found = tables->by_symbol.find(name);
    return found == tables->by_symbol.end() ? -1 : found->second;
}
