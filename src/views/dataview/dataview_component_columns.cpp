// dataview_component_columns.cpp: the table view's column header, sorting, selection, keys (with
// type-ahead), focus and the clipboard commands of a cell being edited.
#include <juce_gui_basics/juce_gui_basics.h>

#include "views/dataview/datatable_component.h"
#include "views/dataview/dataview_component.h"
#include "views/dataview/jdataview_record.h"
#include "vorl/dictionary.h"
#include "vorl/keystate.h"
#include "vorl/sysmem.h"

namespace vorl::views {

namespace {

using Header = juce::TableHeaderComponent;

}  // namespace

// Columns.

int DataViewComponent::determineColumnFlags(t_jcolumn *column)
{
    int headerFlags = 0;
    if (jcolumn_getvisible(column))
        headerFlags |= Header::visible;
    if (jcolumn_getminwidth(column) < jcolumn_getmaxwidth(column))
        headerFlags |= Header::resizable;
    if (jcolumn_gethideable(column))
        headerFlags |= Header::appearsOnColumnMenu;
    if (jcolumn_getsortable(column)) {
        headerFlags |= Header::sortable;
        if (jcolumn_getinitiallysorted(column))
            headerFlags |= Header::sortedForwards;
    }
    if (jcolumn_getdraggable(column))
        headerFlags |= Header::draggable;
    return headerFlags;
}

int DataViewComponent::headerIndexOfName(symbol *name)
{
    t_jcolumn *column = name && listBox ? jdataview_getnamedcolumn(dataview, name) : nullptr;
    return column ? listBox->getHeader().getIndexOfColumnId(static_cast<int>(jcolumn_getid(column)), false) : -1;
}

void DataViewComponent::addColumn(t_jcolumn *column)
{
    if (!listBox || !column)
        return;
    Header &header = listBox->getHeader();
    const int id = static_cast<int>(jcolumn_getid(column));
    if (header.getIndexOfColumnId(id, false) >= 0)
        return;
    symbol *label = jcolumn_getlabel(column);
    header.addColumn(label ? label->name : "", id, jcolumn_getwidth(column), jcolumn_getminwidth(column),
                     jcolumn_getmaxwidth(column), determineColumnFlags(column),
                     headerIndexOfName(jcolumn_getinsertbefore(column)));
}

void DataViewComponent::removeColumn(t_jcolumn *column)
{
    if (listBox && column)
        listBox->getHeader().removeColumn(static_cast<int>(jcolumn_getid(column)));
}

void DataViewComponent::setColumnName(t_jcolumn *column, symbol *label)
{
    if (listBox && column)
        listBox->getHeader().setColumnName(static_cast<int>(jcolumn_getid(column)), label ? label->name : "");
}

void DataViewComponent::setColumnVisible(t_jcolumn *column, bool visible)
{
    if (listBox && column)
        listBox->getHeader().setColumnVisible(static_cast<int>(jcolumn_getid(column)), visible);
}

void DataViewComponent::showInvisibleColumns()
{
    for (t_jcolumn *column : dataview->parts->columns)
        if (column->hidden) {
            column->hidden = 0;
            setColumnVisible(column, true);
        }
}

int DataViewComponent::getVisibleIndexOfColumn(t_jcolumn *column)
{
    return listBox && column ? listBox->getHeader().getIndexOfColumnId(static_cast<int>(jcolumn_getid(column)), true)
                             : -1;
}

int DataViewComponent::getColumnIdOfIndex(int index, bool onlyVisible)
{
    return listBox ? listBox->getHeader().getColumnIdOfIndex(index, onlyVisible) : 0;
}

void DataViewComponent::updateColumnVisibility()
{
    if (!listBox)
        return;
    Header &header = listBox->getHeader();
    for (int i = 0; i < header.getNumColumns(false); ++i) {
        const int id = header.getColumnIdOfIndex(i, false);
        if (t_jcolumn *column = jdataview_id2column(dataview, id)) {
            makeActive();
            jcolumn_setvisible(column, header.isColumnVisible(id) ? 1 : 0);
        }
    }
}

void DataViewComponent::tableColumnsChanged(Header *) { updateColumnVisibility(); }

void DataViewComponent::tableColumnsResized(Header *header)
{
    for (int i = 0; i < header->getNumColumns(false); ++i) {
        const int id = header->getColumnIdOfIndex(i, false);
        if (t_jcolumn *column = jdataview_id2column(dataview, id))
            column->width = header->getColumnWidth(id);
    }
}

void DataViewComponent::appendColumnInfo(_dictionary *info)
{
    if (!listBox)
        return;
    Header &header = listBox->getHeader();
    for (int i = 0; i < header.getNumColumns(false); ++i) {
        const int id = header.getColumnIdOfIndex(i, false);
        if (symbol *name = jdataview_id2colname(dataview, id))
            dictionary_appendlong(info, name, header.isColumnVisible(id) ? header.getColumnWidth(id) : 0);
    }
}

// Sorting.

void DataViewComponent::sortColumn(int columnId, bool forwards)
{
    if (!listBox)
        return;
    Header &header = listBox->getHeader();
    const int was = header.getSortColumnId();
    const bool wasForwards = header.isSortedForwards();
    header.setSortColumnId(columnId, forwards);
    // The header reports real changes only; the same order asked again sorts the table again.
    if (was == columnId && wasForwards == forwards)
        header.reSortTable();
}

void DataViewComponent::resort()
{
    if (listBox)
        sortColumn(listBox->getHeader().getSortColumnId(), listBox->getHeader().isSortedForwards());
}

int DataViewComponent::getSortColumn() { return listBox ? listBox->getHeader().getSortColumnId() : 0; }

void DataViewComponent::sortOrderChanged(int newSortColumnId, bool forwards)
{
    makeActive();
    jdataview_sort(dataview, columnName(newSortColumnId), forwards ? 1 : 0);
    if (listBox)
        listBox->updateContent();
}

// Selection.

void DataViewComponent::notifySectionCellClicked(void *section, int row, int columnId)
{
    if (!listBox)
        return;
    const bool multiple = jdataview_getcanselectmultiple(dataview) != 0;
    if (multiple && CmdKeyDown()) {
        listBox->flipRowSelectionInSection(section, row);
        if (!listBox->isRowSelectedInSection(section, row))
            return;
    } else {
        listBox->selectRowInSection(section, row, false, !(multiple && ShiftKeyDown()));
    }
    makeActive();
    jdataview_selected(dataview, columnName(columnId), rowId(section, row));
}

void DataViewComponent::selectedRowsChangedInSection(void *section, int row)
{
    if (row < 0)
        return;
    makeActive();
    jdataview_selectedrow(dataview, rowId(section, row));
}

void DataViewComponent::allRowsUnselected()
{
    makeActive();
    jdataview_unselected(dataview);
}

void DataViewComponent::backgroundClicked(const juce::MouseEvent &) { deselect(); }

void DataViewComponent::deselect()
{
    if (listBox)
        listBox->deselectAllRows();
}

void **DataViewComponent::getSelection() { return dataview::row_array(selectedRows()); }

bool DataViewComponent::hasSelection() { return !selectedRows().empty(); }

int DataViewComponent::selectedRowCount() { return listBox ? listBox->getNumSelectedRows() : 0; }

void **DataViewComponent::getRowsForSection(void *section, long *count)
{
    const std::vector<void *> rows = rowsInShownOrder(static_cast<t_jdv_section *>(section));
    if (count)
        *count = static_cast<long>(rows.size());
    return dataview::row_array(rows);
}

// Keys.

void DataViewComponent::returnKeyPressedInSection(void *section, int row)
{
    if (!listBox || !listBox->isRowSelectedInSection(section, row))
        return;
    if (t_jcolumn *column = jdataview_getreturnkeycolumn(dataview)) {
        if (DataTableComponent *cell = cellComponent(section, row, static_cast<int>(jcolumn_getid(column)))) {
            cell->returnKeyPressed();
            return;
        }
        makeActive();
        jdataview_handlereturnkey(dataview, rowId(section, row));
        return;
    }
    Header &header = listBox->getHeader();
    for (int i = 0; i < header.getNumColumns(true); ++i)
        if (DataTableComponent *cell = cellComponent(section, row, header.getColumnIdOfIndex(i, true));
            cell && cell->returnKeyPressed())
            return;
}

void DataViewComponent::deleteKeyPressedInSection(void *, int)
{
    if (!jdataview_getenabledeletekey(dataview))
        return;
    makeActive();
    jdataview_deleteselectedrows(dataview);
}

bool DataViewComponent::otherKeyPressedInSection(const juce::KeyPress &key, void *section, int)
{
    const juce::uint32 now = juce::Time::getApproximateMillisecondCounter();
    if (now - lastKeyTime > 1000) {
        typeAhead.clear();
        makeActive();
        jdataview_keynavigate(dataview, "");
    }
    if (key.isKeyCode(juce::KeyPress::tabKey) || (section && key.getTextCharacter() == ' '))
        return true;
    const juce::juce_wchar c = key.getTextCharacter();
    if (c != ' ' && c != '\t' && c != '\n' && c != '\r' && c != 0)
        typeAhead << juce::String::charToString(c);
    lastKeyTime = now;
    makeActive();
    jdataview_keynavigate(dataview, typeAhead.toRawUTF8());
    return false;
}

bool DataViewComponent::keyPressedWhenNothingSelected(const juce::KeyPress &key)
{
    if (key.isKeyCode(juce::KeyPress::returnKey))
        return false;
    return otherKeyPressedInSection(key, nullptr, 0);
}

// Focus.

void DataViewComponent::focusGained(FocusChangeType cause) { focusOfChildComponentChanged(cause); }

void DataViewComponent::focusLost(FocusChangeType cause) { focusOfChildComponentChanged(cause); }

void DataViewComponent::focusOfChildComponentChanged(FocusChangeType)
{
    // Focus moving within the view (from the list box to a cell's editor) is no change for the client.
    const bool hasFocus = hasKeyboardFocus(true);
    if (hasFocus == hadFocus)
        return;
    hadFocus = hasFocus;
    if (!dataview || !jdataview_getkeyfocusable(dataview))
        return;
    makeActive();
    if (hasFocus)
        jdataview_focusgained(dataview, patcherViewObject);
    else
        jdataview_focuslost(dataview, patcherViewObject);
}

// The clipboard commands of a cell being edited.

namespace {

// The text editor with the keyboard focus, when the cell being edited is a cell component.
juce::TextEditor *editing_editor(DataViewComponent &view)
{
    if (view.editColumnId == -1 || view.editRow == -1 || !view.listBox)
        return nullptr;
    if (!dynamic_cast<DataTableComponent *>(
            view.listBox->getSectionCellComponent(view.editSection, view.editColumnId, view.editRow)))
        return nullptr;
    return dynamic_cast<juce::TextEditor *>(juce::Component::getCurrentlyFocusedComponent());
}

}  // namespace

bool DataViewComponent::enableCellTextMenu(bool forPaste)
{
    juce::TextEditor *editor = editing_editor(*this);
    return editor && (forPaste || !editor->getHighlightedText().isEmpty());
}

void DataViewComponent::cellCut()
{
    if (juce::TextEditor *editor = editing_editor(*this)) {
        editor->copy();
        editor->cut();
    }
}

void DataViewComponent::cellCopy()
{
    if (juce::TextEditor *editor = editing_editor(*this))
        editor->copy();
}

void DataViewComponent::cellPaste()
{
    if (juce::TextEditor *editor = editing_editor(*this))
        editor->paste();
}

// Cells.

void DataViewComponent::enableRowInSection(void *section, int row, bool enabled)
{
    if (!listBox)
        return;
    Header &header = listBox->getHeader();
    for (int i = 0; i < header.getNumColumns(true); ++i)
        if (DataTableComponent *cell = cellComponent(section, row, header.getColumnIdOfIndex(i, true)))
            cell->setEnabled(enabled);
}

void DataViewComponent::setSectionCellEnabled(void *section, int row, int columnId, bool enabled)
{
    if (DataTableComponent *cell = cellComponent(section, row, columnId))
        cell->setEnabled(enabled);
}

void DataViewComponent::editSectionCell(void *section, int row, int columnId)
{
    if (DataTableComponent *cell = cellComponent(section, row, columnId)) {
        cell->edit();
        return;
    }
    if (!listBox)
        return;
    listBox->scrollToEnsureSectionRowIsOnscreen(section, row);
    if (DataTableComponent *cell = cellComponent(section, row, columnId))
        cell->edit();
}

}  // namespace vorl::views
