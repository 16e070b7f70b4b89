// box_group_component.cpp: a group's outline colour and its goodbye to the group.
#include "views/box/box_group_component.h"

#include <algorithm>

#include "views/patchercomponent/patchercomponent.h"
#include "vorl/jgraphics.h"
#include "vorl/jpatcher_api.h"
#include "vorl/message.h"
#include "vorl/symbol.h"

namespace vorl::views {

BoxGroupComponent::BoxGroupComponent(PatcherComponent &o, object *g, long count, atom *members)
    : BoxScalingComponent(o, ScaleSpacing, count, members, false), group(g)
{
    setWantsRectangles(false);
    setAllowMoveSizingMode(false);
}

BoxGroupComponent::~BoxGroupComponent()
{
    static symbol *const componentnotify = gensym("componentnotify"), *const freeSymbol = gensym("free");
    if (group && zgetfn(group, componentnotify))
        object_method(group, componentnotify, freeSymbol, this);
}

void BoxGroupComponent::setSelected(bool on)
{
    selected = on;
    repaint();
}

juce::Colour BoxGroupComponent::outlineColour() const
{
    t_jrgba background{}, contrast{};
    jpatcher_get_editing_bgcolor(getOwner().getPatcher(), &background);
    for (double *c : {&background.red, &background.green, &background.blue, &background.alpha})
        *c = std::clamp(*c, 0.0, 1.0);
    // An 8-bit colour, as the background is shown.
    const auto byte = [](double c) { return static_cast<juce::uint8>(c * 255.0 + 0.5); };
    const juce::Colour shown(byte(background.red), byte(background.green), byte(background.blue), byte(background.alpha));
    contrast = {shown.getFloatRed(), shown.getFloatGreen(), shown.getFloatBlue(), shown.getFloatAlpha()};
    t_jrgba out{};
    jgraphics_jrgba_contrasting(&out, &contrast, 0.75);
    return juce::Colour::fromFloatRGBA(static_cast<float>(out.red), static_cast<float>(out.green),
                                       static_cast<float>(out.blue), selected ? kSelectedAlpha : kUnselectedAlpha);
}

void BoxGroupComponent::paint(juce::Graphics &g, const juce::AffineTransform &transform)
{
    setColourOverride(outlineColour());
    BoxScalingComponent::paint(g, transform);
}

}  // namespace vorl::views
