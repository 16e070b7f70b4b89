// querylist_component.h: the query list's view: a component filled by the hierarchical list box over
// the QueryList model, whose sections are the catalogue's categories and whose rows are their marked
// items, painted with the application's look.
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

#include "views/lists/hierarchical_listbox.h"
#include "views/querylist/querylist.h"

namespace vorl::views {

class QueryList final : public HierarchicalListBoxModel {
public:
    explicit QueryList(t_querylist *box) : box(box) {}

    int getNumSections() override;
    void *getSectionAtIndex(int index) override;
    bool isSectionOpen(void *section) override;
    void sectionSetOpen(void *section, bool open) override;
    bool sectionShowsAll(void *section) override;
    void sectionSetShowsAll(void *section, bool all) override;
    bool isSectionHeaderVisible(void *section) override;
    int getNumRowsForSection(void *section) override;
    juce::String getSectionHeaderName(void *section) override;
    int getSectionDefaultShowingItemCount(void *) override { return 10; }
    void getSectionItem(void *section, int row, juce::Image &icon, juce::Image *secondIcon, juce::String &name,
                        juce::String &detail) override;
    void sectionItemClicked(void *section, int row, const juce::MouseEvent &) override;
    void sectionItemDoubleClicked(void *section, int row, const juce::MouseEvent &) override;
    void selectedRowsChangedInSection(void *section, int row) override;
    bool paintSectionRowItem(void *section, int row, juce::Graphics &g, int width, int height, bool selected) override;
    bool paintSectionHeader(void *section, juce::Graphics &g, int width, int height, bool highlighted) override;
    int getRowHeight() override { return 22; }
    juce::String getSectionDragSourceDescription(void *section, const juce::SparseSet<int> &rows) override;

    // The header's title: the category's name and its number of rows, "objects (3)".
    juce::String headerTitle(void *section);

private:
    t_querylist *box;
};

class QueryListComponent final : public juce::Component {
public:
    explicit QueryListComponent(t_querylist *box);

    void resized() override;
    void updateContent();
    void scrollToCategory(querylist_category *category);
    HierarchicalListBox &list() { return *listBox; }
    QueryList &model() { return *listModel; }

private:
    t_querylist *box;
    std::unique_ptr<QueryList> listModel;
    std::unique_ptr<HierarchicalListBox> listBox;
};

}  // namespace vorl::views
