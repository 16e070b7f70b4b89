// patcherframecomponent.h: the frame around a patcher view in its window (tool bars, tabs, sidebar
// and message bar will sit here). Until those are built it holds the view's patcher component and, while
// it is open, the find bar along its bottom edge, and the progress strip.
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

#include "vorl/object.h"

namespace vorl::views {

class ToolbarProgressComponent;

class PatcherFrameComponent : public juce::Component {
public:
    // Holds the view's patcher component (its "patchercomponent" answer), without owning it.
    explicit PatcherFrameComponent(object *patcherview);
    ~PatcherFrameComponent() override;

    // The frame's bounds that hold a patcher component with these bounds: the bars' room is added,
    // never leaving a negative size.
    juce::Rectangle<int> getBoundsForPatcherComponentBounds(juce::Rectangle<int> bounds) const;
    // The room the bars take on each side of the patcher component: the find bar's height at the
    // bottom while it is open, else none.
    juce::BorderSize<int> getBarsRoom() const;
    // The view whose patcher the frame shows now: its own view, as long as it has no tabs.
    object *getActivePatcherview() const { return patcherview; }
    // The find bar that the frame lays out along its bottom edge while it is open, owned from now on
    // (closed at first); null until the view gives one.
    void setFindBar(std::unique_ptr<juce::Component> bar);
    juce::Component *getFindBar() const { return findBar.get(); }
    // Opens or closes the find bar below the patcher component; the patcher component keeps the rest.
    void setFindBarVisible(bool visible);
    bool isFindBarVisible() const;
    // The progress strip of the bottom toolbar; until the toolbars are built it lies along the bottom
    // edge of the patcher component, 3 high, and paints nothing while the progress is 0.
    ToolbarProgressComponent &getProgressComponent() const { return *progressComponent; }
    // The patcher component fills the frame above the open find bar.
    void resized() override;

private:
    object *patcherview;
    juce::Component *patchercomponent;
    std::unique_ptr<juce::Component> findBar;
    std::unique_ptr<ToolbarProgressComponent> progressComponent;
};

}  // namespace vorl::views
