// window_follower.h: keeps a popover at its place beside the window it belongs to. It listens to the
// target (the owner window's top-level component) and moves the popover along, by the offsets it had
// when the follower was made, from the target's edges that the mask names (1 left, 2 right, 4 top,
// 8 bottom); it brings the popover to the front with the target, shows and hides it with the target,
// and forgets a target that is deleted.
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace vorl::views {

class WindowFollower final : public juce::ComponentListener {
public:
    enum Edges { followLeft = 1, followRight = 2, followTop = 4, followBottom = 8 };

    WindowFollower(juce::Component &follower, juce::Component &target, int edges);
    ~WindowFollower() override;
    WindowFollower(const WindowFollower &) = delete;
    WindowFollower &operator=(const WindowFollower &) = delete;

    juce::Component *getTarget() const { return target.getComponent(); }
    void setEdges(int mask) { edges = mask; }
    int getEdges() const { return edges; }

    void componentMovedOrResized(juce::Component &component, bool wasMoved, bool wasResized) override;
    void componentBroughtToFront(juce::Component &component) override;
    void componentVisibilityChanged(juce::Component &component) override;
    void componentBeingDeleted(juce::Component &component) override;

private:
    juce::Component::SafePointer<juce::Component> follower;
    juce::Component::SafePointer<juce::Component> target;
    int edges;
    juce::Point<int> offset;
};

}  // namespace vorl::views
