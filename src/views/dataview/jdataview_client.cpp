// jdataview_client.cpp: calling the client's methods directly (one message, or one column over many
// rows), and the operations over rows built on the cell texts: the text of rows (as copied) and a
// message applied to rows or to their cells.
#include <cstring>
#include <string>

#include "views/dataview/client_cells.h"
#include "views/dataview/jdataview_record.h"
#include "vorl/message.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

namespace {

constexpr long cell_text_size = 512;

}  // namespace

namespace vorl::views::dataview {

ClientCall::ClientCall(t_jdataview *dv, symbol *message)
{
    // A message the client lacks would reach a stand-in that does nothing: the call stays empty instead.
    if (!message || !dv->client || !zgetfn(dv->client, message))
        return;
    fn_ = object_method_direct_getmethod(dv->client, message);
    receiver_ = object_method_direct_getobject(dv->client, message);
}

ClientCall column_call(t_jdataview *dv, symbol *colname, symbol *t_jcolumn::*message)
{
    t_jcolumn *column = jdataview_getnamedcolumn(dv, colname);
    return column ? ClientCall(dv, column->*message) : ClientCall();
}

ClientCells::ClientCells(t_jdataview *dv, symbol *colname, symbol *message)
    : colname_(colname), call_(dv, colname ? message : nullptr)
{
}

void ClientCells::text(void *row, char *out, long size) const
{
    if (out && size > 0)
        out[0] = 0;
    if (call_ && row)
        call_.call<void *>(colname_, row, out, size);
}

void ClientCells::value(void *row, long *count, atom *values) const
{
    if (call_ && row)
        call_.call<void *>(colname_, row, count, values);
}

}  // namespace vorl::views::dataview

void jdataview_gettextinrows(t_jdataview *dv, void **rows, const char *separator, char **text)
{
    if (!rows)
        return;
    std::string all;
    char cell[cell_text_size];
    for (; *rows; ++rows) {
        bool any = false;
        for (long i = 0; i < dv->numcolumns; ++i) {
            t_jcolumn *c = jdataview_getnthcolumn(dv, i);
            jdataview_getcelltext(dv, c ? c->name : nullptr, *rows, cell, cell_text_size);
            if (!cell[0])
                continue;
            if (any && separator)
                all += separator;
            all += cell;
            any = true;
        }
        if (any)
            all += '\r';
    }
    if (all.empty())
        return;
    *text = static_cast<char *>(sysmem_newptr(all.size() + 1));
    if (*text)
        std::memcpy(*text, all.c_str(), all.size() + 1);
}

void jdataview_applytorows(t_jdataview *dv, symbol *msg, long bycell, void **rows)
{
    if (!rows || !*rows || !dv->client)
        return;
    for (; *rows; ++rows) {
        if (!bycell) {
            object_method(dv->client, msg, *rows);
            continue;
        }
        for (long i = 0; i < dv->numcolumns; ++i)
            if (t_jcolumn *c = jdataview_getnthcolumn(dv, i))
                object_method(dv->client, msg, c->name, *rows);
    }
}

void jdataview_applytoselectedrows(t_jdataview *dv, symbol *msg, long bycell)
{
    void **rows = jdataview_getselectedrows(dv);
    jdataview_applytorows(dv, msg, bycell, rows);
    sysmem_freeptr(rows);
}
