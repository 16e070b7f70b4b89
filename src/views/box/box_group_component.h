// box_group_component.h: the outline of a box group in one patcher view, around the group's boxes,
// stronger while the group is selected. Dragging its handles scales the spacing of the boxes.
#pragma once

#include "views/box/box_scaling_component.h"
#include "vorl/object.h"

namespace vorl::views {

class BoxGroupComponent final : public BoxScalingComponent {
public:
    static constexpr float kSelectedAlpha = 0.75f, kUnselectedAlpha = 0.25f;

    BoxGroupComponent(PatcherComponent &owner, object *group, long count, atom *members);
    // Tells the group that its view goes ("componentnotify" with "free").
    ~BoxGroupComponent() override;

    void setSelected(bool on);
    bool getSelected() const { return selected; }
    // The outline's colour: the contrast of the editing background, at the selected or unselected alpha.
    juce::Colour outlineColour() const;
    void paint(juce::Graphics &g, const juce::AffineTransform &transform) override;

private:
    object *group;
    bool selected = false;
};

}  // namespace vorl::views
