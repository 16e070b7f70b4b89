// Typing into a box's text field through synthetic key presses: the first key replacing the whole text
// as the field selects it, Return and Shift+Return in a text box and in a new-object box, text arriving
// from the system's input while a key is handled, and the end of an edit: "entertext" alone without a
// change, "enter" between the view's key notices after one in a locked view, and one text entry of the
// patcher's controller, opened at the first change, in an unlocked one; the pointer entering the editor
// releases the view's inspector button; the field and its editor answer tooltips as their box.
#include <gtest/gtest.h>

#include <string>

#include "kernel/base/method_cast.h"
#include "patcher/boxes/jbox_textfield.h"
#include "patcher/controller/jpatchercontroller.h"
#include "patcher/editing/jpatcher_makers.h"
#include "support/patcher/preference_override.h"
#include "views/box/boxcomponent.h"
#include "views/patchercomponent/patchercomponent.h"
#include "views/glue/ui_event_scope.h"
#include "views/glue/vorl_tooltip.h"
#include "views/support/canvas_fixture.h"
#include "views/support/notice_recorder.h"
#include "views/support/standin_boxes.h"
#include "views/textfield/textfield_component.h"
#include "views/textfield/textfield_editor.h"
#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/dictionary.h"
#include "vorl/jpatcher_api.h"
#include "vorl/notify.h"
#include "vorl/symbol.h"

namespace {

using vorl::views::BoxComponent;

// The counters are globals because the class's methods are plain functions that cannot see the
// fixture. SetUp puts both back to zero, so a test can compare them with exact counts.
int g_entertext = 0;
int g_enter = 0;

void textbox_entertext(object *) { ++g_entertext; }
void textbox_enter(object *) { ++g_enter; }
// The delay is written through the pointer. 1234 differs from the 700 that the tooltip test hands
// in, so getting 1234 there shows that this method was asked.
void textbox_hintdelay(object *, uint32_t *ms) { *ms = 1234; }

// A text box that is no new-object box, with "enter" and "entertext" counted; put in place for each test.
void edited_text_box_class()
{
    vorlclass *k = vorl::test::standin_box_class("typedtextbox", true);
    // The initialiser of a function-local static runs once per process, so the three methods are
    // added in the first call and not again for later tests. Later calls therefore rely on
    // standin_box_class giving back the class that already carries them.
    static const bool counted = [k] {
        class_addmethod(k, vorl::as_method(textbox_entertext), "entertext", 0);
        class_addmethod(k, vorl::as_method(textbox_enter), "enter", 0);
        class_addmethod(k, vorl::as_method(textbox_hintdelay), "gethintdelay", AT_DIRECT, 0);
        return true;
    }();
    (void)counted;
}

// The character serves as key code and as text character, so 'x' keeps its lower-case code here,
// whereas keyPressForCharacter, tested below, gives the code 'A' for 'a'.
juce::KeyPress typed_key(char c) { return juce::KeyPress(c, juce::ModifierKeys(), static_cast<juce::juce_wchar>(c)); }

// Both Return keys carry no text character, so they can be told apart by their modifiers but not
// by any text they bring.
const juce::KeyPress kReturn(juce::KeyPress::returnKey);
const juce::KeyPress kShiftReturn(juce::KeyPress::returnKey, juce::ModifierKeys::shiftModifier, 0);

// The helpers take the box and look up its component, field and editor anew at each call. Keep it
// so: ending an edit may replace a new-object box, and a pointer held from before would then be
// stale.
class TextfieldEdit : public vorl::test::Canvas {
protected:
    // Besides the framework, the tests with several cases call this themselves after TearDown, so
    // all that a case may change has to be put back here.
    void SetUp() override
    {
        Canvas::SetUp();
        edited_text_box_class();
        g_entertext = g_enter = 0;
    }
    // A "+ 1" box (obj-1) and a text box "abc" in a view of the given lock.
    void openBoth(bool locked)
    {
        open({{100, 50, 40, 20}}, 400, 300);
        _dictionary *d = dictionary_sprintf("@vorlclass typedtextbox @patching_rect 100 150 80 20 @text abc");
        textBox = &newobject_fromdictionary(reinterpret_cast<_jpatcher *>(patcher), d)->b_ob;
        // The dictionary is needed just to make the box and is released here, before the assertion
        // that could leave the function early.
        object_free(d);
        ASSERT_NE(textBox, nullptr);
        setViewAttr("locked", locked ? 1 : 0);
    }
    BoxComponent *viewOf(object *b) const { return pc->boxComponentFromBox(b); }
    // The editor belongs to an open edit, so call this after beginEdit has succeeded and before
    // the edit ends.
    juce::TextEditor *editorOf(object *b) const { return viewOf(b)->getTextfield()->getEditor(); }
    object *fieldOf(object *b) const { return jbox_get_textfield(reinterpret_cast<t_jbox *>(b)); }
    std::string textOf(object *b) const { return interface_textfield_gettext(fieldOf(b)); }
    object *textBox = nullptr;
};

TEST_F(TextfieldEdit, WithSelectAllOnEditTheTypedKeyReplacesTheWholeText)
{
    for (const long selectall : {1L, 0L}) {
        SCOPED_TRACE(selectall);
        openBoth(true);
        object_attr_setlong(fieldOf(textBox), gensym("selectallonedit"), selectall);
        const juce::KeyPress x = typed_key('x');
        // The key given to beginEdit is typed as part of opening the edit. With "abc" wholly
        // selected the x replaces it, giving "x"; without the selection it goes to the end, giving
        // "abcx". Passing nullptr opens the edit without typing.
        ASSERT_TRUE(viewOf(textBox)->beginEdit(&x));
        EXPECT_EQ(editorOf(textBox)->getText(), selectall ? "x" : "abcx");
        EXPECT_EQ(textOf(textBox), selectall ? "x" : "abcx") << "the box follows the editor";
        // Each case gets a fresh canvas. The SetUp after the last case leaves the fixture standing
        // for the TearDown that the framework itself runs at the end.
        TearDown();
        SetUp();
    }
}

TEST_F(TextfieldEdit, ReturnAndShiftReturnEndTheEditOrBreakTheLineAsTheBoxWants)
{
    // For the text box, wantsreturn swaps the roles of the two keys: the one that does not break
    // the line ends the edit. For the new-object box both end it.
    const struct {
        const char *name;
        bool newobj;
        long wantsreturn;
        juce::KeyPress key;
        bool ends;
    } cases[] = {
        {"text box wanting Return: Return breaks the line", false, 1, kReturn, false},
        {"text box wanting Return: Shift+Return ends", false, 1, kShiftReturn, true},
        {"text box not wanting Return: Return ends", false, 0, kReturn, true},
        {"text box not wanting Return: Shift+Return breaks the line", false, 0, kShiftReturn, false},
        {"new-object box: Return ends", true, 0, kReturn, true},
        {"new-object box: Shift+Return ends too", true, 0, kShiftReturn, true},
    };
    // Switched off for all cases, since with it on Shift+Return out of a new-object box also
    // clears the selection, as the next test shows, and the check that the box stays selected
    // would fail.
    const vorl::test::PreferenceOverride mechanics("patchingmechanics", 0);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        openBoth(false);
        object *edited = c.newobj ? box(0) : textBox;
        object_attr_setlong(fieldOf(edited), gensym("wantsreturn"), c.wantsreturn);
        // Without the selection the key acts after the existing text, so a line break is added to
        // "abc" instead of replacing it.
        object_attr_setlong(fieldOf(edited), gensym("selectallonedit"), 0);
        ASSERT_TRUE(viewOf(edited)->beginEdit(nullptr));
        editorOf(edited)->keyPressed(c.key);
        // A new-object box may have been made again: found by its id.
        if (c.newobj)
            edited = box(0);
        ASSERT_NE(viewOf(edited), nullptr);
        EXPECT_EQ(viewOf(edited)->isEditing(), !c.ends);
        // The text is read from the editor just in the cases where the edit goes on; an ended edit
        // has no editor to ask.
        if (!c.ends)
            EXPECT_TRUE(editorOf(edited)->getText().endsWith("\n")) << editorOf(edited)->getText();
        if (c.newobj) {
            ASSERT_EQ(pc->getSelectedBoxes().getNumSelected(), 1) << "the box stays selected, alone";
            EXPECT_EQ(pc->getSelectedBoxes().getSelectedItem(0), viewOf(edited));
        }
        TearDown();
        SetUp();
    }
}

TEST_F(TextfieldEdit, WithPatchingMechanicsShiftReturnOutOfANewObjectBoxGoesOnToTheCanvasAsShiftN)
{
    for (const long mechanics : {1L, 0L}) {
        SCOPED_TRACE(mechanics);
        const vorl::test::PreferenceOverride preference("patchingmechanics", mechanics);
        openBoth(false);
        object_attr_setlong(fieldOf(box(0)), gensym("selectallonedit"), 0);
        ASSERT_TRUE(viewOf(box(0))->beginEdit(nullptr));
        // The 0 lands after "+ 1" and makes "+ 10", so the edit that Shift+Return ends is one with
        // a changed text.
        editorOf(box(0))->keyPressed(typed_key('0'));
        editorOf(box(0))->keyPressed(kShiftReturn);
        // The Shift+N goes to the canvas's commands, not into the box just entered, which stays as typed.
        EXPECT_EQ(textOf(box(0)), "+ 10");
        // No box is being edited with either setting. What differs is the selection: empty when
        // the key has gone on to the canvas, the one box otherwise.
        EXPECT_EQ(object_attr_getobj(view, gensym("editbox")), nullptr);
        EXPECT_EQ(pc->getSelectedBoxes().getNumSelected(), mechanics ? 0 : 1);
        TearDown();
        SetUp();
    }
}

TEST_F(TextfieldEdit, TextFromTheSystemsInputWhileAKeyIsHandledIsTypedKeyByKey)
{
    openBoth(false);
    object_attr_setlong(fieldOf(box(0)), gensym("selectallonedit"), 1);
    ASSERT_TRUE(viewOf(box(0))->beginEdit(nullptr));
    {
        // The scope marks a keyboard event for as long as this object lives, which is why the
        // insertion sits in a block of its own: the one further down must happen after the mark is
        // gone.
        const vorl::views::UiEventScope key(vorl::views::UiEventKind::keyboard);
        // The line break is a Return, which ends the edit of a new-object box: what follows is not typed.
        editorOf(box(0))->insertTextAtCaret("* 2\n3");
    }
    ASSERT_NE(viewOf(box(0)), nullptr);
    EXPECT_FALSE(viewOf(box(0))->isEditing());
    EXPECT_EQ(textOf(box(0)), "* 2");

    // Outside a key event, text is inserted as it is.
    ASSERT_TRUE(viewOf(box(0))->beginEdit(nullptr));
    editorOf(box(0))->insertTextAtCaret("a\nb");
    EXPECT_EQ(editorOf(box(0))->getText(), "a\nb");
    EXPECT_TRUE(viewOf(box(0))->isEditing());
    viewOf(box(0))->endEdit();

    // Letters get the upper-case key code, and both line-break characters get the Return code. The
    // text character stays as it came, so '\n' and '\r' can still be told apart.
    const struct {
        juce::juce_wchar c;
        int code;
    } keys[] = {{'a', 'A'}, {'\t', juce::KeyPress::tabKey}, {'\n', juce::KeyPress::returnKey},
                {'\r', juce::KeyPress::returnKey}, {' ', juce::KeyPress::spaceKey}, {'7', '7'}};
    for (const auto &k : keys) {
        const juce::KeyPress made = vorl::views::TextfieldTextEditor::keyPressForCharacter(k.c);
        EXPECT_EQ(made.getKeyCode(), k.code) << static_cast<int>(k.c);
        EXPECT_EQ(made.getTextCharacter(), k.c);
    }
}

TEST_F(TextfieldEdit, AnEditEndingWithoutAChangeRunsOnlyEntertext)
{
    openBoth(true);
    ASSERT_TRUE(viewOf(textBox)->beginEdit(nullptr));
    viewOf(textBox)->endEdit();
    EXPECT_EQ(g_entertext, 1);
    EXPECT_EQ(g_enter, 0);
    EXPECT_EQ(textOf(textBox), "abc");
}

TEST_F(TextfieldEdit, AChangedTextInALockedViewIsEnteredBetweenTheViewsKeyNotices)
{
    openBoth(true);
    object *recorder = vorl::test::make_notice_recorder();
    object_attach_byptr(recorder, view);
    // Cleared after attaching and before the edit, so the counts below cover the edit alone.
    vorl::test::notices().clear();
    const juce::KeyPress x = typed_key('x');
    ASSERT_TRUE(viewOf(textBox)->beginEdit(&x));
    viewOf(textBox)->endEdit();
    EXPECT_EQ(g_enter, 1);
    EXPECT_EQ(g_entertext, 0);
    EXPECT_EQ(vorl::test::notices_of("keymessage_begin"), 1);
    EXPECT_EQ(vorl::test::notices_of("keymessage_end"), 1);
    // Detached before it is freed, so that the view is not left with a client that no longer
    // exists.
    object_detach_byptr(recorder, view);
    object_free(recorder);
}

TEST_F(TextfieldEdit, AnUnlockedEditOpensOneTextEntryAtItsFirstChangeAndEndsItOnce)
{
    openBoth(false);
    auto *c = reinterpret_cast<_jpatchercontroller *>(jpatcher_get_controller(patcher));
    ASSERT_NE(c, nullptr);
    ASSERT_TRUE(viewOf(box(0))->beginEdit(nullptr));
    EXPECT_EQ(c->saveboxcommand, nullptr) << "nothing opened before a change";
    editorOf(box(0))->keyPressed(typed_key('*'));
    // Kept for comparing identity and not read through: the same pointer after two more keys means
    // that no second entry was opened.
    const void *opened = c->saveboxcommand;
    EXPECT_NE(opened, nullptr) << "the first change opens the entry";
    editorOf(box(0))->keyPressed(typed_key(' '));
    editorOf(box(0))->keyPressed(typed_key('3'));
    EXPECT_EQ(c->saveboxcommand, opened) << "later changes open none";
    viewOf(box(0))->endEdit();
    EXPECT_EQ(textOf(box(0)), "* 3");
    EXPECT_EQ(g_enter + g_entertext, 0) << "the controller enters it";
    // Three keys turned "+ 1" into "* 3". A single undo bringing back "+ 1" shows that they were
    // recorded as one step.
    jpatchercontroller_undo(jpatcher_get_controller(patcher));
    EXPECT_EQ(textOf(box(0)), "+ 1") << "one step undoes the whole edit";
}

// A press, optionally dragged, on the field at points of its own.
juce::MouseEvent field_mouse(juce::Component &c, juce::Point<float> at, juce::Point<float> down, bool dragged)
{
    // The component is both the event's target and its originator, so the two points are in its
    // own coordinates. The first is where the pointer is now, the second where it was pressed; for
    // a plain click they are equal.
    return juce::MouseEvent(juce::Desktop::getInstance().getMainMouseSource(), at, juce::ModifierKeys(),
                            juce::MouseInputSource::defaultPressure, 0.0f, 0.0f, 0.0f, 0.0f, &c, &c,
                            juce::Time::getCurrentTime(), down, juce::Time::getCurrentTime(), 1, dragged);
}

TEST_F(TextfieldEdit, AClickThatOpensTheTextSelectsItAllOnReleaseADragKeepsWhatItDraggedOver)
{
    for (const bool drag : {false, true}) {
        SCOPED_TRACE(drag ? "drag" : "click");
        openBoth(true);
        vorl::views::TextfieldComponent *text = viewOf(textBox)->getTextfield();
        ASSERT_NE(text, nullptr);
        // The drag runs from the left edge, before the "a", to a point inside the text, so it
        // covers at least one character of "abc" but fewer than three.
        const juce::Point<float> start(1.0f, 5.0f), end(12.0f, 5.0f);
        text->mouseDown(field_mouse(*text, start, start, false));
        ASSERT_NE(text->getEditor(), nullptr) << "the click opened the text";
        if (drag)
            text->mouseDrag(field_mouse(*text, end, start, true));
        // The release repeats the last position and the dragged flag, which is what sets a click
        // apart from a drag at this moment.
        text->mouseUp(field_mouse(*text, drag ? end : start, start, drag));
        const juce::Range<int> selected = text->getEditor()->getHighlightedRegion();
        if (drag) {
            EXPECT_EQ(selected.getStart(), 0);
            EXPECT_GT(selected.getLength(), 0);
            EXPECT_LT(selected.getLength(), 3) << "what the drag went over, not all";
        } else {
            EXPECT_EQ(selected, juce::Range<int>(0, 3)) << "all of \"abc\"";
        }
        TearDown();
        SetUp();
    }
}

TEST_F(TextfieldEdit, ThePointerEnteringTheEditorLetsTheViewReleaseTheInspectorButtonOfAnotherBox)
{
    openBoth(true);
    ASSERT_TRUE(viewOf(textBox)->beginEdit(nullptr));
    // The button is shown for the "+ 1" box while the text box is the one being edited, so its
    // release comes from the pointer being over a different box.
    pc->showInspectorButtonFor(viewOf(box(0)));
    ASSERT_NE(pc->getInspectorButton(), nullptr);
    vorl::views::TextfieldComponent *text = viewOf(textBox)->getTextfield();
    // Entering the field itself keeps the button; entering its editor releases it.
    text->mouseEnter(field_mouse(*text, {2.0f, 2.0f}, {2.0f, 2.0f}, false));
    EXPECT_NE(pc->getInspectorButton(), nullptr);
    juce::TextEditor *ed = editorOf(textBox);
    ed->mouseEnter(field_mouse(*ed, {2.0f, 2.0f}, {2.0f, 2.0f}, false));
    EXPECT_EQ(pc->getInspectorButton(), nullptr);
}

TEST_F(TextfieldEdit, TheFieldAndItsEditorAnswerTooltipsWithTheirBoxsTipDelayAndPlace)
{
    openBoth(true);
    object_attr_setsym(textBox, gensym("hint"), gensym("types text"));
    ASSERT_TRUE(viewOf(textBox)->beginEdit(nullptr));
    const juce::Rectangle<int> placed(5, 5, 60, 18), area(0, 0, 800, 600);
    const juce::Rectangle<int> boxPlace =
        vorl::views::tooltip_bounds_for(viewOf(textBox), placed, "types text", {100, 50}, area);
    // If the box left the given rectangle as it was, equal results below could not show that the
    // field and the editor had asked it.
    ASSERT_NE(boxPlace, placed) << "the box places its tip itself";
    juce::TextEditor *ed = editorOf(textBox);
    // Each row holds one object under two base types: the delay and bounds functions take a
    // Component, while getTooltip belongs to TooltipClient.
    const struct {
        const char *what;
        juce::Component *c;
        juce::TooltipClient *client;
    } cases[] = {
        {"the field", viewOf(textBox)->getTextfield(), viewOf(textBox)->getTextfield()},
        {"its editor", ed, ed},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.client->getTooltip(), "types text");
        EXPECT_EQ(vorl::views::tooltip_delay_for(c.c, 700), 1234);
        EXPECT_EQ(vorl::views::tooltip_bounds_for(c.c, placed, "types text", {100, 50}, area), boxPlace);
    }
}

TEST_F(TextfieldEdit, LockingTheViewEndsTheEdit)
{
    openBoth(false);
    ASSERT_TRUE(viewOf(textBox)->beginEdit(nullptr));
    // The z replaces the selected "abc". Locking then ends the edit without any call to endEdit,
    // and the text typed so far must still reach the box.
    editorOf(textBox)->keyPressed(typed_key('z'));
    setViewAttr("locked", 1);
    ASSERT_NE(viewOf(textBox), nullptr);
    EXPECT_FALSE(viewOf(textBox)->isEditing());
    EXPECT_EQ(textOf(textBox), "z");
}

}  // namespace
