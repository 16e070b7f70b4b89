// dataview_component_cells.cpp: the table view's sections and rows as its list box asks for them, the
// cell components it makes and reuses by row identifier, the values cells write back, clicks and the
// column cell menu, the pointer over cells, tooltips and the drag description.
#include "graphics/context/jgraphics_juce.h"
#include "graphics/drag/jdrag_record.h"
#include "views/dataview/checkbox_cell.h"
#include "views/dataview/color_cell.h"
#include "views/dataview/dataview_component.h"
#include "views/dataview/info_button.h"
#include "views/dataview/jdataview_record.h"
#include "views/dataview/label_cell.h"
#include "views/dataview/menu_cell.h"
#include "views/dataview/slider_cell.h"
#include "views/menus/jpopupmenu_look.h"
#include "vorl/atomformat.h"
#include "vorl/jcolor.h"
#include "vorl/message.h"
#include "vorl/string_object.h"
#include "vorl/sysmem.h"

namespace vorl::views {

namespace {

t_jdv_section *as_section(void *section) { return static_cast<t_jdv_section *>(section); }

// Whether the window holding the component is the one the user works in.
bool in_active_window(const juce::Component &component)
{
    const auto *window = dynamic_cast<const juce::TopLevelWindow *>(component.getTopLevelComponent());
    return window && window->isActiveWindow();
}

t_rect rect_of(juce::Rectangle<int> r)
{
    return {static_cast<double>(r.getX()), static_cast<double>(r.getY()), static_cast<double>(r.getWidth()),
            static_cast<double>(r.getHeight())};
}

}  // namespace

// Sections and rows.

int DataViewComponent::getNumSections() { return dataview ? static_cast<int>(jdataview_numsections(dataview)) : 0; }

void *DataViewComponent::getSectionAtIndex(int index) { return jdataview_getnthsection(dataview, index); }

bool DataViewComponent::isSectionOpen(void *section) { return jdataview_section_isopen(dataview, as_section(section)); }

void DataViewComponent::sectionSetOpen(void *section, bool open)
{
    jdataview_section_setopen(dataview, as_section(section), open ? 1 : 0);
}

bool DataViewComponent::isSectionHeaderVisible(void *section)
{
    return jdataview_section_headervisible(dataview, as_section(section));
}

int DataViewComponent::getNumRowsForSection(void *section)
{
    return static_cast<int>(jdataview_section_getnumrows(dataview, as_section(section)));
}

juce::String DataViewComponent::getSectionHeaderName(void *section)
{
    symbol *name = jdataview_section_getname(dataview, as_section(section));
    return name ? juce::String::fromUTF8(name->name) : juce::String();
}

juce::Image DataViewComponent::getSectionHeaderIcon(void *section)
{
    auto *icon = static_cast<t_jsurface *>(jdataview_section_geticon(dataview, as_section(section)));
    return icon ? jgraphics_image_from_surface(icon) : juce::Image();
}

// Cell components.

DataTableComponent *DataViewComponent::newCustomComponent(long kind, long cellFlags, symbol *options)
{
    DataTableComponent *made = nullptr;
    if (kind == cellkind_text)
        made = new LabelCustomComponent(*this, cellFlags, options);
    else if (kind == cellkind_checkbox)
        made = new CheckBoxCustomComponent(*this, cellFlags, options);
    else if (kind == cellkind_slider)
        made = new SliderCustomComponent(*this, cellFlags, options);
    else if (kind == cellkind_color)
        made = new ColorCustomComponent(*this, cellFlags, options);
    else if (kind == cellkind_menu)
        made = new MenuCustomComponent(*this, cellFlags, options);
    if (made && (cellFlags & cellflag_disabled))
        made->setEnabled(false);
    return made;
}

juce::Component *DataViewComponent::refreshComponentForSectionCell(void *section, int row, int columnId,
                                                                   bool, juce::Component *existing)
{
    static symbol *const empty = gensym("");
    symbol *name = columnName(columnId);
    void *rowid = rowId(section, row);
    t_jcolumn *column = jdataview_id2column(dataview, columnId);
    long cellFlags = 0;
    symbol *options = empty;
    long kind = cellkind_none;
    if (column && jcolumn_getrowcomponentmsg(column))
        kind = jdataview_getcellcomponent(dataview, name, rowid, &cellFlags, &options);
    else if (column)
        kind = jcolumn_getcomponent(column);
    if (kind == cellkind_none) {
        delete existing;
        return nullptr;
    }
    auto *cell = dynamic_cast<DataTableComponent *>(existing);
    const bool editing = cell && cell->isEditing();
    // A component stays with its row, whatever kind the client now answers.
    if (existing && (!cell || cell->getRowRef() != rowid)) {
        delete existing;
        cell = nullptr;
    }
    if (!cell)
        cell = newCustomComponent(kind, cellFlags, options ? options : empty);
    if (!cell)
        return nullptr;
    if (juce::Component *rowComponent = listBox->getSectionRowComponent(section, row))
        rowComponent->setMouseClickGrabsKeyboardFocus(false);
    cell->section = section;
    cell->row = row;
    cell->columnId = columnId;
    cell->setState();
    cell->setRowRef(rowid);
    cell->initialize();
    if (editing)
        cell->edit();
    return cell;
}

// Values written back by cells.

void DataViewComponent::setSectionCellTextValue(void *section, int row, int columnId, const char *text, bool asSymbol,
                                                bool asStringObject)
{
    atom one;
    if (asStringObject || asSymbol) {
        if (asStringObject)
            atom_setobj(&one, string_new(text));
        else
            atom_setsym(&one, gensym(text));
        setSectionCellValues(section, row, columnId, 1, &one);
        return;
    }
    long count = 0;
    atom *parsed = nullptr;
    atom_setparse(&count, &parsed, text);
    setSectionCellValues(section, row, columnId, count, parsed);
    sysmem_freeptr(parsed);
}

void DataViewComponent::setSectionCellValues(void *section, int row, int columnId, long count, atom *values)
{
    jdataview_setcellvalue(dataview, columnName(columnId), rowId(section, row), count, values);
}

// Clicks.

void DataViewComponent::sectionCellClicked(void *section, int row, int columnId, const juce::MouseEvent &e)
{
    t_jcolumn *column = jdataview_id2column(dataview, columnId);
    if (column && jcolumn_getcustommenu_setmsg(column))
        doColumnCustomMenu(section, row, columnId);
    if (!listBox)
        return;
    listBox->grabKeyboardFocus();
    repaint();
    symbol *name = columnName(columnId);
    void *rowid = rowId(section, row);
    const bool selected = listBox->isRowSelectedInSection(section, row);
    if (selected) {
        makeActive();
        jdataview_selected(dataview, name, rowid);
    }
    if (column && jcolumn_getcellclickmsg(column)) {
        t_rect cell = rect_of(listBox->getSectionCellPosition(section, columnId, row, false));
        makeActive();
        jdataview_cellclick(dataview, name, selected ? rowid : nullptr, e.x, e.y, &cell);
    }
}

void DataViewComponent::doColumnCustomMenu(void *section, int row, int columnId)
{
    symbol *name = columnName(columnId);
    void *rowid = rowId(section, row);
    long count = 0;
    atom *items = nullptr;
    char *enabled = nullptr;
    jdataview_getcolumnmenuforcell(dataview, name, rowid, &count, &items, &enabled);
    t_jrgba header{};
    jcolor_getcolor(gensym("inspector_menuheader"), &header, nullptr);
    DarkStylePopupMenu menu(0, &header);
    for (long i = 0; i < count && items; ++i) {
        const char *text = atom_getsym(items + i)->name;
        if (juce::String(text) == "-")
            menu.addSeparator();
        else
            menu.addItem(static_cast<int>(i + 1), juce::String::fromUTF8(text), !enabled || enabled[i] != 0);
    }
    juce::Component::SafePointer<DataViewComponent> self(this);
    menuShowing = true;
    const int chosen = menu.show();
    if (!self)
        return;
    menuShowing = false;
    if (chosen != 0)
        jdataview_cellcolumnmenuresult(dataview, name, rowid, chosen);
}

void DataViewComponent::sectionCellDoubleClicked(void *section, int row, int columnId, const juce::MouseEvent &e)
{
    t_rect cell = rect_of(listBox->getSectionCellPosition(section, columnId, row, false));
    makeActive();
    jdataview_doubleclick(dataview, columnName(columnId), rowId(section, row), e.x, e.y, &cell);
}

// The pointer over cells.

void DataViewComponent::mouseEnteredSectionCell(void *section, int row, int columnId, const juce::MouseEvent &e)
{
    makeActive();
    jdataview_cellenter(dataview, columnName(columnId), rowId(section, row), e.x, e.y);
    hoverSection = section;
    hoverRow = row;
    hoverColumnId = columnId;
    t_jcolumn *column = jdataview_id2column(dataview, columnId);
    if (!column || !jcolumn_getshowinfobutton(column) || !listBox || !in_active_window(*this))
        return;
    if (infoButton && infoButton->belongsTo(section, row, columnId))
        return;
    infoButton.reset();
    const juce::Rectangle<int> cell = listBox->getSectionCellPosition(section, columnId, row, true);
    const juce::Rectangle<int> bounds =
        getSectionCellInfoButtonRect(section, row, columnId, cell.getWidth(), cell.getHeight()) + cell.getPosition() +
        listBox->getScreenPosition() + juce::Point<int>(2, 2);
    symbol *name = columnName(columnId);
    void *rowid = rowId(section, row);
    t_jrgba c{};
    jdataview_getcelltextcolor(dataview, name, rowid, &c);
    juce::Colour background = juce_color_from_jrgba(&c), text = rowColour(rowid, flatRow(section, row));
    infoButton = std::make_unique<InfoButtonComponent>(this, bounds, background, text);
    infoButton->section = section;
    infoButton->row = row;
    infoButton->columnId = columnId;
    infoButton->startTimer(200);
    repaint();
}

void DataViewComponent::mouseMovedInSectionCell(void *section, int row, int columnId, const juce::MouseEvent &e)
{
    if (section != hoverSection || row != hoverRow || columnId != hoverColumnId)
        mouseEnteredSectionCell(section, row, columnId, e);
    makeActive();
    jdataview_cellmove(dataview, columnName(columnId), rowId(section, row), e.x, e.y);
}

void DataViewComponent::mouseExitedSectionCell(void *section, int row, int columnId, const juce::MouseEvent &e)
{
    makeActive();
    jdataview_cellexit(dataview, columnName(columnId), rowId(section, row), e.x, e.y);
    hoverSection = nullptr;
    hoverRow = -1;
    hoverColumnId = -1;
    // Moving onto the badge keeps it: its bubble shows while the pointer is over it.
    if (infoButton && !infoButton->getLocalBounds().contains(infoButton->getLocalPoint(nullptr, e.getScreenPosition())))
        infoButton.reset();
}

// Tooltips and dragging.

juce::String DataViewComponent::getSectionCellTooltip(void *section, int row, int columnId)
{
    char text[2048];
    t_rect cell = listBox ? rect_of(listBox->getSectionCellPosition(section, columnId, row, false)) : t_rect{};
    if (jdataview_getcelltooltip(dataview, columnName(columnId), rowId(section, row), &cell, text, sizeof text) != 0)
        return {};
    return juce::String::fromUTF8(text);
}

juce::String DataViewComponent::getBackgroundTooltip()
{
    char text[2048];
    if (jdataview_getbackgroundtooltip(dataview, text, sizeof text) != 0)
        return {};
    return juce::String::fromUTF8(text);
}

juce::String DataViewComponent::getSectionDragSourceDescription(void *section, const juce::SparseSet<int> &rows)
{
    static symbol *const candrag = gensym("candrag");
    if (!jdataview_getdragenabled(dataview))
        return {};
    t_jdrag *drag = nullptr;
    for (int i = 0; i < rows.size(); ++i) {
        auto *target = static_cast<object *>(jdataview_getrowobject(dataview, rowId(section, rows[i])));
        if (!target || (zgetfn(target, candrag) && !object_method(target, candrag)))
            continue;
        if (!drag)
            drag = jdrag_new();
        jdrag_addsource(drag, target, nullptr);
    }
    return drag ? juce::String(jdrag_tostring(drag)) : juce::String();
}

}  // namespace vorl::views
