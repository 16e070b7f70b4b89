// menu_from_model_test.cpp: popup menus made from command menus: the items, ids, ticks and enabled
// states their native menus show, separators and submenus, and the one text colour the conversion
// carries until its first submenu.
#include <gtest/gtest.h>

#include <vector>

#include "kernel/object/object_test_support.h"
#include "views/menus/jpopupmenu_look.h"
#include "views/support/menu_models.h"
#include "vorl/symbol.h"

namespace vorl::test {
namespace {

// Builds an outer command menu from two commands, a separator, a submenu and a last command,
// converts it with jpopupmenu_makefromjmenu_idbased and reads the result back through popup_items.
// The entries are compared in the model's order, with ids asked of the model items instead of
// written as constants. The same model is converted twice, first with a red colour and then with
// none.
TEST(MenuFromModel, ItemsComeWithTheModelsIdsTicksAndStatesAndTheColourStopsAtTheFirstSubmenu)
{
    objects_up();
    t_jmenu *inner = menu_model("frommodel_inner");
    jmenu_add(inner, owner_command("frommodel_deep", "Deep"));
    t_jmenu *outer = menu_model("frommodel_outer");
    t_jmenuitem *open = jmenu_add(outer, owner_command("frommodel_open", "Open"));
    t_jmenuitem *close = jmenu_add(outer, owner_command("frommodel_close", "Close"));
    jmenu_addseparator(outer);
    t_jmenuitem *sub = jmenu_addsubmenu(outer, inner, owner_command("frommodel_more", "More"));
    t_jmenuitem *last = jmenu_add(outer, owner_command("frommodel_last", "Last"));
    // Ticks go by index and enabled states by item, so the index is asked of the item instead of
    // counted by hand.
    jmenu_checkitem(outer, jmenuitem_getindex(open), 1);
    jmenuitem_enable(close, 0);
    jmenuitem_enable(sub, 0);

    t_jrgba red{1, 0, 0, 1};
    t_jpopupmenu *menu = jpopupmenu_makefromjmenu_idbased(outer, &red, nullptr);
    const auto found = popup_items(*menu);
    // An ASSERT, because the checks below index up to found[4].
    ASSERT_EQ(found.size(), 5u);
    EXPECT_EQ(found[0].text, "Open");
    EXPECT_EQ(found[0].itemID, jmenuitem_getid(open));
    EXPECT_TRUE(found[0].isTicked);
    EXPECT_EQ(found[0].colour, juce::Colours::red);
    EXPECT_EQ(found[1].itemID, jmenuitem_getid(close));
    EXPECT_FALSE(found[1].isEnabled);
    EXPECT_TRUE(found[2].isSeparator);
    EXPECT_EQ(found[3].text, "frommodel_inner") << "a submenu item shows the submenu's label";
    EXPECT_FALSE(found[3].isEnabled);
    ASSERT_NE(found[3].subMenu, nullptr);
    const auto deep = popup_items(*found[3].subMenu);
    ASSERT_EQ(deep.size(), 1u);
    EXPECT_EQ(deep[0].text, "Deep");
    // A default juce::Colour is transparent and means that the item has no colour of its own.
    EXPECT_EQ(deep[0].colour, juce::Colour());
    EXPECT_EQ(found[4].itemID, jmenuitem_getid(last));
    EXPECT_EQ(found[4].colour, juce::Colour()) << "the colour is not carried past the first submenu";
    jpopupmenu_destroy(menu);

    menu = jpopupmenu_makefromjmenu_idbased(outer, nullptr, nullptr);
    EXPECT_EQ(popup_items(*menu)[0].colour, juce::Colour()) << "no colour given, the look's";
    jpopupmenu_destroy(menu);
    // The outer model goes first, so that it never refers to a freed submenu.
    jmenu_free(outer);
    jmenu_free(inner);
}

}  // namespace
}  // namespace vorl::test
