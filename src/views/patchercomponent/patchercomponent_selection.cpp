// patchercomponent_selection.cpp: the selections of a patcher component read and set as lists of model
// objects, as the view's "selectedboxes" and "selectedlines" attributes and the editing commands pass
// them.
#include "patcher/model/jpatcher_lookup.h"
#include "views/patchercomponent/patchercomponent.h"
#include "vorl/attribute.h"
#include "vorl/symbol.h"

namespace vorl::views {

// Turns selections into atom lists of model objects and back. Reading hands the request to the set
// of selected boxes or cords. Writing resolves each atom to a model object, looks up its view in
// the component table and passes the views found on in one call, so an atom that leads to no view
// is dropped. Both setters depend on whether the view is in presentation.
long PatcherComponent::getSelectedBoxes(long *count, atom **atoms, long before, long after)
{
    static symbol *const ismappingenabled = gensym("ismappingenabled");
    if (object_attr_getlong(patcherView, ismappingenabled)) {
        // Either out pointer may be null. The -1 tells this case apart from a list read while
        // mapping is off.
        if (count)
            *count = 0;
        if (atoms)
            *atoms = nullptr;
        return -1;
    }
    return selectedBoxes.getSelectedObjects(count, atoms, before, after);
}

long PatcherComponent::getSelectedLines(long *count, atom **atoms)
{
    return selectedPatchlines.getSelectedObjects(count, atoms, 0, 0);
}

void PatcherComponent::setSelectedBoxes(long count, atom *atoms)
{
    static symbol *const presentation = gensym("presentation");
    auto *p = reinterpret_cast<_jpatcher *>(patcher);
    const bool inPresentation = getPresentation();
    juce::Array<SelectableComponent *> wanted;
    wanted.ensureStorageAllocated(static_cast<int>(count));
    // With null atoms the loop never runs, whatever the count, and an empty list is passed on.
    for (long i = 0; i < count && atoms; ++i) {
        auto *box = reinterpret_cast<object *>(jpatcher_boxfromatom(p, atoms + i));
        SelectableComponent *view = box ? boxComponentTable.find(box) : nullptr;
        if (view && (!inPresentation || object_attr_getchar(box, presentation)))
            wanted.add(view);
    }
    selectedBoxes.setSelectedComponents(wanted);
}

void PatcherComponent::setSelectedLines(long count, atom *atoms)
{
    // In presentation the cord selection is left as it stands, not cleared.
    if (getPresentation())
        return;
    auto *p = reinterpret_cast<_jpatcher *>(patcher);
    juce::Array<SelectableComponent *> wanted;
    wanted.ensureStorageAllocated(static_cast<int>(count));
    for (long i = 0; i < count && atoms; ++i) {
        // An atom of object type is taken as the cord itself; others go through the patcher's
        // lookup.
        object *line = atom_gettype(atoms + i) == AT_OBJECT ? static_cast<object *>(atom_getobj(atoms + i))
                                                            : reinterpret_cast<object *>(jpatcher_boxfromatom(p, atoms + i));
        if (SelectableComponent *view = line ? patchlineComponentTable.find(line) : nullptr)
            wanted.add(view);
    }
    selectedPatchlines.setSelectedComponents(wanted);
}

}  // namespace vorl::views
