// dataview_component.h: the view of one table widget in one patcher view. It keeps a sectioned table
// list box in step with its dataview (told every change by notification) and is that list box's model,
// answering every question about sections, rows and cells by asking the dataview, which asks its
// client. It also paints the rows and cells, makes and reuses the cell components, and reports the
// pointer, clicks and keys back through the dataview.
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <unordered_map>

#include "graphics/drag/drag_recipient.h"
#include "views/dataview/dataview_view.h"
#include "views/lists/hierarchical_table_listbox.h"

namespace vorl::views {

class ColorCustomComponent;
class DataTableComponent;
class DataViewClickScreenComponent;
class InfoButtonComponent;
class TableHeaderCaptionTracker;

class DataViewComponent final : public juce::Component,
                                public HierarchicalTableListBoxModel,
                                public juce::ComponentListener,
                                public juce::TableHeaderComponent::Listener,
                                public DragRecipient,
                                public DataViewView {
public:
    // What follows a notification's own step: the list box updates its content, also repaints, neither,
    // or the notification stops there (it is not passed on to the dataview's observers).
    enum class Then { nothing, update, updateAndRepaint, stop };

    explicit DataViewComponent(t_jdataview *dv);
    ~DataViewComponent() override;

    // Attaching to a patcher view, leaving it, and the patcher view being covered.
    void patchervis(object *view);
    void patcherinvis(object *view);
    void obscuring(object *view, bool obscured);
    void handleNotification(t_jdataview *dv, symbol *name, void *data);

    // Columns.
    void addColumn(t_jcolumn *column);
    void removeColumn(t_jcolumn *column);
    void setColumnName(t_jcolumn *column, symbol *label);
    int determineColumnFlags(t_jcolumn *column);
    void setColumnVisible(t_jcolumn *column, bool visible);
    void showInvisibleColumns();
    int getVisibleIndexOfColumn(t_jcolumn *column);
    int getColumnIdOfIndex(int index, bool onlyVisible);
    void updateColumnVisibility();
    void appendColumnInfo(_dictionary *info);

    // Sorting.
    void sortColumn(int columnId, bool forwards);
    void resort();
    int getSortColumn();

    // Selection.
    void deselect();
    bool hasSelection();
    void **getSelection();
    int selectedRowCount();
    void **getRowsForSection(void *section, long *count);

    // Cells.
    void enableRowInSection(void *section, int row, bool enabled);
    void setSectionCellEnabled(void *section, int row, int columnId, bool enabled);
    void editSectionCell(void *section, int row, int columnId);
    juce::ScrollBar *getHorizScrollBar();
    juce::ScrollBar *getVertScrollBar();
    HierarchicalTableListBox *getListBox() const { return listBox.get(); }

    // Called by cell components.
    void notifySectionCellClicked(void *section, int row, int columnId);
    void setSectionCellTextValue(void *section, int row, int columnId, const char *text, bool asSymbol,
                                 bool asStringObject);
    void setSectionCellValues(void *section, int row, int columnId, long count, atom *values);
    void customPaint(symbol *message, juce::Graphics &g, void *section, int row, int columnId, int width, int height,
                     bool selected);
    int drawTextInCell(juce::Graphics &g, juce::Colour colour, const juce::String &text, int x, int w, int h,
                       int style, int justification, bool hasInfoButton);
    float getSectionCellTextWidth(void *section, int row, int columnId);
    juce::Rectangle<int> getSectionCellInfoButtonRect(void *section, int row, int columnId, int cellWidth,
                                                      int cellHeight);
    bool enableCellTextMenu(bool forPaste);
    // A click screen over the whole view whose presses go to the target as "clickinscreen", replacing
    // any other; and taking it away.
    void addClickScreen(object *target);
    void removeClickScreen();
    void cellCut();
    void cellCopy();
    void cellPaste();
    // Makes the view the one the dataview's operations act on.
    void makeActive();
    // The client's names of a cell: the column name of the id, the row identifier of (section, row).
    symbol *columnName(int columnId);
    void *rowId(void *section, int row);
    // The row colour of a flat row's parity, for the row identifier given (or none).
    juce::Colour rowColour(void *rowid, int flatRow);
    int flatRow(void *section, int row);
    const juce::Font &getFont() const { return font; }
    t_jdataview *getDataView() const { return dataview; }

    // juce::Component
    void paint(juce::Graphics &g) override;
    void paintOverChildren(juce::Graphics &g) override;
    void resized() override;
    void focusGained(FocusChangeType cause) override;
    void focusLost(FocusChangeType cause) override;
    // The list box inside takes the keys: its focus counts as the view's.
    void focusOfChildComponentChanged(FocusChangeType cause) override;
    void lookAndFeelChanged() override;
    // juce::ComponentListener
    void componentMovedOrResized(juce::Component &component, bool moved, bool resized) override;
    // juce::TableHeaderComponent::Listener
    void tableColumnsChanged(juce::TableHeaderComponent *header) override;
    void tableColumnsResized(juce::TableHeaderComponent *header) override;
    void tableSortOrderChanged(juce::TableHeaderComponent *) override {}
    // DragRecipient
    object *getDragReceiver() override;
    object *getDragReference() override { return patcherViewObject; }

    // HierarchicalTableListBoxModel
    int getNumSections() override;
    void *getSectionAtIndex(int index) override;
    bool isSectionOpen(void *section) override;
    void sectionSetOpen(void *section, bool open) override;
    bool sectionShowsAll(void *) override { return true; }
    bool isSectionHeaderVisible(void *section) override;
    bool sectionHeaderDrawsGradient(void *section) override;
    int getNumRowsForSection(void *section) override;
    juce::String getSectionHeaderName(void *section) override;
    int getSectionDefaultShowingItemCount(void *) override { return 0; }
    juce::Image getSectionHeaderIcon(void *section) override;
    juce::Font getSectionHeaderFont(void *section) override;
    void paintSectionCell(juce::Graphics &g, void *section, int row, int columnId, int width, int height,
                          bool rowSelected) override;
    void paintSectionRowBackground(juce::Graphics &g, void *section, int row, int width, int height,
                                   bool rowSelected) override;
    juce::Component *refreshComponentForSectionCell(void *section, int row, int columnId, bool rowSelected,
                                                    juce::Component *existing) override;
    void sectionCellClicked(void *section, int row, int columnId, const juce::MouseEvent &e) override;
    void sectionCellDoubleClicked(void *section, int row, int columnId, const juce::MouseEvent &e) override;
    void backgroundClicked(const juce::MouseEvent &e) override;
    void sortOrderChanged(int newSortColumnId, bool forwards) override;
    juce::String getSectionCellTooltip(void *section, int row, int columnId) override;
    juce::String getBackgroundTooltip() override;
    juce::String getSectionDragSourceDescription(void *section, const juce::SparseSet<int> &rows) override;
    void mouseEnteredSectionCell(void *section, int row, int columnId, const juce::MouseEvent &e) override;
    void mouseExitedSectionCell(void *section, int row, int columnId, const juce::MouseEvent &e) override;
    void mouseMovedInSectionCell(void *section, int row, int columnId, const juce::MouseEvent &e) override;
    void paintBackground(juce::Graphics &g, int x, int y, int width, int height) override;
    void returnKeyPressedInSection(void *section, int row) override;
    void deleteKeyPressedInSection(void *section, int row) override;
    bool otherKeyPressedInSection(const juce::KeyPress &key, void *section, int row) override;
    bool keyPressedWhenNothingSelected(const juce::KeyPress &key) override;
    bool ignoreAllKeyPresses() override { return ignoreKeys; }
    juce::Colour getSectionHeaderBackgroundColour(void *section, bool rowSelected) override;
    juce::Colour getSectionHeaderTextColour(void *section, bool rowSelected) override;
    juce::Colour getSectionItemBackgroundColour(void *section, int row, bool rowSelected) override;
    void getSectionHeaderOutline(bool &top, bool &bottom) override;
    juce::Colour getSectionHeaderOutlineColour(void *section, bool rowSelected) override;
    void selectedRowsChangedInSection(void *section, int row) override;
    void allRowsUnselected() override;
    int getColumnAutoSizeWidthForSection(void *section, int columnId) override;

    // DataViewView: what the dataview asks of its views.
    object *patcherView() const override { return patcherViewObject; }
    void attachToPatcherView(object *view) override { patchervis(view); }
    void *component() override { return static_cast<juce::Component *>(this); }
    void notify(const t_jdv_notifier &notifier) override;
    void tearDown() override;
    void obscuring() override { obscuring(patcherViewObject, true); }
    void repaintView() override { repaint(); }
    void showScrollBars(bool vertical, bool horizontal) override;
    bool scrollValues(bool horizontal, double values[4]) override;
    void setScrollRange(bool horizontal, double start, double size) override;
    long numListRows() override;
    long numRowsOnScreen() override;
    long sectionListRow(t_jdv_section *section) override;
    void setVerticalPosition(double proportion) override;
    void scrollCellIntoView(const t_celldesc &cell) override;
    long listRowOf(t_jdv_section *section, long index) override;
    void selectListRow(long listrow, bool deselectothers) override;
    void deselectAll() override { deselect(); }
    std::vector<void *> selectedRows() override;
    t_jcolumn *sortColumn() override;
    long columnIdAt(long position) override { return getColumnIdOfIndex(static_cast<int>(position), true); }
    long visibleIndexOf(t_jcolumn *column) override { return getVisibleIndexOfColumn(column); }
    void saveColumnWidths(_dictionary *widths) override { appendColumnInfo(widths); }
    std::vector<void *> rowsInShownOrder(t_jdv_section *section) override;
    bool cellTextSelected(char way) override { return enableCellTextMenu(way != 0); }
    void cutCellText() override { cellCut(); }
    void copyCellText() override { cellCopy(); }
    void pasteCellText() override { cellPaste(); }

    // What the cells read and write of the view.
    t_jdataview *dataview;
    // The patcher view the view is attached to (the interface above answers it as patcherView()).
    object *patcherViewObject = nullptr;
    std::unique_ptr<HierarchicalTableListBox> listBox;
    juce::Font font;
    bool freePending = false;
    void *context = nullptr;
    void *editSection = nullptr;
    int editColumnId = -1;
    int editRow = -1;
    double rowHeight = 18;
    float fontSize = 14;
    symbol *fontName;
    juce::Component::SafePointer<juce::Component> patcherComponent;
    int hoverRow = -1;
    int hoverColumnId = -1;
    void *hoverSection = nullptr;
    // The badge over the hovered cell of a column that shows info buttons, and the column captions.
    std::unique_ptr<InfoButtonComponent> infoButton;
    std::unique_ptr<TableHeaderCaptionTracker> captionTracker;
    juce::uint32 lastKeyTime = 0;
    juce::String typeAhead;
    bool ignoreKeys = false;
    bool sizeIsFontHeight = true;
    bool menuShowing = false;
    // Whether the view or a child had the keyboard focus when last told.
    bool hadFocus = false;
    // The colour cell whose colour popup is open (not owned), and the click screen laid over the view.
    ColorCustomComponent *activeColourCell = nullptr;
    std::unique_ptr<DataViewClickScreenComponent> clickScreen;

private:
    using Reaction = Then (*)(DataViewComponent &view, t_jdataview *dv, void *data);
    using Reactions = std::unordered_map<symbol *, Reaction>;
    // The reaction to each notification, by name.
    static const Reactions &reactions();
    // Adds the column again where it stands, with its flags as they are now.
    void remakeColumnInPlace(t_jcolumn *column);
    void rebuildFont();
    // Sizes the view as the dataview asks for a container of that size.
    void sizeToContainer(int containerWidth, int containerHeight);
    // The header's position (hidden columns counted) of the column named, -1 when there is none.
    int headerIndexOfName(symbol *name);
    // The cell component of (section, row, column id), or null.
    DataTableComponent *cellComponent(void *section, int row, int columnId);
    // Refreshes the cell's component in place; false when the cell has none.
    bool refreshCell(void *section, int row, int columnId);
    void selectCell(const t_celldesc *cell, bool alone);
    void syncSelectionFrom(DataViewComponent *other);
    void doColumnCustomMenu(void *section, int row, int columnId);
    DataTableComponent *newCustomComponent(long kind, long cellFlags, symbol *options);
    // The transform of the patcher view's zoom, identity without one.
    juce::AffineTransform zoomTransform();
    double zoomFactor();
    // Stops listening to the patcher component and the header.
    void detach();
    // The open colour popup closes (the view detached or covered).
    void closeColourPopup(bool obscured);
};

}  // namespace vorl::views
