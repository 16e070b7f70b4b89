// circular_menu_test.cpp: a box's action menu built from the menu models "modifymenu" and
// "modifymenu_locked": plain commands and headers, an enumerating command's items (disabled and
// checked marks, separators, submenus, empty submenus dropped), the chosen item's command with its
// index, text and box, the highlighted item reported to the view, and the view's state around the menu.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "kernel/base/method_cast.h"
#include "views/box/boxcomponent.h"
#include "views/box/circular_menu.h"
#include "views/menus/jpopupmenu_look.h"
#include "views/support/canvas_fixture.h"
#include "views/support/menu_models.h"
#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/jpatcher_api.h"
#include "vorl/message.h"
#include "vorl/obex.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

namespace {

using vorl::views::PostCircularMenu;

// What the view heard of the test's commands: the message and its atoms as text.
std::vector<std::string> g_heard;

// Each atom adds a leading space, so the result can be appended straight to a message name, as in
// "cm_enum 3 Four obj obj". Objects are written only as obj or null because their addresses differ
// between runs, and an empty symbol becomes a pair of quotes so that it stays visible.
std::string text_of(long ac, atom *av)
{
    std::string line;
    for (long i = 0; i < ac; ++i) {
        line += ' ';
        if (atom_gettype(av + i) == AT_LONG)
            line += std::to_string(atom_getlong(av + i));
        else if (atom_gettype(av + i) == AT_SYMBOL)
            line += atom_getsym(av + i)->name[0] ? atom_getsym(av + i)->name : "\"\"";
        else
            line += atom_getobj(av + i) ? "obj" : "null";
    }
    return line;
}

// One function serves both registered messages; the selector s, written first, tells them apart in
// g_heard.
void record(object *, symbol *s, long ac, atom *av) { g_heard.push_back(s->name + text_of(ac, av)); }

// The array comes from sysmem_newptr and ownership goes with the pointer: enumerate passes it out
// through its parameters and keeps no copy.
symbol **symbol_array(std::initializer_list<const char *> names)
{
    auto **array = static_cast<symbol **>(sysmem_newptr(sizeof(symbol *) * names.size()));
    size_t i = 0;
    for (const char *n : names)
        array[i++] = gensym(n);
    return array;
}

// The view's enumeration of the test command: index 3 is "Four"; an empty submenu, then "Sub" holding
// "Deep".
void enumerate(object *, symbol *, object *, long *count, symbol ***names, t_jsurface ***, symbol ***,
               symbol ***headers, long *)
{
    *names = symbol_array({"One", "(Two", "!Three", "Four", "-", "##pushsubmenu##", "##popsubmenu##",
                      "##pushsubmenu##", "Deep", "##popsubmenu##"});
    *count = 10;
    *headers = symbol_array({"Empty", "Sub"});
}

// Fixture with two boxes in a view and a "modifymenu" model of four entries: plain command,
// header, separator and enumerating command. The view's class gets the test's methods, so whatever
// the menu sends ends up in g_heard.
class CircularMenu : public vorl::test::Canvas {
protected:
    void SetUp() override
    {
        Canvas::SetUp();
        // The class outlives a single test, so the static initialiser adds the methods once per
        // process instead of on each SetUp.
        static const bool methods = [] {
            vorlclass *c = class_findbyname(_common_symbols->s_nobox, gensym("patcherview"));
            // enumerate takes raw pointers to fill in, hence AT_DIRECT; record takes a selector
            // with atoms, hence AT_VARARGS.
            class_addmethod(c, vorl::as_method(enumerate), "cm_enumerate", AT_DIRECT, 0);
            for (const char *name : {"cm_enum", "enumitemtrack"})
                class_addmethod(c, vorl::as_method(record), name, AT_VARARGS, 0);
            return true;
        }();
        (void)methods;
        // g_heard is global and would otherwise still hold the messages of the test before.
        g_heard.clear();
        open({{40, 40, 60, 22}, {200, 40, 60, 22}}, 400, 300);
        // The commands are registered by name once: a second of a name would replace the first.
        static t_jcommand *const plainCommand = vorl::test::owner_command("cm_plain", "Plain");
        static t_jcommand *const headerCommand =
            vorl::test::owner_command("cm_header", "Section", nullptr, JCOMMAND_FLAG_HEADER);
        // The last argument names the message that asks the view for the items; "cm_enum" itself
        // is what a chosen item sends.
        static t_jcommand *const enumCommand = vorl::test::owner_command("cm_enum", "Enum", "cm_enumerate");
        menu = vorl::test::menu_model("modifymenu");
        plain = jmenu_add(menu, plainCommand);
        jmenu_add(menu, headerCommand);
        jmenu_addseparator(menu);
        jmenu_add(menu, enumCommand);
        // The model keeps an item of its own for a command that enumerates.
        enumerated = jmenu_getitem(menu, 3);
    }
    void TearDown() override
    {
        // A test may free the model early and leave null here, as the locked view test does.
        if (menu)
            jmenu_free(menu);
        Canvas::TearDown();
    }
    // The popup id of an enumerated item without its index: the model item's id in the upper 16
    // bits and the kEnumeratedItem flag below. Tests or the index in, so a model id of 5 and index
    // 3 give 5 * 65536, the flag and 3. The index must stay clear of the flag's bits.
    int base() const { return static_cast<int>(jmenuitem_getid(enumerated) << 16) | PostCircularMenu::kEnumeratedItem; }

    t_jmenu *menu = nullptr;
    t_jmenuitem *plain = nullptr, *enumerated = nullptr;
};

TEST_F(CircularMenu, TheModelsCommandsAndTheEnumeratedItemsMakeThePopup)
{
    PostCircularMenu m(box(0), view, {100, 100}, false);
    EXPECT_EQ(m.getMenuModel(), menu);
    m.makePopup();
    ASSERT_NE(m.getPopup(), nullptr);
    const auto top = vorl::test::popup_items(*m.getPopup());
    // Four entries come from the class heading, Plain, Section and the separator, four from One to
    // Four, and two from the second separator and Sub.
    ASSERT_EQ(top.size(), 10u);
    EXPECT_TRUE(top[0].isSectionHeader);
    EXPECT_EQ(top[0].text, "+") << "headed by the box's class";
    EXPECT_EQ(top[1].text, "Plain");
    // A plain command's id is only the shifted model id, with neither flag nor index.
    EXPECT_EQ(top[1].itemID, jmenuitem_getid(plain) << 16);
    EXPECT_FALSE(top[1].isEnabled) << "the view does not have the command";
    EXPECT_TRUE(top[2].isSectionHeader);
    EXPECT_EQ(top[2].text, "Section");
    EXPECT_TRUE(top[3].isSeparator);

    // The leading "(" disables an item and "!" ticks it; index is the position in the enumerated
    // names, marks included.
    const struct {
        size_t at;
        const char *text;
        int index;
        bool enabled, ticked;
    } enumerated_items[] = {
        {4, "One", 0, true, false},
        {5, "Two", 1, false, false},
        {6, "Three", 2, true, true},
        {7, "Four", 3, true, false},
    };
    for (const auto &e : enumerated_items) {
        SCOPED_TRACE(e.text);
        EXPECT_EQ(top[e.at].text, e.text) << "shown without its mark";
        EXPECT_EQ(top[e.at].itemID, base() | e.index);
        EXPECT_EQ(top[e.at].isEnabled, e.enabled);
        EXPECT_EQ(top[e.at].isTicked, e.ticked);
    }
    EXPECT_TRUE(top[8].isSeparator);
    EXPECT_EQ(top[9].text, "Sub") << "the empty submenu is dropped, the next one kept";
    ASSERT_NE(top[9].subMenu, nullptr);
    const auto sub = vorl::test::popup_items(*top[9].subMenu);
    // The submenu opens with a heading of its own, so its single item comes second.
    ASSERT_EQ(sub.size(), 2u);
    EXPECT_TRUE(sub[0].isSectionHeader);
    EXPECT_EQ(sub[1].text, "Deep");
    // The index counts the separator and the submenu markers too: "-" is 4, the empty pair 5 and
    // 6, the next push 7, and "Deep" therefore 8.
    EXPECT_EQ(sub[1].itemID, base() | 8);
}

TEST_F(CircularMenu, AChosenItemSendsItsCommandWithItsIndexTextBoxAndHeaders)
{
    PostCircularMenu m(box(0), view, {100, 100}, false);
    m.makePopup();
    // popupAction is called directly with the id the popup would give back, so no menu has to be
    // opened on screen.
    PostCircularMenu::popupAction(menu, box(0), m.getPopup(), base() | 3, m.getSubmenuNames(), view, false);
    PostCircularMenu::popupAction(menu, box(0), m.getPopup(), static_cast<int>(jmenuitem_getid(plain) << 16),
                                  m.getSubmenuNames(), view, false);
    // 9999 shifted by 16 is 655294464, which still fits an int, and no item of the model has that
    // id.
    PostCircularMenu::popupAction(menu, box(0), m.getPopup(), 9999 << 16, m.getSubmenuNames(), view, false);
    EXPECT_EQ(g_heard, (std::vector<std::string>{"cm_enum 3 Four obj obj"}))
        << "the plain command goes to the view's dispatch, which has none; an unknown id sends nothing";
}

TEST_F(CircularMenu, TheHighlightedEnumeratedItemIsReportedUntilItIsLeft)
{
    PostCircularMenu m(box(0), view, {100, 100}, false);
    m.makePopup();
    PostCircularMenu::itemCallback(&m, "Four", base() | 3, 1, 0, 0);
    PostCircularMenu::itemCallback(&m, "Plain", static_cast<int>(jmenuitem_getid(plain) << 16), 0, 0, 0);
    // The second identical call shows that leaving is reported once: after the first there is no
    // highlighted item left to clear.
    PostCircularMenu::itemCallback(&m, "Plain", static_cast<int>(jmenuitem_getid(plain) << 16), 0, 0, 0);
    EXPECT_EQ(g_heard, (std::vector<std::string>{"enumitemtrack cm_enum obj Four 3 1 0", "enumitemtrack cm_enum obj"}));
}

TEST_F(CircularMenu, TheMenuNamesTheBoxInTheViewForItsTimeAndPutsThePreviousEntryBack)
{
    static symbol *const entry = gensym("menu");
    // The entry is filled with the patcher beforehand, so putting it back can be told apart from
    // merely removing it.
    object_obex_storeflags(view, entry, patcher, 1);
    {
        // The inner block ends the menu's life before the second lookup, since the entry is
        // restored when m is destroyed.
        PostCircularMenu m(box(0), view, {100, 100}, false);
        m.makePopup();
        object *named = nullptr;
        object_obex_lookup(view, entry, &named);
        EXPECT_EQ(named, box(0));
        EXPECT_EQ(object_attr_getobj(view, gensym("targetbox")), box(0));
    }
    object *named = nullptr;
    object_obex_lookup(view, entry, &named);
    EXPECT_EQ(named, patcher);
}

TEST_F(CircularMenu, ALockedViewUsesItsOwnModelAndKeepsTheSelection)
{
    // This model gets no items, which lets show be called below without waiting for a choice.
    t_jmenu *locked = vorl::test::menu_model("modifymenu_locked");
    object_attr_setlong(view, gensym("locked"), 1);
    atom other;
    atom_setobj(&other, box(1));
    // The other box is selected, not the one the menu is for, so a change of selection by show
    // would be noticed.
    pc->setSelectedBoxes(1, &other);
    PostCircularMenu m(box(0), view, {100, 100}, true);
    EXPECT_EQ(m.getMenuModel(), locked);
    // An empty model shows nothing, so the menu returns at once.
    PostCircularMenu::show(box(0), view, {100, 100});
    EXPECT_EQ(pc->getSelectedBoxes().getNumSelected(), 1);
    EXPECT_TRUE(pc->boxComponentFromBox(box(1))->isSelected());

    object_attr_setlong(view, gensym("locked"), 0);
    jmenu_free(locked);
    // Without a model, likewise.
    jmenu_free(std::exchange(menu, nullptr));
    // The model is gone but the selection step still runs: box(1) was selected until here, and
    // box(0) replaces it.
    PostCircularMenu::show(box(0), view, {100, 100});
    EXPECT_EQ(pc->getSelectedBoxes().getNumSelected(), 1);
    EXPECT_TRUE(pc->boxComponentFromBox(box(0))->isSelected()) << "unlocked, the box alone is selected";
}

}  // namespace
