// box_group_component.h: the outline of a box group in one patcher view, around the group's boxes,
// stronger while the group is selected. Dragging its handles scales the spacing of the boxes. The group
// (in the patcher layer) makes one per view through the box views' interface table, owns it and moves
// it between the canvas layers as the group is shown, selected and faded.
#pragma once

#include "patcher/controller/jpatcher_boxgroups.h"
#include "views/box/box_scaling_component.h"
#include "vorl/object.h"

namespace vorl::views {

class BoxGroupComponent final : public BoxScalingComponent, public vorl::patcher::BoxGroupComponent {
public:
    static constexpr float kSelectedAlpha = 0.75f, kUnselectedAlpha = 0.25f;

    BoxGroupComponent(PatcherCanvas &owner, object *group, long count, atom *members);
    // Tells the group that its view goes ("componentnotify" with "free").
    ~BoxGroupComponent() override;

    // What the group asks of its outline.
    object *patchercomponent() const override;
    void updateBoxes(long count, atom *members) override;
    void show() override;
    bool isSelected() const override { return selected; }
    // Selected: on the layer that hides while dragging, with the handles unless a member is singled
    // out; not selected: on the tools layer without handles.
    void setSelected(bool on) override;
    void fade() override;
    using juce::Component::repaint;
    void repaint() override { juce::Component::repaint(); }

    bool getSelected() const { return selected; }
    // The outline's colour: the contrast of the editing background, at the selected or unselected alpha.
    juce::Colour outlineColour() const;
    void paint(juce::Graphics &g, const juce::AffineTransform &transform) override;

private:
    // Puts the outline on the layer (keeping whether it is visible) and places it.
    void moveToLayer(juce::Component *layer);

    juce::Component::SafePointer<PatcherCanvas> patcherComponent;
    object *group;
    bool selected = false;
};

}  // namespace vorl::views
