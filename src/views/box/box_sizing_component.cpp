// box_sizing_component.cpp: the sizing handles of selected box views: where they sit, how they look,
// and what they hand to the patcher component.
#include "views/box/box_sizing_component.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <unordered_set>
#include <vector>

#include "patcher/boxes/jbox_redraw.h"
#include "patcher/controller/jpatcher_boxgroups.h"
#include "views/box/boxcomponent.h"
#include "views/box/sizing_cursor.h"
#include "views/glue/interface_clue.h"
#include "views/glue/listener_preferences.h"
#include "views/canvas/patcher_canvas.h"
#include "vorl/jpatcher_api.h"
#include "vorl/symbol.h"

namespace vorl::views {

// The handle's side in canvas units at the zoom: never under 2 pixels.
double sizingHandleSide(double zoom) { return zoom * 8 < 2 ? 2 / zoom : 8; }

// The action is what a drag on the handle does and sets the cursor, while the position is where it
// sits; they are passed apart, so they may differ.
BoxSizingComponent::BoxSizingComponent(BoxComponent &b, SizingMode a, SizingMode p, const BoxSizingFrame &frame)
    : ZoomableComponent(b.getPatcherComponent().getZoomController()), box(b), action(a), position(p)
{
    setWantsKeyboardFocus(false);
    // The handle lies on a layer and not inside the box, so it has to hear of the box's moves to
    // follow them. The destructor ends this.
    box.addComponentListener(this);
    setMouseCursor(sizingCursor(action));
    // Shown, the handle places itself (visibilityChanged), by the frame it was given.
    if (juce::Component *layer = box.getPatcherComponent().getHideWhenDraggingLayer()) {
        // Added hidden on purpose: setVisible then is a real change and calls visibilityChanged,
        // which places the handle.
        layer->addChildComponent(this);
        placingFrame = &frame;
        setVisible(true);
        // The frame is borrowed from the caller for the length of setVisible. Cleared here, it
        // cannot be used after it is gone, and later placings measure the box again.
        placingFrame = nullptr;
    }
}

BoxSizingComponent::~BoxSizingComponent() { box.removeComponentListener(this); }

// Gathers what the placing of any handle of the box needs, so one frame can serve several handles.
// The view's bounds include a margin on every side, which is taken off to get the box's own
// rectangle.
BoxSizingFrame BoxSizingFrame::of(const BoxComponent &box)
{
    const t_rect outer = box.getTargetBoundsCanvasRelative();
    t_jboxdrawparams params{};
    auto &self = const_cast<BoxComponent &>(box);
    jbox_getdrawparams(self.getBox(), self.getPatcherComponent().getPatcherView(), &params);
    return {{outer.x + BoxComponent::kMargin, outer.y + BoxComponent::kMargin,
             outer.width - 2 * BoxComponent::kMargin, outer.height - 2 * BoxComponent::kMargin},
            params.borderthickness / 2,
            sizingHandleSide(box.getZoomController()->getZoomFactor())};
}

// Centres the square on the middle of the border line. For a box at x 100, 50 wide, with a border
// of 2 and a side of 8, a left handle starts at 100 + 1 - 4 = 97, a right one at 100 + 50 - 1 - 4
// = 145, and one on neither side at 121.
t_rect BoxSizingFrame::squareAt(SizingMode position) const
{
    const t_rect &r = inner;
    const double c = side, b = halfBorder;
    double x = r.x + r.width / 2 - c / 2, y = r.y + r.height / 2 - c / 2;
    if (sizingMovesLeft(position))
        x = r.x + b - c / 2;
    else if (sizingMovesRight(position))
        x = r.x + r.width - b - c / 2;
    if (sizingMovesTop(position))
        y = r.y + b - c / 2;
    else if (sizingMovesBottom(position))
        y = r.y + r.height - b - c / 2;
    return {x, y, c, c};
}

t_rect BoxSizingComponent::getBoundsCanvasRelativeForBox(const BoxComponent &box, SizingMode position)
{
    return BoxSizingFrame::of(box).squareAt(position);
}

t_rect BoxSizingComponent::getTargetBoundsCanvasRelative() const
{
    // The given frame counts during construction; after that the box is measured at every call, as
    // it may have moved or changed its border or zoom.
    return placingFrame ? placingFrame->squareAt(position) : getBoundsCanvasRelativeForBox(box, position);
}

void BoxSizingComponent::paint(juce::Graphics &g, const juce::AffineTransform &transform)
{
    const double zoom = getZoomController()->getZoomFactor();
    // One unit less than sizingHandleSide, in step with its rule, so that the outline fits inside
    // the bounds: 7 from 0.5 ends at 7.5 of 8. At zoom 0.2 the side is 10 and the square 9.
    const float side = static_cast<float>(zoom * 8 < 2 ? 2 / zoom - 1 : 7);
    const juce::Rectangle<float> square(0.5f, 0.5f, side, side);
    const juce::Path path = [&] {
        juce::Path p;
        p.addRectangle(square);
        p.applyTransform(transform);
        return p;
    }();
    g.setColour(juce::Colours::white.withAlpha(0.7f));
    g.fillPath(path);
    g.setColour(juce::Colours::black.withAlpha(box.getPatcherComponent().getPresentation() ? 1.0f : 0.5f));
    // The path is already transformed, so the outline stays 1 thick at any zoom.
    g.strokePath(path, juce::PathStrokeType(1.0f));
}

void BoxSizingComponent::mouseEnter(const juce::MouseEvent &)
{
    static symbol *const jpatcher = gensym("jpatcher"), *const growbox = gensym("growbox");
    if (views_settings().layoutbubbles)
        interface_clue_writemessage(jpatcher, growbox);
}

void BoxSizingComponent::mouseExit(const juce::MouseEvent &)
{
    if (views_settings().layoutbubbles)
        interface_clue_clear(nullptr, 0);
}

void BoxSizingComponent::mouseDown(const juce::MouseEvent &e)
{
    // The handle keeps no drag state of its own. It passes the box and its action, not its
    // position, and the patcher component carries out the sizing through the drag and release that
    // follow.
    box.getPatcherComponent().mouseDown(e, &box, HitTestSizer, action, false, false);
}

void BoxSizingComponent::mouseDrag(const juce::MouseEvent &e) { box.getPatcherComponent().mouseDrag(e, &box); }

void BoxSizingComponent::mouseUp(const juce::MouseEvent &e) { box.getPatcherComponent().mouseUp(e, &box); }

// Hidden while its box is dragged, the handle is placed again only when it shows.
void BoxSizingComponent::componentMovedOrResized(juce::Component &, bool, bool)
{
    if (isVisible())
        updateComponentBounds();
}

void BoxSizingComponent::visibilityChanged()
{
    // Makes up for the box's moves that were skipped while the handle was hidden, and does the
    // first placing for the constructor.
    if (isVisible())
        updateComponentBounds();
}

}  // namespace vorl::views
