// jgraphics_paint.cpp: setting a context's source and painting with it: fills and strokes of the
// current path, the stroke width scaled by the transforms, dashes built in device space, painting the
// whole clip, and the immediate calls that draw rectangles and lines in the state's colour.
// Fills and strokes reach the image through one routine that keeps the renderer's work to the rows the
// shape covers.
#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

#include "graphics/context/jgraphics_context.h"
#include "graphics/context/jgraphics_juce.h"
#include "graphics/context/jpattern.h"
#include "graphics/context/jsurface.h"
#include "graphics/context/kept_coverage.h"

namespace {

// How much a transform widens a line: the length of its linear part applied to (√½, √½).
float stroke_scale(const juce::AffineTransform &t)
{
    if (t.isIdentity())
        return 1.0f;
    constexpr float s = 0.70710677f;
    const float x = t.mat00 * s + t.mat01 * s;
    const float y = t.mat10 * s + t.mat11 * s;
    return std::sqrt(x * x + y * y);
}

// More dashes than this on one path would take the toolkit minutes and gigabytes to lay out.
constexpr double max_dashes = 1e6;

// Whether a stroke of the path (in device space) is dashed with the lengths, scaled by k into device
// space. The toolkit loops for ever on a pattern with no positive length and on lengths that are not
// finite, and a pattern very short against the path makes an outline without end: such patterns count
// as none and stroke solid.
bool draws_dashes(const std::vector<float> &dashes, const juce::Path &path, float k)
{
    double period = 0;
    for (float length : dashes) {
        if (!std::isfinite(length))
            return false;
        period += std::max(length, 0.0f);
    }
    const double device_period = period * k;
    if (!(device_period > 0))
        return false;
    return path.getLength() / device_period * static_cast<double>(dashes.size()) <= max_dashes;
}

// The pixels the path covers whole when it is a single rectangle, upright under the transform, whose
// corners land on whole pixels; nothing otherwise.
std::optional<juce::Rectangle<int>> whole_pixel_rectangle(const juce::Path &path,
                                                          const juce::AffineTransform &transform)
{
    if (transform.mat01 != 0.0f || transform.mat10 != 0.0f)
        return std::nullopt;
    // A fifth point may bring the outline back to its start before it closes.
    std::array<juce::Point<float>, 5> points;
    size_t count = 0;
    bool closed = false;
    for (juce::Path::Iterator it(path); it.next();) {
        const bool starts = it.elementType == juce::Path::Iterator::startNewSubPath;
        if (closed || (starts != (count == 0)) ||
            (!starts && it.elementType != juce::Path::Iterator::lineTo &&
             it.elementType != juce::Path::Iterator::closePath)) {
            return std::nullopt;
        }
        if (it.elementType == juce::Path::Iterator::closePath) {
            closed = true;
            continue;
        }
        if (count == points.size())
            return std::nullopt;
        points[count++] = {it.x1, it.y1};
    }
    if (count == 5 && points[4] == points[0])
        count = 4;
    if (!closed || count != 4)
        return std::nullopt;
    const std::array<juce::Point<float>, 4> corners{points[0], points[1], points[2], points[3]};
    // Four different corners joined by upright edges only are a rectangle's.
    for (size_t i = 0; i < corners.size(); ++i) {
        const juce::Point<float> a = corners[i], b = corners[(i + 1) % corners.size()];
        if ((a.x != b.x && a.y != b.y) || std::count(corners.begin(), corners.end(), a) != 1)
            return std::nullopt;
    }
    const auto placed = juce::Rectangle<float>::findAreaContainingPoints(corners.data(), 4).transformedBy(transform);
    const auto whole = placed.toNearestInt();
    if (whole.toFloat() != placed)
        return std::nullopt;
    return whole;
}

// Fills path placed by transform. The software renderer builds its coverage table over the whole
// clip's height whatever the shape's size, which for a small shape on a large image costs more than
// the shape itself; under a clip cut to the shape's bounds (with a pixel to spare) it paints the same
// pixels from a table of the shape's rows alone. The cut is made only on that renderer and where the
// Graphics maps its units one to one onto pixels, so that the cut clip stays a plain rectangle of whole
// pixels; elsewhere the shape is filled as it is. There too a rectangle on whole pixels (a box's
// background, its bars) needs no table at all: it is filled as the rectangle of pixels it covers, when
// it lies inside the clip's bounds (across a clip's edge the toolkit's table leaves the edge pixels a
// trace short of full, which the rectangle would not). A path that is a path object mapped through a
// user transform (kept) is filled from the table kept for that object where one serves.
struct KeptPath {
    const t_jpath *object;
    juce::AffineTransform user;
};

void fill_shape(juce::Graphics &graphics, const juce::Path &path, const juce::AffineTransform &transform,
                const KeptPath *kept = nullptr)
{
    auto &context = graphics.getInternalContext();
    if (path.isEmpty() || context.isClipEmpty())
        return;
    auto *renderer = dynamic_cast<juce::LowLevelGraphicsSoftwareRenderer *>(&context);
    if (context.getPhysicalPixelScaleFactor() != 1.0f || renderer == nullptr) {
        graphics.fillPath(path, transform);
        return;
    }
    if (const auto pixels = whole_pixel_rectangle(path, transform);
        pixels && context.getClipBounds().contains(*pixels)) {
        graphics.fillRect(*pixels);
        return;
    }
    const auto bounds = path.getBoundsTransformed(transform).getSmallestIntegerContainer().expanded(1);
    if (kept && vorl::graphics::fill_kept_inside_clip(*renderer, kept->object, kept->user, path, transform, bounds))
        return;
    graphics.saveState();
    if (graphics.reduceClipRegion(bounds)) {
        if (kept)
            vorl::graphics::fill_kept(*renderer, kept->object, kept->user, path, transform);
        else
            graphics.fillPath(path, transform);
    }
    graphics.restoreState();
}

void fill_path(t_jgraphics *g, double alpha, bool preserve)
{
    auto &state = *g->state;
    if (auto *graphics = state.graphics()) {
        g->path.setUsingNonZeroWinding(state.fill_rule == JGRAPHICS_FILL_RULE_WINDING);
        state.apply_source(*graphics, alpha);
        fill_shape(*graphics, g->path, state.base);
    }
    if (!preserve)
        g->path.clear();
}

void stroke_path(t_jgraphics *g, double alpha, bool preserve)
{
    auto &state = *g->state;
    if (auto *graphics = state.graphics()) {
        // Dashes are laid out in device space, so only the user transform widens them there.
        const bool dashed = draws_dashes(state.dash_lengths, g->path, stroke_scale(state.user));
        const float k = stroke_scale(dashed ? state.user : state.user.followedBy(state.base));
        const auto type = vorl::graphics::stroke_type(state.line_width * k, state.line_join, state.line_cap);
        if (!dashed) {
            g->path.setUsingNonZeroWinding(state.fill_rule == JGRAPHICS_FILL_RULE_WINDING);
            state.apply_source(*graphics, alpha);
            // The outline in toolkit space, as the toolkit's own stroke builds it.
            auto &outline = g->stroke_outline;
            type.createStrokedPath(outline, g->path, state.base,
                                   graphics->getInternalContext().getPhysicalPixelScaleFactor());
            fill_shape(*graphics, outline, {});
        } else {
            std::vector<float> dashes(state.dash_lengths);
            for (float &length : dashes)
                length *= k;
            juce::Path outline;
            type.createDashedStroke(outline, g->path, dashes.data(), static_cast<int>(dashes.size()), {}, 4.0f);
            state.apply_source(*graphics, alpha);
            fill_shape(*graphics, outline, state.base);
        }
    }
    if (!preserve)
        g->path.clear();
}

// The immediate calls paint in the state's colour, whatever the source, through user and base transform.
juce::Graphics *immediate_graphics(const t_jgraphics_state &state)
{
    auto *graphics = state.graphics();
    if (graphics)
        graphics->setColour(state.colour);
    return graphics;
}

juce::Point<float> to_toolkit(const t_jgraphics_state &state, double x, double y)
{
    return juce::Point<float>(static_cast<float>(x), static_cast<float>(y))
        .transformedBy(state.user.followedBy(state.base));
}

// A line width as the toolkit draws it: the horizontal distance the transforms give it from (x, y).
float immediate_thickness(const t_jgraphics_state &state, double x, double y, double width)
{
    return to_toolkit(state, x + width, y + width).x - to_toolkit(state, x, y).x;
}

}  // namespace

void jgraphics_set_source(t_jgraphics *g, t_jpattern *pattern)
{
    auto &state = *g->state;
    if (pattern == state.source)
        return;
    if (state.source) {
        if (auto *graphics = state.graphics())
            graphics->setFillType({});
    }
    state.set_source(pattern);
    if (pattern)
        state.source_transform = state.user;
}

void jgraphics_set_source_rgba(t_jgraphics *g, double red, double green, double blue, double alpha)
{
    auto &state = *g->state;
    const auto &so = state.source_color_scale_offset;
    const t_jrgba colour{so[1] + red * so[0], so[3] + green * so[2], so[5] + blue * so[4], so[7] + alpha * so[6]};
    auto *solid = jgraphics_pattern_create_rgba(colour.red, colour.green, colour.blue, colour.alpha);
    jgraphics_set_source(g, solid);
    jgraphics_pattern_destroy(solid);
    state.colour = juce_color_from_jrgba(&colour);
}

void jgraphics_set_source_rgb(t_jgraphics *g, double red, double green, double blue)
{
    jgraphics_set_source_rgba(g, red, green, blue, 1.0);
}

void jgraphics_set_source_jrgba(t_jgraphics *g, const t_jrgba *color)
{
    if (g && color)
        jgraphics_set_source_rgba(g, color->red, color->green, color->blue, color->alpha);
}

void jgraphics_set_source_surface(t_jgraphics *g, t_jsurface *surface, double x, double y)
{
    auto *pattern = jgraphics_pattern_create_for_surface(surface);
    if (!pattern)
        return;
    // The image's top-left corner lands on the user point (x, y).
    if (x != 0.0 || y != 0.0)
        pattern->matrix = juce::AffineTransform::translation(static_cast<float>(-x), static_cast<float>(-y));
    jgraphics_set_source(g, pattern);
    jgraphics_pattern_destroy(pattern);
}

void jgraphics_scale_source_rgba(t_jgraphics *g, double red, double green, double blue, double alpha)
{
    auto &so = g->state->source_color_scale_offset;
    so[0] *= red;
    so[2] *= green;
    so[4] *= blue;
    so[6] *= alpha;
}

void jgraphics_translate_source_rgba(t_jgraphics *g, double red, double green, double blue, double alpha)
{
    auto &so = g->state->source_color_scale_offset;
    so[1] += red;
    so[3] += green;
    so[5] += blue;
    so[7] += alpha;
}

void jgraphics_fill(t_jgraphics *g) { fill_path(g, 1.0, false); }

namespace vorl::graphics {

void fill_path_object(t_jgraphics *g, t_jpath *path)
{
    auto &state = *g->state;
    auto *graphics = state.graphics();
    if (!path || !graphics || !g->path.isEmpty()) {
        jgraphics_append_path(g, path);
        jgraphics_fill(g);
        return;
    }
    // The path as appending it makes it, copied only where that changes it.
    const juce::Path &object = *jgraphics_juce_path_from_path(path);
    const bool nonzero = state.fill_rule == JGRAPHICS_FILL_RULE_WINDING;
    std::optional<juce::Path> mapped;
    if (!state.user.isIdentity() || object.isUsingNonZeroWinding() != nonzero) {
        mapped.emplace();
        mapped->addPath(object, state.user);
        mapped->setUsingNonZeroWinding(nonzero);
    }
    state.apply_source(*graphics, 1.0);
    const KeptPath kept{path, state.user};
    fill_shape(*graphics, mapped ? *mapped : object, state.base, &kept);
}

}  // namespace vorl::graphics

void jgraphics_fill_preserve(t_jgraphics *g) { fill_path(g, 1.0, true); }

void jgraphics_fill_with_alpha(t_jgraphics *g, double alpha) { fill_path(g, alpha, false); }

void jgraphics_fill_preserve_with_alpha(t_jgraphics *g, double alpha) { fill_path(g, alpha, true); }

void jgraphics_stroke(t_jgraphics *g) { stroke_path(g, 1.0, false); }

void jgraphics_stroke_preserve(t_jgraphics *g) { stroke_path(g, 1.0, true); }

void jgraphics_stroke_with_alpha(t_jgraphics *g, double alpha) { stroke_path(g, alpha, false); }

void jgraphics_stroke_preserve_with_alpha(t_jgraphics *g, double alpha) { stroke_path(g, alpha, true); }

void jgraphics_paint(t_jgraphics *g) { jgraphics_paint_with_alpha(g, 1.0); }

void jgraphics_paint_with_alpha(t_jgraphics *g, double alpha)
{
    auto &state = *g->state;
    if (auto *graphics = state.graphics()) {
        state.apply_source(*graphics, alpha);
        graphics->fillAll();
    }
}

void jgraphics_rectangle_fill_fast(t_jgraphics *g, double x, double y, double width, double height)
{
    if (!(width > 0 && height > 0))
        return;
    const auto &state = *g->state;
    if (auto *graphics = immediate_graphics(state))
        graphics->fillRect(juce::Rectangle<float>(to_toolkit(state, x, y), to_toolkit(state, x + width, y + height)));
}

void jgraphics_rectangle_draw_fast(t_jgraphics *g, double x, double y, double width, double height, double linewidth)
{
    const auto &state = *g->state;
    if (auto *graphics = immediate_graphics(state))
        graphics->drawRect(juce::Rectangle<float>(to_toolkit(state, x, y), to_toolkit(state, x + width, y + height)),
                           immediate_thickness(state, x, y, linewidth));
}

void jgraphics_line_draw_fast(t_jgraphics *g, double x1, double y1, double x2, double y2, double linewidth)
{
    const auto &state = *g->state;
    if (auto *graphics = immediate_graphics(state))
        graphics->drawLine(juce::Line<float>(to_toolkit(state, x1, y1), to_toolkit(state, x2, y2)),
                           immediate_thickness(state, x1, y1, linewidth));
}

void jgraphics_diagonal_line_fill(t_jgraphics *g, double spacing, double x, double y, double width, double height)
{
    // Without a positive spacing and area the loop below would never end (or divide by zero).
    if (!(spacing > 0 && width > 0 && height > 0))
        return;
    (void)x;  // the lines start at the area's left edge whatever x is
    jgraphics_save(g);
    auto &state = *g->state;
    jgraphics_scale(g, width, width);
    state.line_width = spacing / width;
    // In units of the width: lines from (t, y) down to the left by the height, 2.5 spacings apart.
    const double end = std::max(2 * width / height, 2 * height / width);
    const double step = 2.5 * spacing / width;
    const double drop = height / width;
    for (double t = 0; t < end; t += step) {
        jgraphics_move_to(g, t, y);
        jgraphics_line_to(g, t - drop, y + drop);
        jgraphics_stroke(g);
    }
    jgraphics_restore(g);
}
