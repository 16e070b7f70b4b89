// selectable_component.cpp: selectable canvas items and their selection state.
#include "views/patchercomponent/selectable_component.h"

#include "views/patchercomponent/patchercomponent.h"

namespace vorl::views {

SelectableComponent::SelectableComponent(PatcherComponent &owner) : ZoomableComponent(owner.getZoomController()) {}

bool SelectableComponent::canSelect() { return true; }

// SelectedComponentSet calls this after writing the property, so isSelected() already gives the
// new state here.
void SelectableComponent::selectionStatusChanged(bool) {}

bool SelectableComponent::isSelected() const
{
    // The property is missing until the item is first selected or deselected, hence the false
    // default.
    return static_cast<bool>(getProperties().getWithDefault(PatcherComponent::PROP_SELECTED, false));
}

}  // namespace vorl::views
