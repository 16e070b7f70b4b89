// patcherframecomponent.cpp: the frame of a patcher view, so far without bars around the view, and the
// room its bars take around the patcher component, which window sizing relies on.
#include "views/windows/patcherframecomponent.h"

#include <algorithm>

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
    const juce::BorderSize<int> room = getBarsRoom();
    const int left = bounds.getX() - room.getLeft();
    const int top = bounds.getY() - room.getTop();
    return juce::Rectangle<int>::leftTopRightBottom(left, top, std::max(left, bounds.getRight() + room.getRight()),
                                                    std::max(top, bounds.getBottom() + room.getBottom()));
}

void PatcherFrameComponent::resized()
{
    if (patchercomponent)
        patchercomponent->setBounds(getLocalBounds());
}

}  // namespace vorl::views
