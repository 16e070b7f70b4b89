// hierarchical_listbox.h: a list of sections, each an optional header row followed (while the section
// is open) by its item rows, on the toolkit's list box. The model names the sections by symbols and
// answers for their rows; the list flattens them and keeps the selection on item rows.
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <vector>

#include "vorl/symbol.h"

namespace vorl::views {

class HierarchicalListBoxModel {
public:
    virtual ~HierarchicalListBoxModel() = default;
    virtual int getNumSections() = 0;
    virtual symbol *getSectionAtIndex(int index) = 0;
    virtual bool isSectionOpen(symbol *section) = 0;
    virtual void sectionSetOpen(symbol *section, bool open) = 0;
    virtual bool isSectionHeaderVisible(symbol *section) = 0;
    virtual bool getSectionHeaderShowItemCount(symbol *section) = 0;
    // How many rows show before "more": -1 for all.
    virtual int getSectionDefaultShowingItemCount(symbol *section) = 0;
    virtual int getNumRowsForSection(symbol *section) = 0;
    virtual juce::String getSectionHeaderName(symbol *section) = 0;
    virtual juce::String getSectionItem(symbol *section, int row) = 0;
    virtual juce::Colour getSectionItemTextColour(symbol *section, int row, bool selected) = 0;
    // overallRow counts every row of the list from 0, headers included.
    virtual juce::Colour getSectionItemBackgroundColour(symbol *section, int row, int overallRow, bool selected) = 0;
    virtual void paintSectionHeader(symbol *section, juce::Graphics &g, int width, int height, bool open) = 0;
    virtual void paintBackground(juce::Graphics &g, int width, int height) = 0;
    virtual void sectionItemClicked(symbol *section, int row) = 0;
    virtual void sectionItemDoubleClicked(symbol *section, int row) = 0;
    virtual void topWasSelected() = 0;
    virtual bool sectionShowsAll(symbol *) { return true; }
    virtual bool getSelectionIsCircular() { return true; }
    virtual bool getTopIsSelectable() { return false; }
    virtual int getRowHeight() { return 20; }
    virtual void selectedRowsChangedInSection(symbol *, int) {}
    virtual void sectionSetShowsAll(symbol *, bool) {}
    virtual void otherKeyPressed(const juce::KeyPress &) {}
};

class HierarchicalListBox : public juce::ListBox, private juce::ListBoxModel {
public:
    explicit HierarchicalListBox(HierarchicalListBoxModel &model);

    // Reads the sections and rows from the model again.
    void refresh();
    // The flattened rows: a header has item -1.
    struct Row {
        symbol *section;
        int item;
    };
    const std::vector<Row> &getRows() const { return rows; }
    // The selected item row's section and item; false when no item row is selected.
    bool getSelectedItem(symbol *&section, int &item) const;
    // Selects the item of the section (no selection when it is not shown).
    void selectSectionItem(symbol *section, int item);
    // The next (previous with backwards) item row, wrapping round when the model's selection is
    // circular; the first item row when none is selected.
    void selectNextItem(bool backwards);
    bool isFirstItemSelected() const;
    // Scrolls so that the section's header is the top row.
    void scrollToSection(symbol *section);

private:
    int getNumRows() override;
    void paintListBoxItem(int row, juce::Graphics &g, int width, int height, bool isSelected) override;
    void listBoxItemClicked(int row, const juce::MouseEvent &e) override;
    void listBoxItemDoubleClicked(int row, const juce::MouseEvent &e) override;
    void paintOverChildren(juce::Graphics &g) override;
    std::vector<int> itemRows() const;

    HierarchicalListBoxModel &model;
    std::vector<Row> rows;
};

}  // namespace vorl::views
