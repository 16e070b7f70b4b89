// clip_rows.cpp: a clip of many rectangles handed to the renderer as a table of rows for one fill, and
// the clip to a rectangle between pixels made from its sides.
#include "graphics/context/clip_rows.h"

namespace vorl::graphics {

namespace {

using Region = RendererState::EdgeTableRegionType;
using RectangleListRegion = juce::RenderingHelpers::ClipRegions<RendererState>::RectangleListRegion;

// The renderer keeps its state on a stack that only classes derived from it may name; a pointer to that
// member, formed in such a class, reaches it on any software renderer.
struct StateOf : juce::LowLevelGraphicsSoftwareRenderer {
    static RendererState &current(juce::LowLevelGraphicsSoftwareRenderer &renderer)
    {
        return *(renderer.*&StateOf::stack);
    }
};

}  // namespace

RendererState &renderer_state(juce::LowLevelGraphicsSoftwareRenderer &renderer) { return StateOf::current(renderer); }

void with_clip_as_rows(RendererState &state, juce::Rectangle<int> area, const std::function<void()> &paint)
{
    // A clip that is already a table, or a rectangle or none over the area, the renderer cuts to quickly
    // itself.
    const auto *list = dynamic_cast<const RectangleListRegion *>(state.clip.get());
    if (list == nullptr || list->clip.getNumRectangles() <= 1) {
        paint();
        return;
    }
    juce::RectangleList<int> within(list->clip);
    if (!within.clipTo(area) || within.getNumRectangles() == 1) {
        paint();
        return;
    }
    const RendererState::BaseRegionType::Ptr kept = state.clip;
    state.clip = *new Region(within);
    paint();
    state.clip = kept;
}

void clip_to_rectangle(juce::Graphics &g, juce::Rectangle<float> area, const juce::AffineTransform &transform)
{
    auto *renderer = dynamic_cast<juce::LowLevelGraphicsSoftwareRenderer *>(&g.getInternalContext());
    const auto placed = area.transformedBy(transform);
    const auto pixels = placed.getSmallestIntegerContainer();
    // On whole pixels the path's clip keeps the clip's bounds, under which later fills are computed.
    if (renderer == nullptr || transform.mat01 != 0.0f || transform.mat10 != 0.0f ||
        !renderer_state(*renderer).transform.isOnlyTranslated || pixels.toFloat() == placed) {
        juce::Path path;
        path.addRectangle(area);
        g.reduceClipRegion(path, transform);
        return;
    }
    // Through the Graphics, so that a save it holds pending is made before the clip changes.
    if (!g.reduceClipRegion(pixels))
        return;
    RendererState &state = renderer_state(*renderer);
    state.cloneClipIfMultiplyReferenced();
    state.clip = state.clip->clipToEdgeTable(juce::EdgeTable(placed + state.transform.offset.toFloat()));
}

void draw_image(juce::Graphics &g, const juce::Image &image, const juce::AffineTransform &transform)
{
    auto *renderer = dynamic_cast<juce::LowLevelGraphicsSoftwareRenderer *>(&g.getInternalContext());
    if (renderer == nullptr || !image.isValid()) {
        g.drawImageTransformed(image, transform, false);
        return;
    }
    RendererState &state = renderer_state(*renderer);
    const auto area = image.getBounds().toFloat().transformedBy(state.transform.getTransformWith(transform));
    with_clip_as_rows(state, area.getSmallestIntegerContainer().expanded(1),
                      [&] { g.drawImageTransformed(image, transform, false); });
}

}  // namespace vorl::graphics
