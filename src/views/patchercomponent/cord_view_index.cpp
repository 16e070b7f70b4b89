// cord_view_index.cpp: making and searching a patcher view's copy of its cord views' bounds.
#include "views/patchercomponent/cord_view_index.h"

#include "views/canvas/selectable_component.h"

namespace vorl::views {

namespace {

// Copies component bounds into a packed, sorted list and finds the components whose bounds meet an
// area. A rebuild fills both the pointer list and the bounds list, and a search maps the indices
// it gets back to pointers.
t_rect rect(juce::Rectangle<int> r)
{
    return {static_cast<double>(r.getX()), static_cast<double>(r.getY()), static_cast<double>(r.getWidth()),
            static_cast<double>(r.getHeight())};
}

}  // namespace

void CordViewIndex::rebuild(std::span<SelectableComponent *const> cords)
{
    views.assign(cords.begin(), cords.end());
    bounds.clear();
    for (SelectableComponent *view : views)
        bounds.add(rect(view->getBounds()));
    // Sorting comes after the last add and before the copy counts as current.
    bounds.sort();
    current = true;
}

std::vector<SelectableComponent *> CordViewIndex::near(juce::Rectangle<int> area) const
{
    std::vector<SelectableComponent *> found;
    // Each index counts in the order the bounds were added, so it fits views directly.
    for (size_t i : bounds.near(rect(area)))
        found.push_back(views[i]);
    return found;
}

}  // namespace vorl::views
