// parameter_map_window.h: the mappings window, class "parameter_map_window" in "nobox", and its table,
// the box "parameter_map_windata": the mappings of one top-level patcher, one row per mapping of the
// source type the window's filter tab shows ("MIDI" or "Keyboard"), switched on and off, retargeted and
// edited in place as undoable edits of the patcher, deleted, saved and loaded.
//
// A row never holds a mapping record: the table may free and replace records on another thread. It
// holds the mapping's source type and parameter name, finds a copy of its record under the table's read
// lock at every use, and the rows are rebuilt whenever the table says its mappings changed.
#pragma once

#include <vector>

#include "parameters/mappings/parameter_map.h"
#include "views/parameters/table_box.h"
#include "vorl/object.h"
#include "vorl/qelem.h"

// A row: the key of one mapping, and the copy of its record read at the last use.
struct t_parameter_map_row {
    symbol *srctype;
    symbol *dstname;
    _parameter_mapinfo record;
};

struct t_parameter_map_windata {
    t_param_table_box head;
    char guard;  // set while an edit is applied
    // The row to select once the rows follow an edit: its record's source and parameter, and the column.
    symbol *reselect_type;
    symbol *reselect_src;
    symbol *reselect_dst;
    symbol *reselect_column;
    qelem *reselect;
};

struct t_parameter_map_window {
    object ob;
    object *patcher;         // the top-level patcher whose mappings are shown
    object *windowpatcher;   // owned
    object *view;
    t_parameter_map_windata *table;
    object *tab;
    object *line;
    symbol *filter;          // the source type shown
    std::vector<t_parameter_map_row> *rows;  // every mapping of the table, the shown ones among them
};

// Registers both classes, once; the table's class alone.
void parameter_map_window_initclass();
void parameter_map_windata_initclass();

namespace vorl::views::mappings {

// A copy of the row's mapping into the row (and out when given): false when the patcher has it no more.
bool map_row_resolve(t_parameter_map_windata *x, void *row, _parameter_mapinfo *out = nullptr);
// The window's patcher of a table, or null.
object *map_table_patcher(t_parameter_map_windata *x);
// The table's rows: the window's rows of its filter, in the table's order.
void map_table_fill(t_parameter_map_window *x);

}  // namespace vorl::views::mappings
