// Tests of SVG images: handles from text and files, their size, drawing through the context's transforms
// and fitted into rectangles (bounds or content area, clipped), the cache by name, recoloured copies, and
// documents refused before the toolkit's reader sees them (nested too deep, too large, coordinates out
// of range, uses without end) or whose embedded images lose their links.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "graphics/svg/jsvg.h"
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

// What is refused is told, and gives no handle; what the toolkit reader would have met nests within the
// limits.
struct RefusedSvg {
    const char *name;
    std::string text;
    const char *why;
};

std::string nested(int depth, const std::string &inside = "")
{
    std::string text;
    for (int i = 0; i < depth; ++i)
        text += "<g>";
    text += inside;
    for (int i = 0; i < depth; ++i)
        text += "</g>";
    return text;
}

// A use of each of the previous group, four times over, level after level: the uses multiply.
std::string uses_multiplying(int levels)
{
    std::string body = R"x(<defs><rect id="u0" width="1" height="1"/>)x";
    for (int i = 1; i <= levels; ++i) {
        body += "<g id=\"u" + std::to_string(i) + "\">";
        for (int k = 0; k < 4; ++k)
            body += "<use xlink:href=\"#u" + std::to_string(i - 1) + "\"/>";
        body += "</g>";
    }
    return svg_with(body + "</defs><use xlink:href=\"#u" + std::to_string(levels) + "\"/>",
                    R"x(xmlns:xlink="http://www.w3.org/1999/xlink" width="100" height="100")x");
}

const std::string xlink = R"x(xmlns:xlink="http://www.w3.org/1999/xlink")x";

TEST(Svg, DocumentsTheToolkitCannotTakeSafelyAreRefusedAndTold)
{
    const RefusedSvg cases[] = {
        {"HundredThousandNestedGroups", svg_with(nested(100000, "<rect width=\"1\" height=\"1\"/>")),
         "elements nested more than 128 deep"},
        {"HugeViewBox",
         svg_with("<rect width=\"1\" height=\"1\"/>", R"x(width="100" height="100" viewBox="0 0 1e30 1e30")x"),
         "coordinates beyond ±4194304"},
        {"ViewBoxOfTheWholeIntRange",
         svg_with("<rect width=\"1\" height=\"1\"/>",
                  R"x(width="100" height="100" viewBox="-2147483648 -2147483648 4294967295 4294967295")x"),
         "coordinates beyond ±4194304"},
        {"HugePath", svg_with(R"x(<path d="M0 0 L1e30 1e30"/>)x"), "coordinates beyond ±4194304"},
        {"PathWalkingFarInSmallSteps", svg_with("<path d=\"M0 0" + [] {
                                           std::string steps;
                                           for (int i = 0; i < 200; ++i)
                                               steps += " l100000 0";
                                           return steps;
                                       }() + "\"/>"),
         "coordinates beyond ±4194304"},
        {"ScalesUponScales",
         svg_with(R"x(<g transform="scale(1000)"><g transform="matrix(1000 0 0 1000 0 0)">)x"
                  R"x(<rect width="100" height="1"/></g></g>)x"),
         "coordinates beyond ±4194304"},
        {"ALengthBeyondAnyNumber", svg_with(R"x(<rect width="1e999" height="1"/>)x"), "coordinates beyond ±4194304"},
        {"AStyleBeyondTheRange", svg_with(R"x(<rect style="stroke-width:1e20" width="1" height="1"/>)x"),
         "coordinates beyond ±4194304"},
        {"UsesMultiplying", uses_multiplying(12), "more than 200000 elements to draw"},
        {"AUseOfItself", svg_with(R"x(<use id="me" xlink:href="#me"/>)x", xlink),
         "a reference to \"me\" inside what it refers to"},
        {"AUseOfWhatHoldsIt",
         svg_with(R"x(<g id="outer"><g><use xlink:href="#outer"/></g></g>)x", xlink),
         "a reference to \"outer\" inside what it refers to"},
        {"TooLong", svg_with(std::string(17 << 20, ' ')), "a text of 17825"},
        {"APathNumberWithAnEndlessExponent", svg_with(R"x(<path d="M-1e20 0 L1e200666666666666 0"/>)x"),
         "a number with an exponent of more than 9 digits"},
        {"AScaleWithAnEndlessExponent",
         svg_with(R"x(<g transform="scale(2.E-00012345678901)"><rect width="1" height="1"/></g>)x"),
         "a number with an exponent of more than 9 digits"},
        {"AStyleSheetWithAnEndlessExponent",
         svg_with(R"x(<style>.a { stroke-width: 1e+9999999999 }</style><rect class="a" width="1" height="1"/>)x"),
         "a number with an exponent of more than 9 digits"},
    };
    for (const RefusedSvg &c : cases) {
        SCOPED_TRACE(c.name);
        core_double().clear();
        EXPECT_EQ(jsvg_create_from_xmlstring(c.text.c_str()), nullptr);
        const std::string told = std::string("SVG text refused: ") + c.why;
        const auto texts = posted_texts();
        const auto is_told = [&](const std::string &t) { return t.rfind(told, 0) == 0; };
        EXPECT_TRUE(std::any_of(texts.begin(), texts.end(), is_told))
            << testing::PrintToString(texts);
    }
}

// Within the limits a document is read as before: nesting up to the limit, far but bounded coordinates
// under shrinking transforms, uses that do not multiply beyond reason, internal entities within their
// growth limit.
TEST(Svg, DocumentsWithinTheLimitsAreRead)
{
    const struct {
        const char *name;
        std::string text;
    } cases[] = {
        {"NestedToTheLimit", svg_with(nested(126, "<rect width=\"1\" height=\"1\"/>"))},
        {"LargeCoordinatesMadeSmall",
         svg_with(R"x(<g transform="scale(0.001)"><rect x="1e9" width="1e9" height="1"/></g>)x")},
        {"AViewBoxOfAMap", svg_with(R"x(<path d="M0 0 L100000 100000"/>)x",
                                    R"x(width="800" height="800" viewBox="0 0 100000 100000")x")},
        {"FewUses", uses_multiplying(3)},
        {"Entities", R"x(<!DOCTYPE svg [<!ENTITY w "10">]><svg xmlns="http://www.w3.org/2000/svg" width="&w;" )x"
                     R"x(height="10"><rect width="&w;" height="10"/></svg>)x"},
        {"PathsEndingInALineWithoutItsNumber",
         svg_with("<path d=\"M0 0h20v\"/><path d=\"M0 0v20h ,\t\"/><path d=\"M0 0H5 V\xc2\xa0\"/>")},
        {"ExponentsOfLeadingZeros",
         svg_with(R"x(<rect width="1e000000000000001" height="5E-0000000001"/>)x")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        core_double().clear();
        Svg svg(jsvg_create_from_xmlstring(c.text.c_str()));
        EXPECT_TRUE(svg);
        EXPECT_TRUE(posted_texts().empty()) << testing::PrintToString(posted_texts());
    }
    Svg entities(jsvg_create_from_xmlstring(cases[4].text.c_str()));
    double w = 0, h = 0;
    jsvg_get_size(entities.get(), &w, &h);
    EXPECT_EQ(w, 10) << "the entity is expanded";
}

// Billion laughs: entities that grow without end stop the reader, which gives no handle.
TEST(Svg, EntitiesThatGrowWithoutEndGiveNoHandle)
{
    std::string doctype = "<!DOCTYPE svg [<!ENTITY a0 \"ha\">";
    for (int i = 1; i < 30; ++i)
        doctype += "<!ENTITY a" + std::to_string(i) + " \"&a" + std::to_string(i - 1) + ";&a" +
                   std::to_string(i - 1) + ";\">";
    doctype += "]>";
    const std::string text = doctype + svg_with("<text>&a29;</text>");
    EXPECT_EQ(jsvg_create_from_xmlstring(text.c_str()), nullptr);
}

// An embedded image the toolkit would decode with its own loaders is decoded by ours first: a damaged
// or oversized one loses its link (the document is drawn without it), as does a link to a file, which
// names no file beside any document here.
TEST(Svg, EmbeddedImagesOurDecodersRefuseLoseTheirLinks)
{
    juce::MemoryOutputStream png;
    juce::Image tiny(juce::Image::ARGB, 2, 2, true);
    tiny.clear(tiny.getBounds(), red);
    juce::PNGImageFormat().writeImageToStream(tiny, png);
    const std::string good = juce::Base64::toBase64(png.getData(), png.getDataSize()).toStdString();
    const std::string damaged = juce::Base64::toBase64(png.getData(), png.getDataSize() / 2).toStdString();
    const auto with_image = [](const std::string &link, const std::string &size) {
        return svg_with("<image " + size + " xlink:href=\"" + link + "\"/>",
                        R"x(xmlns:xlink="http://www.w3.org/1999/xlink" width="2" height="2")x");
    };
    const std::string two = "width=\"2\" height=\"2\"";
    // The toolkit draws an image rescaled to its width and height: one of no pixels (a height of ")"
    // divided by 0) or beyond the largest image loses its link as well.
    const struct {
        const char *name;
        std::string link;
        std::string size;
        bool drawn;
    } cases[] = {
        {"Good", "data:image/png;base64," + good, two, true},
        {"Damaged", "data:image/png;base64," + damaged, two, false},
        {"AFile", "red.png", two, false},
        {"ItsOwnHeight", "data:image/png;base64," + good, "width=\"2\"", true},
        {"AHeightOfNoNumber", "data:image/png;base64," + good, "width=\"2\" height=\")\"", false},
        {"AWidthBelowAPixel", "data:image/png;base64," + good, "width=\"0.5\" height=\"2\"", false},
        {"AWidthBeyondTheLargest", "data:image/png;base64," + good, "width=\"20000\" height=\"2\"", false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        Svg svg(jsvg_create_from_xmlstring(with_image(c.link, c.size).c_str()));
        ASSERT_TRUE(svg);
        Canvas canvas(2, 2);
        jsvg_render(svg.get(), canvas.g.get());
        EXPECT_EQ(canvas.pixel(1, 1) == red, c.drawn);
    }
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
