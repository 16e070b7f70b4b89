// pending_outlet_calls_component.h: the badge beside an outlet of a box that shows how many calls the
// debugger holds back there. A release on its cross discards them; the badge follows its box view.
#pragma once

#include "views/zoom/zoomable_component.h"

namespace vorl::views {

class BoxComponent;

class PendingOutletCallsComponent final : public ZoomableComponent, private juce::ComponentListener {
public:
    // The cross's square, in canvas units, from the badge's corner along both axes.
    static constexpr double kCrossSize = 12.0;

    PendingOutletCallsComponent(BoxComponent *box, long outlet);
    ~PendingOutletCallsComponent() override;

    // Below and right of the outlet's lower right corner; empty once the box view has gone.
    t_rect getTargetBoundsCanvasRelative() const override;
    void paint(juce::Graphics &g, const juce::AffineTransform &transform) override;
    void mouseExit(const juce::MouseEvent &e) override;
    void mouseDown(const juce::MouseEvent &e) override;
    void mouseDrag(const juce::MouseEvent &e) override;
    // A release on the cross discards the outlet's waiting calls and the box view deletes the badge.
    void mouseUp(const juce::MouseEvent &e) override;

    long getOutlet() const { return outlet; }
    bool getPressed() const { return pressed; }
    // Where the cross starts along each axis, in canvas units.
    double crossOffset() const { return badgeHeight / 2.0 - 6.0; }

private:
    void componentMovedOrResized(juce::Component &c, bool moved, bool resized) override;
    void componentBeingDeleted(juce::Component &c) override;

    bool pressed = false;
    BoxComponent *box;
    juce::Font font;
    long outlet;
    int badgeHeight;
};

}  // namespace vorl::views
