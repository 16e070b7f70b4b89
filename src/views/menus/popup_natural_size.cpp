// popup_natural_size.cpp: measuring a popup menu's items as the toolkit's menu window does.
#include "views/menus/popup_natural_size.h"

#include <algorithm>

namespace vorl::views {

namespace {

// The toolkit's starting size of an item before it asks for the ideal one.
constexpr int kItemStartWidth = 80;
constexpr int kItemStartHeight = 16;
constexpr int kItemMaxHeight = 600;

juce::Point<int> item_size(const juce::PopupMenu::Item &item, juce::LookAndFeel &look,
                           const juce::PopupMenu::Options &options)
{
    int w = kItemStartWidth;
    int h = kItemStartHeight;
    if (item.customComponent) {
        item.customComponent->getIdealSize(w, h);
    } else if (item.isSectionHeader) {
        look.getIdealPopupMenuItemSizeWithOptions(item.text, false, -1, w, h, options);
        h += h / 2;
        w += w / 4;
    } else {
        const juce::String measured = item.shortcutKeyDescription.isNotEmpty()
                                          ? item.text + "   " + item.shortcutKeyDescription
                                          : item.text;
        look.getIdealPopupMenuItemSizeWithOptions(measured, item.isSeparator, options.getStandardItemHeight(), w, h,
                                                  options);
    }
    return {w, std::clamp(h, 1, kItemMaxHeight)};
}

}  // namespace

juce::Point<int> popup_natural_size(const juce::PopupMenu &menu, juce::LookAndFeel &look)
{
    const juce::PopupMenu::Options options;
    int width = options.getStandardItemHeight();
    int height = 0;
    bool any = false;
    // Separators count once an item follows them: the toolkit leaves out a separator that ends the menu.
    juce::Point<int> separators;
    for (juce::PopupMenu::MenuItemIterator it(menu); it.next();) {
        const juce::PopupMenu::Item &item = it.getItem();
        const juce::Point<int> size = item_size(item, look, options);
        if (item.isSeparator) {
            separators = {std::max(separators.x, size.x), separators.y + size.y};
            continue;
        }
        width = std::max({width, size.x, separators.x});
        height += size.y + separators.y;
        separators = {};
        any = true;
    }
    if (!any)
        return {};
    const int border = look.getPopupMenuBorderSizeWithOptions(options);
    return {width + 2 * border, height + 2 * border};
}

}  // namespace vorl::views
