// jdataview_redraw.cpp: asking the views to draw cells, rows and columns again (from any thread: the
// views hear of it on the main thread), enabling rows and cells, opening a cell's editor a moment
// later, and the edited cell's text commands.
#include <string_view>

#include "kernel/base/method_cast.h"
#include "views/dataview/jdataview_record.h"
#include "vorl/atom.h"
#include "vorl/clock.h"
#include "vorl/qelem.h"
#include "vorl/symbol.h"
#include "vorl/systhread.h"

namespace {

namespace dvs = vorl::views::dataview;
using vorl::as_method;
using vorl::views::DataViewView;

// How long after jdataview_editcell the views open the cell's editor, so that the click or key that
// asked for it is over first.
constexpr long edit_delay_ms = 300;

symbol *empty_symbol() { return gensym(""); }

// The notice of a row's or column's change, or "cellschanged" for all cells when it names neither.
void notify_changed(t_jdataview *dv, const char *name, long columnid, long index, t_jdv_section *section)
{
    const bool whole = (name == std::string_view("rowchanged") && index == -1) ||
                       (name == std::string_view("columnchanged") && columnid == -1);
    if (whole) {
        dvs::notify(dv, "cellschanged");
        return;
    }
    t_celldesc cell{index, columnid, section, 0};
    dvs::notify(dv, name, &cell);
}

// On the main thread: the row is looked up there, where the rows change.
void row_changed(t_jdataview *dv, symbol *, short argc, atom *argv)
{
    if (argc < 1)
        return;
    t_jdv_section *section = nullptr;
    const long index = jdataview_row2id(dv, atom_getobj(argv), &section);
    notify_changed(dv, "rowchanged", -1, index, section);
}

void column_changed(t_jdataview *dv, symbol *colname, short, atom *)
{
    notify_changed(dv, "columnchanged", dvs::column_id(dv, colname), -1, jdataview_getnthsection(dv, 0));
}

// On the main thread: the cell's redraw, unless its row's section is closed.
void cell_changed(t_jdataview *dv, symbol *, short argc, atom *argv)
{
    if (argc < 1)
        return;
    t_jdv_section *section = nullptr;
    jdataview_row2id(dv, atom_getobj(argv), &section);
    if (section && section->open)
        qelem_set(dv->redraw);
}

void edit_cell(t_jdataview *dv, symbol *colname, short argc, atom *argv)
{
    if (argc < 1)
        return;
    t_jdv_section *section = nullptr;
    long index = 0;
    // The row may have gone in the meantime: there is no cell to edit then.
    if (!dvs::find_row(dv, atom_getobj(argv), &section, &index))
        return;
    t_celldesc cell{index, dvs::column_id(dv, colname), section, 0};
    dvs::notify(dv, "editcell", &cell);
}

atom object_atom(void *p)
{
    atom a;
    atom_setobj(&a, p);
    return a;
}

}  // namespace

void jdataview_redrawcell(t_jdataview *dv, symbol *colname, void *rowid)
{
    if (!colname || !rowid || colname == empty_symbol()) {
        qelem_set(dv->redraw);
        return;
    }
    atom row = object_atom(rowid);
    defer(dv, as_method(cell_changed), colname, 1, &row);
}

void jdataview_redrawrow(t_jdataview *dv, void *rowid)
{
    if (!rowid) {
        qelem_set(dv->redraw);
        return;
    }
    atom row = object_atom(rowid);
    defer(dv, as_method(row_changed), gensym("rowchanged"), 1, &row);
}

void jdataview_redrawcolumn(t_jdataview *dv, symbol *colname)
{
    if (!colname || colname == empty_symbol()) {
        qelem_set(dv->redraw);
        return;
    }
    defer(dv, as_method(column_changed), colname, 0, nullptr);
}

void jdataview_enablerow(t_jdataview *dv, void *rowid, long way)
{
    t_celldesc cell = dvs::cell_of(dv, rowid, -1, way);
    dvs::notify(dv, "rowenabled", &cell);
    if (dv->enablebatch)
        dv->enablepending = 1;
    else
        dvs::notify(dv, "rowchanged", &cell);
}

void jdataview_enablecell(t_jdataview *dv, symbol *colname, void *rowid, long way)
{
    t_jcolumn *column = jdataview_getnamedcolumn(dv, colname);
    if (!column)
        return;
    t_celldesc cell = dvs::cell_of(dv, rowid, column->id, way);
    dvs::notify(dv, "cellenabled", &cell);
    if (dv->enablebatch)
        dv->enablepending = 1;
    else
        dvs::notify(dv, "cellschanged");
}

namespace vorl::views::dataview {

void enable_batch_begin(t_jdataview *dv) { ++dv->enablebatch; }

void enable_batch_end(t_jdataview *dv)
{
    if (dv->enablebatch > 0 && --dv->enablebatch == 0 && dv->enablepending) {
        dv->enablepending = 0;
        notify(dv, "cellschanged");
    }
}

}  // namespace vorl::views::dataview

void jdataview_editcell(t_jdataview *dv, symbol *colname, void *rowid)
{
    atom row = object_atom(rowid);
    schedule_defer(dv, as_method(edit_cell), edit_delay_ms, colname, 1, &row);
}

char jdataview_iscelltextselected(t_jdataview *dv, char way)
{
    DataViewView *view = dvs::first_view(dv);
    return view && view->cellTextSelected(way) ? 1 : 0;
}

void jdataview_cellcut(t_jdataview *dv)
{
    if (DataViewView *view = dvs::first_view(dv))
        view->cutCellText();
}

void jdataview_cellcopy(t_jdataview *dv)
{
    if (DataViewView *view = dvs::first_view(dv))
        view->copyCellText();
}

void jdataview_cellpaste(t_jdataview *dv)
{
    for (DataViewView *view : dv->parts->views)
        view->pasteCellText();
}
