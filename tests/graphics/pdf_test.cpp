// Tests of PDF output: drawings made through the drawing interface on a PDF page are valid PDF files of
// the page's size, hold their text as outlines (no fonts), and rasterise like the same drawing made by
// the software renderer; a file that cannot be made is logged and draws nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "graphics/pdf/jgraphics_pdf.h"
#include "graphics_test_support.h"
#include "support/graphics/pdf_tools.h"
#include "support/logging/log_capture.h"
#include "support/platform/scratch_folder.h"

namespace vorl::test {
namespace {

using Scene = std::function<void(t_jgraphics *)>;

void white_background(t_jgraphics *g)
{
    jgraphics_set_source_rgba(g, 1, 1, 1, 1);
    jgraphics_paint(g);
}

// Draws the scene on a PDF page of that size, written to the file when the context is destroyed.
void write_pdf(const std::string &file, int width, int height, const Scene &scene)
{
    PDFCoreGraphicsContext pdf(juce::String::fromUTF8(file.c_str()), width, height);
    juce::Graphics graphics(pdf);
    Context g(jgraphics_create_internal(graphics, {}, width, height));
    white_background(g.get());
    scene(g.get());
}

// The same drawing by the software renderer, on a Graphics of the same drawing size.
juce::Image software_image(int width, int height, const Scene &scene)
{
    juce::Image image(juce::Image::ARGB, width, height, true);
    juce::Graphics graphics(image);
    Context g(jgraphics_create_internal(graphics, {}, width, height));
    white_background(g.get());
    scene(g.get());
    return image;
}

struct Difference {
    double mean;          // mean absolute difference of a channel
    double far_fraction;  // share of pixels with a channel more than 64 apart
};

Difference compare(const juce::Image &a, const juce::Image &b)
{
    double total = 0;
    long far = 0;
    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x) {
            const auto p = a.getPixelAt(x, y);
            const auto q = b.getPixelAt(x, y);
            const int d[3] = {std::abs(p.getRed() - q.getRed()), std::abs(p.getGreen() - q.getGreen()),
                              std::abs(p.getBlue() - q.getBlue())};
            total += d[0] + d[1] + d[2];
            if (std::max({d[0], d[1], d[2]}) > 64)
                ++far;
        }
    const double pixels = double(a.getWidth()) * a.getHeight();
    return {total / (pixels * 3), far / pixels};
}

class Pdf : public testing::Test {
protected:
    std::string file(const std::string &name) const { return (scratch_.path() / name).string(); }
    ScratchFolder scratch_{"graphics"};
};

void red_rectangle_and_text(t_jgraphics *g)
{
    jgraphics_set_source_rgba(g, 1, 0, 0, 1);
    jgraphics_rectangle(g, 20, 20, 80, 40);
    jgraphics_fill(g);
    jgraphics_set_source_rgba(g, 0, 0, 0, 1);
    jgraphics_select_font_face(g, "Arial", JGRAPHICS_FONT_SLANT_NORMAL, JGRAPHICS_FONT_WEIGHT_BOLD);
    jgraphics_set_font_size(g, 18);
    jgraphics_move_to(g, 20, 88);
    jgraphics_show_text(g, "Hello PDF");
}

TEST_F(Pdf, APageWithARectangleAndTextIsAValidPdfOfThatSize)
{
    const auto pdf = file("page.pdf");
    write_pdf(pdf, 200, 100, red_rectangle_and_text);

    const auto check = run({"qpdf", "--check", pdf.c_str()});
    EXPECT_EQ(check.exit_code, 0) << check.output;

    const auto expanded = file("expanded.pdf");
    ASSERT_EQ(run({"qpdf", "--qdf", "--object-streams=disable", pdf.c_str(), expanded.c_str()}).exit_code, 0);
    const auto text = ScratchFolder::read(expanded);
    const auto at = text.find("/MediaBox");
    ASSERT_NE(at, std::string::npos);
    double box[4] = {-1, -1, -1, -1};
    ASSERT_EQ(std::sscanf(text.c_str() + at, "/MediaBox [ %lf %lf %lf %lf ]", &box[0], &box[1], &box[2], &box[3]), 4)
        << text.substr(at, 80);
    EXPECT_EQ(std::vector<double>(box, box + 4), (std::vector<double>{0, 0, 200, 100}));

    // Text is drawn as outlines: the file holds no font.
    const auto fonts = run({"pdffonts", pdf.c_str()});
    EXPECT_EQ(fonts.exit_code, 0);
    EXPECT_EQ(std::count(fonts.output.begin(), fonts.output.end(), '\n'), 2) << fonts.output;  // the header only

    const auto raster = rasterise(pdf, scratch_.path());
    ASSERT_EQ(raster.getWidth(), 200);
    ASSERT_EQ(raster.getHeight(), 100);
    const auto reference = software_image(200, 100, red_rectangle_and_text);
    const auto diff = compare(raster, reference);
    EXPECT_LT(diff.mean, 3.0);
    EXPECT_LT(diff.far_fraction, 0.01);
    EXPECT_TRUE(close_to(raster.getPixelAt(60, 40), juce::Colours::red));
    // The text is there: dark pixels in its line.
    int dark = 0;
    for (int x = 20; x < 120; ++x)
        for (int y = 72; y < 92; ++y)
            dark += raster.getPixelAt(x, y).getBrightness() < 0.3f;
    EXPECT_GT(dark, 100);
}

// Fills the current path with a gradient from one colour to another, taking the pattern over.
void fill_with_gradient(t_jgraphics *g, t_jpattern *gradient, const t_jrgba &first, const t_jrgba &last)
{
    Pattern owned(gradient);
    jgraphics_pattern_add_color_stop_rgba(gradient, 0, first.red, first.green, first.blue, first.alpha);
    jgraphics_pattern_add_color_stop_rgba(gradient, 1, last.red, last.green, last.blue, last.alpha);
    jgraphics_set_source(g, gradient);
    jgraphics_fill(g);
}

// Scenes that reach the other paths through the context: clips, transforms, gradients, strokes, images,
// groups (transparency) and curves; each rasterises like the software renderer's drawing.
TEST_F(Pdf, ScenesRasteriseLikeTheSoftwareRenderer)
{
    const struct {
        const char *name;
        Scene scene;
    } scenes[] = {
        {"clipped rotated square",
         [](t_jgraphics *g) {
             jgraphics_clip(g, 10, 10, 100, 60);
             jgraphics_translate(g, 60, 40);
             jgraphics_rotate(g, 0.5);
             jgraphics_set_source_rgba(g, 0, 0.4, 1, 1);
             jgraphics_rectangle(g, -35, -35, 70, 70);
             jgraphics_fill(g);
         }},
        {"linear and radial gradients",
         [](t_jgraphics *g) {
             jgraphics_rectangle(g, 10, 10, 80, 80);
             fill_with_gradient(g, jgraphics_pattern_create_linear(10, 0, 90, 0), {1, 0, 0, 1}, {0, 0, 1, 1});
             // The toolkit's radial gradient ends on the circle through its second point.
             jgraphics_ellipse(g, 125, 5, 50, 50);
             fill_with_gradient(g, jgraphics_pattern_create_radial(150, 30, 0, 170, 30, 20), {0, 1, 0, 1},
                                {0, 0, 0, 1});
             // With both points at the centre every point lies beyond the end: the last colour.
             jgraphics_rectangle(g, 130, 65, 40, 30);
             fill_with_gradient(g, jgraphics_pattern_create_radial(150, 80, 0, 150, 80, 10), {1, 1, 0, 1},
                                {0.5, 0, 0.5, 1});
         }},
        {"strokes, curves and even-odd fills",
         [](t_jgraphics *g) {
             jgraphics_set_source_rgba(g, 0, 0, 0, 1);
             jgraphics_set_line_width(g, 4);
             jgraphics_move_to(g, 10, 90);
             jgraphics_curve_to(g, 40, 0, 80, 100, 110, 10);
             jgraphics_stroke(g);
             jgraphics_set_fill_rule(g, JGRAPHICS_FILL_RULE_EVEN_ODD);
             jgraphics_rectangle(g, 120, 10, 70, 80);
             jgraphics_rectangle(g, 135, 25, 40, 50);
             jgraphics_set_source_rgba(g, 0.2, 0.6, 0.2, 1);
             jgraphics_fill(g);
         }},
        {"an image surface and a translucent group",
         [](t_jgraphics *g) {
             Surface image(jgraphics_image_surface_create(JGRAPHICS_FORMAT_ARGB32, 40, 40));
             Context ig(jgraphics_create(image.get()));
             jgraphics_set_source_rgba(ig.get(), 1, 0.5, 0, 1);
             jgraphics_rectangle(ig.get(), 0, 0, 20, 40);
             jgraphics_fill(ig.get());
             // Within one tile: rasterisers blend the seams between tiles each in their own way.
             jgraphics_set_source_surface(g, image.get(), 20, 30);
             jgraphics_rectangle(g, 20, 30, 40, 40);
             jgraphics_fill(g);
             jgraphics_push_group(g);
             jgraphics_set_source_rgba(g, 0, 0, 1, 1);
             jgraphics_rectangle(g, 100, 20, 60, 60);
             jgraphics_fill(g);
             jgraphics_pop_group_to_source(g);
             jgraphics_paint_with_alpha(g, 0.5);
         }},
        {"toolkit images, lines, excluded and path clips and a transparency layer",
         [](t_jgraphics *g) {
             auto &graphics = *g->state->graphics();
             juce::Image argb(juce::Image::ARGB, 30, 30, true);
             juce::Graphics(argb).fillEllipse(0, 0, 30, 30);
             graphics.setColour(juce::Colours::darkgreen);
             graphics.drawImageAt(argb, 5, 5);
             graphics.drawImageTransformed(argb, juce::AffineTransform::scale(1.5f).translated(40, 5));
             juce::Image mask(juce::Image::SingleChannel, 20, 20, true);
             juce::Graphics(mask).fillRect(5, 5, 10, 10);
             graphics.setColour(juce::Colours::purple);
             graphics.drawImageAt(mask, 90, 5, true);
             graphics.drawLine(10, 90, 190, 60, 3);
             graphics.saveState();
             graphics.excludeClipRegion({130, 10, 20, 20});
             juce::Path triangle;
             triangle.addTriangle(110, 5, 190, 5, 150, 95);
             graphics.reduceClipRegion(triangle);
             graphics.beginTransparencyLayer(0.5f);
             graphics.setColour(juce::Colours::navy);
             graphics.fillRect(100, 0, 100, 100);
             graphics.endTransparencyLayer();
             graphics.restoreState();
         }},
    };
    for (const auto &s : scenes) {
        SCOPED_TRACE(s.name);
        const auto pdf = file("scene.pdf");
        write_pdf(pdf, 200, 100, s.scene);
        EXPECT_EQ(run({"qpdf", "--check", pdf.c_str()}).exit_code, 0);
        const auto diff = compare(rasterise(pdf, scratch_.path()), software_image(200, 100, s.scene));
        EXPECT_LT(diff.mean, 3.0);
        EXPECT_LT(diff.far_fraction, 0.01);
    }
}

TEST_F(Pdf, AFileThatCannotBeMadeIsLoggedAndDrawsNothing)
{
    LogCapture log;
    const auto pdf = file("no such folder/page.pdf");
    write_pdf(pdf, 200, 100, red_rectangle_and_text);
    EXPECT_TRUE(log.contains("[OSXPDFRenderer] Error creating pdf context"));
    EXPECT_FALSE(std::filesystem::exists(pdf));
    PDFCoreGraphicsContext failed(juce::String::fromUTF8(pdf.c_str()), 10, 10);
    EXPECT_TRUE(failed.isClipEmpty());
    EXPECT_TRUE(failed.isVectorDevice());
}

}  // namespace
}  // namespace vorl::test
