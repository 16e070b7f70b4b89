// patchercomponent_selectwithin.cpp: selecting the box and cord views that lie in a rectangle of the
// canvas, or all of them, as the view's mode lets them be selected.
#include "views/patchercomponent/patchercomponent.h"
#include "views/patchline/patchlinecomponent.h"
#include "vorl/jpatcher_api.h"

namespace vorl::views {

namespace {

bool flag(SelectableComponent *c, const juce::Identifier &id)
{
    return static_cast<bool>(c->getProperties().getWithDefault(id, false));
}

// Inside a rubber band with toggle: flipped against the selection at the drag's start.
bool chosen(SelectableComponent *c, bool inside, bool toggle)
{
    return toggle ? inside != flag(c, PatcherComponent::PROP_SELECTED_AT_DRAG_START) : inside;
}

}  // namespace

void PatcherComponent::selectWithin(bool boxes, bool patchlines, const juce::Rectangle<int> *rect, bool toggle)
{
    if (getLocked())
        return;
    const bool presentation = getPresentation();
    if (boxes) {
        const bool bglocked = jpatcher_get_bglocked(patcher) != 0;
        juce::Array<SelectableComponent *> wanted;
        for (SelectableComponent *c : boxComponents) {
            auto *box = reinterpret_cast<t_jbox *>(c->getObject());
            // The box's own fields, not its attributes: a band's every step reads all boxes.
            const bool qualifies =
                box->background ? backgroundBoxLayer->isVisible() && !bglocked : foregroundBoxLayer->isVisible();
            if (!qualifies || (presentation && !box->presentation))
                continue;
            bool inside = true;
            if (rect) {
                // In presentation only boxes in it qualify, so the view's kind of rectangle is the box's.
                const t_rect &r = presentation ? box->presentation_rect : box->patching_rect;
                const auto a = zoomController->canvasToReference(r.x, r.y);
                const auto b = zoomController->canvasToReference(r.x + r.width, r.y + r.height);
                const auto shown = juce::Rectangle<float>(a, b).getSmallestIntegerContainer();
                inside = !rect->isEmpty() && rect->intersects(shown);
            }
            // Box groups are selected whole once the views know them.
            if (chosen(c, inside, rect && toggle))
                wanted.add(c);
        }
        selectedBoxes.setSelectedComponents(wanted);
    }
    if (patchlines && !presentation) {
        juce::Array<SelectableComponent *> wanted;
        if (patchlineLayer->isVisible())
            for (SelectableComponent *c : patchlineComponents) {
                int segment = 0;
                const bool inside = !rect || static_cast<PatchlineComponent *>(c)->intersects(*rect, &segment);
                if (chosen(c, inside, rect && toggle))
                    wanted.add(c);
            }
        selectedPatchlines.setSelectedComponents(wanted);
    }
}

}  // namespace vorl::views
