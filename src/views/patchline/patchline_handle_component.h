// patchline_handle_component.h: the small circle at either end of a selected cord, green at the start
// and red at the end, from which the user drags the end to another inlet or outlet. The handle lies a
// few units along the cord from its end; the mouse on it goes to the patcher component, which owns the
// gesture.
#pragma once

#include <memory>

#include "views/zoom/zoomable_component.h"

namespace vorl::views {

class PatcherCanvas;
class PatchlineComponent;

class PatchlineHandleComponent : public ZoomableComponent {
public:
    // index: 0 for the start handle, the cord's last point index for the end handle.
    PatchlineHandleComponent(PatcherCanvas &owner, PatchlineComponent &cord, int index);
    // A drag in progress from this handle ends cleanly: the patcher component hears the release and
    // the exit it would have had.
    ~PatchlineHandleComponent() override;

    // Places the handle on its cord's path; without a path or the point, it has no place.
    void layout();
    t_rect getTargetBoundsCanvasRelative() const override;
    void paint(juce::Graphics &g, const juce::AffineTransform &transform) override;
    bool hitTest(int x, int y) override;
    void updateMouseCursor();

    void mouseMove(const juce::MouseEvent &e) override;
    void mouseEnter(const juce::MouseEvent &e) override;
    void mouseExit(const juce::MouseEvent &e) override;
    void mouseDown(const juce::MouseEvent &e) override;
    void mouseDrag(const juce::MouseEvent &e) override;
    void mouseUp(const juce::MouseEvent &e) override;
    void visibilityChanged() override;

    PatchlineComponent &getPatchlineComponent() const { return *cord; }
    // The cord that owns the handle now (PatchlineComponent::movePatchlineHandleComponentToThisLine).
    void setPatchlineComponent(PatchlineComponent &owning) { cord = &owning; }
    int getIndex() const { return index; }
    bool isStartHandle() const { return index == 0; }
    bool hasPlace() const { return placed; }
    // Patcher coordinates.
    juce::Point<float> getCentre() const { return centre; }

private:
    // The circle of diameter 6 around the centre, made when first needed after a layout.
    const juce::Path *circle();
    juce::MouseEvent relativeToOwner(const juce::MouseEvent &e) const;

    PatcherCanvas &owner;
    PatchlineComponent *cord;
    int index;
    juce::Point<float> centre;
    bool placed = false;
    juce::Point<float> p1, p2;
    std::unique_ptr<juce::Path> path;
    juce::Colour outlineColour, fillColour;
    bool mouseIsOver = false;
    bool mouseIsDown = false;
    juce::Time pressTime;
};

}  // namespace vorl::views
