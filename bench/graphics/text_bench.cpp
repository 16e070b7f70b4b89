// text_bench.cpp: text through the drawing interface against direct toolkit calls in the same run
// (measuring a string, laying out and drawing a wrapped paragraph), and a frame of 500 boxes, each a
// rounded fill, a stroke and one line of text, into a 1024 × 768 image.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "graphics/context/jgraphics_context.h"
#include "graphics/fonts/jfont.h"
#include "vorl/jfont.h"
#include "vorl/jgraphics.h"

namespace {

// Builds 1000 distinct strings once: i = 13 gives 102947 % 100000, hence "message 2947 to box".
// The product peaks at 7911081, well within an int. Both measuring benchmarks walk this same list.
const std::vector<std::string> &words()
{
    static const std::vector<std::string> all = [] {
        std::vector<std::string> out;
        for (int i = 0; i < 1000; ++i)
            out.push_back("message " + std::to_string(i * 7919 % 100000) + " to box");
        return out;
    }();
    return all;
}

void BM_JfontTextMeasure(benchmark::State &state)
{
    t_jfont *font = jfont_create("Arial", JGRAPHICS_FONT_SLANT_NORMAL, JGRAPHICS_FONT_WEIGHT_NORMAL, 12);
    double width = 0, height = 0;
    for (auto _ : state)
        for (const auto &word : words()) {
            jfont_text_measure(font, word.c_str(), &width, &height);
            benchmark::DoNotOptimize(width);
        }
    // An item is one measured string, so the rate compares directly with BM_ToolkitStringWidth.
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(words().size()));
    jfont_destroy(font);
}
BENCHMARK(BM_JfontTextMeasure)->Unit(benchmark::kMicrosecond);

void BM_ToolkitStringWidth(benchmark::State &state)
{
    t_jfont *made = jfont_create("Arial", JGRAPHICS_FONT_SLANT_NORMAL, JGRAPHICS_FONT_WEIGHT_NORMAL, 12);
    // juce::Font holds its own counted reference to the font data, so the copy stays valid after
    // the jfont is destroyed.
    const juce::Font font = made->font;  // the same face, matched the same way
    jfont_destroy(made);
    for (auto _ : state)
        for (const auto &word : words()) {
            // Converting the UTF-8 text to a juce::String happens inside the loop, so its cost
            // counts along with the measuring.
            float width = font.getStringWidthFloat(juce::String::fromUTF8(word.c_str()));
            benchmark::DoNotOptimize(width);
        }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(words().size()));
}
BENCHMARK(BM_ToolkitStringWidth)->Unit(benchmark::kMicrosecond);

const char *const paragraph =
    "A patcher is a program drawn as a graph of boxes joined by patch cords, through which messages of typed "
    "atoms flow from outlets to inlets. Each box paints itself and its text in its own rectangle.";

void BM_JtextlayoutWrapped(benchmark::State &state)
{
    t_jsurface *surface = jgraphics_image_surface_create(JGRAPHICS_FORMAT_ARGB32, 256, 256);
    t_jgraphics *g = jgraphics_create(surface);
    t_jfont *font = jfont_create("Arial", JGRAPHICS_FONT_SLANT_NORMAL, JGRAPHICS_FONT_WEIGHT_NORMAL, 12);
    t_jtextlayout *layout = jtextlayout_create();
    for (auto _ : state) {
        // Setting the text again in each pass keeps the layout work in the measurement; drawing
        // alone would leave it out. The 240 by 240 area at (4, 4) ends at 244, inside the 256
        // pixel surface.
        jtextlayout_set(layout, paragraph, font, 4, 4, 240, 240, JGRAPHICS_TEXT_JUSTIFICATION_LEFT,
                        static_cast<t_jgraphics_textlayout_flags>(0));
        jtextlayout_draw(layout, g);
    }
    jtextlayout_destroy(layout);
    jfont_destroy(font);
    jgraphics_destroy(g);
    jgraphics_surface_destroy(surface);
}
BENCHMARK(BM_JtextlayoutWrapped)->Unit(benchmark::kMicrosecond);

void BM_ToolkitJustifiedText(benchmark::State &state)
{
    juce::Image image(juce::Image::ARGB, 256, 256, true);
    juce::Graphics graphics(image);
    t_jfont *made = jfont_create("Arial", JGRAPHICS_FONT_SLANT_NORMAL, JGRAPHICS_FONT_WEIGHT_NORMAL, 12);
    const juce::Font font = made->font;
    jfont_destroy(made);
    const auto text = juce::String::fromUTF8(paragraph);
    juce::GlyphArrangement glyphs;
    for (auto _ : state) {
        // addJustifiedText appends, so without clearing, each pass would lay out and draw one more
        // copy of the paragraph than the last.
        glyphs.clear();
        // The y argument is the baseline of the first line, so the ascent is added to put the top
        // of the text at 4. Lines wrap at a width of 240.
        glyphs.addJustifiedText(font, text, 4, 4 + font.getAscent(), 240, juce::Justification::left);
        graphics.setColour(juce::Colours::black);
        glyphs.draw(graphics);
    }
}
BENCHMARK(BM_ToolkitJustifiedText)->Unit(benchmark::kMicrosecond);

// One frame of a patcher: 500 boxes in rows over a 1024 × 768 canvas.
void BM_FrameOf500Boxes(benchmark::State &state)
{
    t_jsurface *surface = jgraphics_image_surface_create(JGRAPHICS_FORMAT_ARGB32, 1024, 768);
    t_jfont *font = jfont_create("Arial", JGRAPHICS_FONT_SLANT_NORMAL, JGRAPHICS_FONT_WEIGHT_NORMAL, 12);
    // Labels are built before timing, so the frame doesn't pay for making strings.
    std::vector<std::string> labels;
    for (int i = 0; i < 500; ++i)
        labels.push_back("box " + std::to_string(i));
    for (auto _ : state) {
        // A context is made and destroyed for each frame, so that cost is included, and the font
        // has to be selected again every time.
        t_jgraphics *g = jgraphics_create(surface);
        jgraphics_select_jfont(g, font);
        for (int i = 0; i < 500; ++i) {
            // Twenty boxes to a row: i = 47 is column 7 of row 2, at x = 361, y = 64. The last
            // box, 499, starts at (973, 724) and ends at (1021, 746), just inside the canvas.
            const double x = 4 + (i % 20) * 51, y = 4 + (i / 20) * 30;
            jgraphics_rectangle_rounded(g, x, y, 48, 22, 6, 6);
            jgraphics_set_source_rgba(g, 0.9, 0.9, 0.85, 1);
            // Keeps the path after filling, so the stroke below can outline the same rounded
            // rectangle.
            jgraphics_fill_preserve(g);
            jgraphics_set_source_rgba(g, 0.3, 0.3, 0.3, 1);
            jgraphics_set_line_width(g, 1);
            jgraphics_stroke(g);
            jgraphics_set_source_rgba(g, 0, 0, 0, 1);
            jgraphics_move_to(g, x + 4, y + 15);
            jgraphics_show_text(g, labels[static_cast<size_t>(i)].c_str());
            // Drops what the text calls left in the path, so the next box starts from an empty
            // one.
            jgraphics_new_path(g);
        }
        jgraphics_destroy(g);
    }
    jfont_destroy(font);
    jgraphics_surface_destroy(surface);
}
BENCHMARK(BM_FrameOf500Boxes)->Unit(benchmark::kMillisecond);

// The same frame drawn with the toolkit directly, for the floor it sets.
void BM_ToolkitFrameOf500Boxes(benchmark::State &state)
{
    juce::Image image(juce::Image::ARGB, 1024, 768, true);
    t_jfont *made = jfont_create("Arial", JGRAPHICS_FONT_SLANT_NORMAL, JGRAPHICS_FONT_WEIGHT_NORMAL, 12);
    const juce::Font font = made->font;
    jfont_destroy(made);
    juce::StringArray labels;
    for (int i = 0; i < 500; ++i)
        labels.add("box " + juce::String(i));
    // The stroke style is the same for all boxes and is built once, outside the timed frames.
    const juce::PathStrokeType stroke(1.0f);
    for (auto _ : state) {
        // As in the other frame benchmark, the context is new for each pass and the font is set on
        // it again; only the image persists.
        juce::Graphics graphics(image);
        graphics.setFont(font);
        for (int i = 0; i < 500; ++i) {
            const auto x = static_cast<float>(4 + (i % 20) * 51), y = static_cast<float>(4 + (i / 20) * 30);
            // Adding a shape appends to a path, so each box needs a fresh one or it would repaint
            // all the boxes before it.
            juce::Path box;
            // The corner size is a radius: 3 gives corners cut from a circle 6 across.
            box.addRoundedRectangle(x, y, 48, 22, 3);
            graphics.setColour(juce::Colour::fromFloatRGBA(0.9f, 0.9f, 0.85f, 1));
            graphics.fillPath(box);
            graphics.setColour(juce::Colour::fromFloatRGBA(0.3f, 0.3f, 0.3f, 1));
            graphics.strokePath(box, stroke);
            graphics.setColour(juce::Colours::black);
            // This call takes whole-number baseline coordinates. x and y are whole already, so the
            // casts lose nothing.
            graphics.drawSingleLineText(labels[i], static_cast<int>(x + 4), static_cast<int>(y + 15));
        }
    }
}
BENCHMARK(BM_ToolkitFrameOf500Boxes)->Unit(benchmark::kMillisecond);

}  // namespace
