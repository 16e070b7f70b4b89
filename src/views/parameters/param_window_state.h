// param_window_state.h: the parameters window's state file, "parameter_window.json" in the preferences
// folder: the rectangle of the next window and the table's visible columns (names and widths, in their
// order) with its sort.
#pragma once

#include <array>

#include "views/parameters/param_hub_windata.h"
#include "vorl/dictionary.h"

namespace vorl::views::parameters {

// The file's dictionary (the caller frees it), or null without a preferences folder or a file, and for
// a file larger than 64 KiB or that holds no dictionary (both logged).
_dictionary *read_window_state();
// The saved rectangle of the dictionary into rect, when it has one.
void take_rect(_dictionary *saved, std::array<double, 4> &rect);
// The columns and sort of the dictionary onto the table, with its column changes unreported meanwhile.
void restore_columns(t_param_hub_windata *table, _dictionary *saved);
// Writes the rectangle and the table's column state; nothing without a preferences folder.
void write_window_state(const std::array<double, 4> &rect, t_param_hub_windata *table);

}  // namespace vorl::views::parameters
