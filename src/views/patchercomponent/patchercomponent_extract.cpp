// patchercomponent_extract.cpp: what a drag or a delete does to the selected boxes besides moving them.
// Option-dragging duplicates the selection once and moves the copies; Shift-dragging one box that cords
// pass through, from inlet 0 to outlet 0, takes it out of them and joins its sources to its destinations;
// Shift-delete does the same before removing it. Box groups decide what a press on a member selects.
#include <vector>

#include "patcher/boxes/jbox_io.h"
#include "patcher/controller/jpatcher_boxgroups.h"
#include "patcher/controller/jpatchercontroller.h"
#include "patcher/cords/jpatcher_connections.h"
#include "patcher/cords/jpatchline.h"
#include "patcher/editing/jpatchercontroller_cords.h"
#include "patcher/editing/jpatchercontroller_newobjects.h"
#include "patcher/editing/jpatchercontroller_paste.h"
#include "patcher/model/jpatcher_lookup.h"
#include "views/box/boxcomponent.h"
#include "views/patchercomponent/patchercomponent.h"
#include "views/patchercomponent/cord_look.h"
#include "views/patchercomponent/patchercomponent_extract.h"
#include "vorl/attribute.h"
#include "vorl/jpatcher_api.h"
#include "vorl/jpatcher_edits.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

namespace vorl::views {

namespace {

// Reads the flag from the view by attribute name. While it is nonzero, deleteSelection removes
// neither boxes nor cords.
bool mapping(object *view)
{
    static symbol *const ismappingenabled = gensym("ismappingenabled");
    return object_attr_getlong(view, ismappingenabled) != 0;
}

// The cords coming into or going out of one box, as the patcher lists them (owned copy).
std::vector<_jpatchline *> cordsAt(object *patcher, object *box, bool incoming)
{
    atom b = objectAtom(box);
    long count = 0;
    atom *cords = nullptr;
    auto *p = reinterpret_cast<_jpatcher *>(patcher);
    std::vector<_jpatchline *> out;
    // A failed listing gives an empty vector, the same as a box without cords, so
    // canBoxBeExtracted answers false for it and extractBox joins nothing.
    if ((incoming ? jpatcher_getinletlines(p, 1, &b, &count, &cords) : jpatcher_getoutletlines(p, 1, &b, &count, &cords)) != 0)
        return out;
    for (long i = 0; i < count; ++i)
        out.push_back(reinterpret_cast<_jpatchline *>(atom_getobj(cords + i)));
    // Only the array of atoms is freed here. The vector keeps plain pointers to cords that still
    // belong to the patcher, so they are good only until those cords are removed.
    sysmem_freeptr(cords);
    return out;
}

// Hands the whole list over in one call, and makes no call for an empty list.
void removeCords(object *controller, const std::vector<_jpatchline *> &cords)
{
    std::vector<atom> atoms;
    for (_jpatchline *cord : cords)
        atoms.push_back(objectAtom(cord));
    if (!atoms.empty())
        jpatchercontroller_removelines(controller, static_cast<long>(atoms.size()), atoms.data());
}

}  // namespace

// The cheap tests come first: a box lacking an inlet or an outlet is refused before its cords are
// listed, and the pairs are tried only once all cords are known to use inlet 0 and outlet 0.
bool canBoxBeExtracted(object *patcher, object *box)
{
    auto *jbox = reinterpret_cast<t_jbox *>(box);
    if (jbox_numinlets(jbox) < 1 || jbox_numoutlets(jbox) < 1)
        return false;
    const std::vector<_jpatchline *> in = cordsAt(patcher, box, true), out = cordsAt(patcher, box, false);
    if (in.empty() || out.empty())
        return false;
    for (_jpatchline *i : in)
        if (i->inletnum != 0)
            return false;
    for (_jpatchline *o : out)
        if (o->outletnum != 0)
            return false;
    // Every pair is tried because extractBox joins every pair: 2 cords in and 3 out make 6 checks,
    // and one refusal rules out the box. The destination box goes before the source box in this
    // call, the reverse of the order jpatchercontroller_connectobjects takes below.
    for (_jpatchline *i : in)
        for (_jpatchline *o : out)
            if (jbox_outletcanconnecttoinlet(o->box2, i->box1, static_cast<long>(i->outletnum),
                                             static_cast<long>(o->inletnum)) != 1)
                return false;
    return true;
}

void extractBox(object *patcher, object *box)
{
    static symbol *const midpoints = gensym("midpoints");
    object *controller = jpatcher_get_controller(patcher);
    auto *p = reinterpret_cast<_jpatcher *>(patcher);
    // Both lists are copied before anything is joined, so the cords made in the loops do not
    // change what the loops run over.
    const std::vector<_jpatchline *> in = cordsAt(patcher, box, true), out = cordsAt(patcher, box, false);
    for (_jpatchline *i : in) {
        const CordLook incoming = cordLook(i);
        for (_jpatchline *o : out) {
            const std::vector<atom> outgoing = cordLook(o).corners;
            jpatchercontroller_connectobjects(controller, i->box1, static_cast<long>(i->outletnum), o->box2,
                                              static_cast<long>(o->inletnum), nullptr);
            // The connect call gets a null pointer for its last argument, so the joined cord is
            // looked up by its two ends. If none is found, that pair is skipped and the others are
            // still joined.
            atom made = objectAtom(jpatcher_getpatchline(p, i->box1, static_cast<long>(i->outletnum), o->box2,
                                                         static_cast<long>(o->inletnum)));
            if (!atom_getobj(&made))
                continue;
            giveCordColour(controller, &made, incoming);
            // The joined cord runs along the corners of both; the corner edit is the cord's own (not
            // inherited) whichever of them had corners.
            std::vector<atom> corners = incoming.corners;
            // Incoming corners go first, as the joined cord starts at the incoming cord's source.
            // With 4 atoms of incoming corners and 2 of outgoing ones, midpoints is set to 6
            // atoms; with none on either side it is left alone.
            if (!outgoing.empty())
                corners.insert(corners.end(), outgoing.begin(), outgoing.end());
            if (!corners.empty())
                jpatchercontroller_setattr(controller, 1, &made, midpoints, 0, static_cast<long>(corners.size()),
                                           corners.data());
        }
    }
    // The old cords go last: the loops above read their ends, colour and corners through these
    // pointers until the final pair is joined.
    removeCords(controller, in);
    removeCords(controller, out);
}

// Runs for each step of a drag. The first steps may copy or extract, and every step ends by moving
// the selection by dx and dy.
void PatcherComponent::dragSelectedBoxes(BoxComponent *box, double dx, double dy)
{
    object *controller = jpatcher_get_controller(patcher);
    // Setting gesture.duplicating keeps later steps from copying again. They reach the else branch
    // instead, where the open transaction rules out extraction, so holding Shift along with Option
    // does not pull the box out of its cords.
    if (gesture.modifiers.isAltDown() && !gesture.duplicating) {
        gesture.duplicating = duplicateOptionHeld = true;
        if (!transactionOpen) {
            jpatchercontroller_begintransaction_localized(controller, gensym("dup"));
            transactionOpen = true;
        }
        long count = 0;
        atom *boxes = nullptr;
        if (selectedBoxes.getSelectedObjects(&count, &boxes, 0, 0) == 0 && count > 0) {
            // The copies lie where the originals are; the drag moves them away.
            // The copies become this view's selection.
            const long offsetWas = jpatchercontroller_disableoffset(controller, 1);
            // The view is set just for the duplication and cleared afterwards, and the offset
            // setting is put back to the value it had before. Leaving either in place would affect
            // later edits through the same controller.
            jpatchercontroller_setpatcherview(controller, patcherView);
            jpatchercontroller_duplicateboxes(controller, count, boxes);
            jpatchercontroller_setpatcherview(controller, nullptr);
            jpatchercontroller_disableoffset(controller, offsetWas);
        }
        sysmem_freeptr(boxes);
    } else if (!transactionOpen && selectedBoxes.getNumSelected() == 1 && gesture.modifiers.isShiftDown() &&
               canBoxBeExtracted(patcher, box->getObject())) {
        jpatchercontroller_begintransaction_localized(controller, gensym("extractbox"));
        transactionOpen = true;
        extractBox(patcher, box->getObject());
    }
    // The move starts only after any copying or extraction, so it picks up the selection as it
    // stands by then.
    if (!movingBoxes)
        beginMoveSelectedBoxes(true);
    moveBoxes(dx, dy);
}

void PatcherComponent::deleteSelection()
{
    static symbol *const del = gensym("delete"), *const extract = gensym("extract");
    object *controller = jpatcher_get_controller(patcher);
    const bool both = selectedBoxes.getNumSelected() > 0 && selectedPatchlines.getNumSelected() > 0;
    bool begun = false;
    // With both kinds selected, one transaction covers the two removals. The variable begun
    // records whether a transaction really started, so the end call below is made only for one
    // opened here.
    if (both)
        begun = jpatchercontroller_begintransaction_localized(controller, del) == 0;
    if (!mapping(patcherView)) {
        long count = 0;
        atom *boxes = nullptr;
        if (selectedBoxes.getSelectedObjects(&count, &boxes, 0, 0) == 0 && count > 0) {
            object *only = static_cast<object *>(atom_getobj(boxes));
            // Requiring that no cords are selected keeps this transaction from being opened inside
            // the one above. With a box and a cord selected, Shift therefore makes no difference
            // and both are simply removed.
            if (count == 1 && !both && juce::ModifierKeys::getCurrentModifiers().isShiftDown() &&
                canBoxBeExtracted(patcher, only)) {
                begun = jpatchercontroller_begintransaction_localized(controller, extract) == 0;
                extractBox(patcher, only);
            }
            // Extraction removes cords and not the box, so the array still names the box that has
            // to go.
            jpatchercontroller_removeobjects(controller, count, boxes);
        }
        sysmem_freeptr(boxes);
        long cordCount = 0;
        atom *cords = nullptr;
        // The cord selection is read only after the boxes are gone. A cord freed in the meantime
        // has been deselected by linenotify_free, so it is not in this list.
        if (selectedPatchlines.getSelectedObjects(&cordCount, &cords, 0, 0) == 0 && cordCount > 0)
            jpatchercontroller_removelines(controller, cordCount, cords);
        sysmem_freeptr(cords);
    }
    if (begun)
        jpatchercontroller_endtransaction(controller);
}

bool PatcherComponent::handleBoxGroup(BoxComponent *box, juce::Array<SelectableComponent *> *into)
{
    long count = 0;
    atom *members = nullptr;
    // A nonzero result means there is no group to act on. False tells the caller that neither the
    // selection nor the array was touched.
    if (jboxgroup_boxes_forbox(box->getBox(), &count, &members) != 0)
        return false;
    juce::Array<SelectableComponent *> group;
    bool singledOut = false;
    // Members that have no view in this patcher component are passed over, so the group may come
    // out smaller than count.
    for (long i = 0; i < count; ++i)
        if (BoxComponent *view = boxComponentFromBox(static_cast<object *>(atom_getobj(members + i)))) {
            group.add(view);
            singledOut = singledOut || view == groupIndividualSelection.getComponent();
        }
    sysmem_freeptr(members);
    // Once one member is singled out, a press on another member of that group moves the singling
    // out to it. With A singled out of A, B and C, a press on C selects C alone; a press on a box
    // of a different group clears the singling out and selects that whole group.
    if (singledOut) {
        groupIndividualSelection = box;
        group = {box};
    } else {
        groupIndividualSelection = nullptr;
    }
    // Given an array, the group is appended to it and the selection stays as it was, but
    // groupIndividualSelection has been updated in either case.
    if (into)
        into->addArray(group);
    else
        selectedBoxes.setSelectedComponents(group);
    return true;
}

BoxComponent *PatcherComponent::getGroupIndividualSelection() const { return groupIndividualSelection.getComponent(); }

void PatcherComponent::setGroupIndividualSelection(BoxComponent *box) { groupIndividualSelection = box; }

// Adds to the selection without clearing it. In presentation, boxes whose presentation attribute
// is zero are left out, as are null entries and boxes without a view here.
void PatcherComponent::addBoxesToSelection(long count, atom *boxes)
{
    static symbol *const presentation = gensym("presentation");
    const bool inPresentation = getPresentation();
    for (long i = 0; i < count; ++i) {
        object *box = static_cast<object *>(atom_getobj(boxes + i));
        BoxComponent *view = box ? boxComponentFromBox(box) : nullptr;
        if (view && (!inPresentation || object_attr_getchar(box, presentation)))
            selectedBoxes.addToSelection(view);
    }
}

}  // namespace vorl::views
