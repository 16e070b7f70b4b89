// Painting cords: signal stripes and their travelling phase, the selection line over them, the dot on a
// pending cord's loose end, and the colour each kind of cord is painted in.
#include <gtest/gtest.h>
#include <juce_graphics/juce_graphics.h>

#include <string>
#include <vector>

#include "graphics/context/jgraphics_juce.h"
#include "kernel/inout/outlet.h"
#include "patcher/cords/jpatchline.h"
#include "patcher/model/jpatcher.h"
#include "patcher/model/jpatcher_lookup.h"
#include "views/patchline/cord_standins.h"
#include "views/patchline/jpatchline_drawpath.h"
#include "views/patchline/jpatchline_paint.h"
#include "views/support/canvas_fixture.h"
#include "vorl/attribute.h"
#include "vorl/commonsyms.h"
#include "vorl/jgraphics.h"
#include "vorl/message.h"

namespace {

// View and picture share this side, so a test can read a pixel at the cord's own patcher
// coordinates.
constexpr int kSize = 200;

// Joins outlet 0 of the upper box to inlet 0 of the lower one and keeps that cord for the test. A
// test picks the painter with set_type, renders with paint, then reads the picture with pixel;
// each paint replaces the picture of the one before.
class CordPaint : public vorl::test::Canvas {
protected:
    void SetUp() override
    {
        Canvas::SetUp();
        // Two boxes one above the other: the cord runs straight down at x 29.5.
        open({{20, 20, 60, 22}, {20, 140, 60, 22}}, kSize, kSize);
        atom args[4];
        atom_setobj(args, box(0));
        atom_setlong(args + 1, 0);
        atom_setobj(args + 2, box(1));
        atom_setlong(args + 3, 0);
        object_method_typed(patcher, gensym("connect"), 4, args, nullptr);
        // The connect message is sent without asking for its result, so the new cord is looked up
        // by its two ends.
        cord = reinterpret_cast<_jpatchline *>(jpatcher_getpatchline(reinterpret_cast<_jpatcher *>(patcher),
                                                                      reinterpret_cast<t_jbox *>(box(0)), 0,
                                                                      reinterpret_cast<t_jbox *>(box(1)), 0));
        // A fatal failure in SetUp makes the framework skip the test body, so the tests can use
        // cord without checking it.
        ASSERT_NE(cord, nullptr);
        jpatchline_getstartpoint(cord, &start.x, &start.y);
    }
    // Paints the cord alone into a fresh transparent picture, through the view as a cord view does.
    void paint(_jpatchline *x, long selected)
    {
        // Cleared on creation: a pixel that nothing painted has alpha 0, which the tests use to
        // show that no line or dot reaches it.
        image = juce::Image(juce::Image::ARGB, kSize, kSize, true);
        juce::Graphics graphics(image);
        t_jgraphics *g = jgraphics_create_internal(graphics, {}, kSize, kSize);
        // The view holds the context only while the cord paints. It is taken back before
        // jgraphics_destroy, so the view never keeps a pointer to a destroyed context.
        patcherview_set_jgraphics(view, g);
        object_method(x, gensym("paint"), view, reinterpret_cast<void *>(selected), nullptr);
        patcherview_set_jgraphics(view, nullptr);
        jgraphics_destroy(g);
    }
    t_jrgba pixel(int px, int py) const { return jrgba_from_juce_color(image.getPixelAt(px, py)); }
    // The cord's outlet carries the type (none: null), and the cord chooses its paint method again.
    void set_type(_jpatchline *x, const char *type)
    {
        // The type has to be in place before initpaintmethod, because the choice of painter
        // depends on it.
        outlet_settype(x->outlet, type ? gensym(type) : nullptr);
        object_method(x, gensym("initpaintmethod"));
    }
    std::vector<double> paintcolor(_jpatchline *x) { return vorl::test::attr_values<double>(x, "paintcolor"); }

    _jpatchline *cord = nullptr;
    t_pt start{};
    juce::Image image;
};

// Within the rounding of 8-bit pixels, which grows where the colour is translucent.
void expect_colour(const t_jrgba &seen, const t_jrgba &wanted, const char *what, double tolerance = 2.0 / 255)
{
    EXPECT_NEAR(seen.red, wanted.red, tolerance) << what;
    EXPECT_NEAR(seen.green, wanted.green, tolerance) << what;
    EXPECT_NEAR(seen.blue, wanted.blue, tolerance) << what;
    // Alpha keeps the tight bound even when a caller widens the tolerance: the picture stores
    // colours multiplied by alpha, so only red, green and blue lose precision when they are
    // divided back.
    EXPECT_NEAR(seen.alpha, wanted.alpha, 2.0 / 255) << what;
}

TEST(CordStripes, TheStripesTravelWithTheProbePhase)
{
    struct Case {
        int8_t phase;
        size_t count;
        double first, last;
    };
    // Phase 0 gives the plain pair, 4 on and 4 off. Other phases give 32 lengths whose first is
    // cut short and whose last makes up the rest of a period of 8: 2 and 6, or 0.08 and 7.92.
    // Phases 4 and -12, 16 apart, give the same ends.
    for (const Case &c : {Case{0, 2, 4, 4}, Case{4, 32, 2, 6}, Case{16, 32, 0.08, 7.92}, Case{-12, 32, 2, 6}}) {
        SCOPED_TRACE(static_cast<int>(c.phase));
        const std::vector<double> dashes = jpatchline_stripes(c.phase);
        ASSERT_EQ(dashes.size(), c.count);
        EXPECT_DOUBLE_EQ(dashes.front(), c.first);
        EXPECT_DOUBLE_EQ(dashes.back(), c.last);
        if (c.count == 32) {
            EXPECT_DOUBLE_EQ(dashes[1], 4);
        }
    }
}

TEST_F(CordPaint, ASignalCordIsStripedFourOnFourOff)
{
    set_type(cord, "signal");
    paint(cord, 0);
    const t_jrgba base = reinterpret_cast<_jpatcher *>(patcher)->default_sigplcolor;
    t_jrgba stripe{};
    // The expected stripe colour is derived from the patcher's own signal colour, so the test
    // holds for whatever default the patcher has.
    jgraphics_jrgba_contrasting(&stripe, &base, 0.75);
    // Pixel column 29 covers x 29 to 30 and so has the cord's centre, 29.5, in its middle.
    const int x = 29;
    const double y0 = start.y;
    for (int k = 0; k < 4; ++k) {
        // Stripe k covers 8k to 8k + 4 below the start and the gap runs on to 8k + 8, so offsets 2
        // and 6 are their middles, as far as possible from blended edges.
        expect_colour(pixel(x, static_cast<int>(y0 + 2 + 8 * k)), stripe, "a stripe");
        expect_colour(pixel(x, static_cast<int>(y0 + 6 + 8 * k)), base, "between stripes");
    }
}

TEST_F(CordPaint, TheSelectionLineLiesOverTheCordUnlessItIsBeingEdited)
{
    set_type(cord, "signal");
    const int beside = 31;  // outside the cord's width of 2, inside the selection line's 5
    const int y = static_cast<int>(start.y + 40);
    struct Case {
        const char *what;
        long selected;
        char editactive;
        double alpha;
    };
    for (const Case &c : {Case{"selected", 1, 0, 0.35}, Case{"being edited", 1, 1, 0}, Case{"not selected", 0, 0, 0}}) {
        SCOPED_TRACE(c.what);
        cord->editactive = c.editactive;
        paint(cord, c.selected);
        const t_jrgba seen = pixel(beside, y);
        EXPECT_NEAR(seen.alpha, c.alpha, 2.0 / 255);
        // Where nothing was painted, alpha is 0 and there is no colour to compare.
        if (c.alpha > 0)
            expect_colour(seen, {0.0, 0.2, 0.8, 0.35}, "the selection blue", 0.02);
    }
}

TEST_F(CordPaint, APendingCordShowsAGreyDotOnItsLooseEnd)
{
    atom args[3];
    // Only the patcher, the source box and its outlet are given; with no destination the cord
    // stays pending.
    atom_setobj(args, patcher);
    atom_setobj(args + 1, box(0));
    atom_setlong(args + 2, 0);
    auto *loose = reinterpret_cast<_jpatchline *>(object_new_typed(_common_symbols->s_nobox, gensym("jpatchline"), 3, args));
    ASSERT_NE(loose, nullptr);
    atom end[2];
    atom_setfloat(end, 150);
    atom_setfloat(end + 1, 100);
    // The single midpoint of a pending cord is its loose end, so the dot belongs at (150, 100).
    object_attr_setvalueof(loose, _common_symbols->s_midpoints, 2, end);
    paint(loose, 0);
    expect_colour(pixel(150, 100), {0.7, 0.7, 0.7, 1}, "the dot's middle");
    // The pixel's centre is about 2.1 from (150, 100), inside the radius of 3; the centre of pixel
    // (154, 100) is 4.5 across, outside it.
    expect_colour(pixel(151, 101), {0.7, 0.7, 0.7, 1}, "within its diameter of 6");
    EXPECT_EQ(pixel(154, 100).alpha, 0) << "beyond it";
    // The test created this cord itself and frees it before the patcher is torn down.
    object_free(loose);
}

TEST_F(CordPaint, EachKindOfCordHasItsPaintColour)
{
    const _jpatcher *p = reinterpret_cast<_jpatcher *>(patcher);
    const auto values = [](const t_jrgba &c) { return std::vector<double>{c.red, c.green, c.blue, c.alpha}; };
    struct Case {
        const char *type;
        const char *defpaintmethod;
        std::vector<double> colour;
    };
    // The outlet's type decides first: "int" stays grey although the default method is "signal".
    // The default counts only when the outlet has no type, and with an empty default too the cord
    // is grey.
    const Case cases[] = {
        {"plq_matrix", "", {0.8, 0.8, 0.8, 0.9}},
        {"signal", "", values(p->default_sigplcolor)},
        {"multichannelsignal", "", values(p->default_multichannelplcolor)},
        {"int", "signal", {0.8, 0.8, 0.8, 0.9}},
        {nullptr, "signal", values(p->default_sigplcolor)},
        {nullptr, "", {0.8, 0.8, 0.8, 0.9}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.type ? c.type : "no type") + ", " + c.defpaintmethod);
        // Set before set_type, whose initpaintmethod message makes the cord choose again with both
        // values in place.
        object_attr_setsym(cord, gensym("defpaintmethod"), gensym(c.defpaintmethod));
        set_type(cord, c.type);
        EXPECT_EQ(paintcolor(cord), c.colour);
    }
}

TEST_F(CordPaint, APlainCordIsPaintedInItsColourAndKeepsItsPath)
{
    paint(cord, 0);
    // The path is compared by address: the same pointer after the second paint means the first
    // path was kept.
    t_jpath *painted = cord->path;
    expect_colour(pixel(29, static_cast<int>(start.y + 40)), {0.8, 0.8, 0.8, 0.9}, "the patcher's cord colour", 0.02);
    paint(cord, 0);
    EXPECT_EQ(cord->path, painted) << "a second paint builds no path";
}

// A painter that counts its calls, registered for a type of the test's own.
int g_first_calls = 0;
// Painters are registered as plain functions with no data of their own, so they can count only in
// globals.
int g_second_calls = 0;
void first_painter(object *, object *, long, long) { ++g_first_calls; }
void second_painter(object *, object *, long, long) { ++g_second_calls; }

TEST_F(CordPaint, RegisteringATypeAgainRepaintsItsCordsWithTheNewPainter)
{
    symbol *type = gensym("cordpainttest_type");
    jpatchline_addpaintmethod(type, first_painter, 3, 3);
    set_type(cord, "cordpainttest_type");
    paint(cord, 0);
    EXPECT_EQ(g_first_calls, 1);
    // No initpaintmethod follows this second registration. The cord reaches the new painter only
    // because it refers to the type's entry and holds no copy of the old function.
    jpatchline_addpaintmethod(type, second_painter, 3, 3);
    paint(cord, 0);
    EXPECT_EQ(g_first_calls, 1);
    EXPECT_EQ(g_second_calls, 1) << "the cord's entry is the type's, changed in place";
}

}  // namespace
