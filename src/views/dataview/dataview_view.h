// dataview_view.h: what a dataview asks of each of its views, one per patcher view that shows the
// client. The views hold what the user sees and does (list rows, selection, the column header, the
// scroll bars); the dataview only tells them changes by notification and asks them these questions.
// The views are owned by their patcher views, never by the dataview.
#pragma once

#include <vector>

#include "vorl/dataview.h"

namespace vorl::views {

class DataViewView {
public:
    virtual ~DataViewView() = default;

    // The patcher view the view was made for, and placing it there.
    virtual object *patcherView() const = 0;
    virtual void attachToPatcherView(object *patcherview) = 0;
    // What the patcher view places in the box's area.
    virtual void *component() = 0;
    // The view's notification handler.
    virtual void notify(const t_jdv_notifier &notifier) = 0;
    // The dataview lets go of the view: it leaves its patcher view and refers to the dataview no more.
    virtual void tearDown() = 0;
    virtual void obscuring() = 0;
    virtual void repaintView() = 0;

    // Scroll bars: which show (none scrolls where its bar is hidden); the values of one (total range
    // start and end, visible start and size), false without that bar; setting its visible range.
    virtual void showScrollBars(bool vertical, bool horizontal) = 0;
    virtual bool scrollValues(bool horizontal, double values[4]) = 0;
    virtual void setScrollRange(bool horizontal, double start, double size) = 0;
    // The list box: rows in all, rows on screen, the list row of a section's header (of its first row
    // when the header is hidden; -1 when none shows) and the vertical position as a proportion.
    virtual long numListRows() = 0;
    virtual long numRowsOnScreen() = 0;
    virtual long sectionListRow(t_jdv_section *section) = 0;
    virtual void setVerticalPosition(double proportion) = 0;
    // Scrolls the cell's list row on screen, and its column too when the fourth value is 2 or more.
    virtual void scrollCellIntoView(const t_celldesc &cell) = 0;

    // Selection: the list row of a row (-1 when it has none), selecting a list row (alone or added)
    // and scrolling it on screen, deselecting all, and the selected rows in list order.
    virtual long listRowOf(t_jdv_section *section, long index) = 0;
    virtual void selectListRow(long listrow, bool deselectothers) = 0;
    virtual void deselectAll() = 0;
    virtual std::vector<void *> selectedRows() = 0;

    // The column header: the sort column, the column id at a position (-1 for none), a column's
    // position among the visible ones (-1 for none) and the shown widths.
    virtual t_jcolumn *sortColumn() = 0;
    virtual long columnIdAt(long position) = 0;
    virtual long visibleIndexOf(t_jcolumn *column) = 0;
    virtual void saveColumnWidths(_dictionary *widths) = 0;
    // A section's rows in the order the view shows them.
    virtual std::vector<void *> rowsInShownOrder(t_jdv_section *section) = 0;

    // The cell being edited: whether its text menu's commands apply (asked with the dataview's flag),
    // and cutting, copying and pasting its selected text.
    virtual bool cellTextSelected(char way) = 0;
    virtual void cutCellText() = 0;
    virtual void copyCellText() = 0;
    virtual void pasteCellText() = 0;
};

// Makes the view of a dataview for a patcher view: the table view component, unless another maker is
// installed (null puts the component's back).
using DataViewMaker = DataViewView *(*)(t_jdataview *dv, object *patcherview);
void set_dataview_maker(DataViewMaker maker);
DataViewView *new_dataview_component(t_jdataview *dv, object *patcherview);

}  // namespace vorl::views

// Makes the view the one that the functions acting on the active view use (-1, the first view, when
// the view is not attached).
void jdataview_setactivecomponent(t_jdataview *dv, vorl::views::DataViewView *view);
