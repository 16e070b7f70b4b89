// patcherframecomponent.cpp: the frame of a patcher view, so far with only its find bar around the view,
// and the room its bars take around the patcher component, which window sizing relies on.
#include "views/windows/patcherframecomponent.h"

#include <algorithm>
#include <utility>

#include "views/windows/toolbar_progress_component.h"
#include "vorl/message.h"
#include "vorl/symbol.h"

namespace vorl::views {

// The view must answer "patchercomponent" with a juce::Component pointer or null, as the cast from
// void cannot check it.
PatcherFrameComponent::PatcherFrameComponent(object *view)
    : patcherview(view),
      patchercomponent(static_cast<juce::Component *>(object_method(view, gensym("patchercomponent")))),
      progressComponent(std::make_unique<ToolbarProgressComponent>())
{
    if (patchercomponent)
        addAndMakeVisible(patchercomponent);
    // Added after the patcher component, so the strip is drawn over it where the two overlap.
    addAndMakeVisible(*progressComponent);
}

PatcherFrameComponent::~PatcherFrameComponent() = default;

juce::BorderSize<int> PatcherFrameComponent::getBarsRoom() const
{
    return {0, 0, isFindBarVisible() ? findBar->getHeight() : 0, 0};
}

void PatcherFrameComponent::setFindBar(std::unique_ptr<juce::Component> bar)
{
    // The assignment deletes a previous bar, which takes itself out of the frame's children.
    findBar = std::move(bar);
    if (findBar) {
        // Hidden before it is added, so that isFindBarVisible answers false and the layout below
        // reserves no room.
        findBar->setVisible(false);
        addChildComponent(*findBar);
    }
    resized();
}

void PatcherFrameComponent::setFindBarVisible(bool visible)
{
    if (!findBar || visible == isFindBarVisible())
        return;
    findBar->setVisible(visible);
    resized();
}

bool PatcherFrameComponent::isFindBarVisible() const { return findBar && findBar->isVisible(); }

juce::Rectangle<int> PatcherFrameComponent::getBoundsForPatcherComponentBounds(juce::Rectangle<int> bounds) const
{
    const juce::BorderSize<int> room = getBarsRoom();
    const int left = bounds.getX() - room.getLeft();
    const int top = bounds.getY() - room.getTop();
    // With a find bar 30 high, a patcher component of 600 by 400 needs a frame of 600 by 430.
    return juce::Rectangle<int>::leftTopRightBottom(left, top, std::max(left, bounds.getRight() + room.getRight()),
                                                    std::max(top, bounds.getBottom() + room.getBottom()));
}

void PatcherFrameComponent::resized()
{
    juce::Rectangle<int> area = getLocalBounds();
    // The bar keeps the height it already has, so whoever supplies it must size it first.
    if (isFindBarVisible())
        findBar->setBounds(area.removeFromBottom(findBar->getHeight()));
    if (patchercomponent)
        patchercomponent->setBounds(area);
    // The area is cut only after the patcher component has taken it, so the strip covers its
    // lowest 3 pixels and takes no room.
    progressComponent->setBounds(area.removeFromBottom(3));
}

}  // namespace vorl::views
