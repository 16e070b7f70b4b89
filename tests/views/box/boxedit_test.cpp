// Editing a box's text in place: which boxes may be edited, the first key typed into the new editor,
// one edit per view, the caret and selection calls, the box following the text as it is typed, and the
// end of an edit, which enters the text as one undoable step and leaves a retyped object box selected.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "kernel/base/method_cast.h"
#include "patcher/boxes/jbox_textfield.h"
#include "patcher/controller/jpatchercontroller.h"
#include "patcher/editing/jpatcher_makers.h"
#include "support/patcher/preference_override.h"
#include "views/box/boxcomponent.h"
#include "views/support/canvas_fixture.h"
#include "views/support/standin_boxes.h"
#include "views/textfield/textfield_component.h"
#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/dictionary.h"
#include "vorl/jpatcher_api.h"
#include "vorl/symbol.h"

namespace {

using vorl::views::BoxComponent;

class BoxEdit : public vorl::test::Canvas {
protected:
    void openBoxes(bool locked)
    {
        open({{100, 50, 40, 20}, {100, 150, 40, 20}}, 400, 300);
        setViewAttr("locked", locked ? 1 : 0);
    }
    BoxComponent *viewOf(int n) const { return pc->boxComponentFromBox(box(n)); }
    juce::TextEditor *editorOf(int n) const { return viewOf(n)->getTextfield()->getEditor(); }
    std::string textOf(int n) const
    {
        return interface_textfield_gettext(jbox_get_textfield(reinterpret_cast<t_jbox *>(box(n))));
    }
    object *editBox() const { return object_attr_getobj(view, gensym("editbox")); }
    t_rect rectOf(int n) const
    {
        t_rect r{};
        jbox_get_rect_for_view(reinterpret_cast<t_jbox *>(box(n)), view, &r);
        return r;
    }
    void select(int n)
    {
        atom a;
        atom_setobj(&a, box(n));
        pc->setSelectedBoxes(1, &a);
    }
};

juce::KeyPress typed(char c) { return juce::KeyPress(c, juce::ModifierKeys(), static_cast<juce::juce_wchar>(c)); }

TEST_F(BoxEdit, WhichBoxesCanBeEdited)
{
    const struct {
        const char *name;
        bool locked;
        bool selected;
        long editwhenunlocked;
        bool expected;
    } cases[] = {
        {"locked", true, false, 0, true},
        {"unlocked, selected, edits when unlocked", false, true, 1, true},
        {"unlocked, selected, not editing when unlocked", false, true, 0, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        openBoxes(c.locked);
        if (c.selected)
            select(0);
        object_attr_setlong(jbox_get_textfield(reinterpret_cast<t_jbox *>(box(0))), gensym("editwhenunlocked"),
                            c.editwhenunlocked);
        EXPECT_EQ(viewOf(0)->canEdit(), c.expected);
        EXPECT_EQ(viewOf(0)->beginEdit(nullptr), c.expected);
        EXPECT_EQ(viewOf(0)->isEditing(), c.expected);
        TearDown();
        SetUp();
    }
}

TEST_F(BoxEdit, TheFirstKeyIsTypedIntoTheNewEditorAndReturnIsNot)
{
    openBoxes(false);
    select(0);
    const juce::KeyPress b = typed('b');
    ASSERT_TRUE(viewOf(0)->beginEdit(&b));
    EXPECT_TRUE(editorOf(0)->getText().endsWith("b")) << editorOf(0)->getText();
    EXPECT_EQ(textOf(0), editorOf(0)->getText().toStdString());
    viewOf(0)->endEdit();

    const juce::KeyPress enter(juce::KeyPress::returnKey);
    ASSERT_TRUE(viewOf(1)->beginEdit(&enter));
    EXPECT_EQ(editorOf(1)->getText(), "+ 1");
}

TEST_F(BoxEdit, OneBoxOfAViewEditsAtATime)
{
    openBoxes(true);
    ASSERT_TRUE(viewOf(0)->beginEdit(nullptr));
    EXPECT_EQ(editBox(), box(0));
    ASSERT_TRUE(viewOf(1)->beginEdit(nullptr));
    EXPECT_FALSE(viewOf(0)->isEditing());
    EXPECT_EQ(editBox(), box(1));
    viewOf(1)->endEdit();
    EXPECT_EQ(editBox(), nullptr);
}

TEST_F(BoxEdit, InsertedTextReplacesAllAndSelectionsReachTheEnd)
{
    openBoxes(true);
    ASSERT_TRUE(viewOf(0)->beginEdit(nullptr));
    viewOf(0)->insertText("abc");
    EXPECT_EQ(editorOf(0)->getText(), "abc");
    EXPECT_EQ(editorOf(0)->getCaretPosition(), 3);
    EXPECT_EQ(textOf(0), "abc");
    viewOf(0)->setTextHighlightedRegion(2, -1);
    EXPECT_EQ(editorOf(0)->getHighlightedRegion(), juce::Range<int>(2, 3));
    viewOf(0)->setTextCaretPosition(1);
    EXPECT_EQ(editorOf(0)->getCaretPosition(), 1);
}

TEST_F(BoxEdit, ReturnEntersTheRetypedBoxAsOneUndoableStepAndLeavesItSelected)
{
    openBoxes(false);
    select(0);
    ASSERT_TRUE(viewOf(0)->beginEdit(nullptr));
    viewOf(0)->insertText("* 3");
    editorOf(0)->keyPressed(juce::KeyPress(juce::KeyPress::returnKey));
    ASSERT_NE(box(0), nullptr);
    EXPECT_EQ(textOf(0), "* 3");
    EXPECT_EQ(object_classname(jbox_get_object(reinterpret_cast<t_jbox *>(box(0)))), gensym("*"));
    ASSERT_NE(viewOf(0), nullptr);
    EXPECT_FALSE(viewOf(0)->isEditing());
    EXPECT_TRUE(viewOf(0)->isSelected());
    EXPECT_EQ(pc->getSelectedBoxes().getNumSelected(), 1);

    jpatchercontroller_undo(jpatcher_get_controller(patcher));
    EXPECT_EQ(textOf(0), "+ 1");
    EXPECT_EQ(object_classname(jbox_get_object(reinterpret_cast<t_jbox *>(box(0)))), gensym("+"));
}

TEST_F(BoxEdit, ReturnAndTabEndTheEditUnlessTheFieldWantsThem)
{
    const struct {
        const char *name;
        juce::KeyPress key;
        long wantsreturn;
        long wantstab;
        bool ends;
    } cases[] = {
        {"Return", juce::KeyPress(juce::KeyPress::returnKey), 0, 0, true},
        {"Shift-Return in a new-object box", juce::KeyPress(juce::KeyPress::returnKey, juce::ModifierKeys::shiftModifier, 0), 0, 0, true},
        {"Tab", juce::KeyPress(juce::KeyPress::tabKey), 0, 0, true},
        {"wanted Tab", juce::KeyPress(juce::KeyPress::tabKey, {}, '\t'), 0, 1, false},
        {"wanted Return", juce::KeyPress(juce::KeyPress::returnKey, {}, '\n'), 1, 0, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        openBoxes(true);
        object *field = jbox_get_textfield(reinterpret_cast<t_jbox *>(box(0)));
        object_attr_setlong(field, gensym("wantsreturn"), c.wantsreturn);
        object_attr_setlong(field, gensym("wantstab"), c.wantstab);
        ASSERT_TRUE(viewOf(0)->beginEdit(nullptr));
        EXPECT_TRUE(editorOf(0)->keyPressed(c.key));
        EXPECT_EQ(viewOf(0)->isEditing(), !c.ends);
        TearDown();
        SetUp();
    }
}

TEST_F(BoxEdit, ABoxBeingEditedIsNotSelectedAndLockingTheViewEntersItsText)
{
    openBoxes(false);
    ASSERT_TRUE(viewOf(0)->beginEdit(nullptr));
    select(0);
    EXPECT_FALSE(viewOf(0)->isSelected());
    setViewAttr("locked", 1);
    ASSERT_NE(viewOf(0), nullptr);
    EXPECT_FALSE(viewOf(0)->isEditing());
    EXPECT_EQ(textOf(0), "+ 1");
}

TEST_F(BoxEdit, ANewObjectBoxGrowsWithItsTextAsItIsTypedUpToTheVisibleEdge)
{
    // A narrow box typed into: with "Auto Fix Width" on it widens to keep its text on one line, a little
    // short of the right edge of the visible canvas; off, it keeps its width and grows down as the
    // text wraps. Deleting text never narrows it while the edit lasts.
    const char *const text = "metro 100 @active 1";
    const struct {
        const char *name;
        long autofixwidth;
        double x;
        bool oneLine;
        double widest;  // 0: as wide as its text on one line
    } cases[] = {
        {"grows", 1, 100, true, 0},
        {"stops 5 short of the visible edge", 1, 330, false, 400 - 330 - 5},
        {"keeps its width with the preference off", 0, 100, false, 40},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const vorl::test::PreferenceOverride preference("autofixwidth", c.autofixwidth);
        open({{c.x, 50, 40, 20}}, 400, 300);
        setViewAttr("locked", 0);
        ASSERT_TRUE(viewOf(0)->beginEdit(nullptr));
        object *field = jbox_get_textfield(reinterpret_cast<t_jbox *>(box(0)));
        viewOf(0)->insertText("");
        for (const char *at = text; *at; ++at)
            editorOf(0)->keyPressed(typed(*at));
        ASSERT_EQ(textOf(0), text);
        // Laid out on one line: wrapped at no width short of the text.
        double lineWidth = 1e9, lineHeight = 0;
        interface_textfield_getlayoutinfo(field, 1, &lineWidth, &lineHeight, nullptr, nullptr, nullptr);
        const t_rect r = rectOf(0);
        if (c.widest == 0)
            EXPECT_EQ(r.width, std::ceil(lineWidth));
        else
            EXPECT_EQ(r.width, c.widest);
        EXPECT_EQ(r.height == lineHeight, c.oneLine) << r.height << " for one line of " << lineHeight;
        const juce::Rectangle<int> shown = viewOf(0)->getBounds();
        EXPECT_GE(shown.getWidth(), static_cast<int>(r.width)) << "the view follows its box";
        const double typedWidth = r.width;
        editorOf(0)->keyPressed(juce::KeyPress(juce::KeyPress::backspaceKey));
        EXPECT_EQ(rectOf(0).width, typedWidth);
        viewOf(0)->endEdit();
        TearDown();
        SetUp();
    }
}

TEST_F(BoxEdit, TheEditorTakesThreeUnitsOfARightMarginOfThreeOrMore)
{
    // The toolkit's editor wraps 2 units short of its right edge: a text the box was fitted to would
    // otherwise lose its last word to a second line as soon as it is edited.
    const struct {
        double right, more;
    } cases[] = {{2, 0}, {3, 3}, {4, 3}};
    openBoxes(true);
    object *field = jbox_get_textfield(reinterpret_cast<t_jbox *>(box(0)));
    for (const auto &c : cases) {
        double margins[4] = {4, 3, c.right, 3};
        object_attr_setdouble_array(field, gensym("textmargins"), 4, margins);
        const vorl::views::TextfieldComponent *text = viewOf(0)->getTextfield();
        EXPECT_EQ(text->getTargetBoundsCanvasRelative().width - text->textArea().width, c.more) << c.right;
        EXPECT_EQ(text->textArea().width, 40 - 4 - c.right) << c.right;
    }
}

long paints_own_text(object *, long *flag)
{
    if (flag)
        *flag = 1;
    return 1;
}

TEST_F(BoxEdit, ABoxPaintingItsTextWithoutColoursLeavesTheEditedTextToTheEditor)
{
    // Without "colorizetext" nothing draws the edited text over the editor: the editor draws it, the
    // selected part in the text colour over the highlight.
    static vorlclass *const c = [] {
        vorlclass *k = vorl::test::standin_box_class("owntextbox", true);
        class_addmethod(k, vorl::as_method(paints_own_text), "willpainttext", AT_DIRECT, 0);
        return k;
    }();
    (void)c;
    open({}, 300, 200);
    _dictionary *d = dictionary_sprintf("@vorlclass owntextbox @patching_rect 40 40 80 22");
    t_jbox *made = newobject_fromdictionary(reinterpret_cast<_jpatcher *>(patcher), d);
    object_free(d);
    ASSERT_NE(made, nullptr);
    pc->beginEditBox(&made->b_ob, nullptr);
    BoxComponent *shown = pc->getCurrentEditBox();
    ASSERT_NE(shown, nullptr);
    juce::TextEditor *ed = shown->getTextfield()->getEditor();
    ASSERT_NE(ed, nullptr);
    EXPECT_TRUE(ed->findColour(juce::TextEditor::textColourId).isOpaque());
    EXPECT_EQ(ed->findColour(juce::TextEditor::highlightedTextColourId), ed->findColour(juce::TextEditor::textColourId));
    pc->endEditBox();
}

}  // namespace

TEST_F(BoxEdit, TheTextFieldShowsTheIBeamWhetherTheViewIsLockedOrNot)
{
    // Every field shares one cursor, made once: locking and unlocking the view must not change the
    // cursor any field shows.
    openBoxes(false);
    for (bool locked : {false, true, false}) {
        setViewAttr("locked", locked ? 1 : 0);
        for (int n = 0; n < 2; ++n)
            EXPECT_TRUE(viewOf(n)->getTextfield()->getMouseCursor() == juce::MouseCursor::IBeamCursor)
                << "locked " << locked << " box " << n;
    }
}
