// box_sizing_component.h: one sizing handle of a selected box view, a small square at a corner or an
// edge midpoint of the box, which hands its mouse to the patcher component's sizing of the box.
#pragma once

#include "views/canvas/sizing_mode.h"
#include "views/zoom/zoomable_component.h"

namespace vorl::views {

class BoxComponent;

// A handle's side in canvas units at the zoom: never under 2 pixels.
double sizingHandleSide(double zoom);

// What every handle of one box is placed by: the box's rectangle inside its margin, half its border and
// the handle's side, all in canvas units. Reading it asks the box for its rectangle and drawing
// parameters, so a box's handles made together share one reading.
struct BoxSizingFrame {
    t_rect inner;
    double halfBorder;
    double side;

    static BoxSizingFrame of(const BoxComponent &box);
    // The handle's square at the position.
    t_rect squareAt(SizingMode position) const;
};

class BoxSizingComponent final : public ZoomableComponent, private juce::ComponentListener {
public:
    // action: what dragging the handle changes; position: where it sits. They differ when, for example, a
    // corner of a box that only grows sideways acts as an edge. The frame places the new handle.
    BoxSizingComponent(BoxComponent &box, SizingMode action, SizingMode position, const BoxSizingFrame &frame);
    ~BoxSizingComponent() override;

    BoxComponent &getBoxComponent() const { return box; }
    SizingMode getActionMode() const { return action; }
    // The handle's square for the box at the position, in canvas units: 8 units wide, or 2 pixels when
    // 8 units would be fewer.
    static t_rect getBoundsCanvasRelativeForBox(const BoxComponent &box, SizingMode position);
    t_rect getTargetBoundsCanvasRelative() const override;
    void paint(juce::Graphics &g, const juce::AffineTransform &transform) override;

    // The clue window explains the handle while the mouse is over it (with layout bubbles on).
    void mouseEnter(const juce::MouseEvent &e) override;
    void mouseExit(const juce::MouseEvent &e) override;
    void mouseDown(const juce::MouseEvent &e) override;
    void mouseDrag(const juce::MouseEvent &e) override;
    void mouseUp(const juce::MouseEvent &e) override;
    void visibilityChanged() override;

private:
    void componentMovedOrResized(juce::Component &c, bool moved, bool resized) override;

    BoxComponent &box;
    SizingMode action, position;
    // The frame given at construction, used to place the handle when it first shows; null after.
    const BoxSizingFrame *placingFrame = nullptr;
};

}  // namespace vorl::views
