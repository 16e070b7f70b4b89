// client_cells.h: the client's answers for one column over many rows (a sort, the type-ahead cache):
// the method each "getcelltext" or "getcellvalue" message would reach is found once and called for
// every row, as the message would call it.
#pragma once

#include "views/dataview/client_call.h"
#include "vorl/dataview.h"

namespace vorl::views::dataview {

class ClientCells {
public:
    ClientCells(t_jdataview *dv, symbol *colname, symbol *message);
    // As jdataview_getcelltext and jdataview_getcellvalue, for rows of the column.
    void text(void *row, char *out, long size) const;
    void value(void *row, long *count, atom *values) const;

private:
    symbol *colname_;
    ClientCall call_;
};

}  // namespace vorl::views::dataview
