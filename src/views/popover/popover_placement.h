// popover_placement.h: where a popover goes, worked out without any window: beside its toolbar button
// (the side away from the patcher, or toward it inside the toolbar; centred on the button when it is
// narrow, else on the owner view while reaching past both button ends; one opening toward the patcher
// kept over the owner view along the toolbar), back onto the screen when it
// was left almost wholly off it, the one-pixel strip it grows from or shrinks to, and the room its
// border and arrow take around the patcher.
#pragma once

#include <juce_graphics/juce_graphics.h>

namespace vorl::views {

// The sides of a popover that can carry its arrow.
enum class ArrowSide { top = 0, left = 1, bottom = 2, right = 3 };

// The toolbar positions a button can sit in.
enum ToolbarBar { barBottom = 0, barTop = 1, barLeft = 2, barRight = 3 };

struct PopoverPlacementRequest {
    juce::Rectangle<int> ownerView;  // the owner view's rectangle on the screen
    juce::Rectangle<int> button;     // the toolbar button's screen bounds
    int bar = barBottom;             // the position of the toolbar that holds the button
    juce::Point<int> size;           // the holder's size now
    bool drawArrow = false;
    int arrowSize = 16;
    int offset = 0;  // the gap between button and popover
    bool insideToolbar = false;
};

struct PopoverPlacement {
    juce::Rectangle<int> bounds;
    ArrowSide arrowSide = ArrowSide::top;
    juce::Point<int> arrowTip;  // on the screen
};

// How far past each end of a narrow button a popover centred on its owner view still reaches.
inline constexpr int kPopoverButtonOverhang = 15;
// How much of a popover must show on its display (inside its bounds reduced by this on every side).
inline constexpr int kPopoverVisibleMargin = 20;
// The gap to the button when a popover brought back onto the screen moves off it.
inline constexpr int kPopoverButtonGap = 5;

PopoverPlacement placeNearToolbarButton(const PopoverPlacementRequest &request);

// The bounds brought back onto the user area when less than their inner part (reduced by 20 on each
// side) shows there, moved off the button (when both have a size) to its right where they fit, else its
// left.
juce::Rectangle<int> keepOnScreen(juce::Rectangle<int> bounds, juce::Rectangle<int> userArea,
                                  juce::Rectangle<int> button);

// The one-pixel strip of the bounds that a growing popover starts from: 0 the left edge, 1 the top, 2 the
// right, 3 the bottom; any other position gives the bounds themselves.
juce::Rectangle<int> growStrip(juce::Rectangle<int> bounds, int growPosition);

// The room around the patcher: the border thickness rounded on every side, with the arrow's size added
// on the arrow's side when it is drawn.
juce::BorderSize<int> popoverInsets(float borderThickness, bool drawArrow, ArrowSide side, int arrowSize);

}  // namespace vorl::views
