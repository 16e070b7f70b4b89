// viewholder_boxcomponent.h: the box view of a box that shows another patcher view inside itself. It
// draws no box of its own (only an outline while unlocked, or the box's border), never edits text, and
// lets clicks through to the contained view, or in a locked view past an empty spot of it to what lies
// below.
#pragma once

#include "views/box/boxcomponent.h"

namespace vorl::views {

class ViewHolderBoxComponent : public BoxComponent {
public:
    ViewHolderBoxComponent(PatcherCanvas &patcherComponent, object *shownBox);

    // The box's "lockeddragscroll": 0 unlocked only, 1 locked and unlocked, 2 never.
    long lockedDragScroll() const;
    bool doesDisplayPatcherView() const override { return true; }
    void forgetContainedComponent() override { containedComponent = nullptr; }

    void paint(juce::Graphics &g, const juce::AffineTransform &transform) override;
    void paintOverChildren(juce::Graphics &g, const juce::AffineTransform &transform) override;
    bool hitTest(int x, int y) override;
    // A press with Command and Shift held may start dragging the contents.
    void mouseDown(const juce::MouseEvent &e) override;
    void mouseDrag(const juce::MouseEvent &e) override;
    void mouseUp(const juce::MouseEvent &e) override;
};

}  // namespace vorl::views
