// selected_component_set.h: the selection of one patcher component, one set for box views and one for
// cord views; selecting and deselecting an item marks it in its properties and tells it.
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "views/patchercomponent/selectable_component.h"

namespace vorl::views {

class PatcherComponent;

class SelectedComponentSet : public juce::SelectedItemSet<SelectableComponent *> {
public:
    void setOwner(PatcherComponent *patcherComponent) { owner = patcherComponent; }
    PatcherComponent *getOwner() const { return owner; }

    void itemSelected(SelectableComponent *c) override;
    void itemDeselected(SelectableComponent *c) override;

private:
    PatcherComponent *owner = nullptr;
};

}  // namespace vorl::views
