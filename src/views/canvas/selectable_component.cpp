// selectable_component.cpp: selectable canvas items and their selection state.
#include "views/canvas/selectable_component.h"

#include "views/canvas/patcher_canvas.h"

namespace vorl::views {

// Reads an item's selection state from the property that SelectedComponentSet::changed writes,
// false when it was never written; by default an item can be selected and ignores changes of
// state.
SelectableComponent::SelectableComponent(PatcherCanvas &owner) : ZoomableComponent(owner.getZoomController()) {}

bool SelectableComponent::canSelect() { return true; }

void SelectableComponent::selectionStatusChanged(bool) {}

bool SelectableComponent::isSelected() const
{
    return static_cast<bool>(getProperties().getWithDefault(PatcherCanvas::PROP_SELECTED, false));
}

}  // namespace vorl::views
