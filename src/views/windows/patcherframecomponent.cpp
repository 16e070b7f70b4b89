// patcherframecomponent.cpp: the frame of a patcher view, so far without bars around the view.
#include "views/windows/patcherframecomponent.h"

namespace vorl::views {

PatcherFrameComponent::PatcherFrameComponent(object *view) : patcherview(view) {}

juce::Rectangle<int> PatcherFrameComponent::getBoundsForPatcherComponentBounds(juce::Rectangle<int> bounds) const
{
    return bounds;
}

}  // namespace vorl::views
