// hierarchical_table_listbox.cpp: the sectioned table list box: the toolkit's table asks it, as its
// own table model, about flat rows, which it maps to sections and rows within them before asking or
// telling its model; keys the table leaves go to the model by section; the mouse over the rows is
// reported cell by cell, and to the patcher box that shows the table.
#include "views/lists/hierarchical_table_listbox.h"

#include <utility>

#include "views/canvas/selectable_component.h"
#include "vorl/symbol.h"

namespace vorl::views {

namespace {

// The patcher box around the table, told of the mouse entering and leaving it.
juce::Component *box_around(juce::Component &c)
{
    // gensym returns the same pointer for the same name, so it is looked up once and types are
    // compared by pointer.
    static symbol *const box = gensym("box");
    // Climbs past selectable parents of other types to the nearest one of type box. A table used
    // outside a box gets null, which the callers check.
    for (auto *item = c.findParentComponentOfClass<SelectableComponent>(); item;
         item = item->findParentComponentOfClass<SelectableComponent>())
        if (item->getType() == box)
            return item;
    return nullptr;
}

}  // namespace

// True for sections with more rows than they show by default: with a default of 10, 25 rows give 1
// and 10 rows give 0. A default of 0 means no limit. Whether all rows are showing now plays no
// part.
int HierarchicalTableListBoxModel::sectionShowsMoreOrLess(void *section)
{
    const int d = getSectionDefaultShowingItemCount(section);
    return d != 0 && d < getNumRowsForSection(section) ? 1 : 0;
}

// Names what a click would do. With a default of 10 and 25 rows it reads "Show 15 More", and once
// all are showing, "Show First 10 Results". When nothing is held back the number is 0, not
// negative.
juce::String HierarchicalTableListBoxModel::getSectionHeaderShowMoreText(void *section)
{
    const int d = getSectionDefaultShowingItemCount(section);
    if (sectionShowsAll(section))
        return juce::String::formatted("Show First %d Results", d);
    const int more = sectionShowsMoreOrLess(section) ? getNumRowsForSection(section) - d : 0;
    return juce::String::formatted("Show %d More", more);
}

// The table gets this object as its model in the body, not through the base constructor, because
// getNumRows reads the model pointer and the row map, which are not built before then.
HierarchicalTableListBox::HierarchicalTableListBox(const juce::String &name, HierarchicalTableListBoxModel *m)
    : juce::TableListBox(name, nullptr), model(m)
{
    setModel(this);
    if (model)
        setRowHeight(model->getRowHeight());
    setHeader(std::make_unique<HierarchicalTableHeaderComponent>(this));
    // The true asks for events of nested children too. Rows and cells are components of their own
    // and receive the mouse instead of the table, so without it the hover tracking would miss
    // them.
    addMouseListener(&hover, true);
}

HierarchicalTableListBox::~HierarchicalTableListBox()
{
    // The listener is a member and is destroyed before the base class, so it must be taken off
    // first; likewise the model is detached while the row map still exists.
    removeMouseListener(&hover);
    setModel(nullptr);
}

int HierarchicalTableListBox::getNumRows() { return model ? rows.update(*model) : 0; }

// There are three outcomes: 0 when the row map has no such place, -1 when the section is closed,
// and otherwise the flat row. The closed test ignores rowInSection, so a closed section's header
// gives -1 as well. Callers that select rows check for the negative value.
void HierarchicalTableListBox::sectionAndRowToRow(void *section, int rowInSection, int &row)
{
    if (!rows.flatRow(*model, section, rowInSection, row))
        row = 0;
    else if (!model->isSectionOpen(section))
        row = -1;
}

void HierarchicalTableListBox::paintRowBackground(juce::Graphics &g, int row, int width, int height, bool rowSelected)
{
    const SectionRow place = rows.place(*model, row);
    if (place.isItem())
        model->paintSectionRowBackground(g, place.section, place.row, width, height, rowSelected);
}

void HierarchicalTableListBox::paintCell(juce::Graphics &g, int row, int columnId, int width, int height,
                                         bool rowSelected)
{
    const SectionRow place = rows.place(*model, row);
    if (place.isItem())
        model->paintSectionCell(g, place.section, place.row, columnId, width, height, rowSelected);
}

juce::Component *HierarchicalTableListBox::refreshComponentForCell(int row, int columnId, bool rowSelected,
                                                                   juce::Component *existing)
{
    const SectionRow place = rows.place(*model, row);
    if (place.isHeader) {
        delete existing;
        // One component in the first visible column stretches over the whole row, so the other
        // columns of a header row stay empty. The index counts visible columns, so the header
        // survives hiding or reordering them.
        if (getHeader().getIndexOfColumnId(columnId, true) != 0)
            return nullptr;
        return new HTLBSectionHeaderComponent(row, this, model, place.section, rowSelected);
    }
    // The toolkit reuses cell components as rows change, so a cell that held a header may now
    // belong to an item. The model must not receive that header as if it were a component of its
    // own.
    if (dynamic_cast<HTLBSectionHeaderComponent *>(existing)) {
        delete existing;
        existing = nullptr;
    }
    if (!place.section) {
        delete existing;
        return nullptr;
    }
    // Ownership of the existing component passes to the model here: it returns it for reuse or
    // deletes it.
    return model->refreshComponentForSectionCell(place.section, place.row, columnId, rowSelected, existing);
}

void HierarchicalTableListBox::cellClicked(int row, int columnId, const juce::MouseEvent &e)
{
    const SectionRow place = rows.place(*model, row);
    if (place.isItem())
        model->sectionCellClicked(place.section, place.row, columnId, e);
}

void HierarchicalTableListBox::cellDoubleClicked(int row, int columnId, const juce::MouseEvent &e)
{
    const SectionRow place = rows.place(*model, row);
    if (place.isItem())
        model->sectionCellDoubleClicked(place.section, place.row, columnId, e);
}

// A selected header counts as no item selected, so the model hears allRowsUnselected for it too.
void HierarchicalTableListBox::selectedRowsChanged(int lastRow)
{
    const SectionRow place = rows.place(*model, lastRow);
    if (place.isItem())
        model->selectedRowsChangedInSection(place.section, place.row);
    else
        model->allRowsUnselected();
}

void HierarchicalTableListBox::returnKeyPressed(int lastRow)
{
    const SectionRow place = rows.place(*model, lastRow);
    // Tests the section and not isItem, so Return on a selected header reaches the model as well,
    // with the header's row number.
    if (place.section)
        model->returnKeyPressedInSection(place.section, place.row);
}

void HierarchicalTableListBox::deleteKeyPressed(int lastRow)
{
    const SectionRow place = rows.place(*model, lastRow);
    if (place.section)
        model->deleteKeyPressedInSection(place.section, place.row);
    else
        model->keyPressedWhenNothingSelected(juce::KeyPress(juce::KeyPress::deleteKey));
}

juce::String HierarchicalTableListBox::getCellTooltip(int row, int columnId)
{
    const SectionRow place = rows.place(*model, row);
    if (place.isItem())
        return model->getSectionCellTooltip(place.section, place.row, columnId);
    // Headers and the empty area share the background's tooltip.
    return getTooltip();
}

void HierarchicalTableListBox::backgroundClicked(const juce::MouseEvent &e) { model->backgroundClicked(e); }

void HierarchicalTableListBox::sortOrderChanged(int newSortColumnId, bool forwards)
{
    model->sortOrderChanged(newSortColumnId, forwards);
}

juce::String HierarchicalTableListBox::getTooltip() { return model->getBackgroundTooltip(); }

bool HierarchicalTableListBox::ignoreAllKeyPresses() { return model->ignoreAllKeyPresses(); }

void HierarchicalTableListBox::paintBackground(juce::Graphics &g, int x, int y, int width, int height)
{
    model->paintBackground(g, x, y, width, height);
}

// Asks about each section, closed ones included, so a column does not become too narrow when one
// is opened. A result of 0 tells the toolkit to leave the column's width alone.
int HierarchicalTableListBox::getColumnAutoSizeWidth(int columnId)
{
    int widest = 0;
    for (int i = 0; i < model->getNumSections(); ++i)
        widest = std::max(widest, model->getColumnAutoSizeWidthForSection(model->getSectionAtIndex(i), columnId));
    return widest;
}

bool HierarchicalTableListBox::keyPressed(const juce::KeyPress &key)
{
    // The order gives the toolkit the first choice: otherKeyPressed runs just for keys that the
    // table did not use.
    return juce::TableListBox::keyPressed(key) || otherKeyPressed(key, getLastRowSelected());
}

bool HierarchicalTableListBox::otherKeyPressed(const juce::KeyPress &key, int lastRow)
{
    const SectionRow place = rows.place(*model, lastRow);
    // With no place for lastRow, every key goes to the model, up and down included, so there the
    // arrows do not start a selection.
    if (!place.section)
        return model->keyPressedWhenNothingSelected(key);
    if (key.isKeyCode(juce::KeyPress::upKey)) {
        selectPrevious();
        return true;
    }
    if (key.isKeyCode(juce::KeyPress::downKey)) {
        selectNext();
        return true;
    }
    return model->otherKeyPressedInSection(key, place.section, place.row);
}

void HierarchicalTableListBox::mouseEnteredCell(int row, int columnId, const juce::MouseEvent &e)
{
    const SectionRow place = rows.place(*model, row);
    if (place.isItem())
        model->mouseEnteredSectionCell(place.section, place.row, columnId, e);
    // The box expects positions in its own coordinates, so the event is converted before it is
    // passed on.
    if (juce::Component *box = box_around(*this))
        box->mouseEnter(e.getEventRelativeTo(box));
}

void HierarchicalTableListBox::mouseExitedCell(int row, int columnId, const juce::MouseEvent &e)
{
    const SectionRow place = rows.place(*model, row);
    if (!place.isItem())
        return;
    model->mouseExitedSectionCell(place.section, place.row, columnId, e);
    if (juce::Component *box = box_around(*this))
        box->mouseExit(e.getEventRelativeTo(box));
}

void HierarchicalTableListBox::mouseMovedInCell(int row, int columnId, const juce::MouseEvent &e)
{
    const SectionRow place = rows.place(*model, row);
    if (place.isItem())
        model->mouseMovedInSectionCell(place.section, place.row, columnId, e);
}

void HierarchicalTableListBox::mouseEnter(const juce::MouseEvent &e)
{
    if (juce::Component *box = box_around(*this))
        box->mouseEnter(e.getEventRelativeTo(box));
    juce::TableListBox::mouseEnter(e);
}

void HierarchicalTableListBox::mouseExit(const juce::MouseEvent &e)
{
    if (juce::Component *box = box_around(*this))
        box->mouseExit(e.getEventRelativeTo(box));
    juce::TableListBox::mouseExit(e);
}

// Turns raw mouse events from the table and its children into enter, move and exit calls for
// cells. The cell last reported is kept in row and columnId; row -1 or column 0 means none. Each
// report tests both, so exits match enters.
void HierarchicalTableListBox::CellHover::track(const juce::MouseEvent &e)
{
    const juce::MouseEvent here = e.getEventRelativeTo(&box);
    // Events over the column header lie outside the viewport and count as no row.
    const bool overRows = box.getViewport()->getBounds().contains(here.getPosition());
    const int nowRow = overRows ? box.getRowContainingPosition(here.x, here.y) : -1;
    // The column is looked up in the header's own coordinates, because the header shifts against
    // the table when the columns are scrolled sideways.
    const int x = box.getHeader().getLocalPoint(&box, here.getPosition()).x;
    const int nowColumn = nowRow >= 0 ? box.getHeader().getColumnIdAtX(x) : 0;
    // The toolkit tells a component the mouse entered and then that it moved, at the same point.
    const juce::Point<int> previous = std::exchange(where, here.getPosition());
    if (nowRow == row && nowColumn == columnId) {
        // Within one cell a move is reported only when the position changed. Two events at (40,
        // 50) in the same cell give one report at most; the next at (41, 50) is a move.
        if (row >= 0 && columnId != 0 && where != previous)
            box.mouseMovedInCell(row, columnId, here);
        return;
    }
    if (row >= 0 && columnId != 0)
        box.mouseExitedCell(row, columnId, here);
    row = nowRow;
    columnId = nowColumn;
    if (row >= 0 && columnId != 0)
        box.mouseEnteredCell(row, columnId, here);
}

void HierarchicalTableListBox::CellHover::mouseExit(const juce::MouseEvent &e)
{
    // Leaving one row component for another reports the cell change at the next move or enter.
    const juce::MouseEvent here = e.getEventRelativeTo(&box);
    if (box.getLocalBounds().contains(here.getPosition()))
        return;
    if (row >= 0 && columnId != 0)
        box.mouseExitedCell(row, columnId, here);
    // Forgets the cell, so that coming back to the same one later counts as entering it.
    row = -1;
    columnId = 0;
}

juce::var HierarchicalTableListBox::getDragSourceDescription(const juce::SparseSet<int> &chosen)
{
    void *section = nullptr;
    // Copied out of the shared set, which a further transformRows call made by the model would
    // overwrite.
    const juce::SparseSet<int> inSection = transformRows(chosen, &section);
    return model->getSectionDragSourceDescription(section, inSection);
}

const juce::SparseSet<int> &HierarchicalTableListBox::transformRows(const juce::SparseSet<int> &flat, void **section)
{
    // Shared by all table list boxes, so a result holds until the next call from any of them.
    static juce::SparseSet<int> transformed;
    rows.ensure(*model);
    transform_rows(rows, flat, section, transformed);
    return transformed;
}

int HierarchicalTableListBox::sectionStartRow(void *section)
{
    rows.ensure(*model);
    const SectionRows::Span *span = rows.spanOf(section);
    if (!span)
        return -1;
    // A span whose first row lies before its items has a header, and that is the start: first 7
    // and items 8 give 7. Without a header both are 7, and row 7 belongs to this section only if
    // it is open and has rows; otherwise it has no row at all and the answer is -1.
    if (span->first < span->items)
        return span->first;
    return model->isSectionOpen(section) && model->getNumRowsForSection(section) > 0 ? span->items : -1;
}

juce::Component *HierarchicalTableListBox::getSectionCellComponent(void *section, int columnId, int rowInSection)
{
    int row = 0;
    sectionAndRowToRow(section, rowInSection, row);
    return getCellComponent(columnId, row);
}

juce::Rectangle<int> HierarchicalTableListBox::getSectionCellPosition(void *section, int columnId, int rowInSection,
                                                                      bool relativeToComponentTopLeft)
{
    int row = 0;
    sectionAndRowToRow(section, rowInSection, row);
    return getCellPosition(columnId, row, relativeToComponentTopLeft);
}

juce::Component *HierarchicalTableListBox::getSectionRowComponent(void *section, int rowInSection)
{
    int row = 0;
    sectionAndRowToRow(section, rowInSection, row);
    return getComponentForRowNumber(row);
}

void HierarchicalTableListBox::scrollToEnsureSectionRowIsOnscreen(void *section, int rowInSection)
{
    int row = 0;
    sectionAndRowToRow(section, rowInSection, row);
    scrollToEnsureRowIsOnscreen(row);
}

void HierarchicalTableListBox::selectRowInSection(void *section, int rowInSection, bool dontScroll,
                                                  bool deselectOthersFirst)
{
    int row = 0;
    sectionAndRowToRow(section, rowInSection, row);
    // Rows of a closed section have no flat row, so the request is dropped and the selection stays
    // as it was; open the section before selecting in it.
    if (row >= 0)
        selectRow(row, dontScroll, deselectOthersFirst);
}

void HierarchicalTableListBox::flipRowSelectionInSection(void *section, int rowInSection)
{
    int row = 0;
    sectionAndRowToRow(section, rowInSection, row);
    if (row >= 0)
        flipRowSelection(row);
}

bool HierarchicalTableListBox::isRowSelectedInSection(void *section, int rowInSection)
{
    int row = 0;
    sectionAndRowToRow(section, rowInSection, row);
    // The test for a negative row makes a closed section answer false without asking the toolkit.
    return row >= 0 && isRowSelected(row);
}

void HierarchicalTableListBox::getSelectedRowsAndSection(juce::SparseSet<int> &chosen, void **section)
{
    // The assignment copies the rows into the caller's set, so they outlast the next transformRows
    // call.
    chosen = transformRows(getSelectedRows(), section);
}

void HierarchicalTableListBox::selectNext()
{
    rows.ensure(*model);
    // Both settings are read from the model at each step, so a change takes effect with the next
    // key press.
    select_next(*this, rows, *model, model->selectionIsCircular, model->topIsSelectable);
}

void HierarchicalTableListBox::selectPrevious()
{
    rows.ensure(*model);
    select_previous(*this, rows, *model, model->selectionIsCircular, model->topIsSelectable);
}

}  // namespace vorl::views
