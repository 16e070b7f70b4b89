// kept_coverage.cpp: the kept coverage tables and the fill that paints from them. Path objects may be
// destroyed on any thread, so the tables are kept under a lock. The renderer cuts the table it fills to
// its clip in place, so each fill paints from a copy of the kept table; copying one costs a fraction of
// computing it. A path object's first fill only notes that it was filled: a path filled once (every
// cord of a window's first paint) would pay for a copy it never reads.
#include "graphics/context/kept_coverage.h"

#include <algorithm>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <utility>

#include "graphics/context/clip_rows.h"

namespace {

using State = vorl::graphics::RendererState;
using Region = State::EdgeTableRegionType;
using RectangleListRegion = juce::RenderingHelpers::ClipRegions<State>::RectangleListRegion;

struct Kept {
    juce::AffineTransform user;
    juce::AffineTransform device;
    bool nonzero = true;
    // The path's own bounds: a path object is never changed, so other bounds mean another path.
    juce::Rectangle<float> bounds;
    // None yet after the object's first fill.
    std::unique_ptr<juce::EdgeTable> table;

    bool serves(const juce::AffineTransform &u, const juce::AffineTransform &d, const juce::Path &path) const
    {
        return table && user == u && device == d && nonzero == path.isUsingNonZeroWinding() &&
               bounds == path.getBounds();
    }
};

std::mutex g_lock;
// By the path object, or by the outline, each table is kept for.
std::unordered_map<const void *, Kept> g_kept;

// A copy of the table kept for the object when it serves this fill and its area is the clip's; null
// otherwise.
Region *kept_region(const void *object, const juce::AffineTransform &user, const juce::AffineTransform &device,
                    const juce::Path &path, juce::Rectangle<int> area)
{
    const std::scoped_lock lock(g_lock);
    const auto found = g_kept.find(object);
    if (found == g_kept.end() || !found->second.serves(user, device, path) ||
        found->second.table->getMaximumBounds() != area)
        return nullptr;
    return new Region(*found->second.table);
}

// At the object's first fill, notes the fill; at a later one, keeps a copy of the table, in as little room
// as its longest line needs, unless the table kept for the same placement covers more (a partial repaint
// does not replace what a whole one computed).
void keep(const void *object, const juce::AffineTransform &user, const juce::AffineTransform &device,
          const juce::Path &path, const juce::EdgeTable &table)
{
    const std::scoped_lock lock(g_lock);
    // The tables are a cache of what the painted paths cover: past the bound they are all let go, so a
    // patcher of many cords holds no more than the bound's worth, and the paths in view keep theirs again
    // at their next paints.
    const auto found = g_kept.find(object);
    if (found == g_kept.end()) {
        if (g_kept.size() >= vorl::graphics::kMostKept)
            g_kept.clear();
        g_kept.emplace(object, Kept{});
        return;
    }
    Kept &entry = found->second;
    if (entry.serves(user, device, path) && !table.getMaximumBounds().contains(entry.table->getMaximumBounds()))
        return;
    auto kept = std::make_unique<juce::EdgeTable>(table);
    kept->optimiseTable();
    entry = {user, device, path.isUsingNonZeroWinding(), path.getBounds(), std::move(kept)};
}

}  // namespace

namespace {

// Paints from the table kept for the object, or from one computed now over area and kept.
void paint_kept(State &state, const void *object, const juce::AffineTransform &user, const juce::Path &path,
                const juce::AffineTransform &device, juce::Rectangle<int> area)
{
    const auto pixels = path.getBoundsTransformed(device).getSmallestIntegerContainer();
    if (!pixels.intersects(area))
        return;
    Region *region = kept_region(object, user, device, path, area);
    if (!region) {
        region = new Region(area, path, device);
        // An empty table paints nothing, and one with no line to size itself by cannot be kept small.
        if (!region->edgeTable.isEmpty())
            keep(object, user, device, path, region->edgeTable);
    }
    const State::BaseRegionType::Ptr shape(region);
    vorl::graphics::with_clip_as_rows(state, pixels.expanded(1).getIntersection(area),
                                      [&] { state.fillShape(shape, false); });
}

// As the renderer's fillPath: the table over the clip's bounds, for the path under the renderer's
// transform, when the path's pixels meet them at all.
void fill_under_clip(juce::LowLevelGraphicsSoftwareRenderer &renderer, const void *object,
                     const juce::AffineTransform &user, const juce::Path &path, const juce::AffineTransform &transform)
{
    State &state = vorl::graphics::renderer_state(renderer);
    if (state.clip != nullptr)
        paint_kept(state, object, user, path, state.transform.getTransformWith(transform), state.clip->getClipBounds());
}

}  // namespace

namespace vorl::graphics {

void fill_kept(juce::LowLevelGraphicsSoftwareRenderer &renderer, const t_jpath *object,
               const juce::AffineTransform &user, const juce::Path &path, const juce::AffineTransform &transform)
{
    fill_under_clip(renderer, object, user, path, transform);
}

bool fill_kept_inside_clip(juce::LowLevelGraphicsSoftwareRenderer &renderer, const t_jpath *object,
                           const juce::AffineTransform &user, const juce::Path &path,
                           const juce::AffineTransform &transform, juce::Rectangle<int> bounds)
{
    // Cut to bounds, a clip holding them whole would be bounds themselves, and cutting a table of
    // bounds to either clip leaves it as it is: the fill is the same without cutting the clip.
    State &state = vorl::graphics::renderer_state(renderer);
    if (state.clip == nullptr || !state.transform.isOnlyTranslated)
        return false;
    const auto area = bounds + state.transform.offset;
    const auto *list = dynamic_cast<const RectangleListRegion *>(state.clip.get());
    if (!list || !list->clip.containsRectangle(area))
        return false;
    paint_kept(state, object, user, path, state.transform.getTransformWith(transform), area);
    return true;
}

void forget_kept_coverage(const void *object)
{
    const std::scoped_lock lock(g_lock);
    g_kept.erase(object);
}

KeptOutline::~KeptOutline() { forget_kept_coverage(this); }

void KeptOutline::set(juce::Path made)
{
    forget_kept_coverage(this);
    outline = std::move(made);
}

void KeptOutline::fill(juce::Graphics &g) const
{
    // As Graphics::fillPath, which hands the path to the renderer's own fillPath under no further
    // transform.
    auto &context = g.getInternalContext();
    auto *renderer = dynamic_cast<juce::LowLevelGraphicsSoftwareRenderer *>(&context);
    if (renderer == nullptr) {
        g.fillPath(outline);
        return;
    }
    if (!context.isClipEmpty() && !outline.isEmpty())
        fill_under_clip(*renderer, this, {}, outline, {});
}

size_t kept_coverage_count()
{
    const std::scoped_lock lock(g_lock);
    return static_cast<size_t>(
        std::count_if(g_kept.begin(), g_kept.end(), [](const auto &entry) { return entry.second.table != nullptr; }));
}

}  // namespace vorl::graphics
