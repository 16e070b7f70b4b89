// jdataview_client.cpp: asking the client for cell texts and values, and the operations over rows
// built on them: the text of rows (as copied) and a message applied to rows or to their cells.
#include <cstring>
#include <string>

#include "kernel/base/method_cast.h"
#include "views/dataview/client_cells.h"
#include "views/dataview/jdataview_record.h"
#include "vorl/message.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

namespace {

constexpr long cell_text_size = 512;

void *as_value(long n) { return reinterpret_cast<void *>(n); }

using text_fn = void *(*)(void *, symbol *, void *, char *, long);
using value_fn = void *(*)(void *, symbol *, void *, long *, atom *);

}  // namespace

namespace vorl::views::dataview {

ClientCells::ClientCells(t_jdataview *dv, symbol *colname, symbol *message) : colname_(colname)
{
    if (!colname || !dv->client)
        return;
    fn_ = object_method_direct_getmethod(dv->client, message);
    receiver_ = object_method_direct_getobject(dv->client, message);
}

void ClientCells::text(void *row, char *out, long size) const
{
    if (out && size > 0)
        out[0] = 0;
    if (fn_ && row)
        vorl::as_fn<text_fn>(fn_)(receiver_, colname_, row, out, size);
}

void ClientCells::value(void *row, long *count, atom *values) const
{
    if (fn_ && row)
        vorl::as_fn<value_fn>(fn_)(receiver_, colname_, row, count, values);
}

}  // namespace vorl::views::dataview

long jdataview_getcelltext(t_jdataview *dv, symbol *colname, void *rowid, char *text, long size)
{
    if (text && size > 0)
        text[0] = 0;
    if (!colname || !rowid || !dv->client)
        return -1;
    static symbol *const getcelltext = gensym("getcelltext");
    object_method(dv->client, getcelltext, colname, rowid, text, as_value(size));
    return 0;
}

long jdataview_getcellvalue(t_jdataview *dv, symbol *colname, void *rowid, long *count, atom *values)
{
    if (!colname || !rowid || !dv->client)
        return -1;
    static symbol *const getcellvalue = gensym("getcellvalue");
    object_method(dv->client, getcellvalue, colname, rowid, count, values);
    return 0;
}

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
