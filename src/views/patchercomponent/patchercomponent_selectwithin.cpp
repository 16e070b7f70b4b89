// patchercomponent_selectwithin.cpp: selecting the box and cord views that lie in a rectangle of the
// canvas, or all of them, as the view's mode lets them be selected. A rubber band runs this at every
// step, so the boxes are found through the view's packed copy of their rectangles.
#include <algorithm>
#include <span>
#include <utility>
#include <vector>

#include "views/patchercomponent/patchercomponent.h"
#include "views/patchline/patchlinecomponent.h"
#include "vorl/jpatcher_api.h"

namespace vorl::views {

namespace {

// The canvas area that holds every box rectangle whose shown pixels can meet the content rectangle: the
// rectangle grown by two pixels for the rounding out to whole pixels, taken back onto the canvas.
t_rect canvasReach(const ZoomController &zoom, const juce::Rectangle<int> &rect)
{
    const juce::Rectangle<int> grown = rect.expanded(2);
    double lowX = 0, lowY = 0, highX = 0, highY = 0;
    bool first = true;
    for (const juce::Point<int> corner : {grown.getTopLeft(), grown.getTopRight(), grown.getBottomLeft(),
                                          grown.getBottomRight()}) {
        const juce::Point<double> c = zoom.referenceToCanvas(corner.x, corner.y);
        lowX = first ? c.x : std::min(lowX, c.x);
        lowY = first ? c.y : std::min(lowY, c.y);
        highX = first ? c.x : std::max(highX, c.x);
        highY = first ? c.y : std::max(highY, c.y);
        first = false;
    }
    return {lowX, lowY, highX - lowX, highY - lowY};
}

}  // namespace

void PatcherComponent::selectWithin(bool boxes, bool patchlines, const juce::Rectangle<int> *rect, bool toggle)
{
    if (getLocked())
        return;
    const bool presentation = getPresentation();
    const bool flip = rect && toggle && !selectedAtDragStart.empty();
    // Inside a rubber band with toggle: flipped against the selection at the drag's start.
    const auto chosen = [&](const SelectableComponent *c, bool inside) {
        return flip ? inside != selectedAtDragStart.contains(c) : inside;
    };
    if (boxes) {
        const bool bglocked = jpatcher_get_bglocked(patcher) != 0;
        const uint8_t refused = (backgroundBoxLayer->isVisible() && !bglocked ? 0 : BoxIndex::Background) |
                                (foregroundBoxLayer->isVisible() ? 0 : BoxIndex::Foreground) |
                                (presentation ? BoxIndex::OutsidePresentation : 0);
        const BoxIndex &index = getBoxIndex();
        // In presentation only boxes in it qualify, so the view's kind of rectangle is the box's.
        const std::span<const t_rect> rects = index.rects(presentation);
        const std::span<const uint8_t> boxFlags = index.flags();
        std::vector<std::pair<int, SelectableComponent *>> picked;
        const auto consider = [&](size_t i, bool near) {
            const BoxIndex::Entry &e = index.entry(i);
            if ((boxFlags[i] & refused) || !e.view)
                return;
            bool inside = near;
            if (rect && near) {
                const t_rect &r = rects[i];
                const auto a = zoomController->canvasToReference(r.x, r.y);
                const auto b = zoomController->canvasToReference(r.x + r.width, r.y + r.height);
                const auto shown = juce::Rectangle<float>(a, b).getSmallestIntegerContainer();
                inside = !rect->isEmpty() && rect->intersects(shown);
            }
            // Box groups are selected whole once the views know them.
            if (chosen(e.view, inside))
                picked.emplace_back(e.rank, e.view);
        };
        const std::vector<size_t> near =
            rect ? index.near(canvasReach(*zoomController, *rect), presentation) : std::vector<size_t>{};
        if (rect && !flip) {
            // Only a flip can choose a box outside the rectangle.
            for (size_t i : near)
                consider(i, true);
        } else {
            auto next = near.begin();
            for (size_t i = 0; i < rects.size(); ++i) {
                const bool isNear = !rect || (next != near.end() && *next == i);
                if (rect && isNear)
                    ++next;
                consider(i, isNear);
            }
        }
        // The views are selected in the order they were made.
        std::sort(picked.begin(), picked.end());
        juce::Array<SelectableComponent *> wanted;
        for (const auto &[rank, view] : picked)
            wanted.add(view);
        selectedBoxes.setSelectedComponents(wanted);
    }
    if (patchlines && !presentation) {
        juce::Array<SelectableComponent *> wanted;
        if (patchlineLayer->isVisible())
            for (SelectableComponent *c : patchlineComponents) {
                int segment = 0;
                const bool inside = !rect || static_cast<PatchlineComponent *>(c)->intersects(*rect, &segment);
                if (chosen(c, inside))
                    wanted.add(c);
            }
        selectedPatchlines.setSelectedComponents(wanted);
    }
}

}  // namespace vorl::views
