// zoom_controller.h: the zoom factor and world offset of one patcher canvas, from which every zoomable
// component under the canvas's root derives its toolkit bounds and its painting transform.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <typeinfo>

#include <juce_gui_basics/juce_gui_basics.h>

namespace vorl::views {

class ZoomableComponent;

class ZoomController {
public:
    // root: the component whose zoomable descendants follow zoom changes; reference: the component into
    // whose pixels the canvas maps (canvas point p lands at transform(p) + world offset there).
    ZoomController(juce::Component *root, juce::Component *reference);

    // Sets the zoom factor and re-places every zoomable component under the root. A factor that is not
    // finite and positive is refused (false) and changes nothing, since the inverse divides by it.
    bool ZoomTo(double zoom);
    // Moves the canvas origin within the reference component; re-places the components only when asked.
    void setWorldOffset(juce::Point<int> offset, bool update);
    // Re-places c when it is zoomable, then its children, last first.
    void updateBoundsRecursivelyOnAllChildren(juce::Component *c) { placeTree(c, std::nullopt); }

    double getZoomFactor() const { return zoomFactor; }
    juce::Point<int> getWorldOffset() const { return worldOffset; }
    const juce::AffineTransform &getTransform() const { return transform; }
    const juce::AffineTransform &getInverseTransform() const { return inverseTransform; }
    juce::Component *getRootComponent() const { return rootComponent; }
    juce::Component *getReferenceComponent() const { return referenceComponent; }

    // A canvas point in reference pixels, computed in double precision from the single-precision matrix
    // and then rounded to float. Inline: every component placed asks it twice.
    juce::Point<float> canvasToReference(double x, double y) const
    {
        const double rx = x * transform.mat00 + y * transform.mat01 + transform.mat02 + worldOffset.x;
        const double ry = x * transform.mat10 + y * transform.mat11 + transform.mat12 + worldOffset.y;
        return {static_cast<float>(rx), static_cast<float>(ry)};
    }
    // A reference point back on the canvas: less the world offset, through the inverse, in double precision.
    juce::Point<double> referenceToCanvas(double x, double y) const;

private:
    // c's zoomable base, or null. The cast's answer is kept for the last few classes met (a canvas holds
    // few): for a given class the base always lies at the same distance from the component, and the
    // cast itself costs more than placing the component.
    ZoomableComponent *asZoomable(juce::Component *c);

    // updateBoundsRecursivelyOnAllChildren, told where c's parent lies in the reference component once
    // the walk is below it, so that each component's parents are not walked again.
    void placeTree(juce::Component *c, std::optional<juce::Point<int>> parentInReference);

    struct KnownClass {
        const std::type_info *type = nullptr;
        bool zoomable = false;
        std::ptrdiff_t baseOffset = 0;
    };
    std::array<KnownClass, 4> knownClasses{};
    size_t nextKnownClass = 0;

    juce::Component *rootComponent;
    juce::Component *referenceComponent;
    double zoomFactor = 1.0;
    juce::Point<int> worldOffset;
    juce::AffineTransform transform;
    juce::AffineTransform inverseTransform;
};

}  // namespace vorl::views
