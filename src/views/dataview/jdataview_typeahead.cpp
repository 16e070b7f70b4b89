// jdataview_typeahead.cpp: selecting a row by typing the start of its text in the search column, and
// the return key handed to the client. The first letter typed builds a cache of the column's texts
// (open sections only); the letters after it search the cache without asking the client.
#include "views/dataview/client_cells.h"
#include "views/dataview/jdataview_record.h"
#include "views/dataview/typeahead_search.h"
#include "vorl/message.h"
#include "vorl/symbol.h"

namespace {

namespace dvs = vorl::views::dataview;
using vorl::views::NavEntry;

constexpr long cell_text_size = 512;

// The search column is used without a check, so the caller has to make sure there is one, as
// jdataview_keynavigate does.
void fetch_entries(t_jdataview *dv, std::vector<NavEntry> &entries)
{
    symbol *colname = dv->searchcolumn->name;
    // A column whose name is empty is asked for with a null name.
    if (colname && !colname->name[0])
        colname = nullptr;
    const dvs::ClientCells cells(dv, colname, gensym("getcelltext"));
    entries.clear();
    entries.reserve(static_cast<size_t>(jdataview_getnumrows(dv)));
    char text[cell_text_size];
    for (long s = 0; s < jdataview_numsections(dv); ++s) {
        t_jdv_section *section = jdataview_getnthsection(dv, s);
        if (!section->open)
            continue;
        // Each entry keeps the row pointer itself next to its text, so the cache has to be
        // forgotten once those rows are no longer valid.
        for (void *row : section->rows.rows()) {
            cells.text(row, text, cell_text_size);
            NavEntry &entry = entries.emplace_back();
            // The cached text is in upper case and cut to the size of the entry, which the search
            // has to allow for.
            dvs::copy_upper_case(entry.text, text, sizeof entry.text);
            entry.row = row;
        }
    }
}

}  // namespace

namespace vorl::views::dataview {

// Clearing built makes the next letter fetch the texts again. The sorted mark goes with it,
// because fetched entries arrive in section and row order.
void forget_navigation(t_jdataview *dv)
{
    vorl::views::NavCache &cache = dv->parts->navigation;
    cache.entries.clear();
    cache.built = false;
    cache.sorted = false;
}

}  // namespace vorl::views::dataview

// The cached texts belong to the previous column, so they are dropped even when the new column is
// null.
void jdataview_setsearchcolumn(t_jdataview *dv, t_jcolumn *column)
{
    dv->searchcolumn = column;
    dvs::forget_navigation(dv);
}

// The answer is 0 on every path, found or not, so a caller can't tell from it whether a row was
// selected. Null or empty text ends the search and drops the cache.
long jdataview_keynavigate(t_jdataview *dv, const char *text)
{
    if (!dv->searchcolumn)
        return 0;
    if (!text || !text[0]) {
        dvs::forget_navigation(dv);
        return 0;
    }
    vorl::views::NavCache &cache = dv->parts->navigation;
    if (!cache.built) {
        fetch_entries(dv, cache.entries);
        // This is set even when no entry was fetched, so an empty table is not walked again for
        // each further letter.
        cache.built = true;
    }
    void *row = dvs::typeahead_search(cache, text);
    if (!row)
        return 0;
    const t_celldesc cell = dvs::cell_of(dv, row, dv->searchcolumn->id, dv->numcolumns);
    for (vorl::views::DataViewView *view : dv->parts->views)
        view->scrollCellIntoView(cell);
    jdataview_selectcell(dv, dv->searchcolumn->name, row);
    return 0;
}

void jdataview_setreturnkeycolumn(t_jdataview *dv, t_jcolumn *column) { dv->returnkeycolumn = column; }
t_jcolumn *jdataview_getreturnkeycolumn(t_jdataview *dv) { return dv->returnkeycolumn; }
void jdataview_setreturnkeymessage(t_jdataview *dv, symbol *msg) { dv->returnkeymsg = msg; }

// The client's own answer is returned as a number, and 0 when there is no message or no client to
// send it to.
long jdataview_handlereturnkey(t_jdataview *dv, void *rowid)
{
    if (!dv->returnkeymsg || !dv->client)
        return 0;
    return reinterpret_cast<long>(object_method(dv->client, dv->returnkeymsg, rowid));
}
