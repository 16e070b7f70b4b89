// recording_view.cpp: the recording view of the dataview's tests.
#include "recording_view.h"

#include <algorithm>

#include "vorl/dictionary.h"
#include "vorl/symbol.h"

namespace vorl::test {
namespace {

// Stands in for the real view: it stores what the dataview tells it and answers questions from
// fields that tests set or from the model itself. While a RecordingViews object lives, s_current
// points to it and make_view is the registered maker, so new views land in its list. List rows
// number the rows of the open sections consecutively from 0, and the selection and the row lookups
// all use that numbering.
RecordingViews *s_current = nullptr;

// The list in RecordingViews owns the view and the caller gets a plain pointer. That pointer
// survives growth of the list, because only the unique_ptrs move, but not the end of the
// RecordingViews object. With none alive the result is null.
views::DataViewView *make_view(t_jdataview *dv, object *patcherview)
{
    if (!s_current)
        return nullptr;
    return s_current->made.emplace_back(std::make_unique<RecordingView>(dv, patcherview)).get();
}

// A notice's data is an untyped pointer. Only for these names is it read as a cell; for
// "sortcolumn", for instance, it is a column, and copying a cell from it would read the wrong
// type.
bool carries_cell(const std::string &name)
{
    for (const char *cell : {"selectcell", "appendselectcell", "rowchanged", "columnchanged", "1cellchanged",
                             "rowenabled", "cellenabled", "editcell"})
        if (name == cell)
            return true;
    return false;
}

}  // namespace

std::vector<std::string> RecordingView::names() const
{
    std::vector<std::string> out;
    for (const RecordedNotice &n : notices)
        out.push_back(n.name);
    return out;
}

void RecordingView::notify(const t_jdv_notifier &notifier)
{
    RecordedNotice notice{notifier.name->name, notifier.data, {}};
    // The cell is copied now, so tests can read it without relying on the pointer staying valid
    // after the call. Other notices keep a zeroed cell.
    if (carries_cell(notice.name) && notifier.data)
        notice.cell = *static_cast<t_celldesc *>(notifier.data);
    // Null data clears the recorded sort column.
    if (notice.name == "sortcolumn")
        sortedBy = static_cast<t_jcolumn *>(notifier.data);
    // Takes over the selection of the view that sent the notice; a view's own notice is skipped.
    // The cast needs data to hold the address of a RecordingView.
    if (notice.name == "syncselected" && notifier.data && notifier.data != this)
        selection = static_cast<RecordingView *>(notifier.data)->selection;
    notices.push_back(notice);
}

// On false the caller's values are left untouched.
bool RecordingView::scrollValues(bool horizontal, double values[4])
{
    if (horizontal || !hasVertical)
        return false;
    std::copy(vertical, vertical + 4, values);
    return true;
}

// Only the last two of the four values change, and the next scrollValues() returns them.
// Horizontal ranges are ignored.
void RecordingView::setScrollRange(bool horizontal, double start, double size)
{
    if (!horizontal) {
        vertical[2] = start;
        vertical[3] = size;
    }
}

long RecordingView::numListRows()
{
    long rows = 0;
    for (long s = 0; s < jdataview_numsections(dv_); ++s)
        if (t_jdv_section *section = jdataview_getnthsection(dv_, s); jdataview_section_isopen(dv_, section))
            rows += jdataview_section_getnumrows(dv_, section);
    return rows;
}

// Gives -1 for a closed section and also for an open one without rows.
long RecordingView::sectionListRow(t_jdv_section *section) { return listRowOf(section, 0); }

// With an open section of 3 rows, a closed one and an open one of 2, index 1 of the last gives 3 +
// 1 = 4, and index 2 gives -1. Closed sections add nothing to the count, and asking for one gives
// -1.
long RecordingView::listRowOf(t_jdv_section *section, long index)
{
    long before = 0;
    for (long s = 0; s < jdataview_numsections(dv_); ++s) {
        t_jdv_section *each = jdataview_getnthsection(dv_, s);
        if (!jdataview_section_isopen(dv_, each)) {
            if (each == section)
                return -1;
            continue;
        }
        if (each == section)
            return index < jdataview_section_getnumrows(dv_, each) ? before + index : -1;
        before += jdataview_section_getnumrows(dv_, each);
    }
    return -1;
}

void RecordingView::selectListRow(long listrow, bool deselectothers)
{
    if (deselectothers)
        selection.clear();
    // Selecting a row twice keeps one entry, so selectedRows() does not return it twice.
    if (std::find(selection.begin(), selection.end(), listrow) == selection.end())
        selection.push_back(listrow);
}

std::vector<void *> RecordingView::selectedRows()
{
    // Sorts a copy, so rows come back in list order while selection keeps the order of selecting.
    std::vector<long> rows = selection;
    std::sort(rows.begin(), rows.end());
    std::vector<void *> out;
    for (long listrow : rows) {
        long before = 0;
        for (long s = 0; s < jdataview_numsections(dv_); ++s) {
            t_jdv_section *each = jdataview_getnthsection(dv_, s);
            if (!jdataview_section_isopen(dv_, each))
                continue;
            const long count = jdataview_section_getnumrows(dv_, each);
            // Earlier open sections have already been ruled out, so the upper bound is enough.
            // This undoes listRowOf(): with 3 rows before, list row 4 becomes index 1. A list row
            // past the end is dropped.
            if (listrow < before + count) {
                out.push_back(jdataview_id2row(dv_, each, listrow - before));
                break;
            }
            before += count;
        }
    }
    return out;
}

long RecordingView::columnIdAt(long position)
{
    return position >= 0 && position < static_cast<long>(headerIds.size()) ? headerIds[static_cast<size_t>(position)]
                                                                           : -1;
}

// The reverse of columnIdAt(): a position in headerIds, or -1 for a column that is not in the
// header.
long RecordingView::visibleIndexOf(t_jcolumn *column)
{
    auto found = std::find(headerIds.begin(), headerIds.end(), jcolumn_getid(column));
    return found == headerIds.end() ? -1 : found - headerIds.begin();
}

void RecordingView::saveColumnWidths(_dictionary *widths)
{
    // Ids the dataview no longer knows are skipped. A hidden column is saved with width 0,
    // whatever width it has.
    for (long id : headerIds)
        if (t_jcolumn *c = jdataview_id2column(dv_, id))
            dictionary_appendlong(widths, jcolumn_getname(c), jcolumn_getvisible(c) ? jcolumn_getwidth(c) : 0);
}

// This view never reorders rows itself, so the shown order is the model's order, for closed
// sections too.
std::vector<void *> RecordingView::rowsInShownOrder(t_jdv_section *section)
{
    std::vector<void *> rows;
    for (long i = 0; i < jdataview_section_getnumrows(dv_, section); ++i)
        rows.push_back(jdataview_id2row(dv_, section, i));
    return rows;
}

// Only one instance may live at a time: a second would take over s_current, and its end would
// unregister the maker for both.
RecordingViews::RecordingViews()
{
    s_current = this;
    views::set_dataview_maker(make_view);
}

RecordingViews::~RecordingViews()
{
    // The maker goes first, so no view is requested from an object that is ending. The recorded
    // views are destroyed after this body, with the member that owns them.
    views::set_dataview_maker(nullptr);
    s_current = nullptr;
}

}  // namespace vorl::test
