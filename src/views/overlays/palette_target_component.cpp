// palette_target_component.cpp: the target mark's place, look and pulse.
#include "views/overlays/palette_target_component.h"

namespace vorl::views {

// Draws a rounded outline around a small filled centre and makes both pulse together: the
// constructor starts a timer, each tick moves the shared alpha and asks for a repaint, and paint
// reads it.
PaletteTargetComponent::PaletteTargetComponent(ZoomController *controller, int px, int py)
    : ZoomableComponent(controller), x(px), y(py)
{
    setInterceptsMouseClicks(false, false);
    startTimer(kTickMs);
}

t_rect PaletteTargetComponent::getTargetBoundsCanvasRelative() const { return {double(x), double(y), kSize, kSize}; }

void PaletteTargetComponent::paint(juce::Graphics &g, const juce::AffineTransform &transform)
{
    g.setColour(juce::Colours::red.withAlpha(static_cast<float>(alpha)));
    juce::Path outline, centre;
    outline.addRoundedRectangle(2.0f, 2.0f, kSize - 4.0f, kSize - 4.0f, 6.0f);
    g.strokePath(outline, juce::PathStrokeType(4.0f), transform);
    // With kSize 20 the corner is at 7, so the centre covers 7 to 13.
    centre.addRoundedRectangle((kSize - 6) / 2.0f, (kSize - 6) / 2.0f, 6.0f, 6.0f, 2.0f);
    g.fillPath(centre, transform);
}

void PaletteTargetComponent::timerCallback()
{
    alpha += step;
    // The new direction applies from the next tick; between the two bounds the step is kept, which
    // carries alpha across the middle.
    if (alpha > 0.7)
        step = -0.1;
    else if (alpha < 0.3)
        step = 0.1;
    repaint();
}

}  // namespace vorl::views
