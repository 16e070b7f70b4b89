// patchercomponent_lockchange.cpp: what the canvas does when its view is locked or unlocked: the
// keyboard focus, a text edit, pending cords and the mouse-near state are put right for the new mode,
// and the scroll bars follow the view's scrolling switches, which bind only a locked view.
#include "views/box/boxcomponent.h"
#include "views/canvas/canvas_view.h"
#include "views/patchercomponent/patcher_viewport.h"
#include "views/patchercomponent/patchercomponent.h"

namespace vorl::views {

void PatcherComponent::patcherviewnotify_internal(bool animate, bool fade)
{
    if (juce::Component *top = getTopLevelComponent(); top && top->hasKeyboardFocus(true))
        contentComponent->grabKeyboardFocus();
    if (BoxComponent *edited = getCurrentEditBox())
        edited->endEdit();
    if (!pendingLines.empty())
        abandonPendingLine(true);
    updateMouseNearParameters(HitTestNone, nullptr, 0);
    updateVisibilityOfContent(animate, fade);
}

void PatcherComponent::patcherviewnotify_enablescrollbars()
{
    const bool h = !viewLocked || patcherview_get_enablehscroll(patcherView),
               vertical = !viewLocked || patcherview_get_enablevscroll(patcherView);
    viewport->setScrollBarsShown(vertical, h, false, false);
    viewport->setScrollOnDragMode(h || vertical ? juce::Viewport::ScrollOnDragMode::nonHover
                                                : juce::Viewport::ScrollOnDragMode::never);
}

}  // namespace vorl::views
