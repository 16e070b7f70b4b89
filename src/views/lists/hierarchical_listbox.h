// hierarchical_listbox.h: a list box whose rows are grouped into sections. Each section may have a
// header row (disclosure triangle, name, row count, show-more or show-less text), may be closed to its
// header, and may show only its first rows until the user asks for all. The box holds no data: its
// model hands out sections (opaque pointers the box only compares and passes back) and answers for
// their rows; the box maps the toolkit's flat row numbers to (section, row within the section), the
// header being row -1.
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "views/lists/section_rows.h"

namespace vorl::views {

class HierarchicalListBoxModel {
public:
    virtual ~HierarchicalListBoxModel() = default;

    virtual int getNumSections() { return 0; }
    virtual void *getSectionAtIndex(int) { return nullptr; }
    virtual bool sectionHeaderIsSelectable(void *) { return false; }
    virtual bool isSectionOpen(void *) { return false; }
    virtual void sectionSetOpen(void *, bool) {}
    virtual bool sectionShowsAll(void *) { return false; }
    virtual void sectionSetShowsAll(void *, bool) {}
    virtual bool isSectionHeaderVisible(void *) { return false; }
    virtual void topWasSelected() {}
    virtual int getNumRowsForSection(void *) { return 0; }
    // Non-zero when the section has more rows than it shows by default.
    virtual int sectionShowsMoreOrLess(void *section);
    virtual juce::String getSectionHeaderName(void *) { return {}; }
    // How many rows an open section shows until show-all; 0 for all of them.
    virtual int getSectionDefaultShowingItemCount(void *) { return 20; }
    virtual juce::String getSectionHeaderShowMoreText(void *section);
    virtual bool getSectionHeaderShowItemCount(void *) { return true; }
    virtual juce::Image getSectionHeaderIcon(void *) { return {}; }
    virtual juce::Font getSectionHeaderFont(void *section);
    virtual void getSectionItem(void *section, int row, juce::Image &icon, juce::Image *secondIcon,
                                juce::String &name, juce::String &detail);
    virtual juce::Font getSectionItemFont(void *section, int row);
    virtual void sectionOpeningChanged(void *) {}
    virtual void sectionShowingAllChanged(void *) {}
    virtual void sectionHeaderSelected(void *) {}
    virtual void sectionItemClicked(void *, int, const juce::MouseEvent &) {}
    virtual void sectionItemDoubleClicked(void *, int, const juce::MouseEvent &) {}
    virtual void sectionItemSelected(void *, int) {}
    // True when the model handled the click itself.
    virtual bool sectionHeaderClicked(void *, const juce::MouseEvent &) { return false; }
    virtual bool sectionHeaderDoubleClicked(void *, const juce::MouseEvent &) { return false; }
    virtual void selectedRowsChangedInSection(void *, int) {}
    // True when the model painted the row itself.
    virtual bool paintSectionRowItem(void *, int, juce::Graphics &, int, int, bool) { return false; }
    virtual bool paintSectionHeader(void *, juce::Graphics &, int, int, bool) { return false; }
    virtual void drawDisclosureTriangle(void *section, juce::Graphics &g, int width, int height, bool open,
                                        bool rowSelected, bool spare);
    virtual void drawMoreOrLess(void *section, juce::Graphics &g, int width, int height);
    virtual juce::Component *refreshComponentForSectionRow(void *section, int row, bool rowSelected,
                                                           juce::Component *existing);
    virtual juce::Colour getSectionHeaderBackgroundColour(void *, bool) { return juce::Colour(0xffd3d3d3); }
    virtual juce::Colour getSectionHeaderTextColour(void *, bool) { return juce::Colour(0xff555555); }
    virtual juce::Colour getSectionItemTextColour(void *, int, bool) { return juce::Colour(0xff000000); }
    virtual juce::Colour getSectionItemBackgroundColour(void *section, int row, bool rowSelected);
    virtual int getRowHeight() { return 20; }
    virtual bool otherKeyPressed(const juce::KeyPress &, int) { return false; }
    virtual void deleteKeyPressed(void *, int) {}
    virtual void returnKeyPressed(void *, int) {}
    virtual bool getSelectionIsCircular() { return true; }
    virtual bool getTopIsSelectable() { return false; }
    virtual juce::String getSectionDragSourceDescription(void *, const juce::SparseSet<int> &) { return {}; }
    virtual void paintBackground(juce::Graphics &, int, int, int, int) {}
};

class HierarchicalListBox : public juce::ListBoxModel, public juce::ListBox {
public:
    HierarchicalListBox(const juce::String &name, HierarchicalListBoxModel *model);
    ~HierarchicalListBox() override;

    int getNumRows() override;
    void paintListBoxItem(int row, juce::Graphics &g, int width, int height, bool rowIsSelected) override;
    juce::Component *refreshComponentForRow(int row, bool rowSelected, juce::Component *existing) override;
    void listBoxItemClicked(int row, const juce::MouseEvent &e) override;
    void listBoxItemDoubleClicked(int row, const juce::MouseEvent &e) override;
    void selectedRowsChanged(int lastRow) override;
    void deleteKeyPressed(int lastRow) override;
    void returnKeyPressed(int lastRow) override;
    juce::var getDragSourceDescription(const juce::SparseSet<int> &rows) override;

    virtual HierarchicalListBoxModel *getModel() { return model; }
    // Up and down move the selection; other keys go to the model. Owners call it for keys the list box
    // did not use.
    virtual bool otherKeyPressed(const juce::KeyPress &key, int lastRow);
    // Move the selection by one selectable row (an item, or a header the model lets be selected).
    virtual void selectNext();
    virtual void selectPrevious();

    void rowToSectionAndRow(int row, void **section, int &rowInSection, bool &isHeader)
    {
        rows.ensure(*model);
        rows.rowToSectionAndRow(row, section, rowInSection, isHeader);
    }
    void sectionAndRowToRow(void *section, int rowInSection, int &row);
    // The text a section's header row shows: its name and, when the model wants it, the count of all
    // its rows ("Objects (25)").
    juce::String headerText(void *section);
    void setHeaderOpen(void *section, bool open);
    void scrollToSectionHeader(void *section);
    // The flat rows as rows within their section (one box-wide set, valid until the next call).
    const juce::SparseSet<int> &transformRows(const juce::SparseSet<int> &rows, void **section);

    // A header click right of this x toggles show-all (owners may raise it).
    int showMoreMinimumX = 0;

private:
    // Toggles the section's openness or show-all through the model, then shows the rows anew.
    void toggleOpen(void *section);
    void toggleShowsAll(void *section);

    HierarchicalListBoxModel *model;
    SectionRows rows;
};

}  // namespace vorl::views
