// qd_test.cpp: the legacy drawing calls on a context: the new state's pen and colours, segments and
// their caps, erasing with the background, arcs by legacy angles, recording polygons and regions, and
// the legacy rectangles and colours converted both ways.
#include <gtest/gtest.h>

#include "graphics_test_support.h"
#include "kernel/object/object_test_support.h"
#include "vorl/qd.h"

namespace vorl::test {
namespace {

// Drives the legacy calls on a small canvas and reads the result back as pixels, pen positions and
// recording mode. The state in x wraps the canvas's context, so a colour or line cap set through x
// also shows in plain jgraphics calls. While a polygon or region is being recorded, lines build a
// path instead of drawing. The colour and rectangle conversions are tested without that state.
class Qd : public ::testing::Test {
protected:
    void SetUp() override
    {
        objects_up();
        qd_initclass();
        x = qd_new(canvas.g.get());
        ASSERT_NE(x, nullptr);
    }
    // Runs before the members are destroyed, so the context still exists while x is freed.
    void TearDown() override { object_free(x); }
    // Asks for more than half coverage, so faint antialiased edges do not count as ink.
    bool inked(int px, int py) const { return canvas.pixel(px, py).getAlpha() > 128; }
    Canvas canvas{40, 40};
    t_qd *x = nullptr;
};

TEST_F(Qd, NewStateDrawsInOpaqueBlackWithAOnePixelPen)
{
    qd_LineTo(x, 10, 0);
    // Exact black means the line fills row 0 completely rather than straddling two rows.
    EXPECT_EQ(canvas.pixel(5, 0), juce::Colours::black);
    EXPECT_FALSE(inked(5, 1));
    t_jrgba back{};
    qd_GetBackJColor(x, &back);
    EXPECT_EQ(back.alpha, 1.0);
    double px = 0;
    double py = 0;
    qd_GetPenLoc(x, &px, &py);
    EXPECT_EQ(px, 10.0);
}

TEST_F(Qd, SegmentsCoverBelowAndRightOfThePenWithTheirCaps)
{
    qd_PenSize(x, 2, 2);
    qd_LineTo(x, 10, 0);
    EXPECT_EQ(jgraphics_get_line_cap(canvas.g.get()), JGRAPHICS_LINE_CAP_SQUARE);
    EXPECT_TRUE(inked(0, 0));
    // A 2 × 2 pen going from 0 to 10 covers columns 0 to 11 and rows 0 and 1.
    EXPECT_TRUE(inked(11, 1));
    EXPECT_FALSE(inked(12, 1));
    EXPECT_FALSE(inked(5, 2));
    qd_MoveTo(x, 0, 20);
    qd_LineTo(x, 10, 30);
    EXPECT_EQ(jgraphics_get_line_cap(canvas.g.get()), JGRAPHICS_LINE_CAP_ROUND);
    // Draws between its own end points: the pen stays at x = 10, where the last qd_LineTo left it.
    qd_LineSegment(x, 30, 0, 30, 10);
    double px = 0;
    qd_GetPenLoc(x, &px, nullptr);
    EXPECT_EQ(px, 10.0);
}

TEST_F(Qd, EraseUsesTheBackgroundAndLeavesTheForeground)
{
    const t_jrgba red{1, 0, 0, 1};
    const t_jrgba blue{0, 0, 1, 1};
    qd_SetForeJColor(x, &red);
    qd_SetBackJColor(x, &blue);
    t_qdrect r{};
    qd_SetRect(&r, 0, 0, 10, 10);
    qd_EraseRect(x, &r);
    EXPECT_EQ(canvas.pixel(5, 5), juce::Colours::blue);
    // No colour is set here, so red shows that erasing put the foreground back as the source.
    jgraphics_rectangle_fill_fast(canvas.g.get(), 20, 20, 5, 5);
    EXPECT_EQ(canvas.pixel(22, 22), juce::Colours::red);
}

TEST_F(Qd, PaintArcMeasuresClockwiseFromTwelve)
{
    t_qdrect r{};
    qd_SetRect(&r, 0, 0, 40, 40);
    qd_PaintArc(x, &r, 0, 90);
    // Around the centre (20, 20) only the upper right quarter is inked; turning the other way
    // would ink (10, 10), starting at three o'clock (30, 30).
    EXPECT_TRUE(inked(30, 10));
    EXPECT_FALSE(inked(10, 10));
    EXPECT_FALSE(inked(30, 30));
}

TEST_F(Qd, RecordingReturnsTheClosedPathOnlyToTheMatchingClose)
{
    EXPECT_EQ(qd_ClosePoly(x), nullptr);
    qd_OpenPoly(x);
    // Opening a region during a polygon recording changes nothing; the first recording goes on.
    qd_OpenRgn(x);
    EXPECT_EQ(x->mode, QD_RECORD_POLY);
    qd_MoveTo(x, 5, 5);
    qd_LineTo(x, 35, 5);
    qd_LineTo(x, 20, 35);
    EXPECT_FALSE(inked(20, 5));
    // The wrong close returns null and must not end the recording or lose its points.
    EXPECT_EQ(qd_CloseRgn(x), nullptr);
    EXPECT_EQ(x->mode, QD_RECORD_POLY);
    t_jpath *poly = qd_ClosePoly(x);
    ASSERT_NE(poly, nullptr);
    EXPECT_EQ(x->mode, QD_RECORD_NONE);
    qd_PaintPoly(x, poly);
    EXPECT_TRUE(inked(20, 15));
    EXPECT_FALSE(inked(5, 30));
    qd_KillPoly(x, poly);
}

TEST(QdColours, LegacyChannelsRoundTrip)
{
    // Neighbouring values such as 1, 2, 3 and 65534 would merge if a channel passed through 8
    // bits.
    const t_qdrgb cases[] = {{65535, 32768, 0}, {1, 2, 3}, {0, 65534, 12345}};
    for (const t_qdrgb &c : cases) {
        t_jrgba j{};
        qd_RGBColorToJRGBA(&c, &j);
        EXPECT_EQ(j.alpha, 1.0);
        t_qdrgb back{};
        qd_JRGBAToRGBColor(&j, &back);
        EXPECT_EQ(back.red, c.red);
        EXPECT_EQ(back.green, c.green);
        EXPECT_EQ(back.blue, c.blue);
    }
}

TEST(QdColours, PixelsInLegacyChannels)
{
    Surface s(jgraphics_image_surface_create(JGRAPHICS_FORMAT_ARGB32, 4, 4));
    const t_qdrgb white{65535, 65535, 65535};
    qd_SetCPixel(s.get(), 2, 1, &white);
    t_qdrgb read{};
    // Coordinates are cut, not rounded: (2.9, 1.2) reads the white pixel (2, 1), not the empty (3,
    // 1).
    qd_GetCPixel(s.get(), 2.9, 1.2, &read);
    EXPECT_EQ(read.red, 65535);
    qd_GetCPixel(s.get(), 0, 0, &read);
    EXPECT_EQ(read.green, 0);
}

TEST(QdRects, ConversionsAndTests)
{
    t_qdrect r{};
    const t_rect t{1.7, 2.2, 3.9, 4.9};
    // The far edges are summed before cutting: 1.7 + 3.9 = 5.6 gives 5, where cutting first would
    // give 1 + 3 = 4.
    qd_TRectToRect(&t, &r);
    EXPECT_EQ(r.left, 1);
    EXPECT_EQ(r.top, 2);
    EXPECT_EQ(r.bottom, 7);
    EXPECT_EQ(r.right, 5);
    qd_TRectToRectZero(&t, &r);
    EXPECT_EQ(r.right, 3);
    EXPECT_EQ(r.bottom, 4);
    EXPECT_EQ(r.top, 0);
    qd_SetRect(&r, 10, 20, 30, 50);
    // Each side moves in, giving 12, 23, 28, 47, so the width shrinks by 4 and the height by 6.
    qd_InsetRect(&r, 2, 3);
    t_rect back{};
    qd_RectToTRect(&r, &back);
    EXPECT_EQ(back.x, 12);
    EXPECT_EQ(back.y, 23);
    EXPECT_EQ(back.width, 16);
    EXPECT_EQ(back.height, 24);
    qd_OffsetRect(&r, -12, 1);
    EXPECT_EQ(r.left, 0);
    EXPECT_EQ(r.bottom, 48);

    t_rect a{0, 0, 10, 5};
    // The far edges belong to the rectangle.
    EXPECT_EQ(qd_TPtInTRect(&a, 10, 5), 1);
    EXPECT_EQ(qd_TPtInTRect(&a, 10.01, 5), 0);
    t_rect b = a;
    // Inset, then moved back to the origin, b differs from a in size alone, so the comparison must
    // look at sizes.
    qd_InsetTRect(&b, 1, 1);
    qd_OffsetTRect(&b, -1, -1);
    EXPECT_EQ(qd_EqualTRect(&a, &b), 0);
    EXPECT_EQ(b.width, 8);
    EXPECT_EQ(b.x, 0);
}

}  // namespace
}  // namespace vorl::test
