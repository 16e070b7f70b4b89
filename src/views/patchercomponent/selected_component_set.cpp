// selected_component_set.cpp: an item's selection state follows its membership of the set.
#include "views/patchercomponent/selected_component_set.h"

#include "views/patchercomponent/patchercomponent.h"

namespace vorl::views {

namespace {

void mark(SelectableComponent *c, bool selected)
{
    c->getProperties().set(PatcherComponent::PROP_SELECTED, selected);
    c->selectionStatusChanged(selected);
}

}  // namespace

void SelectedComponentSet::itemSelected(SelectableComponent *c) { mark(c, true); }

void SelectedComponentSet::itemDeselected(SelectableComponent *c) { mark(c, false); }

}  // namespace vorl::views
