// The menu bar model and the system menu layer: item texts as appended, command items with their key
// presses in the bar but plain items in context menus, the first key press of an id kept, placeholder
// ids for items without one, and the application menu shown first as "Vorl" rather than by its title.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "desktop/menus/jm.h"
#include "desktop/menus/menubar_model.h"
#include "vorl/menu.h"
#include "vorl/symbol.h"
#include "desktop_environment.h"

namespace vorl::test {
namespace {

using vorl::desktop::menus::VorlMenuModel;

// Checks native menus and the bar model that turns them into JUCE menus. Most tests build their
// menus with menu_with, give them to a model by insert or convert, and flatten the JUCE result
// into Shown rows that can be compared. The model works with plain pointers to menus the test
// owns, so a test deletes its model at the end of its body, before the menus go out of scope.
struct Shown {
    std::string text;
    int id;
    bool command_item;
};

std::vector<Shown> shown(const juce::PopupMenu &menu)
{
    std::vector<Shown> items;
    // The iterator stands before the first item until next() is called, so an empty menu gives no
    // rows.
    for (juce::PopupMenu::MenuItemIterator it(menu); it.next();) {
        const auto &i = it.getItem();
        // JUCE sets a command manager on items added as commands and leaves it null on plain ones.
        items.push_back({i.text.toStdString(), i.itemID, i.commandManager != nullptr});
    }
    return items;
}

struct MenuDeleter {
    void operator()(t_jm *menu) const { sysmenu_dispose(menu); }
};
using Menu = std::unique_ptr<t_jm, MenuDeleter>;

Menu menu_with(const char *title, std::initializer_list<std::pair<const char *, long>> items)
{
    Menu menu(sysmenu_new(0, title));
    for (const auto &[text, id] : items) {
        sysmenu_appendrawitem(menu.get(), text);
        // Item indices start at 1, so the count right after an append is the index of the item
        // just added.
        sysmenu_cmdid_set(menu.get(), sysmenu_itemcount(menu.get()), id);
    }
    return menu;
}

// Only a lone "-" is stored as it stands. A longer text starting with a hyphen gets a space in
// front, "-x" becoming " -x", and an empty text becomes one space. Slashes stay part of the text,
// as in "Open/O".
TEST(SystemMenu, AppendedTextsAreKeptApartFromSeparators)
{
    struct Case {
        const char *text;
        const char *stored;
    } cases[] = {
        {"-", "-"}, {"-x", " -x"}, {"", " "}, {"Open/O", "Open/O"}, {"1/x", "1/x"}, {"Plain", "Plain"},
    };
    for (const Case &c : cases) {
        Menu menu(sysmenu_new(0, "m"));
        EXPECT_EQ(sysmenu_appenditem(menu.get(), c.text), 0);
        char text[512] = "";
        sysmenu_gettext(menu.get(), 1, text);
        EXPECT_STREQ(text, c.stored) << c.text;
    }
}

TEST(SystemMenu, IndicesOutsideTheMenuChangeNothing)
{
    Menu menu = menu_with("m", {{"One", 1}});
    // The menu has one item, so 1 is the sole valid index; 0 and 2 lie just outside it on either
    // side.
    for (long index : {0L, 2L, -1L}) {
        sysmenu_checkitem(menu.get(), index, 1);
        sysmenu_settext(menu.get(), index, "changed");
        // Starts at a value that is no answer, so the 0 expected below proves that the call writes
        // its result even for a missing item.
        short check = 7;
        EXPECT_EQ(sysmenu_getcheck(menu.get(), index, &check), 0);
        EXPECT_EQ(check, 0);
    }
    EXPECT_EQ(menu->items.front().text, "One");
    EXPECT_FALSE(menu->items.front().checked);
}

TEST(MenuBarModel, AShortcutCommandIsACommandItemInTheBarAndPlainInAPopup)
{
    auto *model = new VorlMenuModel();
    Menu menu = menu_with("Edit", {{"Copy", 9001}, {"Plain", 9002}});
    // Only 9001 gets a key press. That makes Copy a command item in the bar, while Plain, in the
    // same menu, stays an ordinary item.
    model->defineKeyPress(9001, 1, 'c', 0, 0);
    model->insert(menu.get());
    model->register_commands();

    const std::vector<Shown> bar = shown(model->convert(*menu, false));
    ASSERT_EQ(bar.size(), 2u);
    EXPECT_TRUE(bar[0].command_item);
    EXPECT_EQ(bar[0].id, 9001);
    EXPECT_EQ(bar[0].text, "Copy");
    EXPECT_FALSE(bar[1].command_item);

    // The second argument asks for a context menu: Copy loses its command manager but keeps its
    // id, so a choice can still be told by number.
    const std::vector<Shown> popup = shown(model->convert(*menu, true));
    ASSERT_EQ(popup.size(), 2u);
    EXPECT_FALSE(popup[0].command_item);
    EXPECT_EQ(popup[0].id, 9001);
    delete model;
}

TEST(MenuBarModel, TheCommandItemShowsTheItemsStateAndItsKeyPress)
{
    auto *model = new VorlMenuModel();
    Menu menu = menu_with("Edit", {{"Copy", 9011}});
    // Disabled and ticked are both the opposite of what a new item shows, so the checks below
    // cannot pass on defaults.
    sysmenu_setitem(menu.get(), 1, 0);
    sysmenu_checkitem(menu.get(), 1, 1);
    model->defineKeyPress(9011, 1, 'c', 1, 0);
    model->insert(menu.get());
    model->register_commands();
    const juce::PopupMenu converted = model->convert(*menu, false);
    juce::PopupMenu::MenuItemIterator it(converted);
    // Needed before getItem(), which has no item to give until the iterator has moved onto one.
    ASSERT_TRUE(it.next());
    EXPECT_FALSE(it.getItem().isEnabled);
    EXPECT_TRUE(it.getItem().isTicked);
    const auto presses = model->command_manager().getKeyMappings()->getKeyPressesAssignedToCommand(9011);
    ASSERT_EQ(presses.size(), 1);
    // The modifier value 1 adds shift to the command key, which the key press has in any case.
    EXPECT_EQ(presses[0], juce::KeyPress('c', juce::ModifierKeys::commandModifier | juce::ModifierKeys::shiftModifier, 'c'));
    delete model;
}

TEST(MenuBarModel, TheFirstKeyPressOfAnIdStays)
{
    auto *model = new VorlMenuModel();
    model->defineKeyPress(9021, 1, 'A', 0, 0);
    // Comes second for the same id, so neither its 'b' nor its shift may show up: 9021 still
    // answers command-a, the capital 'A' having been lowered.
    model->defineKeyPress(9021, 1, 'b', 1, 0);
    // With kind 2 the function key number counts and the character is 0: 5 gives F5, and the
    // modifier value 2 gives alt.
    model->defineKeyPress(9022, 2, 0, 2, 5);
    ASSERT_NE(model->key_press(9021), nullptr);
    EXPECT_EQ(*model->key_press(9021), juce::KeyPress('a', juce::ModifierKeys::commandModifier, 'a'));
    ASSERT_NE(model->key_press(9022), nullptr);
    EXPECT_EQ(model->key_press(9022)->getKeyCode(), juce::KeyPress::F5Key);
    EXPECT_TRUE(model->key_press(9022)->getModifiers().isAltDown());
    EXPECT_EQ(model->command_for(juce::KeyPress('a', juce::ModifierKeys::commandModifier, 'a')), 9021);
    EXPECT_EQ(model->key_press(9023), nullptr);
    delete model;
}

// Clear's shortcut "del" is the key that deletes to the left, with the command key: its record's key 9
// is not the tab key's code.
TEST(MenuBarModel, TheDelShortcutIsTheDeleteLeftKeyNotTab)
{
    auto *model = new VorlMenuModel();
    t_jshortcut del{};
    // Goes through the parser instead of writing the record by hand, so the test covers the whole
    // way from the shortcut's text to the key press.
    jmenu_parseshortcut(gensym("del"), &del);
    model->defineKeyPress(9041, del.kind, del.key, del.modifiers, del.fkey);
    ASSERT_NE(model->key_press(9041), nullptr);
    const juce::KeyPress expected(juce::KeyPress::backspaceKey, juce::ModifierKeys::commandModifier,
                                  static_cast<juce::juce_wchar>(juce::KeyPress::backspaceKey));
    EXPECT_EQ(*model->key_press(9041), expected);
    EXPECT_EQ(model->key_press(9041)->getTextDescription().containsIgnoreCase("tab"), false)
        << model->key_press(9041)->getTextDescription();
    // This key press carries no text character, unlike the defined one, and must still find the
    // command. The tab key with the same modifier finds nothing, which is answered as 0.
    EXPECT_EQ(model->command_for(juce::KeyPress(juce::KeyPress::backspaceKey, juce::ModifierKeys::commandModifier, 0)),
              9041);
    EXPECT_EQ(model->command_for(juce::KeyPress(juce::KeyPress::tabKey, juce::ModifierKeys::commandModifier, 0)), 0);
    delete model;
}

TEST(MenuBarModel, ItemsWithoutAnIdGetPlaceholdersInOrder)
{
    auto *model = new VorlMenuModel();
    Menu menu = menu_with("m", {{"first", 0}, {"second", 0}, {"with id", 17}});
    const std::vector<Shown> items = shown(model->convert(*menu, true));
    ASSERT_EQ(items.size(), 3u);
    // The first placeholder is only bounded from below, but the second must follow it directly. An
    // id that was set, here 17, passes through unchanged.
    EXPECT_GE(items[0].id, vorl::desktop::menus::first_placeholder_id);
    EXPECT_EQ(items[1].id, items[0].id + 1);
    EXPECT_EQ(items[2].id, 17);
    delete model;
}

TEST(MenuBarModel, TheApplicationMenuComesFirstAsVorl)
{
    auto *model = new VorlMenuModel();
    Menu apple = menu_with("<apple>", {{"About", 9031}});
    Menu file = menu_with("File", {{"Open", 9032}});
    Menu edit = menu_with("Edit", {{"Copy", 9033}});
    // The application menu goes in second on purpose, so its first place among the names cannot
    // come from the order of insertion.
    model->insert(file.get());
    model->insert(apple.get());
    model->insert(edit.get());
    EXPECT_EQ(model->getMenuBarNames(), juce::StringArray({"Vorl", "File", "Edit"}));
    EXPECT_EQ(model->application_menu(), apple.get());
    // Indices follow the names as shown: 0 is the application menu and 2 is Edit. Index 3 is past
    // the end and gives an empty menu.
    EXPECT_EQ(shown(model->getMenuForIndex(0, "Vorl")).front().text, "About");
    EXPECT_EQ(shown(model->getMenuForIndex(2, "Edit")).front().text, "Copy");
    EXPECT_TRUE(shown(model->getMenuForIndex(3, "")).empty());
    juce::Array<juce::CommandID> ids;
    model->getAllCommands(ids);
    // Commands are listed in the order the menus were inserted, not as shown: File's 9032 comes
    // before the application menu's 9031.
    EXPECT_EQ(ids, juce::Array<juce::CommandID>({9032, 9031, 9033}));
    delete model;
}

TEST(MenuBarModel, ABarHoldsAtMostAHundredMenus)
{
    auto *model = new VorlMenuModel();
    std::vector<Menu> menus;
    for (int i = 0; i < 101; ++i) {
        // Growing the vector moves only the owning pointers, so the menu addresses already given
        // to the model stay valid.
        menus.push_back(menu_with(("m" + std::to_string(i)).c_str(), {}));
        model->insert(menus.back().get());
    }
    // The loop offers one menu more than fits, and the last is left out.
    EXPECT_EQ(model->menus().size(), vorl::desktop::menus::max_bar_menus);
    delete model;
}

TEST(MenuBarModel, TheBarSetIsTheOneWindowsShowUntilCleared)
{
    VorlMenuModel *seen = nullptr;
    int told = 0;
    // Declared after the two variables its callback writes to, so it is destroyed before them.
    const vorl::desktop::menus::BarWatch watch([&](VorlMenuModel *bar) {
        seen = bar;
        ++told;
    });
    auto *model = new VorlMenuModel();
    sysmenu_setbar(model);
    EXPECT_EQ(seen, model);
    EXPECT_EQ(sysmenu_getbar(), model);
    sysmenu_clearbar();
    EXPECT_EQ(seen, nullptr);
    EXPECT_EQ(vorl::desktop::menus::main_bar(), nullptr);
    sysmenu_destroybar(model);
    // One call for setting the bar and one for clearing it. Destroying a bar that is already
    // cleared tells the watcher nothing more.
    EXPECT_EQ(told, 2);
}

}  // namespace
}  // namespace vorl::test
