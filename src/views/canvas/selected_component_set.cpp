// selected_component_set.cpp: an item's selection state follows its membership of the set.
#include "views/canvas/selected_component_set.h"

#include <unordered_set>

#include "views/canvas/patcher_canvas.h"
#include "vorl/attribute.h"
#include "vorl/sysmem.h"
#include "vorl/symbol.h"

namespace vorl::views {

// Turns each change of membership into a marked property, a call to the item, a repaint and
// notices to the owner and its view. The JUCE base calls itemSelected after adding an item and
// itemDeselected when removing one, and both end in changed(). Without an owner, items are still
// marked but no one else is told.
void SelectedComponentSet::itemSelected(SelectableComponent *c)
{
    // The item is already in the set here, so refusing it means taking it out, which runs
    // changed(c, false).
    if (!c->canSelect()) {
        deselect(c);
        return;
    }
    changed(c, true);
}

void SelectedComponentSet::itemDeselected(SelectableComponent *c) { changed(c, false); }

// Cord views come to the front of their layer whether selected or not, so a cord just touched lies on top.
void SelectedComponentSet::changed(SelectableComponent *c, bool selected)
{
    static symbol *const box = gensym("box"), *const patchline = gensym("patchline");
    static symbol *const selectedboxes = gensym("selectedboxes"), *const selectedlines = gensym("selectedlines");
    // Written first, so that isSelected() already gives the new state inside
    // selectionStatusChanged and the notices below.
    c->getProperties().set(PatcherCanvas::PROP_SELECTED, selected);
    c->selectionStatusChanged(selected);
    c->repaint();
    const bool isBox = c->getType() == box;
    if (!isBox)
        c->toFront(false);
    else if (owner)
        owner->updateBoxSizingComponents(c);
    if (owner && owner->getPatcherView())
        object_attr_touch(owner->getPatcherView(), isBox ? selectedboxes : selectedlines);
    if (owner)
        owner->notifySelectionChanged(isBox ? box : patchline);
}

void SelectedComponentSet::updateSelectionForView()
{
    static symbol *const box = gensym("box");
    static symbol *const presentation = gensym("presentation");
    if (!owner)
        return;
    if (owner->getLocked()) {
        deselectAll();
        return;
    }
    // Cords are dropped whatever their attributes. Counting down keeps the indexes still to visit
    // right as deselect removes items.
    if (owner->getPresentation())
        for (int i = getNumSelected() - 1; i >= 0; --i) {
            SelectableComponent *item = getSelectedItem(i);
            if (item->getType() != box || !object_attr_getlong(item->getObject(), presentation))
                deselect(item);
        }
    // The handles follow the mode, and a box's joining or leaving a group.
    for (int i = getNumSelected() - 1; i >= 0; --i)
        owner->updateBoxSizingComponents(getSelectedItem(i));
}

void SelectedComponentSet::setSelectedComponents(const juce::Array<SelectableComponent *> &wanted)
{
    const std::unordered_set<SelectableComponent *> kept(wanted.begin(), wanted.end());
    // Collected first, since deselecting while walking the set would change the array under the
    // loop.
    juce::Array<SelectableComponent *> dropping;
    for (SelectableComponent *item : *this)
        if (!kept.contains(item))
            dropping.add(item);
    if (owner)
        owner->freeBoxSizingComponentsFor(dropping);
    for (SelectableComponent *item : dropping)
        deselect(item);
    // Items already selected are skipped by addToSelection and keep their place: with A, B, C
    // selected and B, D wanted, A and C go, B hears nothing and D is added after it.
    for (SelectableComponent *item : wanted)
        addToSelection(item);
}

long SelectedComponentSet::getSelectedObjects(long *count, atom **atoms, long before, long after) const
{
    if (!count || !atoms)
        return -1;
    // With before 1, three items selected and after 2, need is 6 and the objects land in atoms 1
    // to 3.
    const long need = before + getNumSelected() + after;
    if (*count != 0 && *count < need)
        return -1;
    if (*count == 0) {
        *count = need;
        *atoms = need ? static_cast<atom *>(sysmem_newptr(sizeof(atom) * need)) : nullptr;
        if (need && !*atoms)
            return -1;
    }
    atom *at = *atoms;
    for (long i = 0; i < need; ++i)
        at[i] = atom{AT_NONE, {0}};
    for (int i = 0; i < getNumSelected(); ++i)
        atom_setobj(at + before + i, getSelectedItem(i)->getObject());
    return 0;
}

}  // namespace vorl::views
