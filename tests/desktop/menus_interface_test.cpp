// The interface description: which keys and platform variants the reader takes, what it skips, the
// file types it reads, and the toolbars, controls and command groups it registers.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "desktop/menus/jm.h"
#include "desktop/menus/menubar_model.h"
#include "desktop/menus/toolbar.h"
#include "desktop_environment.h"
#include "menu_support.h"
#include "files/filetypes/filetypes.h"
#include "support/files/loader_fixture.h"
#include "support/kernel/core_double.h"
#include "vorl/dictionary.h"
#include "vorl/menu.h"
#include "vorl/message.h"
#include "vorl/symbol.h"

namespace vorl::test {
namespace {

std::string fixture(const char *name) { return std::string(VORL_TEST_DATA_DIR) + "/app/interfaces/" + name; }

std::string label_of(const char *command)
{
    t_jcommand *c = jcommand_lookup(gensym(command));
    return c && jcommand_getlabel(c) ? jcommand_getlabel(c)->name : "<none>";
}

class InterfaceDescription : public Loader {
protected:
    // The patcher layer registers the suffix in the application.
    void SetUp() override
    {
        Loader::SetUp();
        fileformat_add(gensym(".json"), gensym("JSON"), 0, gensym("JSON"), nullptr);
    }
    long read(const char *name)
    {
        std::string file;
        const short folder = folder_of(fixture(name), &file);
        return jmenu_interface_fromfile(file.c_str(), folder);
    }
    // The description of variants, read once per program: a description read again lets go of the
    // commands and menus it replaces, which the registries leave to their makers.
    long read_variants()
    {
        static const long result = read("variants.json");
        return result;
    }
};

TEST_F(InterfaceDescription, TheMacKeysAreReadOnlyWhenThePlainOnesAreMissing)
{
    const size_t menus_before = sysmenu_getbar()->menus().size();
    ASSERT_EQ(read_variants(), 0);
    struct Case {
        const char *command;
        const char *label;
    } cases[] = {{"ifd_both", "Plain"}, {"ifd_maconly", "Mac Only"}, {"ifd_numberlabel", "Fallback"}};
    for (const Case &c : cases)
        EXPECT_EQ(label_of(c.command), c.label) << c.command;
    t_jshortcut shortcut{};
    jcommand_getshortcut(jcommand_lookup(gensym("ifd_maconly")), &shortcut);
    EXPECT_EQ(shortcut.key, 'k');
    EXPECT_EQ(jcommand_getflags(jcommand_lookup(gensym("ifd_maconly"))), 1);
    EXPECT_EQ(jmenu_getnative(jmenu_lookup(gensym("ifd_macmenu")))->title, "Mac Menu");

    // The runtime variant of a menu's list wins over the plain one.
    t_jmenu *menu = jmenu_lookup(gensym("ifd_menu"));
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(jmenu_itemcount(menu), 3);
    EXPECT_EQ(jmenuitem_getcommand(jmenu_getitem(menu, 0)), jcommand_lookup(gensym("ifd_maconly")));
    EXPECT_EQ(jmenuitem_getkind(jmenu_getitem(menu, 1)), JMENUITEM_SEPARATOR);
    EXPECT_EQ(jmenu_itemcount(jmenu_lookup(gensym("ifd_macmenu"))), 1);

    // A bar without a list of menus puts nothing into the bar; the "interface" object is kept.
    EXPECT_EQ(sysmenu_getbar()->menus().size(), menus_before);
    _dictionary *kept = jmenu_interface_getdictionary();
    ASSERT_NE(kept, nullptr);
    EXPECT_TRUE(dictionary_hasentry(kept, gensym("menubar")));
    EXPECT_FALSE(dictionary_hasentry(kept, gensym("other")));
}

TEST_F(InterfaceDescription, TheListedMenusGoIntoTheBarWithTheApplicationMenuApart)
{
    ASSERT_EQ(read("withbar.json"), 0);
    vorl::desktop::menus::VorlMenuModel *bar = sysmenu_getbar();
    EXPECT_EQ(bar->application_menu(), jmenu_getnative(jmenu_lookup(gensym("ifb_apple"))));
    ASSERT_FALSE(bar->menus().empty());
    EXPECT_EQ(bar->menus().back(), jmenu_getnative(jmenu_lookup(gensym("ifb_file"))));
    EXPECT_TRUE(bar->getMenuBarNames().contains("File"));
    EXPECT_FALSE(bar->getMenuBarNames().contains("<apple>"));
    // The shortcut's key press is known to the bar under the item's id.
    const long id = jmenuitem_getid(jmenu_getitem(jmenu_lookup(gensym("ifb_file")), 0));
    ASSERT_NE(bar->key_press(id), nullptr);
    EXPECT_EQ(bar->key_press(id)->getKeyCode(), 'o');
}

// The bar's list is looked up under its key with the platform variants; a key with no list makes an
// empty bar.
TEST_F(InterfaceDescription, ABarFromADictionaryListsTheMenusUnderItsKey)
{
    ASSERT_EQ(read("withbar.json"), 0);
    object *bar = nullptr;
    ASSERT_EQ(dictionary_getdictionary(jmenu_interface_getdictionary(), gensym("menubar"), &bar), 0);
    auto *d = reinterpret_cast<_dictionary *>(bar);
    t_jmenubar *listed = jmenubar_fromdictionary(d, gensym("ifb_other"), "menus");
    EXPECT_EQ(jmenubar_menucount(listed), 2);
    t_jmenubar *none = jmenubar_fromdictionary(d, nullptr, "nomenus");
    EXPECT_EQ(jmenubar_menucount(none), 0);
    jmenubar_free(listed);
    jmenubar_free(none);
}

// A command entry made in the program, whose dictionary takes its lock for every reader, reads as one
// from a description file does.
TEST_F(InterfaceDescription, ACommandEntryMadeInTheProgramReadsAsOneFromAFile)
{
    _dictionary *d = dictionary_new();
    ASSERT_NE(d, nullptr);
    dictionary_appendsym(d, gensym("message"), gensym("ifd_made"));
    dictionary_appendlong(d, gensym("label"), 5);
    dictionary_appendsym(d, gensym("label_mac"), gensym("Made On Mac"));
    dictionary_appendsym(d, gensym("shortcut"), gensym("shift m"));
    dictionary_appendsym(d, gensym("shortcut_mac"), gensym("x"));
    dictionary_appendlong(d, gensym("flags_mac"), 4);
    jcommand_fromdictionary(d);
    EXPECT_NE(d->locking, 0) << "the walk under the dictionary's lock is what this reads through";
    object_free(d);
    t_jcommand *made = jcommand_lookup(gensym("ifd_made"));
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(label_of("ifd_made"), "Made On Mac");
    t_jshortcut shortcut{};
    jcommand_getshortcut(made, &shortcut);
    EXPECT_EQ(shortcut.key, 'm');
    EXPECT_EQ(shortcut.modifiers, 1);
    EXPECT_EQ(jcommand_getflags(made), 4);
}

TEST_F(InterfaceDescription, OnlyTextAndJsonFilesAreRead)
{
    std::string file;
    const short folder = make_file("sound.wav", "RIFF");
    EXPECT_EQ(jmenu_interface_fromfile("sound.wav", folder), 0);
    EXPECT_EQ(jmenu_interface_fromfile("missing.json", folder), -1);
    EXPECT_NE(read("notjson.txt"), 0);
}

// The items a native menu shows with its submenus', each submenu counted wherever it shows, and the
// levels of submenus below it.
size_t shown(const t_jm &menu, int *levels, int depth = 0)
{
    size_t count = 0;
    *levels = std::max(*levels, depth);
    for (const t_jm::Item &item : menu.items)
        count += 1 + (item.submenu ? shown(*item.submenu, levels, depth + 1) : 0);
    return count;
}

// A menu that lists itself would hold itself for ever: that item is told, naming the file, and left out,
// and the rest of the description is read. Menus nested deeper than submenus may nest, or showing more
// items than a menu may, lose the submenu that would take them there.
TEST_F(InterfaceDescription, ASubmenuThatWouldHoldItselfNestTooDeepOrShowTooMuchIsLeftOutAndTold)
{
    ASSERT_EQ(read("selflisting.json"), 0);
    const std::string in = "interface description selflisting.json: ";
    EXPECT_TRUE(was_posted(in + "jmenu: ifs_self cannot hold ifs_self: it would hold itself"));
    t_jmenu *self = jmenu_lookup(gensym("ifs_self"));
    ASSERT_NE(self, nullptr);
    ASSERT_EQ(jmenu_itemcount(self), 2);
    EXPECT_EQ(jmenuitem_getcommand(jmenu_getitem(self, 0)), jcommand_lookup(gensym("ifs_ok")));
    EXPECT_EQ(jmenuitem_getkind(jmenu_getitem(self, 1)), JMENUITEM_SEPARATOR);
    EXPECT_EQ(jmenu_itemcount(jmenu_lookup(gensym("ifs_good"))), 2) << "another menu may still hold it";

    EXPECT_TRUE(was_posted(in + "jmenu: ifs_level17 cannot hold ifs_level16: submenus would nest more than 16 deep"));
    EXPECT_EQ(jmenu_itemcount(jmenu_lookup(gensym("ifs_level16"))), 2);
    EXPECT_EQ(jmenu_itemcount(jmenu_lookup(gensym("ifs_level17"))), 1);
    for (const char *id : {"ifs_self", "ifs_good", "ifs_level19", "ifs_double6", "ifs_double19"}) {
        int levels = 0;
        EXPECT_LE(shown(*jmenu_getnative(jmenu_lookup(gensym(id))), &levels), kShownItemLimit) << id;
        EXPECT_LE(levels, kSubmenuNestingLimit) << id;
    }
    // What is no list of objects is told as well; the bar shows what was read.
    EXPECT_TRUE(was_posted(in + "entry 2 of \"commands\" is not an object"));
    EXPECT_TRUE(was_posted(in + "entry 1 of \"toolbars\" is not an object"));
    const auto &bar = sysmenu_getbar()->menus();
    EXPECT_NE(std::find(bar.begin(), bar.end(), jmenu_getnative(self)), bar.end());
    EXPECT_TRUE(was_posted(in + "jmenu: ifs_double7 cannot hold ifs_double6: it would show more than 65536 items"));
    const juce::PopupMenu converted =
        sysmenu_getbar()->convert(*jmenu_getnative(jmenu_lookup(gensym("ifs_double6"))), true);
    EXPECT_EQ(converted.getNumItems(), 4);
}

// A description that cannot be read (cut short, empty, no object at its top) or holds no "interface"
// object gives no menus, and says so.
TEST_F(InterfaceDescription, ADescriptionThatCannotBeReadIsToldByItsFile)
{
    const struct {
        const char *file;
        const char *told;
    } cases[] = {
        {"truncated.json", "interface description truncated.json cannot be read: it gives no commands, menus or "
                           "toolbars"},
        {"empty.json", "interface description empty.json cannot be read: it gives no commands, menus or toolbars"},
        {"notobject.json", "interface description notobject.json cannot be read: it gives no commands, menus or "
                           "toolbars"},
        {"nointerface.json", "interface description nointerface.json holds no \"interface\" object: it gives no "
                             "commands, menus or toolbars"},
    };
    for (const auto &c : cases) {
        EXPECT_NE(read(c.file), 0) << c.file;
        EXPECT_TRUE(was_posted(c.told)) << c.file;
    }
    EXPECT_EQ(jcommand_lookup(gensym("ift_a")), nullptr);
    EXPECT_EQ(jmenu_lookup(gensym("ift_b")), nullptr);
}

TEST_F(InterfaceDescription, ToolbarItemsResolveToCommandsMenusAndControls)
{
    ASSERT_EQ(read_variants(), 0);
    t_jtoolbar *toolbar = jtoolbar_lookup(gensym("ifd_toolbar"));
    ASSERT_NE(toolbar, nullptr);
    EXPECT_EQ(jtoolbar_getflags(toolbar), 3);
    EXPECT_EQ(jtoolbar_lookup(gensym("ifd_empty")), nullptr);
    std::vector<t_jtoolbaritem *> items;
    jtoolbar_funall(
        toolbar, [](t_jtoolbaritem *item, void *arg) { static_cast<std::vector<t_jtoolbaritem *> *>(arg)->push_back(item); },
        &items);
    ASSERT_EQ(items.size(), 5u);
    EXPECT_EQ(jtoolbaritem_getcommand(items[0]), jcommand_lookup(gensym("ifd_both")));
    EXPECT_EQ(jtoolbaritem_getmenu(items[1]), jmenu_lookup(gensym("ifd_menu")));
    EXPECT_EQ(jtoolbaritem_getcontrol(items[2]), jcontrol_lookup(gensym("ifd_slider")));
    EXPECT_EQ(static_cast<symbol *>(object_method(items[3], gensym("getname"))), gensym("ifd_nothing"));
    // A menu's item runs its default command, its first command unless one is named; a menu without
    // one has no name to run. Labels come from what the item is bound to.
    EXPECT_EQ(static_cast<symbol *>(object_method(items[1], gensym("getname"))), gensym("ifd_maconly"));
    EXPECT_EQ(jtoolbaritem_getcommand(items[1]), jcommand_lookup(gensym("ifd_maconly")));
    EXPECT_EQ(static_cast<symbol *>(object_method(items[4], gensym("getname"))), nullptr);
    EXPECT_EQ(jtoolbaritem_getcommand(items[4]), nullptr);
    EXPECT_EQ(static_cast<symbol *>(object_method(items[1], gensym("getlabel"))), gensym("Menu"));
    EXPECT_EQ(static_cast<symbol *>(object_method(items[2], gensym("getlabel"))), gensym("Zoom"));
    EXPECT_EQ(static_cast<symbol *>(object_method(items[3], gensym("getlabel"))), gensym(""));

    EXPECT_EQ(jcontrol_lookup(gensym("ifd_noclass")), nullptr);
    EXPECT_EQ(jtoolbargroup_get(jtoolbargroup_lookup(gensym("ifd_toolbars")), gensym("toolbar")), gensym("ifd_toolbar"));
    EXPECT_EQ(jtoolbargroup_get(jtoolbargroup_lookup(gensym("ifd_toolbars")), gensym("toptoolbar")), nullptr);
    EXPECT_EQ(jcommandgroup_contains(gensym("ifd_group"), gensym("ifd_target")), 1);
    EXPECT_EQ(jcommandgroup_contains(gensym("ifd_group"), gensym("ifd_maconly")), 0);
    EXPECT_EQ(jcommandgroup_contains(gensym("ifd_nogroup"), gensym("ifd_both")), 0);
    jcommandgroup_append(gensym("ifd_group"), gensym("ifd_maconly"));
    EXPECT_EQ(jcommandgroup_contains(gensym("ifd_group"), gensym("ifd_maconly")), 1);
}

TEST_F(InterfaceDescription, AStatusStoresOnlyARealAnswerOfTheReceiver)
{
    ASSERT_EQ(read_variants(), 0);
    // The control's enabler is a command aimed at "window".
    MenuReceiver window;
    window.answer(0);
    const Binding bound("window", window.get());
    t_jtoolbaritem *item = jtoolbaritem_new(gensym("ifd_slider"));
    long check = -5, enable = -5;
    jtoolbaritem_getstatus(item, nullptr, &check, nullptr);
    EXPECT_EQ(check, 0);
    jtoolbaritem_getstatus(item, nullptr, nullptr, &enable);
    EXPECT_EQ(enable, 0);
    window.answer(std::nullopt);
    enable = -5;
    jtoolbaritem_getstatus(item, nullptr, nullptr, &enable);
    EXPECT_EQ(enable, -5);
    // An item bound to nothing reports nothing.
    check = enable = -5;
    t_jtoolbaritem *unbound = jtoolbaritem_new(gensym("ifd_nothing"));
    jtoolbaritem_getstatus(unbound, nullptr, &check, &enable);
    EXPECT_EQ(check, -5);
    EXPECT_EQ(enable, -5);
    object_free(unbound);
    object_free(item);
}

// A description read again registers its toolbars again: the newer toolbar is found and the older
// one's items are freed with it (the leak checker sees them otherwise).
TEST_F(InterfaceDescription, AToolbarRegisteredAgainReplacesTheOlderOne)
{
    atom names[2];
    atom_setsym(names, gensym("ifd_both"));
    atom_setsym(names + 1, gensym("ifd_nothing"));
    t_jtoolbar *older = jtoolbar_new(gensym("ifd_again"), 2, names);
    ASSERT_EQ(jtoolbar_itemcount(older), 2);
    t_jtoolbar *newer = jtoolbar_new(gensym("ifd_again"), 1, names);
    EXPECT_EQ(jtoolbar_lookup(gensym("ifd_again")), newer);
    EXPECT_EQ(jtoolbar_itemcount(newer), 1);
}

}  // namespace
}  // namespace vorl::test
