// Tests of SVG images: handles from text and files, their size, drawing through the context's transforms
// and fitted into rectangles (bounds or content area, clipped), the cache by name, and recoloured copies.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "graphics/jsvg.h"
#include "graphics_test_support.h"
#include "support/kernel/core_double.h"
#include "support/platform/scratch_folder.h"
#include "vorl/jsvg.h"
#include "vorl/path.h"
#include "vorl/symbol.h"

namespace vorl::test {
namespace {

struct SvgDeleter {
    void operator()(t_jsvg *svg) const { jsvg_destroy(svg); }
};
using Svg = std::unique_ptr<t_jsvg, SvgDeleter>;

// A square of side 10 in red, its view box the same square.
const char *const red_square = R"(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10" viewBox="0 0 10 10">
<rect x="0" y="0" width="10" height="10" fill="#ff0000"/></svg>)";

std::string svg_with(const std::string &body, const std::string &size = "width=\"100\" height=\"100\"")
{
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" " + size + ">" + body + "</svg>";
}

const juce::Colour red(0xffff0000);
const juce::Colour none(0x00000000);

TEST(Svg, SizeIsTheRightAndBottomEdgeOfTheDrawnBounds)
{
    const struct {
        std::string text;
        double width;
        double height;
    } cases[] = {
        {svg_with(R"(<rect x="10" y="10" width="20" height="20"/>)"), 30, 30},
        {svg_with(R"(<rect x="0" y="5" width="7" height="3"/>)"), 7, 8},
        {red_square, 10, 10},
    };
    for (const auto &c : cases) {
        Svg svg(jsvg_create_from_xmlstring(c.text.c_str()));
        ASSERT_TRUE(svg) << c.text;
        double w = -1, h = -1;
        jsvg_get_size(svg.get(), &w, &h);
        EXPECT_EQ(w, c.width) << c.text;
        EXPECT_EQ(h, c.height) << c.text;
    }
    double w = -1, h = -1;
    jsvg_get_size(nullptr, &w, &h);
    EXPECT_EQ(w, 0);
    EXPECT_EQ(h, 0);
}

TEST(Svg, TextWithoutARootElementGivesNoHandle)
{
    EXPECT_EQ(jsvg_create_from_xmlstring(nullptr), nullptr);
    EXPECT_EQ(jsvg_create_from_xmlstring(""), nullptr);
    EXPECT_EQ(jsvg_create_from_xmlstring("not xml at all"), nullptr);
    // A document that is no SVG gives a handle without image, which draws nothing and measures 0.
    Svg other(jsvg_create_from_xmlstring("<note>hello</note>"));
    ASSERT_TRUE(other);
    double w = -1, h = -1;
    jsvg_get_size(other.get(), &w, &h);
    EXPECT_EQ(w, 0);
    Canvas canvas(10, 10);
    const t_rect all{0, 0, 10, 10};
    jgraphics_draw_jsvg(canvas.g.get(), other.get(), &all, 0, 1);
    jsvg_render(other.get(), canvas.g.get());
    EXPECT_EQ(canvas.pixel(5, 5), none);
}

// A 10 by 10 image fitted into 100 by 50 is drawn 50 by 50 in the middle, fitting either its bounds or
// its content area (the same square here).
TEST(Svg, FittingCentresAndScalesToJustFit)
{
    Svg svg(jsvg_create_from_xmlstring(red_square));
    for (int flags : {0, int(JGRAPHICS_SVG_FIT_CONTENT_AREA)}) {
        Canvas canvas(100, 50);
        const t_rect dest{0, 0, 100, 50};
        jgraphics_draw_jsvg(canvas.g.get(), svg.get(), &dest, flags, 1.0);
        const struct {
            int x;
            int y;
            juce::Colour colour;
        } probes[] = {{24, 25, none}, {26, 1, red}, {50, 25, red}, {73, 48, red}, {76, 25, none}};
        for (const auto &p : probes)
            EXPECT_TRUE(close_to(canvas.pixel(p.x, p.y), p.colour)) << "flags " << flags << " at " << p.x << "," << p.y;
    }
}

TEST(Svg, NothingIsDrawnIntoARectangleWithoutWidthOrHeight)
{
    Svg svg(jsvg_create_from_xmlstring(red_square));
    for (const t_rect dest : {t_rect{0, 0, 0, 50}, t_rect{0, 0, 50, 0}}) {
        Canvas canvas(50, 50);
        jgraphics_draw_jsvg(canvas.g.get(), svg.get(), &dest, 0, 1.0);
        jgraphics_draw_jsvg(nullptr, svg.get(), &dest, 0, 1.0);
        EXPECT_EQ(canvas.pixel(0, 0), none);
    }
}

TEST(Svg, FittingTheContentAreaClipsToIt)
{
    // The view box is 0..10, the square reaches from -5 to 15.
    Svg svg(jsvg_create_from_xmlstring(
        svg_with(R"(<rect x="-5" y="-5" width="20" height="20" fill="#ff0000"/>)",
                 R"(width="10" height="10" viewBox="0 0 10 10")")
            .c_str()));
    Canvas clipped(100, 50), whole(100, 50);
    const t_rect dest{0, 0, 100, 50};
    jgraphics_draw_jsvg(clipped.g.get(), svg.get(), &dest, JGRAPHICS_SVG_FIT_CONTENT_AREA, 1.0);
    jgraphics_draw_jsvg(whole.g.get(), svg.get(), &dest, 0, 1.0);
    // The content area lands on 25..75 and nothing outside it is drawn.
    EXPECT_TRUE(close_to(clipped.pixel(26, 25), red));
    EXPECT_EQ(clipped.pixel(20, 25), none);
    EXPECT_EQ(clipped.pixel(80, 25), none);
    // The bounds (-5..15) fill the same height, so the content's square is the middle half.
    EXPECT_TRUE(close_to(whole.pixel(26, 25), red));
    EXPECT_EQ(whole.pixel(20, 25), none);
    EXPECT_TRUE(close_to(whole.pixel(40, 12), red));
}

TEST(Svg, RenderingFollowsTheUserTransformAndFittingDoesNot)
{
    Svg svg(jsvg_create_from_xmlstring(red_square));
    Canvas rendered(60, 20), fitted(60, 20);
    jgraphics_translate(rendered.g.get(), 20, 0);
    jgraphics_translate(fitted.g.get(), 20, 0);
    jsvg_render(svg.get(), rendered.g.get());
    const t_rect dest{0, 0, 10, 10};
    jgraphics_draw_jsvg(fitted.g.get(), svg.get(), &dest, 0, 1.0);
    EXPECT_EQ(rendered.pixel(5, 5), none);
    EXPECT_TRUE(close_to(rendered.pixel(25, 5), red));
    EXPECT_TRUE(close_to(fitted.pixel(5, 5), red));
    EXPECT_EQ(fitted.pixel(25, 5), none);
}

TEST(Svg, DrawingFollowsTheBaseTransformAndOpacity)
{
    Svg svg(jsvg_create_from_xmlstring(red_square));
    Surface surface(jgraphics_image_surface_create(JGRAPHICS_FORMAT_ARGB32, 40, 40));
    Context zoomed(jgraphics_create_zoomed(surface.get(), 2.0));
    const t_rect dest{0, 0, 10, 10};
    jgraphics_draw_jsvg(zoomed.get(), svg.get(), &dest, 0, 0.5);
    const auto inside = surface->image.getPixelAt(18, 18);
    EXPECT_NEAR(inside.getAlpha(), 128, 2);
    EXPECT_EQ(surface->image.getPixelAt(22, 22), none);
}

class SvgFiles : public testing::Test {
protected:
    void TearDown() override { jgraphics_shutdown(); }
    ScratchFolder scratch_{"graphics"};
};

TEST_F(SvgFiles, FilesAreReadByFolderAndName)
{
    const std::string file = scratch_.write("a.svg", red_square);
    short folder = 0;
    char name[VORL_PATH_CHARS];
    ASSERT_EQ(path_frompathname(file.c_str(), &folder, name), 0);
    Svg svg(jsvg_create_from_file(name, folder));
    ASSERT_TRUE(svg);
    double w = 0, h = 0;
    jsvg_get_size(svg.get(), &w, &h);
    EXPECT_EQ(w, 10);
    EXPECT_EQ(h, 10);
    EXPECT_EQ(jsvg_create_from_file("missing.svg", folder), nullptr);
    EXPECT_EQ(jsvg_create_from_file(nullptr, folder), nullptr);
    scratch_.write("broken.svg", "no markup here");
    EXPECT_EQ(jsvg_create_from_file("broken.svg", folder), nullptr);
}

TEST_F(SvgFiles, ResourcesAreTheBundlesSvgFiles)
{
    scratch_.write("App.bundle/Contents/Resources/shape.svg", red_square);
    scratch_.write("App.bundle/Contents/Resources/empty.svg", "");
    const std::string bundle = (scratch_.path() / "App.bundle").string();
    Svg svg(jsvg_create_from_resource(bundle.c_str(), "shape"));
    ASSERT_TRUE(svg);
    double w = 0, h = 0;
    jsvg_get_size(svg.get(), &w, &h);
    EXPECT_EQ(w, 10);
    EXPECT_EQ(jsvg_create_from_resource(bundle.c_str(), "empty"), nullptr);
    EXPECT_EQ(jsvg_create_from_resource(bundle.c_str(), "absent"), nullptr);
    EXPECT_EQ(jsvg_create_from_resource(nullptr, "shape"), nullptr);
}

TEST_F(SvgFiles, ANameWithoutAPathNameIsReported)
{
    EXPECT_EQ(jsvg_create_from_file("nowhere.svg", -32000), nullptr);
    const auto lines = core_double().lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].text, "jsvg_create_from_file: can't get pathname");
}

// The cache reads a name once: a file changed afterwards is not seen until the name is uncached.
TEST_F(SvgFiles, TheCacheReadsANameOnceAndAgainAfterUncaching)
{
    const std::string file = scratch_.write("icon.svg", red_square);
    symbol *name = gensym(file.c_str());
    t_jsvg *first = nullptr, *second = nullptr, *third = nullptr;
    jsvg_load_cached(name, &first);
    ASSERT_TRUE(first);
    scratch_.write("icon.svg", svg_with(R"(<rect x="0" y="0" width="40" height="40"/>)"));
    jsvg_load_cached(name, &second);
    EXPECT_EQ(second, first);
    double w = 0, h = 0;
    jsvg_get_size(second, &w, &h);
    EXPECT_EQ(w, 10);

    juce::Drawable *drawable = nullptr;
    jsvg_load_drawable(name, &drawable);
    EXPECT_EQ(drawable, first->drawable.get());

    jsvg_uncache_drawable(name);
    jsvg_load_cached(name, &third);
    ASSERT_TRUE(third);
    jsvg_get_size(third, &w, &h);
    EXPECT_EQ(w, 40);
}

TEST_F(SvgFiles, FailuresAreNotCached)
{
    const std::string file = (scratch_.path() / "later.svg").string();
    symbol *name = gensym(file.c_str());
    t_jsvg *svg = reinterpret_cast<t_jsvg *>(0x1);  // left alone when nothing loads
    jsvg_load_cached(name, &svg);
    EXPECT_EQ(svg, reinterpret_cast<t_jsvg *>(0x1));
    scratch_.write("later.svg", "this is no document");
    jsvg_load_cached(name, &svg);
    EXPECT_EQ(svg, reinterpret_cast<t_jsvg *>(0x1));
    juce::Drawable *drawable = nullptr;
    jsvg_load_drawable(name, &drawable);
    EXPECT_EQ(drawable, nullptr);

    scratch_.write("later.svg", red_square);
    jsvg_load_cached(name, &svg);
    ASSERT_NE(svg, reinterpret_cast<t_jsvg *>(0x1));
    ASSERT_NE(svg, nullptr);
    // Uncaching an unknown name, and shutting down twice, do nothing.
    jsvg_uncache_drawable(gensym("no such name"));
    jgraphics_shutdown();
    jgraphics_shutdown();
}

juce::Colour drawn_at(t_jsvg *svg, int x, int y)
{
    Canvas canvas(20, 10);
    jsvg_render(svg, canvas.g.get());
    return canvas.pixel(x, y);
}

// A red square at the left and a blue one at the right.
const std::string two_squares = svg_with(R"(<rect x="0" y="0" width="10" height="10" fill="#ff0000"/>
<rect x="10" y="0" width="10" height="10" fill="#0000ff"/>)",
                                         R"(width="20" height="10")");

TEST(SvgRemap, MappedColoursChangeInCopiesOnly)
{
    Svg source(jsvg_create_from_xmlstring(two_squares.c_str()));
    t_jsvg_remap *remap = jsvg_remap_create(source.get());
    const t_jrgba from_red{1, 0, 0, 1}, to_green{0, 1, 0, 1}, from_blue{0, 0, 1, 1};
    jsvg_remap_addcolor(remap, &from_red, &to_green);
    // Mappings apply to the source's colours, so red does not go on to become blue.
    jsvg_remap_addcolor(remap, &to_green, &from_blue);
    t_jsvg *first = nullptr, *second = nullptr;
    jsvg_remap_perform(remap, &first);
    jsvg_remap_perform(remap, &second);
    jsvg_remap_destroy(remap);
    ASSERT_TRUE(first && second);
    EXPECT_NE(first, second);
    EXPECT_TRUE(close_to(drawn_at(first, 5, 5), juce::Colour(0xff00ff00)));
    EXPECT_TRUE(close_to(drawn_at(first, 15, 5), juce::Colour(0xff0000ff)));
    jsvg_destroy(first);
    EXPECT_TRUE(close_to(drawn_at(second, 5, 5), juce::Colour(0xff00ff00)));
    EXPECT_TRUE(close_to(drawn_at(source.get(), 5, 5), red));
    jsvg_destroy(second);
}

TEST(SvgRemap, ASingleColourPaintsEveryVisibleColour)
{
    Svg source(jsvg_create_from_xmlstring(
        svg_with(R"(<rect x="0" y="0" width="10" height="10" fill="#ff0000"/>
<rect x="10" y="0" width="10" height="10" fill="none" stroke="#0000ff" stroke-width="2"/>)",
                 R"(width="20" height="10")")
            .c_str()));
    t_jsvg_remap *remap = jsvg_remap_create(source.get());
    const t_jrgba grey{0.5, 0.5, 0.5, 1};
    jsvg_remap_addsinglecolor(remap, &grey);
    t_jsvg *copy = nullptr;
    jsvg_remap_perform(remap, &copy);
    jsvg_remap_destroy(remap);
    const juce::Colour expected(0xff808080);
    EXPECT_TRUE(close_to(drawn_at(copy, 5, 5), expected));
    EXPECT_TRUE(close_to(drawn_at(copy, 10, 5), expected));
    // The stroked square's unfilled inside stays empty.
    EXPECT_EQ(drawn_at(copy, 15, 5), none);
    jsvg_destroy(copy);
    EXPECT_EQ(jsvg_remap_create(nullptr), nullptr);
}

}  // namespace
}  // namespace vorl::test
