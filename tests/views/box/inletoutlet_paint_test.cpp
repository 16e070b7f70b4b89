// A subpatcher's inlet and outlet boxes seen in its view: the patcher's background over the box, the
// triangle in the style's object colour (the theme's cold-inlet colour for an inlet shown as cold), and
// over it the box's number in the patcher's inverse text colour, numbered left to right by x and
// renumbered by a move; a box narrower than 14 shows the triangle alone, and boxes of a patcher that no
// box holds show "i" and "o".
#include "views/box/inletoutlet_paint.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <limits>
#include <string>
#include <vector>

#include "views/support/canvas_fixture.h"
#include "vorl/attribute.h"
#include "vorl/commonsyms.h"
#include "vorl/jcolor.h"
#include "vorl/jfont.h"
#include "vorl/jgraphics.h"
#include "vorl/jpatcher_api.h"
#include "vorl/symbol.h"

namespace {

using vorl::test::Canvas;

constexpr int kCanvasWidth = 400, kCanvasHeight = 200;

juce::Colour colour_of(const t_jrgba &c)
{
    return juce::Colour::fromFloatRGBA(static_cast<float>(c.red), static_cast<float>(c.green),
                                       static_cast<float>(c.blue), static_cast<float>(c.alpha));
}

int distance_between(juce::Colour a, juce::Colour b)
{
    return std::abs(a.getRed() - b.getRed()) + std::abs(a.getGreen() - b.getGreen()) +
           std::abs(a.getBlue() - b.getBlue());
}

class InletOutletPaint : public Canvas {
protected:
    // The subpatcher of the file's "p io" box: inlets at x 200, 20 (the style's colour), 100 (shown as
    // cold) and 300 (12 wide, 30 high), and an outlet at x 20.
    void openSubpatcher()
    {
        openFile("views/inletoutlet_boxes.vorlpat", kCanvasWidth, kCanvasHeight);
        openHeld(0, kCanvasWidth, kCanvasHeight);
    }
    juce::Image picture() const
    {
        const t_rect area{0, 0, kCanvasWidth, kCanvasHeight};
        return pc->createPatcherSnapshot(&area, false, true, "", 0);
    }
    t_rect rectOf(int n) const
    {
        t_rect r{};
        jbox_get_rect_for_view(reinterpret_cast<t_jbox *>(box(n)), view, &r);
        return r;
    }
    juce::Colour patcherColour(const char *name) const
    {
        t_jrgba c{};
        object_attr_getcolor(patcher, gensym(name), &c);
        return colour_of(c);
    }
    juce::Colour boxColour(int n, const char *name) const
    {
        t_jrgba c{};
        object_attr_getcolor(box(n), gensym(name), &c);
        return colour_of(c);
    }
    bool isOutlet(int n) const { return object_classname(box(n)) == gensym("outlet"); }

    // The label's area of box n, in box units: 0.2 to 0.8 of the width across, from 0.05 (inlet) or 0.45
    // (outlet) of the width down, half the width high.
    double labelTop(int n) const { return (isOutlet(n) ? 0.45 : 0.05) * rectOf(n).width; }
    juce::Rectangle<int> labelArea(int n) const
    {
        const double w = rectOf(n).width;
        return juce::Rectangle<double>(0.2 * w, labelTop(n), 0.6 * w, 0.5 * w).getSmallestIntegerContainer();
    }

    // Box n's label area as it would show text (nothing for ""): the patcher's background with the text
    // laid out there in the patcher's font at 0.4 of the width, centred, in the inverse text colour.
    juce::Image expectedLabel(int n, const char *text) const
    {
        const t_rect r = rectOf(n);
        const long w = static_cast<long>(r.width), h = static_cast<long>(r.height);
        t_jsurface *surface = jgraphics_image_surface_create(JGRAPHICS_FORMAT_ARGB32, w, h);
        t_jgraphics *g = jgraphics_create(surface);
        t_jrgba background{}, ink{};
        object_attr_getcolor(patcher, _common_symbols->s_bgcolor, &background);
        object_attr_getcolor(patcher, gensym("textcolor_inverse"), &ink);
        jgraphics_set_source_jrgba(g, &background);
        jgraphics_rectangle_fill_fast(g, 0, 0, r.width, r.height);
        if (*text) {
            symbol *family = object_attr_getsym(patcher, _common_symbols->s_fontname);
            t_jfont *font = jfont_create(family->name, JGRAPHICS_FONT_SLANT_NORMAL, JGRAPHICS_FONT_WEIGHT_NORMAL,
                                         0.4 * r.width);
            t_jtextlayout *layout = jtextlayout_create();
            jtextlayout_settextcolor(layout, &ink);
            jtextlayout_set(layout, text, font, 0.2 * r.width, labelTop(n), 0.6 * r.width, 0.5 * r.width,
                            JGRAPHICS_TEXT_JUSTIFICATION_CENTERED, JGRAPHICS_TEXTLAYOUT_NOWRAP);
            jtextlayout_draw(layout, g);
            jtextlayout_destroy(layout);
            jfont_destroy(font);
        }
        jgraphics_destroy(g);
        juce::Image image(juce::Image::ARGB, static_cast<int>(w), static_cast<int>(h), true);
        for (long y = 0; y < h; ++y)
            for (long x = 0; x < w; ++x) {
                t_jrgba c{};
                jgraphics_image_surface_get_pixel(surface, x, y, &c);
                image.setPixelAt(static_cast<int>(x), static_cast<int>(y), colour_of(c));
            }
        jgraphics_surface_destroy(surface);
        return image;
    }

    // Which of the texts box n's label area shows in the picture: the one whose expected look differs
    // least from it.
    std::string shownLabel(const juce::Image &image, int n) const
    {
        const t_rect r = rectOf(n);
        const juce::Rectangle<int> area = labelArea(n);
        std::string best;
        long least = std::numeric_limits<long>::max();
        for (const char *text : {"", "1", "2", "3", "4", "i", "o"}) {
            const juce::Image expected = expectedLabel(n, text);
            long difference = 0;
            for (int y = area.getY(); y < area.getBottom(); ++y)
                for (int x = area.getX(); x < area.getRight(); ++x)
                    difference += distance_between(
                        image.getPixelAt(static_cast<int>(r.x) + x, static_cast<int>(r.y) + y), expected.getPixelAt(x, y));
            if (difference < least) {
                least = difference;
                best = text;
            }
        }
        return best;
    }

    // Expects the picture's pixel at (fx, fy) of box n (fractions of its size) within a little of want.
    void expectAt(const juce::Image &image, int n, double fx, double fy, juce::Colour want, const char *what) const
    {
        const t_rect r = rectOf(n);
        const int x = static_cast<int>(r.x + fx * r.width), y = static_cast<int>(r.y + fy * r.height);
        const juce::Colour got = image.getPixelAt(x, y);
        EXPECT_LE(distance_between(got, want), 9) << "box " << n << ", " << what << " at " << x << ", " << y << ": "
                                                  << got.toDisplayString(true) << " for " << want.toDisplayString(true);
    }
};

TEST_F(InletOutletPaint, BoxesShowTheirNumbersLeftToRightAndARenumberingAfterAMove)
{
    openSubpatcher();
    struct Shown {
        int box;
        const char *label;
    };
    const auto expectLabels = [&](const std::vector<Shown> &shown, const char *when) {
        const juce::Image image = picture();
        for (const Shown &s : shown)
            EXPECT_EQ(shownLabel(image, s.box), s.label) << "box " << s.box << " " << when;
    };
    // The inlets at x 20, 100 and 200 are the holding box's first three; the outlet its only one.
    expectLabels({{1, "1"}, {2, "2"}, {0, "3"}, {4, "1"}}, "as loaded");
    // Dragged to the far left, the box at x 200 becomes the first and the other two move up by one.
    jbox_setrect(reinterpret_cast<t_jbox *>(box(0)), _common_symbols->s_patching_rect, 5.0, 60.0, 30.0, 30.0);
    expectLabels({{0, "1"}, {1, "2"}, {2, "3"}}, "after the move");
}

TEST_F(InletOutletPaint, TheBackgroundAndTheTriangleTakeThePatchersAndTheBoxsColours)
{
    openSubpatcher();
    t_jrgba cold{}, unused{};
    ASSERT_EQ(jcolor_getcolor(gensym("patcher_cool_inlet"), &cold, &unused), 0);
    const juce::Colour background = patcherColour("bgcolor");
    ASSERT_GT(distance_between(colour_of(cold), boxColour(1, "tricolor")), 60) << "the two triangles tell apart";
    const juce::Image image = picture();
    const struct {
        int box;
        double x, y;  // a point inside the triangle, in box fractions
        juce::Colour triangle;
        const char *what;
    } cases[] = {
        {1, 0.5, 0.7, boxColour(1, "tricolor"), "inlet"},
        {2, 0.5, 0.7, colour_of(cold), "inlet shown as cold"},
        {4, 0.5, 0.2, boxColour(4, "tricolor"), "outlet"},
    };
    for (const auto &c : cases) {
        expectAt(image, c.box, c.x, c.y, c.triangle, c.what);
        // Beside the triangle and the label the box shows the patcher's background.
        expectAt(image, c.box, 0.05, 0.95, background, "background");
        expectAt(image, c.box, 0.95, 0.05, background, "background");
    }
}

TEST_F(InletOutletPaint, ABoxNarrowerThanFourteenShowsOnlyItsTriangle)
{
    openSubpatcher();
    const juce::Image image = picture();
    const t_rect r = rectOf(3);
    ASSERT_LT(r.width, 14.0);
    expectAt(image, 3, 0.5, 0.7, boxColour(3, "tricolor"), "triangle");
    const juce::Colour ink = patcherColour("textcolor_inverse");
    int inked = 0;
    for (int y = static_cast<int>(r.y); y < static_cast<int>(r.y + r.height); ++y)
        for (int x = static_cast<int>(r.x); x < static_cast<int>(r.x + r.width); ++x)
            inked += distance_between(image.getPixelAt(x, y), ink) < 12;
    EXPECT_EQ(inked, 0);
}

TEST_F(InletOutletPaint, BoxesOfAPatcherNoBoxHoldsShowIAndO)
{
    openJson(R"({"patcher": {"boxes": [
        {"box": {"id": "obj-1", "vorlclass": "inlet", "patching_rect": [20, 10, 30, 30]}},
        {"box": {"id": "obj-2", "vorlclass": "outlet", "patching_rect": [80, 10, 30, 30]}}]}})",
             kCanvasWidth, kCanvasHeight);
    const juce::Image image = picture();
    EXPECT_EQ(shownLabel(image, 0), "i");
    EXPECT_EQ(shownLabel(image, 1), "o");
}

}  // namespace
