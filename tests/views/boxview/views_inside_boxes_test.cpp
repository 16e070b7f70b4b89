// A box that shows a patcher keeps one contained view per outer view, inside a box view that holds it:
// the size swaps between shown and hidden, the nine attributes and their enabling, the holder's outline,
// click-through and the drag that scrolls the contents.
#include <gtest/gtest.h>

#include <juce_gui_basics/juce_gui_basics.h>

#include "patcher/boxes/jpatcher_boxnotify.h"
#include "prefs/preferences/preferences.h"
#include "views/boxview/bpatcher_fixture.h"
#include "views/boxview/jboxview.h"
#include "views/box/viewholder_boxcomponent.h"
#include "views/patchercomponent/patchercomponent.h"
#include "views/patcherview/patcherview.h"
#include "vorl/attribute.h"
#include "vorl/jpatcher_api.h"
#include "vorl/message.h"
#include "vorl/symbol.h"

namespace vorl::test {

namespace {

using vorl::views::jboxview_find_containedview;
using vorl::views::PatcherComponent;
using vorl::views::ViewHolderBoxComponent;

// The tests type boxes into the fixture's patcher, open outer views on it and reach the native
// components through pc(). A box has a patching and a presentation rect, and size() reads either,
// since a visibility change is followed in both.
class ViewsInsideBoxes : public BpatcherTest {
protected:
    t_jbox *jb(object *box) const { return reinterpret_cast<t_jbox *>(box); }
    PatcherComponent *pc(object *v) const { return reinterpret_cast<_patcherview *>(v)->patchercomponent; }
    t_rect size(object *box, bool presentation = false) const
    {
        t_rect r{};
        if (presentation)
            jbox_get_presentation_rect(jb(box), &r);
        else
            jbox_get_patching_rect(jb(box), &r);
        return r;
    }
    // A bpatcher keeps "viewvisibility" to itself; a box class that shows the change tells its patcher,
    // as done here.
    void set_visibility(object *box, long on)
    {
        // The notification names the box and the kind of change but not the new value, so the
        // attribute has to be set first; the other way round a listener would read the old state.
        object_attr_setlong(box, gensym("viewvisibility"), on);
        jpatcher_boxnotify(reinterpret_cast<_jpatcher *>(parent), jb(box), gensym("viewvisibilitychanged"));
    }
};

// Contained views are looked up by box and outer view together, so two outer views on one box must
// give two different contained views, each locked from the start and shown by its own holder.
TEST_F(ViewsInsideBoxes, EachOuterViewGetsAHolderWithItsOwnContainedView)
{
    object *box = typed("bpatcher foo");
    object *first = view(), *second = view();
    for (object *v : {first, second}) {
        auto *holder = dynamic_cast<ViewHolderBoxComponent *>(pc(v)->boxComponentFromBox(box));
        ASSERT_NE(holder, nullptr);
        EXPECT_TRUE(holder->doesDisplayPatcherView());
        object *contained = jboxview_find_containedview(jb(box), v);
        ASSERT_NE(contained, nullptr);
        EXPECT_EQ(object_attr_getlong(contained, gensym("locked")), 1);
        EXPECT_EQ(holder->getContainedComponent(), pc(contained)) << "the contained view shows inside the holder";
    }
    EXPECT_NE(jboxview_find_containedview(jb(box), first), jboxview_find_containedview(jb(box), second));
    // The outer view that goes takes its contained view with it (the fixture counts the views).
    object_free(first);
    views.erase(views.begin());
    EXPECT_EQ(jboxview_find_containedview(jb(box), first), nullptr);
}

// No outer view is made, so the size change is asked for by a direct call. With no hidden size
// stored yet, the box keeps its width and its height becomes 0.
TEST_F(ViewsInsideBoxes, HidingAViewNeverShownKeepsTheWidthAndFoldsTheHeight)
{
    object *box = typed("bpatcher foo");
    const t_rect before = size(box);
    set_visibility(box, 0);
    vorl::views::jboxview_viewvisibilitychanged(jb(box));
    EXPECT_EQ(size(box).width, before.width);
    EXPECT_EQ(size(box).height, 0);
}

// With two outer views each hears of the change; the sizes swap once.
TEST_F(ViewsInsideBoxes, ShowingAndHidingTwiceGivesTheSameSizesBack)
{
    object *box = typed("bpatcher foo");
    view();
    view();
    t_rect shown = size(box), shown_presentation = size(box, true);
    // If each of the two outer views swapped the sizes, the second swap would undo the first and
    // the box would have its shown height again here.
    set_visibility(box, 0);
    t_rect hidden = size(box), hidden_presentation = size(box, true);
    EXPECT_EQ(hidden.height, 0) << "never shown through a swap, the box folds";
    // The first round brings back the shown size and then the hidden one; the second repeats this,
    // so that a size lost or overwritten during a swap would show up.
    for (int round = 0; round < 2; ++round) {
        set_visibility(box, 1);
        EXPECT_EQ(size(box).width, shown.width) << round;
        EXPECT_EQ(size(box).height, shown.height) << round;
        EXPECT_EQ(size(box, true).height, shown_presentation.height) << round;
        set_visibility(box, 0);
        EXPECT_EQ(size(box).width, hidden.width) << round;
        EXPECT_EQ(size(box).height, hidden.height) << round;
        EXPECT_EQ(size(box, true).height, hidden_presentation.height) << round;
    }
}

TEST_F(ViewsInsideBoxes, AttributesAreEnabledWithTheViewAndOffsetNeedsTwoValues)
{
    object *box = typed("bpatcher foo");
    set_visibility(box, 0);
    for (const char *name : {"offset", "clickthrough", "lockeddragscroll", "border", "bgmode"})
        EXPECT_EQ(object_attr_getdisabled(box, gensym(name)), 1) << name;
    // Were this one disabled along with the others, the box could not be shown again through it.
    EXPECT_EQ(object_attr_getdisabled(box, gensym("viewvisibility")), 0);
    set_visibility(box, 1);
    EXPECT_EQ(object_attr_getdisabled(box, gensym("offset")), 0);

    double offset[2]{};
    // A single value is not taken as x alone: both parts stay 0. Two values are stored as given,
    // negative ones too.
    object_attr_setfloat(box, gensym("offset"), 5.0);
    object_attr_getdouble_array(box, gensym("offset"), 2, offset);
    EXPECT_EQ(offset[0], 0);
    EXPECT_EQ(offset[1], 0);
    double moved[2]{5, -3};
    object_attr_setdouble_array(box, gensym("offset"), 2, moved);
    object_attr_getdouble_array(box, gensym("offset"), 2, offset);
    EXPECT_EQ(offset[0], 5);
    EXPECT_EQ(offset[1], -3);

    // bgcolor is enabled just in mode 2: the loop expects 1, 1, 0 and 1 for modes 0, 1, 2 and 0,
    // and the closing 0 checks that leaving mode 2 disables it again.
    for (long mode : {0L, 1L, 2L, 0L}) {
        object_attr_setlong(box, gensym("bgmode"), mode);
        EXPECT_EQ(object_attr_getdisabled(box, gensym("bgcolor")), mode == 2 ? 0 : 1) << mode;
    }
}

// The holder paints no box: only a light-blue outline inside the margin while unlocked.
TEST_F(ViewsInsideBoxes, TheHolderPaintsOnlyAnOutlineWhileUnlocked)
{
    object *box = typed("bpatcher foo");
    object *v = view();
    auto *holder = dynamic_cast<ViewHolderBoxComponent *>(pc(v)->boxComponentFromBox(box));
    ASSERT_NE(holder, nullptr);
    // The image starts out fully transparent, so a sampled pixel with any alpha must have come
    // from the holder's paint.
    juce::Image image(juce::Image::ARGB, holder->getWidth(), holder->getHeight(), true);
    {
        juce::Graphics g(image);
        holder->paint(g, {});
    }
    for (int y = 0; y < image.getHeight(); y += 5)
        for (int x = 0; x < image.getWidth(); x += 5)
            ASSERT_EQ(image.getPixelAt(x, y).getAlpha(), 0) << "nothing at " << x << ", " << y;
    // Each call sets the outer view's lock and paints on a fresh image, so the unlocked outline
    // cannot linger into the locked result. Pixel (7, 40) lies on the box's left edge, as the
    // holder begins 7 units before it.
    const auto outline = [&](bool locked) {
        object_attr_setlong(v, gensym("locked"), locked);
        juce::Image over(juce::Image::ARGB, holder->getWidth(), holder->getHeight(), true);
        juce::Graphics g(over);
        holder->ViewHolderBoxComponent::paintOverChildren(g, {});
        return over.getPixelAt(7, 40);
    };
    EXPECT_EQ(outline(false), juce::Colour(173, 216, 230));
    EXPECT_EQ(outline(true).getAlpha(), 0);
}

// The trigger spot is (20, 60) within the box, 10 units right of and below the trigger's corner at
// (10, 50); the empty spot is (150, 20). The sums hold while the contents are not scrolled.
TEST_F(ViewsInsideBoxes, ALockedClickThroughHolderLetsEmptySpotsThrough)
{
    object *box = typed("bpatcher foo");
    object *v = view();
    object_attr_setlong(v, gensym("locked"), 1);
    auto *holder = dynamic_cast<ViewHolderBoxComponent *>(pc(v)->boxComponentFromBox(box));
    ASSERT_NE(holder, nullptr);
    // The trigger of foo lies at (10, 50); the holder's origin is 7 units before the box.
    const int at_trigger_x = 7 + 20, at_trigger_y = 7 + 60, empty_x = 7 + 150, empty_y = 7 + 20;
    EXPECT_TRUE(holder->hitTest(empty_x, empty_y)) << "without click-through the box takes it";
    object_attr_setlong(box, gensym("clickthrough"), 1);
    EXPECT_FALSE(holder->hitTest(empty_x, empty_y));
    EXPECT_TRUE(holder->hitTest(at_trigger_x, at_trigger_y));
}

// The drag needs both keys and a mode that suits the lock: mode 0 scrolls in an unlocked view but
// not in a locked one, mode 1 scrolls in a locked one, and mode 2 in neither.
TEST_F(ViewsInsideBoxes, CommandShiftDragsMoveTheContentsAsDragScrollingAllows)
{
    constexpr long command = 0x1, shift = 0x2;
    struct Case {
        bool locked;
        long mode;
        long modifiers;
        bool moves;
    } cases[] = {
        {true, 1, command | shift, true},  {true, 0, command | shift, false}, {true, 2, command | shift, false},
        {false, 0, command | shift, true}, {false, 2, command | shift, false}, {true, 1, command, false},
        {true, 1, shift, false},
    };
    object *box = typed("bpatcher foo");
    object *v = view();
    for (const Case &c : cases) {
        double zero[2]{0, 0};
        // A drag changes the stored offset, so each case starts again from 0.
        object_attr_setdouble_array(box, gensym("offset"), 2, zero);
        object_attr_setlong(v, gensym("locked"), c.locked);
        object_attr_setlong(box, gensym("lockeddragscroll"), c.mode);
        // The modifiers are passed with the press alone, so the press decides whether the drag
        // scrolls. From (10, 10) to (25, 4) the offset moves by 25 - 10 = 15 and 4 - 10 = -6; the
        // mouse-up ends the gesture before the next case.
        vorl::views::jboxview_mousedown(jb(box), v, c.modifiers, {10, 10});
        vorl::views::jboxview_mousedrag(jb(box), v, {25, 4});
        vorl::views::jboxview_mouseup(jb(box), v);
        double offset[2]{};
        object_attr_getdouble_array(box, gensym("offset"), 2, offset);
        EXPECT_EQ(offset[0], c.moves ? 15 : 0) << c.locked << " " << c.mode << " " << c.modifiers;
        EXPECT_EQ(offset[1], c.moves ? -6 : 0) << c.locked << " " << c.mode << " " << c.modifiers;
    }
}

// The nested patcher component, while locked, leaves to its holder the presses that scroll the
// contents (Command and Shift, with drag scrolling in locked views) and help clicks (Option, when help
// opens in locked patchers); every other press it takes itself.
TEST_F(ViewsInsideBoxes, ALockedNestedCanvasLetsTheHoldersGesturesThrough)
{
    using Mods = juce::ModifierKeys;
    const Mods commandShift(Mods::commandModifier | Mods::shiftModifier), option(Mods::altModifier);
    struct Case {
        bool locked;
        long mode;
        bool help;
        Mods mods;
        // What hitTest must return: false lets the press fall to the holder behind, true keeps it
        // in the nested canvas.
        bool takes;
    } cases[] = {
        {true, 1, false, commandShift, false},
        {true, 0, false, commandShift, true},
        {true, 2, false, commandShift, true},
        {false, 1, false, commandShift, true},
        {true, 1, false, Mods(Mods::commandModifier), true},
        {true, 0, true, option, false},
        {true, 0, false, option, true},
        {false, 0, true, option, true},
        {true, 1, true, Mods(), true},
    };
    preferences_define("helpinlockedpatchers", "long", "Help in Locked Patchers", nullptr, "Patching", 0, nullptr,
                       nullptr, 0);
    object *box = typed("bpatcher foo");
    object *contained = jboxview_find_containedview(jb(box), view());
    ASSERT_NE(contained, nullptr);
    PatcherComponent *inner = pc(contained);
    ASSERT_NE(dynamic_cast<ViewHolderBoxComponent *>(inner->getParentComponent()), nullptr);
    for (const Case &c : cases) {
        object_attr_setlong(contained, gensym("locked"), c.locked);
        object_attr_setlong(box, gensym("lockeddragscroll"), c.mode);
        preferences_setlong("helpinlockedpatchers", c.help);
        // hitTest is given a point and no keys, so the keys held are set in the toolkit's global
        // state.
        juce::ModifierKeys::currentModifiers = c.mods;
        EXPECT_EQ(inner->hitTest(1, 1), c.takes)
            << c.locked << " " << c.mode << " " << c.help << " " << c.mods.getRawFlags();
    }
    // The modifiers and the preference outlive the loop, so both are put back; the loop checks
    // with EXPECT, so a failed case still gets here.
    juce::ModifierKeys::currentModifiers = {};
    preferences_setlong("helpinlockedpatchers", 0);
}

}  // namespace

}  // namespace vorl::test
