// dataview_component.cpp: the table widget's view as a whole: attaching it to a patcher view and
// leaving it, following the box it sits in, and keeping its list box in step with every notification
// of the dataview. Columns, sorting, selection and keys are in dataview_component_columns.cpp;
// painting, cells and the pointer in dataview_component_paint.cpp and dataview_component_cells.cpp.
#include "views/dataview/dataview_component.h"

#include <algorithm>
#include <cmath>

#include "graphics/jgraphics_juce.h"
#include "views/dataview/datatable_component.h"
#include "views/dataview/jdataview_record.h"
#include "views/patchercomponent/selectable_component.h"
#include "vorl/jpatcher_api.h"
#include "vorl/message.h"
#include "vorl/notify.h"
#include "vorl/post.h"

namespace vorl::views {

namespace {

int rounded(double v) { return static_cast<int>(std::lround(v)); }

// The box object of the nearest box view around the component; null when there is none.
object *box_around(juce::Component &c)
{
    static symbol *const box = gensym("box");
    for (auto *item = c.findParentComponentOfClass<SelectableComponent>(); item;
         item = item->findParentComponentOfClass<SelectableComponent>())
        if (item->getType() == box)
            return item->getObject();
    return nullptr;
}

// The reaction after a notification's own: update the content, also repaint, or neither.
enum class Then { nothing, update, updateAndRepaint };

}  // namespace

DataViewView *new_dataview_component(t_jdataview *dv, object *) { return new DataViewComponent(dv); }

DataViewComponent::DataViewComponent(t_jdataview *dv)
    : DragRecipient(this), dataview(dv), fontName(gensym(systemfontname()))
{
    rebuildFont();
}

DataViewComponent::~DataViewComponent()
{
    detach();
    // A view deleted by its box view before the dataview let go of it leaves the dataview's list.
    if (dataview)
        std::erase(dataview->parts->views, static_cast<DataViewView *>(this));
    listBox.reset();
}

void DataViewComponent::rebuildFont()
{
    font = sizeIsFontHeight ? juce::Font(fontName->name, fontSize, juce::Font::plain)
                            : juce::Font(fontName->name, 12.0f, juce::Font::plain).withPointHeight(fontSize);
}

void DataViewComponent::patchervis(object *view)
{
    static symbol *const patchercomponent = gensym("patchercomponent");
    patcherViewObject = view;
    fontName = gensym(systemfontname());
    rebuildFont();
    listBox = std::make_unique<HierarchicalTableListBox>(juce::String(), this);
    addAndMakeVisible(*listBox);
    listBox->setWantsKeyboardFocus(dataview->keyfocusable != 0);
    listBox->setMouseClickGrabsKeyboardFocus(false);
    listBox->setFocusContainerType(juce::Component::FocusContainerType::keyboardFocusContainer);
    listBox->setRowHeight(rounded(rowHeight));
    listBox->setHeaderHeight(rounded(jdataview_getcolumnheaderheight(dataview)));
    listBox->getHeader().addListener(this);
    const bool horizontal = !jdataview_getautosizerightcolumn(dataview);
    listBox->getViewport()->setScrollBarsShown(true, horizontal, false, false);
    listBox->setOutlineThickness(static_cast<int>(jdataview_getborderthickness(dataview)));
    listBox->setColour(juce::ListBox::backgroundColourId, juce::Colours::black.withAlpha(0.0f));
    listBox->getHeader().setStretchToFitActive(!horizontal);
    selectionIsCircular = false;
    topIsSelectable = false;
    if (view && zgetfn(view, patchercomponent))
        patcherComponent = static_cast<juce::Component *>(object_method(view, patchercomponent));
    if (patcherComponent)
        patcherComponent->addComponentListener(this);
    sizeToContainer(patcherComponent ? patcherComponent->getWidth() : 0,
                    patcherComponent ? patcherComponent->getHeight() : 0);
    context = jdataview_getcontext(dataview);
    resized();
}

void DataViewComponent::sizeToContainer(int containerWidth, int containerHeight)
{
    double width = getWidth(), height = getHeight();
    if (jdataview_containersize(dataview, box_around(*this), &width, &height, containerWidth, containerHeight))
        setSize(rounded(width), rounded(height));
}

void DataViewComponent::componentMovedOrResized(juce::Component &component, bool, bool wasResized)
{
    if (wasResized)
        sizeToContainer(component.getWidth(), component.getHeight());
}

void DataViewComponent::resized()
{
    if (listBox)
        listBox->setBounds(getLocalBounds().reduced(dataview ? static_cast<int>(jdataview_getinset(dataview)) : 0));
}

void DataViewComponent::detach()
{
    if (patcherComponent)
        patcherComponent->removeComponentListener(this);
    patcherComponent = nullptr;
    if (listBox)
        listBox->getHeader().removeListener(this);
}

void DataViewComponent::patcherinvis(object *) { detach(); }

void DataViewComponent::obscuring(object *, bool) {}

void DataViewComponent::tearDown()
{
    detach();
    // The dataview refers to the view no more; it shows nothing until its box view deletes it.
    listBox.reset();
    dataview = nullptr;
}

void DataViewComponent::notify(const t_jdv_notifier &notifier)
{
    handleNotification(notifier.dataview, notifier.name, notifier.data);
}

void DataViewComponent::handleNotification(t_jdataview *dv, symbol *name, void *data)
{
    const juce::String n(name->name);
    auto *column = static_cast<t_jcolumn *>(data);
    auto *cell = static_cast<t_celldesc *>(data);
    juce::TableHeaderComponent *header = listBox ? &listBox->getHeader() : nullptr;
    // The notifications about one column carry it; the cell notifications carry a cell description.
    const bool aboutColumn = (n.startsWith("column") && n != "columnchanged" && n != "columnheaderheightchanged") ||
                             n.endsWith("ablechanged") || n == "visibilitychanged" || n == "sortcolumn";
    const int columnId = column && aboutColumn ? static_cast<int>(jcolumn_getid(column)) : 0;
    Then then = Then::nothing;
    if (n == "update") {
        for (long i = 0; header && i < jdataview_getnumcolumns(dv); ++i)
            if (t_jcolumn *each = jdataview_getnthcolumn(dv, i); each && header->getIndexOfColumnId(static_cast<int>(jcolumn_getid(each)), false) < 0)
                addColumn(each);
        then = Then::update;
    } else if (n == "insetchanged") {
        resized();
        then = Then::update;
    } else if (n == "numrowschanged" || n == "rowchanged" || n == "cellschanged" || n == "rowcolorchanged") {
        then = Then::updateAndRepaint;
    } else if (n == "columnadded") {
        addColumn(column);
        then = Then::update;
    } else if (n == "columnadded_hidden") {
        addColumn(column);
    } else if (n == "columndeleted") {
        if (header)
            header->removeColumn(columnId);
        then = Then::update;
    } else if (n == "columnmoved") {
        if (header)
            header->moveColumn(columnId, headerIndexOfName(jcolumn_getinsertbefore(column)));
        then = Then::update;
    } else if (n == "columnnamechanged") {
        setColumnName(column, jcolumn_getlabel(column));
        then = Then::update;
    } else if (n == "rowheightchanged") {
        rowHeight = dv->rowheight;
        if (listBox)
            listBox->setRowHeight(rounded(rowHeight));
        then = Then::update;
    } else if (n == "columnwidthchanged") {
        if (header) {
            header->setColumnWidth(columnId, jcolumn_getwidth(column));
            listBox->tableColumnsResized(header);
        }
        then = Then::update;
    } else if (n == "columnminmaxchanged") {
        removeColumn(column);
        addColumn(column);
    } else if (n == "draggablechanged" || n == "sortablechanged" || n == "hideablechanged") {
        // The toolkit's header takes a column's flags only when the column is added: it is added again
        // where it stands, as wide as it is.
        if (header && header->getIndexOfColumnId(columnId, false) >= 0) {
            const int place = header->getIndexOfColumnId(columnId, false), width = header->getColumnWidth(columnId);
            symbol *label = jcolumn_getlabel(column);
            header->removeColumn(columnId);
            header->addColumn(label ? label->name : "", columnId, width, jcolumn_getminwidth(column),
                              jcolumn_getmaxwidth(column), determineColumnFlags(column), place);
        }
    } else if (n == "visibilitychanged") {
        setColumnVisible(column, jcolumn_getvisible(column) != 0);
        then = Then::update;
    } else if (n == "fontnamechanged" || n == "fontsizechanged") {
        if (n == "fontnamechanged")
            fontName = jdataview_getfontname(dv);
        else
            fontSize = static_cast<float>(jdataview_getfontsize(dv));
        rebuildFont();
        then = Then::update;
    } else if (n == "canselectchanged") {
        if (listBox)
            listBox->setMultipleSelectionEnabled(jdataview_getcanselectmultiple(dv) != 0);
    } else if (n == "showrow") {
        t_jdv_section *section = nullptr;
        if (const long index = jdataview_row2id(dv, data, &section); index != -1 && listBox)
            listBox->scrollToEnsureSectionRowIsOnscreen(section, static_cast<int>(index));
    } else if (n == "selectcell") {
        selectCell(cell, true);
    } else if (n == "appendselectcell") {
        selectCell(cell, false);
    } else if (n == "syncselected") {
        if (auto *other = dynamic_cast<DataViewComponent *>(static_cast<DataViewView *>(data)); other && other != this)
            syncSelectionFrom(other);
    } else if (n == "1cellchanged") {
        if (!cell || !refreshCell(cell->section, static_cast<int>(cell->row), static_cast<int>(cell->column)))
            return;
        listBox->repaint(listBox->getSectionCellPosition(cell->section, static_cast<int>(cell->column),
                                                         static_cast<int>(cell->row), true));
    } else if (n == "columnchanged") {
        juce::Rectangle<int> covered;
        const int rows = cell ? static_cast<int>(jdataview_section_getnumrows(dv, cell->section)) : 0;
        for (int r = 0; r < rows; ++r)
            if (refreshCell(cell->section, r, static_cast<int>(cell->column)))
                covered = covered.getUnion(listBox->getSectionCellPosition(cell->section, static_cast<int>(cell->column), r, true));
        if (covered.isEmpty())
            return;
        listBox->repaint(covered);
    } else if (n == "sortcolumn") {
        sortColumn(columnId, jcolumn_getsortdirection(column) == 1);
        then = Then::update;
    } else if (n == "resort" || n == "init") {
        resort();
        then = n == "init" ? Then::updateAndRepaint : Then::update;
    } else if (n == "rowenabled") {
        enableRowInSection(cell->section, static_cast<int>(cell->row), cell->data != 0);
    } else if (n == "cellenabled") {
        setSectionCellEnabled(cell->section, static_cast<int>(cell->row), static_cast<int>(cell->column), cell->data != 0);
        if (listBox)
            listBox->repaint();
    } else if (n == "editcell") {
        if (cell) {
            selectCell(cell, true);
            editSectionCell(cell->section, static_cast<int>(cell->row), static_cast<int>(cell->column));
        }
    } else if (n == "keyfocuschanged") {
        if (listBox)
            listBox->setWantsKeyboardFocus(jdataview_getkeyfocusable(dv) != 0);
        ignoreKeys = jdataview_getkeyfocusable(dv) == 0;
    } else if (n == "borderchanged") {
        if (listBox) {
            listBox->setOutlineThickness(static_cast<int>(jdataview_getborderthickness(dv)));
            t_jrgba c;
            if (jdataview_getbordercolor(dv, &c))
                listBox->setColour(juce::ListBox::outlineColourId, juce_color_from_jrgba(&c));
        }
    } else if (n == "wantfree") {
        freePending = true;
    } else if (n == "showallcolumns") {
        showInvisibleColumns();
    } else if (n == "usecharheight") {
        sizeIsFontHeight = false;
    } else if (n == "columnheaderheightchanged") {
        if (listBox)
            listBox->setHeaderHeight(rounded(jdataview_getcolumnheaderheight(dv)));
        resized();
        then = Then::update;
    } else if (n != "cancopychanged" && n != "canpastechanged") {
        // The dataview's copy and paste flags concern the client's menus, not what the view shows.
        object_bug(nullptr, "DataViewComponent::handleNotification: unknown notification [%s]", name->name);
    }
    if (listBox && then != Then::nothing) {
        listBox->updateContent();
        if (then == Then::updateAndRepaint)
            listBox->repaint();
    }
    object_notify(dv, name, data);
}

void DataViewComponent::selectCell(const t_celldesc *cell, bool alone)
{
    if (!listBox)
        return;
    if (!cell) {
        listBox->deselectAllRows();
        return;
    }
    listBox->selectRowInSection(cell->section, static_cast<int>(cell->row), false, alone);
}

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
    for (int i = 0; i < rows.size(); ++i)
        listBox->selectRowInSection(section, rows[i], true, i == 0);
}

bool DataViewComponent::refreshCell(void *section, int row, int columnId)
{
    juce::Component *existing = listBox ? listBox->getSectionCellComponent(section, columnId, row) : nullptr;
    if (!existing)
        return false;
    refreshComponentForSectionCell(section, row, columnId, listBox->isRowSelectedInSection(section, row), existing);
    return true;
}

DataTableComponent *DataViewComponent::cellComponent(void *section, int row, int columnId)
{
    return listBox ? dynamic_cast<DataTableComponent *>(listBox->getSectionCellComponent(section, columnId, row))
                   : nullptr;
}

void DataViewComponent::makeActive() { jdataview_setactivecomponent(dataview, this); }

symbol *DataViewComponent::columnName(int columnId) { return jdataview_id2colname(dataview, columnId); }

void *DataViewComponent::rowId(void *section, int row)
{
    return jdataview_id2row(dataview, static_cast<t_jdv_section *>(section), row);
}

object *DataViewComponent::getDragReceiver() { return static_cast<object *>(jdataview_getdragreceiver(dataview)); }

// What the dataview asks of its views.

void DataViewComponent::showScrollBars(bool vertical, bool horizontal)
{
    if (listBox)
        listBox->getViewport()->setScrollBarsShown(vertical, horizontal, false, false);
}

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
    if (juce::ScrollBar *bar = horizontal ? getHorizScrollBar() : getVertScrollBar())
        bar->setCurrentRange(start, size);
}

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
    return listBox ? listBox->sectionStartRow(section) : -1;
}

void DataViewComponent::setVerticalPosition(double proportion)
{
    if (listBox)
        listBox->setVerticalPosition(proportion);
}

void DataViewComponent::scrollCellIntoView(const t_celldesc &cell)
{
    if (!listBox)
        return;
    listBox->scrollToEnsureSectionRowIsOnscreen(cell.section, static_cast<int>(cell.row));
    if (cell.data >= 2) {
        const juce::Rectangle<int> r = listBox->getSectionCellPosition(cell.section, static_cast<int>(cell.column),
                                                                        static_cast<int>(cell.row), false);
        juce::Viewport &viewport = *listBox->getViewport();
        if (r.getX() < viewport.getViewPositionX() || r.getRight() > viewport.getViewPositionX() + viewport.getViewWidth())
            viewport.setViewPosition(r.getX(), viewport.getViewPositionY());
    }
}

long DataViewComponent::listRowOf(t_jdv_section *section, long index)
{
    if (!listBox || index < 0 || index >= jdataview_section_getnumrows(dataview, section))
        return -1;
    int row = -1;
    listBox->sectionAndRowToRow(section, static_cast<int>(index), row);
    return row;
}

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
        if (section && !isHeader)
            out.push_back(rowId(section, row));
    }
    return out;
}

t_jcolumn *DataViewComponent::sortColumn()
{
    const int id = getSortColumn();
    return id ? jdataview_id2column(dataview, id) : nullptr;
}

std::vector<void *> DataViewComponent::rowsInShownOrder(t_jdv_section *section)
{
    std::vector<void *> rows;
    for (long i = 0; i < jdataview_section_getnumrows(dataview, section); ++i)
        rows.push_back(jdataview_id2row(dataview, section, i));
    return rows;
}

}  // namespace vorl::views
