// popup_natural_size.cpp: measuring a popup menu's items and laying them out in columns as the toolkit's
// menu window does for a menu without column breaks of its own.
#include "views/menus/popup_natural_size.h"

#include <algorithm>
#include <span>
#include <vector>

namespace vorl::views {

namespace {

// The toolkit's starting size of an item before it asks for the ideal one, and its largest height.
constexpr int kItemStartWidth = 80;
constexpr int kItemStartHeight = 16;
constexpr int kItemMaxHeight = 600;
// The toolkit keeps menus this far inside their room, and spreads them over at most this many columns.
constexpr int kRoomMargin = 24;
constexpr int kMaxColumns = 7;
// An unlimited room.
constexpr int kUnlimited = 1 << 28;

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

struct Columns {
    int width = 0;   // the columns' widths added up
    int height = 0;  // the tallest column's items
    int count = 0;   // columns holding items
};

// The items in columns of perColumn items, each column as wide as its widest item and the borders,
// but no wider than widthLimit.
Columns in_columns(std::span<const juce::Point<int>> sizes, size_t perColumn, int widthLimit, int border)
{
    Columns c;
    for (size_t first = 0; first < sizes.size(); first += perColumn, ++c.count) {
        int w = 0;
        int h = 0;
        for (const juce::Point<int> s : sizes.subspan(first, std::min(perColumn, sizes.size() - first))) {
            w = std::max(w, s.x);
            h += s.y;
        }
        c.width += std::min(widthLimit, w + 2 * border);
        c.height = std::max(c.height, h);
    }
    return c;
}

size_t per_column(size_t items, int columns) { return (items + columns - 1) / columns; }

int width_limit(int maxWidth, int columns) { return maxWidth / std::max(1, columns - 2); }

// The toolkit adds columns while the menu is taller than its room and less than half its room wide,
// counting a column without items as its borders, and steps back once the columns grow wider than the
// room.
int column_count(std::span<const juce::Point<int>> sizes, int maxWidth, int maxHeight, int border)
{
    for (int columns = 1;; ++columns) {
        const int limit = width_limit(maxWidth, columns);
        const Columns c = in_columns(sizes, per_column(sizes.size(), columns), limit, border);
        const int total = c.width + (columns - c.count) * std::min(limit, 2 * border);
        if (total > maxWidth)
            return std::max(1, columns - 1);
        if (total > maxWidth / 2 || c.height < maxHeight || columns >= kMaxColumns)
            return columns;
    }
}

}  // namespace

juce::Point<int> popup_natural_size(const juce::PopupMenu &menu, juce::LookAndFeel &look, juce::Rectangle<int> room)
{
    const juce::PopupMenu::Options options;
    std::vector<juce::Point<int>> sizes;
    bool endsInSeparator = false;
    for (juce::PopupMenu::MenuItemIterator it(menu); it.next();) {
        sizes.push_back(item_size(it.getItem(), look, options));
        endsInSeparator = it.getItem().isSeparator;
    }
    // The toolkit leaves out a separator that ends the menu.
    if (endsInSeparator)
        sizes.pop_back();
    if (sizes.empty())
        return {};
    const int border = look.getPopupMenuBorderSizeWithOptions(options);
    const int maxWidth = room.isEmpty() ? kUnlimited : room.getWidth() - kRoomMargin;
    const int maxHeight = room.isEmpty() ? kUnlimited : room.getHeight() - kRoomMargin;
    const int columns = column_count(sizes, maxWidth, maxHeight, border);
    const Columns c = in_columns(sizes, per_column(sizes.size(), columns), width_limit(maxWidth, columns), border);
    const int separators = look.getPopupMenuColumnSeparatorWidthWithOptions(options) * (c.count - 1);
    return {c.width + separators, std::min(c.height + 2 * border, maxHeight)};
}

juce::Rectangle<int> popup_room(juce::Point<int> point)
{
    const juce::Displays::Display *display = juce::Desktop::getInstance().getDisplays().getDisplayForPoint(point);
    return display ? display->safeAreaInsets.subtractedFrom(display->totalArea) : juce::Rectangle<int>();
}

}  // namespace vorl::views
