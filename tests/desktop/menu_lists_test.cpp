// Menus from name lists and enumerated commands: undefined names are reported and skipped, an
// enumeration without a target leaves the placeholder "standin", clearing a command's items renumbers
// the rest to match the native positions, a command with a submenu of its own keeps its item while the
// submenu is replaced, and enumerated items send their text, id and value.
#include <gtest/gtest.h>

#include <vector>

#include "desktop/menus/jm.h"
#include "kernel/base/method_cast.h"
#include "kernel/core/init.h"
#include "menu_support.h"
#include "support/kernel/core_double.h"
#include "support/logging/log_capture.h"
#include "vorl/class.h"
#include "vorl/menu.h"

namespace vorl::test {
namespace {

// Builds menus from lists of names and checks their items together with the native menu that
// mirrors them. A command may name an enumeration target and message: building or invalidating a
// menu then sends that message to the object bound to the target, and the object adds the items. A
// Filler is such an object, with one item per symbol in a vector the test can change between
// fills. Its Binding has to exist before the menu is built, or the menu gets only the placeholder.
t_jcommand *list_command(const char *name, const char *target = "vorl", const char *enum_target = nullptr,
                         const char *enum_message = nullptr, long flags = 0)
{
    return jcommand_new(gensym(name), gensym(name), gensym(target), enum_target ? gensym(enum_target) : nullptr,
                        enum_message ? gensym(enum_message) : nullptr, nullptr, nullptr, nullptr, flags, 0, nullptr,
                        nullptr, nullptr, nullptr, nullptr, nullptr, 0, nullptr, 0, nullptr);
}

// Gives the stored native position of each item, counted from 1, so a test can see that the
// numbers still match after items come and go.
std::vector<long> indices(t_jmenu *menu)
{
    std::vector<long> found;
    for (long i = 0; i < jmenu_itemcount(menu); ++i)
        found.push_back(jmenuitem_getindex(jmenu_getitem(menu, i)));
    return found;
}

// An enumerating object: fills a menu with the symbols it holds.
struct Filler {
    object ob;
    // Not owned: the test's vector must outlive the filler. It is read again on each fill, so a
    // changed vector shows at the next invalidation.
    std::vector<symbol *> *symbols;
    long calls;
};

void filler_fill(Filler *x, t_jmenu *menu, t_jcommand *command)
{
    ++x->calls;
    // Clearing comes first; otherwise a second fill would add the new items beside the old ones.
    jmenu_clearenums(menu, command);
    jmenu_enumerate_symbolarray(menu, command, static_cast<long>(x->symbols->size()), x->symbols->data(), nullptr);
}

Filler *new_filler(std::vector<symbol *> *symbols)
{
    // The class is registered once and shared by the fillers of all tests.
    static vorlclass *const c = [] {
        vorlclass *made = class_new("menutestfiller", nullptr, nullptr, sizeof(Filler), nullptr, 0);
        class_addmethod(made, as_method(filler_fill), "fill", AT_DIRECT, 0);
        return made;
    }();
    auto *x = static_cast<Filler *>(object_alloc(c));
    // The fields are set by hand because the class knows only the struct's size and runs no
    // constructor.
    x->symbols = symbols;
    x->calls = 0;
    return x;
}

TEST(MenuLists, UndefinedNamesAreReportedAndSkipped)
{
    list_command("listtest_known");
    // Names are resolved while the menu is built. "listtest_later" does not exist yet, so it is
    // left out of this menu for good, even though a menu of that name is made below.
    t_jmenu *early = menu_of("listtest_early", {"listtest_known", "listtest_later", "listtest_nowhere"});
    EXPECT_TRUE(was_posted("jmenu: listtest_later: reference to undefined command or submenu"));
    EXPECT_TRUE(was_posted("jmenu: listtest_nowhere: reference to undefined command or submenu"));
    EXPECT_EQ(texts(early), std::vector<std::string>{"listtest_known"});

    // Once defined, the menu is a submenu of those that name it after.
    t_jmenu *later = menu_of("listtest_later", {"listtest_known"});
    t_jmenu *outer = menu_of("listtest_outer", {"listtest_later", "-", "listtest_known"});
    ASSERT_EQ(jmenu_itemcount(outer), 3);
    EXPECT_EQ(jmenuitem_getsubmenu(jmenu_getitem(outer, 0)), later);
    EXPECT_EQ(jmenu_getnative(outer)->items[0].submenu, jmenu_getnative(later));
    // A separator from the name list reports 0 but still takes up a native position, so the item
    // after it is 3, not 2.
    EXPECT_EQ(indices(outer), (std::vector<long>{1, 0, 3}));

    // A freed submenu is forgotten by the items that showed it.
    jmenu_free(later);
    EXPECT_EQ(jmenuitem_getsubmenu(jmenu_getitem(outer, 0)), nullptr);
    EXPECT_EQ(jmenu_getnative(outer)->items[0].submenu, nullptr);
    jmenu_free(outer);
    jmenu_free(early);
}

TEST(MenuLists, AnEnumerationWithoutATargetLeavesTheStandIn)
{
    // Nothing is bound to "listtest_unbound", so the fill message finds no object.
    list_command("listtest_orphan", "vorl", "listtest_unbound", "fill");
    t_jmenu *menu = menu_of("listtest_orphans", {"listtest_orphan"});
    ASSERT_EQ(jmenu_itemcount(menu), 1);
    EXPECT_EQ(texts(menu), std::vector<std::string>{"standin"});
    EXPECT_EQ(jmenuitem_getflags(jmenu_getitem(menu, 0)) & JMENUITEM_FLAG_KEPT, JMENUITEM_FLAG_KEPT);
    jmenu_free(menu);
}

TEST(MenuLists, ClearingACommandsItemsRenumbersTheRest)
{
    std::vector<symbol *> names{gensym("one"), gensym("-"), gensym("two"), gensym("three")};
    Filler *filler = new_filler(&names);
    // Bound before menu_of, because the enumeration runs while the menu is being built.
    Binding bound("listtest_filler", filler);
    list_command("listtest_before");
    list_command("listtest_files", "vorl", "listtest_filler", "fill");
    list_command("listtest_after");
    t_jmenu *menu = menu_of("listtest_clearing", {"listtest_before", "listtest_files", "listtest_after"});
    EXPECT_EQ(texts(menu), (std::vector<std::string>{"listtest_before", "one", "-", "two", "three", "listtest_after"}));
    EXPECT_TRUE(jmenu_getnative(menu)->items[2].is_separator());
    // The enumeration fills the menu where the command stands in the list.
    EXPECT_EQ(indices(menu), (std::vector<long>{1, 2, 3, 4, 5, 6}));

    // Takes out the four enumerated items at positions 2 to 5, so "listtest_after" moves from 6 to
    // 2.
    jmenu_clearcommands(menu, jcommand_lookup(gensym("listtest_files")));
    EXPECT_EQ(texts(menu), (std::vector<std::string>{"listtest_before", "listtest_after"}));
    EXPECT_EQ(indices(menu), (std::vector<long>{1, 2}));

    // Invalidating enumerates again, in place of the old items.
    jmenu_add(menu, jcommand_lookup(gensym("listtest_files")));
    // Drops "three" from the vector the filler reads, so the next fill gives three items, at
    // positions 3 to 5.
    names.pop_back();
    jmenu_invalidate(menu, nullptr);
    EXPECT_EQ(texts(menu), (std::vector<std::string>{"listtest_before", "listtest_after", "one", "-", "two"}));
    EXPECT_EQ(indices(menu), (std::vector<long>{1, 2, 3, 4, 5}));
    jmenu_free(menu);
    object_free(filler);
}

TEST(MenuLists, EnumeratedItemsSendTextIdAndValueAndProcessitemSendsIdZero)
{
    MenuReceiver vorl;
    Binding bound_vorl("vorl", vorl.get());
    std::vector<symbol *> names{gensym("alpha"), gensym("beta")};
    Filler *filler = new_filler(&names);
    Binding bound("listtest_enumfiller", filler);
    list_command("listtest_pick", "vorl", "listtest_enumfiller", "fill");
    list_command("listtest_plain");
    t_jmenu *menu = menu_of("listtest_picking", {"listtest_pick", "listtest_plain"});
    // The enumerated items come first, so index 1 is "beta" and index 2 the plain command.
    t_jmenuitem *beta = jmenu_getitem(menu, 1);
    jmenuitem_setvalue(beta, 77);
    const long beta_id = jmenuitem_getid(beta);

    EXPECT_EQ(jmenu_process(beta_id, nullptr), 0);
    // The item is found by its id, yet the message carries 0 in place of that id, unlike
    // jmenu_process.
    EXPECT_EQ(jmenu_processitem(menu, jmenuitem_getid(jmenu_getitem(menu, 2)), nullptr), 0);
    EXPECT_EQ(jmenu_processitem(menu, 123456, nullptr), -1);
    // An enumerated item sends its text, its id and its value, here 77. The call with the unknown
    // id adds no third message.
    EXPECT_EQ(vorl.heard(), (std::vector<Heard>{{"listtest_pick", {"beta", std::to_string(beta_id), "77"}},
                                                {"listtest_plain", {"0"}}}));
    jmenu_free(menu);
    object_free(filler);
}

TEST(MenuLists, ACommandWithItsOwnSubmenuKeepsItsItemWhileTheSubmenuIsReplaced)
{
    std::vector<symbol *> names{gensym("x"), gensym("y")};
    Filler *filler = new_filler(&names);
    Binding bound("listtest_subfiller", filler);
    // With this flag the enumerated items go into a submenu under the command's single item
    // instead of into the menu itself.
    list_command("listtest_windows", "vorl", "listtest_subfiller", "fill", JCOMMAND_FLAG_OWN_SUBMENU);
    t_jmenu *menu = menu_of("listtest_own", {"listtest_windows"});
    ASSERT_EQ(jmenu_itemcount(menu), 1);
    t_jmenuitem *item = jmenu_getitem(menu, 0);
    t_jmenu *first = jmenuitem_getsubmenu(item);
    ASSERT_NE(first, nullptr);
    // The submenu's name is put together from menu, command and suffix: "listtest_own",
    // "listtest_windows" and "submenu", joined by underscores.
    EXPECT_EQ(jmenu_lookup(gensym("listtest_own_listtest_windows_submenu")), first);
    EXPECT_EQ(texts(first), (std::vector<std::string>{"x", "y"}));

    names.push_back(gensym("z"));
    // Replaces the submenu, so the old pointer must not be used after this line; the item itself
    // stays the same object.
    jmenu_command_invalidate(gensym("listtest_windows"), nullptr, nullptr);
    ASSERT_EQ(jmenu_itemcount(menu), 1);
    EXPECT_EQ(jmenu_getitem(menu, 0), item);
    t_jmenu *second = jmenuitem_getsubmenu(item);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(jmenu_lookup(gensym("listtest_own_listtest_windows_submenu")), second);
    EXPECT_EQ(texts(second), (std::vector<std::string>{"x", "y", "z"}));
    // The native item has to follow the replacement too, or it would still show the old submenu.
    EXPECT_EQ(jmenu_getnative(menu)->items[0].submenu, jmenu_getnative(second));
    jmenu_free(menu);
    object_free(filler);
}

TEST(MenuLists, DataCallbacksFillUntilTheyAnswerZero)
{
    obex_init();  // hash tables
    list_command("listtest_data", "vorl", "listtest_nobody", "fill");
    // The menu starts empty, so the items checked below come from the callback alone.
    t_jmenu *menu = menu_of("listtest_datamenu", {});
    _hashtab *table = hashtab_new(0);
    // Static, so the lambda can use it without a capture; only a lambda without captures converts
    // to a plain function pointer.
    static int extras[2];
    jmenu_enumerate_data(
        menu, jcommand_lookup(gensym("listtest_data")), nullptr,
        [](void *, long index, char *text, void **extra) -> long {
            // Called with 0, 1 and then 2; the 0 answered for index 2 ends the filling, so two
            // items result.
            if (index >= 2)
                return 0;
            std::snprintf(text, 512, "entry %ld", index);
            *extra = &extras[index];
            return 1;
        },
        nullptr, table);
    EXPECT_EQ(texts(menu), (std::vector<std::string>{"entry 0", "entry 1"}));
    object *stored = nullptr;
    // The table is keyed by item id. The id is merely cast to a symbol pointer and must never be
    // followed as one.
    hashtab_lookup(table, reinterpret_cast<symbol *>(jmenuitem_getid(jmenu_getitem(menu, 1))), &stored);
    EXPECT_EQ(static_cast<void *>(stored), &extras[1]);
    object_free(table);
    jmenu_free(menu);
}

TEST(MenuLists, ATextLongerThanAnItemHoldsIsCutAndTheCutLogged)
{
    // Has to exist before the item is added, so that the message about the cut is caught.
    LogCapture capture;
    list_command("listtest_long", "vorl", "listtest_nobody", "fill");
    t_jmenu *menu = menu_of("listtest_longmenu", {});
    // 600 bytes: two-byte characters, so the cut falls on a character boundary.
    std::string text;
    for (int i = 0; i < 300; ++i)
        text += "\xc3\xa9";
    jmenu_addenum(menu, jcommand_lookup(gensym("listtest_long")), text.c_str());
    const std::string shown = texts(menu).at(0);
    // 510 bytes are 255 whole two-byte characters out of 300, so no character is split.
    EXPECT_EQ(shown.size(), 510u);
    EXPECT_EQ(shown, text.substr(0, 510));
    EXPECT_TRUE(capture.contains("jmenu: item text cut to 510 bytes"));
    jmenu_free(menu);
}

}  // namespace
}  // namespace vorl::test
