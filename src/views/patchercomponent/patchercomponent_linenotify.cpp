// patchercomponent_linenotify.cpp: a patcher component keeps one cord view per patch cord of its
// patcher, made and deleted as the patcher announces its cords, and changed as it announces changes of
// a cord. A cord view shows outside presentation when the view is unlocked or the cord is not hidden.
#include "views/box/boxcomponent.h"
#include "views/patchercomponent/patchercomponent.h"
#include "views/patchline/patchline_handle_component.h"
#include "views/patchline/patchlinecomponent.h"
#include "patcher/model/jpatchline_record.h"
#include "vorl/jpatcher_api.h"

namespace vorl::views {

PatchlineComponent *PatcherComponent::patchlineComponentFromLine(object *line) const
{
    return static_cast<PatchlineComponent *>(patchlineComponentTable.find(line));
}

// A cord that has a view already keeps it, as a box does.
void PatcherComponent::linenotify_newobject(object *line)
{
    if (patchlineComponentFromLine(line))
        return;
    auto *view = new PatchlineComponent(*this, line);
    addPatchlineComponent(line, view);
    patchlineLayer->addChildComponent(view);
    linenotify_hidden(line);
}

void PatcherComponent::makeCordViews(const std::vector<void *> &lines)
{
    // Room for all of them at once: the table would otherwise be rehashed as it grows.
    patchlineComponentTable.reserve(patchlineComponentTable.size() + lines.size());
    patchlineComponents.ensureStorageAllocated(patchlineComponents.size() + static_cast<int>(lines.size()));
    cordsPlacedLater = true;
    for (void *line : lines)
        linenotify_newobject(static_cast<object *>(line));
    cordsPlacedLater = false;
}

void PatcherComponent::linenotify_hidden(object *line)
{
    if (PatchlineComponent *view = patchlineComponentFromLine(line)) {
        const bool visible = cordShownIn(line, getViewModes());
        if (visible && !view->isVisible() && !cordsPlacedLater)
            view->updateComponentBounds();
        view->setVisible(visible);
    }
    requestBoundsUpdate();
}

void PatcherComponent::linenotify_color(object *line)
{
    if (PatchlineComponent *view = patchlineComponentFromLine(line))
        view->repaint();
}

void PatcherComponent::linenotify_free(object *line)
{
    std::erase_if(pendingLines, [line](const PendingLine &pending) { return &pending.line->ob == line; });
    if (PatchlineComponent *view = patchlineComponentFromLine(line)) {
        if (mouseNearComponent == view)
            updateMouseNearParameters(HitTestNone, nullptr, 0);
        tellListeners([this, view](PatcherComponentListener &l) { l.freeingLine(this, view); });
        fadeOutOrHide(*view);
        patchlineLayer->removeChildComponent(view);
        selectedPatchlines.deselect(view);
        if (draggedSegmentLine == view)
            draggedSegmentLine = nullptr;
        if (boxOverLine == view)
            boxOverLine = nullptr;
        patchlineComponents.removeFirstMatchingValue(view);
        // The ends' inlets and outlets change their look.
        for (t_jbox *end : {jpatchline_get_box1(line), jpatchline_get_box2(line)})
            if (BoxComponent *box = boxComponentFromBox(reinterpret_cast<object *>(end)))
                box->repaint();
        delete view;
    }
    requestBoundsUpdate();
}

void PatcherComponent::linenotify_linechanged(object *line)
{
    if (PatchlineComponent *view = patchlineComponentFromLine(line)) {
        view->updateComponentBounds();
        view->repaint();
        view->updateBadge();
        view->sendChangeMessage();
        if (view->isSelected())
            for (const auto &handle : view->getHandles()) {
                handle->layout();
                handle->updateComponentBounds();
            }
    }
    requestBoundsUpdate();
}

void PatcherComponent::linenotify_wiretapchanged(object *line)
{
    if (PatchlineComponent *view = patchlineComponentFromLine(line))
        view->updateBadge();
}

void PatcherComponent::linenotify_pulsate(object *line)
{
    if (PatchlineComponent *view = patchlineComponentFromLine(line))
        view->updatePulsation();
}

void PatcherComponent::linenotify_watchpoint_gotmessage(object *line)
{
    PatchlineComponent *view = patchlineComponentFromLine(line);
    if (view)
        view->watchpointGotMessage();
    tellListeners([this, view](PatcherComponentListener &l) { l.lineWatchpointGotMessage(this, view); });
}

}  // namespace vorl::views
