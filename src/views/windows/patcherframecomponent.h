// patcherframecomponent.h: the frame around a patcher view in its window (tool bars, tabs, sidebar
// and message bar will sit here). Until those are built it holds the view's patcher component and adds
// nothing around it, so its bounds are the patcher component's.
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "vorl/object.h"

namespace vorl::views {

class PatcherFrameComponent : public juce::Component {
public:
    // Holds the view's patcher component (its "patchercomponent" answer), without owning it.
    explicit PatcherFrameComponent(object *patcherview);

    // The frame's bounds that hold a patcher component with these bounds: the bars' room is added,
    // never leaving a negative size.
    juce::Rectangle<int> getBoundsForPatcherComponentBounds(juce::Rectangle<int> bounds) const;
    // The room the bars take on each side of the patcher component: none while the frame has no bars.
    juce::BorderSize<int> getBarsRoom() const { return {}; }
    // The view whose patcher the frame shows now: its own view, as long as it has no tabs.
    object *getActivePatcherview() const { return patcherview; }
    // The patcher component fills the frame.
    void resized() override;

private:
    object *patcherview;
    juce::Component *patchercomponent;
};

}  // namespace vorl::views
