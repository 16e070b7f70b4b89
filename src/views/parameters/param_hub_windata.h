// param_hub_windata.h: the parameters table, the box "param_hub_windata" that fills a parameters window:
// one row per parameter of a hub, one column per parameter attribute, every edit handed to the patcher
// controller as one undoable attribute change, rows and cells following the hub's notifications.
//
// A row is a parameter record, but the table never trusts one it holds: every use resolves the row
// through the hub's current list (a record the hub no longer lists is treated as gone and its row
// dropped at the next change), so that a record the hub freed or replaced is never read.
#pragma once

#include "parameters/record/param_object.h"
#include "views/parameters/table_box.h"
#include "vorl/jfont.h"



struct t_param_hub_windata {
    t_param_table_box head;
    object *hub;             // attached while the window lets the table hear it
    char disabled;           // the patcher cannot be saved: nothing is editable
    char restoring;          // column changes are not reported
    char floatprecision;     // six decimals instead of two
    char sort_forward;       // the direction of the sort in progress
    char sorting;            // a sort is in progress
    t_jtextlayout *toolmark; // the tool cell's letter, made at the first paint
};

// Registers "param_hub_windata" in "box", once.
void param_hub_windata_initclass();

namespace vorl::views::parameters {

// The record the row stands for while the hub still lists it, else null.
_param_object *windata_resolve(t_param_hub_windata *x, void *row);
// Enables the row and the cells of its record as the table's disabled flag and the record allow.
void param_hub_windata_enable_cells(t_param_hub_windata *x, _param_object *r);
// The same for every row.
void param_hub_windata_enable_rows(t_param_hub_windata *x);
// Replaces the rows by these records, each enabled (the search and the window's fill).
void windata_setrows(t_param_hub_windata *x, long count, _param_object *const *records);
// Starts or stops hearing the hub.
void windata_listen(t_param_hub_windata *x, object *hub);
// Sets the disabled flag, redrawing every row.
void windata_setdisabled(t_param_hub_windata *x, char disabled);

// The cell answers and edits (param_hub_windata_cells.cpp, param_hub_windata_edits.cpp).
void windata_add_cell_methods(vorlclass *c);
void windata_add_edit_methods(vorlclass *c);
// The cell text of a record: what the column shows for it.
void windata_celltext(t_param_hub_windata *x, symbol *colname, _param_object *r, char *text, long size);

}  // namespace vorl::views::parameters
