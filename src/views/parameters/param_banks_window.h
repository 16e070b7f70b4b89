// param_banks_window.h: the parameter banks window, class "param_banks_window" in "nobox", and its
// table, the box "param_banks_windata": one row per bank of a hub with its name and eight slots, edited
// in place and handed to the hub as whole bank records; commands add and remove banks and undo and
// redo in the patcher that holds the hub.
//
// A row is the bank's index (plus one, so that no row is null), never the hub's bank record: every use
// finds the bank in the hub's list again, and the rows are rebuilt after each change the hub reports,
// so that a bank the hub replaced or deleted is never read.
#pragma once

#include "views/parameters/table_box.h"
#include "vorl/object.h"
#include "vorl/qelem.h"

struct param_bank;

struct t_param_banks_windata {
    t_param_table_box head;
    object *hub;    // the hub whose banks the rows name; set by the window
    char reentry;   // set while an edit is handed on
};

struct t_param_banks_window {
    object ob;
    object *patcher;  // owned
    object *view;
    t_param_banks_windata *table;
    object *hub;
    qelem *rebuild;   // rebuilds the rows once the change that asked for it is over
};

// Registers "param_banks_window" and "param_banks_windata", once; the table's class alone.
void param_banks_window_initclass();
void param_banks_windata_initclass();


namespace vorl::views::parameters {

// The table's rows rebuilt from the hub's banks, in bank order.
void banks_windata_rebuild(t_param_banks_windata *x);
// The bank a row names, or null when the hub has no bank of that index.
param_bank *banks_windata_resolve(t_param_banks_windata *x, void *row);
// The bank of an index as a row, and back.
void *banks_row(long index);
long banks_row_index(void *row);

}  // namespace vorl::views::parameters
