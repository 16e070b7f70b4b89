// patchercomponent_dragover.cpp: drag-over badges while boxes are moved or sized. A box that would act
// on a moved box lying over it (it answers "testdragoverfeedback" for it) marks the moved box with its
// badge, and a moved box that would act on a box it lies over marks that box; the badges go when the
// boxes part or the gesture ends.
#include <algorithm>
#include <cstdio>
#include <vector>

#include "patcher/editing/jpatcher_boxmessages.h"
#include "views/box/boxcomponent.h"
#include "views/overlays/dragover_feedback_badge_component.h"
#include "views/patchercomponent/patchercomponent.h"
#include "vorl/jgraphics.h"
#include "vorl/jpatcher_api.h"
#include "vorl/message.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

namespace vorl::views {

namespace {

constexpr size_t kMostNoted = 256;
constexpr float kBadgeSize = 16;

object *objectOf(object *box)
{
    object *o = jbox_get_object(reinterpret_cast<t_jbox *>(box));
    return o ? o : box;
}

bool understands(object *box)
{
    static symbol *const testdragoverfeedback = gensym("testdragoverfeedback");
    return zgetfn(objectOf(box), testdragoverfeedback) != nullptr;
}

// Whether the box would act on the other one dragged over it.
bool accepts(object *box, object *other)
{
    static symbol *const testdragoverfeedback = gensym("testdragoverfeedback");
    return object_method(objectOf(box), testdragoverfeedback, other) != nullptr;
}

juce::String badgeId(const object *box)
{
    char id[64];
    std::snprintf(id, sizeof id, "%p_dofbadge", static_cast<const void *>(box));
    return id;
}

bool meet(object *view, object *a, object *b)
{
    t_rect ra{}, rb{};
    jbox_get_rect_for_view(reinterpret_cast<t_jbox *>(a), view, &ra);
    jbox_get_rect_for_view(reinterpret_cast<t_jbox *>(b), view, &rb);
    return jgraphics_rectintersectsrect(ra, rb) != 0;
}

std::vector<object *> allBoxes(object *patcher)
{
    long count = 0;
    atom *all = nullptr;
    std::vector<object *> boxes;
    if (jpatcher_getboxes(reinterpret_cast<_jpatcher *>(patcher), &count, &all) == 0)
        for (long i = 0; i < count; ++i)
            boxes.push_back(static_cast<object *>(atom_getobj(all + i)));
    sysmem_freeptr(all);
    return boxes;
}

// The boxes marked by the last step of any patcher component.
std::vector<object *> &lastHits()
{
    static std::vector<object *> hits;
    return hits;
}

}  // namespace

void PatcherComponent::removeDragoverFeedbackBadge(object *box)
{
    // Most moves show no badge: the name a badge is found by is not worth making then.
    if (patchingToolsLayer->getNumChildComponents() == 0)
        return;
    if (juce::Component *badge = patchingToolsLayer->findChildWithID(badgeId(box)))
        delete badge;
}

void PatcherComponent::addDragoverFeedbackBadge(BoxComponent *box, object *other)
{
    if (auto *badge = dynamic_cast<DragoverFeedbackBadgeComponent *>(patchingToolsLayer->findChildWithID(badgeId(box->getObject())))) {
        badge->updateComponentBounds();
        return;
    }
    auto *badge = new DragoverFeedbackBadgeComponent(zoomController.get(), box->getObject(), patcherView, objectOf(other),
                                                     kBadgeSize);
    badge->setComponentID(badgeId(box->getObject()));
    patchingToolsLayer->addAndMakeVisible(badge);
    badge->updateComponentBounds();
    badge->repaint();
}

void PatcherComponent::updateDragoverFeedback(bool final)
{
    if (!final && !movingBoxes && !sizingBoxes)
        return;
    // The boxes that answer the test are found once a gesture: none comes or goes while boxes move.
    if (!final && !dragoverCandidatesKnown) {
        for (object *b : allBoxes(patcher))
            if (understands(b))
                dragoverCandidates.push_back(b);
        dragoverCandidatesKnown = true;
    }
    const std::vector<object *> &candidates = dragoverCandidates;
    std::vector<object *> noted, hits;
    for (const auto &moved : movedBoxViews) {
        BoxComponent *view = moved.getComponent();
        if (!view)
            continue;
        object *m = view->getObject();
        bool accepted = false;
        for (object *t : candidates) {
            if (!meet(patcherView, m, t))
                continue;
            if (t == m) {
                noted.push_back(m);
            } else if (!final && accepts(t, m)) {
                addDragoverFeedbackBadge(view, t);
                accepted = true;
            }
        }
        if (final || !accepted)
            removeDragoverFeedbackBadge(m);
    }
    if (!final) {
        if (noted.size() > kMostNoted)
            noted.resize(kMostNoted);
        const std::vector<object *> boxes = noted.empty() ? std::vector<object *>() : allBoxes(patcher);
        for (object *m : noted)
            for (object *o : boxes)
                if (o != m && meet(patcherView, m, o) && accepts(m, o))
                    if (BoxComponent *view = boxComponentFromBox(o)) {
                        addDragoverFeedbackBadge(view, m);
                        hits.push_back(o);
                    }
    }
    for (object *old : lastHits())
        if (std::find(hits.begin(), hits.end(), old) == hits.end())
            removeDragoverFeedbackBadge(old);
    lastHits() = std::move(hits);
    if (final) {
        dragoverCandidates.clear();
        dragoverCandidatesKnown = false;
    }
}

}  // namespace vorl::views
