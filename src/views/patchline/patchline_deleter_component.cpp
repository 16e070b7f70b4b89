// patchline_deleter_component.cpp: the cord deleter's look and its click.
#include "views/patchline/patchline_deleter_component.h"

#include <utility>

#include "views/patchline/patchlinecomponent.h"
#include "vorl/object.h"

namespace vorl::views {

// Draws a round red button at a given canvas point and frees the cord when the mouse is released
// on it. A press only darkens the fill; leaving or releasing calls gone, through which the owner
// destroys the button. The cord's view is held by a SafePointer, so if it has vanished in the
// meantime nothing is freed.
PatchlineDeleterComponent::PatchlineDeleterComponent(ZoomController *controller, PatchlineComponent &c, int px,
                                                     int py, std::function<void(PatchlineDeleterComponent *)> g)
    : ZoomableComponent(controller), cord(&c), x(px), y(py), gone(std::move(g))
{
    shadow.setShadowProperties(juce::DropShadow(juce::Colours::black.withAlpha(0.6f), 2, {0, 0}));
    setComponentEffect(&shadow);
}

t_rect PatchlineDeleterComponent::getTargetBoundsCanvasRelative() const
{
    return {static_cast<double>(x), static_cast<double>(y), kDiameter, kDiameter};
}

void PatchlineDeleterComponent::paint(juce::Graphics &g, const juce::AffineTransform &transform)
{
    juce::Colour fill = juce::Colours::red.withAlpha(0.85f);
    if (pressed)
        fill = fill.darker(0.25f);
    g.setColour(fill);
    juce::Path circle;
    circle.addEllipse(0, 0, kDiameter, kDiameter);
    g.fillPath(circle, transform);
    g.setColour(juce::Colours::white);
    juce::Path cross;
    // The strokes run from 4 to 9 on both axes, so they cross at 6.5, the middle of the 13-unit
    // disc.
    cross.startNewSubPath(4, 4);
    cross.lineTo(9, 9);
    cross.startNewSubPath(4, 9);
    cross.lineTo(9, 4);
    g.strokePath(cross, juce::PathStrokeType(1.0f), transform);
}

void PatchlineDeleterComponent::mouseExit(const juce::MouseEvent &) { gone(this); }

void PatchlineDeleterComponent::mouseDown(const juce::MouseEvent &)
{
    pressed = true;
    repaint();
}

void PatchlineDeleterComponent::mouseUp(const juce::MouseEvent &)
{
    // The cord is read into a local first, because gone destroys this button and its members
    // cannot be used afterwards.
    object *line = cord ? cord->getObject() : nullptr;
    gone(this);
    // Freeing the cord takes it out of its patcher, whose views then drop its view.
    if (line)
        object_free(line);
}

}  // namespace vorl::views
