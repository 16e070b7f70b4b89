// palette_target_component.h: the pulsing red mark that shows where an object chosen from a palette
// will be placed on the canvas; it pulses until its patcher component removes it.
#pragma once

#include "views/zoom/zoomable_component.h"

namespace vorl::views {

class PaletteTargetComponent final : public ZoomableComponent, private juce::Timer {
public:
    static constexpr int kSize = 20, kTickMs = 200;

    // A mark of kSize units with its top-left at the canvas point (x, y).
    PaletteTargetComponent(ZoomController *controller, int x, int y);
    void paint(juce::Graphics &g, const juce::AffineTransform &transform) override;
    t_rect getTargetBoundsCanvasRelative() const override;
    double getAlpha() const { return alpha; }

private:
    // Alpha swings between about 0.2 and 0.8, a step each tick.
    void timerCallback() override;

    int x, y;
    double alpha = 0.2, step = 0.1;
};

}  // namespace vorl::views
