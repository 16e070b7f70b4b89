// patchercomponent_boxoverline.cpp: dropping a box into a cord. While one unconnected box is dragged with
// Shift, the cord under its inlet 0 that could run through it lights, with the iolets it would join; the
// release removes that cord and connects its source to the box and the box to its destination, both in
// the old cord's colour, the corners before the hit segment staying with the first.
#include <algorithm>
#include <vector>

#include "patcher/boxes/jbox_io.h"
#include "patcher/controller/jpatchercontroller.h"
#include "patcher/cords/jbox_ioplacement.h"
#include "patcher/cords/jpatcher_connections.h"
#include "patcher/cords/jpatchline.h"
#include "patcher/editing/jpatchercontroller_cords.h"
#include "patcher/editing/jpatcher_spatial.h"
#include "patcher/model/jpatcher_lookup.h"
#include "views/box/boxcomponent.h"
#include "views/patchercomponent/patchercomponent.h"
#include "views/patchercomponent/cord_look.h"
#include "views/patchline/patchlinecomponent.h"
#include "vorl/jpatcher_api.h"
#include "vorl/jpatcher_edits.h"
#include "vorl/symbol.h"

namespace vorl::views {

namespace {

// A selection of none, of several, or of one item that is not a box view gives null, so callers
// need a single test.
BoxComponent *singleSelectedBox(SelectedComponentSet &selection)
{
    return selection.getNumSelected() == 1 ? dynamic_cast<BoxComponent *>(selection.getSelectedItem(0)) : nullptr;
}

}  // namespace

void PatcherComponent::handleDragBoxOverLineHitTest()
{
    // The last hit is dropped before anything is tested, so each early return below leaves no cord
    // lit and nothing for the release to act on.
    clearDragBoxOverLineState();
    BoxComponent *view = singleSelectedBox(selectedBoxes);
    if (!view || !juce::ModifierKeys::getCurrentModifiers().isShiftDown() || getPresentation())
        return;
    auto *box = view->getBox();
    long incoming = 0, outgoing = 0;
    jpatcher_getboxconnectioncounts(reinterpret_cast<_jpatcher *>(patcher), box, &incoming, &outgoing);
    // A box that already has a cord is turned away, as is one without both an inlet and an outlet
    // to take the two new cords.
    if (jbox_numinlets(box) < 1 || jbox_numoutlets(box) < 1 || incoming || outgoing)
        return;
    t_rect inlet{}, r{};
    jbox_ioplacement(box, 0, 0, &inlet, nullptr, 0);
    jbox_get_rect_for_view(box, patcherView, &r);
    object *found = nullptr;
    long segment = -1;
    // The inlet's rectangle is relative to the box, and its centre is what gets tested: a box at x
    // 100 with an inlet at 4, 10 wide, tests x 109.
    jpatcher_hittest_line(patcher, patcherView, &found, &segment, r.x + inlet.x + inlet.width / 2,
                          r.y + inlet.y + inlet.height / 2);
    auto *cord = reinterpret_cast<_jpatchline *>(found);
    PatchlineComponent *cordView = found ? patchlineComponentFromLine(found) : nullptr;
    // Both halves must be possible before the cord lights: its source outlet into inlet 0, and
    // outlet 0 into its destination inlet.
    if (!cordView || jbox_outletcanconnecttoinlet(box, cord->box1, static_cast<long>(cord->outletnum), 0) != 1 ||
        jbox_outletcanconnecttoinlet(cord->box2, box, 0, static_cast<long>(cord->inletnum)) != 1)
        return;
    boxOverLine = cordView;
    boxOverLineSegment = segment;
    cordView->hiliteConnectedInletAndOutlet(true);
    cordView->setMouseIsOver(true);
    view->setHilitedInletOutlet(0, false);
    view->setHilitedInletOutlet(0, true);
}

// The box's iolets are unlit only while a single box is still selected; the cord is unlit either
// way. With no cord lit the call does nothing.
void PatcherComponent::clearDragBoxOverLineState()
{
    if (!boxOverLine)
        return;
    if (BoxComponent *view = singleSelectedBox(selectedBoxes)) {
        view->setHilitedInletOutlet(-1, false);
        view->setHilitedInletOutlet(-1, true);
    }
    boxOverLine->hiliteConnectedInletAndOutlet(false);
    boxOverLine->setMouseIsOver(false);
    boxOverLine->repaint();
    boxOverLine = nullptr;
}

void PatcherComponent::handleDragBoxOverLineMouseUp()
{
    static symbol *const midpoints = gensym("midpoints");
    BoxComponent *view = singleSelectedBox(selectedBoxes);
    if (!boxOverLine || !view)
        return clearDragBoxOverLineState();
    // Ends, corners and colour are read out here because the cord itself is removed further down.
    auto *cord = reinterpret_cast<_jpatchline *>(boxOverLine->getObject());
    t_jbox *from = cord->box1, *destination = cord->box2;
    const long outlet = static_cast<long>(cord->outletnum), inlet = static_cast<long>(cord->inletnum);
    CordLook look = cordLook(cord);
    std::vector<atom> &corners = look.corners;
    const long s = boxOverLineSegment;
    auto *box = view->getBox();
    // The highlight goes before the cord does, since clearing it calls the cord's view.
    clearDragBoxOverLineState();
    object *controller = jpatcher_get_controller(patcher);
    atom removed = objectAtom(cord);
    jpatchercontroller_removelines(controller, 1, &removed);
    jpatchercontroller_connectobjects(controller, from, outlet, box, 0, nullptr);
    jpatchercontroller_connectobjects(controller, box, 0, destination, inlet, nullptr);
    auto *p = reinterpret_cast<_jpatcher *>(patcher);
    atom first = objectAtom(jpatcher_getpatchline(p, from, outlet, box, 0));
    atom second = objectAtom(jpatcher_getpatchline(p, box, 0, destination, inlet));
    for (atom *made : {&first, &second})
        giveCordColour(controller, made, look);
    // Corners lie as x, y pairs in one flat array, so n counts numbers. With three corners (n = 6)
    // and a hit on segment 1, the first cord gets 2 numbers and the second the 4 from index 2. A
    // hit on segment 0 leaves all six to the second cord; one on segment 3 gives all six to the
    // first.
    const long n = static_cast<long>(corners.size());
    if (s > 0 && atom_getobj(&first))
        jpatchercontroller_setattr(controller, 1, &first, midpoints, 0, std::min(2 * s, n), corners.data());
    if (2 * s < n && atom_getobj(&second))
        jpatchercontroller_setattr(controller, 1, &second, midpoints, 0, n - 2 * s, corners.data() + 2 * s);
}

}  // namespace vorl::views
