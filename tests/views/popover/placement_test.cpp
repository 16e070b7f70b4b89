// The popover's placement rules as plain arithmetic: the side it opens on for each toolbar position, with
// and without "positioninsidetoolbar"; centred on a button wider than half of it, else on the owner view
// but reaching 15 px past both ends of the button, unless it opens toward the patcher, which keeps it over
// the owner view; the arrow's tip and the size given back across the arrow's axis; brought back onto the
// screen only when under 20 px of it shows, and then off the button; the strips it grows from; the room of
// border and arrow.
#include <gtest/gtest.h>

#include "views/popover/popover_placement.h"

namespace vorl::test {
namespace {

using views::ArrowSide;
using views::PopoverPlacementRequest;
using R = juce::Rectangle<int>;
using P = juce::Point<int>;

// An owner view at (100, 100) 600 × 400; a button 30 × 20 at (300, 500) in its bottom toolbar, or at
// (700, 200) in its right toolbar.
PopoverPlacementRequest request(int bar, bool inside, P size, int offset = 0)
{
    PopoverPlacementRequest r;
    r.ownerView = {100, 100, 600, 400};
    r.button = bar == views::barRight || bar == views::barLeft ? R(700, 200, 30, 20) : R(300, 500, 30, 20);
    r.bar = bar;
    r.insideToolbar = inside;
    r.size = size;
    r.offset = offset;
    return r;
}

TEST(PopoverPlacement, TheSideAndArrowFollowTheToolbarAndPositionInsideToolbar)
{
    struct Case {
        int bar;
        bool inside;
        R bounds;
        ArrowSide arrow;
        P tip;
    };
    // A popover 50 × 30 (narrower than twice the 30-px button across, so centred on it), 3 px off it.
    const Case cases[] = {
        // Bottom toolbar: below the button, or above it inside the toolbar; centred: 300 + 15 - 25.
        {views::barBottom, false, {290, 523, 50, 30}, ArrowSide::top, {315, 520}},
        {views::barBottom, true, {290, 467, 50, 30}, ArrowSide::bottom, {315, 500}},
        {views::barTop, false, {290, 467, 50, 30}, ArrowSide::bottom, {315, 500}},
        {views::barTop, true, {290, 523, 50, 30}, ArrowSide::top, {315, 520}},
        // Right toolbar: right of the button, or left of it inside the toolbar; centred: 200 + 10 - 15.
        {views::barRight, false, {733, 195, 50, 30}, ArrowSide::left, {730, 210}},
        {views::barRight, true, {647, 195, 50, 30}, ArrowSide::right, {700, 210}},
        {views::barLeft, false, {647, 195, 50, 30}, ArrowSide::right, {700, 210}},
        {views::barLeft, true, {733, 195, 50, 30}, ArrowSide::left, {730, 210}},
    };
    for (const Case &c : cases) {
        const views::PopoverPlacement placed = views::placeNearToolbarButton(request(c.bar, c.inside, {50, 30}, 3));
        EXPECT_EQ(placed.bounds, c.bounds) << "bar " << c.bar << " inside " << c.inside;
        EXPECT_EQ(placed.arrowSide, c.arrow) << "bar " << c.bar << " inside " << c.inside;
        EXPECT_EQ(placed.arrowTip, c.tip) << "bar " << c.bar << " inside " << c.inside;
    }
}

TEST(PopoverPlacement, AnyOtherToolbarPositionOpensRightOfTheButton)
{
    for (bool inside : {false, true}) {
        PopoverPlacementRequest r = request(7, inside, {50, 30});
        r.button = {700, 200, 30, 20};
        EXPECT_EQ(views::placeNearToolbarButton(r).arrowSide, ArrowSide::left) << inside;
        EXPECT_EQ(views::placeNearToolbarButton(r).bounds.getX(), 730) << inside;
    }
}

TEST(PopoverPlacement, ANarrowPopoverCentresOnTheButtonAWideOneOnTheViewReachingPastBothButtonEnds)
{
    struct Case {
        R button;
        int width;
        int x;
        const char *why;
    };
    const Case cases[] = {
        {{300, 500, 30, 20}, 59, 286, "59 < 60: centred on the button, 300 + 15 - 29"},
        {{300, 500, 30, 20}, 60, 285, "60: centred on the view (370) but at most 300 - 15"},
        {{300, 500, 30, 20}, 200, 285, "centred on the view (300) but at most 285"},
        {{650, 500, 30, 20}, 100, 595, "centred on the view (350) reaches only 450: moved to 680 + 15 - 100"},
        {{600, 500, 30, 20}, 500, 150, "centred on the view (150) already reaches past both ends"},
    };
    for (const Case &c : cases) {
        PopoverPlacementRequest r = request(views::barBottom, false, {c.width, 40});
        r.button = c.button;
        const R b = views::placeNearToolbarButton(r).bounds;
        EXPECT_EQ(b.getX(), c.x) << c.why;
        if (2 * c.button.getWidth() <= c.width) {
            EXPECT_LE(b.getX(), c.button.getX() - views::kPopoverButtonOverhang) << c.why;
            EXPECT_GE(b.getRight(), c.button.getRight() + views::kPopoverButtonOverhang) << c.why;
        }
    }
}

TEST(PopoverPlacement, OneOpeningTowardThePatcherStaysOverTheOwnerViewAlongTheToolbar)
{
    struct Case {
        int bar;
        R button;
        P size;
        R bounds;
        const char *why;
    };
    // The owner view at (100, 100) 600 × 400, its left toolbar's buttons right of x 70, its bottom
    // toolbar's below y 500.
    const Case cases[] = {
        {views::barLeft, {70, 100, 30, 20}, {300, 330}, {100, 100, 300, 330},
         "the first button at the view's top: 15 above it would be over the menu bar"},
        {views::barLeft, {70, 480, 30, 20}, {300, 330}, {100, 170, 300, 330}, "the last button: not past the bottom"},
        {views::barLeft, {70, 200, 30, 20}, {300, 330}, {100, 135, 300, 330}, "amid the toolbar: centred on the view"},
        {views::barLeft, {70, 100, 30, 20}, {300, 450}, {100, 100, 300, 450}, "longer than the view: at its top"},
        {views::barBottom, {60, 500, 30, 20}, {200, 100}, {100, 400, 200, 100}, "left of the view: at its left"},
    };
    for (const Case &c : cases) {
        PopoverPlacementRequest r = request(c.bar, true, c.size);
        r.button = c.button;
        EXPECT_EQ(views::placeNearToolbarButton(r).bounds, c.bounds) << c.why;
        // Away from the patcher the popover reaches 15 past the button as before.
        r.insideToolbar = false;
        const R away = views::placeNearToolbarButton(r).bounds;
        if (c.bar == views::barLeft)
            EXPECT_LE(away.getY(), c.button.getY() - views::kPopoverButtonOverhang) << c.why;
        else
            EXPECT_LE(away.getX(), c.button.getX() - views::kPopoverButtonOverhang) << c.why;
    }
}

TEST(PopoverPlacement, WithTheArrowTheSizeComesBackAcrossTheArrowsAxisAndThePlaceMovesAlongIt)
{
    // 50 × 30 grows to 82 × 62 for placing, then gives back 32 across the arrow.
    PopoverPlacementRequest below = request(views::barBottom, false, {50, 30});
    below.drawArrow = true;
    const views::PopoverPlacement b = views::placeNearToolbarButton(below);
    // 2 × 30 < 82: centred on the view at 100 + 259 = 359, at most 285, so 285 + 16.
    EXPECT_EQ(b.bounds, R(301, 520, 50, 62));
    EXPECT_EQ(b.arrowTip, P(315, 520));

    PopoverPlacementRequest right = request(views::barRight, false, {50, 30});
    right.drawArrow = true;
    const views::PopoverPlacement s = views::placeNearToolbarButton(right);
    // 2 × 20 < 62: centred on the view at 269, at most 185 (185 + 62 reaches past 235); 185 + 16.
    EXPECT_EQ(s.bounds, R(730, 201, 82, 30));
    EXPECT_EQ(s.arrowTip, P(730, 210));

    PopoverPlacementRequest tiny = request(views::barBottom, false, {0, 0});
    tiny.drawArrow = true;
    tiny.arrowSize = 40;
    EXPECT_GE(views::placeNearToolbarButton(tiny).bounds.getWidth(), 0);
}

TEST(PopoverPlacement, KeepingOnScreenMovesOnlyAPopoverWithUnder20PixelsShowing)
{
    const R screen(0, 0, 1280, 800);
    struct Case {
        R bounds;
        R button;
        R expected;
        const char *why;
    };
    const Case cases[] = {
        {{1230, 100, 100, 60}, {}, {1230, 100, 100, 60}, "30 px show inside the 20-px margin: stays"},
        {{1265, 100, 100, 60}, {}, {1180, 100, 100, 60}, "15 px show: back to the right edge"},
        {{-90, 100, 100, 60}, {}, {0, 100, 100, 60}, "10 px show on the left: back to x 0"},
        {{300, 790, 100, 60}, {}, {300, 740, 100, 60}, "off the bottom"},
        {{300, -55, 100, 60}, {}, {300, 0, 100, 60}, "off the top"},
        {{100, 100, 40, 40}, {}, {100, 100, 40, 40}, "a holder 40 wide never passes, and keeps its place"},
        {{1265, 100, 100, 60}, {1200, 110, 30, 20}, {1095, 100, 100, 60}, "off the button to its left"},
        {{-90, 100, 100, 60}, {20, 110, 30, 20}, {55, 100, 100, 60}, "off the button to its right"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(views::keepOnScreen(c.bounds, screen, c.button), c.expected) << c.why;
}

TEST(PopoverPlacement, TheGrowStripsAreTheEdgesAndAnyOtherPositionTheWholeBounds)
{
    const R b(10, 20, 100, 50);
    EXPECT_EQ(views::growStrip(b, 0), R(10, 20, 1, 50));
    EXPECT_EQ(views::growStrip(b, 1), R(10, 20, 100, 1));
    EXPECT_EQ(views::growStrip(b, 2), R(109, 20, 1, 50));
    EXPECT_EQ(views::growStrip(b, 3), R(10, 69, 100, 1));
    EXPECT_EQ(views::growStrip(b, 5), b);
    EXPECT_EQ(views::growStrip(b, -1), b);
}

TEST(PopoverPlacement, TheInsetsAreTheRoundedBorderAndTheArrowOnItsSide)
{
    EXPECT_EQ(views::popoverInsets(2.6f, false, ArrowSide::left, 16), juce::BorderSize<int>(3));
    EXPECT_EQ(views::popoverInsets(1.0f, true, ArrowSide::top, 16), juce::BorderSize<int>(17, 1, 1, 1));
    EXPECT_EQ(views::popoverInsets(1.0f, true, ArrowSide::right, 16), juce::BorderSize<int>(1, 1, 1, 17));
    EXPECT_EQ(views::popoverInsets(0.0f, true, ArrowSide::bottom, 16), juce::BorderSize<int>(0, 0, 16, 0));
}

}  // namespace
}  // namespace vorl::test
