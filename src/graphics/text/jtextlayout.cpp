// jtextlayout.cpp: text layouts: a text placed in a rectangle (one line cut at the width, or wrapped
// lines, justified as a block), or the runs of an attributed text on one line, measured glyph by glyph
// and drawn in the layout's colour.
#include <algorithm>
#include <optional>

#include "graphics/context/jgraphics_context.h"
#include "graphics/context/jgraphics_juce.h"
#include "graphics/fonts/jfont.h"

namespace vorl::graphics {
namespace {

// The bits of the toolkit's justification this interface uses.
constexpr int justification_bits = 127;
// Vertical placement and horizontal spreading, which move the laid-out text as one block.
constexpr int block_bits =
    juce::Justification::bottom | juce::Justification::verticallyCentred | juce::Justification::horizontallyJustified;

}  // namespace

// Glyphs are placed in one of two ways. Without block bits the first baseline goes straight to its
// final height; with them the text is laid out around baseline 0 and then moved into the rectangle
// as a whole. The old glyphs are cleared first, so a zero width or height leaves an empty
// arrangement.
void lay_out(juce::GlyphArrangement &glyphs, const juce::Font &font, const juce::String &text, float x, float y,
             float width, float height, int justification, int flags)
{
    glyphs.clear();
    if (width == 0 || height == 0)
        return;
    const int block = justification & block_bits;
    const juce::Justification horizontal(justification & justification_bits);
    // The toolkit places text by its baseline, so the ascent is added to bring the top of the text
    // to y: y = 10 with an ascent of 12 gives a baseline of 22.
    const float baseline = block == 0 ? y + font.getAscent() : 0.0f;
    bool move_block = block != 0;
    if (flags & JGRAPHICS_TEXTLAYOUT_NOWRAP) {
        glyphs.addCurtailedLineOfText(font, text, x, baseline, width, (flags & JGRAPHICS_TEXTLAYOUT_USEELLIPSIS) != 0);
        // A single line is laid out from x whatever the justification, so values from right (2)
        // upwards need the move below, while 0 and left (1) are already in place. Wrapped text
        // gets its horizontal justification from addJustifiedText.
        move_block = move_block || (justification & justification_bits) >= juce::Justification::right;
    } else {
        glyphs.addJustifiedText(font, text, x, baseline, width, horizontal, 0.0f);
    }
    if (move_block)
        glyphs.justifyGlyphs(0, glyphs.getNumGlyphs(), x, y, width, height, horizontal);
}

TextExtent measure(const juce::GlyphArrangement &glyphs, int start, int count, bool include_whitespace)
{
    TextExtent extent;
    // The toolkit reads any glyph it is given an index of: the range is kept inside the glyphs.
    start = std::clamp(start, 0, glyphs.getNumGlyphs());
    // A negative count means "to the end" to the toolkit. With 10 glyphs, start 8 and count 5,
    // only 2 remain, so the count becomes -1 and glyphs 8 and 9 are measured.
    if (count > glyphs.getNumGlyphs() - start)
        count = -1;
    const auto box = glyphs.getBoundingBox(start, count, include_whitespace);
    extent.width = box.getWidth();
    extent.height = box.getHeight();
    // The starting value is one no real baseline has, so the first glyph counts as a line. Lines
    // are counted over the whole arrangement, whatever range was measured, by changes of baseline
    // from one glyph to the next; no glyphs give 0 lines.
    float baseline = -1.0e8f;
    for (const auto &glyph : glyphs)
        if (const float y = glyph.getBaselineY(); y != baseline) {
            baseline = y;
            ++extent.lines;
        }
    return extent;
}

TextExtent measure_wrapped(const juce::Font &font, const char *text, double wrapwidth, bool include_whitespace)
{
    juce::GlyphArrangement glyphs;
    // The height only has to be non-zero, since lay_out produces nothing for a zero height and
    // does not use it otherwise for left-justified text. A wrapwidth of 0 therefore measures as
    // empty.
    lay_out(glyphs, font, juce::String::fromUTF8(text), 0, 0, static_cast<float>(wrapwidth), 100,
            juce::Justification::left, 0);
    return measure(glyphs, 0, -1, include_whitespace);
}

// The runs of an attributed text one after another on one line from (x, baseline).
void add_runs(juce::GlyphArrangement &glyphs, const juce::AttributedString &s, float x, float baseline)
{
    const auto &text = s.getText();
    for (int i = 0; i < s.getNumAttributes(); ++i) {
        const auto &run = s.getAttribute(i);
        const int first = glyphs.getNumGlyphs();
        glyphs.addLineOfText(run.font, text.substring(run.range.getStart(), run.range.getEnd()), x, baseline);
        // Only the glyphs from first onwards are measured, and white space is included, so that a
        // space ending one run still separates it from the next.
        x += glyphs.getBoundingBox(first, -1, true).getWidth();
    }
}

namespace {

// The tallest font of the runs (the first of equal heights).
juce::Font tallest_font(const juce::AttributedString &s)
{
    // Needs at least one run; lay_out calls this only with two or more.
    juce::Font tallest = s.getAttribute(0).font;
    for (int i = 1; i < s.getNumAttributes(); ++i)
        if (s.getAttribute(i).font.getHeight() > tallest.getHeight())
            tallest = s.getAttribute(i).font;
    return tallest;
}

// The font of a glyph that add_runs placed: the font of the run holding its character.
juce::Font font_of_glyph(const juce::AttributedString &s, int index)
{
    // The glyph's index is used as a character position, which holds while the runs cover the text
    // in order and each character has one glyph. An index outside every run gets the last run's
    // font.
    for (int i = 0; i < s.getNumAttributes(); ++i)
        if (s.getAttribute(i).range.contains(index))
            return s.getAttribute(i).font;
    return s.getAttribute(s.getNumAttributes() - 1).font;
}

// Cuts a line of the runs' glyphs at the right edge, ending it in the toolkit's ellipsis when asked.
void curtail(juce::GlyphArrangement &glyphs, const juce::AttributedString &s, float right, bool ellipsis)
{
    int kept = glyphs.getNumGlyphs();
    while (kept > 0 && glyphs.getGlyph(kept - 1).getRight() > right)
        --kept;
    // A line that fits is left whole and gets no ellipsis.
    if (kept == glyphs.getNumGlyphs())
        return;
    const juce::String dots("...");
    // More glyphs are dropped until the dots fit too, measured in the font of the glyph they would
    // follow: with right at 100 and dots 12 wide, the last glyph kept must end at 88 or before.
    if (ellipsis)
        while (kept > 0 &&
               glyphs.getGlyph(kept - 1).getRight() + font_of_glyph(s, kept - 1).getStringWidthFloat(dots) > right)
            --kept;
    // The glyph is copied because the removal below changes the array it lives in. When nothing is
    // kept there is no glyph to follow, and no ellipsis is added.
    const auto last = kept > 0 ? std::optional(glyphs.getGlyph(kept - 1)) : std::nullopt;
    glyphs.removeRangeOfGlyphs(kept, -1);
    if (ellipsis && last)
        glyphs.addLineOfText(font_of_glyph(s, kept - 1), dots, last->getRight(), last->getBaselineY());
}

// Breaks a line of glyphs into lines no wider than width, at the last whitespace before the edge (or
// inside a word too long for a line), each line one line height below the one before.
void wrap(juce::GlyphArrangement &glyphs, float x, float width, float line_height)
{
    int line_start = 0;
    for (int i = 0; i < glyphs.getNumGlyphs(); ++i) {
        const auto &glyph = glyphs.getGlyph(i);
        // The first glyph of a line is accepted however wide it is, so each line holds at least
        // one glyph and the loop advances. White space may hang over the edge instead of starting
        // a new line.
        if (i == line_start || glyph.isWhitespace() || glyph.getRight() <= x + width)
            continue;
        // Breaking at i itself is the fallback for a word longer than the line. In "one two
        // three", if glyph 10 crosses the edge, the search back finds the space at 7 and the new
        // line starts at 8.
        int next = i;
        for (int j = i - 1; j > line_start; --j)
            if (glyphs.getGlyph(j).isWhitespace()) {
                next = j + 1;
                break;
            }
        // Everything up to the end of the text moves, not just the next line, so the drops add up:
        // with a line height of 20, the second line ends up 20 below the first and the third 40.
        glyphs.moveRangeOfGlyphs(next, -1, x - glyphs.getGlyph(next).getLeft(), line_height);
        line_start = next;
        // Glyphs after the break are checked again at their new positions, as the rest of the text
        // may still be too wide.
        i = next;
    }
}

// Justifies each line (glyphs sharing a baseline) horizontally within x to x + width.
void justify_lines(juce::GlyphArrangement &glyphs, float x, float width, int justification)
{
    constexpr int horizontal_bits = juce::Justification::left | juce::Justification::right |
                                    juce::Justification::horizontallyCentred |
                                    juce::Justification::horizontallyJustified;
    // The vertical bits are left out here because they apply to the block as a whole, which
    // lay_out moves afterwards. Top, together with the line's own top and height below, keeps each
    // line at the height wrap gave it.
    const juce::Justification horizontal((justification & horizontal_bits) | juce::Justification::top);
    for (int start = 0; start < glyphs.getNumGlyphs();) {
        int end = start + 1;
        // Exact comparison of floats works here: all glyphs start on one baseline, and wrap shifts
        // those of a line by the same amounts.
        while (end < glyphs.getNumGlyphs() &&
               glyphs.getGlyph(end).getBaselineY() == glyphs.getGlyph(start).getBaselineY())
            ++end;
        const auto box = glyphs.getBoundingBox(start, end - start, false);
        glyphs.justifyGlyphs(start, end - start, x, box.getY(), width, box.getHeight(), horizontal);
        start = end;
    }
}

}  // namespace

void lay_out(juce::GlyphArrangement &glyphs, const juce::AttributedString &s, float x, float y, float width,
             float height, int justification, int flags)
{
    // With one run or none, the plain version does the work, using that run's font or the
    // toolkit's default.
    if (s.getNumAttributes() <= 1) {
        const juce::Font font = s.getNumAttributes() ? s.getAttribute(0).font : juce::Font();
        lay_out(glyphs, font, s.getText(), x, y, width, height, justification, flags);
        return;
    }
    glyphs.clear();
    if (width == 0 || height == 0)
        return;
    const int block = justification & block_bits;
    const auto tallest = tallest_font(s);
    // The tallest font sets the first baseline, and below also the line height, so lines are
    // evenly spaced whichever runs fall on them.
    add_runs(glyphs, s, x, block == 0 ? y + tallest.getAscent() : 0.0f);
    bool move_block = block != 0;
    if (flags & JGRAPHICS_TEXTLAYOUT_NOWRAP) {
        curtail(glyphs, s, x + width, (flags & JGRAPHICS_TEXTLAYOUT_USEELLIPSIS) != 0);
        move_block = move_block || (justification & justification_bits) >= juce::Justification::right;
    } else {
        wrap(glyphs, x, width, tallest.getHeight());
        justify_lines(glyphs, x, width, justification);
    }
    // The move comes last because it needs the extent of the finished lines, after cutting or
    // wrapping.
    if (move_block)
        glyphs.justifyGlyphs(0, glyphs.getNumGlyphs(), x, y, width, height,
                             juce::Justification(justification & justification_bits));
}

}  // namespace vorl::graphics

namespace {

// Each entry holds the index just past its run and the run's colour, which lets jtextlayout_draw
// find colours in one pass over the glyphs. An empty list marks plain text, so the functions that
// set plain text clear it.
void take_run_colours(t_jtextlayout *layout, const juce::AttributedString &s)
{
    layout->run_colours.clear();
    for (int i = 0; i < s.getNumAttributes(); ++i)
        layout->run_colours.emplace_back(s.getAttribute(i).range.getEnd(), s.getAttribute(i).colour);
}

}  // namespace

t_jtextlayout *jtextlayout_create() { return new t_jtextlayout; }

// Both arguments are ignored; the result is an ordinary empty layout.
t_jtextlayout *jtextlayout_withbgcolor(t_jgraphics *, const t_jrgba *) { return jtextlayout_create(); }

void jtextlayout_destroy(t_jtextlayout *layout) { delete layout; }

void jtextlayout_settextcolor(t_jtextlayout *layout, const t_jrgba *color)
{
    // The colour is read when the layout is drawn, so it may be set before or after the text. Text
    // with run colours is drawn in those instead.
    if (layout && color)
        layout->colour = *color;
}

void jtextlayout_settext(t_jtextlayout *layout, const char *text, t_jfont *font)
{
    if (!layout || !font)
        return;
    layout->glyphs.clear();
    layout->run_colours.clear();
    // There is no rectangle here: the line starts at x = 0 with its baseline at y = 0, so most of
    // the text lies at negative y, and it is neither cut nor wrapped.
    layout->glyphs.addLineOfText(font->font, juce::String::fromUTF8(text), 0, 0);
}

void jtextlayout_set(t_jtextlayout *layout, const char *text, t_jfont *font, double x, double y, double width,
                     double height, t_jgraphics_text_justification justification, t_jgraphics_textlayout_flags flags)
{
    if (!layout || !font)
        return;
    // Colours left from an earlier attributed text would otherwise be used for this one. The
    // glyphs need no clearing here, as lay_out does that.
    layout->run_colours.clear();
    vorl::graphics::lay_out(layout->glyphs, font->font, juce::String::fromUTF8(text), static_cast<float>(x),
                            static_cast<float>(y), static_cast<float>(width), static_cast<float>(height), justification,
                            flags);
}

void jtextlayout_measuretext(t_jtextlayout *layout, long startindex, long count, long includewhitespace, double *width,
                             double *height, long *numlines)
{
    if (!layout)
        return;
    const auto extent = vorl::graphics::measure(layout->glyphs, static_cast<int>(startindex), static_cast<int>(count),
                                                includewhitespace != 0);
    // Each result is optional. With a null layout none of them is written.
    if (width)
        *width = extent.width;
    if (height)
        *height = extent.height;
    if (numlines)
        *numlines = extent.lines;
}

// Counts the glyphs laid out, not the characters given: those cut from a line are missing and the
// dots of an ellipsis are included.
long jtextlayout_getnumchars(t_jtextlayout *layout) { return layout ? layout->glyphs.getNumGlyphs() : 0; }

namespace {

// The glyph at index, or null when there is none (an index out of range is an error, not a glyph).
const juce::PositionedGlyph *glyph_at(t_jtextlayout *layout, long index)
{
    // The index is compared as a long, before it is narrowed to int, so a huge value is refused
    // instead of wrapping round to a valid one. The layout must not be null, which the callers
    // check.
    if (index < 0 || index >= layout->glyphs.getNumGlyphs())
        return nullptr;
    return &layout->glyphs.getGlyph(static_cast<int>(index));
}

}  // namespace

long jtextlayout_getcharbox(t_jtextlayout *layout, long index, t_rect *rect)
{
    // A null layout, a null rect and an index out of range all end in -1, with rect left
    // untouched.
    const auto *glyph = layout && rect ? glyph_at(layout, index) : nullptr;
    if (!glyph)
        return -1;
    const auto box = glyph->getBounds();
    *rect = {box.getX(), box.getY(), box.getWidth(), box.getHeight()};
    return 0;
}

long jtextlayout_getchar(t_jtextlayout *layout, long index, long *character)
{
    const auto *glyph = layout && character ? glyph_at(layout, index) : nullptr;
    if (!glyph)
        return -1;
    *character = static_cast<long>(glyph->getCharacter());
    return 0;
}

t_jpath *jtextlayout_createpath(t_jtextlayout *layout)
{
    // The result is a new path even for a null layout, when it is simply empty.
    auto *path = new juce::Path;
    if (layout)
        layout->glyphs.createPath(*path);
    return vorl::graphics::as_jpath(path);
}

void jtextlayout_draw(t_jtextlayout *layout, t_jgraphics *g)
{
    if (!layout || !g)
        return;
    const auto transform = g->state->user.followedBy(g->state->base);
    // Save and restore enclose the drawing so that the layout's colour does not remain the
    // context's source.
    jgraphics_save(g);
    jgraphics_set_source_jrgba(g, &layout->colour);
    if (auto *graphics = g->state->graphics()) {
        graphics->setColour(g->state->colour);
        // An identity transform would change nothing, so the plain draw is used.
        if (layout->run_colours.empty() && transform.isIdentity()) {
            layout->glyphs.draw(*graphics);
        } else if (layout->run_colours.empty()) {
            layout->glyphs.draw(*graphics, transform);
        } else {
            // Glyphs past the last run (an ellipsis) keep the last run's colour.
            size_t run = 0;
            for (int i = 0; i < layout->glyphs.getNumGlyphs(); ++i) {
                // With runs ending at 5 and 9, glyph 4 is in run 0 and glyph 5 moves on to run 1.
                // A loop is needed, not a single step, to pass over empty runs.
                while (run + 1 < layout->run_colours.size() && i >= layout->run_colours[run].first)
                    ++run;
                graphics->setColour(layout->run_colours[run].second);
                layout->glyphs.getGlyph(i).draw(*graphics, transform);
            }
        }
    }
    jgraphics_restore(g);
}

t_jstring *jstring_create()
{
    auto *s = new t_jstring;
    // The layout functions here take their justification as an argument and do not read this one.
    s->setJustification(juce::Justification::topLeft);
    return s;
}

void jstring_appendlength(t_jstring *s, const char *text, long length, t_jfont *font, const t_jrgba *color)
{
    // The length is in bytes of UTF-8, not characters. A negative one is refused because fromUTF8
    // would read it as "up to the terminating null".
    if (!s || !text || !font || !color || length < 0)
        return;
    s->append(juce::String::fromUTF8(text, static_cast<int>(length)), font->font, juce_color_from_jrgba(color));
}

// The string must not be null, and the reference is good only until jstring_destroy.
juce::AttributedString &jstring_getjucestring(t_jstring *s) { return *s; }

void jstring_destroy(t_jstring *s) { delete s; }

void jtextlayout_settext_jstring(t_jtextlayout *layout, t_jstring *s)
{
    if (!layout || !s)
        return;
    // add_runs appends to what is there, so the old glyphs have to go first.
    layout->glyphs.clear();
    vorl::graphics::add_runs(layout->glyphs, *s, 0, 0);
    take_run_colours(layout, *s);
}

void jtextlayout_settext_jstring_justified(t_jtextlayout *layout, t_jstring *s, double x, double y, double width,
                                           double height, t_jgraphics_text_justification justification,
                                           t_jgraphics_textlayout_flags flags)
{
    if (!layout || !s)
        return;
    vorl::graphics::lay_out(layout->glyphs, *s, static_cast<float>(x), static_cast<float>(y), static_cast<float>(width),
                            static_cast<float>(height), justification, flags);
    // The run ends still match the glyphs after wrapping, which moves glyphs without reordering
    // them.
    take_run_colours(layout, *s);
}
