// menu_look_test.cpp: a popup menu's own look, the standard styles and colours set on it, item sizes
// from its margin and least width, and the items a menu holds as the toolkit sees them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kernel/object/object_test_support.h"
#include "views/menus/jpopupmenu_look.h"
#include "vorl/post.h"

namespace vorl::test {
namespace {

// Sets styles, colours, widths and items on a menu and reads the effect back in three ways: from
// the fields and colours of its look, from the size that jpopupmenu_getdrawinfo measures, and from
// the items the toolkit iterates over. The menu is made anew for each test. One test replaces it
// on the way, and TearDown destroys whichever menu the field then points to.
class MenuLook : public ::testing::Test {
protected:
    void SetUp() override
    {
        objects_up();
        menu = jpopupmenu_create();
    }
    void TearDown() override { jpopupmenu_destroy(menu); }
    long width_of(const char *text)
    {
        long w = 0, h = 0;
        jpopupmenu_getdrawinfo(menu, text, &w, &h, nullptr);
        return w;
    }
    std::vector<juce::PopupMenu::Item> items(const juce::PopupMenu &m)
    {
        std::vector<juce::PopupMenu::Item> found;
        // The iterator holds one current item that next() replaces, so copies are collected.
        for (juce::PopupMenu::MenuItemIterator it(m); it.next();)
            found.push_back(it.getItem());
        return found;
    }
    t_jpopupmenu *menu = nullptr;
};

TEST_F(MenuLook, StandardStylesTakeTheirFontsAndMargins)
{
    struct Case {
        long style;
        long margin;
        double size;
        float height;
        bool bold;
        double factor;
    };
    // A size of 0 takes the style's own height, 10.5 points for style 1 and 9.5 for style 2, while
    // 12 overrides it. With a margin and size given, the height factor is 1.4 instead of 1.5.
    for (const Case &c : {Case{1, 0, 0, 10.5f, true, 1.5}, Case{2, 0, 0, 9.5f, false, 1.5},
                          Case{1, 6, 12, 12.0f, true, 1.4}}) {
        // A new menu for each case, so that nothing set by the case before can pass for a result.
        jpopupmenu_destroy(menu);
        menu = jpopupmenu_create();
        jpopupmenu_setstandardstyle(menu, c.style, c.margin, c.size);
        EXPECT_NEAR(menu->look.menuFont.getHeightInPoints(), c.height, 0.01) << c.style;
        EXPECT_EQ(menu->look.menuFont.isBold(), c.bold) << c.style;
        EXPECT_EQ(menu->look.menuItemHeightFactor, c.factor) << c.style;
        EXPECT_EQ(menu->look.menuStyle, c.style);
    }
    // This measures the menu left by the last case, whose margin is 6: the text's width plus 2 * 6
    // = 12.
    EXPECT_EQ(width_of("Open"), menu->look.menuFont.getStringWidth("Open") + 12) << "margin 6 on each side";
}

TEST_F(MenuLook, AnUnknownStyleWarnsAndChangesNothing)
{
    const juce::Font before = menu->look.menuFont;
    // Margin 6 and size 20 would be usable with a known style, so a partly applied call would show
    // in the checks below.
    jpopupmenu_setstandardstyle(menu, 3, 6, 20);
    EXPECT_EQ(menu->look.menuFont, before);
    EXPECT_EQ(menu->look.menuItemMargin, 0);
    EXPECT_EQ(menu->look.menuStyle, 1);
    const auto warnings = posted_of_kind(POST_KIND_WARNING);
    ASSERT_FALSE(warnings.empty());
    EXPECT_EQ(warnings.back().text, "no menu style 3 defined");
}

TEST_F(MenuLook, TransparentColoursChangeNothing)
{
    const juce::Colour background = menu->look.findColour(JPopupMenuLookAndFeel::menuBackgroundColourId);
    // The casts choose the constructor that takes its alpha as a float.
    EXPECT_EQ(background, juce::Colour(juce::uint8(198), juce::uint8(198), juce::uint8(198), 0.95f));
    // The second and fourth colours have alpha 0. The green one must leave the background as it
    // was, while the opaque red and blue are taken for the text and the highlighted text.
    jpopupmenu_setcolors(menu, {1, 0, 0, 1}, {0, 1, 0, 0}, {0, 0, 1, 1}, {0, 0, 0, 0});
    EXPECT_EQ(menu->look.findColour(juce::PopupMenu::textColourId), juce::Colour(0xffff0000));
    EXPECT_EQ(menu->look.findColour(JPopupMenuLookAndFeel::menuBackgroundColourId), background);
    EXPECT_EQ(menu->look.findColour(juce::PopupMenu::highlightedTextColourId), juce::Colour(0xff0000ff));
}

TEST_F(MenuLook, AMinimumWidthWidensOnlyNarrowerItems)
{
    // Measured before the least width is set, so this is the text's natural width. The std::max
    // below keeps the check right even if a font draws the text narrower than 200.
    const long wide_text = width_of("A rather long item text that is wider than two hundred pixels");
    jpopupmenu_setfixedwidth(menu, 200);
    EXPECT_EQ(width_of("x"), 200);
    EXPECT_EQ(width_of("A rather long item text that is wider than two hundred pixels"), std::max(wide_text, 200L));
    // The 7 is a marker: the call must leave the font place as it found it.
    int font_place = 7;
    long w = 0, h = 0;
    jpopupmenu_getdrawinfo(menu, "x", &w, &h, &font_place);
    EXPECT_EQ(font_place, 7);
    // The least width does not touch the height, which stays the font's height times 1.5, rounded.
    EXPECT_EQ(h, static_cast<long>(std::lround(menu->look.menuFont.getHeight() * 1.5)));
}

TEST_F(MenuLook, ItemsAsTheToolkitSeesThem)
{
    // The 5 shows that a nonzero value other than 1 ticks the item as well. The argument after it
    // disables, so the 1 in the next call turns "off" grey.
    jpopupmenu_additem(menu, 1, "two\rlines", nullptr, 5, 0, nullptr);
    jpopupmenu_additem(menu, 2, "off", nullptr, 0, 1, nullptr);
    jpopupmenu_additemwithshortcut(menu, 3, "keyed", nullptr, 0, 0, nullptr, nullptr, "k");
    const auto found = items(*menu);
    ASSERT_EQ(found.size(), 3u);
    EXPECT_EQ(found[0].text, "two lines");
    EXPECT_TRUE(found[0].isTicked);
    EXPECT_FALSE(found[1].isEnabled);
    EXPECT_EQ(found[2].shortcutKeyDescription,
              "shortcut: " + juce::KeyPress('k', juce::ModifierKeys::commandModifier, 0).getTextDescription());
}

TEST_F(MenuLook, ASubmenuChangedAfterItWasAddedShowsItsOldItems)
{
    t_jpopupmenu *sub = jpopupmenu_create();
    jpopupmenu_additem(sub, 10, "old", nullptr, 0, 0, nullptr);
    jpopupmenu_addsubmenu(menu, "sub", sub, 0);
    // Adding the submenu took its items as they were then, so item 11 reaches sub but not the
    // entry in the menu.
    jpopupmenu_additem(sub, 11, "new", nullptr, 0, 0, nullptr);
    const auto found = items(*menu);
    ASSERT_EQ(found.size(), 1u);
    ASSERT_NE(found[0].subMenu, nullptr);
    EXPECT_EQ(items(*found[0].subMenu).size(), 1u);
    jpopupmenu_destroy(sub);

    t_jpopupmenu *owned = jpopupmenu_create();
    // The owned form takes the submenu over, so the test does not destroy it, unlike sub above.
    // The final 1 disables the entry.
    jpopupmenu_addsubmenu_owned(menu, "owned", owned, 1);
    EXPECT_FALSE(items(*menu).back().isEnabled);
}

}  // namespace
}  // namespace vorl::test
