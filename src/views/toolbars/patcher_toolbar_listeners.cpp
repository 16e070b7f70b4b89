// patcher_toolbar_listeners.cpp: sliding an unpinned toolbar in and out by the mouse over the frame, and
// opening the edit menu.
#include "views/toolbars/patcher_toolbar_listeners.h"

#include "views/glue/ui_event_scope.h"
#include "views/toolbars/patcher_toolbar_component.h"
#include "views/toolbars/patcher_toolbar_item.h"

namespace vorl::views {

// Slides a toolbar with one timer that serves both directions, showPending saying which one is
// due. Mouse moves and entries anywhere in the frame reach track, which starts or cancels the
// countdown; timerCallback then tests the conditions again before it shows or hides anything. A
// resize of the frame hides without a countdown. The listener for the edit menu shares nothing
// with this but the toolbar.
PatcherToolbarPatcherComponentMouseListener::PatcherToolbarPatcherComponentMouseListener(
    PatcherToolbarComponent &owner)
    : toolbar(owner)
{
    if (PatcherToolbarFrame *frame = toolbar.getFrame()) {
        // True asks for the events of nested children too; without it, motion over the frame's
        // contents would go unnoticed.
        frame->getFrameComponent().addMouseListener(this, true);
        frame->getFrameComponent().addComponentListener(this);
    }
}

PatcherToolbarPatcherComponentMouseListener::~PatcherToolbarPatcherComponentMouseListener()
{
    stopTimer();
    if (PatcherToolbarFrame *frame = toolbar.getFrame()) {
        frame->getFrameComponent().removeMouseListener(this);
        frame->getFrameComponent().removeComponentListener(this);
    }
}

void PatcherToolbarPatcherComponentMouseListener::track(const juce::MouseEvent &e)
{
    PatcherToolbarFrame *frame = toolbar.getFrame();
    if (toolbar.isPinned() || !frame || frame->isAnimatingWindow() || toolbar.isAnimating())
        return;
    if (toolbar.isScreenPositionInActivationArea(e.getScreenPosition())) {
        if (toolbar.isShown()) {
            // Coming back to the edge cancels a pending hide.
            stopTimer();
        } else if (!juce::ModifierKeys::currentModifiers.isLeftButtonDown() && !isTimerRunning()) {
            showPending = true;
            startTimer(kShowMilliseconds);
        }
        return;
    }
    const bool focused = toolbar.hasKeyboardFocus(true) || frame->anyTopBarsHaveFocus();
    if (toolbar.isShown() && !isTimerRunning() && !focused) {
        showPending = false;
        startTimer(kHideMilliseconds);
    }
}

void PatcherToolbarPatcherComponentMouseListener::noteMouseOver(const juce::MouseEvent &e)
{
    // The event may come from any child of the frame, so its own coordinates are of no use here.
    const juce::Point<int> at = toolbar.getLocalPoint(nullptr, e.getScreenPosition());
    toolbar.setMouseOverToolbar(toolbar.getLocalBounds().contains(at));
}

void PatcherToolbarPatcherComponentMouseListener::mouseMove(const juce::MouseEvent &e)
{
    UiEventScope scope(UiEventKind::mouse);
    track(e);
}

void PatcherToolbarPatcherComponentMouseListener::mouseEnter(const juce::MouseEvent &e)
{
    UiEventScope scope(UiEventKind::mouse);
    track(e);
    noteMouseOver(e);
}

void PatcherToolbarPatcherComponentMouseListener::mouseExit(const juce::MouseEvent &e)
{
    UiEventScope scope(UiEventKind::mouse);
    noteMouseOver(e);
}

void PatcherToolbarPatcherComponentMouseListener::timerCallback()
{
    UiEventScope scope(UiEventKind::timer);
    // A JUCE timer repeats until stopped; stopping it also lets track start the next countdown.
    stopTimer();
    PatcherToolbarFrame *frame = toolbar.getFrame();
    if (showPending) {
        // Leaving the area does not cancel a pending show, hence this second look at the mouse.
        if (toolbar.isScreenPositionInActivationArea(juce::Desktop::getMousePosition()))
            toolbar.showDynamicToolbar(true);
        return;
    }
    // Without a frame, mode 1 stands in, in which nothing is hidden. Mode 0 hides even a pinned
    // toolbar.
    const int mode = frame ? frame->getToolbarMode() : 1;
    if (toolbar.isShown() && (mode == 0 || (mode == 2 && !toolbar.isPinned())))
        toolbar.hideDynamicToolbar();
}

void PatcherToolbarPatcherComponentMouseListener::componentMovedOrResized(juce::Component &, bool, bool wasResized)
{
    PatcherToolbarFrame *frame = toolbar.getFrame();
    if (!wasResized || !frame || frame->getToolbarMode() != 2 || frame->isAnimatingWindow())
        return;
    if (!toolbar.isPinned() && toolbar.isShown())
        toolbar.hideDynamicToolbar();
}

void PatcherToolbarEditorMouseListener::mouseDown(const juce::MouseEvent &e)
{
    UiEventScope scope(UiEventKind::mouse);
    if (!e.mods.isPopupMenu())
        return;
    toolbar.showEditMenu(e.getScreenPosition(), toolbar.itemContaining(e.eventComponent));
}

}  // namespace vorl::views
