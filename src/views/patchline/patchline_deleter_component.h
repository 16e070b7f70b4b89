// patchline_deleter_component.h: a small red button with a cross over a patch cord; a click on it
// deletes the cord. It goes by itself when the mouse leaves it or after the click.
#pragma once

#include <functional>

#include "views/zoom/zoomable_component.h"

namespace vorl::views {

class PatchlineComponent;

class PatchlineDeleterComponent final : public ZoomableComponent {
public:
    static constexpr float kDiameter = 13.0f;

    // A button kDiameter units wide with its top-left at the canvas point (x, y) over the cord's view;
    // gone is called to delete the button, which the caller owns.
    PatchlineDeleterComponent(ZoomController *controller, PatchlineComponent &cord, int x, int y,
                              std::function<void(PatchlineDeleterComponent *)> gone);

    void mouseExit(const juce::MouseEvent &e) override;
    void mouseDown(const juce::MouseEvent &e) override;
    // Deletes the button, then the cord.
    void mouseUp(const juce::MouseEvent &e) override;
    void paint(juce::Graphics &g, const juce::AffineTransform &transform) override;
    t_rect getTargetBoundsCanvasRelative() const override;
    bool isPressed() const { return pressed; }

private:
    juce::Component::SafePointer<PatchlineComponent> cord;
    int x, y;
    bool pressed = false;
    juce::DropShadowEffect shadow;
    std::function<void(PatchlineDeleterComponent *)> gone;
};

}  // namespace vorl::views
