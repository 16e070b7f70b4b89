// patcher_toolbar_factory.h: the items of a patcher toolbar made from one toolbar definition. A named
// entry at index i gets the id i + 1; "-", " " and "--" are the toolkit's separator, fixed and flexible
// spacers (-1, -2, -3), ":" a small spacer of a quarter of the toolbar's depth (-100).
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <vector>

#include "desktop/menus/toolbar.h"

namespace vorl::views {

class PatcherToolbarComponent;

class PatcherToolbarItemFactory : public juce::ToolbarItemFactory {
public:
    static constexpr int kSpacerId = -100;

    // The definition the toolbar set names for the toolbar's edge: a group's "toolbar", "toptoolbar",
    // "lefttoolbar" or "righttoolbar"; without a group, the bottom toolbar takes the definition of that
    // name and the others none.
    PatcherToolbarItemFactory(PatcherToolbarComponent &toolbar, symbol *toolbarId, int position);

    void getAllToolbarItemIds(juce::Array<int> &ids) override;
    void getDefaultItemSet(juce::Array<int> &ids) override;
    juce::ToolbarItemComponent *createItem(int itemId) override;

    // Sets every item's enabled and toggle state and caption text from its command.
    void updateToolbar();

    symbol *getDefinitionName() const { return definitionName; }
    const std::vector<t_jtoolbaritem *> &getEntries() const { return entries; }
    // The entry of a named item's id, or null.
    t_jtoolbaritem *entryForId(int itemId) const;
    // The id an entry name stands for ("-", " ", "--", ":"), or 0 for a named entry.
    static int idForSeparator(symbol *name);

    // A small fixed gap of a quarter of the toolbar's depth.
    class Spacer : public juce::ToolbarItemComponent {
    public:
        Spacer();
        bool getToolbarItemSizes(int depth, bool vertical, int &preferred, int &minimum, int &maximum) override;
        void paintButtonArea(juce::Graphics &, int, int, bool, bool) override {}
        void contentAreaChanged(const juce::Rectangle<int> &) override {}
    };

private:
    PatcherToolbarComponent &toolbar;
    symbol *definitionName = nullptr;
    int position;
    std::vector<t_jtoolbaritem *> entries;
};

}  // namespace vorl::views
