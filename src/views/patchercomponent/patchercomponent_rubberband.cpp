// patchercomponent_rubberband.cpp: the rubber band's steps, and scrolling the canvas while a drag runs:
// panning with the pointer, and stepping towards an edge the pointer has passed.
#include <algorithm>
#include <cmath>

#include "views/patchercomponent/patchercomponent.h"

namespace vorl::views {

namespace {

// The viewport's border that still counts as inside for auto-scrolling, in pixels.
constexpr int kAutoScrollInset = 2;
// Auto-scroll steps grow from the least to the most over this distance past the edge.
constexpr int kAutoScrollLeast = 6, kAutoScrollMost = 15, kAutoScrollRamp = 150;
// Drag events keep coming this often while the pointer rests outside; steps are at least this far apart.
constexpr int kAutoRepeatMs = 20;
constexpr double kAutoScrollIntervalMs = 15.0;

}  // namespace

juce::Rectangle<int> PatcherComponent::rubberBandRect(juce::Point<float> press, juce::Point<int> at)
{
    const auto origin = [](int v, float p) { return static_cast<float>(v) <= p ? v : static_cast<int>(p); };
    const auto extent = [](int v, float p) { return static_cast<int>(std::abs(static_cast<float>(v) - p) + 1.0f); };
    return {origin(at.x, press.x), origin(at.y, press.y), extent(at.x, press.x), extent(at.y, press.y)};
}

void PatcherComponent::repaintDragRect()
{
    if (dragRect.getWidth() != 0 || dragRect.getHeight() != 0)
        contentComponent->repaint(dragRect.getX() - 1, dragRect.getY() - 1, dragRect.getWidth() + 2,
                                  dragRect.getHeight() + 2);
}

void PatcherComponent::dragRubberBand(const juce::MouseEvent &e)
{
    if (!rubberBandActive) {
        selectedAtDragStart.clear();
        for (auto *set : {&selectedBoxes, &selectedPatchlines})
            for (SelectableComponent *c : *set)
                selectedAtDragStart.insert(c);
    } else {
        repaintDragRect();
    }
    rubberBandActive = true;
    dragRect = rubberBandRect(pressPosition, e.getPosition());
    repaintDragRect();
    selectWithin(true, e.mods.isAltDown(), &dragRect, e.mods.isShiftDown());
}

void PatcherComponent::handleDragScroll(const juce::MouseEvent &event)
{
    const juce::MouseEvent e = event.getEventRelativeTo(viewport.get());
    const juce::Point<int> moved = e.getPosition() - e.getMouseDownPosition();
    const int dx = viewport->isHorizontalScrollBarShown() ? moved.x - dragScrollAccumulated.x : 0;
    const int dy = viewport->isVerticalScrollBarShown() ? moved.y - dragScrollAccumulated.y : 0;
    dragScrollAccumulated += {dx, dy};
    viewport->setViewPosition(viewport->getViewPositionX() - dx, viewport->getViewPositionY() - dy);
}

int PatcherComponent::autoScrollStep(int position, int limit)
{
    const int d = std::clamp(position, kAutoScrollInset, limit) - position;
    if (d == 0)
        return 0;
    const int step = kAutoScrollLeast + (kAutoScrollMost - kAutoScrollLeast) * std::min(std::abs(d), kAutoScrollRamp) /
                                            kAutoScrollRamp;
    return d > 0 ? -step : step;
}

void PatcherComponent::handleDragAutoScroll(const juce::MouseEvent &event)
{
    const juce::Point<int> p = event.getEventRelativeTo(viewport.get()).getPosition();
    const int w = viewport->getMaximumVisibleWidth() - kAutoScrollInset;
    const int h = viewport->getMaximumVisibleHeight() - kAutoScrollInset;
    if (p.x >= kAutoScrollInset && p.y >= kAutoScrollInset && p.x < w && p.y < h) {
        beginDragAutoRepeat(0);
        return;
    }
    beginDragAutoRepeat(kAutoRepeatMs);
    const double now = juce::Time::getMillisecondCounterHiRes();
    if (now - lastAutoScrollTime < kAutoScrollIntervalMs)
        return;
    const int maxX = std::max(0, contentComponent->getWidth() - viewport->getViewWidth());
    const int maxY = std::max(0, contentComponent->getHeight() - viewport->getViewHeight());
    viewport->setViewPosition(std::clamp(viewport->getViewPositionX() + autoScrollStep(p.x, w), 0, maxX),
                              std::clamp(viewport->getViewPositionY() + autoScrollStep(p.y, h), 0, maxY));
    lastAutoScrollTime = now;
}

}  // namespace vorl::views
