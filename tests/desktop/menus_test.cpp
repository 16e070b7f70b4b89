// Context menus: the copy shown keeps items, separators, headers, submenus and their states, with texts
// cut at "<end>"; cancelling answers 0 and choosing answers the item's command.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "desktop_environment.h"
#include "desktop/desktop.h"

namespace vorl::test {
namespace {

// One menu item flattened to the fields compared below. submenu records just that a submenu is
// there, so its own items need a second walk.
struct Seen {
    juce::String text;
    int id;
    bool enabled, ticked, separator, header, submenu;
};

std::vector<Seen> items_of(const juce::PopupMenu &menu)
{
    std::vector<Seen> seen;
    // The iterator is not asked to recurse, so it yields the top level alone. A separator and a
    // header count as items too, which is why sample_menu gives six.
    for (juce::PopupMenu::MenuItemIterator it(menu); it.next();) {
        const auto &i = it.getItem();
        seen.push_back(
            {i.text, i.itemID, i.isEnabled, i.isTicked, i.isSeparator, i.isSectionHeader, i.subMenu != nullptr});
    }
    return seen;
}

juce::PopupMenu sample_menu()
{
    juce::PopupMenu more;
    more.addItem(7, "Close<end>window");
    juce::PopupMenu menu;
    menu.addItem(1, "Open<end>file 12");
    menu.addSeparator();
    menu.addSectionHeader("Recent");
    menu.addSubMenu("More<end>", more, true, nullptr, false, 5);
    menu.addItem(3, "Disabled", false);
    menu.addItem(4, "Ticked", true, true);
    return menu;
}

TEST(Menus, TheCopyKeepsItemsAndCutsTextsAtEnd)
{
    const juce::PopupMenu popup = sample_menu();
    // The converter hands back a raw pointer that the caller owns; the unique_ptr frees it when
    // the test ends.
    std::unique_ptr<juce::PopupMenu> menu(cocoa_utils_convert_juce_to_nsmenu(&popup));
    ASSERT_NE(menu, nullptr);
    const std::vector<Seen> seen = items_of(*menu);
    // This stops the test on a wrong count, because the loop below indexes expected by the size of
    // seen and would run past six entries.
    ASSERT_EQ(seen.size(), 6u);
    struct Expected {
        const char *text;
        int id;
        bool enabled, ticked, separator, header, submenu;
    } expected[] = {{"Open", 1, true, false, false, false, false},   {"", 0, true, false, true, false, false},
                    {"Recent", 0, false, false, false, true, false}, {"More", 5, true, false, false, false, true},
                    {"Disabled", 3, false, false, false, false, false}, {"Ticked", 4, true, true, false, false, false}};
    for (size_t i = 0; i < seen.size(); ++i) {
        EXPECT_EQ(seen[i].text, expected[i].text) << i;
        EXPECT_EQ(seen[i].id, expected[i].id) << i;
        EXPECT_EQ(seen[i].enabled, expected[i].enabled) << i;
        EXPECT_EQ(seen[i].ticked, expected[i].ticked) << i;
        EXPECT_EQ(seen[i].separator, expected[i].separator) << i;
        EXPECT_EQ(seen[i].header, expected[i].header) << i;
        EXPECT_EQ(seen[i].submenu, expected[i].submenu) << i;
    }
    // Four calls of next() pass "Open", the separator and "Recent" and stop on "More", whose
    // submenu must have had its text cut as well.
    juce::PopupMenu::MenuItemIterator it(*menu);
    for (int i = 0; i < 4; ++i)
        it.next();
    const std::vector<Seen> sub = items_of(*it.getItem().subMenu);
    ASSERT_EQ(sub.size(), 1u);
    EXPECT_EQ(sub[0].text, "Close");
    EXPECT_EQ(sub[0].id, 7);
    EXPECT_EQ(cocoa_utils_convert_juce_to_nsmenu(nullptr), nullptr);
}

TEST(Menus, CancellingAnswersZeroAndChoosingTheItemsCommand)
{
    const juce::PopupMenu popup = sample_menu();
    std::unique_ptr<juce::PopupMenu> menu(cocoa_utils_convert_juce_to_nsmenu(&popup));

    when_modal([](juce::Component &) { juce::PopupMenu::dismissAllActiveMenus(); });
    // Neither answer is -1, so finding 0 afterwards proves that the call wrote its result.
    long chosen = -1;
    cocoa_utils_popup(menu.get(), nullptr, &chosen);
    EXPECT_EQ(chosen, 0);

    // No item is highlighted when the menu opens: the down key moves to "Open" and return chooses
    // it, giving its ID, 1.
    when_modal([](juce::Component &window) {
        window.keyPressed(juce::KeyPress(juce::KeyPress::downKey));
        window.keyPressed(juce::KeyPress(juce::KeyPress::returnKey));
    });
    cocoa_utils_popup(menu.get(), nullptr, &chosen);
    EXPECT_EQ(chosen, 1);

    // Without a menu the answer is 0 too, and it must overwrite the 1 left by the call before.
    cocoa_utils_popup(nullptr, nullptr, &chosen);
    EXPECT_EQ(chosen, 0);
}

}  // namespace
}  // namespace vorl::test
