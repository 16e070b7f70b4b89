// box_scaling_component.h: a frame with eight handles around a set of boxes that scales the set as one.
// Dragging a handle scales the boxes themselves (positions and sizes) or only the spacing between them
// (positions), Command swapping the two for the moment; dragging inside the frame moves the set. While a
// drag runs a bubble beside the set (or the clue window) tells the change in per cent or units.
#pragma once

#include <optional>
#include <vector>

#include "views/bubbles/layout_bubble.h"
#include "views/canvas/sizing_mode.h"
#include "views/zoom/zoomable_component.h"
#include "vorl/atom.h"

namespace vorl::views {

class PatcherCanvas;

class BoxScalingComponent : public ZoomableComponent {
public:
    enum Mode : int32_t { ScaleObjects = 0, ScaleSpacing = 1 };

    // The given boxes, or the selected ones when none are given; with addToLayer the frame lies on the
    // patcher component's hide-when-dragging layer.
    BoxScalingComponent(PatcherCanvas &owner, Mode mode, long count, atom *boxes, bool addToLayer);
    ~BoxScalingComponent() override;

    // A new set of boxes: the span and the cords lying wholly inside it are found again.
    void updateBoxes(long count, atom *boxes);
    void updateLayout();
    Mode getScaleMode() const { return mode; }
    void setAllowMoveSizingMode(bool allow) { allowMove = allow; }
    void setWantsRectangles(bool wants);
    // The handle at a component-local point (the lower-numbered where two overlap), else SizeMove inside
    // the frame when moves are allowed, else SizeNone.
    SizingMode sizingModeForPosition(float x, float y) const;
    t_rect getTargetBoundsCanvasRelative() const override;
    bool hitTest(int x, int y) override;
    // What the assistance says while a drag runs, "label: values"; empty before.
    const juce::String &getAssistanceText() const { return assistanceText; }

    void paint(juce::Graphics &g, const juce::AffineTransform &transform) override;
    void mouseMove(const juce::MouseEvent &e) override;
    void mouseExit(const juce::MouseEvent &e) override;
    void mouseDown(const juce::MouseEvent &e) override;
    void mouseDrag(const juce::MouseEvent &e) override;
    void mouseUp(const juce::MouseEvent &e) override;

    static constexpr double kMargin = 6.0;
    static constexpr float kHandleSize = 6.0f;

protected:
    // The frame's colour instead of the contrast of the patcher's editing background.
    void setColourOverride(juce::Colour c) { colourOverride = c; }
    PatcherCanvas &getOwner() const { return owner; }

private:
    // The square of handle i in span coordinates.
    juce::Rectangle<double> handleRect(int i) const;
    void beginScaling();
    void scaleTo(double left, double top, double right, double bottom);
    void scaleCorners(double left, double top, double right, double bottom);
    bool resizes(bool nogrow) const;

    PatcherCanvas &owner;
    Mode mode;
    std::vector<atom> boxes;
    std::vector<atom> cords;
    // Each inner cord's corners at the first handle drag.
    std::vector<std::vector<atom>> corners;
    t_rect span{}, startSpan{};
    SizingMode dragMode = SizeNone;
    bool moving = false;
    bool wantsRectangles = true;
    bool allowMove = true;
    juce::Point<float> downAt;
    juce::String assistanceText;
    std::optional<juce::Colour> colourOverride;
    LayoutBubble bubble;
};

}  // namespace vorl::views
