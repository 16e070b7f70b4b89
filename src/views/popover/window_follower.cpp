// window_follower.cpp: the popover follows its owner window's moves, order and visibility.
#include "views/popover/window_follower.h"

namespace vorl::views {

// Keeps one component at a fixed distance from chosen edges of another. The constructor measures
// the offsets once and registers as listener, and the callbacks then reuse them. Left wins over
// right and top over bottom when a mask names both.
WindowFollower::WindowFollower(juce::Component &followerComponent, juce::Component &targetComponent, int mask)
    : follower(&followerComponent), target(&targetComponent), edges(mask)
{
    const juce::Rectangle<int> f = followerComponent.getBounds(), t = targetComponent.getBounds();
    if (edges & followLeft)
        offset.x = f.getX() - t.getX();
    else if (edges & followRight)
        offset.x = f.getX() - t.getRight();
    if (edges & followTop)
        offset.y = f.getY() - t.getY();
    else if (edges & followBottom)
        offset.y = f.getY() - t.getBottom();
    targetComponent.addComponentListener(this);
}

WindowFollower::~WindowFollower()
{
    if (target)
        target->removeComponentListener(this);
}

void WindowFollower::componentMovedOrResized(juce::Component &, bool, bool)
{
    // With no edges the position stays put, while order and visibility are still followed.
    if (!follower || !target || edges == 0)
        return;
    const juce::Rectangle<int> t = target->getBounds();
    int x = follower->getX(), y = follower->getY();
    // A follower at 510 beside a right edge at 500 has offset 10, so an edge moved to 600 puts it
    // at 610.
    if (edges & followLeft)
        x = t.getX() + offset.x;
    else if (edges & followRight)
        x = t.getRight() + offset.x;
    if (edges & followTop)
        y = t.getY() + offset.y;
    else if (edges & followBottom)
        y = t.getBottom() + offset.y;
    follower->setTopLeftPosition(x, y);
}

void WindowFollower::componentBroughtToFront(juce::Component &)
{
    // False keeps the follower from taking the keyboard focus.
    if (follower)
        follower->toFront(false);
}

void WindowFollower::componentVisibilityChanged(juce::Component &component)
{
    if (follower)
        follower->setVisible(component.isShowing());
}

void WindowFollower::componentBeingDeleted(juce::Component &component)
{
    component.removeComponentListener(this);
    // Cleared so that the destructor does not unregister a second time.
    target = nullptr;
}

}  // namespace vorl::views
