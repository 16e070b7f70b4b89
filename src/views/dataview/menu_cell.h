// menu_cell.h: the table's menu cell: one value shown as text with the arrow mark, and a popup menu on
// a click or the return key, from the client (a value menu or an index menu), the font panel's fonts,
// the patcher's named styles or its parameter connections. The chosen item is reported as the value.
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <vector>

#include "views/dataview/datatable_component.h"

namespace vorl::views {

class MenuCustomComponent final : public DataTableComponent {
public:
    // The font menu's fixed item ids.
    static constexpr int showFontsId = 1, clearId = 2, firstFavoriteId = 1000, addFavoriteId = 2000;

    MenuCustomComponent(DataViewComponent &owningView, long options, symbol *optionsSym);

    void setState() override;
    bool returnKeyPressed() override;
    void mouseDown(const juce::MouseEvent &e) override;
    void paint(juce::Graphics &g) override;

    // Builds, shows and handles the menu.
    void popupMenu();
    // Adds the font items; answers the position of the ticked item (-1 for none) and sets recentTicked to
    // 1 when a recent font is ticked.
    int populateFontMenu(juce::PopupMenu &menu, symbol *currentFont, int &recentTicked);
    // The text the cell shows: empty when there is none.
    juce::String shownText();
    // Where the menu shows: dropping from the lower-left corner without a ticked item (position -1), else
    // with the ticked item over the cell (correction: the font menu's header line above it).
    juce::PopupMenu::Options menuOptions(int position, int correction);

    // The value the chosen id reports (out), after what the id does; false for none (items that act
    // instead of choosing, ids that name nothing). items: the client menu's atoms.
    bool chosenValue(int result, symbol *currentFont, const std::vector<atom> &items, atom &out);

    int currentIndex = 0;
    std::vector<symbol *> recentFonts;
    std::vector<symbol *> favoriteFonts;

private:
    // The value's first atom as a symbol, or null.
    symbol *firstSymbol();
    // Fills the menu from the client; false when the client has fewer than two items.
    bool fillClientMenu(juce::PopupMenu &menu, std::vector<atom> &items, int &position);
    // Fills the menu from the patcher's parameter connector.
    void fillParameterMenu(juce::PopupMenu &menu);
    object *parameterConnector();
};

}  // namespace vorl::views
