// box_group_component.cpp: a group's outline: its colour, the layers it moves between, its fades and
// its goodbye to the group.
#include "views/box/box_group_component.h"

#include <algorithm>

#include "views/canvas/patcher_canvas.h"
#include "vorl/jgraphics.h"
#include "vorl/jpatcher_api.h"
#include "vorl/message.h"
#include "vorl/symbol.h"

namespace vorl::views {

BoxGroupComponent::BoxGroupComponent(PatcherCanvas &o, object *g, long count, atom *members)
    : BoxScalingComponent(o, ScaleSpacing, count, members, false), patcherComponent(&o), group(g)
{
    // A new outline is unselected, so it starts without handles; setSelected turns them on.
    setWantsRectangles(false);
    setAllowMoveSizingMode(false);
    // Members of a group show no sizing handles of their own.
    o.getSelectedBoxes().updateSelectionForView();
}

BoxGroupComponent::~BoxGroupComponent()
{
    // The message passes untyped arguments, so the cast matters: with two base classes, a plain
    // this could be a different address from the interface pointer. A null group, or one without
    // the method, is skipped.
    static symbol *const componentnotify = gensym("componentnotify"), *const freeSymbol = gensym("free");
    // The group knows its outlines by their group-side address.
    if (group && zgetfn(group, componentnotify))
        object_method(group, componentnotify, freeSymbol, static_cast<vorl::patcher::BoxGroupComponent *>(this));
    // The safe pointer turns null when the canvas is destroyed first, so an outline may outlive
    // its view.
    if (patcherComponent)
        patcherComponent->getSelectedBoxes().updateSelectionForView();
}

object *BoxGroupComponent::patchercomponent() const
{
    // The view answers its patcher component as an object pointer; the group compares the two.
    return reinterpret_cast<object *>(patcherComponent.getComponent());
}

void BoxGroupComponent::updateBoxes(long count, atom *members) { BoxScalingComponent::updateBoxes(count, members); }

void BoxGroupComponent::moveToLayer(juce::Component *layer)
{
    // A null layer leaves the outline where it is. JUCE takes a component out of its old parent
    // when adding it to a new one, so no removal is needed.
    if (layer && getParentComponent() != layer)
        layer->addChildComponent(this);
    // Bounds are relative to the parent, so they are worked out only after the move.
    updateComponentBounds();
}

void BoxGroupComponent::show()
{
    // A selected outline is left alone, since setSelected has already chosen its layer.
    if (!patcherComponent || selected)
        return;
    // The move keeps a hidden outline hidden; the fade then makes it visible.
    moveToLayer(patcherComponent->getHideWhenDraggingLayer());
    juce::Desktop::getInstance().getAnimator().fadeIn(this, PatcherCanvas::s_boxfadetime);
}

void BoxGroupComponent::setSelected(bool on)
{
    // Set before the canvas check, so isSelected stays right even when the view is gone.
    selected = on;
    if (patcherComponent) {
        setWantsRectangles(on && !patcherComponent->getGroupIndividualSelection());
        moveToLayer(on ? patcherComponent->getHideWhenDraggingLayer() : patcherComponent->getToolsLayer());
    }
    repaint();
}

void BoxGroupComponent::fade()
{
    juce::Desktop::getInstance().getAnimator().fadeOut(this, PatcherCanvas::s_boxfadetime);
    if (juce::Component *parent = getParentComponent())
        parent->removeChildComponent(this);
}

juce::Colour BoxGroupComponent::outlineColour() const
{
    t_jrgba background{}, contrast{};
    jpatcher_get_editing_bgcolor(getOwner().getPatcher(), &background);
    for (double *c : {&background.red, &background.green, &background.blue, &background.alpha})
        *c = std::clamp(*c, 0.0, 1.0);
    // An 8-bit colour, as the background is shown.
    const auto byte = [](double c) { return static_cast<juce::uint8>(c * 255.0 + 0.5); };
    // Rounding to a byte and back shifts the value slightly: 0.5 becomes 128, which reads back as
    // about 0.502. The clamp above keeps the cast within 0 to 255.
    const juce::Colour shown(byte(background.red), byte(background.green), byte(background.blue), byte(background.alpha));
    contrast = {shown.getFloatRed(), shown.getFloatGreen(), shown.getFloatBlue(), shown.getFloatAlpha()};
    t_jrgba out{};
    jgraphics_jrgba_contrasting(&out, &contrast, 0.75);
    // Only the contrast's red, green and blue are kept; the opacity depends on the selection
    // alone.
    return juce::Colour::fromFloatRGBA(static_cast<float>(out.red), static_cast<float>(out.green),
                                       static_cast<float>(out.blue), selected ? kSelectedAlpha : kUnselectedAlpha);
}

void BoxGroupComponent::paint(juce::Graphics &g, const juce::AffineTransform &transform)
{
    if (!patcherComponent)
        return;
    // Worked out at each paint, so a new background colour or selection shows at the next repaint.
    setColourOverride(outlineColour());
    BoxScalingComponent::paint(g, transform);
}

}  // namespace vorl::views
