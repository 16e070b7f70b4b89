// jdataview_selection.cpp: selection. The views hold it; the dataview selects rows and cells in all
// of them, reads it from one, tells the client what the user selected and keeps every view showing
// the selection of the view the user changed.
#include "views/dataview/jdataview_record.h"
#include "vorl/message.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

namespace {

namespace dvs = vorl::views::dataview;
using vorl::views::DataViewView;

// The array comes from dvs::row_array and is the caller's to free, as remove_selected does with
// sysmem_freeptr. Without a view the answer is null, so a caller has to test it before walking the
// rows.
void **selection_of(DataViewView *view) { return view ? dvs::row_array(view->selectedRows()) : nullptr; }
long count_of(DataViewView *view) { return view ? static_cast<long>(view->selectedRows().size()) : 0; }

// Tells the client a cell was selected, when it listens and both are given.
void tell_selected(t_jdataview *dv, symbol *colname, void *rowid)
{
    // A missing column name or row id leaves the client untold, though select_cell has by then
    // already notified the views.
    if (colname && rowid && dvs::client_has(dv, gensym("selected")))
        object_method(dv->client, gensym("selected"), colname, rowid);
}

// The views hear first and the client second. The notification carries the address of a local
// cell, so a receiver may read it only while the call lasts.
void select_cell(t_jdataview *dv, const char *notification, symbol *colname, void *rowid)
{
    t_celldesc cell = dvs::cell_of(dv, rowid, dvs::column_id(dv, colname));
    dvs::notify(dv, notification, &cell);
    tell_selected(dv, colname, rowid);
}

// With two or more views, the others copy the active view's selection; the changes that brings back
// here are ignored meanwhile.
void sync_views(t_jdataview *dv)
{
    auto &views = dv->parts->views;
    if (views.size() < 2)
        return;
    // The active view is kept as an index and checked at both ends, so a stale or negative one
    // yields null instead of reading past the list. The notification still goes out then, with
    // null as its argument.
    DataViewView *active = dv->activeview >= 0 && dv->activeview < static_cast<int64_t>(views.size())
                               ? views[static_cast<size_t>(dv->activeview)]
                               : nullptr;
    // While this is set, jdataview_selected, jdataview_selectedrow and jdataview_unselected return
    // at once. Without it each copying view would tell the client again and start another round of
    // syncing.
    dv->syncing = 1;
    dvs::notify(dv, "syncselected", active);
    dv->syncing = 0;
}

void remove_selected(t_jdataview *dv, DataViewView *view)
{
    // The selection is copied out before anything changes, because removing rows and deselecting
    // would alter what the view reports.
    void **rows = selection_of(view);
    if (!rows)
        return;
    long count = 0;
    // A null entry ends the array, so its length is counted here for the removal.
    while (rows[count])
        ++count;
    if (t_jdv_section *first = jdataview_getnthsection(dv, 0))
        first->rows.remove(count, rows);
    dvs::notify(dv, "numrowschanged");
    // Every view drops its selection, not just the one the rows were read from, since the others
    // may have shown the same rows selected.
    for (DataViewView *each : dv->parts->views)
        each->deselectAll();
    sysmem_freeptr(rows);
}

}  // namespace

void **jdataview_getselectedrows(t_jdataview *dv) { return selection_of(dvs::active_view(dv)); }
void **jdataview_getselectedrowsforview(t_jdataview *dv, object *patcherview)
{
    return selection_of(dvs::view_for(dv, patcherview));
}
long jdataview_selectedrowcount(t_jdataview *dv) { return count_of(dvs::active_view(dv)); }
long jdataview_selectedrowcountforview(t_jdataview *dv, object *patcherview)
{
    return count_of(dvs::view_for(dv, patcherview));
}
long jdataview_has_selection(t_jdataview *dv) { return count_of(dvs::active_view(dv)) > 0 ? 1 : 0; }

void jdataview_deleteselectedrows(t_jdataview *dv) { remove_selected(dv, dvs::active_view(dv)); }
void jdataview_deleteselectedrowsforview(t_jdataview *dv, object *patcherview)
{
    remove_selected(dv, dvs::view_for(dv, patcherview));
}

// A null rowid selects the first list row in every view and drops the other selected rows,
// whatever deselectothers says.
void jdataview_selectrow(t_jdataview *dv, void *rowid, long deselectothers)
{
    if (!rowid) {
        for (DataViewView *view : dv->parts->views)
            view->selectListRow(0, true);
        return;
    }
    const t_celldesc cell = dvs::cell_of(dv, rowid, -1);
    // Each view maps section and row to its own list row. A negative answer means that the view
    // has no such list row, and its selection stays as it was.
    for (DataViewView *view : dv->parts->views)
        if (const long listrow = view->listRowOf(cell.section, cell.row); listrow >= 0)
            view->selectListRow(listrow, deselectothers != 0);
}

void jdataview_selectnone(t_jdataview *dv)
{
    for (DataViewView *view : dv->parts->views)
        view->deselectAll();
}

void jdataview_selectcell(t_jdataview *dv, symbol *colname, void *rowid)
{
    select_cell(dv, "selectcell", colname, rowid);
}

// The row is selected in the one view first, replacing that view's selection, and then the cell is
// announced to all views and the client. The announcement also happens when no view is found for
// the patcherview.
void jdataview_selectcellinview(t_jdataview *dv, object *patcherview, symbol *colname, void *rowid)
{
    if (DataViewView *view = dvs::view_for(dv, patcherview)) {
        const t_celldesc cell = dvs::cell_of(dv, rowid, -1);
        if (const long listrow = view->listRowOf(cell.section, cell.row); listrow >= 0)
            view->selectListRow(listrow, true);
    }
    jdataview_selectcell(dv, colname, rowid);
}

// With three row ids the views get "selectcell" once and "appendselectcell" twice, and a listening
// client hears "selected" up to three times. A count of zero or a null array changes nothing, so
// the old selection stays.
void jdataview_selectmulti(t_jdataview *dv, symbol *colname, long count, void **rowids)
{
    for (long i = 0; i < count && rowids; ++i)
        select_cell(dv, i == 0 ? "selectcell" : "appendselectcell", colname, rowids[i]);
}

void jdataview_selected(t_jdataview *dv, symbol *colname, void *rowid)
{
    if (dv->syncing)
        return;
    tell_selected(dv, colname, rowid);
    sync_views(dv);
}

// A null rowid is not passed to the client, but the other views are still brought in line with the
// active one.
void jdataview_selectedrow(t_jdataview *dv, void *rowid)
{
    if (dv->syncing)
        return;
    if (rowid && dvs::client_has(dv, gensym("selectedrow")))
        object_method(dv->client, gensym("selectedrow"), rowid);
    sync_views(dv);
}

void jdataview_unselected(t_jdataview *dv)
{
    if (dv->syncing)
        return;
    if (dvs::client_has(dv, gensym("unselected")))
        object_method(dv->client, gensym("unselected"));
    sync_views(dv);
}
