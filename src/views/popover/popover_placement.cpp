// popover_placement.cpp: the popover's placement rules as plain arithmetic on rectangles.
#include "views/popover/popover_placement.h"

#include <algorithm>

namespace vorl::views {

namespace {

// The side of the button the popover opens on; its arrow sits on the opposite side, so a popover
// below the button carries the arrow on top.
enum class Side { below, above, right, left };

// Outside the toolbar the popover opens away from the patcher, so a bottom bar gives below;
// insideToolbar flips each of the four cases. An unknown position gives right whatever the flag
// says.
Side sideFor(int bar, bool insideToolbar)
{
    switch (bar) {
    case barBottom: return insideToolbar ? Side::above : Side::below;
    case barTop: return insideToolbar ? Side::below : Side::above;
    case barLeft: return insideToolbar ? Side::right : Side::left;
    case barRight: return insideToolbar ? Side::left : Side::right;
    default: return Side::right;
    }
}

// The coordinate across the opening direction: centred on a button wider than half the popover, else on
// the owner view but reaching past both ends of the button.
int across(int buttonStart, int buttonLength, int length, int viewStart, int viewLength)
{
    // A button 100 wide at 200 with a popover 150 long takes this branch and starts at 200 + 50 -
    // 75 = 175.
    if (2 * buttonLength > length)
        return buttonStart + buttonLength / 2 - length / 2;
    // With a view from 0 to 1000 and a popover 300 long, centring gives 350. A button at 100, 30
    // wide, pulls that back to 85; one at 900 pushes it to 945 - 300 = 645. The far end is checked
    // last, so it wins when the popover is too short to overhang both ends.
    int at = viewStart + (viewLength - length) / 2;
    at = std::min(at, buttonStart - kPopoverButtonOverhang);
    if (at + length < buttonStart + buttonLength + kPopoverButtonOverhang)
        at = buttonStart + buttonLength + kPopoverButtonOverhang - length;
    return at;
}

// A popover opening toward the patcher lies over the owner view: reaching past the view's ends along the
// toolbar it would cover the window's other parts (the menu bar, above a side toolbar's first button).
// One longer than the view starts at the view's start.
int overView(int at, int length, int viewStart, int viewLength)
{
    // A view without length is what a request without an owner view carries, so there is nothing
    // to stay over.
    if (viewLength <= 0)
        return at;
    // The max must be outermost: for a view of 400 at 100 and a popover of 500, the min gives at
    // most 0 and the max then puts it at 100.
    return std::max(viewStart, std::min(at, viewStart + viewLength - length));
}

}  // namespace

PopoverPlacement placeNearToolbarButton(const PopoverPlacementRequest &r)
{
    const juce::Rectangle<int> &b = r.button;
    // An arrow that is not drawn takes no room, so every later use of this value drops out.
    const int arrow = r.drawArrow ? r.arrowSize : 0;
    const int w = r.size.x + 2 * arrow, h = r.size.y + 2 * arrow;
    PopoverPlacement out;
    int x = 0, y = 0;
    const Side side = sideFor(r.bar, r.insideToolbar);
    if (side == Side::below || side == Side::above) {
        if (side == Side::below) {
            y = b.getBottom() + r.offset;
            out.arrowSide = ArrowSide::top;
            out.arrowTip.y = b.getBottom();
        } else {
            y = b.getY() - h - r.offset;
            out.arrowSide = ArrowSide::bottom;
            out.arrowTip.y = b.getY();
        }
        x = across(b.getX(), b.getWidth(), w, r.ownerView.getX(), r.ownerView.getWidth());
        // Only the popover moves here; the arrow tip stays on the middle of the button.
        if (r.insideToolbar)
            x = overView(x, w, r.ownerView.getX(), r.ownerView.getWidth());
        out.arrowTip.x = b.getX() + b.getWidth() / 2;
    } else {
        if (side == Side::right) {
            x = b.getRight() + r.offset;
            out.arrowSide = ArrowSide::left;
            out.arrowTip.x = b.getRight();
        } else {
            x = b.getX() - w - r.offset;
            out.arrowSide = ArrowSide::right;
            out.arrowTip.x = b.getX();
        }
        y = across(b.getY(), b.getHeight(), h, r.ownerView.getY(), r.ownerView.getHeight());
        if (r.insideToolbar)
            y = overView(y, h, r.ownerView.getY(), r.ownerView.getHeight());
        out.arrowTip.y = b.getY() + b.getHeight() / 2;
    }
    int width = w, height = h;
    // The arrow's room was added on both axes, but the axis along the button needs none. With a
    // size of 300 by 200 and an arrow of 16, w is 332; below the button the width goes back to 300
    // and x moves right by 16, which keeps the centre.
    if (r.drawArrow) {
        if (out.arrowSide == ArrowSide::top || out.arrowSide == ArrowSide::bottom) {
            width = std::max(0, w - 2 * arrow);
            x += arrow;
        } else {
            height = std::max(0, h - 2 * arrow);
            y += arrow;
        }
    }
    out.bounds = {x, y, width, height};
    return out;
}

juce::Rectangle<int> keepOnScreen(juce::Rectangle<int> bounds, juce::Rectangle<int> userArea,
                                  juce::Rectangle<int> button)
{
    // A popover 300 wide at 1899 on an area ending at 1920 has its inner part start at 1919 and
    // stays; at 1900 it is moved to 1620. One that is 40 or less wide or high has no inner part
    // and always goes on to the steps below.
    if (bounds.reduced(kPopoverVisibleMargin).intersects(userArea))
        return bounds;
    int x = bounds.getRight() > userArea.getRight() ? userArea.getRight() - bounds.getWidth() : bounds.getX();
    // The left and top edges are applied last, so a popover larger than the area starts at the
    // area's corner.
    x = std::max(x, userArea.getX());
    int y = bounds.getBottom() > userArea.getBottom() ? userArea.getBottom() - bounds.getHeight() : bounds.getY();
    y = std::max(y, userArea.getY());
    bounds.setPosition(x, y);
    // Being moved back can put the popover over its button. For a button from 1880 to 1910 and a
    // width of 300, the right side would end at 2215, past 1920, so x becomes 1880 - 300 - 5 =
    // 1575. An empty button means none was found.
    if (!bounds.isEmpty() && !button.isEmpty() && bounds.intersects(button)) {
        const int right = button.getRight() + kPopoverButtonGap;
        bounds.setX(right + bounds.getWidth() < userArea.getRight() ? right
                                                                    : button.getX() - bounds.getWidth() - kPopoverButtonGap);
    }
    return bounds;
}

juce::Rectangle<int> growStrip(juce::Rectangle<int> b, int growPosition)
{
    // Each strip lies on an edge of the bounds, so the opposite edge is the one that moves while
    // growing. Positions 2 and 3 move the left or top edge and so keep the right or bottom edge in
    // place.
    switch (growPosition) {
    case 0: return b.withWidth(1);
    case 1: return b.withHeight(1);
    case 2: return b.withLeft(b.getRight() - 1);
    case 3: return b.withTop(b.getBottom() - 1);
    default: return b;
    }
}

juce::BorderSize<int> popoverInsets(float borderThickness, bool drawArrow, ArrowSide side, int arrowSize)
{
    const int t = juce::roundToInt(borderThickness);
    juce::BorderSize<int> insets(t);
    if (!drawArrow)
        return insets;
    // The arrow's room comes on top of the border: thickness 3 and an arrow of 16 on the left give
    // 19 there and 3 on the other sides.
    switch (side) {
    case ArrowSide::top: insets.setTop(t + arrowSize); break;
    case ArrowSide::left: insets.setLeft(t + arrowSize); break;
    case ArrowSide::bottom: insets.setBottom(t + arrowSize); break;
    case ArrowSide::right: insets.setRight(t + arrowSize); break;
    }
    return insets;
}

}  // namespace vorl::views
