// box_movement_watcher.h: tells a box's object when its box view moves or changes size on the screen
// (itself or any component around it) and when it shows or hides, for objects that place something of
// their own over the box ("boxscreenrectchanged", "boxvisibilitychanged").
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace vorl::views {

class BoxComponent;

class MyComponentMovementWatcher final : public juce::ComponentMovementWatcher {
public:
    explicit MyComponentMovementWatcher(BoxComponent &box);

    // Whether the box's object wants to hear of either.
    static bool wanted(BoxComponent &box);

    // "boxscreenrectchanged" (box, view) to the object.
    void componentMovedOrResized(bool wasMoved, bool wasResized) override;
    void componentPeerChanged() override;
    // "boxvisibilitychanged" (box, view, showing) to the object.
    void componentVisibilityChanged() override;
    using juce::ComponentMovementWatcher::componentMovedOrResized;
    using juce::ComponentMovementWatcher::componentVisibilityChanged;

private:
    BoxComponent &box;
};

}  // namespace vorl::views
