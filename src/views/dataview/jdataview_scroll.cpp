// jdataview_scroll.cpp: scrolling every view of a dataview (scroll bars, sections, rows and cells
// brought on screen) and sizing the views' box to its container.
#include "kernel/base/method_cast.h"
#include "views/dataview/jdataview_record.h"
#include "vorl/jpatcher_api.h"
#include "vorl/message.h"
#include "vorl/symbol.h"

namespace {

namespace dvs = vorl::views::dataview;
using vorl::views::DataViewView;

// Reads the first view only, while set_scroll below writes to all of them. On -1 the four outputs
// are left as they were.
long scroll_values(t_jdataview *dv, bool horizontal, double *min, double *max, double *start, double *size)
{
    DataViewView *view = dvs::first_view(dv);
    double values[4];
    if (!view || !view->scrollValues(horizontal, values))
        return -1;
    *min = values[0];
    *max = values[1];
    *start = values[2];
    *size = values[3];
    return 0;
}

void set_scroll(t_jdataview *dv, bool horizontal, double start, double size)
{
    for (DataViewView *view : dv->parts->views)
        view->setScrollRange(horizontal, start, size);
}

using containersize_fn = long (*)(object *, double *, double *, long, long, double, double);

}  // namespace

// The flags are kept in the dataview as 0 or 1 as well as passed to the present views, and
// scrollvisibilityset records that they were set explicitly. The result is always 0.
long jdataview_setscrollvisible(t_jdataview *dv, long vertical, long horizontal)
{
    dv->vertscrollvisible = vertical ? 1 : 0;
    dv->horizscrollvisible = horizontal ? 1 : 0;
    dv->scrollvisibilityset = 1;
    for (DataViewView *view : dv->parts->views)
        view->showScrollBars(dv->vertscrollvisible, dv->horizscrollvisible);
    return 0;
}

long jdataview_gethorizscrollvalues(t_jdataview *dv, double *min, double *max, double *start, double *size)
{
    return scroll_values(dv, true, min, max, start, size);
}

long jdataview_getvertscrollvalues(t_jdataview *dv, double *min, double *max, double *start, double *size)
{
    return scroll_values(dv, false, min, max, start, size);
}

void jdataview_sethorizscrollvalues(t_jdataview *dv, double start, double size) { set_scroll(dv, true, start, size); }
void jdataview_setvertscrollvalues(t_jdataview *dv, double start, double size) { set_scroll(dv, false, start, size); }

// Without any section this does nothing, since jdataview_scrolltosection ignores null.
void jdataview_scrolltotop(t_jdataview *dv) { jdataview_scrolltosection(dv, jdataview_getnthsection(dv, 0)); }

void jdataview_scrolltosection(t_jdataview *dv, t_jdv_section *section)
{
    if (!section)
        return;
    // Worked out anew for each view, as each has its own list length and height.
    for (DataViewView *view : dv->parts->views) {
        const long rows = view->numListRows();
        const long onscreen = view->numRowsOnScreen();
        double position = 0;
        // The position is a fraction of the distance the list can scroll. With 100 list rows, 20
        // on screen and the section at list row 40, it is 40 / 80 = 0.5. The test keeps the
        // divisor above zero: a list that fits on screen gets position 0. The casts prevent an
        // integer division.
        if (rows > onscreen)
            position = static_cast<double>(view->sectionListRow(section)) / static_cast<double>(rows - onscreen);
        // A negative list row for the section ends up at the top.
        view->setVerticalPosition(position < 0 ? 0 : position);
    }
}

// The row itself is the notice's data here, not a cell description.
void jdataview_showrow(t_jdataview *dv, void *rowid) { dvs::notify(dv, "showrow", rowid); }

// Calls the views directly instead of through notify, so suspended notifications don't hold it
// back. The description's data field carries the number of columns.
void jdataview_forcecellvisible(t_jdataview *dv, symbol *colname, void *rowid)
{
    const t_celldesc cell = dvs::cell_of(dv, rowid, dvs::column_id(dv, colname), dv->numcolumns);
    for (DataViewView *view : dv->parts->views)
        view->scrollCellIntoView(cell);
}

// Returns 0 when neither side follows the container, leaving width and height alone.
long jdataview_containersize(t_jdataview *dv, object *box, double *width, double *height, double containerwidth,
                             double containerheight)
{
    if (!dv->autosizeright && !dv->autosizebottom)
        return 0;
    // A box with its own containersizechange method takes over completely, result included. Its
    // signature must match containersize_fn, because the call goes through a cast the compiler
    // can't check.
    if (method fn = box ? zgetfn(box, gensym("containersizechange")) : nullptr)
        return vorl::as_fn<containersize_fn>(fn)(box, width, height, dv->autosizeright, dv->autosizebottom,
                                                      containerwidth, containerheight);
    // Without that method the container's size is used as it is, with no allowance for the box's
    // position. With only autosizeright set and a 400 by 300 container, the width becomes 400 and
    // the height keeps its value.
    if (dv->autosizeright)
        *width = containerwidth;
    if (dv->autosizebottom)
        *height = containerheight;
    return 1;
}

// Stretches the box to the container's right and bottom edges from where it stands. The object
// passed must really be a t_jbox.
long jdataview_containersizechange(object *box, double *width, double *height, long right, long bottom,
                                   double containerwidth, double containerheight)
{
    auto *jbox = reinterpret_cast<t_jbox *>(box);
    t_rect rect{};
    jbox_get_patching_rect(jbox, &rect);
    // Starts from the present size, so a side that isn't asked for keeps its length when the size
    // is set below.
    t_size size{rect.width, rect.height};
    // The box's offset is taken off: at x 10 and y 20 in a 400 by 300 container, it becomes 390
    // wide and 280 high.
    if (right)
        *width = size.width = containerwidth - rect.x;
    if (bottom)
        *height = size.height = containerheight - rect.y;
    jbox_set_patching_size(jbox, &size);
    return 1;
}
