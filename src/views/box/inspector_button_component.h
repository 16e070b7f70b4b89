// inspector_button_component.h: the small circle button with an arrow shown at the left edge of a box
// under the mouse; pressing it opens the box's action menu. It follows its box as the box moves or is
// resized and forgets it when the box view goes.
#pragma once

#include "views/zoom/zoomable_component.h"

namespace vorl::views {

class BoxComponent;

class InspectorButtonComponent final : public ZoomableComponent, private juce::ComponentListener {
public:
    // The button's side in pixels whatever the zoom, and the circle painted inside it.
    static constexpr double kSidePixels = 18.0;
    static constexpr int kCircleInset = 2, kCircleDiameter = 14;

    // Marks the box as showing its button until this goes.
    explicit InspectorButtonComponent(BoxComponent &box);
    ~InspectorButtonComponent() override;

    void mouseEnter(const juce::MouseEvent &e) override;
    void mouseExit(const juce::MouseEvent &e) override;
    // Opens the box's action menu through its patcher component, which deletes the button meanwhile.
    void mouseDown(const juce::MouseEvent &e) override;
    void mouseUp(const juce::MouseEvent &e) override;
    void paint(juce::Graphics &g, const juce::AffineTransform &transform) override;
    // Centred on the box's left edge; an empty square at the origin once the box has gone.
    t_rect getTargetBoundsCanvasRelative() const override;

    BoxComponent *getBox() const { return box; }
    bool isPressed() const { return pressed; }

private:
    void componentMovedOrResized(juce::Component &c, bool moved, bool resized) override;
    void componentBeingDeleted(juce::Component &c) override;
    // Stops listening to the box and clears its mark.
    void forgetBox();

    BoxComponent *box;
    bool pressed = false;
    juce::DropShadowEffect shadow;
};

}  // namespace vorl::views
