// dataview_component.cpp: the table widget's view as a whole: attaching it to a patcher view and
// leaving it, following the box it sits in, and keeping its list box in step with every notification
// of the dataview (the reactions are in dataview_component_notify.cpp). Columns, sorting, selection and
// keys are in dataview_component_columns.cpp;
// painting, cells and the pointer in dataview_component_paint.cpp and dataview_component_cells.cpp.
#include "views/dataview/dataview_component.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "views/dataview/click_screen.h"
#include "views/dataview/color_cell.h"
#include "views/dataview/datatable_component.h"
#include "views/dataview/header_caption.h"
#include "views/dataview/info_button.h"
#include "views/dataview/jdataview_record.h"
#include "views/canvas/selectable_component.h"
#include "vorl/jpatcher_api.h"
#include "vorl/message.h"

namespace vorl::views {

namespace {

// Halves go away from zero: 18.5 gives 19.
int rounded(double v) { return static_cast<int>(std::lround(v)); }

// The box object of the nearest box view around the component; null when there is none.
object *box_around(juce::Component &c)
{
    static symbol *const box = gensym("box");
    // Selectable parents of another type are passed over, so the search climbs on until it meets a
    // box or runs out of parents.
    for (auto *item = c.findParentComponentOfClass<SelectableComponent>(); item;
         item = item->findParentComponentOfClass<SelectableComponent>())
        if (item->getType() == box)
            return item->getObject();
    return nullptr;
}

}  // namespace

DataViewView *new_dataview_component(t_jdataview *dv, object *) { return new DataViewComponent(dv); }

// The list box is not made until patchervis(), so methods that can run earlier test for it. The
// font is built here and is ready before that.
DataViewComponent::DataViewComponent(t_jdataview *dv)
    : DragRecipient(this), dataview(dv), fontName(gensym(systemfontname()))
{
    rebuildFont();
}

DataViewComponent::~DataViewComponent()
{
    // detach() needs the list box's header, and the popup's cell lives inside the list box, so
    // both steps come before the list box goes.
    detach();
    closeColourPopup(true);
    clickScreen.reset();
    // A view deleted by its box view before the dataview let go of it leaves the dataview's list.
    if (dataview)
        std::erase(dataview->parts->views, static_cast<DataViewView *>(this));
    // These were made for a view with a list box, and they go before it here as in tearDown().
    captionTracker.reset();
    infoButton.reset();
    listBox.reset();
}

void DataViewComponent::rebuildFont()
{
    // fontSize is either a height in pixels or a size in points. In the second case the 12 is a
    // passing value that withPointHeight() replaces.
    font = sizeIsFontHeight ? juce::Font(fontName->name, fontSize, juce::Font::plain)
                            : juce::Font(fontName->name, 12.0f, juce::Font::plain).withPointHeight(fontSize);
}

// Needs a dataview. The list box is built and configured first, then the patcher component is
// found and listened to, and last the view is sized. Calling it again replaces the list box, so
// the settings made on it here have to be made anew each time.
void DataViewComponent::patchervis(object *view)
{
    static symbol *const patchercomponent = gensym("patchercomponent");
    patcherViewObject = view;
    fontName = gensym(systemfontname());
    rebuildFont();
    listBox = std::make_unique<HierarchicalTableListBox>(juce::String(), this);
    addAndMakeVisible(*listBox);
    listBox->setWantsKeyboardFocus(dataview->keyfocusable != 0);
    // A click in the list does not move the keyboard focus by itself, even where the dataview lets
    // the list take keys.
    listBox->setMouseClickGrabsKeyboardFocus(false);
    listBox->setFocusContainerType(juce::Component::FocusContainerType::keyboardFocusContainer);
    listBox->setRowHeight(rounded(rowHeight));
    listBox->setHeaderHeight(rounded(jdataview_getcolumnheaderheight(dataview)));
    listBox->getHeader().addListener(this);
    // The two layouts exclude each other: either the columns stretch to fill the width, or they
    // keep their widths and a horizontal scroll bar may appear.
    const bool horizontal = !jdataview_getautosizerightcolumn(dataview);
    listBox->getViewport()->setScrollBarsShown(true, horizontal, false, false);
    listBox->setOutlineThickness(static_cast<int>(jdataview_getborderthickness(dataview)));
    listBox->setColour(juce::ListBox::backgroundColourId, juce::Colours::black.withAlpha(0.0f));
    listBox->getHeader().setStretchToFitActive(!horizontal);
    selectionIsCircular = false;
    topIsSelectable = false;
    // The view object is asked for its component after a check that it has such a method;
    // otherwise patcherComponent keeps its value, which is null after detach().
    if (view && zgetfn(view, patchercomponent))
        patcherComponent = static_cast<juce::Component *>(object_method(view, patchercomponent));
    if (patcherComponent)
        patcherComponent->addComponentListener(this);
    // Without a patcher component the dataview is asked with a container of 0 by 0.
    sizeToContainer(patcherComponent ? patcherComponent->getWidth() : 0,
                    patcherComponent ? patcherComponent->getHeight() : 0);
    context = jdataview_getcontext(dataview);
    captionTracker = std::make_unique<TableHeaderCaptionTracker>(this);
    // JUCE calls resized() just when the size really changes, so the new list box would stay
    // without bounds if the view kept its size.
    resized();
}

void DataViewComponent::sizeToContainer(int containerWidth, int containerHeight)
{
    // The current size goes in as the starting value. The dataview may overwrite it, and the
    // result is applied when it answers non-zero.
    double width = getWidth(), height = getHeight();
    if (jdataview_containersize(dataview, box_around(*this), &width, &height, containerWidth, containerHeight))
        setSize(rounded(width), rounded(height));
}

// Moving the patcher component leaves the table's size alone.
void DataViewComponent::componentMovedOrResized(juce::Component &component, bool, bool wasResized)
{
    if (wasResized)
        sizeToContainer(component.getWidth(), component.getHeight());
}

void DataViewComponent::resized()
{
    // This can run before patchervis(), hence the test. The inset is taken off each side: with an
    // inset of 2, a view of 200 by 100 gives the list box 196 by 96 at (2, 2).
    if (listBox)
        listBox->setBounds(getLocalBounds().reduced(dataview ? static_cast<int>(jdataview_getinset(dataview)) : 0));
    if (clickScreen)
        clickScreen->setBounds(getLocalBounds());
}

// May run more than once, as when patcherinvis() is followed by the destructor: the pointer is
// null by then, and JUCE ignores the removal of a listener that is not registered.
void DataViewComponent::detach()
{
    if (patcherComponent)
        patcherComponent->removeComponentListener(this);
    patcherComponent = nullptr;
    if (listBox)
        listBox->getHeader().removeListener(this);
}

// The list box and the dataview stay; what ends is the listening and an open popup.
void DataViewComponent::patcherinvis(object *)
{
    detach();
    closeColourPopup(true);
}

void DataViewComponent::obscuring(object *, bool obscured) { closeColourPopup(obscured); }

void DataViewComponent::closeColourPopup(bool obscured)
{
    // The pointer is cleared before the cell is told, so a call that comes back here while the
    // popup closes finds nothing to do.
    if (ColorCustomComponent *cell = std::exchange(activeColourCell, nullptr))
        cell->ownerClosing(obscured);
}

void DataViewComponent::tearDown()
{
    detach();
    // The dataview refers to the view no more; it shows nothing until its box view deletes it.
    captionTracker.reset();
    infoButton.reset();
    listBox.reset();
    // Cleared after the list box, so cells destroyed with it still find the dataview. From here on
    // the null tells the destructor to leave the dataview's list alone, and readValue() and
    // endChange() to do nothing with it.
    dataview = nullptr;
}

void DataViewComponent::notify(const t_jdv_notifier &notifier)
{
    handleNotification(notifier.dataview, notifier.name, notifier.data);
}

void DataViewComponent::selectCell(const t_celldesc *cell, bool alone)
{
    if (!listBox)
        return;
    // A null cell stands for no selection. Otherwise the section and row are used and the column
    // is ignored, as whole rows are selected.
    if (!cell) {
        listBox->deselectAllRows();
        return;
    }
    listBox->selectRowInSection(cell->section, static_cast<int>(cell->row), false, alone);
}

// Copies the other view's selection within one section. An empty selection there clears this one.
void DataViewComponent::syncSelectionFrom(DataViewComponent *other)
{
    if (!listBox || !other->listBox)
        return;
    juce::SparseSet<int> rows;
    void *section = nullptr;
    other->listBox->getSelectedRowsAndSection(rows, &section);
    if (rows.isEmpty()) {
        listBox->deselectAllRows();
        return;
    }
    // The first row replaces the old selection and the others add to it: for rows 2 and 5,
    // selecting 2 drops what was selected and 5 joins it.
    for (int i = 0; i < rows.size(); ++i)
        listBox->selectRowInSection(section, rows[i], true, i == 0);
}

// True means that the list box holds some component for the cell, also when it is a placeholder
// and nothing was refreshed.
bool DataViewComponent::refreshCell(void *section, int row, int columnId)
{
    juce::Component *existing = listBox ? listBox->getSectionCellComponent(section, columnId, row) : nullptr;
    if (!existing)
        return false;
    // The list box owns what it holds: where a column has no cell component it holds a placeholder of
    // its own, which is only repainted (refreshing it would delete it under the list box).
    if (dynamic_cast<DataTableComponent *>(existing))
        refreshComponentForSectionCell(section, row, columnId, listBox->isRowSelectedInSection(section, row),
                                       existing);
    return true;
}

DataTableComponent *DataViewComponent::cellComponent(void *section, int row, int columnId)
{
    // The cast turns the list box's own placeholders into null, so callers receive real cells or
    // nothing.
    return listBox ? dynamic_cast<DataTableComponent *>(listBox->getSectionCellComponent(section, columnId, row))
                   : nullptr;
}

void DataViewComponent::makeActive() { jdataview_setactivecomponent(dataview, this); }

symbol *DataViewComponent::columnName(int columnId) { return jdataview_id2colname(dataview, columnId); }

void *DataViewComponent::rowId(void *section, int row)
{
    // The list box carries sections as plain pointers; the cast is valid because they are the
    // dataview's own sections.
    return jdataview_id2row(dataview, static_cast<t_jdv_section *>(section), row);
}

object *DataViewComponent::getDragReceiver() { return static_cast<object *>(jdataview_getdragreceiver(dataview)); }

// What the dataview asks of its views.

void DataViewComponent::showScrollBars(bool vertical, bool horizontal)
{
    if (listBox)
        listBox->getViewport()->setScrollBarsShown(vertical, horizontal, false, false);
}

// Gives the range's lower and upper limits, then the start and size of the visible part. Content
// 1000 high, seen through 200 and scrolled to 300, gives 0, 1000, 300, 200. On false the array is
// left untouched.
bool DataViewComponent::scrollValues(bool horizontal, double values[4])
{
    juce::ScrollBar *bar = horizontal ? getHorizScrollBar() : getVertScrollBar();
    if (!bar)
        return false;
    values[0] = bar->getMinimumRangeLimit();
    values[1] = bar->getMaximumRangeLimit();
    values[2] = bar->getCurrentRangeStart();
    values[3] = bar->getCurrentRangeSize();
    return true;
}

void DataViewComponent::setScrollRange(bool horizontal, double start, double size)
{
    // JUCE keeps the new range inside the bar's limits, so a start beyond the end is pulled back.
    if (juce::ScrollBar *bar = horizontal ? getHorizScrollBar() : getVertScrollBar())
        bar->setCurrentRange(start, size);
}

// Null means that there is no list box. A bar that is merely hidden is still returned.
juce::ScrollBar *DataViewComponent::getHorizScrollBar()
{
    return listBox ? &listBox->getViewport()->getHorizontalScrollBar() : nullptr;
}

juce::ScrollBar *DataViewComponent::getVertScrollBar()
{
    return listBox ? &listBox->getViewport()->getVerticalScrollBar() : nullptr;
}

long DataViewComponent::numListRows() { return listBox ? listBox->getNumRowsShown() : 0; }

long DataViewComponent::numRowsOnScreen() { return listBox ? listBox->getNumRowsOnScreen() : 0; }

long DataViewComponent::sectionListRow(t_jdv_section *section)
{
    // -1 stands for no list box, since 0 would be a real row.
    return listBox ? listBox->sectionStartRow(section) : -1;
}

void DataViewComponent::setVerticalPosition(double proportion)
{
    if (listBox)
        listBox->setVerticalPosition(proportion);
}

// Brings the row into view first. The column follows when cell.data is 2 or more.
void DataViewComponent::scrollCellIntoView(const t_celldesc &cell)
{
    if (!listBox)
        return;
    listBox->scrollToEnsureSectionRowIsOnscreen(cell.section, static_cast<int>(cell.row));
    if (cell.data >= 2) {
        // The last argument asks for a position within the scrolled content, which is what the
        // viewport's position can be compared with.
        const juce::Rectangle<int> r = listBox->getSectionCellPosition(cell.section, static_cast<int>(cell.column),
                                                                        static_cast<int>(cell.row), false);
        juce::Viewport &viewport = *listBox->getViewport();
        // A cell cut off on either side is moved to the left edge. With the view at 100 and 300
        // wide, a cell from 380 to 460 passes the right edge at 400, so the view moves to 380, or
        // as far as the content allows.
        if (r.getX() < viewport.getViewPositionX() || r.getRight() > viewport.getViewPositionX() + viewport.getViewWidth())
            viewport.setViewPosition(r.getX(), viewport.getViewPositionY());
    }
}

long DataViewComponent::listRowOf(t_jdv_section *section, long index)
{
    // The index counts rows within the section, while the answer counts rows of the whole list. An
    // index outside the section gives -1 and is not passed to the list box.
    if (!listBox || index < 0 || index >= jdataview_section_getnumrows(dataview, section))
        return -1;
    int row = -1;
    listBox->sectionAndRowToRow(section, static_cast<int>(index), row);
    return row;
}

// Takes a row of the whole list, as listRowOf() returns it, and not an index within a section.
void DataViewComponent::selectListRow(long listrow, bool deselectothers)
{
    if (listBox)
        listBox->selectRow(static_cast<int>(listrow), false, deselectothers);
}

std::vector<void *> DataViewComponent::selectedRows()
{
    std::vector<void *> out;
    if (!listBox)
        return out;
    const juce::SparseSet<int> flat = listBox->getSelectedRows();
    for (int i = 0; i < flat.size(); ++i) {
        void *section = nullptr;
        int row = 0;
        bool isHeader = false;
        listBox->rowToSectionAndRow(flat[i], &section, row, isHeader);
        // Section headers take up list rows too and can be in the selection, but they have no row
        // identifier. The others are returned as the client's identifiers, in list order.
        if (section && !isHeader)
            out.push_back(rowId(section, row));
    }
    return out;
}

t_jcolumn *DataViewComponent::sortColumn()
{
    const int id = getSortColumn();
    // Id 0 means that no column is sorted; JUCE's table header does not use it for a column.
    return id ? jdataview_id2column(dataview, id) : nullptr;
}

// Goes through the dataview's own row order and does not touch the list box, so it also works
// before the view is attached. It does need a dataview.
std::vector<void *> DataViewComponent::rowsInShownOrder(t_jdv_section *section)
{
    std::vector<void *> rows;
    for (long i = 0; i < jdataview_section_getnumrows(dataview, section); ++i)
        rows.push_back(jdataview_id2row(dataview, section, i));
    return rows;
}

}  // namespace vorl::views
