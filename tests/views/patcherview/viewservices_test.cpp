// The patcher component's services to its view and box views: tinges and the palette target, the
// learning focus of mapping mode (Tab walking the parameter boxes), the edit box, the scroll offset
// and the veil.
#include <gtest/gtest.h>

#include <string>

#include "parameters/object/object_parameter.h"
#include "patcher/boxes/jbox_textfield.h"
#include "patcher/cords/jbox_ioplacement.h"
#include "views/box/boxcomponent.h"
#include "views/overlays/palette_target_component.h"
#include "views/patchercomponent/patcher_viewport.h"
#include "views/overlays/tinge_component.h"
#include "views/canvas/jbox_hittest.h"
#include "views/support/canvas_fixture.h"
#include "views/textfield/textfield_component.h"
#include "vorl/attribute.h"
#include "vorl/commonsyms.h"
#include "vorl/jpatcher_api.h"
#include "vorl/message.h"
#include "vorl/symbol.h"

namespace {

using vorl::views::BoxComponent;
using vorl::views::TingeComponent;

// Opens a canvas of three boxes and checks what the patcher component does for its view and box
// views. Some tests call the component through pc, others send the view a message by name and then
// read the result back from pc, so the path from message to component is covered too. The helpers
// prepare what the mapping tests need: a parameter on a box, a selection, and the mode switched on
// or off. Tests call openThree first, since box(n), view and pc are used right after it.
class ViewServices : public vorl::test::Canvas {
protected:
    void openThree() { open({{20, 20, 60, 22}, {200, 20, 60, 22}, {20, 120, 60, 22}}, 400, 300); }
    BoxComponent *viewOf(int n) const { return pc->boxComponentFromBox(box(n)); }
    // Makes box n's object a parameter, as the parameter layer knows it: the switch the mapping
    // questions look for, and a parameter record in parameter mode.
    void makeParameter(int n) const
    {
        object *o = jbox_get_object(reinterpret_cast<t_jbox *>(box(n)));
        // A failed ASSERT leaves this helper but not the test that called it, so the test then
        // runs on with a box that is no parameter.
        ASSERT_EQ(object_addattr_format(o, "parameter_enable", _common_symbols->s_long, 0, "l", 1), 0);
        ASSERT_NE(object_parameter_lookup(o, 1), nullptr);
    }
    void selectBoxes(std::initializer_list<int> which) const
    {
        std::vector<atom> atoms;
        for (int n : which) {
            // The atom is added first and filled in place. Its address is used at once, because
            // the next emplace_back may move the whole array.
            atoms.emplace_back();
            atom_setobj(&atoms.back(), box(n));
        }
        pc->setSelectedBoxes(static_cast<long>(atoms.size()), atoms.data());
    }
    void mapping(bool on) const
    {
        // The arguments of object_method are untyped and pointer-sized, so the bool is widened
        // through intptr_t before it becomes a pointer.
        object_method(view, gensym("mappingenabled"), reinterpret_cast<void *>(static_cast<intptr_t>(on)),
                      gensym("midi"), nullptr);
    }
};

TEST_F(ViewServices, ATimedTingeHoldsForItsKindsTimeAndAKeptOneUntilFaded)
{
    openThree();
    const struct {
        // An interval of 0 means that no timer runs. The kept case also sets hilite, which shows
        // that keep wins over the 2500 ms a hilite tinge gets.
        const char *name;
        bool hilite, keep;
        int interval;
    } cases[] = {
        {"hilite", true, false, 2500},
        {"object", false, false, 1000},
        {"kept", true, true, 0},
    };
    const t_rect rect{10, 20, 30, 40};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // A pointer comes back just for a kept tinge, so the checks below take the newest tinge
        // from the end of the list instead.
        TingeComponent *answered = pc->tinge(rect, c.hilite, false, false, c.keep);
        EXPECT_EQ(answered != nullptr, c.keep);
        const TingeComponent &made = *pc->getTinges().back();
        EXPECT_EQ(made.getTimerInterval(), c.interval);
        EXPECT_EQ(made.getAlpha(), 0.5);
        bool clicks = true, childClicks = true;
        made.getInterceptsMouseClicks(clicks, childClicks);
        EXPECT_FALSE(clicks);
        EXPECT_EQ(made.getParentComponent(), pc->getToolsLayer());
        // The tinge reaches 4 past the rectangle on each side: x is 10 - 4 = 6, y is 20 - 4 = 16,
        // width is 30 + 8 = 38 and height is 40 + 8 = 48.
        const t_rect r = made.getTargetBoundsCanvasRelative();
        EXPECT_EQ(r.x, 6);
        EXPECT_EQ(r.y, 16);
        EXPECT_EQ(r.width, 38);
        EXPECT_EQ(r.height, 48);
    }
    // The list owns the tinges and this is a bare pointer into it, good until the fade with -1
    // below removes the tinge.
    TingeComponent *kept = pc->getTinges().back().get();
    // Only kept tinges can be faded; a fade starts the fading steps, a negative time removes it at once.
    pc->fadeTingeAndDelete(pc->getTinges().front().get(), -1);
    // The front tinge is the hilite one, made without keep, so even the time of -1 leaves all
    // three in place.
    EXPECT_EQ(pc->getTinges().size(), 3u);
    // The kept tinge had no timer running until now. A time of 0 still goes through the fading
    // steps and does not remove it on the spot.
    object_method(view, gensym("fadetinge"), kept, reinterpret_cast<void *>(0));
    EXPECT_EQ(kept->getTimerInterval(), TingeComponent::kFadeTickMs);
    object_method(view, gensym("fadetinge"), kept, reinterpret_cast<void *>(-1));
    EXPECT_EQ(pc->getTinges().size(), 2u);
}

TEST_F(ViewServices, AStructuredTingeOnAnOutletCoversTheOutletOnly)
{
    openThree();
    pc->structuredTinge(HitTestOutlet, box(0), 0);
    ASSERT_EQ(pc->getTinges().size(), 1u);
    t_rect io{};
    // The outlet's place is asked of the box and not written as numbers, so the test holds for
    // whatever size the outlet has. The answer is relative to the box, hence the 20 added below
    // for the box's corner, less the margin of 4.
    ASSERT_EQ(jbox_ioplacement(reinterpret_cast<t_jbox *>(box(0)), 0, 0, &io, nullptr, 1), 0);
    const t_rect r = pc->getTinges().back()->getTargetBoundsCanvasRelative();
    EXPECT_EQ(r.x, 20 + io.x - 4);
    EXPECT_EQ(r.y, 20 + io.y - 4);
    EXPECT_EQ(r.width, io.width + 8);
    EXPECT_EQ(r.height, io.height + 8);
    // The whole box for the box parts; nothing for a cord or without a box.
    pc->structuredTinge(HitTestBox, box(0), 0);
    // The box is 60 wide, and the margin of 4 on both sides makes 68.
    EXPECT_EQ(pc->getTinges().back()->getTargetBoundsCanvasRelative().width, 68);
    pc->structuredTinge(HitTestLine, box(0), 0);
    pc->structuredTinge(HitTestContent, nullptr, 0);
    // The count is still the outlet's tinge plus the box's, so neither of the last two calls added
    // one.
    EXPECT_EQ(pc->getTinges().size(), 2u);
}

TEST_F(ViewServices, ThePaletteTargetIsReplacedAndRemovedByShowtarget)
{
    openThree();
    // The message without atoms must be survived; nothing else is checked for it.
    object_method_typed(view, gensym("showtarget"), 0, nullptr, nullptr);
    atom on[3];
    // The atoms are the switch, then x and y of the target.
    atom_setlong(on, 1);
    atom_setlong(on + 1, 30);
    atom_setlong(on + 2, 40);
    object_method_typed(view, gensym("showtarget"), 3, on, nullptr);
    vorl::views::PaletteTargetComponent *first = pc->getPaletteTarget();
    ASSERT_NE(first, nullptr);
    // The point is used as it stands: x stays 30, without the margin that tinges get.
    EXPECT_EQ(first->getTargetBoundsCanvasRelative().x, 30);
    EXPECT_EQ(first->getTargetBoundsCanvasRelative().width, 20);
    atom_setlong(on + 1, 50);
    object_method_typed(view, gensym("showtarget"), 3, on, nullptr);
    // The target is asked for again, because first may point to one that the second message has
    // replaced.
    EXPECT_EQ(pc->getPaletteTarget()->getTargetBoundsCanvasRelative().x, 50);
    // The switch alone decides: x and y are still sent, but with 0 in front the target goes.
    atom_setlong(on, 0);
    object_method_typed(view, gensym("showtarget"), 3, on, nullptr);
    EXPECT_EQ(pc->getPaletteTarget(), nullptr);
}

TEST_F(ViewServices, MappingOnGivesTheSelectedParameterBoxTheFocusAndOffTakesItAway)
{
    openThree();
    makeParameter(1);
    // Box 0 comes first in the selection but is no parameter, so the focus has to pass over it to
    // box 1.
    selectBoxes({0, 1});
    mapping(true);
    EXPECT_EQ(object_attr_getlong(view, gensym("ismappingenabled")), 1);
    EXPECT_EQ(pc->getLearningFocusBox(), viewOf(1));
    // Switching the mode on also empties the selection, which is why the second half has to select
    // again.
    EXPECT_EQ(pc->getSelectedBoxes().getNumSelected(), 0);
    // Escape ends the mapping mode and the focus with it.
    EXPECT_TRUE(pc->keyPressedFromContentComponent(juce::KeyPress(juce::KeyPress::escapeKey)));
    EXPECT_EQ(object_attr_getlong(view, gensym("ismappingenabled")), 0);
    EXPECT_EQ(pc->getLearningFocusBox(), nullptr);
    // Without a selected parameter box no box takes the focus.
    selectBoxes({0});
    // Box 1 is still a parameter but is not selected, so it must not be taken in place of box 0.
    mapping(true);
    EXPECT_EQ(pc->getLearningFocusBox(), nullptr);
}

TEST_F(ViewServices, TabInMappingModeWalksTheParameterBoxesInReadingOrder)
{
    openThree();
    for (int n : {0, 1, 2})
        makeParameter(n);
    // Nothing is selected here, so the mode starts without a focus, as the first step below
    // requires.
    mapping(true);
    const juce::KeyPress tab(juce::KeyPress::tabKey), shiftTab(juce::KeyPress::tabKey, juce::ModifierKeys::shiftModifier, 0);
    // Reading order: (20, 20), (200, 20), (20, 120).
    const struct {
        const char *name;
        juce::KeyPress key;
        int focus;
    } steps[] = {
        {"Tab without a focus: the first", tab, 0},
        {"Shift-Tab from the first: the last", shiftTab, 2},
        {"Tab from the last: round to the first", tab, 0},
        {"Tab: the next on the same line", tab, 1},
        {"Tab: the next line", tab, 2},
    };
    // Each step starts from the focus the one before it left, so the order of the table matters:
    // none, 0, 2, 0, 1, 2.
    for (const auto &s : steps) {
        SCOPED_TRACE(s.name);
        EXPECT_TRUE(pc->keyPressedFromContentComponent(s.key));
        EXPECT_EQ(pc->getLearningFocusBox(), viewOf(s.focus));
    }
}

TEST_F(ViewServices, BeginEditBoxPutsTheTextInAndEndEditBoxAnswersTheViewOfTheBoxMadeAgain)
{
    openThree();
    // The box is selected first so that the check below can show that starting an edit clears the
    // selection.
    selectBoxes({0});
    pc->beginEditBox(box(0), "abc");
    BoxComponent *edited = pc->getCurrentEditBox();
    ASSERT_EQ(edited, viewOf(0));
    EXPECT_EQ(pc->getSelectedBoxes().getNumSelected(), 0);
    juce::TextEditor *editor = edited->getTextfield()->getEditor();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->getText(), "abc");
    // The caret stands behind the last of the three characters.
    EXPECT_EQ(editor->getCaretPosition(), 3);
    // The text read back below is "+ 7" and not "abc+ 7", so the insertion takes the place of what
    // the editor held.
    edited->insertText("+ 7");
    // The box is made again when the edit ends, so from here on the test goes through after and no
    // longer touches edited.
    BoxComponent *after = pc->endEditBox();
    ASSERT_NE(after, nullptr);
    EXPECT_EQ(pc->getCurrentEditBox(), nullptr);
    EXPECT_EQ(interface_textfield_gettext(jbox_get_textfield(reinterpret_cast<t_jbox *>(after->getObject()))),
              std::string("+ 7"));
    // With no edit running there is no view to answer.
    EXPECT_EQ(pc->endEditBox(), nullptr);
}

TEST_F(ViewServices, UpdateOffsetShowsTheNegatedPointAtTheTopLeft)
{
    openThree();
    atom xy[2];
    atom_setfloat(xy, 100);
    atom_setfloat(xy + 1, 50);
    object_method_typed(view, gensym("updateoffset"), 2, xy, nullptr);
    t_rect visible{};
    object_method(view, gensym("getvisiblecanvasrect"), &visible);
    // An offset of (100, 50) moves the content right and down, so the top left shows (-100, -50).
    EXPECT_EQ(visible.x, -100);
    EXPECT_EQ(visible.y, -50);
}

TEST_F(ViewServices, TheScrollBarsFollowTheViewsSwitchesOnlyWhileItIsLocked)
{
    openThree();
    using Drag = juce::Viewport::ScrollOnDragMode;
    // The view's three switches come first, then what the viewport must show for them.
    struct Case {
        const char *name;
        long locked, h, v;
        bool shownH, shownV;
        Drag drag;
    };
    // Unlocked, both bars show even with both switches off. Locked, each bar follows its own
    // switch, and dragging to scroll stops just when both are off.
    const Case cases[] = {
        {"unlocked, both off", 0, 0, 0, true, true, Drag::nonHover},
        {"locked, horizontal off", 1, 0, 1, false, true, Drag::nonHover},
        {"locked, vertical off", 1, 1, 0, true, false, Drag::nonHover},
        {"locked, both off", 1, 0, 0, false, false, Drag::never},
        {"locked, both on", 1, 1, 1, true, true, Drag::nonHover},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // All three switches are set in each round, so no case leans on what an earlier one left.
        setViewAttr("enablehscroll", c.h);
        setViewAttr("enablevscroll", c.v);
        setViewAttr("locked", c.locked);
        const vorl::views::PatcherViewport &viewport = *pc->getViewport();
        EXPECT_EQ(viewport.isHorizontalScrollBarShown(), c.shownH);
        EXPECT_EQ(viewport.isVerticalScrollBarShown(), c.shownV);
        EXPECT_EQ(viewport.getScrollOnDragMode(), c.drag);
    }
}

TEST_F(ViewServices, LockingDropsAPendingCordAndTheMouseNearState)
{
    openThree();
    // The ASSERTs make sure that there is a cord and a near box to drop; otherwise the checks
    // after locking would pass without proving anything.
    ASSERT_NE(pc->startConnecting(box(0), 0, true), nullptr);
    ASSERT_FALSE(pc->getPendingLines().empty());
    pc->updateMouseNearParameters(HitTestContent, pc->boxComponentFromBox(box(1)), 0);
    ASSERT_NE(pc->getMouseNearComponent(), nullptr);
    setViewAttr("locked", 1);
    EXPECT_TRUE(pc->getPendingLines().empty());
    EXPECT_EQ(pc->getMouseNearComponent(), nullptr);
    // The part has to go back together with the component, or it would describe a box that is no
    // longer near.
    EXPECT_EQ(pc->getMouseNearPart(), HitTestNone);
}

TEST_F(ViewServices, TheDisableVeilTakesEveryClickAndFollowsTheSize)
{
    openThree();
    // JUCE finds no component at a point while the parent is invisible, so the lookups below need
    // this.
    pc->setVisible(true);
    // The point lies inside box 0, which spans 20 to 80 across and 20 to 42 down.
    const juce::Point<int> overBox(30, 30);
    ASSERT_NE(pc->getComponentAt(overBox), nullptr);
    EXPECT_NE(pc->getComponentAt(overBox), pc->getDisableScreen());
    atom on;
    atom_setlong(&on, 1);
    object_method_typed(view, gensym("disableui"), 1, &on, nullptr);
    EXPECT_EQ(pc->getComponentAt(overBox), pc->getDisableScreen());
    // The size changes while the veil is up, so the veil has to follow it without a new message.
    pc->setSize(500, 350);
    EXPECT_EQ(pc->getDisableScreen()->getBounds(), juce::Rectangle<int>(0, 0, 500, 350));
    atom_setlong(&on, 0);
    object_method_typed(view, gensym("disableui"), 1, &on, nullptr);
    EXPECT_NE(pc->getComponentAt(overBox), pc->getDisableScreen());
}

}  // namespace
