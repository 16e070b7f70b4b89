// patchercomponent_connecting.cpp: making cords with the mouse. A press on an inlet or outlet starts a
// pending cord (a cord of the model with one loose end); the release or a click over an inlet or outlet
// completes it through the controller, one undoable step, and anything else drops it with a short fade.
// Presses on cords select them, remove a corner with Command, or drag a middle segment; dragging a cord's
// end handle re-connects the selected cords at that end, or copies of them with Option.
#include <vector>

#include "patcher/controller/jpatchercontroller.h"
#include "patcher/cords/jpatchline.h"
#include "patcher/editing/jpatchercontroller_cords.h"
#include "patcher/model/jpatcher_lookup.h"
#include "views/box/boxcomponent.h"
#include "views/patchercomponent/cord_look.h"
#include "views/patchercomponent/patchercomponent.h"
#include "views/canvas/jbox_hittest.h"
#include "views/patchline/jpatchline_connect.h"
#include "views/patchline/patchline_handle_component.h"
#include "views/patchline/patchlinecomponent.h"
#include "vorl/atomformat.h"
#include "vorl/attribute.h"
#include "vorl/commonsyms.h"
#include "vorl/dictionary.h"
#include "vorl/jpatcher_api.h"
#include "vorl/message.h"
#include "vorl/object.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

namespace vorl::views {

namespace {

// How long an abandoned cord fades: with Shift held long enough to see where it went.
constexpr double kAbandonFadeMs = 125;
constexpr double kAbandonSlowFadeMs = 2000;
constexpr double kSegmentedStraightThreshold = 5.0;

}  // namespace

// The loose end is written as a null box with index -1. From outlet 2 of a box the arguments are
// patcher, box, 2, null, -1; from inlet 2 they are patcher, null, -1, box, 2. Gives null, with
// nothing added to pendingLines, when the cord cannot be made.
_jpatchline *PatcherComponent::startConnecting(object *box, long index, bool fromOutlet)
{
    static symbol *const jpatchline = gensym("jpatchline");
    atom args[5] = {objectAtom(patcher), objectAtom(fromOutlet ? box : nullptr), {}, objectAtom(fromOutlet ? nullptr : box),
                    {}};
    atom_setlong(args + 2, fromOutlet ? index : -1);
    atom_setlong(args + 4, fromOutlet ? -1 : index);
    auto *line = reinterpret_cast<_jpatchline *>(object_new_typed(_common_symbols->s_nobox, jpatchline, 5, args));
    // One flag serves the whole pending list, so cords pending together must all be fixed at the
    // same kind of end.
    pendingLineFromOutlet = fromOutlet;
    if (!line)
        return nullptr;
    // The cord stays in this list until finishPendingLine completes or frees it, or
    // abandonPendingLine drops it. A reconnecting drag overwrites the offset of 0 afterwards.
    pendingLines.push_back({line, 0});
    // Sent for each cord started, while abandonPendingLine sends a single mouseConnectEnd for the
    // whole set, so the two need not come in pairs.
    tellListeners([this](PatcherComponentListener &l) { l.mouseConnectBegin(this); });
    line->straightthresh = segmentedPatchlines ? kSegmentedStraightThreshold : 0.0;
    const juce::Point<float> content =
        contentComponent->getLocalPoint(nullptr, juce::Desktop::getInstance().getMainMouseSource().getScreenPosition());
    const t_pt c = contentToCanvas(content);
    // Points run from the outlet to the inlet, so the corner at the pointer goes in at 0 when the
    // outlet end is loose and at -1 when the inlet end is.
    jpatchline_insertsegment(line, fromOutlet ? -1 : 0, c.x, c.y);
    updatePendingLinesEndpoint(content);
    return line;
}

// Tries to complete each pending cord on the inlet or outlet near the mouse, then lets
// abandonPendingLine clean up in every case. Without a target the loop is skipped and all the
// cords are dropped there.
void PatcherComponent::finishPendingLine(const juce::MouseEvent &e)
{
    pendingLineHandled = true;
    auto *targetView = dynamic_cast<BoxComponent *>(mouseNearComponent.getComponent());
    object *target = (mouseNearPart == HitTestInlet || mouseNearPart == HitTestOutlet) && targetView
                         ? targetView->getObject()
                         : nullptr;
    object *controller = jpatcher_get_controller(patcher);
    bool direct = false;
    if (target && reconnectMoves && draggedHandle && reconnectBox == target && reconnectIndex == mouseNearIndex) {
        // The end went back where it was: the move leaves no step to undo.
        if (transactionOpen)
            jpatchercontroller_canceltransaction(controller, 0);
        // Cleared so that abandonPendingLine does not end a transaction that is already cancelled.
        // The cords are then completed without the controller.
        transactionOpen = false;
        direct = true;
    }
    // With Shift a new cord starts from the same end, looking like this one.
    object *continueBox = nullptr;
    long continueIndex = -1;
    _dictionary *formatting = nullptr;
    // The first cord's fixed end and look are read before the loop, which takes the cords off the
    // list and may free them.
    if (target && e.mods.isShiftDown() && !pendingLines.empty()) {
        _jpatchline *first = pendingLines.front().line;
        continueBox = reinterpret_cast<object *>(pendingLineFromOutlet ? first->box1 : first->box2);
        continueIndex = static_cast<long>(pendingLineFromOutlet ? first->outletnum : first->inletnum);
        if (continueBox && continueIndex >= 0)
            formatting = jpatchline_getformatting(first);
        else
            continueBox = nullptr;
    }
    bool connected = false;
    while (target && !pendingLines.empty()) {
        // Copied out and erased first, so the list never holds a cord that is freed below.
        const PendingLine pending = pendingLines.front();
        pendingLines.erase(pendingLines.begin());
        // Cords dragged together keep their spacing. With the dragged end at inlet 1 and another
        // cord at inlet 3, a drop on inlet 4 sends the second to 4 + 3 - 1 = 6. A new cord takes
        // mouseNearIndex itself.
        const long n = mouseNearIndex + (reconnectStarted ? pending.reconnectOffset - reconnectIndex : 0);
        const long result = direct ? jpatchline_completeconnection_message(pending.line, target, n)
                                   : jpatchercontroller_completeconnection(controller, &pending.line->ob, target, n);
        if (result == 0) {
            connected = true;
            if (!continueBox)
                if (PatchlineComponent *view = patchlineComponentFromLine(&pending.line->ob))
                    selectedPatchlines.addToSelection(view);
        } else {
            // A cord that could not be completed is not left hanging in the patcher.
            object_free(&pending.line->ob);
        }
    }
    // When a move connects nothing, what remains of it is the removal of the old cords, so the
    // undo step is named after that.
    if (!connected && !direct && transactionOpen)
        jpatchercontroller_renametransaction_localized(controller, gensym("removeline"));
    // Needed even when the list is empty by now: it ends the transaction, tells the listeners and
    // clears the reconnect state. It must come before startConnecting, or the continuing cord
    // would be dropped too.
    abandonPendingLine(false);
    if (continueBox) {
        if (_jpatchline *line = startConnecting(continueBox, continueIndex, pendingLineFromOutlet))
            jpatchline_applyformatting(line, formatting);
        // Set after abandonPendingLine, which clears this flag.
        continueConnecting = true;
    }
    // The dictionary from jpatchline_getformatting is freed here, after the new cord has taken its
    // look from it.
    if (formatting)
        object_free(formatting);
}

void PatcherComponent::abandonPendingLine(bool immediately)
{
    pendingLineHandled = true;
    // Noted now because the loop empties the list, and the choice between cancelling and ending
    // the transaction depends on it.
    const bool hadPending = !pendingLines.empty();
    const double fade = juce::ModifierKeys::getCurrentModifiers().isShiftDown() ? kAbandonSlowFadeMs : kAbandonFadeMs;
    while (!pendingLines.empty()) {
        _jpatchline *line = pendingLines.front().line;
        pendingLines.erase(pendingLines.begin());
        if (immediately)
            object_free(&line->ob);
        else
            jpatchline_free_animated(line, fade);
        // Without an animator to fade it the cord goes at once.
        if (!immediately && !(line->animation && line->animation->freewhendone))
            object_free(&line->ob);
    }
    tellListeners([this](PatcherComponentListener &l) { l.mouseConnectEnd(this); });
    if (transactionOpen) {
        object *controller = jpatcher_get_controller(patcher);
        // The controller is given the view just for the closing of the transaction and is set back
        // to null after it.
        jpatchercontroller_setpatcherview(controller, patcherView);
        // A move broken off at once is cancelled, so removing the old cords does not stay behind
        // as a step. Otherwise the transaction is ended normally, which also covers a finished
        // connection.
        if (hadPending && reconnectMoves && immediately)
            jpatchercontroller_canceltransaction(controller, 1);
        else
            jpatchercontroller_endtransaction(controller);
        jpatchercontroller_setpatcherview(controller, nullptr);
        transactionOpen = false;
    }
    for (juce::Component *child : hideWhenDraggingLayer->getChildren())
        child->setVisible(true);
    reconnectStarted = reconnectMoves = continueConnecting = false;
    reconnectBox = nullptr;
}

// The modifiers are tried in order: Command on a corner, then Shift, then a plain press. The first
// two return early, so they never start a segment drag.
void PatcherComponent::handleClickOnPatchline(const juce::MouseEvent &e, PatchlineComponent *cord, int segment)
{
    gesture.mode = HitTestLine;
    gesture.modifiers = e.mods;
    mouseDownComponent = cord;
    tellListeners([this](PatcherComponentListener &l) { l.mouseDownOverLine(this); });
    object *line = cord->getObject();
    if (e.mods.isCommandDown() && segment > 0) {
        atom a = objectAtom(line);
        // Segment s begins at corner s - 1, so a press on segment 2 removes corner 1. Segment 0
        // begins at the outlet and has no corner to remove, hence the test above.
        jpatchercontroller_removesegment(jpatcher_get_controller(patcher), &a, segment - 1);
        return;
    }
    if (e.mods.isShiftDown()) {
        if (!cord->isSelected()) {
            selectedPatchlines.addToSelection(cord);
            // Set just when this press did the selecting, which tells it apart from a press on a
            // cord selected before.
            gesture.patchlineSelectedByPress = true;
        }
        if (e.mods.isPopupMenu())
            contextClickLatch = !contextClickLatch;
        return;
    }
    // A plain press on a cord already selected keeps the whole selection, so several cords can
    // still be dragged by one end.
    if (!cord->isSelected()) {
        deselectAll(PatcherComponentSelectionPatchlines);
        deselectAll(PatcherComponentSelectionBoxes);
        selectedPatchlines.addToSelection(cord);
    }
    if (e.mods.isPopupMenu()) {
        contextClickLatch = !contextClickLatch;
        return;
    }
    // The first and the last segments stay on their inlet and outlet.
    if (segment > 0 && segment < jpatchline_get_nummidpoints(line)) {
        // A cord with 3 corners has segments 0 to 3, of which 1 and 2 can be dragged.
        draggedSegmentLine = cord;
        draggedSegmentIndex = segment;
        // Opened at the press, so that all the small moves of the drag fall into one transaction.
        if (!transactionOpen) {
            jpatchercontroller_begintransaction_localized(jpatcher_get_controller(patcher), gensym("movesegment"));
            transactionOpen = true;
        }
        firstSegmentMove = true;
    }
}

void PatcherComponent::handleDragPatchline(const juce::MouseEvent &e)
{
    if (!draggedSegmentLine)
        return;
    // Both positions are converted before subtracting, so the step is in canvas units at any zoom.
    // lastMousePosition must move on after each step: from 100 to 112 and then 115 the content
    // steps are 12 and 3, not 12 and 15.
    const t_pt now = contentToCanvas(e.position), last = contentToCanvas(lastMousePosition);
    atom a = objectAtom(draggedSegmentLine->getObject());
    jpatchercontroller_movesegment(jpatcher_get_controller(patcher), &a, firstSegmentMove ? 1 : 0, draggedSegmentIndex,
                                   now.x - last.x, now.y - last.y);
    firstSegmentMove = false;
    lastMousePosition = e.position;
    addMousePositionToHistory(e.position);
}

// Turns the selected cords that share the dragged end's box into pending cords, once for each
// gesture: reconnectStarted makes later calls return at once until abandonPendingLine clears it.
void PatcherComponent::handleDragConnection(const juce::MouseEvent &e)
{
    static symbol *const ismappingenabled = gensym("ismappingenabled"), *const initpaintmethod =
                                                                                gensym("initpaintmethod"),
                         *const addwiretap = gensym("addwiretap");
    auto *handle = dynamic_cast<PatchlineHandleComponent *>(draggedHandle.getComponent());
    if (reconnectStarted || !handle)
        return;
    // These children stay hidden until abandonPendingLine shows them again.
    for (juce::Component *child : hideWhenDraggingLayer->getChildren())
        if (!child->isMouseButtonDown())
            child->setVisible(false);
    if (!dynamic_cast<PatchlineComponent *>(mouseNearComponent.getComponent()))
        return;
    // Handle 0 sits at the outlet end of the cord, any other at the inlet end.
    const bool inletEnd = handle->getIndex() != 0;
    const bool copying = e.mods.isAltDown();
    object *controller = jpatcher_get_controller(patcher);
    if (!transactionOpen)
        jpatchercontroller_begintransaction_localized(controller, gensym(copying ? "dupconnection" : "movelines"));
    transactionOpen = true;
    // Makes startConnecting give the cords below a straightthresh of 0.
    segmentedPatchlines = false;
    auto *dragged = reinterpret_cast<_jpatchline *>(handle->getPatchlineComponent().getObject());
    reconnectStarted = true;
    reconnectMoves = !copying;
    reconnectBox = reinterpret_cast<object *>(inletEnd ? dragged->box2 : dragged->box1);
    reconnectIndex = static_cast<long>(inletEnd ? dragged->inletnum : dragged->outletnum);
    // The selection is copied because the loop below changes it. While ismappingenabled is set the
    // copy stays empty, and no cord is started.
    std::vector<_jpatchline *> candidates;
    if (!object_attr_getlong(patcherView, ismappingenabled))
        for (SelectableComponent *c : selectedPatchlines)
            candidates.push_back(reinterpret_cast<_jpatchline *>(c->getObject()));
    std::vector<atom> removed;
    const t_pt at = contentToCanvas(e.position);
    for (_jpatchline *old : candidates) {
        // Cords that end at another box are left alone; those on other inlets or outlets of the
        // same box come along.
        if (reinterpret_cast<object *>(inletEnd ? old->box2 : old->box1) != reconnectBox)
            continue;
        std::vector<double> corners;
        uint64_t wiretapId = 0, wiretapFlags = 0;
        // A move carries the corners and the wiretap over to the new cord, while a copy starts
        // without them.
        if (reconnectMoves) {
            for (long i = 0, n = jpatchline_get_nummidpoints(&old->ob); i < n; ++i)
                corners.insert(corners.end(), {old->trail->points[i].x, old->trail->points[i].y});
            wiretapId = old->wiretap_id;
            wiretapFlags = old->wiretap_flags;
            // Just noted here, since the old cord is still read below for its look and its boxes.
            removed.push_back(objectAtom(old));
        } else {
            deselectAll(PatcherComponentSelectionPatchlines);
        }
        _dictionary *formatting = jpatchline_getformatting(old);
        // The new cord starts from the end that is not dragged: pulling the inlet end off starts
        // it at the old outlet, and the other way round.
        _jpatchline *line = inletEnd ? startConnecting(&old->box1->b_ob, static_cast<long>(old->outletnum), true)
                                     : startConnecting(&old->box2->b_ob, static_cast<long>(old->inletnum), false);
        if (line) {
            pendingLines.back().reconnectOffset = static_cast<long>(inletEnd ? old->inletnum : old->outletnum);
            if (PatchlineComponent *view = patchlineComponentFromLine(&line->ob)) {
                // The handle held by the mouse passes to the cord that stands in for the dragged
                // one before the old cords are removed.
                if (pendingLines.back().reconnectOffset == reconnectIndex)
                    view->movePatchlineHandleComponentToThisLine(handle);
                selectedPatchlines.addToSelection(view);
            }
            object_method(&line->ob, initpaintmethod);
            if (!corners.empty()) {
                // The pointer is put at the loose end of the corners. With corners (10, 20) and
                // (30, 40) and the pointer at (50, 60), a loose inlet gives 10 20 30 40 50 60 and
                // a loose outlet 50 60 10 20 30 40.
                std::vector<double> values;
                if (!inletEnd)
                    values.insert(values.end(), {at.x, at.y});
                values.insert(values.end(), corners.begin(), corners.end());
                if (inletEnd)
                    values.insert(values.end(), {at.x, at.y});
                std::vector<atom> av(values.size());
                atom_setdouble_array(static_cast<long>(av.size()), av.data(), static_cast<long>(values.size()),
                                     values.data());
                object_attr_setvalueof(&line->ob, gensym("midpoints"), static_cast<long>(av.size()), av.data());
            }
            jpatchline_applyformatting(line, formatting);
            if (wiretapId || wiretapFlags)
                object_method(&line->ob, addwiretap, reinterpret_cast<void *>(wiretapId),
                              reinterpret_cast<void *>(wiretapFlags));
        }
        if (formatting)
            object_free(formatting);
    }
    // Done in one call after the loop and inside the open transaction, so the removal and the
    // later connection belong to the same step.
    if (!removed.empty())
        jpatchercontroller_removelines(controller, static_cast<long>(removed.size()), removed.data());
    updatePendingLinesEndpoint(e.position);
}

void PatcherComponent::setHilitedLines(long count, atom *cords, bool on)
{
    // A cord without a view in this patcher component is skipped.
    for (long i = 0; i < count; ++i)
        if (PatchlineComponent *view = patchlineComponentFromLine(static_cast<object *>(atom_getobj(cords + i))))
            view->setMouseIsOver(on);
}

void PatcherComponent::hiliteConnectedLines(BoxComponent *box, int index, bool outlets)
{
    // The former cords are switched off first, as the list is about to be replaced. An index of -1
    // or a null box therefore just clears the highlight.
    setHilitedLines(static_cast<long>(highlightedLines.size()), highlightedLines.data(), false);
    highlightedLines.clear();
    if (index != -1 && box) {
        long count = 0;
        atom *cords = nullptr;
        jpatcher_getconnectedlines(reinterpret_cast<_jpatcher *>(patcher), box->getBox(), index, outlets ? 1 : 0,
                                   &count, &cords);
        // The atoms are copied because the array is freed on the next line.
        highlightedLines.assign(cords, cords + count);
        sysmem_freeptr(cords);
        setHilitedLines(count, highlightedLines.data(), true);
    }
    repaint();
}

}  // namespace vorl::views
