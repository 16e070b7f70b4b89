// jdataview_reports.cpp: what the views and cells tell the client: new cell values inside the bracket
// of a user change, clicks, the mouse entering, moving in and leaving cells (with the cell's clue in
// the clue bar), focus, the font menu's row, the font panel's target and the modal state.
#include "views/dataview/client_call.h"
#include "views/dataview/jdataview_record.h"
#include "views/fontpanel/fontpanel.h"
#include "views/glue/interface_clue.h"
#include "vorl/attribute.h"
#include "vorl/sysmem.h"

namespace {

using vorl::views::dataview::ClientCall;

// The cell's column's message to the client: empty for an unknown column, one without that message,
// a missing row or no client.
ClientCall column_call(t_jdataview *dv, symbol *colname, void *rowid, symbol *t_jcolumn::*message)
{
    // The member pointer picks which of the column's messages to send, so one helper serves every
    // report below. The null-row test here is the only one for callers such as jdataview_cellmove,
    // which don't check the row themselves.
    return rowid ? vorl::views::dataview::column_call(dv, colname, message) : ClientCall();
}

// The cell's clue, asked of the client, in the clue bar.
void show_cell_clue(t_jdataview *dv, symbol *colname, void *rowid)
{
    ClientCall call = column_call(dv, colname, rowid, &t_jcolumn::cellcluemsg);
    if (!call)
        return;
    // These start null and zero because the client fills them through the pointers. If it leaves
    // the headline or the text null, the clue bar keeps what it shows.
    char *headline = nullptr;
    char *text = nullptr;
    char ismessage = 0, usertext = 0;
    call.call(colname, rowid, &headline, &text, &ismessage, &usertext);
    if (!headline || !text)
        return;
    // A message clue goes out as two symbols and leaves usertext unused; a plain clue passes the
    // text itself along with that flag.
    if (ismessage)
        interface_clue_writemessage(gensym(headline), gensym(text));
    else
        interface_clue_writetext(usertext, 0, headline, text);
}

}  // namespace

// Does nothing without a row, a client or a known column. The values are passed through as they
// came; nothing is stored in the dataview, so the client holds the data.
void jdataview_setcellvalue(t_jdataview *dv, symbol *colname, void *rowid, long count, atom *values)
{
    if (!rowid || !dv->client || !jdataview_getnamedcolumn(dv, colname))
        return;
    if (ClientCall call = column_call(dv, colname, rowid, &t_jcolumn::valuemsg))
        call.call(colname, rowid, count, values);
    // Runs even when the column has no valuemsg. The redraw is deferred to the main thread and
    // comes after the client has been given the new value.
    jdataview_redrawcell(dv, colname, rowid);
}

// Opens the bracket that jdataview_endcellchange closes. An unknown column leaves inchange alone,
// while a known column without a beginchangemsg still sets it.
void jdataview_begincellchange(t_jdataview *dv, symbol *colname, void *rowid)
{
    if (!jdataview_getnamedcolumn(dv, colname))
        return;
    if (ClientCall call = column_call(dv, colname, rowid, &t_jcolumn::beginchangemsg))
        call.call(colname, rowid);
    // Set only after the client's begin message has returned, so that handler still sees the
    // earlier state.
    dv->inchange = 1;
}

void jdataview_endcellchange(t_jdataview *dv, symbol *colname, void *rowid)
{
    if (!jdataview_getnamedcolumn(dv, colname))
        return;
    // Cleared before the end message, so the client's handler already runs outside the change.
    dv->inchange = 0;
    if (ClientCall call = column_call(dv, colname, rowid, &t_jcolumn::endchangemsg))
        call.call(colname, rowid);
}

// Sent under one fixed name whatever the column, unlike jdataview_cellclick, which uses the
// column's own message. The coordinates arrive as doubles, so the client's method must declare
// them so.
void jdataview_doubleclick(t_jdataview *dv, symbol *colname, void *rowid, long x, long y, t_rect *cell)
{
    if (!colname || !rowid)
        return;
    if (ClientCall call{dv, gensym("doubleclick")})
        call.call(colname, rowid, static_cast<double>(x), static_cast<double>(y), cell);
}

void jdataview_contextualclick(t_jdataview *dv, symbol *colname, void *rowid)
{
    if (!colname || !rowid)
        return;
    if (ClientCall call{dv, gensym("contextualclick")})
        call.call(colname, rowid);
}

// The client's answer is the result; 0 also stands for a column without a cellclickmsg or a
// missing row.
long jdataview_cellclick(t_jdataview *dv, symbol *colname, void *rowid, long x, long y, t_rect *cell)
{
    ClientCall call = column_call(dv, colname, rowid, &t_jcolumn::cellclickmsg);
    return call ? call.call<long>(colname, rowid, static_cast<double>(x), static_cast<double>(y), cell) : 0;
}

long jdataview_cellenter(t_jdataview *dv, symbol *colname, void *rowid, long x, long y)
{
    if (!jdataview_getnamedcolumn(dv, colname))
        return 0;
    // The clue depends only on cellcluemsg, so it is shown even when the column has no
    // cellentermsg.
    show_cell_clue(dv, colname, rowid);
    ClientCall call = column_call(dv, colname, rowid, &t_jcolumn::cellentermsg);
    return call ? call.call<long>(colname, rowid, static_cast<double>(x), static_cast<double>(y)) : 0;
}

void jdataview_cellexit(t_jdataview *dv, symbol *colname, void *rowid, long x, long y)
{
    // Comes before any check, so the clue goes even if the column is unknown or has no
    // cellexitmsg.
    interface_clue_clear(nullptr, 1);
    if (ClientCall call = column_call(dv, colname, rowid, &t_jcolumn::cellexitmsg))
        call.call(colname, rowid, static_cast<double>(x), static_cast<double>(y));
}

void jdataview_cellmove(t_jdataview *dv, symbol *colname, void *rowid, long x, long y)
{
    if (ClientCall call = column_call(dv, colname, rowid, &t_jcolumn::cellmovedmsg))
        call.call(colname, rowid, static_cast<double>(x), static_cast<double>(y));
}

void jdataview_focusgained(t_jdataview *dv, object *patcherview)
{
    if (ClientCall call{dv, gensym("focusgained")})
        call.call(patcherview);
}

void jdataview_focuslost(t_jdataview *dv, object *patcherview)
{
    if (ClientCall call{dv, gensym("focuslost")})
        call.call(patcherview);
}

void jdataview_setfontmenurow(t_jdataview *dv, void *rowid)
{
    if (ClientCall call{dv, gensym("fontmenu_row")})
        call.call(rowid);
}

// Asks the client for its font settings and passes them to the font panel. A client without
// getfonttarget, or one that gives no atoms, leaves the panel untouched and unshown.
void jdataview_updatefontpanelforclient(t_jdataview *dv, long show)
{
    ClientCall call{dv, gensym("getfonttarget")};
    if (!call)
        return;
    long count = 0;
    atom *atoms = nullptr;
    object *target = nullptr;
    call.call(&count, &atoms, &target);
    if (!count || !atoms)
        return;
    object *panel = fontpanel_getinstance();
    // The panel gets its values before it may be shown. The count travels as a pointer-sized
    // argument, like the others.
    object_method(panel, gensym("set"), reinterpret_cast<void *>(count), atoms, target);
    if (show)
        object_method(panel, gensym("show"));
    // The client hands over ownership of the atom block, so it must come from the sysmem allocator
    // and the client must not keep using it.
    sysmem_freeptr(atoms);
}

// Sets an attribute on the client instead of sending a message; any nonzero way becomes 1.
void jdataview_entermodalstate(t_jdataview *dv, long way)
{
    if (dv->client)
        object_attr_setchar(dv->client, gensym("modal"), way ? 1 : 0);
}
