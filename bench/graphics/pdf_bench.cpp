// pdf_bench.cpp: a page of 1,000 boxes (a filled rectangle with a one-point outline each) written as PDF
// through the toolkit graphics context on cairo, beside the same cairo calls made directly, in the
// same run. Both write the file and finish it.
#include <benchmark/benchmark.h>

#include <cairo.h>

#include <cairo-pdf.h>
#include <filesystem>

#include "../support/scratch_folder.h"
#include "graphics/pdf/jgraphics_pdf.h"

namespace {

constexpr int box_count = 1000;
constexpr int page_width = 1024;
constexpr int page_height = 768;

juce::Rectangle<float> box(int i)
{
    return {float(i % 40) * 25.0f + 2, float(i / 40) * 30.0f + 2, 21, 24};
}

juce::Colour colour_of(int i) { return juce::Colour::fromHSV(float(i % 17) / 17.0f, 0.6f, 0.9f, 1.0f); }

// The file of the given name in the run's own folder.
std::string page_file(const char *name)
{
    static const vorl::bench::ScratchFolder folder("vorl-bench-pdf");
    return (folder / name).string();
}

void BM_PdfContextBoxes(benchmark::State &state)
{
    const auto file = page_file("vorl-bench-context.pdf");
    for (auto _ : state) {
        PDFCoreGraphicsContext pdf(file, page_width, page_height);
        juce::Graphics g(pdf);
        for (int i = 0; i < box_count; ++i) {
            g.setColour(colour_of(i));
            g.fillRect(box(i));
            g.setColour(juce::Colours::black);
            g.drawRect(box(i), 1.0f);
        }
    }
    std::filesystem::remove(file);
}
BENCHMARK(BM_PdfContextBoxes)->Unit(benchmark::kMillisecond);

void BM_CairoDirectBoxes(benchmark::State &state)
{
    const auto file = page_file("vorl-bench-cairo.pdf");
    for (auto _ : state) {
        cairo_surface_t *surface = cairo_pdf_surface_create(file.c_str(), page_width, page_height);
        cairo_t *cr = cairo_create(surface);
        for (int i = 0; i < box_count; ++i) {
            const auto r = box(i);
            const auto c = colour_of(i);
            cairo_set_source_rgba(cr, c.getFloatRed(), c.getFloatGreen(), c.getFloatBlue(), c.getFloatAlpha());
            cairo_rectangle(cr, r.getX(), r.getY(), r.getWidth(), r.getHeight());
            cairo_fill(cr);
            // The outline as the toolkit draws it: four edges filled together.
            cairo_set_source_rgba(cr, 0, 0, 0, 1);
            cairo_rectangle(cr, r.getX(), r.getY(), r.getWidth(), 1);
            cairo_rectangle(cr, r.getX(), r.getBottom() - 1, r.getWidth(), 1);
            cairo_rectangle(cr, r.getX(), r.getY() + 1, 1, r.getHeight() - 2);
            cairo_rectangle(cr, r.getRight() - 1, r.getY() + 1, 1, r.getHeight() - 2);
            cairo_fill(cr);
        }
        cairo_destroy(cr);
        cairo_surface_finish(surface);
        cairo_surface_destroy(surface);
    }
    std::filesystem::remove(file);
}
BENCHMARK(BM_CairoDirectBoxes)->Unit(benchmark::kMillisecond);

}  // namespace
