// cord_view_index.h: a patcher view's packed copy of its cord views' bounds, in the order the views were
// made, so that finding the cord under the mouse tests the few cords whose bounds meet the probe instead
// of every cord of the canvas. The owner drops the copy whenever a cord view comes, goes, moves or is
// resized; it is made again at the next search.
#pragma once

#include <span>
#include <vector>

#include <juce_gui_basics/juce_gui_basics.h>

#include "views/canvas/sorted_rects.h"

namespace vorl::views {

class SelectableComponent;

class CordViewIndex {
public:
    bool isCurrent() const { return current; }
    void invalidate() { current = false; }
    // Copies the bounds of the cord views, in their parent's coordinates.
    void rebuild(std::span<SelectableComponent *const> cords);
    // The cord views, in the order given, whose bounds meet the area, edges included.
    std::vector<SelectableComponent *> near(juce::Rectangle<int> area) const;

private:
    std::vector<SelectableComponent *> views;
    SortedRects bounds;
    bool current = false;
};

}  // namespace vorl::views
