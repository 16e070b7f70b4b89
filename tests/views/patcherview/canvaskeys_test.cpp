// Keys on an unlocked canvas: arrows move the selection by a unit or the grid step as one undoable
// move per press, Delete removes it, typing opens the selected box, Escape drops a pending cord, Option
// and the arrows walk between a box and its cords; and each press and release reaches the key feed
// once, repeats not at all.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kernel/base/method_cast.h"
#include "kernel/sched/eventcontext.h"
#include "patcher/controller/jpatchercontroller.h"
#include "views/box/boxcomponent.h"
#include "views/glue/interface_clue.h"
#include "views/patchercomponent/patchercomponent.h"
#include "views/patcherview/patcherview.h"
#include "views/patchline/patchlinecomponent.h"
#include "views/support/canvas_fixture.h"
#include "views/support/notice_recorder.h"
#include "views/support/view_settings.h"
#include "views/textfield/textfield_component.h"
#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/jpatcher_api.h"
#include "vorl/notify.h"
#include "vorl/symbol.h"

namespace {

// Both boxes share x 20 and lie 100 units apart, the cord running straight from the upper one's
// outlet to the lower one's first inlet. In the tests below box(0) is the upper box and box(1) the
// lower.
const char kJoined[] = R"({"patcher": {"boxes": [
  {"box": {"id": "obj-1", "vorlclass": "newobj", "text": "+ 1", "numinlets": 2, "numoutlets": 1,
           "patching_rect": [20, 20, 60, 22]}},
  {"box": {"id": "obj-2", "vorlclass": "newobj", "text": "+ 1", "numinlets": 2, "numoutlets": 1,
           "patching_rect": [20, 120, 60, 22]}}],
 "lines": [{"patchline": {"source": ["obj-1", 0], "destination": ["obj-2", 0]}}]}})";

// The text character is 0, so the press counts as a bare key and not as typing; the tests use it
// for Delete as well as for the arrows.
juce::KeyPress arrow(int code, juce::ModifierKeys mods = {}) { return juce::KeyPress(code, mods, 0); }
// Key code and text character are the same letter, which is what makes the press count as typing.
juce::KeyPress typed(char c) { return juce::KeyPress(c, juce::ModifierKeys(), static_cast<juce::juce_wchar>(c)); }

class CanvasKeys : public vorl::test::Canvas {
protected:
    // Tests that loop over cases also call this by hand, followed by SetUp, so that each case
    // starts from a fresh patcher. The last SetUp of such a loop opens nothing before the final
    // TearDown, hence the test of pc.
    void TearDown() override
    {
        // The setting belongs to the views as a whole and outlives a test, so a case that set it
        // to 0 must not pass that on.
        vorl::test::setViewSetting(&vorl::views::Settings::autoboxedit_patching, 1);
        // The tests press keys without releasing them: the views keep the keys held for the whole
        // program, and a key left held would make the next test's first press of it a repeat.
        if (pc)
            pc->keyStateChangedFromContentComponent(false);
        Canvas::TearDown();
    }
    void openJoined() { openJson(kJoined, 400, 300); }
    void select(int n)
    {
        atom a;
        atom_setobj(&a, box(n));
        pc->setSelectedBoxes(1, &a);
    }
    // Returns whether the canvas used the key. Nothing is released here: pressing the same key
    // again counts as a repeat until keyStateChangedFromContentComponent(false) is called.
    bool press(const juce::KeyPress &key) { return pc->keyPressedFromContentComponent(key); }
    // Reads the rectangle from the box itself and not from its view, so the tests see what undo
    // and redo restore.
    t_rect rectOf(int n) const
    {
        t_rect r{};
        jbox_get_patching_rect(reinterpret_cast<t_jbox *>(box(n)), &r);
        return r;
    }
    object *controller() const { return jpatcher_get_controller(patcher); }
};

// Shift reverses what gridsnap chooses: the step is the grid's when exactly one of the two is on.
// With both off, 20 becomes 21 to the right and 19 upwards, since y grows downwards; with Shift
// alone it becomes 20 + gx and 20 - gy.
TEST_F(CanvasKeys, ArrowsMoveByAUnitOrTheGridStep)
{
    const struct {
        const char *name;
        long gridsnap;
        bool shift;
        bool grid;
    } cases[] = {
        {"snap off", 0, false, false},
        {"snap off, Shift", 0, true, true},
        {"snap on", 1, false, true},
        {"snap on, Shift", 1, true, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        openJoined();
        double gx = 0, gy = 0;
        // The step is read from the patcher, so the expected positions hold whatever grid size it
        // opens with.
        jpatcher_get_gridsize(patcher, &gx, &gy);
        setViewAttr("gridsnap", c.gridsnap);
        select(0);
        const juce::ModifierKeys mods = c.shift ? juce::ModifierKeys::shiftModifier : 0;
        EXPECT_TRUE(press(arrow(juce::KeyPress::rightKey, mods)));
        EXPECT_TRUE(press(arrow(juce::KeyPress::upKey, mods)));
        EXPECT_EQ(rectOf(0).x, 20 + (c.grid ? gx : 1));
        EXPECT_EQ(rectOf(0).y, 20 - (c.grid ? gy : 1));
        TearDown();
        SetUp();
    }
}

// No key is released in the loop, so the second and third presses are repeats, and each still
// moves the box: 20 to 23. The first undo must give 22; were the repeats merged into one step, it
// would give 20 at once.
TEST_F(CanvasKeys, EachRepeatOfAHeldArrowIsOneUndoableMove)
{
    openJoined();
    select(0);
    for (int i = 0; i < 3; ++i)
        press(arrow(juce::KeyPress::downKey));
    EXPECT_EQ(rectOf(0).y, 23);
    jpatchercontroller_undo(controller());
    EXPECT_EQ(rectOf(0).y, 22);
    jpatchercontroller_undo(controller());
    jpatchercontroller_undo(controller());
    EXPECT_EQ(rectOf(0).y, 20);
}

// The move's step names the boxes so that it finds them again when they were removed and brought back
// in between: undo and redo restore every box exactly.
TEST_F(CanvasKeys, AnArrowsStepFindsItsBoxesAgainAfterTheyAreRemovedAndBroughtBack)
{
    openJoined();
    atom both[2];
    atom_setobj(both, box(0));
    atom_setobj(both + 1, box(1));
    pc->setSelectedBoxes(2, both);
    // Two steps are now on the undo stack, the move from 20 to 21 and then the removal. The first
    // undo must bring the boxes back at 21, the second must take them to 20.
    press(arrow(juce::KeyPress::rightKey));
    press(arrow(juce::KeyPress::deleteKey));
    ASSERT_EQ(box(0), nullptr);
    ASSERT_EQ(jpatchercontroller_undo(controller()), 0);
    // Checked before rectOf, which reads the box it is given.
    ASSERT_NE(box(1), nullptr);
    EXPECT_EQ(rectOf(0).x, 21);
    EXPECT_EQ(rectOf(1).x, 21);
    ASSERT_EQ(jpatchercontroller_undo(controller()), 0);
    EXPECT_EQ(rectOf(0).x, 20);
    EXPECT_EQ(rectOf(0).y, 20);
    EXPECT_EQ(rectOf(1).x, 20);
    // The boxes differ in y, 20 and 120, so a step that mixed up the two would show here although
    // their x values are equal.
    EXPECT_EQ(rectOf(1).y, 120);
    ASSERT_EQ(jpatchercontroller_redo(controller()), 0);
    EXPECT_EQ(rectOf(0).x, 21);
    EXPECT_EQ(rectOf(1).x, 21);
    EXPECT_EQ(rectOf(1).width, 60);
}

TEST_F(CanvasKeys, DeleteRemovesTheSelectionAsOneStep)
{
    openJoined();
    select(0);
    EXPECT_TRUE(press(arrow(juce::KeyPress::deleteKey)));
    // The second box is still in the patcher, so box(0) does not slide on to the next remaining
    // box: null really means that this one has gone.
    EXPECT_EQ(box(0), nullptr);
    // The cord loses its source with the box and must go in the same step; the single undo below
    // has to restore both.
    EXPECT_EQ(jpatcher_get_firstline(patcher), nullptr);
    jpatchercontroller_undo(controller());
    EXPECT_NE(box(0), nullptr);
    EXPECT_NE(jpatcher_get_firstline(patcher), nullptr);
}

// The setting governs plain letters. Return opens the box even with the setting off, and a letter
// with Option held does not open it even with the setting on.
TEST_F(CanvasKeys, TypingOpensTheSelectedBoxAsAutomaticEditingAllows)
{
    const struct {
        const char *name;
        long autoedit;
        juce::KeyPress key;
        bool edits;
    } cases[] = {
        {"a letter, automatic editing on", 1, typed('b'), true},
        {"a letter, automatic editing off", 0, typed('b'), false},
        {"Return, automatic editing off", 0, juce::KeyPress(juce::KeyPress::returnKey), true},
        {"Option and a letter", 1, juce::KeyPress('b', juce::ModifierKeys::altModifier, 'b'), false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        openJoined();
        vorl::test::setViewSetting(&vorl::views::Settings::autoboxedit_patching, c.autoedit);
        select(0);
        auto *boxView = pc->boxComponentFromBox(box(0));
        press(c.key);
        EXPECT_EQ(boxView->isEditing(), c.edits);
        // A box being edited leaves the selection, so the count is the reverse of editing: 0 when
        // the field opened, 1 when the key left the box alone.
        EXPECT_EQ(pc->getSelectedBoxes().getNumSelected(), c.edits ? 0 : 1);
        // Return carries no text character, so that case opens the field but has no letter to
        // compare.
        if (c.edits && c.key.getTextCharacter()) {
            // The field selects its whole text as the edit begins: the letter replaces it.
            EXPECT_EQ(boxView->getTextfield()->getEditor()->getText(), "b");
        }
        TearDown();
        SetUp();
    }
}

// The return value tells the three kinds of key apart while a cord is pending: z is left unused
// for others to take, q is swallowed without effect, and Escape is used and drops the cord.
TEST_F(CanvasKeys, EscapeOnlyDropsAPendingCordWhileZStillReachesTheCommands)
{
    openJoined();
    ASSERT_NE(pc->startConnecting(box(0), 0, true), nullptr);
    EXPECT_FALSE(press(typed('z')));
    EXPECT_FALSE(pc->getPendingLines().empty());
    EXPECT_TRUE(press(typed('q')));
    EXPECT_FALSE(pc->getPendingLines().empty());
    EXPECT_TRUE(press(juce::KeyPress(juce::KeyPress::escapeKey)));
    EXPECT_TRUE(pc->getPendingLines().empty());
}

// Each press goes one step along the chain of box, cord, box, and replaces the selection instead
// of adding to it. Two presses down end at the lower box, two up return to the upper.
TEST_F(CanvasKeys, OptionArrowsWalkFromABoxToItsCordAndBack)
{
    openJoined();
    const juce::ModifierKeys option(juce::ModifierKeys::altModifier);
    select(0);
    EXPECT_TRUE(press(arrow(juce::KeyPress::downKey, option)));
    EXPECT_EQ(pc->getSelectedBoxes().getNumSelected(), 0);
    // An ASSERT, because getSelectedItem(0) on the next line needs an item to be there.
    ASSERT_EQ(pc->getSelectedPatchlines().getNumSelected(), 1);
    EXPECT_EQ(pc->getSelectedPatchlines().getSelectedItem(0)->getObject(), jpatcher_get_firstline(patcher));
    EXPECT_TRUE(press(arrow(juce::KeyPress::downKey, option)));
    ASSERT_EQ(pc->getSelectedBoxes().getNumSelected(), 1);
    EXPECT_EQ(pc->getSelectedBoxes().getSelectedItem(0)->getObject(), box(1));
    EXPECT_TRUE(press(arrow(juce::KeyPress::upKey, option)));
    EXPECT_TRUE(press(arrow(juce::KeyPress::upKey, option)));
    ASSERT_EQ(pc->getSelectedBoxes().getNumSelected(), 1);
    EXPECT_EQ(pc->getSelectedBoxes().getSelectedItem(0)->getObject(), box(0));
    EXPECT_EQ(pc->getSelectedPatchlines().getNumSelected(), 0);
}

TEST_F(CanvasKeys, TabDeselectsTheBoxesAndTheCords)
{
    openJoined();
    select(0);
    atom cord;
    atom_setobj(&cord, jpatcher_get_firstline(patcher));
    pc->setSelectedLines(1, &cord);
    ASSERT_EQ(pc->getSelectedPatchlines().getNumSelected(), 1);
    EXPECT_TRUE(press(juce::KeyPress(juce::KeyPress::tabKey)));
    EXPECT_EQ(pc->getSelectedBoxes().getNumSelected(), 0);
    EXPECT_EQ(pc->getSelectedPatchlines().getNumSelected(), 0);
}

TEST_F(CanvasKeys, AHeldKeyIsReportedOnceDownAndOnceUp)
{
    openJoined();
    // The keys earlier presses left held (no key is down on the test's display) go first.
    pc->keyStateChangedFromContentComponent(false);
    // Cleared after the release above, so that a keyup for a key left from earlier is not counted.
    vorl::test::notices().clear();
    vorl::test::KeyFeedRecorder feed;
    for (int i = 0; i < 3; ++i)
        press(typed('a'));
    pc->keyStateChangedFromContentComponent(false);
    // By now no key is held, so a second call must add no second keyup: three presses and two
    // releases give one key and one keyup.
    pc->keyStateChangedFromContentComponent(false);
    EXPECT_EQ(vorl::test::notice_messages(), (std::vector<std::string>{"key", "keyup"}));
}

TEST_F(CanvasKeys, APatcherShownInsideAnotherLeavesTheReportingToTheOutermost)
{
    openJoined();
    pc->keyStateChangedFromContentComponent(false);
    atom args[2];
    atom_setobj(args, patcher);
    atom_setsym(args + 1, _common_symbols->s_empty);
    // A second view of the same patcher. Its component becomes a child of the outer canvas below,
    // which is what makes it an inner one.
    object *innerView = object_new_typed(_common_symbols->s_nobox, gensym("patcherview"), 2, args);
    ASSERT_NE(innerView, nullptr);
    vorl::views::PatcherComponent *inner = reinterpret_cast<_patcherview *>(innerView)->patchercomponent;
    pc->addAndMakeVisible(inner);
    {
        vorl::test::notices().clear();
        vorl::test::KeyFeedRecorder feed;
        inner->keyPressedFromContentComponent(typed('q'));
        // Held keys are shared by the views, so q must be released here; otherwise the outer
        // canvas's press of q below would be a repeat and report nothing.
        inner->keyStateChangedFromContentComponent(false);
        EXPECT_TRUE(vorl::test::notices().empty());
        press(typed('q'));
        pc->keyStateChangedFromContentComponent(false);
        EXPECT_EQ(vorl::test::notice_messages(), (std::vector<std::string>{"key", "keyup"}));
    }
    // Adding a child in JUCE does not hand over ownership: the component came with innerView, so
    // it is taken off the canvas before that view is freed.
    pc->removeChildComponent(inner);
    object_free(innerView);
}

// A key delegate or an interface story: each notes the key it is sent among the notices and answers as
// set.
struct KeyTaker {
    // Must stay the first member: a KeyTaker is allocated and passed around as a plain object.
    object ob;
    // Nonzero means the key is taken, 0 that it is left for the next in line.
    long answer;
};

// A delegate is sent one object before the three numbers, a story two, so each needs a function of
// its own shape. The character comes last in both.
long delegate_key(KeyTaker *x, object *, long, long, long character)
{
    // The space in "delegate q" matters: the test picks the takers' entries out of the other
    // notices by it.
    vorl::test::notices().push_back({std::string("delegate ") + static_cast<char>(character)});
    return x->answer;
}

long story_key(KeyTaker *x, object *, object *, long, long, long character)
{
    vorl::test::notices().push_back({std::string("story ") + static_cast<char>(character)});
    return x->answer;
}

// A key taker of a class of that name whose "key" method is key.
KeyTaker *newKeyTaker(const char *className, method key)
{
    // A registered class stays for the rest of the program, so a later call finds it and skips the
    // registration. The key method given with the first call for a name is therefore the one that
    // counts.
    vorlclass *c = class_findbyname(_common_symbols->s_nobox, gensym(className));
    if (!c) {
        c = class_new(className, nullptr, nullptr, sizeof(KeyTaker), nullptr, 0);
        class_addmethod(c, key, "key", AT_DIRECT, 0);
        class_register(_common_symbols->s_nobox, c);
    }
    auto *x = static_cast<KeyTaker *>(object_alloc(c));
    x->answer = 1;
    return x;
}

// The expected lists fix the order: the delegate is asked inside the begin and end notices, the
// story after the end and just when the delegate answered 0. The press counts as used if either of
// them took it.
TEST_F(CanvasKeys, TheDelegateHearsAKeyBetweenTheViewsNoticesAndTheStoryOneItLeaves)
{
    openJoined();
    struct Case {
        const char *name;
        long delegateAnswer;
        bool story;
        bool used;
        std::vector<std::string> heard;
    };
    const Case cases[] = {
        {"the delegate takes it", 1, true, true, {"keymessage_begin", "delegate q", "keymessage_end"}},
        {"left, no story", 0, false, false, {"keymessage_begin", "delegate q", "keymessage_end"}},
        {"left, to the story", 0, true, true, {"keymessage_begin", "delegate q", "keymessage_end", "story q"}},
    };
    object *recorder = vorl::test::make_notice_recorder();
    object_attach_byptr(recorder, view);
    KeyTaker *delegate = newKeyTaker("canvaskeydelegate", vorl::as_method(delegate_key));
    KeyTaker *story = newKeyTaker("canvaskeystory", vorl::as_method(story_key));
    object_attr_setobj(view, gensym("keydelegate"), &delegate->ob);
    // The patcher is given the uistory attribute here, empty at first; the loop then fills or
    // empties it for each case.
    ASSERT_EQ(object_addattr_format(patcher, "uistory", gensym("object"), 0, "o", nullptr), 0);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        delegate->answer = c.delegateAnswer;
        object_attr_setobj(patcher, gensym("uistory"), c.story ? &story->ob : nullptr);
        vorl::test::notices().clear();
        EXPECT_EQ(press(typed('q')), c.used);
        // Releases q, so that the next case's press of it is a first press and not a repeat.
        pc->keyStateChangedFromContentComponent(false);
        // The key notices and takers among the view's other news.
        std::vector<std::string> heard = vorl::test::notice_messages();
        // Drops what neither starts with keymessage_ nor contains a space. "delegate q" and
        // "keymessage_end" stay, while a bare "key" would go.
        std::erase_if(heard, [](const std::string &m) {
            return m.rfind("keymessage_", 0) != 0 && m.find(' ') == std::string::npos;
        });
        EXPECT_EQ(heard, c.heard);
    }
    // The view lets go of the delegate, and the recorder is detached from the view, before either
    // is freed.
    object_attr_setobj(view, gensym("keydelegate"), nullptr);
    object_detach_byptr(recorder, view);
    object_free(recorder);
    object_free(delegate);
    object_free(story);
}

}  // namespace

namespace {

// The global object's key commands as the views see them: "n" inserts a new object box, "c" names a
// view method that no key command may call.
atom g_definitions[2][4];

vorl_err lookupcommand_probe(object *, symbol *, long ac, atom *av, atom *rv)
{
    // Set first, so that each early return answers with the empty symbol, which stands for no
    // command.
    atom_setsym(rv, _common_symbols->s_empty);
    if (ac != 2 || atom_getsym(av) != gensym("patcher"))
        return VORL_ERR_NONE;
    // Just lower-case names are known here, so a press of N can find the command only if the
    // caller lowers the letter first. The answer is a bare pointer to a block of four atoms, which
    // has to outlive the call.
    if (atom_getsym(av + 1) == gensym("n"))
        atom_setobj(rv, g_definitions[0]);
    else if (atom_getsym(av + 1) == gensym("c"))
        atom_setobj(rv, g_definitions[1]);
    return VORL_ERR_NONE;
}

// Only "n" has instructions.
vorl_err instructions_probe(object *, symbol *, long ac, atom *av, atom *rv)
{
    atom_setsym(rv, _common_symbols->s_empty);
    if (ac == 2 && atom_getsym(av + 1) == gensym("n"))
        atom_setsym(rv, gensym("Type the new object's name"));
    return VORL_ERR_NONE;
}

// Writes down the clue bar's texts and clears.
class ClueBar : public interface_clue {
public:
    // Keeps the clue interface that was set before and puts it back on destruction, so the bar is
    // in place just for its scope. Copying is deleted because a copy's destructor would restore
    // the old one too early.
    ClueBar() { previous = set_clue_interface(this); }
    ~ClueBar() override { set_clue_interface(previous); }
    ClueBar(const ClueBar &) = delete;
    ClueBar &operator=(const ClueBar &) = delete;
    void writetext(long, long, const char *headline, const char *) override { written.emplace_back(headline); }
    // Clears go into the same list as the texts, so a test can check their order too.
    void clear_bar(object *, long) override { written.emplace_back("(clear)"); }

    std::vector<std::string> written;

private:
    interface_clue *previous = nullptr;
};

class CanvasKeyCommands : public CanvasKeys {
protected:
    void SetUp() override
    {
        CanvasKeys::SetUp();
        // The class is made once for the program and shared by the tests; just the object made
        // from it is new for each.
        static vorlclass *const c = [] {
            vorlclass *k = class_new("keycommandprobe", nullptr, nullptr, sizeof(object), nullptr, 0);
            class_addmethod(k, vorl::as_method(lookupcommand_probe), "lookupcommand", AT_VARARGS_RESULT, 0);
            class_addmethod(k, vorl::as_method(instructions_probe), "lookupcommandinstructions", AT_VARARGS_RESULT, 0);
            return k;
        }();
        // A block's third atom names the view method to call and the fourth is its argument, so
        // the first block reads as insertobj with newobj.
        for (atom *block : g_definitions) {
            atom_setlong(block, 1);
            atom_setlong(block + 1, 0);
        }
        atom_setsym(&g_definitions[0][2], gensym("insertobj"));
        atom_setsym(&g_definitions[0][3], gensym("newobj"));
        atom_setsym(&g_definitions[1][2], gensym("close"));
        atom_setsym(&g_definitions[1][3], gensym("newobj"));
        global = static_cast<object *>(object_alloc(c));
        // The views find the global object through this symbol, so whatever stood there is kept
        // and put back in TearDown.
        kept = gensym("vorl")->thing;
        gensym("vorl")->thing = global;
    }
    void TearDown() override
    {
        // Comes before object_free, so the symbol does not point at a freed object while the
        // canvas is torn down.
        gensym("vorl")->thing = kept;
        object_free(global);
        CanvasKeys::TearDown();
    }
    long boxCount() const
    {
        long n = 0;
        for (object *b = jpatcher_get_firstobject(patcher); b; b = jbox_get_nextobject(reinterpret_cast<t_jbox *>(b)))
            ++n;
        return n;
    }

    object *global = nullptr;
    void *kept = nullptr;
};

TEST_F(CanvasKeyCommands, NInsertsANewObjectBoxOpenForTyping)
{
    openJoined();
    ClueBar clue;
    EXPECT_TRUE(press(typed('n')));
    // Both entries are there when the press returns: the instructions are shown and cleared again
    // within the one key press.
    EXPECT_EQ(clue.written, (std::vector<std::string>{"Type the new object's name", "(clear)"}));
    ASSERT_EQ(boxCount(), 3);
    // The view's editbox attribute gives the box being edited, which is how the test gets hold of
    // the new box without knowing its id.
    object *made = object_attr_getobj(view, gensym("editbox"));
    ASSERT_NE(made, nullptr);
    EXPECT_TRUE(pc->boxComponentFromBox(made)->isEditing());
    // Upper case finds the lower-case command.
    press(juce::KeyPress(juce::KeyPress::escapeKey));
    EXPECT_TRUE(press(juce::KeyPress('N', juce::ModifierKeys::shiftModifier, 'N')));
    EXPECT_EQ(boxCount(), 4);
}

TEST_F(CanvasKeyCommands, ACommandNamingAnotherViewMethodIsRefusedWithAConsoleLine)
{
    openJoined();
    // Empties the console after opening, so the single line counted below comes from the key
    // press.
    clear_console();
    EXPECT_FALSE(press(typed('c')));
    EXPECT_EQ(boxCount(), 2);
    const std::vector<vorl::test::ConsoleLine> lines = console();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].kind, 1);
    // Looks for the refused method's name alone, so the wording of the message may change.
    EXPECT_NE(lines[0].text.find("close"), std::string::npos) << lines[0].text;
}

TEST_F(CanvasKeyCommands, AnInsertionOfAClassOutsideThePatchersNamespaceIsDisabled)
{
    openJoined();
    // The name is one that no class is registered under, so newobj cannot belong to the patcher's
    // namespace.
    object_attr_setsym(patcher, gensym("classnamespace"), gensym("canvaskeysnowhere"));
    ClueBar clue;
    EXPECT_FALSE(press(typed('n')));
    EXPECT_EQ(boxCount(), 2);
    // A disabled command must not touch the clue bar at all: neither its instructions nor a clear
    // may appear.
    EXPECT_TRUE(clue.written.empty());
}

}  // namespace
