// zoomable_component.h: the base of everything that lies on a patcher canvas. Its true place is a
// rectangle in canvas coordinates; the zoom controller turns that into toolkit bounds, and painting gets
// a transform so that subclasses draw in canvas units and never deal with zoom themselves.
#pragma once

#include <optional>

#include <juce_gui_basics/juce_gui_basics.h>

#include "views/zoom/zoom_controller.h"
#include "vorl/jgraphics.h"

namespace vorl::views {

class ZoomableComponent : public juce::Component {
public:
    // The property every canvas component carries, so that code holding a plain component can tell.
    static const juce::Identifier PROP_ZOOMABLECOMPONENT;

    explicit ZoomableComponent(ZoomController *controller);

    using juce::Component::paint;
    using juce::Component::paintOverChildren;
    // Zoomed painting of the component and over its children, in canvas units relative to the target
    // rectangle's origin.
    virtual void paint(juce::Graphics &g, const juce::AffineTransform &transform);
    virtual void paintOverChildren(juce::Graphics &g, const juce::AffineTransform &transform);
    // Where the component should lie, in canvas coordinates.
    virtual t_rect getTargetBoundsCanvasRelative() const = 0;

    void paint(juce::Graphics &g) override;
    void paintOverChildren(juce::Graphics &g) override;

    // Places the component at its target. A walk down the canvas tells where the parent lies in the
    // reference component, which is otherwise worked out from the parents.
    void updateComponentBounds(std::optional<juce::Point<int>> parentInReference = std::nullopt);
    // Places and shows or hides, fading over ms once the component has been painted.
    void updateComponentBoundsAndVisibility(bool visible, int ms);
    juce::Rectangle<float> getBoundsFractional() const;
    t_rect getBoundsCanvasRelative() const;
    // Clips g to the exact bounds and gives the transform to paint with.
    void prepareToPaint(juce::Graphics &g, juce::AffineTransform &out) const;
    // The width, in canvas units, of the rim inside the exact bounds that the component's painting never
    // reaches. Where it is two pixels or more (the partly covered pixel at an edge, and one for images
    // drawn at fractions of a pixel), the clip to the exact bounds would cut nothing, so it is not made.
    virtual double getUnpaintedRim() const { return 0.0; }

    ZoomController *getZoomController() const { return zoomController; }
    bool getHasBeenPainted() const { return hasBeenPainted; }
    void setPaintsUnclipped(bool unclipped) { paintsUnclipped = unclipped; }

    // How far from its origin a canvas reaches, in pixels. Boxes lie wherever a file or an edit puts
    // them, but the toolkit adds positions and sizes as ints: within this reach no position plus a size,
    // nor a position less another, leaves the range of int.
    static constexpr int kPixelReach = 1 << 29;
    // The nearest whole pixel within the reach, rounded down or up (NaN gives the near end).
    static int wholeWithinReach(double v, bool up);
    // The smallest integer rectangle around r, saturated to the reach.
    static juce::Rectangle<int> enclosingBounds(juce::Rectangle<float> r);

private:
    // The target in parent coordinates, stored in fractionalBounds.
    juce::Rectangle<float> placeFractional(std::optional<juce::Point<int>> parentInReference = std::nullopt);

    ZoomController *zoomController;
    bool hasBeenPainted = false;
    bool paintsUnclipped = false;
    juce::Rectangle<float> fractionalBounds;
};

}  // namespace vorl::views
