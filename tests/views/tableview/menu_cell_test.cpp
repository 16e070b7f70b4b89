// menu_cell_test.cpp: the table's menu cell: the index mode's text, the font menu's items and what its
// choices report, a one-item client menu opening nothing, and where the menu shows: dropping from the
// cell's lower-left corner without a ticked item, else with the ticked item over the cell.
#include <juce_gui_basics/juce_gui_basics.h>

#include "support/graphics/display_environment.h"
#include "table_fixture.h"
#include "views/dataview/menu_cell.h"
#include "views/fontpanel/fontpanel.h"
#include "vorl/commonsyms.h"
#include "vorl/message.h"

namespace vorl::test {
namespace {

using Strings = std::vector<std::string>;

// The ids and texts of the menu's items, separators as "-" and headers as their text with id 0.
std::vector<std::pair<int, std::string>> items_of(const juce::PopupMenu &menu)
{
    std::vector<std::pair<int, std::string>> out;
    // The iterator stands before the first item until next() is called, and it is used here
    // without looking into submenus, so the result is the top level in menu order.
    for (juce::PopupMenu::MenuItemIterator it(menu); it.next();) {
        const juce::PopupMenu::Item &item = it.getItem();
        out.emplace_back(item.itemID, item.isSeparator ? "-" : item.text.toStdString());
    }
    return out;
}

// A font used for a target of its own: each is a further recent font.
void font_used(const char *name)
{
    // The two targets are made on the first call, when SetUp() has already started the kernel, and
    // they are kept for the rest of the process.
    static object *const targets[] = {static_cast<object *>(object_new(_common_symbols->s_nobox, gensym("dictionary"))),
                                      static_cast<object *>(object_new(_common_symbols->s_nobox, gensym("dictionary")))};
    static int next = 0;
    atom target;
    // The targets alternate: three calls in a row use the first, the second and the first again,
    // so two neighbouring calls have different targets. The counter is static and carries on from
    // one test to the next.
    atom_setobj(&target, targets[next++ % 2]);
    // The target is set before the font is added, so that the font counts as used for that target.
    object_method(fontpanel_getinstance(), gensym("set"), 1L, &target, nullptr);
    fontpanel_addrecent(gensym(name));
}

class MenuCell : public TableViewTest {
protected:
    // Shows a table of one row whose only cell is a menu cell with these flags, and returns that
    // cell. The client's answers are put in the tables before show(), because the view asks for
    // them while it fills its cells; a test with a client menu therefore sets tables().menu before
    // calling this. A cell of another kind makes the cast give null, which the callers assert
    // against.
    views::MenuCustomComponent *cellWith(long flags, const char *value, bool window = false)
    {
        c = column("c", 200);
        jdataview_addrow(dv, row(1));
        tables().kinds[{"c", 1}] = {cellkind_menu, flags};
        if (value)
            tables().values[{"c", 1}] = value;
        show(0, window);
        shown[0]->getListBox()->updateContent();
        return dynamic_cast<views::MenuCustomComponent *>(
            shown[0]->getListBox()->getSectionCellComponent(first(), static_cast<int>(jcolumn_getid(c)), 0));
    }
    t_jcolumn *c = nullptr;
};

TEST_F(MenuCell, InIndexModeTheValueNamesTheItemShownAndOutOfRangeNone)
{
    tables().menu = {"one", "two", "three"};
    views::MenuCustomComponent *cell = cellWith(menuflag_index, "0");
    ASSERT_NE(cell, nullptr);
    // The index counts from 0, so "2" is the third item. With three items "3" is one past the end,
    // and it shows nothing, as "-1" does.
    const std::pair<const char *, const char *> cases[] = {{"2", "three"}, {"0", "one"}, {"3", ""}, {"-1", ""}};
    for (auto [value, shows] : cases) {
        tables().values[{"c", 1}] = value;
        // The value was changed in the client's table without the cell being told, so setState()
        // comes before the text is read.
        cell->setState();
        EXPECT_EQ(cell->shownText(), shows) << value;
    }
}

TEST_F(MenuCell, AValueCellShowsItsFirstAtomAndACellTextCellTheText)
{
    // The quotes keep the two words together when the client parses the text: it gives two atoms,
    // the symbol "two words" and the number 3, and the cell shows the first.
    views::MenuCustomComponent *cell = cellWith(0, "\"two words\" 3");
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->shownText(), "two words");
    cell->flags = menuflag_celltext;
    // The value is left as it was, so "shown" can come only from the client's cell text.
    tables().texts[{"c", 1}] = "shown";
    EXPECT_EQ(cell->shownText(), "shown");
}

TEST_F(MenuCell, TheFontMenuListsRecentFontsSortedFavouritesAndOffersToAddTheCurrentOne)
{
    // The fonts are used in an order that is not alphabetical, so that the expected list proves
    // the sorting. The list is compared whole, so the font panel must hold no other recent or
    // favourite font when this test begins.
    for (const char *name : {"Zeta", "Alpha", "Mid"})
        font_used(name);
    fontpanel_addfavorite(gensym("Fav"));
    views::MenuCustomComponent *cell = cellWith(menuflag_font | menuflag_clearitem, "Mid");
    ASSERT_NE(cell, nullptr);
    juce::PopupMenu menu;
    int recentTicked = 0;
    const int ticked = cell->populateFontMenu(menu, gensym("Mid"), recentTicked);
    const std::vector<std::pair<int, std::string>> expected = {
        {1, "Show Fonts"}, {2, "Clear"}, {0, "-"}, {0, "Recently Used:"}, {3, "Alpha"}, {4, "Mid"}, {5, "Zeta"},
        {0, "-"},          {0, "Favorites:"},     {1000, "Fav"},   {0, "-"},       {2000, "Add Mid to Favorites"}};
    EXPECT_EQ(items_of(menu), expected);
    // The ticked position counts from 0 and includes separators and headers: Show Fonts 0, Clear
    // 1, separator 2, header 3, Alpha 4, Mid 5. It is not the item's id, which is 4. The second
    // position counts among the recent fonts alone: Alpha 0, Mid 1.
    EXPECT_EQ(ticked, 5);
    EXPECT_EQ(recentTicked, 1);
    struct Case {
        int id;
        bool reports;
        const char *name;
    };
    // Id 2 clears and so reports an empty name. Id 2000 changes the favourites and not the cell's
    // value, so it reports nothing and its result is not read.
    const Case cases[] = {{4, true, "Mid"}, {2, true, ""}, {1000, true, "Fav"}, {2000, false, nullptr}};
    for (const Case &each : cases) {
        atom out{};
        EXPECT_EQ(cell->chosenValue(each.id, gensym("Mid"), {}, out), each.reports) << each.id;
        if (each.reports) {
            EXPECT_STREQ(atom_getsym(&out)->name, each.name) << each.id;
        }
    }
    // This relies on the loop above having chosen id 2000, which made Mid a favourite. Favourites
    // are numbered from 1000, so Mid follows Fav as 1001, and as the last item it also shows that
    // the offer to add it is gone.
    juce::PopupMenu again;
    cell->populateFontMenu(again, gensym("Mid"), recentTicked);
    EXPECT_EQ(items_of(again).back(), (std::pair<int, std::string>{1001, "Mid"}));
}

TEST_F(MenuCell, AOneItemClientMenuOpensNothing)
{
    tables().menu = {"only"};
    views::MenuCustomComponent *cell = cellWith(0, "only");
    ASSERT_NE(cell, nullptr);
    // What the client heard while the view was built is dropped, so that the check below sees only
    // what popupMenu() causes.
    tables().heard.clear();
    cell->popupMenu();
    EXPECT_FALSE(shown[0]->menuShowing);
    EXPECT_EQ(juce::Component::getCurrentlyModalComponent(), nullptr);
    EXPECT_EQ(heard_but_focus(), Strings{});
}

TEST_F(MenuCell, AChoiceReportsTheItemOrItsIndex)
{
    // Two rows get the same choice, and only the flags differ: without the index flag the client
    // hears the item's text "two", with it the item's index from 0, which is 1. In both the value
    // comes between begin and end.
    tables().menu = {"one", "two", "three"};
    struct Case {
        long rowId;
        long flags;
        const char *value;
        Strings heard;
    };
    const Case cases[] = {{1, 0, "one", {"begin c 1", "value c 1 two", "end c 1"}},
                          {2, menuflag_index, "0", {"begin c 2", "value c 2 1", "end c 2"}}};
    c = column("c", 200);
    for (const Case &each : cases) {
        jdataview_addrow(dv, row(each.rowId));
        tables().kinds[{"c", each.rowId}] = {cellkind_menu, each.flags};
        tables().values[{"c", each.rowId}] = each.value;
    }
    show(0, true);
    for (const Case &each : cases) {
        shown[0]->getListBox()->updateContent();
        // The cell is fetched anew for each row, by position: row id 1 is at index 0 and row id 2
        // at index 1.
        auto *cell = dynamic_cast<views::MenuCustomComponent *>(shown[0]->getListBox()->getSectionCellComponent(
            first(), static_cast<int>(jcolumn_getid(c)), static_cast<int>(each.rowId - 1)));
        ASSERT_NE(cell, nullptr);
        tables().heard.clear();
        EXPECT_TRUE(choose_from_menu(2, [&] { cell->mouseDown(event_at(*cell, 5, 5)); }));
        EXPECT_EQ(heard_but_focus(), each.heard) << each.flags;
    }
}

TEST_F(MenuCell, WithoutATickedItemTheMenuDropsFromTheLowerLeftCornerElseTheTickedItemLiesOverTheCell)
{
    tables().menu = {"one", "two", "three", "four"};
    views::MenuCustomComponent *cell = cellWith(0, "one", true);
    ASSERT_NE(cell, nullptr);
    const juce::Rectangle<int> screen = cell->getScreenBounds();
    // The current item counts from 0: -1 ticks nothing and 2 ticks "three".
    for (long current : {-1L, 2L}) {
        tables().menuCurrent = current;
        juce::Rectangle<int> menuBounds;
        juce::Rectangle<int> ticked;
        // The watcher is queued before popupMenu() is called, since that call may not return while
        // the menu is open. It writes to variables of this loop's body, so it must have run before
        // the round ends; the dispatch loop after popupMenu() sees to that if the call returns at
        // once.
        juce::MessageManager::callAsync([&] {
            run_with_menu(300, [&](juce::Component &menu) {
                menuBounds = menu.getScreenBounds();
                // The ticked item is the highlighted one when the menu opens over it: the third child.
                for (juce::Component *item : menu.getChildren())
                    if (item->getY() > 0 && ticked.isEmpty() && current >= 0 &&
                        item->getScreenY() + item->getHeight() > screen.getY())
                        ticked = item->getScreenBounds();
                juce::PopupMenu::dismissAllActiveMenus();
            });
        });
        cell->popupMenu();
        juce::MessageManager::getInstance()->runDispatchLoopUntil(200);
        ASSERT_FALSE(menuBounds.isEmpty()) << current;
        if (current < 0) {
            EXPECT_NEAR(menuBounds.getX(), screen.getX(), 2);
            EXPECT_NEAR(menuBounds.getY(), screen.getBottom(), 2);
        } else {
            // Two items precede "three", so a menu that lays it over the cell must begin above the
            // cell.
            EXPECT_LT(menuBounds.getY(), screen.getY());
            // The item's centre may be off by half the cell's height and 2 px more: for a cell 20
            // px high, by 12 px.
            EXPECT_NEAR(ticked.getCentreY(), screen.getCentreY(), screen.getHeight() / 2 + 2);
        }
    }
}

}  // namespace
}  // namespace vorl::test
