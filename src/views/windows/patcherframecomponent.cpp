// patcherframecomponent.cpp: the frame of a patcher view, so far without bars around the view.
#include "views/windows/patcherframecomponent.h"

#include "vorl/message.h"
#include "vorl/symbol.h"

namespace vorl::views {

PatcherFrameComponent::PatcherFrameComponent(object *view)
    : patcherview(view),
      patchercomponent(static_cast<juce::Component *>(object_method(view, gensym("patchercomponent"))))
{
    if (patchercomponent)
        addAndMakeVisible(patchercomponent);
}

juce::Rectangle<int> PatcherFrameComponent::getBoundsForPatcherComponentBounds(juce::Rectangle<int> bounds) const
{
    return bounds;
}

void PatcherFrameComponent::resized()
{
    if (patchercomponent)
        patchercomponent->setBounds(getLocalBounds());
}

}  // namespace vorl::views
