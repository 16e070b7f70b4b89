// The editing commands of a patcher view on its selection and the enablers the menus ask: copy is
// refused in a locked view without a focused box, cut while the debugger holds a trace loop, copying
// attributes unless exactly one box is selected, pasting patcher content into typed text; commands go
// to the view their flags name; a duplicate repeats the displacement the user gave the previous copy;
// a transform of several boxes is one step that leaves the new boxes selected. Over a clipboard store
// of the test's, so no display is needed.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "desktop/clipboard_store.h"
#include "kernel/base/method_cast.h"
#include "kernel/core/init.h"
#include "kernel/inout/msg_stack.h"
#include "patcher/controller/jpatchercontroller.h"
#include "patcher/editing/clipboard.h"
#include "views/box/boxcomponent.h"
#include "views/patcherview/patcherview.h"
#include "views/patcherview/patcherview_commands.h"
#include "views/patcherview/patcherview_viewcommands.h"
#include "views/support/canvas_fixture.h"
#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/core.h"
#include "vorl/dictionary.h"
#include "vorl/jpatcher_api.h"
#include "vorl/linklist.h"
#include "vorl/menu.h"
#include "vorl/message.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

namespace {

using vorl::test::Canvas;

// Puts itself in place as the process's clipboard store for as long as it lives and hands the
// place back when destroyed, so stores must be destroyed in the reverse order of their making.
class TestClipboard final : public vorl::desktop::ClipboardStore {
public:
    // previous is declared last, so contents and changes are already initialised when this call
    // makes the store reachable from outside.
    TestClipboard() : previous(vorl::desktop::set_clipboard_store(this)) {}
    ~TestClipboard() override { vorl::desktop::set_clipboard_store(previous); }
    // A copy would hold the same previous without having been installed itself, and its destructor
    // would put previous back while the first store is still in use.
    TestClipboard(const TestClipboard &) = delete;
    TestClipboard &operator=(const TestClipboard &) = delete;
    std::string text() override { return contents; }
    void put(std::string_view t) override { contents = t; }
    // Every text counts as new, so that what the clipboard holds is read again each time.
    long foreign_changes() override { return ++changes; }

    // Public so that a test can seed or read the clipboard directly, without a command going
    // through put().
    std::string contents;

private:
    // Raised before it is returned: the first answer is 1, the next 2, so no two calls get the
    // same number.
    long changes = 0;
    vorl::desktop::ClipboardStore *previous;
};

// A transform of "+" boxes: each becomes "* 2".
long times_two(t_jbox *, symbol *, _dictionary **out)
{
    *out = dictionary_new();
    // The dictionary describes the replacement: a newobj box whose text is "* 2", which the
    // transform test then sees as an object of class "*". Nothing here keeps or frees the
    // dictionary; it passes out through *out.
    dictionary_appendsym(*out, gensym("vorlclass"), gensym("newobj"));
    dictionary_appendsym(*out, gensym("text"), gensym("* 2"));
    return 0;
}

// Gives each test a fresh patcher with three "+" boxes in a row, 0 at x 20, 1 at x 120 and 2 at x
// 220, each 40 by 20. Expected box counts below all start from these three.
class ViewEditCommands : public Canvas {
protected:
    void SetUp() override
    {
        Canvas::SetUp();
        flagsBefore = vorl_target_flags_exchange(VORL_TARGET_EDITOR);
        clipboard_initclass();
        open({{20, 20, 40, 20}, {120, 20, 40, 20}, {220, 20, 40, 20}}, 400, 300);
    }
    void TearDown() override
    {
        // The canvas is taken down while the editor flags still hold; the former flags come back
        // only afterwards.
        Canvas::TearDown();
        vorl_target_flags_exchange(flagsBefore);
    }
    // The same object seen as its struct, for tests that set fields such as locked, holder or
    // owner without going through a message.
    _patcherview *pv() const { return reinterpret_cast<_patcherview *>(view); }
    // Makes exactly the given boxes the selection; an empty list clears it. The numbers name the
    // boxes opened in SetUp, not places in the patcher: once box 2 is cleared, box(2) is null even
    // with four boxes left. Pasted or duplicated boxes must be selected by pointer.
    void select(std::vector<int> which)
    {
        std::vector<atom> boxes(which.size());
        for (size_t i = 0; i < which.size(); ++i)
            atom_setobj(&boxes[i], box(which[i]));
        pc->setSelectedBoxes(static_cast<long>(boxes.size()), boxes.data());
    }
    // Asks as a menu would and returns the answer itself, which for some commands is a count and
    // not just 0 or 1. The handled flag has to be passed but is not looked at.
    long enabled(object *to, const char *name)
    {
        long handled = 0;
        return reinterpret_cast<long>(object_method(to, gensym("updatecommand"), gensym(name), &handled));
    }
    // Sends the command by name through the typed dispatch, so the receiving view may pass it on
    // to another one; the answer is dropped and tests judge by the effect.
    void command(object *to, const char *name, std::vector<atom> args = {})
    {
        atom answer;
        object_method_typed(to, gensym(name), static_cast<long>(args.size()), args.data(), &answer);
    }
    // Walks the patcher's own chain from first to last; the duplicate tests rely on the newest box
    // being at the back. The result is a snapshot: after a cut, an undo or a transform, call it
    // again instead of using old pointers.
    std::vector<object *> boxes() const
    {
        std::vector<object *> all;
        for (object *b = jpatcher_get_firstobject(patcher); b; b = jbox_get_nextobject(reinterpret_cast<t_jbox *>(b)))
            all.push_back(b);
        return all;
    }
    static t_rect rectOf(object *b)
    {
        t_rect r{};
        jbox_get_patching_rect(reinterpret_cast<t_jbox *>(b), &r);
        return r;
    }
    // The view allocates the atom array for the caller, so it is freed here once the pointers are
    // copied out; the boxes themselves stay the patcher's.
    std::vector<object *> selected() const
    {
        long count = 0;
        atom *atoms = nullptr;
        pc->getSelectedBoxes(&count, &atoms, 0, 0);
        std::vector<object *> found;
        for (long i = 0; i < count; ++i)
            found.push_back(static_cast<object *>(atom_getobj(atoms + i)));
        sysmem_freeptr(atoms);
        return found;
    }
    // As a member it is installed before SetUp runs and removed after TearDown, so opening and
    // closing the canvas also happen over this store.
    TestClipboard store;
    int flagsBefore = 0;
};

TEST_F(ViewEditCommands, EnablersFollowTheSelectionTheLockAndTheDebugger)
{
    const struct {
        std::vector<int> selection;
        bool locked, tracing;
        // Expected answers, not flags: with two boxes selected copy, cut and dup answer 2, clr
        // answers just 1, and copyattributes drops to 0 because it wants a single box.
        long copy, cut, copyattributes, clr, dup;
    } cases[] = {
        {{}, false, false, 0, 0, 0, 0, 0},
        {{0}, false, false, 1, 1, 1, 1, 1},
        {{0, 1}, false, false, 2, 2, 0, 1, 2},
        // Locked without a box holding the focus: the selection alone enables nothing to copy.
        {{0}, true, false, 0, 0, 0, 0, 0},
        // A stopped trace loop refuses cutting and clearing; copying goes on.
        {{0}, false, true, 1, 0, 1, 0, 1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.selection.size() << " selected, locked " << c.locked << ", tracing "
                                        << c.tracing);
        select(c.selection);
        // The lock flag alone, so that the selection stays as the case has it.
        pv()->locked = c.locked;
        // The debugger's list is a global, so the former one is kept and put back. The checks in
        // between are EXPECTs, which carry on after a failure; an ASSERT would return and leave
        // the test's list in place.
        _linklist *held = s_traceloop_list;
        int loop = 0;
        if (c.tracing) {
            s_traceloop_list = linklist_new();
            linklist_append(s_traceloop_list, &loop);
        }
        EXPECT_EQ(enabled(view, "copy"), c.copy);
        EXPECT_EQ(enabled(view, "cut"), c.cut);
        EXPECT_EQ(enabled(view, "copyattributes"), c.copyattributes);
        EXPECT_EQ(enabled(view, "clr"), c.clr);
        EXPECT_EQ(enabled(view, "dup"), c.dup);
        if (c.tracing) {
            // The list's one item is the address of a local variable, so the list has to go
            // without its item being freed, and before this pass ends.
            linklist_chuck(s_traceloop_list);
            s_traceloop_list = held;
        }
        // Unlocked again before the next case makes its selection.
        pv()->locked = 0;
    }
}

TEST_F(ViewEditCommands, PasteIsEnabledForPlainTextWhileTypingAndForPatcherContentOtherwise)
{
    select({0});
    command(view, "copy");
    // A copy, not a reference: the cases below overwrite store.contents, and two of them need this
    // text again.
    const std::string patcherJson = store.contents;
    ASSERT_NE(patcherJson.find("boxes"), std::string::npos) << "the copy put the box on the clipboard";
    const struct {
        bool typing;
        std::string contents;
        long expected;
    } cases[] = {
        {true, "plain words", 1},
        {true, patcherJson, 0},
        {false, "plain words", 0},
        {false, patcherJson, 1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << "typing " << c.typing << ": " << c.contents.substr(0, 20));
        // Written past the view, yet noticed, because foreign_changes() gives a new number at each
        // call.
        store.contents = c.contents;
        vorl::views::BoxComponent *shown = pc->boxComponentFromBox(box(1));
        if (c.typing) {
            ASSERT_TRUE(shown->beginEdit(nullptr));
        }
        EXPECT_EQ(enabled(view, "paste"), c.expected);
        // Typing must end here, or the next case would start with box 1 still being edited.
        if (c.typing)
            shown->endEdit();
    }
}

TEST_F(ViewEditCommands, CopyPasteCutAndClearActOnTheSelectionAsOneStepEach)
{
    select({0, 1});
    command(view, "copy");
    command(view, "paste");
    ASSERT_EQ(boxes().size(), 5u);
    EXPECT_EQ(selected().size(), 2u) << "the pasted boxes are selected";
    // Paste left its two copies selected, so the cut takes those and not the originals: 5 - 2 = 3.
    // Box 2 is therefore still there for the clear further down, which goes from 5 to 4.
    command(view, "cut");
    EXPECT_EQ(boxes().size(), 3u);
    jpatchercontroller_undo(jpatcher_get_controller(patcher));
    EXPECT_EQ(boxes().size(), 5u) << "the cut is one step";
    select({2});
    command(view, "clr");
    EXPECT_EQ(boxes().size(), 4u);
    EXPECT_EQ(box(2), nullptr);
}

// An attribute of the "+" class for the test, always 7.
long seven_get(object *, void *, long *ac, atom **av)
{
    char alloc = 0;
    atom_alloc(ac, av, &alloc);
    atom_setlong(*av, 7);
    return 0;
}

TEST_F(ViewEditCommands, CopyingAttributesPutsTheClassAndItsValuesOnTheClipboard)
{
    // The attribute is added to the class, which outlives the test, so a static initialiser does
    // it once per process even if the test is repeated. The captured this serves only that first
    // run, to reach the class through box 0.
    static const bool added = [this] {
        class_addattr(object_class(jbox_get_object(reinterpret_cast<t_jbox *>(box(0)))),
                      static_cast<object *>(attribute_new("viewcommandtest_seven", _common_symbols->s_long, 0,
                                                          vorl::as_method(seven_get), nullptr)));
        return true;
    }();
    (void)added;
    select({0, 1});
    // A marker text, so that a refused copy can be told from one that wrote something empty.
    store.contents = "untouched";
    command(view, "copyattributes");
    EXPECT_EQ(store.contents, "untouched") << "two boxes: nothing";
    select({0});
    command(view, "copyattributes");
    EXPECT_NE(store.contents.find("\"classname\""), std::string::npos) << store.contents;
    EXPECT_NE(store.contents.find("\"+\""), std::string::npos) << store.contents;
    EXPECT_NE(store.contents.find("\"viewcommandtest_seven\" : 7"), std::string::npos) << store.contents;
}

TEST_F(ViewEditCommands, ADuplicateRepeatsTheDisplacementGivenToThePreviousCopy)
{
    select({0});
    command(view, "dup");
    ASSERT_EQ(boxes().size(), 4u);
    object *first = boxes().back();
    const t_rect made = rectOf(first);
    // The user moves the copy 30 right and 10 down.
    t_rect moved = made;
    moved.x += 30;
    moved.y += 10;
    jbox_set_patching_rect(reinterpret_cast<t_jbox *>(first), &moved);
    ASSERT_EQ(selected(), std::vector<object *>{first});
    command(view, "dup");
    ASSERT_EQ(boxes().size(), 5u);
    const t_rect second = rectOf(boxes().back());
    const t_rect original = rectOf(box(0));
    // The plain offset counts too. If the first copy lands d to the right of the original at x 20,
    // the move puts it at 50 + d, a displacement of 30 + d, and the second copy must lie at 80 +
    // 2d.
    EXPECT_DOUBLE_EQ(second.x - moved.x, moved.x - original.x);
    EXPECT_DOUBLE_EQ(second.y - moved.y, moved.y - original.y);
    EXPECT_DOUBLE_EQ(moved.x - original.x, made.x - original.x + 30);
}

// Another selection in between: the next duplicate lies at the plain offset from what it copies, as a
// first one does, not at the displacement given to the previous copy.
TEST_F(ViewEditCommands, AChangeOfSelectionMakesTheNextDuplicateAFirstOne)
{
    select({0});
    command(view, "dup");
    object *first = boxes().back();
    const t_rect made = rectOf(first), original = rectOf(box(0));
    t_rect moved = made;
    moved.x += 30;
    moved.y += 10;
    jbox_set_patching_rect(reinterpret_cast<t_jbox *>(first), &moved);
    // Box 1 is selected only to break the sequence. The first copy is then selected again by
    // pointer, so the selection looks as it did before and only the change in between can explain
    // the different result.
    select({1});
    atom copy;
    atom_setobj(&copy, first);
    pc->setSelectedBoxes(1, &copy);
    command(view, "dup");
    ASSERT_EQ(boxes().size(), 5u);
    const t_rect second = rectOf(boxes().back());
    // Measured from the moved copy, the step is the plain offset alone; the extra 30 and 10 must
    // not show up.
    EXPECT_DOUBLE_EQ(second.x - moved.x, made.x - original.x);
    EXPECT_DOUBLE_EQ(second.y - moved.y, made.y - original.y);
}

TEST_F(ViewEditCommands, ATransformOfSeveralBoxesIsOneStepAndLeavesTheNewBoxesSelected)
{
    // Registered once per process, since the class keeps its transforms after the test.
    static const bool added = [this] {
        class_addtransform(object_class(jbox_get_object(reinterpret_cast<t_jbox *>(box(0)))),
                           vorl::as_method(times_two), "transform_timestwo", nullptr, "Times Two", nullptr);
        return true;
    }();
    (void)added;
    select({0, 1, 2});
    // The item-to-transform table is filled by listing the first box's transforms into a menu.
    object_method(view, gensym("listboxtransform"), box(0), nullptr, nullptr);
    atom label;
    // The command finds the transform by its menu label, not by its method name
    // "transform_timestwo".
    atom_setsym(&label, gensym("Times Two"));
    command(view, "transform_object", {label});
    const std::vector<object *> now = selected();
    ASSERT_EQ(now.size(), 3u);
    for (object *b : now)
        EXPECT_EQ(object_classname(jbox_get_object(reinterpret_cast<t_jbox *>(b))), gensym("*"));
    jpatchercontroller_undo(jpatcher_get_controller(patcher));
    for (object *b : boxes())
        EXPECT_EQ(object_classname(jbox_get_object(reinterpret_cast<t_jbox *>(b))), gensym("+"))
            << "one undo takes back all three";
}

// Holds a view as the window's first view ("assoc").
struct CommandHolder {
    // Must stay the first member, so that a pointer to the holder and a pointer to its object are
    // the same address.
    object ob;
    object *assoc;
};

vorlclass *holder_class()
{
    static vorlclass *const c = [] {
        vorlclass *made = class_new("viewcommandholder", nullptr, nullptr, sizeof(CommandHolder), nullptr, 0);
        // Lets the holder's view be read by attribute name, straight from the field at this
        // offset; there is no getter to call.
        class_addattr(made, static_cast<object *>(attr_offset_new("assoc", _common_symbols->s_object, 0, nullptr,
                                                                  nullptr, offsetof(CommandHolder, assoc))));
        return made;
    }();
    return c;
}

TEST_F(ViewEditCommands, ACommandOfTheRootViewSentToATabRunsOnTheRootView)
{
    EXPECT_EQ(vorl::views::patcherview_commandflags(gensym("showmappings")), vorl::views::kCommandOnRootView);
    EXPECT_EQ(vorl::views::patcherview_commandflags(gensym("copy")), 0);
    object *tabPatcher = object_new_typed(_common_symbols->s_nobox, _common_symbols->s_jpatcher, 0, nullptr);
    atom args[2];
    atom_setobj(args, tabPatcher);
    atom_setsym(args + 1, _common_symbols->s_empty);
    object *tab = object_new_typed(_common_symbols->s_nobox, gensym("patcherview"), 2, args);
    auto *holder = static_cast<CommandHolder *>(object_alloc(holder_class()));
    holder->assoc = view;
    auto *tv = reinterpret_cast<_patcherview *>(tab);
    // This link leads from the tab to the root view: the holder's assoc is the fixture's view,
    // which the holder only points to.
    tv->holder = &holder->ob;

    symbol *rootCommand = gensym("viewcommandtest_root");
    vorl::views::patcherview_setcommandflags(rootCommand, vorl::views::kCommandOnRootView);
    EXPECT_EQ(vorl::views::patcherview_commandtarget(tv, rootCommand), pv());
    EXPECT_EQ(vorl::views::patcherview_commandtarget(tv, gensym("copy")), tv);
    // Sent through the dispatch: the root view duplicates its own selection.
    vorl::views::patcherview_setcommandflags(gensym("dup"), vorl::views::kCommandOnRootView);
    select({0});
    command(tab, "dup");
    vorl::views::patcherview_setcommandflags(gensym("dup"), 0);
    // The fixture's patcher grew from 3 to 4 though the command went to the tab, whose own patcher
    // is a different one.
    EXPECT_EQ(boxes().size(), 4u);

    // Unlinked first, so that the tab does not reach for the holder while being freed. The view
    // goes before the patcher it shows, and the holder last.
    tv->holder = nullptr;
    object_free(tab);
    object_free(tabPatcher);
    object_free(&holder->ob);
}

}  // namespace

namespace {

TEST_F(ViewEditCommands, TheScaleMenuShowsOneFrameAndTheSameModeAgainRemovesIt)
{
    pc->handle_scale_menu(0);
    EXPECT_FALSE(pc->isScaleActive()) << "nothing selected";
    select({0, 1});
    pc->handle_scale_menu(0);
    EXPECT_TRUE(pc->isScaleActive());
    // Mode 0 is the frame isScaleActive() reports, mode 1 the one isScaleSpaceActive() reports.
    // Choosing the other mode swaps frames; choosing the mode already shown takes its frame away.
    pc->handle_scale_menu(1);
    EXPECT_TRUE(pc->isScaleSpaceActive());
    EXPECT_FALSE(pc->isScaleActive()) << "the other mode's frame took its place";
    pc->handle_scale_menu(1);
    EXPECT_FALSE(pc->isScaleSpaceActive());
}

// The frame was made around the boxes selected then: another selection (or their deletion) takes it away.
TEST_F(ViewEditCommands, AChangeOfSelectionRemovesTheScaleFrame)
{
    select({0, 1});
    pc->handle_scale_menu(0);
    ASSERT_TRUE(pc->isScaleActive());
    select({2});
    EXPECT_FALSE(pc->isScaleActive());
    select({0, 1});
    pc->handle_scale_menu(1);
    ASSERT_TRUE(pc->isScaleSpaceActive());
    // Freed directly, with no editing command and no call to select(), so the view has to learn of
    // the deletion by itself.
    object_free(box(1));
    EXPECT_FALSE(pc->isScaleSpaceActive()) << "a framed box deleted";
}

// The "+" boxes' context items for the test: box 0 names 300 items and, while its own are in hand,
// the items of box 1 are listed into another menu, as a menu nested in another would.
t_jbox *g_nestedBox = nullptr;
// The item method receives only the object and the output table, so the test leaves the nested
// call's view, menu and command in globals. They are used only while g_nestedBox is set.
object *g_nestedView = nullptr;
t_jmenu *g_nestedMenu = nullptr;
t_jcommand *g_command = nullptr;

long context_items(object *x, long *count, symbol **names, long room)
{
    // True for box 0 only while a nested box is set. The call made for box 1 finds itself to be
    // the nested one, so the recursion stops after one level.
    const bool outer = g_nestedBox && jbox_get_object(g_nestedBox) != x;
    const long claimed = outer ? 300 : 2;
    // Writes no more than the room allows but reports the full claim: with room for 256, names 0
    // to 255 are filled while *count says 300, and the caller must do the cutting.
    for (long i = 0; i < std::min(claimed, room); ++i)
        names[i] = gensym(((outer ? "outer " : "inner ") + std::to_string(i)).c_str());
    *count = claimed;
    // Called after the outer names are written and before they are used, so a table shared between
    // calls would show "inner 0" and "inner 1" at the head of the outer menu.
    if (outer)
        patcherview_boxcontextitems(reinterpret_cast<_patcherview *>(g_nestedView), g_nestedBox, g_nestedMenu,
                                    g_command);
    return 0;
}

std::vector<std::string> texts(t_jmenu *menu)
{
    std::vector<std::string> found;
    for (long i = 0; i < jmenu_itemcount(menu); ++i) {
        char text[512];
        jmenuitem_gettext(jmenu_getitem(menu, i), text);
        found.emplace_back(text);
    }
    return found;
}

TEST_F(ViewEditCommands, BoxContextItemsAreKeptPerCallAndCutToTheRoom)
{
    static const bool added = [this] {
        // The method stays on the "+" class after this test; with g_nestedBox null it just offers
        // two inner items.
        class_addmethod(object_class(jbox_get_object(reinterpret_cast<t_jbox *>(box(0)))),
                        vorl::as_method(context_items), "contextmenu", AT_DIRECT, 0);
        return true;
    }();
    (void)added;
    g_command = jcommand_new(gensym("viewcommandtest_context"), gensym("Context"), gensym("vorl"), nullptr, nullptr,
                             nullptr, nullptr, nullptr, 0, 0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, 0,
                             nullptr, 0, nullptr);
    const auto menu = [](const char *id) {
        return jmenu_new(gensym(id), gensym(id), nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, 0, 0, 0,
                         nullptr);
    };
    t_jmenu *outerMenu = menu("viewcommandtest_outer");
    g_nestedMenu = menu("viewcommandtest_inner");
    g_nestedBox = reinterpret_cast<t_jbox *>(box(1));
    g_nestedView = view;
    patcherview_boxcontextitems(pv(), reinterpret_cast<t_jbox *>(box(0)), outerMenu, g_command);
    const std::vector<std::string> outer = texts(outerMenu), inner = texts(g_nestedMenu);
    // An ASSERT, because front() and back() below need a list that is not empty.
    ASSERT_EQ(outer.size(), static_cast<size_t>(vorl::views::kMaxContextItems)) << "what passes the room is dropped";
    EXPECT_EQ(outer.front(), "outer 0") << "the nested listing left the outer items alone";
    EXPECT_EQ(outer.back(), "outer 255");
    EXPECT_EQ(inner, (std::vector<std::string>{"inner 0", "inner 1"}));
    // Cleared before the menus are freed, so that a later listing of a "+" box does not nest into
    // a freed menu.
    g_nestedBox = nullptr;
    jmenu_free(outerMenu);
    jmenu_free(g_nestedMenu);
}

// Counts the theme changes its view passes on.
struct ThemeListener {
    object ob;
    long heard;
};

void theme_heard(ThemeListener *x) { ++x->heard; }

TEST_F(ViewEditCommands, ANewThemeReachesTheViewsOwner)
{
    static vorlclass *const c = [] {
        vorlclass *made = class_new("viewcommandthemelistener", nullptr, nullptr, sizeof(ThemeListener), nullptr, 0);
        class_addmethod(made, vorl::as_method(theme_heard), "updatelookandfeel", AT_DIRECT, 0);
        return made;
    }();
    auto *owner = static_cast<ThemeListener *>(object_alloc(c));
    // Set by hand, as the class is made without a constructor to do it.
    owner->heard = 0;
    pv()->owner = &owner->ob;
    pc->lookAndFeelChanged();
    // The view only borrows its owner here, so the link is cut before the listener is freed and
    // before TearDown closes the view.
    pv()->owner = nullptr;
    EXPECT_EQ(owner->heard, 1);
    object_free(&owner->ob);
}

}  // namespace
