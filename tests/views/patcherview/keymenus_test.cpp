// The patcher view's key commands and insertions: zoom steps through the zoom table, insertion at the
// middle of what is visible past boxes already there, the key-command menu (answered by the test's
// chooser) running only key-command methods, delegation, flashing, the cords-under-boxes toggle, and
// the list of a patcher's parents, the outermost first.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "desktop/menus/key_commands.h"
#include "kernel/base/method_cast.h"
#include "kernel/core/init.h"
#include "support/kernel/core_double.h"
#include "views/menus/jpopupmenu_look.h"
#include "views/overlays/tinge_component.h"
#include "views/patchercomponent/patchercomponent.h"
#include "views/patcherview/patcherview.h"
#include "views/patcherview/patcherview_insert.h"
#include "views/patcherview/patcherview_keymenus.h"
#include "views/support/canvas_fixture.h"
#include "vorl/attribute.h"
#include "vorl/commonsyms.h"
#include "vorl/core.h"
#include "vorl/jpatcher_api.h"
#include "vorl/menu.h"
#include "vorl/message.h"
#include "vorl/notify.h"
#include "vorl/registry.h"
#include "vorl/symbol.h"

namespace {

using vorl::test::Canvas;

// What the test's chooser saw of the last menu, and the id it answers.
struct Shown {
    // items and enabled run in step: separators are counted apart and skipped, so index i names
    // the same real item in both.
    std::vector<std::string> items;
    std::vector<bool> enabled;
    int separators = 0;
    // The id the next menu gets as its answer. choose() leaves it alone, so a test sets it before
    // opening the menu; 0 is what a JUCE popup answers when nothing is picked.
    int answer = 0;
};
Shown g_shown;

// Stands in for showing the popup, which would wait for a user. It starts its record afresh on
// each call, so g_shown describes the last menu only and a test can open several in a row.
int choose(t_jpopupmenu *menu, t_pt)
{
    g_shown.items.clear();
    g_shown.enabled.clear();
    g_shown.separators = 0;
    // The iterator does not go into submenus unless asked to, so only the top level is recorded.
    for (juce::PopupMenu::MenuItemIterator it(*menu); it.next();) {
        if (it.getItem().isSeparator) {
            ++g_shown.separators;
            continue;
        }
        g_shown.items.push_back(it.getItem().text.toStdString());
        g_shown.enabled.push_back(it.getItem().isEnabled);
    }
    return g_shown.answer;
}

// The global object's "lookupcommand" over the key-command table.
vorl_err lookupcommand(object *, symbol *, long ac, atom *av, atom *rv)
{
    // The answer starts as the empty symbol, so a call with other than two arguments, or for a key
    // not in the table, answers a symbol and not an entry object.
    atom_setsym(rv, _common_symbols->s_empty);
    if (ac == 2)
        if (atom *entry = vorl::desktop::menus::keycommand_lookup(atom_getsym(av), atom_getsym(av + 1)))
            atom_setobj(rv, entry);
    return VORL_ERR_NONE;
}

// The global object's notifications.
std::vector<std::vector<atom>> g_keymessages;

vorl_err global_notify(object *, symbol *, symbol *message, object *, void *data)
{
    if (message == gensym("keymessage")) {
        const auto *record = static_cast<const atom *>(data);
        // The record's first atom counts its arguments and five atoms go with them, so two
        // arguments make a record of seven. The atoms are copied because the test reads them after
        // the notification has returned.
        g_keymessages.emplace_back(record, record + atom_getlong(record) + 5);
    }
    return VORL_ERR_NONE;
}

class KeyMenus : public Canvas {
protected:
    void SetUp() override
    {
        Canvas::SetUp();
        // The exchange hands back the flags that were set before, which TearDown() needs to put
        // them back for the tests that follow.
        flagsBefore = vorl_target_flags_exchange(VORL_TARGET_EDITOR);
        // A function static, so the class is made once for the whole process and each later test
        // only allocates a new object of it.
        static vorlclass *const c = [] {
            vorlclass *k = class_new("keymenustestglobal", nullptr, nullptr, sizeof(object), nullptr, 0);
            // The type given here has to match the C++ signature: lookupcommand takes a count,
            // atoms and a result atom, while notify takes its arguments as they are passed.
            class_addmethod(k, vorl::as_method(lookupcommand), "lookupcommand", AT_VARARGS_RESULT, 0);
            class_addmethod(k, vorl::as_method(global_notify), "notify", AT_DIRECT, 0);
            return k;
        }();
        global = static_cast<object *>(object_alloc(c));
        // Registered and attached to itself, so that it hears what it notifies.
        global = static_cast<object *>(object_register(gensym("keymenustest"), gensym("global"), global));
        object_attach(gensym("keymenustest"), gensym("global"), global);
        // The symbol's thing is borrowed for the length of the test, so that code finding the
        // global object through it reaches this one. The former value goes back in TearDown().
        kept = gensym("vorl")->thing;
        gensym("vorl")->thing = global;
        chooserBefore = vorl::views::set_keymenu_chooser(choose);
        // The two globals outlive a test, so both are emptied here; this also sets the answer back
        // to 0.
        g_shown = {};
        g_keymessages.clear();
    }
    void TearDown() override
    {
        // The chooser and the key-command table are shared by the process. Left as they are, the
        // keys one test defined would turn up in the next test's menu.
        vorl::views::set_keymenu_chooser(chooserBefore);
        vorl::desktop::menus::keycommands_clear();
        // The former thing goes back before the object is freed, so the symbol at no time points
        // at a freed object. Detaching and unregistering also come before the free, as both still
        // use the object.
        gensym("vorl")->thing = kept;
        object_detach(gensym("keymenustest"), gensym("global"), global);
        object_unregister(global);
        object_free(global);
        Canvas::TearDown();
        // The flags go back last, so the base's teardown still runs under the editor flags the
        // test ran with.
        vorl_target_flags_exchange(flagsBefore);
    }
    // Binds a key in the "patcher" namespace to a message and its arguments. An empty list is
    // passed as a count of 0, as for "close".
    static void define(const char *key, const char *message, std::vector<atom> args)
    {
        vorl::desktop::menus::keycommand_define(gensym(key), gensym("patcher"), gensym(message),
                                                static_cast<long>(args.size()), args.data());
    }
    // Rounded, not cut, because a factor such as 1.1 has no exact binary form and its product with
    // 100 may fall just beside the whole number.
    int zoomPercent() const { return static_cast<int>(std::lround(pc->getZoomController()->getZoomFactor() * 100)); }
    static atom longAtom(long v)
    {
        atom a;
        atom_setlong(&a, v);
        return a;
    }
    // Asks the view by message, which fills the rectangle it is given. It starts as zeros, so a
    // view that did not answer would fail the checks on the centre and not pass by chance.
    t_rect visible() const
    {
        t_rect r{};
        object_method(view, gensym("getvisiblecanvasrect"), &r);
        return r;
    }

    object *global = nullptr;
    void *kept = nullptr;
    int flagsBefore = 0;
    vorl::views::PopupChooser chooserBefore = nullptr;
};

TEST_F(KeyMenus, ZoomKeyStepsThroughTheTableAndStaysAtItsEnd)
{
    open({{20, 20, 40, 20}}, 400, 300);
    // 1.1 lies between two entries: a step up gives 125 and a step down 100. At 0.25 and 4.0 the
    // zoom stays at the table's end, and a step of 2 is expected to leave 100 as it is.
    const struct {
        double from;
        long step;
        int to;
    } cases[] = {{1.0, 1, 125}, {1.1, 1, 125}, {1.1, -1, 100}, {0.25, -1, 25}, {4.0, 1, 400}, {1.0, 2, 100}};
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << " step " << c.step);
        // Sets the factor directly, so a case can start from 1.1, which stepping through the table
        // would not reach.
        pc->ZoomTo(c.from, t_pt{0, 0});
        atom step = longAtom(c.step);
        patcherview_zoomkey(view, 1, &step, {50, 50});
        EXPECT_EQ(zoomPercent(), c.to);
    }
}

TEST_F(KeyMenus, InsertInCentreGoesPastBoxesStackedAtTheCentre)
{
    // The view of 400 by 300 shows the canvas from its origin: the centre is (200, 150).
    open({{200, 150, 40, 20}, {220, 170, 40, 20}, {240, 190, 40, 20}}, 400, 300);
    // The expected place below rests on this centre, so the test stops here if the visible area is
    // another one.
    const t_rect r = visible();
    ASSERT_DOUBLE_EQ(r.x + r.width / 2, 200);
    ASSERT_DOUBLE_EQ(r.y + r.height / 2, 150);
    // An insertion with the mouse where the previous one had it is moved out of the way; this one is not.
    vorl::views::patcherview_insertionflags(false, false, {-1e6, -1e6});
    // The new box's text as atoms, "+" and then 1, which together read "+ 1".
    atom text[2];
    atom_setsym(text, gensym("+"));
    atom_setlong(text + 1, 1);
    // The point passed is (0, 0), so the place found below can only come from the visible area.
    patcherview_insertincenter(view, 2, text, {});
    ASSERT_EQ(boxCount(), 4);
    t_rect place{};
    jbox_get_patching_rect(reinterpret_cast<t_jbox *>(jpatcher_get_lastobject(patcher)), &place);
    // The centre (200, 150) is taken, and so are (220, 170) and (240, 190). Each taken place moves
    // the new box on by 20 both ways, which leads to the first free one at (260, 210).
    EXPECT_DOUBLE_EQ(place.x, 260);
    EXPECT_DOUBLE_EQ(place.y, 210);
}

TEST_F(KeyMenus, TheKeyCommandMenuListsEveryKeyAndRunsOnlyKeyCommandMethods)
{
    open({{20, 20, 40, 20}}, 400, 300);
    // The keys are defined as z, x, c, an order unlike the one expected in the menu, so the check
    // on the items shows that they were sorted.
    define("z", "zoomkey", {longAtom(1)});
    define("x", "zoomkey", {longAtom(-1)});
    // "c" gets no instructions, which is why its item reads "c - " with nothing behind the dash.
    define("c", "close", {});
    vorl::desktop::menus::keycommand_setinstructions(gensym("patcher"), gensym("z"), gensym("Zoom In"));
    vorl::desktop::menus::keycommand_setinstructions(gensym("patcher"), gensym("x"), gensym("Zoom Out"));

    // In a patcher of the "box" namespace every key is listed, in key order, with a separator between.
    g_shown.answer = 1;
    // Taken before the menu runs: if "close" were carried out, the count would be lower
    // afterwards.
    const long views = vorl::views::patcherview_instances();
    patcherview_keycommandmenu(view, 0, nullptr, {30, 30});
    EXPECT_EQ(g_shown.items, (std::vector<std::string>{"c - ", "x - Zoom Out", "z - Zoom In"}));
    EXPECT_EQ(g_shown.enabled, (std::vector<bool>{true, false, true}));
    EXPECT_EQ(g_shown.separators, 2);
    // "c" names a method of the view that is no key command: refused from the menu too.
    EXPECT_EQ(vorl::views::patcherview_instances(), views);
    EXPECT_TRUE(vorl::test::was_posted("key command close refused: not a key-command method"));
    EXPECT_EQ(zoomPercent(), 100);

    // Ids count the real items from 1 and pass over the separators, so 3 is "z". Its zoomkey with
    // 1 takes the zoom from 100 to the next entry, 125.
    g_shown.answer = 3;
    patcherview_keycommandmenu(view, 0, nullptr, {30, 30});
    EXPECT_EQ(zoomPercent(), 125) << "the chosen key's command ran";
}

TEST_F(KeyMenus, DelegatePassesTheMessageWithThePatcherAndThePoint)
{
    open({}, 400, 300);
    // Without a message name there is nothing to pass on, so the call posts its complaint and must
    // notify no one.
    patcherview_delegate(view, 0, nullptr, {1, 2});
    EXPECT_TRUE(vorl::test::was_posted("badly defined delegate key message -- must have a message name"));
    EXPECT_TRUE(g_keymessages.empty());
    atom args[2];
    atom_setsym(args, gensym("play"));
    atom_setlong(args + 1, 3);
    patcherview_delegate(view, 2, args, {10.5, 20});
    ASSERT_EQ(g_keymessages.size(), 1u);
    const std::vector<atom> &record = g_keymessages[0];
    // Two arguments and five more: the count, the patcher, one atom this test does not look at,
    // then "play" and 3, and the point's x and y at the end.
    ASSERT_EQ(record.size(), 7u);
    EXPECT_EQ(atom_getlong(&record[0]), 2);
    EXPECT_EQ(atom_getobj(&record[1]), patcher);
    EXPECT_EQ(atom_getsym(&record[3]), gensym("play"));
    EXPECT_EQ(atom_getlong(&record[4]), 3);
    EXPECT_DOUBLE_EQ(atom_getfloat(&record[5]), 10.5);
    EXPECT_DOUBLE_EQ(atom_getfloat(&record[6]), 20);
}

TEST_F(KeyMenus, HiliteFlashesTheBoxOrASquareAndTheToggleFlipsCordsUnderBoxes)
{
    open({{20, 20, 40, 20}}, 400, 300);
    atom zero = longAtom(0);
    // The only box covers x 20 to 60 and y 20 to 40, so (300, 200) hits bare canvas and a square
    // flashes there.
    patcherview_hilitekey(view, 1, &zero, {300, 200});
    ASSERT_EQ(pc->getTinges().size(), 1u);
    // Kept as a copy, since the last tinge in the list is another one after the next call.
    const juce::Rectangle<int> square = pc->getTinges().back()->getBounds();
    patcherview_hilitekey(view, 1, &zero, {30, 30});
    EXPECT_EQ(pc->getTinges().size(), 2u) << "the box under the point flashes";
    atom one = longAtom(1);
    patcherview_hilitekey(view, 1, &one, {300, 200});
    ASSERT_EQ(pc->getTinges().size(), 3u);
    // Only the difference of the widths is checked, so whatever margin both components may have
    // drops out.
    EXPECT_EQ(pc->getTinges().back()->getWidth() - square.getWidth(), 100) << "200 units wide against 100, at zoom 1";

    // Compared with the value found, not with an assumed default: one call must change it and a
    // second bring it back.
    const bool before = pc->getPatchlinesBehindBoxesUnlocked();
    patcherview_connectionsunderneathboxeskey(view, 0, nullptr, {});
    EXPECT_NE(pc->getPatchlinesBehindBoxesUnlocked(), before);
    patcherview_connectionsunderneathboxeskey(view, 0, nullptr, {});
    EXPECT_EQ(pc->getPatchlinesBehindBoxesUnlocked(), before);
}

// Three patchers deep: "outer" holds "middle", which holds "inner".
const std::string kNested = R"({"patcher": {"rect": [0, 0, 400, 300], "boxes": [
 {"box": {"id": "obj-1", "vorlclass": "newobj", "text": "p middle", "numinlets": 0, "numoutlets": 0,
          "patching_rect": [10, 20, 60, 22],
          "patcher": {"rect": [0, 0, 200, 100], "boxes": [
   {"box": {"id": "obj-1", "vorlclass": "newobj", "text": "p inner", "numinlets": 0, "numoutlets": 0,
            "patching_rect": [10, 20, 60, 22], "patcher": {"rect": [0, 0, 200, 100], "boxes": []}}}]}}}]}})";

TEST_F(KeyMenus, ListParentsNamesTheOutermostFirstAndATopPatcherHasNone)
{
    openJson(kNested, 400, 300);
    object *middle = jbox_get_object(reinterpret_cast<t_jbox *>(jpatcher_get_firstobject(patcher)));
    object *inner = jbox_get_object(reinterpret_cast<t_jbox *>(jpatcher_get_firstobject(middle)));
    ASSERT_TRUE(middle && inner);
    // The title is set with brackets round it to show that the list drops them.
    object_attr_setsym(patcher, gensym("title"), gensym("[outer]"));
    t_jcommand *command = jcommand_new(gensym("keymenustest_parents"), gensym("Parents"), gensym("vorl"), nullptr,
                                       nullptr, nullptr, nullptr, nullptr, 0, 0, nullptr, nullptr, nullptr, nullptr,
                                       nullptr, nullptr, 0, nullptr, 0, nullptr);
    // Lists the parents of one patcher through a view made just for that. Each item becomes
    // "text=value", with " off" added when it is disabled, so a whole menu can be compared as
    // strings that outlive it.
    const auto listed = [&](object *of) {
        atom args[2];
        atom_setobj(args, of);
        atom_setsym(args + 1, _common_symbols->s_empty);
        object *v = object_new_typed(_common_symbols->s_nobox, gensym("patcherview"), 2, args);
        t_jmenu *menu = jmenu_new(gensym("keymenustest_menu"), gensym("m"), nullptr, nullptr, nullptr, nullptr,
                                  nullptr, nullptr, 0, 0, 0, nullptr);
        patcherview_listparents(v, menu, command);
        std::vector<std::string> found;
        for (long i = 0; i < jmenu_itemcount(menu); ++i) {
            t_jmenuitem *item = jmenu_getitem(menu, i);
            char text[512];
            jmenuitem_gettext(item, text);
            found.push_back(std::string(text) + "=" + std::to_string(jmenuitem_getvalue(item)) +
                            (jmenuitem_getenabled(item) ? "" : " off"));
        }
        jmenu_free(menu);
        object_free(v);
        return found;
    };
    const std::vector<std::string> deep = listed(inner);
    ASSERT_EQ(deep.size(), 2u);
    // The value tells how far up a parent lies: the nearest, "middle", has 0 and "outer", one
    // further up, has 1.
    EXPECT_EQ(deep[0].substr(0, 6), "outer=") << "brackets dropped, the grandparent first";
    EXPECT_EQ(deep[0].substr(6, 1), "1");
    EXPECT_EQ(deep[1].substr(0, 9), "middle=0") << deep[1];
    const std::vector<std::string> top = listed(patcher);
    // With no parent the menu is not left empty: it holds a single disabled item.
    EXPECT_EQ(top, (std::vector<std::string>{"Parent=0 off"}));

    // The popup of the title bar lists the chain down to the view's own patcher.
    atom args[2];
    atom_setobj(args, inner);
    atom_setsym(args + 1, _common_symbols->s_empty);
    object *innerView = object_new_typed(_common_symbols->s_nobox, gensym("patcherview"), 2, args);
    // The answer is still 0 from SetUp(), so the popup is recorded but nothing in it is chosen.
    patcherview_atbclick(innerView, 40, 5);
    EXPECT_EQ(g_shown.items, (std::vector<std::string>{"outer", "middle", "inner"}));
    object_free(innerView);
}

}  // namespace
