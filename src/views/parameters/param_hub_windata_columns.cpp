// param_hub_windata_columns.cpp: the parameters table's column list.
#include "views/parameters/param_hub_windata_columns.h"

#include <array>
#include <unordered_map>

namespace vorl::views::parameters {

namespace {

// Keeps the table's columns as one constant array and answers three questions about it: the whole
// list in display order, the column for a given symbol, and the columns whose cells depend on the
// record. The answers point into static storage, so callers may hold on to them and must not free
// them. The two symbol tables are built on their first call, which keeps gensym out of static
// initialisation. A column added to the array can be found by name at once, but it counts as an
// enabled one only if it is listed there too.
constexpr long kBox = cellkind_checkbox, kText = cellkind_text, kMenu = cellkind_menu;

// name, label, width / min / max, visible, numeric, hideable, sortable, draggable, auto-sized, text
// colour message, kind, short name.
constexpr windata_column kColumns[] = {
    {"tool", "", 21, 21, 21, true, false, false, false, false, false, false, kMenu, "tool"},
    {"parameter_order", "#", 30, 0, 9999, true, true, true, true, true, true, true, kText, "order"},
    {"parameter_linknames", "L", 20, 20, 20, false, true, true, false, true, false, false, kBox, "linknames"},
    {"parameter_longname", "Name", 100, 0, 9999, true, false, false, true, true, true, true, kText, "longname"},
    {"parameter_scriptname", "Scripting Name", 100, 0, 9999, false, false, true, true, true, true, true, kText,
     "scriptname"},
    {"parameter_shortname", "Short Name", 80, 0, 9999, true, false, true, true, true, true, true, kText, "shortname"},
    {"parameter_type", "Type", 50, 0, 9999, true, false, true, true, true, true, true, kMenu, "type"},
    {"parameter_range", "Range", 60, 0, 9999, true, false, true, true, true, true, true, kText, "range"},
    {"parameter_modmode", "Mod Mode", 80, 0, 9999, false, false, true, true, true, true, true, kMenu, "modmode"},
    {"parameter_modrange", "Mod Range", 80, 0, 9999, false, false, true, true, true, true, true, kText, "modrange"},
    {"parameter_invisible", "Visibility", 70, 0, 9999, true, false, true, true, true, true, true, kMenu, "invisible"},
    {"parameter_unitstyle", "Unit Style", 70, 0, 9999, true, false, true, true, true, true, true, kMenu, "unitstyle"},
    {"parameter_units", "Custom Units", 70, 0, 9999, false, false, true, true, true, true, true, kText, "units"},
    {"parameter_exponent", "Exponent", 60, 0, 9999, false, false, true, true, true, true, true, kText, "exponent"},
    {"parameter_steps", "Steps", 0, 0, 9999, false, true, true, true, true, true, true, kText, "steps"},
    {"parameter_speedlim", "Speedlim", 0, 0, 9999, false, true, true, true, true, true, true, kText, "speedlim"},
    {"parameter_defer", "D", 20, 20, 20, false, true, true, false, true, true, false, kBox, "defer"},
    {"parameter_annotation_name", "Info Title", 100, 20, 9999, false, false, true, true, true, true, true, kText,
     "annotation_name"},
    {"parameter_info", "Info", 100, 20, 9999, false, false, true, true, true, true, true, kText, "info"},
    {"parameter_initial_enable", "I", 20, 20, 20, true, true, true, false, true, false, false, kBox,
     "initial_enable"},
    {"parameter_initial", "Initial Value", 80, 0, 9999, true, true, true, true, true, true, true, kText, "initial"},
    {"parameter_zarnval", "Lin Value", 70, 0, 9999, false, true, true, true, true, true, true, kText, "zarnval"},
    {"parameter_vorlval", "Value", 100, 0, 9999, true, true, true, true, false, true, true, kText, "vorlval"},
};

}  // namespace

std::span<const windata_column> windata_columns() { return kColumns; }

// Works on pointers because gensym gives one symbol for one text. The key is the full attribute
// name: the symbol "parameter_type" finds its column, while the short name "type" gives null.
const windata_column *windata_column_named(symbol *name)
{
    // Asked for every cell drawn: looked up by symbol, not by text.
    static const std::unordered_map<symbol *, const windata_column *> by_name = [] {
        std::unordered_map<symbol *, const windata_column *> made;
        // The loop variable has to stay a reference: the map stores its address, which must be
        // that of the array element and not of a copy that ends with each pass.
        for (const windata_column &c : kColumns)
            made.emplace(gensym(c.name), &c);
        return made;
    }();
    const auto at = by_name.find(name);
    // An unknown symbol is an ordinary case and gives null, so callers have to test the result.
    return at == by_name.end() ? nullptr : at->second;
}

std::span<symbol *const> windata_enabled_columns()
{
    // The 18 must equal the number of names listed below. Five of the 23 columns are left out: the
    // tool, the order and the long, scripting and short names.
    static const std::array<symbol *, 18> names = [] {
        std::array<symbol *, 18> made{};
        const char *const listed[] = {"parameter_type", "parameter_initial_enable", "parameter_initial",
                                      "parameter_range", "parameter_unitstyle", "parameter_units",
                                      "parameter_exponent", "parameter_steps", "parameter_modmode",
                                      "parameter_modrange", "parameter_zarnval", "parameter_speedlim",
                                      "parameter_defer", "parameter_linknames", "parameter_invisible",
                                      "parameter_vorlval", "parameter_annotation_name", "parameter_info"};
        // The bound comes from the result array, not from the list of names, so a name added or
        // removed means changing the array's size as well.
        for (size_t i = 0; i < made.size(); ++i)
            made[i] = gensym(listed[i]);
        return made;
    }();
    return names;
}

}  // namespace vorl::views::parameters
