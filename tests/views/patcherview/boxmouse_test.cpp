// Presses on box views in an unlocked view: Command gives the press to the object unless the box
// ignores clicks; with "autolockunselected" an unselected box's content press goes to its object, and
// with Shift or Option it selects the box instead; a press on an outlet makes a plain cord, or with
// Shift a segmented one while "segpatchcords" is off; Shift-click deselects at the release only what
// the press did not select.
#include <gtest/gtest.h>

#include "views/patcherview/jbox_hittest.h"
#include "views/support/connect_fixture.h"
#include "vorl/attribute.h"
#include "vorl/symbol.h"

namespace vorl::test {
namespace {

const juce::ModifierKeys kShift(juce::ModifierKeys::shiftModifier);
const juce::ModifierKeys kOption(juce::ModifierKeys::altModifier);
const juce::ModifierKeys kCommand(juce::ModifierKeys::commandModifier);

class BoxMouse : public ConnectCanvas {
protected:
    bool selected(int n) const { return viewOf(n)->isSelected(); }
};

TEST_F(BoxMouse, ACommandPressGoesToTheObjectUnlessTheBoxIgnoresClicks)
{
    for (long ignoreclick : {0, 1}) {
        open({{20, 20, 60, 22}}, 300, 200);
        object_attr_setlong(box(0), gensym("ignoreclick"), ignoreclick);
        EXPECT_EQ(pressGoesToObject(0, middle(0), kCommand), ignoreclick == 0) << "ignoreclick " << ignoreclick;
        EXPECT_FALSE(pc->getMouseIsDown());
        TearDown();
        SetUp();
    }
}

TEST_F(BoxMouse, UnselectedBoxesThatLockThemselvesTakeThePressUnlessShiftOrOption)
{
    struct Case {
        juce::ModifierKeys mods;
        bool toObject;
    };
    for (const Case c : {Case{{}, true}, Case{kShift, false}, Case{kOption, false}}) {
        // A box whose object takes presses, which "+ 1" does not.
        openProbe(kMouseProbe, false);
        setViewAttr("autolockunselected", 1);
        EXPECT_EQ(pressGoesToObject(0, middle(0), c.mods), c.toObject) << c.mods.getRawFlags();
        EXPECT_EQ(selected(0), !c.toObject) << c.mods.getRawFlags();
        TearDown();
        SetUp();
    }
}

TEST_F(BoxMouse, ShiftMakesASegmentedCordWhileTheSegmentedPreferenceIsOff)
{
    for (bool shift : {false, true}) {
        open({{20, 20, 60, 22}, {20, 100, 60, 22}}, 300, 200);
        press(0, iolet(0, 0, true), shift ? kShift : juce::ModifierKeys());
        ASSERT_EQ(pc->getPendingLines().size(), 1u);
        EXPECT_EQ(pc->getSegmentedPatchlines(), shift);
        pc->abandonPendingLine(true);
        release(iolet(0, 0, true));
        TearDown();
        SetUp();
    }
}

TEST_F(BoxMouse, AShiftClickDeselectsOnlyABoxThePressDidNotSelect)
{
    open({{20, 20, 60, 22}, {120, 20, 60, 22}}, 300, 200);
    pc->getSelectedBoxes().selectOnly(viewOf(0));
    press(1, middle(1), kShift);
    release(middle(1), kShift);
    EXPECT_TRUE(selected(0));
    EXPECT_TRUE(selected(1)) << "selected at the press, kept at the release";
    press(0, middle(0), kShift);
    EXPECT_TRUE(selected(0));
    release(middle(0), kShift);
    EXPECT_FALSE(selected(0)) << "already selected: deselected at the release";
}

TEST_F(BoxMouse, AReleaseWithNoPressAnswersTheLockAndChangesNothing)
{
    for (long locked : {0, 1}) {
        open({{20, 20, 60, 22}}, 300, 200);
        setViewAttr("locked", locked);
        const juce::MouseEvent e = event(viewOf(0), middle(0), {}, 1, false);
        EXPECT_EQ(pc->mouseUp(e, viewOf(0)), locked == 1);
        EXPECT_FALSE(pc->getMouseIsDown());
        TearDown();
        SetUp();
    }
}

}  // namespace
}  // namespace vorl::test
