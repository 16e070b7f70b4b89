// selected_component_set.h: the selection of one patcher component, one set for box views and one for
// cord views; selecting and deselecting an item marks it in its properties, tells it, and tells the
// clients of the owner's view that its "selectedboxes" or "selectedlines" changed.
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "views/canvas/selectable_component.h"
#include "vorl/atom.h"

namespace vorl::views {

class PatcherCanvas;

class SelectedComponentSet : public juce::SelectedItemSet<SelectableComponent *> {
public:
    void setOwner(PatcherCanvas *patcherComponent) { owner = patcherComponent; }
    PatcherCanvas *getOwner() const { return owner; }

    // An item that cannot be selected is taken out again at once.
    void itemSelected(SelectableComponent *c) override;
    void itemDeselected(SelectableComponent *c) override;
    // Re-applies the owner view's mode: a locked view selects nothing, a view in presentation only boxes
    // that are in it.
    void updateSelectionForView();
    // Makes the selection exactly wanted with the fewest changes: items selected before and after are
    // left alone.
    void setSelectedComponents(const juce::Array<SelectableComponent *> &wanted);
    // The selected items' model objects as object atoms, in selection order, between before and after
    // cleared atoms. With *count 0 a new array (null when empty) is made for the caller to free with
    // sysmem_freeptr; else the caller's array is filled, -1 when it is too small. -1 for null pointers.
    long getSelectedObjects(long *count, atom **atoms, long before, long after) const;

private:
    void changed(SelectableComponent *c, bool selected);

    PatcherCanvas *owner = nullptr;
};

}  // namespace vorl::views
