// hierarchical_table_listbox.h: the sectioned table list box: rows grouped into sections exactly as in
// the hierarchical list box (an optional header row, open or closed, a default number of rows shown
// until show-all), each item row a row of cells under the column header. A section's header row is
// one component as wide as the table. Everything shown comes from the model, which the table widget's
// view implements.
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "views/lists/section_rows.h"

namespace vorl::views {

class HierarchicalTableListBoxModel {
public:
    virtual ~HierarchicalTableListBoxModel() = default;

    // The selection walks wrap round past either end / reach "the top" (no row) before the first row.
    bool selectionIsCircular = false;
    bool topIsSelectable = false;

    virtual int getNumSections() = 0;
    virtual void *getSectionAtIndex(int index) = 0;
    virtual bool sectionHeaderIsSelectable(void *) { return false; }
    virtual bool isSectionOpen(void *section) = 0;
    virtual void sectionSetOpen(void *section, bool open) = 0;
    virtual bool sectionShowsAll(void *section) = 0;
    virtual void sectionSetShowsAll(void *, bool) {}
    virtual bool isSectionHeaderVisible(void *section) = 0;
    virtual void topWasSelected() {}
    virtual bool sectionHeaderDrawsGradient(void *section) = 0;
    virtual int getNumRowsForSection(void *section) = 0;
    // Non-zero when the section has more rows than it shows by default.
    virtual int sectionShowsMoreOrLess(void *section);
    virtual juce::String getSectionHeaderName(void *section) = 0;
    // How many rows an open section shows until show-all; 0 for all of them.
    virtual int getSectionDefaultShowingItemCount(void *section) = 0;
    virtual juce::String getSectionHeaderShowMoreText(void *section);
    virtual juce::Image getSectionHeaderIcon(void *section) = 0;
    virtual juce::Font getSectionHeaderFont(void *section) = 0;
    virtual void paintSectionCell(juce::Graphics &g, void *section, int row, int columnId, int width, int height,
                                  bool rowSelected) = 0;
    virtual void paintSectionRowBackground(juce::Graphics &g, void *section, int row, int width, int height,
                                           bool rowSelected) = 0;
    virtual juce::Component *refreshComponentForSectionCell(void *section, int row, int columnId, bool rowSelected,
                                                            juce::Component *existing) = 0;
    virtual void sectionOpeningChanged(void *) {}
    virtual void sectionShowsAllChanged(void *) {}
    virtual void sectionHeaderSelected(void *) {}
    virtual bool sectionHeaderClicked(void *, const juce::MouseEvent &) { return false; }
    virtual bool sectionHeaderDoubleClicked(void *, const juce::MouseEvent &) { return false; }
    virtual void sectionCellClicked(void *section, int row, int columnId, const juce::MouseEvent &e) = 0;
    virtual void sectionCellDoubleClicked(void *section, int row, int columnId, const juce::MouseEvent &e) = 0;
    virtual void backgroundClicked(const juce::MouseEvent &e) = 0;
    virtual void sortOrderChanged(int newSortColumnId, bool forwards) = 0;
    virtual juce::String getSectionCellTooltip(void *section, int row, int columnId) = 0;
    virtual juce::String getBackgroundTooltip() = 0;
    virtual juce::String getSectionDragSourceDescription(void *section, const juce::SparseSet<int> &rows) = 0;
    virtual void mouseEnteredSectionCell(void *section, int row, int columnId, const juce::MouseEvent &e) = 0;
    virtual void mouseExitedSectionCell(void *section, int row, int columnId, const juce::MouseEvent &e) = 0;
    virtual void mouseMovedInSectionCell(void *section, int row, int columnId, const juce::MouseEvent &e) = 0;
    virtual void paintBackground(juce::Graphics &g, int x, int y, int width, int height) = 0;
    virtual void returnKeyPressedInSection(void *section, int row) = 0;
    virtual void deleteKeyPressedInSection(void *section, int row) = 0;
    virtual bool otherKeyPressedInSection(const juce::KeyPress &key, void *section, int row) = 0;
    virtual bool keyPressedWhenNothingSelected(const juce::KeyPress &key) = 0;
    virtual bool ignoreAllKeyPresses() = 0;
    virtual juce::Colour getSectionHeaderBackgroundColour(void *section, bool rowSelected) = 0;
    virtual juce::Colour getSectionHeaderTextColour(void *section, bool rowSelected) = 0;
    virtual juce::Colour getSectionItemTextColour(void *, int, bool) { return juce::Colour(0xff000000); }
    virtual juce::Colour getSectionItemBackgroundColour(void *section, int row, bool rowSelected) = 0;
    virtual void getSectionHeaderOutline(bool &top, bool &bottom) = 0;
    virtual juce::Colour getSectionHeaderOutlineColour(void *section, bool rowSelected) = 0;
    virtual int getRowHeight() { return 20; }
    virtual void selectedRowsChangedInSection(void *section, int row) = 0;
    virtual void allRowsUnselected() = 0;
    virtual int getColumnAutoSizeWidthForSection(void *section, int columnId) = 0;
};

class HierarchicalTableListBox;

// The column header: the table's header with the two auto-size entries at the top of its menu.
class HierarchicalTableHeaderComponent : public juce::TableHeaderComponent {
public:
    // The menu ids of "Auto-size this column" and "Auto-size all columns".
    static constexpr int autoSizeColumnId = 260269891;
    static constexpr int autoSizeAllId = 260269892;

    explicit HierarchicalTableHeaderComponent(HierarchicalTableListBox *table) : owner(table) {}
    void addMenuItems(juce::PopupMenu &menu, int columnIdClicked) override;
    void reactToMenuItem(int menuReturnId, int columnIdClicked) override;
    void mouseEnter(const juce::MouseEvent &e) override { juce::TableHeaderComponent::mouseEnter(e); }
    void mouseExit(const juce::MouseEvent &e) override { juce::TableHeaderComponent::mouseExit(e); }

    HierarchicalTableListBox *owner;
};

// A section's header row: triangle, icon, name and show-more text across the whole table. Made afresh
// at each refresh of the row.
class HTLBSectionHeaderComponent : public juce::Component {
public:
    HTLBSectionHeaderComponent(int row, HierarchicalTableListBox *owner, HierarchicalTableListBoxModel *model,
                               void *section, bool isSelected);
    void paint(juce::Graphics &g) override;
    void resized() override;
    void mouseDown(const juce::MouseEvent &e) override;
    void mouseDoubleClick(const juce::MouseEvent &e) override;
    void drawDisclosureTriangle(void *section, juce::Graphics &g, int width, int height, bool open, bool rowSelected);

    int row;
    HierarchicalTableListBox *owner;
    HierarchicalTableListBoxModel *model;
    void *section;
    bool isSelected;
    bool resizing = false;
    int showMoreX = 0;  // where the show-more text was last painted
};

class HierarchicalTableListBox : public juce::TableListBox, public juce::TableListBoxModel {
public:
    HierarchicalTableListBox(const juce::String &name, HierarchicalTableListBoxModel *model);
    ~HierarchicalTableListBox() override;

    void paintRowBackground(juce::Graphics &g, int row, int width, int height, bool rowSelected) override;
    void paintCell(juce::Graphics &g, int row, int columnId, int width, int height, bool rowSelected) override;
    juce::Component *refreshComponentForCell(int row, int columnId, bool rowSelected,
                                             juce::Component *existing) override;
    void cellClicked(int row, int columnId, const juce::MouseEvent &e) override;
    void cellDoubleClicked(int row, int columnId, const juce::MouseEvent &e) override;
    void sortOrderChanged(int newSortColumnId, bool forwards) override;
    int getColumnAutoSizeWidth(int columnId) override;
    juce::String getCellTooltip(int row, int columnId) override;
    virtual bool otherKeyPressed(const juce::KeyPress &key, int lastRow);
    virtual bool ignoreAllKeyPresses();
    // The mouse entering, leaving and moving within a cell, reported by the box's row watcher.
    virtual void mouseEnteredCell(int row, int columnId, const juce::MouseEvent &e);
    virtual void mouseExitedCell(int row, int columnId, const juce::MouseEvent &e);
    virtual void mouseMovedInCell(int row, int columnId, const juce::MouseEvent &e);
    virtual void paintBackground(juce::Graphics &g, int x, int y, int width, int height);
    juce::var getDragSourceDescription(const juce::SparseSet<int> &rows) override;
    virtual juce::String getTooltip();

    bool keyPressed(const juce::KeyPress &key) override;
    void mouseEnter(const juce::MouseEvent &e) override;
    void mouseExit(const juce::MouseEvent &e) override;
    int getNumRows() override;
    // The number of flat rows as the last content update found them (getNumRows reads them anew).
    int getNumRowsShown() { rows.ensure(*model); return rows.total(); }
    void selectedRowsChanged(int lastRow) override;
    void deleteKeyPressed(int lastRow) override;
    void returnKeyPressed(int lastRow) override;
    void backgroundClicked(const juce::MouseEvent &e) override;

    HierarchicalTableListBoxModel *getHierarchicalModel() const { return model; }
    void rowToSectionAndRow(int row, void **section, int &rowInSection, bool &isHeader)
    {
        rows.ensure(*model);
        rows.rowToSectionAndRow(row, section, rowInSection, isHeader);
    }
    // The flat row: -1 for a closed section's rows and header, 0 for a section that is not the model's.
    void sectionAndRowToRow(void *section, int rowInSection, int &row);
    // The flat row where the section starts: its header's, or its first row's when the header is hidden;
    // -1 when the section shows no row.
    int sectionStartRow(void *section);
    juce::Component *getSectionCellComponent(void *section, int columnId, int rowInSection);
    juce::Rectangle<int> getSectionCellPosition(void *section, int columnId, int rowInSection,
                                                bool relativeToComponentTopLeft);
    juce::Component *getSectionRowComponent(void *section, int rowInSection);
    void scrollToEnsureSectionRowIsOnscreen(void *section, int rowInSection);
    void reportRowInSection(void *, int) {}
    void selectRowInSection(void *section, int rowInSection, bool dontScroll, bool deselectOthersFirst);
    void flipRowSelectionInSection(void *section, int rowInSection);
    bool isRowSelectedInSection(void *section, int rowInSection);
    void getSelectedRowsAndSection(juce::SparseSet<int> &rows, void **section);
    const juce::SparseSet<int> &transformRows(const juce::SparseSet<int> &rows, void **section);
    void selectNext();
    void selectPrevious();

private:
    // Reports the mouse over the rows as cells entered, moved in and left.
    class CellHover : public juce::MouseListener {
    public:
        explicit CellHover(HierarchicalTableListBox &table) : box(table) {}
        void mouseMove(const juce::MouseEvent &e) override { track(e); }
        void mouseEnter(const juce::MouseEvent &e) override { track(e); }
        void mouseExit(const juce::MouseEvent &e) override;

    private:
        void track(const juce::MouseEvent &e);
        HierarchicalTableListBox &box;
        int row = -1;
        int columnId = 0;
        juce::Point<int> where;  // the last point seen, in the box
    };

    HierarchicalTableListBoxModel *model;
    SectionRows rows;
    CellHover hover{*this};
};

}  // namespace vorl::views
