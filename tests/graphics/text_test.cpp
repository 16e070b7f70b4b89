// text_test.cpp: text layouts (placement in a rectangle, wrapping, cutting, measuring, glyph queries,
// drawing in their colour) and text drawn through a context at its current point.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "graphics/fonts/jfont.h"
#include "graphics_test_support.h"

namespace vorl::test {
namespace {

// Checks text layouts by reading back glyph boxes, characters and measurements, and by drawing
// into small canvases and looking at pixels. Many layout tests go through laid_out, which creates
// a layout and sets its text in a rectangle, and then through charbox, which reads one glyph's
// box. Expected positions are mostly computed from the same font's own widths, ascent and height,
// so they hold for whichever face the platform supplies for the name. Attributed text is built run
// by run in a t_jstring and then handed to a layout. The context tests set font, transform and
// current point first, then show text and compare canvases or the point that is left.
Font arial(double size = 12) { return Font(jfont_create("Arial", JGRAPHICS_FONT_SLANT_NORMAL, JGRAPHICS_FONT_WEIGHT_NORMAL, size)); }

// Justification and flags come in as plain numbers so that case tables can hold combinations such
// as 1 | 16; the casts to the interface's enum types happen here. The returned handle owns the
// layout, so callers pass layout.get() to the query functions and free nothing.
Layout laid_out(const char *text, t_jfont *font, t_rect r, long justification, long flags)
{
    Layout layout(jtextlayout_create());
    jtextlayout_set(layout.get(), text, font, r.x, r.y, r.width, r.height,
                    static_cast<t_jgraphics_text_justification>(justification),
                    static_cast<t_jgraphics_textlayout_flags>(flags));
    return layout;
}

t_rect charbox(t_jtextlayout *layout, long index)
{
    // Starting at -1 keeps a box that was never filled in from looking like one at the origin. The
    // check below is not fatal, so the caller goes on with whatever the box holds.
    t_rect r{-1, -1, -1, -1};
    EXPECT_EQ(jtextlayout_getcharbox(layout, index, &r), 0);
    return r;
}

TEST(Jtextlayout, AnEmptyRectangleLeavesNoGlyphs)
{
    Font font = arial();
    // Each pair has one side zero and the other positive, so either alone must be enough to leave
    // the layout without glyphs. The temporary layout lives until the end of the full expression,
    // which keeps the pointer valid during the call.
    for (const auto &[w, h] : {std::pair{0.0, 50.0}, {100.0, 0.0}})
        EXPECT_EQ(jtextlayout_getnumchars(laid_out("text", font.get(), {0, 0, w, h}, 1, 0).get()), 0);
}

TEST(Jtextlayout, TopLeftTextStartsOneAscentBelowTheTop)
{
    Font font = arial();
    Layout layout = laid_out("Hi there", font.get(), {5, 10, 200, 50}, 1, 0);
    ASSERT_EQ(jtextlayout_getnumchars(layout.get()), 8);
    const auto glyph = layout->glyphs.getGlyph(0);
    // The rectangle starts at y 10, and the baseline lies one ascent below that, not at the top
    // itself.
    EXPECT_FLOAT_EQ(glyph.getBaselineY(), 10 + font->font.getAscent());
    EXPECT_FLOAT_EQ(glyph.getLeft(), 5);
    const t_rect box = charbox(layout.get(), 0);
    // The box spans the font's full line height from the top of the rectangle, not just the inked
    // part of the letter.
    EXPECT_NEAR(box.y, 10, 1e-4);
    EXPECT_NEAR(box.height, font->font.getHeight(), 1e-4);
    long character = 0;
    EXPECT_EQ(jtextlayout_getchar(layout.get(), 1, &character), 0);
    EXPECT_EQ(character, 'i');
    t_rect untouched{};
    // The eight characters, the blank included, have indices 0 to 7, so 8 is the first one
    // outside. Bad indices, a null layout and a null result pointer are each answered with -1.
    EXPECT_EQ(jtextlayout_getcharbox(layout.get(), 8, &untouched), -1);
    EXPECT_EQ(jtextlayout_getchar(layout.get(), -1, &character), -1);
    EXPECT_EQ(jtextlayout_getcharbox(nullptr, 0, &untouched), -1);
    EXPECT_EQ(jtextlayout_getchar(layout.get(), 0, nullptr), -1);
}

TEST(Jtextlayout, JustificationPlacesTheText)
{
    Font font = arial();
    const double width = font->font.getStringWidthFloat("abc");
    // The rectangle runs from x 10 to 110 with its middle at 60. If "abc" were 20 wide,
    // right-justified text would start at 110 - 20 = 90 and centred text at 60 - 10 = 50. The
    // value 36 is 4 + 32, horizontal centring combined with a vertical bit, though only the x
    // position is compared here.
    const struct {
        const char *name;
        long justification;
        long flags;
        double left;  // of the first glyph, in a rectangle 10..110
    } cases[] = {
        {"left", 1, 0, 10},
        {"right", 2, 0, 110 - width},
        {"centred", 4, 0, 60 - width / 2},
        {"left, one line", 1, 1, 10},
        {"right, one line", 2, 1, 110 - width},
        {"centred both ways, one line", 36, 1, 60 - width / 2},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        Layout layout = laid_out("abc", font.get(), {10, 0, 100, 40}, c.justification, c.flags);
        EXPECT_NEAR(charbox(layout.get(), 0).x, c.left, 0.05);
    }
    // Adding 16 to left justification moves the text to the bottom: the lower edge of the box, y
    // plus height, must meet the rectangle's height of 40.
    Layout bottom = laid_out("abc", font.get(), {10, 0, 100, 40}, 1 | 16, 0);
    const t_rect box = charbox(bottom.get(), 0);
    EXPECT_NEAR(box.y + box.height, 40, 0.05);
}

TEST(Jtextlayout, WrappingCountsLinesAndCuttingKeepsOne)
{
    Font font = arial();
    const double word = font->font.getStringWidthFloat("word ");
    double width = 0, height = 0;
    long lines = 0;
    // A width of one and a half words has room for one word but not for two, so each of the three
    // words gets its own line and the height is three line heights.
    jfont_text_measuretext_wrapped(font.get(), "word word word", word * 1.5, 0, &width, &height, &lines);
    EXPECT_EQ(lines, 3);
    EXPECT_NEAR(height, 3 * font->font.getHeight(), 0.05);
    // The reported width is that of the text as wrapped, so it may not exceed the limit it was
    // given.
    EXPECT_LE(width, word * 1.5);
    jfont_text_measuretext_wrapped(font.get(), "word word word", 1000, 0, &width, &height, &lines);
    EXPECT_EQ(lines, 1);
    EXPECT_NEAR(width, font->font.getStringWidthFloat("word word word"), 0.05);
    // Empty text and a wrap width of zero both measure as nothing. The variables still hold the
    // nonzero results of the call before, so the zeros show that the outputs are written and not
    // just left alone.
    for (const auto &[text, wrap] : {std::pair{"", 100.0}, {"word", 0.0}}) {
        jfont_text_measuretext_wrapped(font.get(), text, wrap, 1, &width, &height, &lines);
        EXPECT_EQ(width, 0);
        EXPECT_EQ(height, 0);
        EXPECT_EQ(lines, 0);
    }
    // No wrap: one line cut at the width, ending in the toolkit's ellipsis when asked.
    Layout cut = laid_out("word word word", font.get(), {0, 0, word * 1.5, 100}, 1, 1);
    // Flag 1 keeps the text on one line; 3 sets the next bit as well, which asks for the ellipsis.
    Layout ellipsis = laid_out("word word word", font.get(), {0, 0, word * 1.5, 100}, 1, 3);
    long cut_lines = 0;
    // Start 0 with count -1 measures from the first glyph to the last.
    jtextlayout_measuretext(cut.get(), 0, -1, 0, &width, &height, &cut_lines);
    EXPECT_EQ(cut_lines, 1);
    // The full text has 14 characters, so fewer glyphs means that some were cut off.
    EXPECT_LT(jtextlayout_getnumchars(cut.get()), 14);
    long last = 0;
    jtextlayout_getchar(ellipsis.get(), jtextlayout_getnumchars(ellipsis.get()) - 1, &last);
    EXPECT_EQ(last, '.');
    // The text itself contains no full stop, so one at the end could only have come from an
    // ellipsis.
    jtextlayout_getchar(cut.get(), jtextlayout_getnumchars(cut.get()) - 1, &last);
    EXPECT_NE(last, '.');
}

TEST(Jtextlayout, MeasuringAGlyphRangeCountsTrailingWhitespaceWhenAsked)
{
    Font font = arial();
    Layout layout(jtextlayout_create());
    jtextlayout_settext(layout.get(), "ab  ", font.get());
    double without = 0, with = 0, height = 0;
    long lines = 0;
    jtextlayout_measuretext(layout.get(), 0, -1, 0, &without, &height, &lines);
    // The whitespace argument is the only difference from the call above. The height and line
    // outputs are optional and may be null.
    jtextlayout_measuretext(layout.get(), 0, -1, 1, &with, nullptr, nullptr);
    EXPECT_NEAR(without, font->font.getStringWidthFloat("ab"), 0.05);
    EXPECT_NEAR(with, font->font.getStringWidthFloat("ab  "), 0.05);
    EXPECT_EQ(lines, 1);
    double one = 0;
    // Start 1 and count 1 select "b" alone, and its width is taken from its own left edge, not
    // from the start of the layout.
    jtextlayout_measuretext(layout.get(), 1, 1, 0, &one, nullptr, nullptr);
    EXPECT_NEAR(one, font->font.getStringWidthFloat("b"), 0.05);
    // Text set without a rectangle has its baseline at y 0, so the top of a box lies one ascent
    // above it, at a negative y.
    EXPECT_EQ(charbox(layout.get(), 0).y, -font->font.getAscent());
}

// A range reaching outside the glyphs measures what lies inside them.
TEST(Jtextlayout, MeasuringOutsideTheGlyphsReadsNoneOfThem)
{
    Font font = arial();
    Layout layout(jtextlayout_create());
    jtextlayout_settext(layout.get(), "abc", font.get());
    // The start is clamped first and the count applied afterwards: -5 with count 2 becomes 0 with
    // count 2 and gives "ab", where clipping the range -5 to -4 would give nothing. A count past
    // the end stops at the last glyph, and a start at or beyond the glyph count of 3 measures
    // nothing, even with count -1.
    const struct {
        long start, count;
        const char *inside;
    } cases[] = {{-5, 2, "ab"}, {1, 100, "bc"}, {3, 1, ""}, {50, -1, ""}, {-1, -1, "abc"}};
    for (const auto &c : cases) {
        // Beginning at -1 makes the empty cases meaningful, since the call has to write 0 for them
        // to pass.
        double width = -1;
        jtextlayout_measuretext(layout.get(), c.start, c.count, 1, &width, nullptr, nullptr);
        EXPECT_NEAR(width, font->font.getStringWidthFloat(c.inside), 0.05) << c.start << " " << c.count;
    }
}

TEST(Jtextlayout, DrawsInItsColourAndLeavesTheContextAsItWas)
{
    Canvas canvas(60, 30);
    t_jgraphics *g = canvas.g.get();
    Font font = arial(24);
    Layout layout = laid_out("MM", font.get(), {0, 0, 60, 30}, 1, 0);
    const t_jrgba red{1, 0, 0, 1};
    jtextlayout_settextcolor(layout.get(), &red);
    // The context's source is blue while the layout's colour is red, so a red pixel shows that the
    // layout's colour was used.
    jgraphics_set_source_rgb(g, 0, 0, 1);
    jtextlayout_draw(layout.get(), g);
    // Comparing with exact red needs a pixel that the glyph covers completely. The 24 point size
    // gives letter stems wide enough to have some.
    bool any_red = false;
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 60; ++x)
            any_red = any_red || canvas.pixel(x, y) == juce::Colours::red;
    EXPECT_TRUE(any_red);
    // Drawing in red must leave blue as the source, and the empty stack shows that any state saved
    // while drawing was restored again.
    EXPECT_EQ(g->state->colour, juce::Colours::blue);
    EXPECT_EQ(g->saved.size(), 0u);
    // Without background: a layout made with a background colour draws only its glyphs.
    Canvas other(60, 30);
    const t_jrgba white{1, 1, 1, 1};
    // This layout is given no text, so any paint at the canvas centre would have to come from the
    // background colour.
    Layout plain(jtextlayout_withbgcolor(other.g.get(), &white));
    jtextlayout_draw(plain.get(), other.g.get());
    EXPECT_EQ(other.pixel(30, 15).getAlpha(), 0);
}

TEST(Jtextlayout, APathHoldsTheGlyphOutlines)
{
    Font font = arial(24);
    Layout layout = laid_out("I", font.get(), {0, 0, 100, 100}, 1, 0);
    PathObject path(jtextlayout_createpath(layout.get()));
    EXPECT_FALSE(path_elements(path.get()).empty());
    // A null layout still gives a path object that can be examined, one without elements.
    PathObject empty(jtextlayout_createpath(nullptr));
    EXPECT_TRUE(path_elements(empty.get()).empty());
}

TEST(Jtextlayout, AttributedRunsFollowEachOtherOnOneLine)
{
    Font small = arial(10), big = arial(30);
    const t_jrgba black{0, 0, 0, 1};
    t_jstring *s = jstring_create();
    // A new string starts out with top left justification, before any run is appended.
    EXPECT_EQ(jstring_getjucestring(s).getJustification(), juce::Justification::topLeft);
    // The length counts, not the terminator: only "ab" of "abXYZ" is taken, which together with
    // "cd" makes the four glyphs asserted below.
    jstring_appendlength(s, "abXYZ", 2, small.get(), &black);
    jstring_appendlength(s, "cd", 2, big.get(), &black);
    Layout layout(jtextlayout_create());
    jtextlayout_settext_jstring(layout.get(), s);
    ASSERT_EQ(jtextlayout_getnumchars(layout.get()), 4);
    // Index 2 is the "c", the first glyph of the second run. It starts where the small "ab" ends,
    // and each box has the height of its own run's font, even on a shared line.
    const t_rect c = charbox(layout.get(), 2);
    EXPECT_NEAR(c.x, small->font.getStringWidthFloat("ab"), 0.05);
    EXPECT_NEAR(c.height, big->font.getHeight(), 1e-3);
    EXPECT_NEAR(charbox(layout.get(), 1).height, small->font.getHeight(), 1e-3);
    jstring_destroy(s);
    // Destroying null has to be accepted as doing nothing.
    jstring_destroy(nullptr);
}

// Frees the string through jstring_destroy however a test ends, including an early return from a
// failed ASSERT.
struct JstringDeleter {
    void operator()(t_jstring *s) const { jstring_destroy(s); }
};
using Jstring = std::unique_ptr<t_jstring, JstringDeleter>;

// Builds a string of two runs that differ in font but share one colour, so that the tests using it
// are about placement alone. The lengths come from strlen, so both texts are appended whole. The
// caller owns the result.
Jstring two_runs(t_jfont *first, const char *first_text, t_jfont *second, const char *second_text)
{
    const t_jrgba black{0, 0, 0, 1};
    Jstring s(jstring_create());
    jstring_appendlength(s.get(), first_text, static_cast<long>(std::strlen(first_text)), first, &black);
    jstring_appendlength(s.get(), second_text, static_cast<long>(std::strlen(second_text)), second, &black);
    return s;
}

TEST(Jtextlayout, OneRunOfAttributedTextLaysOutAsPlainText)
{
    Font font = arial(14);
    const t_jrgba black{0, 0, 0, 1};
    Jstring s(jstring_create());
    // The length of 18 covers the whole text, blanks included.
    jstring_appendlength(s.get(), "one two three four", 18, font.get(), &black);
    Layout attributed(jtextlayout_create());
    jtextlayout_settext_jstring_justified(attributed.get(), s.get(), 3, 4, 60, 80, JGRAPHICS_TEXT_JUSTIFICATION_RIGHT,
                                          static_cast<t_jgraphics_textlayout_flags>(0));
    Layout plain = laid_out("one two three four", font.get(), {3, 4, 60, 80}, 2, 0);
    // This stops the test if the counts differ, because the loop below uses the plain layout's
    // indices on both layouts.
    ASSERT_EQ(jtextlayout_getnumchars(attributed.get()), jtextlayout_getnumchars(plain.get()));
    for (long i = 0; i < jtextlayout_getnumchars(plain.get()); ++i) {
        // Box coordinates are doubles; narrowing them to float lets the comparison allow for
        // single precision rounding and nothing more. Equal x and y for each glyph also means that
        // both layouts break their lines at the same places.
        EXPECT_FLOAT_EQ(static_cast<float>(charbox(attributed.get(), i).x), static_cast<float>(charbox(plain.get(), i).x));
        EXPECT_FLOAT_EQ(static_cast<float>(charbox(attributed.get(), i).y), static_cast<float>(charbox(plain.get(), i).y));
    }
}

TEST(Jtextlayout, RunsWrapAsOneText)
{
    Font small = arial(10), big = arial(20);
    Jstring s = two_runs(small.get(), "small words here ", big.get(), "and big ones");
    Layout layout(jtextlayout_create());
    // The width fits "and big " in the larger font with one unit to spare, which is too little for
    // both runs on a single line.
    const double width = big->font.getStringWidthFloat("and big ") + 1;
    jtextlayout_settext_jstring_justified(layout.get(), s.get(), 10, 5, width, 200, JGRAPHICS_TEXT_JUSTIFICATION_LEFT,
                                          static_cast<t_jgraphics_textlayout_flags>(0));
    // The first run has 17 characters and the second 12, and wrapping drops none of the 29, not
    // even the blanks at which lines break.
    ASSERT_EQ(jtextlayout_getnumchars(layout.get()), 29);
    long lines = 0;
    jtextlayout_measuretext(layout.get(), 0, -1, 0, nullptr, nullptr, &lines);
    EXPECT_GE(lines, 2);
    // Glyph 0 belongs to the small run, yet its baseline lies one ascent of the larger font below
    // the top of the rectangle at y 5.
    EXPECT_FLOAT_EQ(layout->glyphs.getGlyph(0).getBaselineY(), 5 + big->font.getAscent());
    for (long i = 0; i < 29; ++i) {
        const t_rect box = charbox(layout.get(), i);
        long c = 0;
        jtextlayout_getchar(layout.get(), i, &c);
        // Blanks are exempt from the right limit because one at the end of a wrapped line may hang
        // over the edge. The left limit below applies to them as well.
        if (c != ' ') {
            EXPECT_LE(box.x + box.width, 10 + width + 1e-3) << i;
        }
        EXPECT_GE(box.x, 10 - 1e-3) << i;
    }
    // Each line starts at the left edge.
    for (int i = 1; i < 29; ++i)
        if (layout->glyphs.getGlyph(i).getBaselineY() != layout->glyphs.getGlyph(i - 1).getBaselineY()) {
            // A baseline that differs from the previous glyph's marks glyph i as the first of a
            // new line, so its left side has to be back at the rectangle's x of 10.
            EXPECT_NEAR(layout->glyphs.getGlyph(i).getLeft(), 10, 1e-3) << i;
        }
}

TEST(Jtextlayout, RunsOnOneLineAreCutAtTheWidth)
{
    Font small = arial(10), big = arial(20);
    Jstring s = two_runs(small.get(), "small words ", big.get(), "and big ones");
    // The limit falls directly after "and", inside the second run, so the cut has to work across a
    // change of font.
    const double width = small->font.getStringWidthFloat("small words ") + big->font.getStringWidthFloat("and");
    for (const long flags : {1L, 3L}) {
        Layout layout(jtextlayout_create());
        jtextlayout_settext_jstring_justified(layout.get(), s.get(), 0, 0, width, 50, JGRAPHICS_TEXT_JUSTIFICATION_LEFT,
                                              static_cast<t_jgraphics_textlayout_flags>(flags));
        const long count = jtextlayout_getnumchars(layout.get());
        ASSERT_GT(count, 0);
        // Both runs have 12 characters, 24 together, so a smaller count proves that the text was
        // cut.
        ASSERT_LT(count, 24);
        const t_rect last = charbox(layout.get(), count - 1);
        // The last glyph has to fit inside the width, also when it is a dot of the ellipsis.
        EXPECT_LE(last.x + last.width, width + 1e-3);
        long c = 0;
        jtextlayout_getchar(layout.get(), count - 1, &c);
        // One comparison covers both directions: with flags 3 the last character must be a dot,
        // with flags 1 it must not be.
        EXPECT_EQ(c == '.', flags == 3) << flags;
    }
}

TEST(Jtextlayout, EachRunOfAttributedTextIsDrawnInItsOwnColour)
{
    Font font = arial(24);
    const t_jrgba red{1, 0, 0, 1}, blue{0, 0, 1, 1}, green{0, 1, 0, 1};
    Jstring s(jstring_create());
    jstring_appendlength(s.get(), "MM", 2, font.get(), &red);
    jstring_appendlength(s.get(), "MM", 2, font.get(), &blue);
    // The x at which the second run begins, truncated to a whole pixel. Red belongs to the left of
    // it and blue from there on.
    const int split = static_cast<int>(font->font.getStringWidthFloat("MM"));
    for (const bool justified : {false, true}) {
        Canvas canvas(120, 40);
        Layout layout(jtextlayout_create());
        jtextlayout_settextcolor(layout.get(), &green);  // the runs' own colours win
        if (justified)
            jtextlayout_settext_jstring_justified(layout.get(), s.get(), 0, 0, 120, 40,
                                                  JGRAPHICS_TEXT_JUSTIFICATION_LEFT, t_jgraphics_textlayout_flags{});
        else
            jtextlayout_settext_jstring(layout.get(), s.get());
        // Text set without a rectangle sits on a baseline at y 0, so unshifted it would fall above
        // the canvas. The justified layout is already placed inside its rectangle.
        if (!justified)
            jgraphics_translate(canvas.g.get(), 0, 30);  // baseline at 30
        jtextlayout_draw(layout.get(), canvas.g.get());
        int before = 0, after = 0, other = 0;
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 120; ++x) {
                const juce::Colour p = canvas.pixel(x, y);
                // Empty canvas and faint antialiased edges are skipped, leaving only pixels that
                // are solid enough to have a clear colour.
                if (p.getAlpha() < 200)
                    continue;
                const bool mostlyRed = p.getRed() > 200 && p.getBlue() < 60;
                const bool mostlyBlue = p.getBlue() > 200 && p.getRed() < 60;
                before += mostlyRed && x < split;
                after += mostlyBlue && x >= split;
                // Counts solid pixels that have neither run's colour or lie on the wrong side, for
                // example a red one at x = split or a green one anywhere. A single one fails the
                // test.
                other += !(mostlyRed && x < split) && !(mostlyBlue && x >= split);
            }
        // Asking for more than 20 pixels on each side makes sure that real glyph areas were found
        // and not a few stray points.
        EXPECT_GT(before, 20) << justified;
        EXPECT_GT(after, 20) << justified;
        EXPECT_EQ(other, 0) << justified;
        // Plain text laid out afterwards takes the layout's colour again.
        jtextlayout_set(layout.get(), "MM", font.get(), 0, 0, 120, 40, JGRAPHICS_TEXT_JUSTIFICATION_LEFT,
                        t_jgraphics_textlayout_flags{});
        // The new canvas needs no translation in either round, since the layout now has a
        // rectangle.
        Canvas plain(120, 40);
        jtextlayout_draw(layout.get(), plain.g.get());
        // The toolkit's lime is full green, 0, 255, 0, matching the layout's colour; its
        // Colours::green is a darker shade.
        bool any_green = false;
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 120; ++x)
                any_green = any_green || plain.pixel(x, y) == juce::Colours::lime;
        EXPECT_TRUE(any_green) << justified;
    }
}

// The number of pixels in which two images differ by more than a little.
int differing_pixels(const Canvas &a, const Canvas &b)
{
    int count = 0;
    // The loops take their limits from the first image, so both canvases should have the same
    // size. A difference of up to 24 does not count, which absorbs small antialiasing changes.
    for (int y = 0; y < a.surface->image.getHeight(); ++y)
        for (int x = 0; x < a.surface->image.getWidth(); ++x)
            count += !close_to(a.pixel(x, y), b.pixel(x, y), 24);
    return count;
}

TEST(JgraphicsText, TwoShowTextsContinueOneLine)
{
    Canvas split(120, 40), whole(120, 40);
    for (t_jgraphics *g : {split.g.get(), whole.g.get()}) {
        jgraphics_select_font_face(g, "Arial", JGRAPHICS_FONT_SLANT_NORMAL, JGRAPHICS_FONT_WEIGHT_NORMAL);
        jgraphics_set_font_size(g, 20);
        jgraphics_move_to(g, 5, 30);
    }
    jgraphics_show_text(split.g.get(), "ab");
    // No move_to comes in between: the second text starts at the current point that the first one
    // left behind its last glyph.
    jgraphics_show_text(split.g.get(), "cd");
    jgraphics_show_text(whole.g.get(), "abcd");
    EXPECT_LE(differing_pixels(split, whole), 4);
    double x = 0, y = 0, ax = 0, ay = 0;
    jgraphics_get_current_point(split.g.get(), &x, &y);
    jgraphics_get_current_point(whole.g.get(), &ax, &ay);
    // The point must end up in the same place as for the undivided text, while y stays exactly on
    // the baseline.
    EXPECT_NEAR(x, ax, 0.5);
    EXPECT_EQ(y, 30);
}

TEST(JgraphicsText, TextFollowsTheUserTransformAndTheSource)
{
    Canvas plain(100, 100), scaled(100, 100);
    jgraphics_set_font_size(plain.g.get(), 20);
    jgraphics_set_font_size(scaled.g.get(), 10);
    jgraphics_scale(scaled.g.get(), 2, 2);
    jgraphics_move_to(plain.g.get(), 10, 50);
    // The move follows the scaling, so 5, 25 in user units is 10, 50 on the device, the same start
    // as on the plain canvas. Likewise size 10 doubled matches size 20.
    jgraphics_move_to(scaled.g.get(), 5, 25);
    for (t_jgraphics *g : {plain.g.get(), scaled.g.get()}) {
        jgraphics_set_source_rgb(g, 0, 0.5, 0);
        jgraphics_show_text(g, "Mix");
    }
    // Up to 40 of the 10000 pixels may differ, as glyph edges need not antialias identically at
    // the two sizes.
    EXPECT_LE(differing_pixels(plain, scaled), 40);
    double px = 0, py = 0, sx = 0, sy = 0;
    jgraphics_get_current_point(plain.g.get(), &px, &py);
    jgraphics_get_current_point(scaled.g.get(), &sx, &sy);
    // The current point is reported in user units, so the scaled context's x has to be doubled
    // before comparing.
    EXPECT_NEAR(sx * 2, px, 1.0);
    // A component of 0.5 becomes 127.5 out of 255 and is rounded to 128, which gives the exact
    // colour looked for.
    bool green = false;
    for (int yy = 0; yy < 100; ++yy)
        for (int xx = 0; xx < 100; ++xx)
            green = green || plain.pixel(xx, yy) == juce::Colour::fromRGB(0, 128, 0);
    EXPECT_TRUE(green);
}

TEST(JgraphicsText, TextPathAddsOutlinesWhereShowTextDraws)
{
    Canvas canvas(100, 40);
    t_jgraphics *g = canvas.g.get();
    jgraphics_translate(g, 10, 0);
    jgraphics_move_to(g, 0, 30);
    jgraphics_text_path(g, "T");
    // The bounds are in device coordinates, so they include the shift by 10. The "T" stands on the
    // baseline at 30, with half a pixel allowed below it.
    const auto bounds = device_bounds(g);
    EXPECT_GE(bounds.getX(), 10);
    EXPECT_LE(bounds.getBottom(), 30.5f);
    double x = 0, y = 0;
    jgraphics_get_current_point(g, &x, &y);
    // The current point is in user space and leaves the shift out: it has advanced from 0 by the
    // width of the letter.
    EXPECT_NEAR(x, g->state->font.getStringWidthFloat("T"), 0.05);
    EXPECT_EQ(y, 30);
}

TEST(JgraphicsText, TheCurrentFontIsTheContextsOwn)
{
    Canvas canvas(10, 10);
    t_jgraphics *g = canvas.g.get();
    Font font = arial(18);
    jgraphics_select_jfont(g, font.get());
    jfont_set_font_size(font.get(), 40);  // the context keeps its copy
    t_jgraphics_font_extents extents{};
    jgraphics_font_extents(g, &extents);
    // The comparison uses a fresh font of size 18, since the one that was selected has been
    // changed to 40.
    EXPECT_NEAR(extents.height, arial(18)->font.getHeight(), 1e-4);
    // A new face keeps the size.
    jgraphics_select_font_face(g, "Times", JGRAPHICS_FONT_SLANT_ITALIC, JGRAPHICS_FONT_WEIGHT_BOLD);
    EXPECT_NEAR(g->state->font.getHeightInPoints(), 18, 1e-3);
    EXPECT_TRUE(g->state->font.isItalic() && g->state->font.isBold());
    // The font belongs to the saved state: size 9 and the underline are set inside the save, and
    // the restore brings back 18.
    jgraphics_save(g);
    jgraphics_set_font_size(g, 9);
    jgraphics_set_underline(g, 1);
    EXPECT_TRUE(g->state->font.isUnderlined());
    jgraphics_restore(g);
    EXPECT_NEAR(g->state->font.getHeightInPoints(), 18, 1e-3);
    double width = 0, height = 0;
    long lines = 0;
    jgraphics_text_measure(g, "abc", &width, &height);
    EXPECT_NEAR(width, g->state->font.getStringWidthFloat("abc"), 1e-4);
    jgraphics_text_measuretext_wrapped(g, "abc", 1000, 0, &width, &height, &lines);
    EXPECT_EQ(lines, 1);
    EXPECT_EQ(jgraphics_system_canantialiastexttotransparentbg(), 1);
}

}  // namespace
}  // namespace vorl::test
