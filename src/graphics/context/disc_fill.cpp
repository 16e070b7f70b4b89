// disc_fill.cpp: small discs and half discs filled from rasterised copies. A copy is the disc filled
// alone with the same context calls, its square's corner at the same place within a pixel, so that
// drawing it at the whole pixel covers the pixels the fill would, with the same coverage.
#include "graphics/context/disc_fill.h"

#include <cmath>
#include <cstdint>
#include <functional>
#include <mutex>
#include <unordered_map>

#include "graphics/context/clip_rows.h"
#include "graphics/context/jgraphics_context.h"
#include "graphics/context/jgraphics_juce.h"

namespace vorl::graphics {

namespace {

constexpr double kPi = 3.14159265358979323846;
// Larger discs are filled as paths: few are drawn alike, and their copies would take memory.
constexpr double kMaxDiameter = 64.0;
// The copies kept at most; past that the cache starts again.
constexpr size_t kMaxCopies = 1024;

void add_disc_path(t_jgraphics *g, double x, double y, double size, DiscPart part)
{
    if (part == DiscPart::whole) {
        jgraphics_ellipse(g, x, y, size, size);
        return;
    }
    const double radius = size / 2;
    const bool upper = part == DiscPart::upper;
    jgraphics_arc(g, x + radius, y + radius, radius, upper ? kPi : 0.0, upper ? 2 * kPi : kPi);
    jgraphics_close_path(g);
}

struct CopyKey {
    DiscPart part;
    float scale;  // pixels per unit
    float size;   // units
    uint32_t argb;
    float subX, subY;  // the corner's place within its pixel
    bool operator==(const CopyKey &) const = default;
};

struct CopyKeyHash {
    size_t operator()(const CopyKey &k) const
    {
        size_t h = std::hash<float>{}(k.scale) ^ (std::hash<float>{}(k.size) << 1);
        for (const size_t v : {static_cast<size_t>(k.part), static_cast<size_t>(k.argb), std::hash<float>{}(k.subX),
                               std::hash<float>{}(k.subY)})
            h = h * 1000003u ^ v;
        return h;
    }
};

// The disc filled alone in an image of its own, as the context would fill it at that sub-pixel place.
juce::Image make_copy(const CopyKey &k)
{
    const int extent = static_cast<int>(std::ceil(static_cast<double>(k.size) * k.scale)) + 2;
    t_jsurface *surface = jgraphics_image_surface_create(JGRAPHICS_FORMAT_ARGB32, extent, extent);
    t_jgraphics *g = surface ? jgraphics_create(surface) : nullptr;
    if (!g) {
        jgraphics_surface_destroy(surface);
        return {};
    }
    g->state->base = juce::AffineTransform::scale(k.scale).translated(k.subX, k.subY);
    const t_jrgba colour = jrgba_from_juce_color(juce::Colour(k.argb));
    jgraphics_set_source_jrgba(g, &colour);
    add_disc_path(g, 0.0, 0.0, k.size, k.part);
    jgraphics_fill(g);
    juce::Image copy = jgraphics_image_from_surface(surface);
    jgraphics_destroy(g);
    jgraphics_surface_destroy(surface);
    return copy;
}

juce::Image copy_for(const CopyKey &k)
{
    static std::mutex mutex;
    static std::unordered_map<CopyKey, juce::Image, CopyKeyHash> copies;
    std::lock_guard lock(mutex);
    if (const auto found = copies.find(k); found != copies.end())
        return found->second;
    if (copies.size() >= kMaxCopies)
        copies.clear();
    juce::Image copy = make_copy(k);
    if (copy.isValid())
        copies.emplace(k, copy);
    return copy;
}

// Whether the Graphics paints whole toolkit units onto whole pixels with the software renderer.
bool paints_whole_pixels(juce::Graphics &graphics)
{
    auto &context = graphics.getInternalContext();
    return context.getPhysicalPixelScaleFactor() == 1.0f &&
           dynamic_cast<juce::LowLevelGraphicsSoftwareRenderer *>(&context) != nullptr;
}

// Draws the copy with its corner at the whole pixel, at full opacity whatever the Graphics' colour. Under a
// clip of rectangles on a renderer that only moves, the copy is drawn through the rectangles over it
// rather than through a coverage table built for its area (the same pixel operations); otherwise as
// Graphics::drawImageAt at full opacity.
void draw_copy(juce::Graphics &graphics, const juce::Image &copy, int left, int top)
{
    using RectangleListRegion = juce::RenderingHelpers::ClipRegions<RendererState>::RectangleListRegion;
    auto &renderer = static_cast<juce::LowLevelGraphicsSoftwareRenderer &>(graphics.getInternalContext());
    RendererState &state = renderer_state(renderer);
    const auto *list = dynamic_cast<const RectangleListRegion *>(state.clip.get());
    if (list != nullptr && state.transform.isOnlyTranslated) {
        const juce::Rectangle<int> area = copy.getBounds() + juce::Point<int>(left, top) + state.transform.offset;
        juce::RectangleList<int> over(list->clip);
        if (over.clipTo(area))
            RectangleListRegion(over).renderImageUntransformed(state, copy, 255, area.getX(), area.getY(), false);
        return;
    }
    graphics.saveState();
    graphics.setOpacity(1.0f);
    graphics.drawImageAt(copy, left, top);
    graphics.restoreState();
}

// Splits a place into its whole pixel and its place within it.
void split(float place, int &whole, float &sub)
{
    const float pixel = std::floor(place);
    whole = static_cast<int>(pixel);
    sub = place - pixel;
}

}  // namespace

void fill_disc(t_jgraphics *g, double x, double y, double size, DiscPart part, const t_jrgba &colour)
{
    if (!g)
        return;
    jgraphics_set_source_jrgba(g, &colour);
    auto &state = *g->state;
    juce::Graphics *graphics = state.graphics();
    const juce::AffineTransform t = state.user.followedBy(state.base);
    const double pixels = size * t.mat00;
    const bool copied = graphics && g->path.isEmpty() && t.mat01 == 0.0f && t.mat10 == 0.0f && t.mat00 > 0.0f &&
                        t.mat00 == t.mat11 && size > 0.0 && pixels <= kMaxDiameter && paints_whole_pixels(*graphics);
    if (!copied) {
        add_disc_path(g, x, y, size, part);
        jgraphics_fill(g);
        return;
    }
    if (graphics->getInternalContext().isClipEmpty())
        return;
    int left = 0, top = 0;
    CopyKey key{part, t.mat00, static_cast<float>(size), state.colour.getARGB(), 0.0f, 0.0f};
    split(t.mat00 * static_cast<float>(x) + t.mat02, left, key.subX);
    split(t.mat11 * static_cast<float>(y) + t.mat12, top, key.subY);
    const juce::Image copy = copy_for(key);
    if (copy.isValid())
        draw_copy(*graphics, copy, left, top);
}

}  // namespace vorl::graphics
