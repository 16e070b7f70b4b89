// jdataview_questions.cpp: what the views and cells ask the client about a cell, a row or the view:
// texts, values, menus, colours, indentation, editability, components, clues and drag objects. Each
// question has the default the client gets when it lacks the message (or there is no client, column
// name or row), and none sends anything then.
#include "views/dataview/client_call.h"
#include "views/dataview/jdataview_record.h"
#include "views/glue/interface_clue.h"
#include "vorl/jcolor.h"
#include "vorl/symbol.h"

namespace {

using vorl::views::dataview::ClientCall;
using vorl::views::dataview::column_call;

// Empties a text buffer before the client is asked to fill it.
void empty(char *text, long size)
{
    // With a size of 0 there is not even room for the terminating zero.
    if (text && size > 0)
        text[0] = 0;
}

// Whether a question about a cell reaches the client at all.
bool asks(t_jdataview *dv, symbol *colname, void *rowid) { return colname && rowid && dv->client; }

// "getcellvalue" and the messages answering like it: count and atoms out.
long ask_with_two_outs(t_jdataview *dv, const char *message, symbol *colname, void *rowid, void *count, void *out)
{
    // Here -1 means the question could not be put, and 0 that it could, even if the client lacks
    // the message. So 0 does not prove that the outputs were written, and callers should set them
    // beforehand. The outputs are untyped because some messages fill an atom array and others hand
    // back a pointer to one.
    if (!asks(dv, colname, rowid))
        return -1;
    if (ClientCall call{dv, gensym(message)})
        call.call(colname, rowid, count, out);
    return 0;
}

}  // namespace

// The buffer is emptied before the checks, so it holds a valid string on the paths where the
// client is not asked. jdataview_gettextinrows ignores the result and relies on this to skip empty
// cells.
long jdataview_getcelltext(t_jdataview *dv, symbol *colname, void *rowid, char *text, long size)
{
    empty(text, size);
    if (!asks(dv, colname, rowid))
        return -1;
    if (ClientCall call{dv, gensym("getcelltext")})
        call.call(colname, rowid, text, size);
    return 0;
}

// Stricter than jdataview_getcelltext: a client that lacks the message gives -1 too, so 0 here
// means it was really asked.
long jdataview_getcelltextlength(t_jdataview *dv, symbol *colname, void *rowid, long *length)
{
    if (length)
        *length = 0;
    ClientCall call{dv, gensym("getcelltextlength")};
    if (!asks(dv, colname, rowid) || !call)
        return -1;
    call.call(colname, rowid, length);
    return 0;
}

long jdataview_getcellvalue(t_jdataview *dv, symbol *colname, void *rowid, long *count, atom *values)
{
    return ask_with_two_outs(dv, "getcellvalue", colname, rowid, count, values);
}

long jdataview_getcelldefaultvalue(t_jdataview *dv, symbol *colname, void *rowid, long *count, atom *values)
{
    return ask_with_two_outs(dv, "getcelldefaultvalue", colname, rowid, count, values);
}

long jdataview_getcellunitsyms(t_jdataview *dv, symbol *colname, void *rowid, long *count, atom **units)
{
    return ask_with_two_outs(dv, "getcellunitsyms", colname, rowid, count, units);
}

// The outputs are not preset, so a client without the message leaves the caller's values in place
// with a result of 0.
long jdataview_getcellmenu(t_jdataview *dv, symbol *colname, void *rowid, long *count, atom **items,
                           char **enabled, long *current)
{
    if (!asks(dv, colname, rowid))
        return -1;
    if (ClientCall call{dv, gensym("getcellmenu")})
        call.call(colname, rowid, count, items, enabled, current);
    return 0;
}

long jdataview_getcelltooltip(t_jdataview *dv, symbol *colname, void *rowid, t_rect *cell, char *text, long size)
{
    empty(text, size);
    if (!asks(dv, colname, rowid))
        return -1;
    if (ClientCall call{dv, gensym("getcelltooltip")})
        call.call(colname, rowid, cell, text, size);
    return 0;
}

// Concerns no cell, so having a client is the one condition.
long jdataview_getbackgroundtooltip(t_jdataview *dv, char *text, long size)
{
    empty(text, size);
    if (!dv->client)
        return -1;
    if (ClientCall call{dv, gensym("getbackgroundtooltip")})
        call.call(text, size);
    return 0;
}

// Without an answer *icon keeps the caller's value, which lets the caller put a default there
// first.
void jdataview_getcellicon(t_jdataview *dv, symbol *colname, void *rowid, void **icon)
{
    if (!icon || !asks(dv, colname, rowid))
        return;
    if (ClientCall call{dv, gensym("getcellicon")})
        call.call(colname, rowid, icon);
}

// Returns 0 whether or not the client was asked, so the caller must judge by the outputs, which it
// has to preset.
long jdataview_getcellfiletypes(t_jdataview *dv, symbol *colname, void *rowid, long *count, uint32_t **types,
                                char *third)
{
    if (asks(dv, colname, rowid))
        if (ClientCall call{dv, gensym("getcellfiletypes")})
            call.call(colname, rowid, count, types, third);
    return 0;
}

long jdataview_getcelldescription(t_jdataview *dv, symbol *colname, void *rowid, char **description)
{
    if (asks(dv, colname, rowid))
        if (ClientCall call{dv, gensym("getcelldescription")})
            call.call(colname, rowid, description);
    return 0;
}

// Null can mean that the client was not asked or that it answered null. Building the call just
// looks the method up; nothing is sent until call.call.
void *jdataview_getcellfilterval(t_jdataview *dv, symbol *colname, void *rowid)
{
    ClientCall call{dv, gensym("getcellfilterval")};
    return asks(dv, colname, rowid) && call ? call.call(colname, rowid) : nullptr;
}

// Cells are editable unless the client says otherwise. That includes a null row or column name,
// where it is not asked.
long jdataview_getcelleditable(t_jdataview *dv, symbol *colname, void *rowid)
{
    ClientCall call{dv, gensym("getcelleditable")};
    if (!asks(dv, colname, rowid) || !call)
        return 1;
    return call.call<long>(colname, rowid);
}

// Indentation is the column's spacing times the level the client reports: a spacing of 12 at level
// 2 gives 24. With zero spacing the client is not asked, as the product would be 0 anyway. Without
// a row or the message the level is 0.
double jdataview_getcellindent(t_jdataview *dv, symbol *colname, void *rowid)
{
    t_jcolumn *column = jdataview_getnamedcolumn(dv, colname);
    if (!column || column->indentspacing == 0)
        return 0;
    ClientCall call{dv, gensym("getcellindentlevel")};
    const long level = rowid && call ? call.call<long>(colname, rowid) : 0;
    return column->indentspacing * static_cast<double>(level);
}

void jdataview_getcelltextcolor(t_jdataview *dv, symbol *colname, void *rowid, t_jrgba *color)
{
    if (!color)
        return;
    // The theme's text colour goes in first, so the column's message needs to write a colour just
    // for the cells that differ.
    jcolor_getcolor(gensym("vorlwindow_posttext"), color, nullptr);
    if (!rowid)
        return;
    if (ClientCall call = column_call(dv, colname, &t_jcolumn::celltextcolormsg))
        call.call(colname, rowid, color);
}

void jdataview_getcelltextstyle(t_jdataview *dv, symbol *colname, void *rowid, long *style, long *second)
{
    *style = 0;
    *second = 0;
    if (!rowid)
        return;
    // The message name comes from the column, so two columns can be styled by different client
    // methods. A column without one leaves both outputs at 0.
    if (ClientCall call = column_call(dv, colname, &t_jcolumn::celltextstylemsg))
        call.call(colname, rowid, style, second);
}

// A client with this message decides the colour alone: the alternating colours are not filled in
// first, so it must write one for each row it is asked about. Otherwise odd rows take rowcolor1
// and even rows rowcolor2.
void jdataview_getrowcolor(t_jdataview *dv, void *rowid, long isodd, t_jrgba *color)
{
    if (ClientCall call{dv, gensym("getrowcolor")}) {
        call.call(rowid, isodd, color);
        return;
    }
    *color = isodd ? dv->rowcolor1 : dv->rowcolor2;
}

// Looks the message up without sending it. The test matters because jdataview_getcellcolor leaves
// the colour unset when the client lacks the message.
long jdataview_colorbycell(t_jdataview *dv) { return ClientCall(dv, gensym("getcellcolor")) ? 1 : 0; }

void jdataview_getcellcolor(t_jdataview *dv, symbol *colname, void *rowid, long isodd, t_jrgba *color)
{
    if (ClientCall call{dv, gensym("getcellcolor")})
        call.call(colname, rowid, isodd, color);
}

long jdataview_getcellcomponent(t_jdataview *dv, symbol *colname, void *rowid, long *options, symbol **optionsym)
{
    if (!asks(dv, colname, rowid))
        return cellkind_none;
    // Starts as no component, so a client method that writes nothing leaves the cell without one.
    // The two option outputs have no such default and keep the caller's values.
    long kind = cellkind_none;
    if (ClientCall call = column_call(dv, colname, &t_jcolumn::rowcomponentmsg))
        call.call(colname, rowid, &kind, options, optionsym);
    return kind;
}

void jdataview_clientpaintcell(t_jdataview *dv, symbol *msg, object *patcherview, symbol *colname, void *rowid,
                               int width, int height, long selected, long index)
{
    if (!asks(dv, colname, rowid))
        return;
    // The order differs from this function's own parameters: selected and index go before the
    // size. The size is sent as doubles, so a width of 80 arrives as 80.0, and the client's method
    // must be declared to match.
    if (ClientCall call{dv, msg})
        call.call(patcherview, colname, rowid, selected, index, static_cast<double>(width), static_cast<double>(height));
}

void jdataview_getcellclue(t_jdataview *dv, symbol *colname, void *rowid, char **text)
{
    if (!rowid)
        return;
    // The client's method also fills in a headline and two flags. They need somewhere to go, but
    // just the text is passed on. Without the message *text is left as it was.
    if (ClientCall call = column_call(dv, colname, &t_jcolumn::cellcluemsg)) {
        char *headline = nullptr;
        char ismessage = 0, usertext = 0;
        call.call(colname, rowid, &headline, text, &ismessage, &usertext);
    }
}

// The column itself is passed, not its name, and null stands where jdataview_getcellclue passes
// the row. Both outputs are null if the client does not answer.
void jdataview_getcolumnheaderclue(t_jdataview *dv, t_jcolumn *column, char **headline, char **text)
{
    *headline = nullptr;
    *text = nullptr;
    ClientCall call{dv, dv->columnheadercluemsg};
    if (!call)
        return;
    char ismessage = 0;
    call.call(column, nullptr, headline, text, &ismessage);
    // With ismessage set, the two strings are names to look up, and the texts found replace them.
    // Both must be present, since both are made into symbols.
    if (*headline && *text && ismessage)
        interface_clue_getmessage(gensym(*headline), gensym(*text), headline, text);
}

// The row id is passed on unchecked, so the client's method may receive null.
void *jdataview_getrowobject(t_jdataview *dv, void *rowid)
{
    ClientCall call{dv, gensym("getrowobject")};
    return call ? call.call(rowid) : nullptr;
}

void *jdataview_getdragreceiver(t_jdataview *dv)
{
    ClientCall call{dv, gensym("dragreceiver")};
    return call ? call.call() : nullptr;
}

// A client without the message counts as not painting over children. The painting itself is a
// separate message, sent by jdataview_paintoverchildren, which does not check this answer.
long jdataview_getpaintoverchildren(t_jdataview *dv)
{
    ClientCall call{dv, gensym("haspaintoverchildren")};
    return call ? call.call<long>() : 0;
}

void jdataview_paintoverchildren(t_jdataview *dv, object *patcherview)
{
    if (ClientCall call{dv, gensym("performpaintoverchildren")})
        call.call(patcherview);
}

// Asks for the menu through the message set on the column; the choice goes back through
// jdataview_cellcolumnmenuresult. If the column or the client has no such message, the outputs are
// untouched, so the caller must preset the count.
void jdataview_getcolumnmenuforcell(t_jdataview *dv, symbol *colname, void *rowid, long *count, atom **items,
                                    char **enabled)
{
    if (ClientCall call = column_call(dv, colname, &t_jcolumn::custommenu_setmsg))
        call.call(colname, rowid, count, items, enabled);
}

// Uses a second message of the same column. A column can have a menu message without this one, and
// the choice is then dropped silently.
void jdataview_cellcolumnmenuresult(t_jdataview *dv, symbol *colname, void *rowid, long result)
{
    if (ClientCall call = column_call(dv, colname, &t_jcolumn::custommenu_resultmsg))
        call.call(colname, rowid, result);
}
