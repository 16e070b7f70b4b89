// jgraphics_bench.cpp: the drawing interface against direct toolkit calls into the same kind of image
// in the same run: ten-point polygons built and filled, arcs stroked under a rotation, rectangles filled
// at once, and dashed lines stroked.
#include <benchmark/benchmark.h>

#include <array>
#include <random>
#include <vector>

#include "graphics/context/jgraphics_context.h"
#include "graphics/context/jsurface.h"
#include "vorl/jgraphics.h"

namespace {

// Each count is the number of shapes in one iteration, and the items reported are iterations times
// that count, so the two sides of a pair compare per shape.
constexpr int polygon_count = 100000;
constexpr int arc_count = 10000;
constexpr int side = 256;

using Polygon = std::array<juce::Point<float>, 10>;

// The fixed seed gives the same shapes in every run, and both polygon benchmarks draw this one
// list. Corners lie between 0 and 216 and offsets between 0 and 40, so no point goes beyond 256,
// the side of the image.
const std::vector<Polygon> &polygons()
{
    static const std::vector<Polygon> all = [] {
        std::mt19937 random(7);
        std::uniform_real_distribution<float> corner(0, side - 40), offset(0, 40);
        std::vector<Polygon> out(polygon_count);
        for (auto &polygon : out) {
            const juce::Point<float> origin{corner(random), corner(random)};
            // Ten points scattered in a 40 by 40 square, in no order around it, so the outlines
            // usually cross themselves. Braced values are evaluated left to right, which fixes
            // that x is drawn from the generator before y.
            for (auto &p : polygon)
                p = origin + juce::Point<float>{offset(random), offset(random)};
        }
        return out;
    }();
    return all;
}

void BM_JgraphicsPolygons(benchmark::State &state)
{
    // Fetched before the loop, so that generating the points is not timed.
    const auto &all = polygons();
    t_jsurface *surface = jgraphics_image_surface_create(JGRAPHICS_FORMAT_ARGB32, side, side);
    t_jgraphics *g = jgraphics_create(surface);
    jgraphics_set_source_rgba(g, 0.2, 0.4, 0.8, 1);
    for (auto _ : state) {
        for (const auto &polygon : all) {
            // Each polygon starts with a move and no explicit clearing; the loop counts on the
            // fill before it having used up the path.
            jgraphics_move_to(g, polygon[0].x, polygon[0].y);
            for (size_t i = 1; i < polygon.size(); ++i)
                jgraphics_line_to(g, polygon[i].x, polygon[i].y);
            jgraphics_close_path(g);
            jgraphics_fill(g);
        }
    }
    state.SetItemsProcessed(state.iterations() * polygon_count);
    // The context draws into the surface, so it goes first.
    jgraphics_destroy(g);
    jgraphics_surface_destroy(surface);
}
BENCHMARK(BM_JgraphicsPolygons)->Unit(benchmark::kMillisecond);

void BM_ToolkitPolygons(benchmark::State &state)
{
    const auto &all = polygons();
    // Declared before the Graphics that draws into it, and so destroyed after it. The last
    // argument clears the pixels at the start.
    juce::Image image(juce::Image::ARGB, side, side, true);
    juce::Graphics graphics(image);
    graphics.setColour(juce::Colour::fromFloatRGBA(0.2f, 0.4f, 0.8f, 1.0f));
    juce::Path path;
    for (auto _ : state) {
        for (const auto &polygon : all) {
            // One Path serves all polygons. Without the clear, each fill would draw every earlier
            // polygon again and the time would grow with the count.
            path.clear();
            path.startNewSubPath(polygon[0]);
            for (size_t i = 1; i < polygon.size(); ++i)
                path.lineTo(polygon[i]);
            path.closeSubPath();
            graphics.fillPath(path);
        }
    }
    state.SetItemsProcessed(state.iterations() * polygon_count);
}
BENCHMARK(BM_ToolkitPolygons)->Unit(benchmark::kMillisecond);

// In radians, about 17 degrees; both arc benchmarks use it.
constexpr float rotation = 0.3f;

struct Arc {
    float xc, yc, from, to;  // angles from the positive x axis, to after from
};

const std::vector<Arc> &arcs()
{
    static const std::vector<Arc> all = [] {
        std::vector<Arc> out(arc_count);
        for (int i = 0; i < arc_count; ++i) {
            // Starts run from 0 to 5.9 and ends from 3.0 to 4.95, so some ends fall before their
            // starts. Those gain a full turn: i = 59 gives 5.9 and 3.95, and the end becomes about
            // 10.23. Every sweep is then positive and shorter than a full circle.
            const float from = 0.1f * static_cast<float>(i % 60);
            float to = 3.0f + 0.05f * static_cast<float>(i % 40);
            if (to < from)
                to += juce::MathConstants<float>::twoPi;
            // Centres lie at x 128 to 177 and y 64 to 93. Turned by 0.3 about the origin they land
            // near x 95 to 150 and y 99 to 141, so arcs of radius 20 stay inside the image.
            out[static_cast<size_t>(i)] = {128.0f + static_cast<float>(i % 50), 64.0f + static_cast<float>(i % 30),
                                           from, to};
        }
        return out;
    }();
    return all;
}

void BM_JgraphicsArcsRotated(benchmark::State &state)
{
    t_jsurface *surface = jgraphics_image_surface_create(JGRAPHICS_FORMAT_ARGB32, side, side);
    t_jgraphics *g = jgraphics_create(surface);
    jgraphics_set_source_rgba(g, 0.8, 0.2, 0.2, 1);
    jgraphics_set_line_width(g, 2);
    // Set once, ahead of the loop, so that all arcs are drawn under the same rotation.
    jgraphics_rotate(g, rotation);
    for (auto _ : state) {
        for (const auto &arc : arcs()) {
            jgraphics_arc(g, arc.xc, arc.yc, 20, arc.from, arc.to);
            jgraphics_stroke(g);
        }
    }
    state.SetItemsProcessed(state.iterations() * arc_count);
    jgraphics_destroy(g);
    jgraphics_surface_destroy(surface);
}
BENCHMARK(BM_JgraphicsArcsRotated)->Unit(benchmark::kMillisecond);

void BM_ToolkitArcsRotated(benchmark::State &state)
{
    juce::Image image(juce::Image::ARGB, side, side, true);
    juce::Graphics graphics(image);
    graphics.setColour(juce::Colour::fromFloatRGBA(0.8f, 0.2f, 0.2f, 1.0f));
    const auto rotate = juce::AffineTransform::rotation(rotation);
    // Width 2 matches the line width set in the drawing interface's benchmark.
    const juce::PathStrokeType stroke(2.0f, juce::PathStrokeType::mitered, juce::PathStrokeType::butt);
    constexpr float quarter = juce::MathConstants<float>::halfPi;
    juce::Path path;
    for (auto _ : state) {
        for (const auto &arc : arcs()) {
            path.clear();
            // The toolkit measures arc angles clockwise from twelve o'clock, while Arc counts from
            // the positive x axis, hence the added quarter turn: a start of 0 becomes half pi,
            // which is three o'clock. The final true starts a new subpath at the arc's first
            // point.
            path.addCentredArc(arc.xc, arc.yc, 20, 20, 0, arc.from + quarter, arc.to + quarter, true);
            // The points are rotated before stroking. A rotation does not scale, so the line keeps
            // its width of 2.
            path.applyTransform(rotate);
            graphics.strokePath(path, stroke);
        }
    }
    state.SetItemsProcessed(state.iterations() * arc_count);
}
BENCHMARK(BM_ToolkitArcsRotated)->Unit(benchmark::kMillisecond);

constexpr int rectangle_count = 100000;

// Steps x through 0 to 199, then y by one, and starts over after 40,000 rectangles: i = 40,201
// gives x 1 and y 1. The furthest right and bottom edges are 229 and 219, so nothing is clipped by
// the image of 256.
juce::Rectangle<float> rectangle_at(int i)
{
    return {static_cast<float>(i % 200), static_cast<float>((i / 200) % 200), 30.0f, 20.0f};
}

void BM_JgraphicsRectangleFillFast(benchmark::State &state)
{
    t_jsurface *surface = jgraphics_image_surface_create(JGRAPHICS_FORMAT_ARGB32, side, side);
    t_jgraphics *g = jgraphics_create(surface);
    // The colour is set once here, outside the measured time.
    jgraphics_set_source_rgba(g, 0.3, 0.6, 0.3, 1);
    for (auto _ : state)
        for (int i = 0; i < rectangle_count; ++i) {
            const auto r = rectangle_at(i);
            jgraphics_rectangle_fill_fast(g, r.getX(), r.getY(), r.getWidth(), r.getHeight());
        }
    state.SetItemsProcessed(state.iterations() * rectangle_count);
    jgraphics_destroy(g);
    jgraphics_surface_destroy(surface);
}
BENCHMARK(BM_JgraphicsRectangleFillFast)->Unit(benchmark::kMillisecond);

void BM_ToolkitFillRect(benchmark::State &state)
{
    juce::Image image(juce::Image::ARGB, side, side, true);
    juce::Graphics graphics(image);
    for (auto _ : state)
        for (int i = 0; i < rectangle_count; ++i) {
            // The colour is set again for each rectangle, so this time includes the colour change
            // as well as the fill.
            graphics.setColour(juce::Colour::fromFloatRGBA(0.3f, 0.6f, 0.3f, 1.0f));
            graphics.fillRect(rectangle_at(i));
        }
    state.SetItemsProcessed(state.iterations() * rectangle_count);
}
BENCHMARK(BM_ToolkitFillRect)->Unit(benchmark::kMillisecond);

constexpr int dashed_count = 2000;
// Lengths drawn and skipped in turn: 4 on, 2 off, repeating every 6 units.
constexpr float dashes[] = {4.0f, 2.0f};

// Lines fan across the image as i grows: i = 0 runs from (5, 5) to (250, 250), i = 120 from (5,
// 125) to (250, 130), and i = 239 from (5, 244) to (250, 11). The pattern repeats every 240 lines
// and stays inside the image.
juce::Line<float> dashed_line_at(int i)
{
    const auto y = static_cast<float>(5 + i % 240);
    return {5.0f, y, 250.0f, static_cast<float>(250 - i % 240)};
}

void BM_JgraphicsDashedStrokes(benchmark::State &state)
{
    t_jsurface *surface = jgraphics_image_surface_create(JGRAPHICS_FORMAT_ARGB32, side, side);
    t_jgraphics *g = jgraphics_create(surface);
    jgraphics_set_source_rgba(g, 0.1, 0.1, 0.5, 1);
    jgraphics_set_line_width(g, 1.5);
    // The drawing interface gets its dash lengths as doubles, the toolkit as floats; copying them
    // from the shared array keeps the two patterns equal.
    const double lengths[] = {dashes[0], dashes[1]};
    jgraphics_set_dash(g, lengths, 2, 0);
    for (auto _ : state)
        for (int i = 0; i < dashed_count; ++i) {
            const auto line = dashed_line_at(i);
            jgraphics_move_to(g, line.getStartX(), line.getStartY());
            jgraphics_line_to(g, line.getEndX(), line.getEndY());
            jgraphics_stroke(g);
        }
    state.SetItemsProcessed(state.iterations() * dashed_count);
    jgraphics_destroy(g);
    jgraphics_surface_destroy(surface);
}
BENCHMARK(BM_JgraphicsDashedStrokes)->Unit(benchmark::kMillisecond);

void BM_ToolkitDashedStrokes(benchmark::State &state)
{
    juce::Image image(juce::Image::ARGB, side, side, true);
    juce::Graphics graphics(image);
    graphics.setColour(juce::Colour::fromFloatRGBA(0.1f, 0.1f, 0.5f, 1.0f));
    const juce::PathStrokeType stroke(1.5f, juce::PathStrokeType::mitered, juce::PathStrokeType::butt);
    juce::Path path, outline;
    for (auto _ : state)
        for (int i = 0; i < dashed_count; ++i) {
            path.clear();
            const auto line = dashed_line_at(i);
            path.startNewSubPath(line.getStart());
            path.lineTo(line.getEnd());
            // The toolkit turns the dashes into a closed outline, which is then filled, not
            // stroked. The outline's old contents are replaced on each call, so the source path
            // alone needs clearing. The empty braces are an identity transform, and 4 raises the
            // accuracy with which curves are flattened.
            stroke.createDashedStroke(outline, path, dashes, 2, {}, 4.0f);
            graphics.fillPath(outline);
        }
    state.SetItemsProcessed(state.iterations() * dashed_count);
}
BENCHMARK(BM_ToolkitDashedStrokes)->Unit(benchmark::kMillisecond);

}  // namespace
