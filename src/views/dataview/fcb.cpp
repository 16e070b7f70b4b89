// fcb.cpp: the box "fcb", a grid of numbers shown in the table widget: cells edited in place, one cell
// selected at a time, rows and columns added, and a cell read out of the outlet with its row and
// column.
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "kernel/base/method_cast.h"
#include "views/dataview/test_box.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/outlet.h"
#include "vorl/post.h"
#include "vorl/symbol.h"

namespace {

using vorl::as_method;
namespace dvs = vorl::views::dataview;

// The grid: row-major values and selection flags. Row identifiers are the row numbers from 1.
struct t_fcb {
    // Must stay the first member: fcb_new casts the test box it gets straight to a t_fcb, which
    // holds only while both start at the same address.
    t_dataview_testbox head;
    int32_t rows;
    int32_t columns;
    // Both vectors hold rows * columns entries and use the same index, so they must change size
    // together, as they do in resize. fcb_new makes them and fcb_free deletes them.
    std::vector<double> *values;
    std::vector<char> *selected;
};

vorlclass *g_class = nullptr;

t_jdataview *dv_of(t_fcb *x) { return x->head.dataview; }
// Starting at 1 keeps the first row's identifier from being a null pointer, which the painting
// code uses for no row.
void *row_id(long row) { return reinterpret_cast<void *>(row + 1); }

// The cell of a column name ("c 3") and row identifier, -1 when the grid has none.
long cell_index(t_fcb *x, long row, long column)
{
    // Checking row and column separately matters: in a grid of 10 columns, row 0 and column 12
    // would otherwise land on row 1. Row 3, column 4 gives 34.
    if (row < 0 || row >= x->rows || column < 0 || column >= x->columns)
        return -1;
    return row * x->columns + column;
}
long cell_of(t_fcb *x, symbol *colname, void *rowid)
{
    if (!colname || !colname->name[0])
        return -1;
    // The number starts after the first letter, and atol skips the space: "c 3" gives 3. A null
    // row identifier becomes row -1, which cell_index turns down.
    return cell_index(x, reinterpret_cast<long>(rowid) - 1, std::atol(colname->name + 1));
}

// The name is the only link from a dataview column back to the grid, since cell_of reads the
// number out of it. Changing the format here means changing it there.
void add_column(t_fcb *x, long number)
{
    char name[32];
    std::snprintf(name, sizeof name, "c %ld", number);
    t_jcolumn *c = jdataview_addcolumn(dv_of(x), gensym(name), nullptr);
    jcolumn_setsortable(c, 0);
    jcolumn_sethideable(c, 0);
    jcolumn_setdraggable(c, 0);
    jcolumn_setvaluemsg(c, gensym("setcellvalue"), nullptr, nullptr);
}

// Grows the grid; cells in both keep their values and flags, new ones are 0 and not selected.
void resize(t_fcb *x, int32_t rows, int32_t columns)
{
    // New vectors are filled cell by cell because an index depends on the number of columns: row
    // 1, column 0 is entry 10 with 10 columns but entry 11 with 11.
    std::vector<double> values(static_cast<size_t>(rows * columns), 0.0);
    std::vector<char> selected(static_cast<size_t>(rows * columns), 0);
    for (long r = 0; r < std::min(rows, x->rows); ++r)
        for (long c = 0; c < std::min(columns, x->columns); ++c) {
            values[static_cast<size_t>(r * columns + c)] = (*x->values)[static_cast<size_t>(r * x->columns + c)];
            selected[static_cast<size_t>(r * columns + c)] = (*x->selected)[static_cast<size_t>(r * x->columns + c)];
        }
    *x->values = std::move(values);
    *x->selected = std::move(selected);
    // The sizes change last, as the loops above still need the old ones to find the old cells.
    x->rows = rows;
    x->columns = columns;
}

void getcelltext(t_fcb *x, symbol *colname, void *rowid, char *text, long size)
{
    // For a cell outside the grid the caller's buffer is left untouched.
    const long cell = cell_of(x, colname, rowid);
    if (cell >= 0)
        std::snprintf(text, static_cast<size_t>(size), "%.2f", (*x->values)[static_cast<size_t>(cell)]);
}

void setcellvalue(t_fcb *x, symbol *colname, void *rowid, long count, atom *values)
{
    // Only the first atom is used, and only if it is a float; anything else leaves the cell as it
    // was. The count is tested before the atom is read.
    const long cell = cell_of(x, colname, rowid);
    if (cell >= 0 && count != 0 && atom_gettype(values) == AT_FLOAT)
        (*x->values)[static_cast<size_t>(cell)] = atom_getfloat(values);
}

void getcellvalue(t_fcb *, symbol *, void *, long *count, atom *values)
{
    *count = 1;
    atom_setlong(values, 0);
}

void getcellcolor(t_fcb *x, symbol *colname, void *rowid, long, t_jrgba *color)
{
    const long cell = cell_of(x, colname, rowid);
    if (cell >= 0 && (*x->selected)[static_cast<size_t>(cell)]) {
        *color = {0.67, 0.67, 0.67, 1};
        return;
    }
    // Rows alternate between 1.0 and 0.8, and odd columns have 0.1 less red. The second row has
    // identifier 2, so its column 3 gets red 0.7 with green and blue 0.8.
    const double grey = (reinterpret_cast<long>(rowid) - 1) % 2 == 0 ? 1.0 : 0.8;
    const bool oddColumn = colname && std::atol(colname->name + 1) % 2 == 1;
    *color = {oddColumn ? grey - 0.1 : grey, grey, grey, 1};
}

// Makes the cell the only selected one; answers whether another cell of its row was selected.
bool select_alone(t_fcb *x, long cell)
{
    const long row = cell / x->columns;
    bool rowHadOther = false;
    for (long i = 0; i < static_cast<long>(x->selected->size()); ++i) {
        char &flag = (*x->selected)[static_cast<size_t>(i)];
        // The old flag must be read before the line below overwrites it. Cells in other rows lose
        // their flag too but don't count in the answer.
        if (flag && i != cell && i / x->columns == row)
            rowHadOther = true;
        flag = i == cell;
    }
    return rowHadOther;
}

void selected(t_fcb *x, symbol *colname, void *rowid)
{
    const long cell = cell_of(x, colname, rowid);
    // Selecting the selected cell again changes nothing, so it ends here without a redraw.
    if (cell < 0 || (*x->selected)[static_cast<size_t>(cell)])
        return;
    if (select_alone(x, cell))
        jdataview_redrawrow(dv_of(x), rowid);
}

void addrow(t_fcb *x)
{
    // The grid grows first, so the cells exist when the dataview asks for the new row. The new
    // count is also the new row's identifier: 10 rows become 11, and identifier 11 stands for row
    // 10.
    resize(x, x->rows + 1, x->columns);
    jdataview_addrow(dv_of(x), reinterpret_cast<void *>(static_cast<long>(x->rows)));
}

void addcolumn(t_fcb *x)
{
    // Taken before the grid grows, because the old count is the new column's number: after columns
    // 0 to 9 comes "c 10".
    const long number = x->columns;
    resize(x, x->rows, x->columns + 1);
    add_column(x, number);
}

void nothing_long(t_fcb *, long) {}
void nothing(t_fcb *) {}

// "setcell" and the list of three: row, column, value.
void set_cell(t_fcb *x, long argc, atom *argv)
{
    if (argc != 3)
        return;
    // Messages count rows and columns from 0, while the dataview knows rows by identifier, hence
    // row_id for the redraw.
    const long row = atom_getlong(argv);
    const long cell = cell_index(x, row, atom_getlong(argv + 1));
    if (cell < 0)
        return;
    (*x->values)[static_cast<size_t>(cell)] = atom_getfloat(argv + 2);
    jdataview_redrawrow(dv_of(x), row_id(row));
}

void setcell(t_fcb *x, symbol *, long argc, atom *argv) { set_cell(x, argc, argv); }

// Three numbers write a cell. Two read one: row, column and value go out of the outlet, and the
// cell becomes the only selected one. Other lengths, and cells outside the grid, are ignored.
void list(t_fcb *x, symbol *, long argc, atom *argv)
{
    if (argc == 3) {
        set_cell(x, argc, argv);
        return;
    }
    if (argc != 2)
        return;
    const long row = atom_getlong(argv);
    const long column = atom_getlong(argv + 1);
    const long cell = cell_index(x, row, column);
    if (cell < 0)
        return;
    atom out[3];
    atom_setlong(out, row);
    atom_setlong(out + 1, column);
    atom_setfloat(out + 2, (*x->values)[static_cast<size_t>(cell)]);
    outlet_list(static_cast<outlet *>(x->head.outlet), nullptr, 3, out);
    select_alone(x, cell);
    jdataview_redrawrow(dv_of(x), row_id(row));
}

void setscroll(t_fcb *x, long vertical, long horizontal)
{
    if (jdataview_setscrollvisible(dv_of(x), vertical, horizontal) == 0)
        post("scroller call succeeded");
    else
        post("scroller call problematic");
}

void *fcb_new(symbol *, long argc, atom *argv)
{
    auto *x = reinterpret_cast<t_fcb *>(dvs::testbox_new(g_class, argc, argv, false));
    if (!x)
        return nullptr;
    x->rows = 10;
    x->columns = 10;
    x->values = new std::vector<double>(100);
    x->selected = new std::vector<char>(100, 0);
    // Gives each cell a starting value of 20 plus row times column: row 3, column 4 shows 32.00.
    // The grid is filled before the dataview gets any column or row to ask about.
    for (long i = 0; i < x->rows; ++i)
        for (long j = 0; j < x->columns; ++j)
            (*x->values)[static_cast<size_t>(i * x->columns + j)] = 20.0 + static_cast<double>(i * j);
    t_jdataview *dv = dv_of(x);
    // Turns off the view's own row highlight, so that the selection shows cell by cell through
    // getcellcolor.
    jdataview_setcustomselectcolor(dv, 1);
    jdataview_setborderthickness(dv, 1);
    for (long j = 0; j < x->columns; ++j)
        add_column(x, j);
    for (long i = 0; i < x->rows; ++i)
        jdataview_addrow(dv, row_id(i));
    return x;
}

void fcb_free(t_fcb *x)
{
    // The test box goes first, while the values are still there for anything its teardown may ask
    // of the grid.
    dvs::testbox_free(&x->head);
    delete x->values;
    delete x->selected;
}

}  // namespace

void fcb_initclass()
{
    if (g_class)
        return;
    vorlclass *c = dvs::testbox_class("fcb", as_method(fcb_new), as_method(fcb_free), sizeof(t_fcb), "0. 0. 200. 200.");
    // These are registered as direct, so they are called with plain C arguments instead of atoms.
    // Their signatures must match what the dataview passes, and nothing checks that at compile
    // time.
    const std::pair<method, const char *> direct[] = {
        {as_method(getcelltext), "getcelltext"}, {as_method(setcellvalue), "setcellvalue"},
        {as_method(getcellvalue), "getcellvalue"}, {as_method(getcellcolor), "getcellcolor"},
        {as_method(selected), "selected"}};
    for (const auto &[fn, name] : direct)
        class_addmethod(c, fn, name, AT_DIRECT, 0);
    class_addmethod(c, as_method(addrow), "addrow", 0);
    class_addmethod(c, as_method(addcolumn), "addcolumn", 0);
    class_addmethod(c, as_method(nothing_long), "deleterow", AT_LONG, 0);
    class_addmethod(c, as_method(nothing_long), "deletecolumn", AT_LONG, 0);
    class_addmethod(c, as_method(setcell), "setcell", AT_VARARGS, 0);
    class_addmethod(c, as_method(list), "list", AT_VARARGS, 0);
    class_addmethod(c, as_method(nothing), "bang", 0);
    class_addmethod(c, as_method(setscroll), "setscroll", AT_LONG, AT_LONG, 0);
    class_register(_common_symbols->s_box, c);
    g_class = c;
}
