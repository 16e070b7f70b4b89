// Zooming a patcher view: one step through the zoom table in or out, the ends of the table, a factor
// that rounds to the current percentage, and pinches that snap just above multiples of 50 % and build
// on each other while they follow closely.
#include <gtest/gtest.h>

#include <cmath>

#include "views/patcherview/patcherview_geometry.h"
#include "views/patcherview/patcherview_zoomsteps.h"
#include "views/support/connect_fixture.h"
#include "kernel/core/init.h"
#include "vorl/core.h"

namespace vorl::test {
namespace {

// Runs its tests as the editor target: SetUp exchanges the target flags and keeps the earlier
// ones, and TearDown puts those back, so a test may change the flags freely in between.
class ZoomSteps : public ConnectCanvas {
protected:
    void SetUp() override
    {
        ConnectCanvas::SetUp();
        flags = vorl_target_flags_exchange(VORL_TARGET_EDITOR);
    }
    void TearDown() override
    {
        vorl_target_flags_exchange(flags);
        ConnectCanvas::TearDown();
    }
    // Rounded to whole percent, so 1.004 also reads as 100; a test that must tell such factors
    // apart compares the factor itself.
    int percent() const { return static_cast<int>(std::lround(pc->getZoomController()->getZoomFactor() * 100)); }
    void pinch(float scale)
    {
        pc->mouseMagnify(event(pc, {50, 50}, {}, 0, false), scale);
    }

    int flags = 0;
};

TEST_F(ZoomSteps, AStepGoesToTheEndOfItsRangeOrPastIt)
{
    int count = 0;
    int *table = nullptr;
    views::patcherview_get_zoomtable(nullptr, &count, &table);
    struct Case {
        int from;
        bool in;
        int to;
    };
    // 350 lies between the entries 300 and 400, so in gives 400 and out gives 300. 10 lies below
    // the lowest entry, 25: in climbs to it, while out stays at 10 and isn't raised to 25.
    for (const Case c : {Case{100, true, 125}, Case{110, true, 125}, Case{125, true, 150}, Case{350, true, 400},
                         Case{300, true, 400}, Case{25, true, 50}, Case{400, true, 400}, Case{110, false, 100},
                         Case{100, false, 75}, Case{50, false, 25}, Case{350, false, 300}, Case{25, false, 25},
                         Case{10, true, 25}, Case{10, false, 10}})
        EXPECT_EQ(views::zoomStepPercent(table, count, c.from, c.in), c.to) << c.from << (c.in ? " in" : " out");
}

TEST_F(ZoomSteps, TheViewStepsAndStaysAtTheEndsOfTheTable)
{
    open({{20, 20, 60, 22}}, 300, 200);
    patcherview_zoom_aroundpoint(view, 1, nullptr, 0);
    EXPECT_EQ(percent(), 125);
    // A last argument other than 0 is the factor to go to, here 25 %; with 0 the view takes one
    // step through the table in the direction of the second argument.
    patcherview_zoom_aroundpoint(view, 0, nullptr, 0.25);
    patcherview_zoom_aroundpoint(view, 0, nullptr, 0);
    EXPECT_EQ(percent(), 25) << "out at 25 % changes nothing";
    patcherview_zoom_aroundpoint(view, 1, nullptr, 4);
    patcherview_zoom_aroundpoint(view, 1, nullptr, 0);
    EXPECT_EQ(percent(), 400) << "in at 400 % changes nothing";
    patcherview_zoom_aroundpoint(view, 1, nullptr, 1);
    patcherview_zoom_aroundpoint(view, 1, nullptr, 1.004);
    EXPECT_DOUBLE_EQ(pc->getZoomController()->getZoomFactor(), 1.0) << "1.004 rounds to 100 %";
}

TEST_F(ZoomSteps, OnlyEditorTargetsZoomAroundAPoint)
{
    open({{20, 20, 60, 22}}, 300, 200);
    // Changed only after the view is open; TearDown restores the flags saved before SetUp,
    // whatever is set here.
    vorl_target_flags_exchange(VORL_TARGET_RUNTIME);
    patcherview_zoom_aroundpoint(view, 1, nullptr, 0);
    EXPECT_EQ(percent(), 100);
}

TEST_F(ZoomSteps, APinchSnapsJustAboveAMultipleOfFiftyPercent)
{
    struct Case {
        float scale;
        int percent;
    };
    // 2.04 drops to 200, but 1.96 stays at 196: a factor just below a multiple isn't pulled up to
    // it.
    for (const Case c : {Case{2.04f, 200}, Case{1.96f, 196}}) {
        open({{20, 20, 60, 22}}, 300, 200);
        pinch(c.scale);
        EXPECT_EQ(percent(), c.percent) << c.scale;
        // Each scale needs a fresh view at 100 % with no earlier pinch to build on. The closing
        // SetUp pairs with the TearDown the framework runs after the test.
        TearDown();
        SetUp();
    }
}

TEST_F(ZoomSteps, PinchesInQuickSuccessionBuildOnTheUnsnappedFactor)
{
    open({{20, 20, 60, 22}}, 300, 200);
    pinch(1.1f);
    EXPECT_EQ(percent(), 100) << "1.1 snaps back";
    pinch(1.1f);
    // 1.1 times 1.1 is 1.21. Had the second pinch started from the snapped 1.0, it would have
    // reached 1.1 and snapped back to 100 again.
    EXPECT_EQ(percent(), 121);
}

TEST_F(ZoomSteps, ALockedViewIgnoresPinches)
{
    open({{20, 20, 60, 22}}, 300, 200);
    setViewAttr("locked", 1);
    pinch(2.0f);
    EXPECT_EQ(percent(), 100);
}

}  // namespace
}  // namespace vorl::test
