// alignment_guide_component.h: a line over the canvas from one point to another, shown while a
// dragged item snaps to the edge of a box.
#pragma once

#include "views/zoom/zoomable_component.h"

namespace vorl::views {

class AlignmentGuideComponent final : public ZoomableComponent {
public:
    AlignmentGuideComponent(ZoomController *controller, double x1, double y1, double x2, double y2);
    void paint(juce::Graphics &g, const juce::AffineTransform &transform) override;
    // From the smaller x and y of the points, at least 1 unit each way.
    t_rect getTargetBoundsCanvasRelative() const override;

private:
    double x1, y1, x2, y2;
};

}  // namespace vorl::views
