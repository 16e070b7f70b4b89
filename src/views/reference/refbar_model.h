// refbar_model.h: the reference sidebar's list model: sections whose header shows only while some
// entry passes the filter, rows that are the entries passing it, their texts, icons and colours, and
// what a double click or a selection does to the box.
#pragma once

#include "views/lists/hierarchical_listbox.h"
#include "views/reference/refbar.h"

namespace vorl::views::reference {

class RefbarModel : public HierarchicalListBoxModel {
public:
    explicit RefbarModel(t_refbar *box) : refbar(box) {}

    int getNumSections() override;
    void *getSectionAtIndex(int index) override;
    bool isSectionOpen(void *section) override;
    void sectionSetOpen(void *section, bool open) override;
    bool sectionShowsAll(void *section) override;
    void sectionSetShowsAll(void *section, bool all) override;
    bool isSectionHeaderVisible(void *section) override;
    int getNumRowsForSection(void *section) override;
    juce::String getSectionHeaderName(void *section) override;
    int getSectionDefaultShowingItemCount(void *) override { return 150; }
    juce::Font getSectionHeaderFont(void *section) override;
    void getSectionItem(void *section, int row, juce::Image &icon, juce::Image *secondIcon, juce::String &text,
                        juce::String &secondaryText) override;
    void sectionItemDoubleClicked(void *section, int row, const juce::MouseEvent &e) override;
    void selectedRowsChangedInSection(void *section, int row) override;
    bool paintSectionRowItem(void *section, int row, juce::Graphics &g, int width, int height,
                             bool selected) override;
    bool paintSectionHeader(void *section, juce::Graphics &g, int width, int height, bool selected) override;
    juce::Colour getSectionHeaderBackgroundColour(void *, bool) override;
    juce::Colour getSectionHeaderTextColour(void *, bool) override;
    juce::Colour getSectionItemTextColour(void *, int, bool) override;
    int getRowHeight() override { return 24; }

    // Opens the entry at the row, as a double click does.
    void openRow(void *section, int row);

private:
    t_refbar *refbar;
};

}  // namespace vorl::views::reference
