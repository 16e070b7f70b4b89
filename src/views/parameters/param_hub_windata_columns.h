// param_hub_windata_columns.h: the columns of the parameters table, in their order, with what each
// starts with, the kind of its cells and the message names its cells answer under.
#pragma once

#include <span>

#include "vorl/dataview.h"
#include "vorl/symbol.h"

namespace vorl::views::parameters {

struct windata_column {
    const char *name;   // the parameter attribute shown, or "tool"
    const char *label;  // translated; empty for none
    long width, minwidth, maxwidth;  // 0: the widget's default
    bool visible, numeric, hideable, sortable, draggable, autosize, textcolor;
    long kind;          // cellkind_checkbox, cellkind_text or cellkind_menu
    const char *brief;  // the column's short name: its messages are "<brief>_rowcomponent", "<brief>_setvalue"
};

std::span<const windata_column> windata_columns();
// The column of that name, or null.
const windata_column *windata_column_named(symbol *name);
// The columns whose cells follow the record's type and owner (the others follow only the row).
std::span<symbol *const> windata_enabled_columns();

}  // namespace vorl::views::parameters
