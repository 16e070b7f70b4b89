// The application's side of the menus: the windows the Window menu lists and their order, the
// Edit-menu override that leaves exactly the edit commands enabled, and a start without the
// interface description's folder.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/core/interface.h"
#include "global_object.h"
#include "support/logging/log_capture.h"
#include "vorl/menu.h"
#include "vorl/symbol.h"

namespace vorl::test {
namespace {

TEST(WindowMenu, ListsVisibleWindowsByTitleBytewiseWithUntitledOnesAsSuch)
{
    // These addresses are made up and serve only as identities, so the listing must compare or
    // copy the pointers and never follow them.
    object *const a = reinterpret_cast<object *>(0x10), *const b = reinterpret_cast<object *>(0x20);
    object *const c = reinterpret_cast<object *>(0x30), *const d = reinterpret_cast<object *>(0x40);
    object *const e = reinterpret_cast<object *>(0x50);
    const std::vector<vorl::app::WindowEntry> listed = vorl::app::listed_windows({
        {a, true, "beta"},
        {b, false, "Hidden"},
        {c, true, ""},
        {d, true, "Alpha"},
        {e, true, "<a"},
    });
    std::vector<std::pair<object *, std::string>> seen;
    for (const auto &entry : listed)
        seen.emplace_back(entry.window, entry.title);
    // The hidden window is dropped. The untitled one is sorted by the text that stands for it, so
    // "<a" comes before "<untitled>", and "<" before "A" before "b" follows from the byte values.
    const std::vector<std::pair<object *, std::string>> expected{
        {e, "<a"}, {c, "<untitled>"}, {d, "Alpha"}, {a, "beta"}};
    EXPECT_EQ(seen, expected);
}

class EditOverride : public GlobalObject {
protected:
    // The override outlasts a test, so it is switched off here even when an assertion ends the
    // test early.
    void TearDown() override { interface_editmenuoverride_enable(0); }
};

TEST_F(EditOverride, EnablesExactlyTheSixEditCommands)
{
    // The "eo_" commands have the same kinds of target as the edit commands but are not among the
    // six, so the override must leave them disabled.
    struct Case {
        const char *name;
        const char *target;
        long enabled;
    } cases[] = {
        {"cut", "owner", 1},   {"copy", "owner", 1},  {"paste", "owner", 1},     {"undo", "owner", 1},
        {"redo", "owner", 1},  {"selectall", "owner", 1}, {"eo_save", "owner", 0}, {"eo_close", "window", 0},
        {"eo_duplicate", "owner", 0},
    };
    std::vector<atom> names;
    for (const Case &c : cases) {
        menu_command(c.name, c.target);
        atom a;
        atom_setsym(&a, gensym(c.name));
        names.push_back(a);
    }
    t_jmenu *menu = jmenu_new(gensym("eo_menu"), gensym("Edit"), nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, 0,
                              0, static_cast<long>(names.size()), names.data());
    // The loops below pair item i with case i, so a dropped item would shift every later
    // comparison.
    ASSERT_EQ(jmenu_itemcount(menu), static_cast<long>(std::size(cases)));

    interface_editmenuoverride_enable(1);
    // No window is given, so an item found enabled here owes it to the override alone.
    interface_setmenus_forwindow(nullptr, jmenu_getnative(menu));
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(jmenuitem_getenabled(jmenu_getitem(menu, static_cast<long>(i))), cases[i].enabled) << cases[i].name;

    // Without the override, no window leaves every owner and window command disabled.
    interface_editmenuoverride_enable(0);
    interface_setmenus_forwindow(nullptr, jmenu_getnative(menu));
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(jmenuitem_getenabled(jmenu_getitem(menu, static_cast<long>(i))), 0) << cases[i].name;
}

TEST(InterfaceStart, WithoutTheInterfacesFolderItSaysSoAndReadsNothing)
{
    // The capture has to exist before the start, or the message would be missed.
    const LogCapture log;
    interface_init();
    EXPECT_TRUE(log.contains("no interfaces folder, you are in serious trouble!"));
    EXPECT_EQ(jmenu_interface_getdictionary(), nullptr);
    // The missing folder does not cut the start short: the symbol is still bound to the variable's
    // address.
    EXPECT_EQ(gensym("##g_vorl_snaptogrid##")->thing, &g_vorl_snaptogrid);
}

}  // namespace
}  // namespace vorl::test
