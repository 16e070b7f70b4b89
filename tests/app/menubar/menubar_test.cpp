// The "menubar" box: how many menus its argument gives, the script lines it reads (disabled items and
// shortcuts in an item's text), what it refuses with which message, the script it saves back, and the
// numbers its outlets report for the items and the File menu's standard commands.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/menubar/menubar.h"
#include "saved_script.h"
#include "app/menubar/menubar_items.h"
#include "desktop/menus/menubar_model.h"
#include "kernel/base/method_cast.h"
#include "kernel/object/object_test_support.h"
#include "support/kernel/core_double.h"
#include "vorl/binbuf.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/menu.h"
#include "vorl/message.h"
#include "vorl/outlet.h"
#include "vorl/path.h"
#include "vorl/sysmem.h"

namespace vorl::test {
namespace {

using vorl::app::menubar::Item;
using vorl::app::menubar::parse_item;

// Filled by the catchers in order of arrival. They share this one list, so a test with several
// catchers learns which number came but not through which outlet.
std::vector<long> g_reported;

struct Catcher {
    object ob;
};
void catcher_int(Catcher *, long n) { g_reported.push_back(n); }

// The class is built and registered on the first call only; later calls just allocate another
// instance. The caller owns the result, and catch_menu hands it to the fixture's list.
object *catcher()
{
    static vorlclass *const c = [] {
        vorlclass *made = class_new("menubar_test_catcher", nullptr, nullptr, sizeof(Catcher), nullptr, 0);
        class_addmethod(made, vorl::as_method(catcher_int), "int", AT_LONG, 0);
        class_register(_common_symbols->s_nobox, made);
        return made;
    }();
    return static_cast<object *>(object_alloc(c));
}

// Boxes from make and catchers from catch_menu go into made_, which TearDown frees in order of
// creation. A test must therefore not free them itself.
class MenuBar : public testing::Test {
protected:
    void SetUp() override
    {
        // The object system has to be up before the menus and the box class are initialised on it.
        // The list of reported numbers is global and outlives a fixture, so it is emptied here for
        // each test.
        objects_up();
        jmenu_init();
        menubar_initclass();
        g_reported.clear();
    }
    void TearDown() override
    {
        for (object *o : made_)
            object_free(o);
    }
    // Creates the box as a patcher would, by class name in the box namespace with typed arguments.
    // The atoms live in a local vector, which stays in place until the constructor has returned.
    object *make(std::vector<AtomValue> args)
    {
        std::vector<atom> atoms = make_atoms(args);
        auto *x = static_cast<object *>(object_new_typed(_common_symbols->s_box, gensym("menubar"),
                                                         static_cast<long>(atoms.size()), atoms.data()));
        made_.push_back(x);
        return x;
    }
    // Goes through typedmess, so the box receives the message with its argument types checked and
    // converted as for a message from a cord, instead of by a direct C++ call.
    static void send(object *x, const char *message, const std::vector<AtomValue> &values)
    {
        std::vector<atom> atoms = make_atoms(values);
        typedmess(x, gensym(message), static_cast<long>(atoms.size()), atoms.data());
    }
    // Collects only posted lines of kind 1, in order. A test that expects a line of another kind
    // has to read core_double().lines() itself, as the "markitem" check does.
    static std::vector<std::string> errors()
    {
        std::vector<std::string> texts;
        for (const PostedLine &line : posted_of_kind(1))
            texts.push_back(line.text);
        return texts;
    }
    // Connects a catcher to the outlet of the menu (1-based).
    object *catch_menu(object *x, long menu)
    {
        object *c = catcher();
        made_.push_back(c);
        // Outlets are counted from 0 and menus from 1, so menu 5 is caught at outlet 4.
        outlet_add(outlet_nth(x, menu - 1), c);
        return c;
    }
    // Calls the box's notify method directly, as the menu system would, without any menu being
    // shown. The number travels in the pointer-sized data argument: "windowmenuindex" with 2
    // arrives as a pointer of value 2.
    static void notify(object *x, const char *message, long data = 0)
    {
        object_method(x, _common_symbols->s_notify, gensym("menubar"), gensym(message), nullptr,
                      reinterpret_cast<void *>(data));
    }

    // Owns the boxes and the catchers of one test.
    std::vector<object *> made_;
};

TEST_F(MenuBar, TheArgumentGivesFourToSixtyFourMenusEachWithItsOutlet)
{
    // Only the first argument sets the count, held between 4 and 64: none and 3 both give 4, 5
    // stays 5, and 100 gives 64. The pair 12 7 gives 12 outlets, so the second argument has no
    // part in it.
    struct Case {
        std::vector<AtomValue> args;
        long outlets;
    } cases[] = {{{}, 4}, {{L(3)}, 4}, {{L(5)}, 5}, {{L(12), L(7)}, 12}, {{L(100)}, 64}};
    for (const Case &c : cases)
        EXPECT_EQ(outlet_count(make(c.args)), c.outlets) << c.args.size();
}

TEST(MenuBarItems, AParenthesisDisablesAndASlashWithACharacterIsTheShortcut)
{
    // A shortcut of 0 means none. In "/P" there is no text before the slash, so the whole string
    // stays the item's text. In "Both/ " the character after the slash is a space, and that counts
    // as a shortcut. The two marks combine: "(Print/P" is disabled and still has 'P'.
    struct Case {
        const char *typed;
        const char *text;
        bool enabled;
        long shortcut;
    } cases[] = {
        {"Print/P", "Print", true, 'P'}, {"(Gray", "Gray", false, 0},  {"(Print/P", "Print", false, 'P'},
        {"a/b", "a", true, 'b'},         {"/P", "/P", true, 0},        {"Both/ ", "Both", true, ' '},
        {"Plain", "Plain", true, 0},     {"", "", true, 0},
    };
    for (const Case &c : cases) {
        const Item item = parse_item(4, 1, c.typed);
        EXPECT_EQ(item.text, c.text) << c.typed;
        EXPECT_EQ(item.enabled, c.enabled) << c.typed;
        EXPECT_EQ(item.shortcut, c.shortcut) << c.typed;
        // The round trip shows that the parsed fields hold everything that was typed: "Print",
        // disabled, with 'P' must come out as "(Print/P" again, and "/P" must not gain or lose a
        // slash.
        EXPECT_EQ(vorl::app::menubar::item_text(item), std::string(c.typed)) << "written back as typed";
    }
}

// An edited script keeps only the box's own lines: nothing in it reaches another receiver or the box's
// other messages.
TEST(MenuBarScript, AnEditedScriptKeepsOnlyTheBoxsOwnLines)
{
    // The second case drops lines for other receivers and an empty line. The third drops
    // "dblclick", "int" and "save", which the box understands but which are no script lines, and
    // the "#N" line as well. Its last line has no semicolon, yet it is kept and gets one.
    struct Case {
        const char *typed;
        const char *kept;
    } cases[] = {
        {"#X about Mine; #X file 1 Open/O; #X end;", "#X about Mine;\n#X file 1 Open/O;\n#X end;\n"},
        {"#X about Mine; vorl quit; ; pd dsp 1; #X end;", "#X about Mine;\n#X end;\n"},
        {"#X dblclick; #X int 1; #X save; #N menubar 5 0; #X item 5 1 x", "#X item 5 1 x;\n"},
        {"", ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(vorl::app::menubar::script_lines_kept(c.typed), c.kept) << c.typed;
}

TEST_F(MenuBar, TheScriptIsSavedBackInTheFormItWasRead)
{
    // The arguments come back in the "#N" line. The order of the messages matters: "about" starts
    // the reading, "menutitle 5" has to precede the items of menu 5, and "end" closes the script.
    object *x = make({L(6), L(2)});
    send(x, "about", {S("About"), S("Mine")});
    send(x, "saveas", {L(4)});
    send(x, "closeitem", {L(0)});
    send(x, "file", {L(1), S("Export/E")});
    send(x, "edit", {L(2), S("(Nothing")});
    send(x, "menutitle", {L(5), S("Colours")});
    send(x, "item", {L(5), L(1), S("Red/R")});
    send(x, "item", {L(5), L(2), S("(Gray")});
    send(x, "end", {});
    // Sent after "end", this is accepted without an error, but it changes the menu and not the
    // script, so the saved text below ends without it.
    send(x, "append", {L(5), L(3), S("Later")});
    EXPECT_TRUE(errors().empty());
    EXPECT_EQ(saved_script(x), "#N menubar 6 2;\r#X about About Mine;\r#X saveas 4;\r#X closeitem 0;\r#X file 1 Export/E;\r"
                        "#X edit 2 (Nothing;\r#X menutitle 5 Colours;\r#X item 5 1 Red/R;\r#X item 5 2 (Gray;\r"
                        "#X end;\r")
        << "the appended item is not saved";
}

TEST_F(MenuBar, RefusedLinesNameTheirFaultAndChangeNothing)
{
    // With six outlets only menus 5 and 6 can take a title. That is where the two limits in the
    // "menutitle" messages come from.
    object *x = make({L(6)});
    // The cases share one box and depend on their order. "file" is refused for lack of a script
    // until the failed "about" starts the reading; from then on lines are judged by their own
    // arguments. Menu 6 is in range but has no title, while 4 and 9 are out of range for items.
    struct Case {
        const char *message;
        std::vector<AtomValue> args;
        const char *error;
    } cases[] = {
        {"file", {L(1), S("Early")}, "file: not reading a script"},
        {"about", {}, "about: bad or missing arguments"},  // reading starts all the same
        {"file", {S("One")}, "file: bad or missing arguments"},
        {"menutitle", {L(3), S("x")}, "menutitle: index must be >= 5 (was 3)"},
        {"menutitle", {L(7), S("x")}, "menutitle: index must be <= 6 (was 7)"},
        {"item", {L(4), L(1), S("x")}, "item: 4 illegal as item number"},
        {"item", {L(6), L(1), S("x")}, "item: menu 6 not initialized with menutitle message"},
        {"append", {L(9), L(1), S("x")}, "append: 9 illegal as item number"},
        {"append", {L(5), L(1), S("x")}, "append: menu 5 not initialized"},
    };
    for (const Case &c : cases) {
        // Emptied before each case, so that exactly one error has to come from this line alone.
        core_double().clear();
        send(x, c.message, c.args);
        EXPECT_EQ(errors(), std::vector<std::string>{c.error}) << c.message;
    }
    // This line is checked among all posted lines and not through errors(), which would pass over
    // a line that is not of kind 1.
    core_double().clear();
    send(x, "markitem", {L(1)});
    ASSERT_EQ(core_double().lines().size(), 1u);
    EXPECT_EQ(core_double().lines()[0].text, "markitem no longer supported");
    send(x, "end", {});
    // None of the refused lines left a trace. What is saved is the default About text and a
    // "closeitem" without a number.
    EXPECT_EQ(saved_script(x), "#N menubar 6 0;\r#X about About Vorl;\r#X closeitem;\r#X end;\r");
}

TEST_F(MenuBar, TheFileMenusStandardCommandsReportTheirNumbersOrFallBack)
{
    // "saveas" and "open" give their commands the numbers 4 and 7. No line gives one for save,
    // which still reports 3, and there is no "closeitem" line, so "customclose" reports nothing.
    object *x = make({L(5)});
    send(x, "about", {S("Mine")});
    send(x, "saveas", {L(4)});
    send(x, "open", {L(7)});
    send(x, "end", {});
    catch_menu(x, 1);
    catch_menu(x, 2);
    catch_menu(x, 4);
    // The number for "windowmenuindex" comes from the notice itself, so 2 goes out as 2. An
    // "itemchosen" with 12345, which belongs to no item of this box, sends nothing.
    struct Case {
        const char *notice;
        long data;
        long reported;  // -1: nothing
    } cases[] = {{"customsave", 0, 3},  {"customsaveas", 0, 4}, {"customopen", 0, 7},
                 {"customabout", 0, 1}, {"windowmenuindex", 2, 2}, {"customclose", 0, -1},
                 {"itemchosen", 12345, -1}};
    for (const Case &c : cases) {
        // Each case must see only its own report, since the catchers of menus 1, 2 and 4 write
        // into the same list.
        g_reported.clear();
        notify(x, c.notice, c.data);
        EXPECT_EQ(g_reported, c.reported < 0 ? std::vector<long>{} : std::vector<long>{c.reported}) << c.notice;
    }
}

TEST_F(MenuBar, TheAssistanceNamesTheMenuOfEachOutlet)
{
    object *x = make({L(5)});
    send(x, "about", {S("Mine")});
    send(x, "menutitle", {L(5), S("Colours")});
    send(x, "end", {});
    // The box writes its answer into this buffer, which is used again for each question.
    char text[512] = {};
    object_method(x, gensym("assist"), nullptr, reinterpret_cast<void *>(1L), reinterpret_cast<void *>(0L), text);
    EXPECT_STREQ(text, "1 Enables Menus, 0 Disables Menus");
    // The first number is 1 for the inlet and 2 for an outlet, the second counts from 0. Outlet 4
    // is therefore menu 5, titled "Colours", and outlet 1 is the File menu.
    object_method(x, gensym("assist"), nullptr, reinterpret_cast<void *>(2L), reinterpret_cast<void *>(4L), text);
    EXPECT_STREQ(text, "Colours Menu Item Index Chosen");
    object_method(x, gensym("assist"), nullptr, reinterpret_cast<void *>(2L), reinterpret_cast<void *>(1L), text);
    EXPECT_STREQ(text, "File Menu Item Index Chosen");
}

// Gives text and item ID for the entries of the top level; submenus are not entered. The ID is
// what key_press and jmenu_process take, and it is not the item number from the script.
std::vector<std::pair<std::string, int>> shown_items(const juce::PopupMenu &menu)
{
    std::vector<std::pair<std::string, int>> items;
    // The iterator refers to the menu's own items, so the menu must outlive the loop. A temporary
    // passed by the caller does, as it lives until the end of the full expression.
    for (juce::PopupMenu::MenuItemIterator it(menu); it.next();)
        items.emplace_back(it.getItem().text.toStdString(), it.getItem().itemID);
    return items;
}

// Put up, the custom bar is the one every window shows: the description's custom menus, File and Edit
// with the script's items, the script's menus, Window and Help; an item's key is its shortcut, choosing
// it reports its number, and 0 puts the standard bar back.
TEST_F(MenuBar, PutUpItReplacesTheBarOfEveryWindowUntilZeroRestoresIt)
{
    const std::string folder = std::string(VORL_TEST_DATA_DIR) + "/../../resources/interfaces/";
    short path = 0;
    char name[VORL_PATH_CHARS];
    // Splits the full name into a folder number and a file name, the form in which the interface
    // description is then loaded. The checks are fatal because the custom bar is built from that
    // description.
    ASSERT_EQ(path_frompathname((folder + "vorlinterface.json").c_str(), &path, name), 0);
    ASSERT_EQ(jmenu_interface_fromjsonfile(name, path), 0);
    ASSERT_NE(jmenu_interface_getdictionary(), nullptr);
    // Taken before the box puts up its bar, so that the later checks can compare against the very
    // same model.
    t_vorlmenumodel *standard = sysmenu_getbar();
    object *x = make({L(6)});
    send(x, "about", {S("Mine")});
    send(x, "file", {L(1), S("Export/E")});
    send(x, "menutitle", {L(5), S("Colours")});
    send(x, "item", {L(5), L(1), S("Red/R")});
    send(x, "item", {L(5), L(2), S("(Gray")});
    send(x, "end", {});
    catch_menu(x, 5);
    // The script is complete and the catcher connected before the bar goes up.
    send(x, "int", {L(1)});
    t_vorlmenumodel *custom = sysmenu_getbar();
    ASSERT_NE(custom, standard);
    EXPECT_EQ(vorl::desktop::menus::main_bar(), custom) << "the bar windows show";
    // The bar's positions differ from the menu numbers: "Colours" is menu 5 in the script but
    // index 3 here. Menu 6 never got a title and does not appear.
    EXPECT_EQ(custom->getMenuBarNames(), juce::StringArray({"Vorl", "File", "Edit", "Colours", "Window", "Help"}));
    const auto colours = shown_items(custom->getMenuForIndex(3, "Colours"));
    ASSERT_EQ(colours.size(), 2u);
    EXPECT_EQ(colours[0].first, "Red");
    // Checked with a fatal assertion first, because the next line dereferences the key. The
    // script's capital 'R' is expected as lower-case 'r' with the command modifier.
    ASSERT_NE(custom->key_press(colours[0].second), nullptr);
    EXPECT_EQ(*custom->key_press(colours[0].second), juce::KeyPress('r', juce::ModifierKeys::commandModifier, 'r'));
    EXPECT_EQ(shown_items(custom->getMenuForIndex(0, "Vorl")).front().first, "Mine") << "the About item's text";
    const auto file = shown_items(custom->getMenuForIndex(1, "File"));
    EXPECT_EQ(file.back().first, "Export");
    // Takes the item's ID in the bar, and the box must turn it back into the script's number, here
    // 1 for "Red".
    jmenu_process(colours[0].second, nullptr);
    EXPECT_EQ(g_reported, std::vector<long>{1});
    // An item appended while the bar is up is there at once.
    send(x, "append", {L(5), L(7), S("Later")});
    // The menu is fetched again to see the new item. The ID in colours[0] dates from before the
    // append and is used again below on purpose: it must still choose "Red".
    const auto grown = shown_items(custom->getMenuForIndex(3, "Colours"));
    ASSERT_EQ(grown.size(), 3u);
    EXPECT_EQ(grown[2].first, "Later");
    g_reported.clear();
    jmenu_process(grown[2].second, nullptr);
    jmenu_process(colours[0].second, nullptr);
    EXPECT_EQ(g_reported, (std::vector<long>{7, 1})) << "earlier items still report after the append";
    // Items are checked and enabled by their place in a menu.
    auto enabled = [&](int index, size_t item) {
        // Kept in a local because the iterator refers to it for the whole loop.
        const juce::PopupMenu menu = custom->getMenuForIndex(index, "");
        juce::PopupMenu::MenuItemIterator it(menu);
        for (size_t i = 0; it.next(); ++i)
            if (i == item)
                return it.getItem().isEnabled;
        return false;
    };
    EXPECT_FALSE(enabled(3, 1)) << "the script's \"(Gray\"";
    // The arguments are menu, item and state, so "5 2 1" enables the second item, which is index 1
    // in the lambda above.
    send(x, "enableitem", {L(5), L(2), L(1)});
    send(x, "enableitem", {L(5), L(1), L(0)});
    EXPECT_TRUE(enabled(3, 1));
    EXPECT_FALSE(enabled(3, 0));

    send(x, "int", {L(1)});
    EXPECT_EQ(sysmenu_getbar(), custom) << "a second 1 while up does nothing";
    send(x, "int", {L(0)});
    EXPECT_EQ(sysmenu_getbar(), standard);
    g_reported.clear();
    // A second 0 with the bar already down must leave the standard bar as it is.
    send(x, "int", {L(0)});
    EXPECT_EQ(sysmenu_getbar(), standard);
}

}  // namespace
}  // namespace vorl::test
