// param_connection_component.h: the overlay that shows, while the mouse is over a box, which box a
// parameter connector links it to: an outline around the source box, a connector of three straight
// runs, and a frame around the target box with a label naming the parameter.
#pragma once

#include "views/zoom/zoomable_component.h"
#include "vorl/object.h"
#include "vorl/symbol.h"

namespace vorl::views {

class BoxComponent;
class PatcherCanvas;

class ParamConnectionComponent final : public ZoomableComponent, private juce::ComponentListener {
public:
    // Units the connector rises above the higher of two overlapping boxes.
    static constexpr double kRise = 25.0;

    ParamConnectionComponent(PatcherCanvas &owner, BoxComponent *box, object *target, symbol *name);
    ~ParamConnectionComponent() override;

    // Around the outline; empty without a target box.
    t_rect getTargetBoundsCanvasRelative() const override;
    void paint(juce::Graphics &g, const juce::AffineTransform &transform) override;
    // Builds the outline and label paths (canvas units) for the source and target rectangles; placing the
    // component builds them anew.
    void createPath(t_rect source, t_rect target) const;

    const juce::Path &getOutline() const { return outline; }
    // Where a canvas point lies in the paths' coordinates.
    juce::Point<float> canvasToPath(double x, double y) const;

private:
    void componentMovedOrResized(juce::Component &c, bool moved, bool resized) override;
    void componentBeingDeleted(juce::Component &c) override;

    PatcherCanvas &owner;
    BoxComponent *box;
    mutable juce::Path outline, label;
    // The canvas position of the component's corner plus 1.5 each way, and the shift from canvas units
    // into the paths' coordinates.
    mutable t_pt origin{};
    mutable juce::Point<float> shift;
    object *target;
    symbol *name;
    juce::Font font;
};

}  // namespace vorl::views
