// patchercomponent_boxmouse.cpp: the mouse over box views. Each box view asks here first whether its
// object gets an event: in a locked view, for a Command-press and for boxes acting locked it does;
// otherwise the press edits the patcher: from an inlet or outlet it draws a cord, on the box it selects,
// and on a cord lying over the box it presses the cord; a Shift-drag of a box over a cord drops it in.
// A click on a box that was selected arms the editing of its text at the release, Option-click opens
// its help, a context click on an inlet of a patcher offering quick reference opens the inlet menu, and
// a double click singles a box out of its group. The release ends the gesture.
#include "graphics/context/jgraphics_juce.h"
#include "patcher/controller/jpatcher_boxgroups.h"
#include "patcher/controller/jpatchercontroller.h"
#include "prefs/preferences/preferences.h"
#include "views/box/boxcomponent.h"
#include "views/box/circular_menu.h"
#include "views/settings/views_settings.h"
#include "views/patchercomponent/patchercomponent.h"
#include "views/canvas/jbox_hittest.h"
#include "views/patchline/patchlinecomponent.h"
#include "vorl/attribute.h"
#include "vorl/jpatcher_api.h"
#include "vorl/message.h"
#include "vorl/notify.h"
#include "vorl/object.h"
#include "vorl/symbol.h"

namespace vorl::views {

namespace {

symbol *sym(const char *name) { return gensym(name); }

// The view's attribute set while a press in an unlocked view goes to a box's object, until its release.
symbol *unlockedInteraction()
{
    static symbol *const name = gensym("unlockedinteraction");
    return name;
}

bool isBoxBody(_HitTestResult part) { return BoxGesture::isBoxBody(part); }

}  // namespace

bool PatcherComponent::mouseEnter(const juce::MouseEvent &, BoxComponent *box)
{
    if (getLocked() || (getAutoLockUnselected(box) && !box->isSelected()))
        return true;
    if (mouseIsDown)
        return false;
    mouseOverBox = box;
    tellListeners([box](PatcherComponentListener &l) { l.mouseEnterBox(box); });
    return false;
}

bool PatcherComponent::mouseMove(const juce::MouseEvent &event, BoxComponent *box)
{
    static symbol *const mousemove = gensym("mousemove");
    if (mouseIsDown)
        return getLocked();
    const juce::MouseEvent e = event.getEventRelativeTo(contentComponent.get());
    if (!pendingLines.empty()) {
        updatePendingLinesEndpoint(e.position);
        return false;
    }
    _HitTestResult part = HitTestNone;
    uint64_t index = 0;
    jbox_hittest(box->getBox(), patcherView, vorl_modifiers_from_juce_modifier_keys(e.mods, 0), &part, &index,
                 contentToCanvas(e.position));
    if (getLocked()) {
        // The popup-menu click over the circle area shows the button, which then takes the mouse.
        if (isBoxBody(part) && e.mods.isPopupMenu() && PostCircularMenu::isPointOverButton(box, e)) {
            const bool shown = inspectorButton != nullptr;
            showInspectorButtonFor(box);
            return shown;
        }
        freeInspectorButtonIfSafe();
        return true;
    }
    int segment = -1;
    PatchlineComponent *cord = patchlinesBehindBoxesUnlocked ? nullptr : getPatchLineForMouseEvent(e, &segment);
    if (cord && part != HitTestInlet && part != HitTestOutlet) {
        updateMouseNearParameters(HitTestLine, cord, segment);
        return false;
    }
    object *o = jbox_get_object(box->getBox());
    updateCircleButton(e, box, part, o);
    const bool objectGetsIt = getAutoLockUnselected(box) && o && zgetfn(o, mousemove) && isBoxBody(part);
    updateMouseNearParameters(part, part != HitTestNone ? box : nullptr, static_cast<long>(index));
    return objectGetsIt;
}

void PatcherComponent::updateCircleButton(const juce::MouseEvent &e, BoxComponent *box, _HitTestResult part,
                                          object *o)
{
    static symbol *const dragtarget = gensym("dragtarget"), *const newobj = gensym("newobj");
    const bool presentation = getPresentation();
    object *b = box->getObject();
    const bool qualifies = o != b || (zgetfn(b, dragtarget) && object_method(b, dragtarget));
    const bool editedObjectBox =
        getCurrentEditBox() == box && jbox_get_vorlclass(reinterpret_cast<t_jbox *>(b)) == newobj;
    const bool plain = !e.mods.isShiftDown() && !e.mods.isAltDown() && !e.mods.isCommandDown();
    if (!presentation && qualifies && !editedObjectBox && isBoxBody(part) && plain &&
        PostCircularMenu::isPointOverButton(box, e) && selectedBoxes.getNumSelected() <= 1) {
        showInspectorButtonFor(box);
        return;
    }
    freeInspectorButtonIfSafe();
    if (!presentation)
        box->visualizeParamConnect(e.mods.isAltDown());
}

_HitTestResult PatcherComponent::hitTestBox(BoxComponent *box, t_pt canvasPoint, long modifiers, long *index)
{
    _HitTestResult part = HitTestNone;
    uint64_t at = 0;
    jbox_hittest(box->getBox(), patcherView, modifiers, &part, &at, canvasPoint);
    if (index)
        *index = static_cast<long>(at);
    return part;
}

bool PatcherComponent::mouseDown(const juce::MouseEvent &event, BoxComponent *box, _HitTestResult part, long index,
                                 bool fromBoxView, bool wantsUnlockedInteraction)
{
    // Anything below may close the patcher or re-create the box view.
    const juce::Component::SafePointer<BoxComponent> alive(box);
    if (mouseIsDown)
        return boxActsLocked(box);
    const juce::MouseEvent e = event.getEventRelativeTo(contentComponent.get());
    beginMouseDown(e, box);
    gesture.locked = getLocked();
    pressPosition = e.position;
    contextClickLatch = false;
    const bool shift = e.mods.isShiftDown();
    bool interact = pressGoesToObject(e, box, part, wantsUnlockedInteraction);
    PatchlineComponent *cord = nullptr;
    int segment = -1;
    if (!gesture.locked && !patchlinesBehindBoxesUnlocked) {
        cord = getPatchLineForMouseEvent(e, &segment);
        if (cord)
            interact = false;
    }
    if (interact) {
        object_attr_setchar(patcherView, unlockedInteraction(), 1);
        return true;
    }
    gesture.mode = part;
    gesture.index = index;
    freeInspectorButtonIfSafe();
    if (!pendingLines.empty()) {
        if (e.mods.isCommandDown() || box == getCurrentUseBox()) {
            abandonPendingLine(true);
        } else {
            updatePendingLinesEndpoint(e.position);
            if ((mouseNearPart == HitTestInlet || mouseNearPart == HitTestOutlet) &&
                dynamic_cast<BoxComponent *>(mouseNearComponent.getComponent()))
                finishPendingLine(e);
            else if (segmentedPatchlines)
                for (const PendingLine &pending : pendingLines)
                    insertPendingLineEndpoint(pending.line, e.position);
            else
                abandonPendingLine(false);
        }
    } else if (cord && part != HitTestInlet && part != HitTestOutlet && part != HitTestSizer) {
        handleClickOnPatchline(e, cord, segment);
    } else if (alive) {
        // Without visible cords there is no connecting.
        if ((part == HitTestInlet || part == HitTestOutlet) && !patchlineLayer->isVisible())
            gesture.mode = HitTestContent;
        // A press ends the edit of a box's text, except a sizing or an outlet press on the box edited; the
        // edit may make the pressed box again, whose new view then takes the press.
        if (BoxComponent *edited = getCurrentEditBox()) {
            if (edited != box)
                endEditBox();
            else if (part != HitTestSizer && gesture.mode != HitTestOutlet && !(box = endEditBox()))
                return endBoxPress(e);
        }
        updateMouseNearParameters(gesture.mode, box, gesture.index);
        gesture.modifiers = e.mods;
        gesture.duplicating = false;
        if (gesture.mode == HitTestOutlet || (gesture.mode == HitTestInlet && !e.mods.isPopupMenu())) {
            deselectAll(PatcherComponentSelectionBoxes);
            deselectAll(PatcherComponentSelectionPatchlines);
            segmentedPatchlines = (preferences_getlong("segpatchcords") != 0) != shift;
            startConnecting(box->getObject(), index, gesture.mode == HitTestOutlet);
        } else if (gesture.mode == HitTestInlet && jpatcher_wantsquickref(patcher)) {
            box->showInletMenu(index, 0);
        } else if (!gesture.onCanvas()) {
            tellListeners([this](PatcherComponentListener &l) { l.mouseDownOverBox(this); });
        }
        if (gesture.onBoxBody()) {
            const bool wasSelected = box->isSelected();
            if (shift && !e.mods.isAltDown()) {
                if (!box->isSelected()) {
                    juce::Array<SelectableComponent *> selection = selectedBoxes.getItemArray();
                    if (!handleBoxGroup(box, &selection))
                        selection.add(box);
                    selectedBoxes.setSelectedComponents(selection);
                    gesture.boxSelectedByPress = true;
                }
            } else if ((!box->isSelected() || e.getNumberOfClicks() == 3) && !handleBoxGroup(box, nullptr)) {
                deselectAll(PatcherComponentSelectionPatchlines);
                deselectAll(PatcherComponentSelectionBoxes);
                selectedBoxes.addToSelection(box);
            }
            if (!(shift && !e.mods.isAltDown()) && alive)
                gesture.editOnRelease = armsEditOnRelease(e, box, wasSelected, fromBoxView);
        }
    }
    return endBoxPress(e);
}

// Whether a press on a box goes to its object rather than editing the patcher: always in a locked view;
// never on the sizer or while cords are being drawn; with Command, or when the box view asks for it,
// unless the box ignores clicks; never on an inlet, an outlet or the box's frame; always for the box in
// use in place; else as a box locking automatically takes it.
bool PatcherComponent::pressGoesToObject(const juce::MouseEvent &e, BoxComponent *box, _HitTestResult part,
                                         bool wantsUnlockedInteraction)
{
    if (gesture.locked)
        return true;
    if (part == HitTestSizer || !pendingLines.empty())
        return false;
    if ((e.mods.isCommandDown() || wantsUnlockedInteraction) && !jbox_get_ignoreclick(box->getBox()))
        return true;
    if (part == HitTestInlet || part == HitTestOutlet || part == HitTestBox)
        return false;
    if (box == getCurrentUseBox())
        return true;
    return pressGoesToAutoLockedContent(e, box, part);
}

// A plain press (no Shift, no Option) on the content of a box locking automatically while unselected
// goes to its object; once selected only where the view operates selected boxes ("operateselected").
bool PatcherComponent::pressGoesToAutoLockedContent(const juce::MouseEvent &e, BoxComponent *box, _HitTestResult part)
{
    static symbol *const operateselected = gensym("operateselected");
    return part == HitTestContent && getAutoLockUnselected(box) &&
           (object_attr_getchar(patcherView, operateselected) || !box->isSelected()) && !e.mods.isShiftDown() &&
           !e.mods.isAltDown();
}

bool PatcherComponent::endBoxPress(const juce::MouseEvent &e)
{
    lastMousePosition = e.position;
    mouseHistory.clear();
    addMousePositionToHistory(e.position);
    object_notify(patcherView, sym("startdrag"), nullptr);
    return false;
}

// A plain click from the box view on a box that can be edited and was already selected (or on any, with
// the preference) opens its text at the release; a grouped box must first be singled out, and a double
// click that a box locking automatically wants is left to it.
bool PatcherComponent::armsEditOnRelease(const juce::MouseEvent &e, BoxComponent *box, bool wasSelected,
                                         bool fromBoxView)
{
    if (!fromBoxView || e.mods.isAnyModifierKeyDown() || !box->canEdit())
        return false;
    if (!views_settings().selecttextonclick_patching && !wasSelected)
        return false;
    if (jboxgroup_boxisgrouped(box->getBox()) && !getGroupIndividualSelection())
        return false;
    return e.getNumberOfClicks() == 1 || !getAutoLockUnselected(nullptr) || !box->boxWantsDoubleClick();
}

// What a click (no move, size or duplicate) on a box does at its release in an unlocked view.
void PatcherComponent::clickActionAtRelease(const juce::MouseEvent &e, BoxComponent *box)
{
    if (e.mods.isShiftDown()) {
        if (!gesture.boxSelectedByPress)
            selectedBoxes.deselect(box);
    } else if (e.mods.isAltDown()) {
        box->help(true);
    } else if (!e.mods.isPopupMenu()) {
        auto *pressed = dynamic_cast<BoxComponent *>(mouseDownComponent.getComponent());
        if (pressed && gesture.editOnRelease)
            pressed->beginEdit(nullptr);
    }
}

bool PatcherComponent::mouseDoubleClick(const juce::MouseEvent &e, BoxComponent *box)
{
    if (!e.source.isMouse())
        return getLocked();
    if (getLocked())
        return true;
    if (e.mods.isCommandDown())
        return true;
    if (jboxgroup_boxisgrouped(box->getBox())) {
        deselectAll(PatcherComponentSelectionBoxes);
        groupIndividualSelection = box;
        selectedBoxes.addToSelection(box);
        return false;
    }
    groupIndividualSelection = nullptr;
    if (!getAutoLockUnselected(nullptr) || !box->boxWantsDoubleClick())
        return box == getCurrentUseBox();
    return true;
}

bool PatcherComponent::mouseDrag(const juce::MouseEvent &event, BoxComponent *box)
{
    if (isCurrentlyBlockedByAnotherModalComponent())
        return false;
    if (!sameSource(event))
        return boxActsLocked(box);
    if (object_attr_getchar(patcherView, unlockedInteraction()))
        return true;
    handleDragAutoScroll(event);
    const juce::MouseEvent e = event.getEventRelativeTo(contentComponent.get());
    if (e.position.roundToInt() == lastMousePosition.roundToInt())
        return false;
    const t_pt now = contentToCanvas(e.position), at = contentToCanvas(pressPosition);
    const double dx = now.x - at.x, dy = now.y - at.y;
    if (!pendingLines.empty()) {
        updatePendingLinesEndpoint(e.position);
    } else if (draggedSegmentLine) {
        handleDragPatchline(e);
    } else if (gesture.onBoxBody()) {
        dragSelectedBoxes(box, dx, dy);
        handleDragBoxOverLineHitTest();
    } else if (gesture.mode == HitTestSizer) {
        if (!sizingBoxes)
            beginSizeSelectedBoxes(true, static_cast<SizingMode>(gesture.index));
        sizeBoxes(dx, dy);
    }
    lastMousePosition = e.position;
    addMousePositionToHistory(e.position);
    return false;
}

bool PatcherComponent::mouseUp(const juce::MouseEvent &event, BoxComponent *box)
{
    if (!sameSource(event))
        return getLocked();
    const juce::MouseEvent e = event.getEventRelativeTo(contentComponent.get());
    bool objectGetsIt = false;
    bool latch = false;
    if (object_attr_getchar(patcherView, unlockedInteraction())) {
        object_attr_setchar(patcherView, unlockedInteraction(), 0);
        objectGetsIt = true;
    } else {
        if (!pendingLines.empty()) {
            if (e.mouseWasDraggedSinceMouseDown() && !segmentedPatchlines && !continueConnecting)
                finishPendingLine(e);
        } else if (boxOverLine) {
            // The insertion is one step, closed with the gesture below.
            if (!transactionOpen)
                jpatchercontroller_begintransaction_localized(jpatcher_get_controller(patcher), gensym("insertobject"));
            transactionOpen = true;
            handleDragBoxOverLineMouseUp();
        } else if (mouseDownComponent && gesture.onBoxBody() && !getMovingOrSizingBoxes() && !gesture.duplicating &&
                   !getLocked()) {
            clickActionAtRelease(e, box);
        }
        const bool contextClick =
            gesture.onBoxBody() && e.mods.isPopupMenu() && !e.mods.isAltDown() && pendingLines.empty();
        if (contextClick && contextClickLatch) {
            contextClickLatch = false;
        } else {
            latch = contextClick;
            gesture.release();
            rubberBandActive = gesture.editOnRelease = gesture.duplicating = gesture.boxSelectedByPress = false;
            draggedSegmentLine = nullptr;
            draggedSegmentIndex = 0;
            endSizeBoxes();
            if (movingBoxes)
                endMoveBoxes(false);
            if (transactionOpen) {
                jpatchercontroller_endtransaction(jpatcher_get_controller(patcher));
                transactionOpen = false;
            }
            if (pendingLines.empty())
                tellListeners([this](PatcherComponentListener &l) { l.mouseUpOverBox(this); });
        }
    }
    object_notify(patcherView, sym("enddrag"), nullptr);
    endMouseDown();
    if (latch)
        contextClickLatch = true;
    return objectGetsIt;
}

bool PatcherComponent::mouseExit(const juce::MouseEvent &e, BoxComponent *box)
{
    if (sameSource(e)) {
        mouseUp(e, box);
        if (mouseIsDown)
            return getLocked();
    }
    if (e.source.canHover()) {
        if (mouseNearPart == HitTestOutlet)
            tellListeners([this](PatcherComponentListener &l) { l.mouseExitOutletArea(this); });
        else if (mouseNearPart == HitTestInlet)
            tellListeners([this](PatcherComponentListener &l) { l.mouseExitInletArea(this); });
        updateMouseNearParameters(HitTestNone, nullptr, 0);
    }
    if (auto *over = dynamic_cast<BoxComponent *>(mouseOverBox.getComponent())) {
        tellListeners([over](PatcherComponentListener &l) { l.mouseExitBox(over); });
        mouseOverBox = nullptr;
    }
    if (object_attr_getchar(patcherView, unlockedInteraction()) || (getAutoLockUnselected(box) && !box->isSelected()) ||
        getLocked())
        return true;
    box->setMouseCursor(juce::MouseCursor::NormalCursor);
    return false;
}

}  // namespace vorl::views
