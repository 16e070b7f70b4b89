// patchline_badge_component.h: the small disc on a cord's longest segment that shows the cord's
// wiretap (its number, coloured by what it does: monitor, break, print) or that the cord is disabled,
// and the square badge with the channel count of a multichannel signal cord under the mouse.
#pragma once

#include "views/zoom/zoomable_component.h"

namespace vorl::views {

class PatchlineComponent;

class PatchlineBadgeComponent : public ZoomableComponent, public juce::ChangeListener {
public:
    explicit PatchlineBadgeComponent(PatchlineComponent &cord);
    ~PatchlineBadgeComponent() override;

    // Centred on the middle of the cord's longest segment.
    t_rect getTargetBoundsCanvasRelative() const override;
    void paint(juce::Graphics &g, const juce::AffineTransform &transform) override;
    // The distance along the cord's path of the point nearest the badge; 0 without a path.
    double getBadgePositionAlongPath() const;

    void mouseEnter(const juce::MouseEvent &e) override;
    void mouseExit(const juce::MouseEvent &e) override;
    void mouseDown(const juce::MouseEvent &e) override;

    // The theme's badge colours, read by every new badge.
    static juce::Colour monitorColour, breakColour, postColour, disabledColour;

protected:
    // The cord view can be hovered and selected from its badge in an unlocked view with at most one
    // cord selected.
    bool cordCanBeHandled() const;

    static constexpr float size = 16.0f;
    PatchlineComponent &cord;

private:
    void changeListenerCallback(juce::ChangeBroadcaster *source) override;

    juce::DropShadowEffect shadow;
};

class PatchlineInfoBadgeComponent : public PatchlineBadgeComponent {
public:
    using PatchlineBadgeComponent::PatchlineBadgeComponent;
    void paint(juce::Graphics &g, const juce::AffineTransform &transform) override;
};

}  // namespace vorl::views
