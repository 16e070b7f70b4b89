// patchercomponent_canvasmouse.cpp: the press, drag and release of a gesture on empty canvas. A press
// deselects (unless Shift or a context click), starts sizing the open rectangle when it lies on its
// border, or arms panning; its drags size the rectangle or draw the rubber band; its release ends the
// gesture's one transaction and opens the new-object box at a plain double click. Presses on cords, and
// every press, move and release while cords are pending, go to the connecting code.
#include <cmath>

#include "patcher/controller/jpatchercontroller.h"
#include "patcher/model/jpatchline_record.h"
#include "patcher/editing/jpatcher_spatial.h"
#include "views/box/box_scaling_component.h"
#include "views/box/boxcomponent.h"
#include "views/canvas/canvas_view.h"
#include "views/patchercomponent/patchercomponent.h"
#include "views/canvas/jbox_hittest.h"
#include "views/patchline/patchline_handle_component.h"
#include "views/patchline/patchlinecomponent.h"
#include "vorl/atomformat.h"
#include "vorl/attribute.h"
#include "vorl/jpatcher_api.h"
#include "vorl/message.h"
#include "vorl/notify.h"
#include "vorl/symbol.h"

namespace vorl::views {

namespace {

// The open rectangle never gets narrower or lower than this.
constexpr double kMinOpenRectSize = 5.0;
// How near the open rectangle's border a press starts sizing it, in canvas units.
constexpr double kOpenRectGrip = 2.0;

symbol *sym(const char *name) { return gensym(name); }

// Reads an attribute as x, y, width and height; a value the attribute does not supply stays 0, and
// a failed read gives an all-zero rectangle.
t_rect rect_attr(object *o, const char *name)
{
    double values[4] = {0, 0, 0, 0};
    long ac = 4;
    atom av[4];
    atom *p = av;
    if (object_attr_getvalueof(o, sym(name), &ac, &p) == 0)
        for (long i = 0; i < ac && i < 4; ++i)
            values[i] = atom_getfloat(p + i);
    return {values[0], values[1], values[2], values[3]};
}

}  // namespace

// The point must already be relative to the content component, which is why the mouse handlers
// convert their events first.
t_pt PatcherComponent::contentToCanvas(juce::Point<float> p) const
{
    return componentPositionToCanvas(contentComponent.get(), p);
}

// True only between a press and its release, and only for the pointer that made the press, so a
// second finger can neither drag nor end the first one's gesture.
bool PatcherComponent::sameSource(const juce::MouseEvent &e) const
{
    return mouseIsDown && static_cast<int>(e.source.getType()) == mouseSourceType && e.source.getIndex() == mouseSourceIndex;
}

void PatcherComponent::beginMouseDown(const juce::MouseEvent &e, juce::Component *pressed)
{
    mouseIsDown = true;
    mouseDownComponent = pressed;
    mouseSourceType = static_cast<int>(e.source.getType());
    mouseSourceIndex = e.source.getIndex();
}

// The press is marked as over before the bounds update that was put off during it runs, so that
// update no longer sees a button held.
void PatcherComponent::endMouseDown()
{
    mouseDownComponent = nullptr;
    mouseIsDown = false;
    mouseSourceIndex = -1;
    if (boundsUpdatePending)
        doUpdateBounds(false, true);
}

void PatcherComponent::mouseDown(const juce::MouseEvent &event)
{
    // A second pointer pressing while one is down is ignored; its drags and releases then fail
    // sameSource.
    if (mouseIsDown)
        return;
    // Positions kept from here on are in the content component's coordinates, so the press, the
    // moves and the drags can be compared with each other.
    const juce::MouseEvent e = event.getEventRelativeTo(contentComponent.get());
    pendingLineHandled = false;
    beginMouseDown(e, this);
    if (contentComponent->isShowing())
        contentComponent->grabKeyboardFocus();
    contextClickLatch = gesture.patchlineSelectedByPress = false;
    pressPosition = lastMousePosition = e.position;
    mouseHistory.clear();
    addMousePositionToHistory(e.position);
    dragRect = {e.x, e.y, 0, 0};
    // A press beside the box used in place ends its use.
    setCurrentUseBox(nullptr);
    // The locked state is stored with the gesture, and the release goes by that copy, so unlocking
    // in mid-press still ends it as a locked one. This path returns before startdrag is sent, and
    // its release sends no enddrag.
    if (getLocked()) {
        gesture.locked = true;
        if (e.mods.isCommandDown() && e.mods.isShiftDown()) {
            dragScrollActive = true;
            dragScrollAccumulated = {};
        }
        return;
    }
    gesture.locked = false;
    object_notify(patcherView, sym("startdrag"), nullptr);
    // Pending cords are looked at before the hit test, so a press on top of another cord still
    // serves the pending ones.
    if (!pendingLines.empty())
        return pressWithPendingLines(e);
    int segment = -1;
    if (PatchlineComponent *cord = getPatchLineForMouseEvent(e, &segment))
        return handleClickOnPatchline(e, cord, segment);
    // Boxes are deselected even when the press goes on to size the open rectangle, but selected
    // cords are kept in that case: they are dropped only in the last branch below.
    if (!e.mods.isShiftDown() && !e.mods.isPopupMenu())
        deselectAll(PatcherComponentSelectionBoxes);
    bool width = false, height = false, device = false;
    if (canSizeOpenRect(e, width, height, device)) {
        beginSizingOpenRect(width, height, device);
    } else if (e.mods.isShiftDown()) {
        if (e.mods.isCommandDown()) {
            dragScrollActive = true;
            dragScrollAccumulated = {};
        }
    } else if (!e.mods.isPopupMenu()) {
        deselectAll(PatcherComponentSelectionPatchlines);
    }
}

// A press on the canvas while cords are pending places a corner of a segmented cord (Option takes the
// last one back), completes them over an inlet or outlet, or drops them.
void PatcherComponent::pressWithPendingLines(const juce::MouseEvent &e)
{
    static symbol *const removesegment = gensym("removesegment");
    _jpatchline *first = pendingLines.front().line;
    object *line = reinterpret_cast<object *>(first);
    if (segmentedPatchlines && e.mods.isAltDown()) {
        const long n = jpatchline_get_nummidpoints(line);
        // Takes out the point next to the loose end and leaves the loose end itself. With n = 4
        // that is index 2 for a cord drawn from an outlet, whose newest point is last, and index 1
        // for one drawn from an inlet, whose newest point is first. With fewer than two points
        // there is no corner to take back.
        if (n >= 2)
            object_method(line, removesegment, reinterpret_cast<void *>(pendingLineFromOutlet ? n - 2 : 1L));
    } else if (!e.mods.isCommandDown() && (mouseNearPart == HitTestInlet || mouseNearPart == HitTestOutlet) &&
               dynamic_cast<BoxComponent *>(mouseNearComponent.getComponent())) {
        // Command held over an inlet or outlet skips this branch: a segmented cord then gets a
        // corner there, and other cords are dropped.
        finishPendingLine(e);
    } else if (!segmentedPatchlines) {
        abandonPendingLine(false);
    } else {
        insertPendingLineEndpoint(first, e.position);
    }
}

void PatcherComponent::mouseMove(const juce::MouseEvent &event)
{
    // Moves with a button held belong to mouseDrag, and a source that cannot hover, such as touch,
    // has no position to track between presses.
    if (mouseIsDown || !event.source.canHover())
        return;
    const juce::MouseEvent e = event.getEventRelativeTo(contentComponent.get());
    lastMousePosition = e.position;
    addMousePositionToHistory(e.position);
    freeInspectorButtonIfSafe();
    if (!pendingLines.empty())
        return updatePendingLinesEndpoint(e.position);
    int segment = -1;
    if (PatchlineComponent *cord = getPatchLineForMouseEvent(e, &segment))
        updateMouseNearParameters(getLocked() ? HitTestLineLocked : HitTestLine, cord, segment);
    else
        updateMouseNearParameters(HitTestNone, nullptr, 0);
}

void PatcherComponent::beginSizingOpenRect(bool width, bool height, bool device)
{
    static symbol *const devicewidth = gensym("devicewidth");
    sizingOpenRectWidth = width;
    sizingOpenRectHeight = height;
    sizingDeviceWidth = device;
    // The rectangle is kept as it was at the press, because each drag step works out the new size
    // from it and not from the last step. When the device width is being sized, that width takes
    // the place of the rectangle's own.
    openRectAtPress = rect_attr(patcher, "openrect");
    if (device)
        openRectAtPress.width = object_attr_getfloat(patcher, devicewidth);
    // One transaction spans the whole drag, so its many attribute changes are grouped; mouseUp
    // closes it and resets the flag.
    if (!transactionOpen) {
        jpatchercontroller_begintransaction(jpatcher_get_controller(patcher),
                                            device ? "Change Device Width" : "Change Initial Window Position");
        transactionOpen = true;
    }
    tellListeners([this](PatcherComponentListener &l) { l.sizeOpenRectBegin(this); });
}

// Answers through its three flags which edges a press would size. The view's owner may forbid
// either direction through its cansizeopenrect method; without an owner or that method both are
// allowed. The caller must pass device as false, since it is only ever set to true here.
bool PatcherComponent::canSizeOpenRect(const juce::MouseEvent &e, bool &width, bool &height, bool &device)
{
    static symbol *const owner = gensym("owner");
    static symbol *const cansizeopenrect = gensym("cansizeopenrect");
    long widthAllowed = 1, heightAllowed = 1;
    object *o = object_attr_getobj(patcherView, owner);
    if (o && zgetfn(o, cansizeopenrect))
        object_method(o, cansizeopenrect, &widthAllowed, &heightAllowed);
    // An owner that forbids changing the height switches the test to the device's width and
    // height, where only the width can then be sized.
    if (!heightAllowed)
        device = true;
    const t_pt p = contentToCanvas(e.getEventRelativeTo(contentComponent.get()).position);
    double w = 0, h = 0;
    if (device) {
        w = object_attr_getfloat(patcher, gensym("devicewidth"));
        h = object_attr_getfloat(patcher, gensym("deviceheight"));
    } else {
        const t_rect open = rect_attr(patcher, "openrect");
        w = open.width;
        h = open.height;
    }
    // The edges are measured from the canvas origin. For a 400 by 300 rectangle, a press at (399,
    // 100) takes the width, one at (401, 299) takes both, and one at (399, 310) takes neither,
    // being past the corner. When the other dimension is below 1, the edge can be gripped anywhere
    // along its length.
    width = widthAllowed && w > 0 && std::abs(p.x - w) <= kOpenRectGrip && (h < 1 || p.y < h + kOpenRectGrip);
    height = heightAllowed && h != 0 && std::abs(p.y - h) <= kOpenRectGrip && (w < 1 || p.x < w + kOpenRectGrip);
    return width || height;
}

void PatcherComponent::mouseDrag(const juce::MouseEvent &event)
{
    if (!sameSource(event) || isCurrentlyBlockedByAnotherModalComponent() || contextClickLatch)
        return;
    // Panning comes before the lock test because it works in a locked view too.
    if (dragScrollActive)
        return handleDragScroll(event);
    if (getLocked() || object_attr_getchar(patcherView, gensym("ismappingenabled")))
        return;
    inCanvasDrag = true;
    handleDragAutoScroll(event);
    // The position is worked out after the automatic scroll, so that it takes in any shift of the
    // content under the pointer.
    const juce::MouseEvent e = event.getEventRelativeTo(contentComponent.get());
    // Steps that round to the same pixel are skipped without moving lastMousePosition, so slow
    // movement still adds up: from 10.2, a move to 10.4 does nothing, but one to 10.6 rounds to 11
    // and is handled.
    if (e.position.roundToInt() != lastMousePosition.roundToInt()) {
        // The first state that applies takes the drag, so pending cords come before a cord
        // segment, a cord handle, the open rectangle and, last, the rubber band.
        if (!pendingLines.empty())
            updatePendingLinesEndpoint(e.position);
        else if (draggedSegmentLine)
            handleDragPatchline(e);
        else if (dynamic_cast<PatchlineHandleComponent *>(draggedHandle.getComponent()))
            handleDragConnection(e);
        else if (sizingOpenRectWidth || sizingOpenRectHeight)
            dragOpenRect(e);
        else if (gesture.onCanvas())
            dragRubberBand(e);
        lastMousePosition = e.position;
        addMousePositionToHistory(e.position);
    }
    inCanvasDrag = false;
}

void PatcherComponent::dragOpenRect(const juce::MouseEvent &e)
{
    const t_pt p0 = contentToCanvas(pressPosition), p1 = contentToCanvas(e.position);
    t_rect r = openRectAtPress;
    // The size changes by the distance from the press, so a press slightly off the edge causes no
    // jump: width 400, pressed at 401 and dragged to 441, gives 440. Dragged to -100 it would be
    // -101 and is held at 5.
    if (sizingOpenRectWidth)
        r.width = std::max(kMinOpenRectSize, r.width + (p1.x - p0.x));
    if (sizingOpenRectHeight)
        r.height = std::max(kMinOpenRectSize, r.height + (p1.y - p0.y));
    object *controller = jpatcher_get_controller(patcher);
    atom values[4];
    if (sizingDeviceWidth) {
        atom_setfloat(values, r.width);
        jpatchercontroller_setpatcherattr(controller, gensym("devicewidth"), 1, values);
    } else {
        // The rectangle is read as four doubles in a row starting at x, so this relies on t_rect
        // holding x, y, width and height in that order. The position goes back unchanged from the
        // press.
        atom_setdouble_array(4, values, 4, &r.x);
        jpatchercontroller_setpatcherattr(controller, gensym("openrect"), 4, values);
    }
    tellListeners([this](PatcherComponentListener &l) { l.sizedOpenRect(this); });
}

void PatcherComponent::mouseUp(const juce::MouseEvent &event)
{
    if (!sameSource(event))
        return;
    const juce::MouseEvent e = event.getEventRelativeTo(contentComponent.get());
    if (gesture.locked) {
        endMouseDown();
        if (e.mods.isPopupMenu())
            contextClickLatch = !contextClickLatch;
        dragScrollActive = false;
        return;
    }
    if (!pendingLines.empty()) {
        // Segmented and continued cords wait for the next click; others end with the release.
        if (!(segmentedPatchlines || continueConnecting) || e.mods.isCommandDown()) {
            // Command at the release drops the cords, even segmented ones; without it they are
            // finished where the pointer is.
            if (e.mods.isCommandDown())
                abandonPendingLine(false);
            else
                finishPendingLine(e);
            object_notify(patcherView, sym("enddrag"), nullptr);
            endMouseDown();
            return;
        }
    }
    // The flag is copied before it is cleared, as the double click and scaling steps below still
    // need to know whether a band was drawn.
    const bool rubberBand = rubberBandActive;
    rubberBandActive = false;
    if (pendingLines.empty()) {
        // A gesture that opened a transaction changed something, so it cannot also count as a
        // double click. The palette further needs no modifier, no rubber band, nothing under the
        // pointer beforehand and a second press shorter than the double click time.
        if (transactionOpen) {
            jpatchercontroller_endtransaction(jpatcher_get_controller(patcher));
            transactionOpen = false;
        } else if (!rubberBand && !e.mods.isAnyModifierKeyDown() && gesture.onCanvas() &&
                   gesture.previousMode == HitTestNone && e.getNumberOfClicks() == 2 &&
                   e.getLengthOfMousePress() < juce::MouseEvent::getDoubleClickTimeout()) {
            showObjectPalette(e);
        }
    }
    // A context click on the canvas latches, so that the next one, which closes its menu, does nothing.
    const bool latch = gesture.onCanvas() && e.mods.isPopupMenu() && !contextClickLatch;
    if (gesture.onCanvas() && e.mods.isPopupMenu() && contextClickLatch)
        contextClickLatch = false;
    // A rubber band drawn with Command puts the scaling frame around what it selected, or takes it away.
    if (rubberBand && e.mods.isCommandDown())
        handle_scale_menu(BoxScalingComponent::ScaleObjects);
    if (sizingOpenRectWidth || sizingOpenRectHeight)
        tellListeners([this](PatcherComponentListener &l) { l.sizeOpenRectEnd(this); });
    sizingOpenRectWidth = sizingOpenRectHeight = false;
    // The gesture is released only now because the tests above still ask whether it began on the
    // canvas.
    gesture.release();
    draggedSegmentLine = nullptr;
    draggedSegmentIndex = 0;
    dragScrollActive = false;
    repaintDragRect();
    object_notify(patcherView, sym("enddrag"), nullptr);
    // Comes after the sizing and drag state is reset, since it may run the bounds update that
    // waited for the release.
    endMouseDown();
    if (latch)
        contextClickLatch = true;
}

void PatcherComponent::showObjectPalette(const juce::MouseEvent &e)
{
    t_pt p = contentToCanvas(e.getEventRelativeTo(contentComponent.get()).position);
    // Snapping to the grid comes first and rounding second, so with both on the box lands on whole
    // coordinates even if the grid does not.
    if (object_attr_getchar(patcherView, gensym("gridsnap")))
        jpatcher_snappointtogrid(patcher, &p.x, &p.y);
    if (object_attr_getchar(patcher, gensym("integercoordinates")))
        p = {std::round(p.x), std::round(p.y)};
    // A point of exactly (0, 0) is replaced by the middle of the visible canvas: with x 100 and
    // width 600 visible, the box opens at x 400.
    if (p.x == 0 && p.y == 0) {
        t_rect visible{};
        patcherview_getvisiblecanvasrect(reinterpret_cast<_patcherview *>(patcherView), &visible);
        p = {visible.x + visible.width / 2, visible.y + visible.height / 2};
    }
    patcherview_inserttextobj_autocomplete(patcherView, 0, nullptr, p, 1);
}

}  // namespace vorl::views
