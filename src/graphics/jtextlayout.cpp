// jtextlayout.cpp: text layouts: a text placed in a rectangle (one line cut at the width, or wrapped
// lines, justified as a block), or the runs of an attributed text on one line, measured glyph by glyph
// and drawn in the layout's colour.
#include "graphics/jfont.h"
#include "graphics/jgraphics_context.h"
#include "graphics/jgraphics_juce.h"

namespace vorl::graphics {
namespace {

// The bits of the toolkit's justification this interface uses.
constexpr int justification_bits = 127;
// Vertical placement and horizontal spreading, which move the laid-out text as one block.
constexpr int block_bits = juce::Justification::bottom | juce::Justification::verticallyCentred |
                           juce::Justification::horizontallyJustified;

}  // namespace

// Starts from an empty arrangement, so a zero width or height leaves no glyphs at all. Without
// vertical or spreading bits the baseline is y plus the font's ascent, which puts the top of the
// first line at y. With them the baseline is only provisional at 0, because justifyGlyphs then
// shifts the finished text into the rectangle.
void lay_out(juce::GlyphArrangement &glyphs, const juce::Font &font, const juce::String &text, float x, float y,
             float width, float height, int justification, int flags)
{
    glyphs.clear();
    if (width == 0 || height == 0)
        return;
    // Only the bits that need the whole block are kept here; plain left, right and centred are not
    // among them.
    const int block = justification & block_bits;
    const juce::Justification horizontal(justification & justification_bits);
    const float baseline = block == 0 ? y + font.getAscent() : 0.0f;
    bool move_block = block != 0;
    if (flags & JGRAPHICS_TEXTLAYOUT_NOWRAP) {
        // The toolkit sets this line from x rightwards and knows nothing of the justification, so
        // right or centred text needs the block move below.
        glyphs.addCurtailedLineOfText(font, text, x, baseline, width, (flags & JGRAPHICS_TEXTLAYOUT_USEELLIPSIS) != 0);
        // Relies on the order of the toolkit's flag values: left is 1, right is 2 and centred is
        // 4. Left alone stays where it was set, while right or any higher flag sends the line
        // through justifyGlyphs.
        move_block = move_block || (justification & justification_bits) >= juce::Justification::right;
    } else {
        // Each wrapped line is already aligned within the width here, so a plain left, right or
        // centred text needs no second pass.
        glyphs.addJustifiedText(font, text, x, baseline, width, horizontal, 0.0f);
    }
    if (move_block)
        glyphs.justifyGlyphs(0, glyphs.getNumGlyphs(), x, y, width, height, horizontal);
}

// The box covers count glyphs from start, and a negative count means all to the end. The line
// count walks the whole arrangement whatever the range is.
TextExtent measure(const juce::GlyphArrangement &glyphs, int start, int count, bool include_whitespace)
{
    TextExtent extent;
    const auto box = glyphs.getBoundingBox(start, count, include_whitespace);
    extent.width = box.getWidth();
    extent.height = box.getHeight();
    // A value no real baseline takes, so the first glyph always opens a line and an empty
    // arrangement reports 0 lines.
    float baseline = -1.0e8f;
    for (const auto &glyph : glyphs)
        if (const float y = glyph.getBaselineY(); y != baseline) {
            // A line is a change of baseline between neighbouring glyphs: baselines 12, 12, 30
            // count as 2 lines.
            baseline = y;
            ++extent.lines;
        }
    return extent;
}

// Lays the text out in a throwaway arrangement at the origin. The height of 100 only has to be
// non-zero to pass lay_out's guard, since left justification without block bits never uses it;
// tall text is not cut. A wrap width of 0 measures as empty, with 0 lines.
TextExtent measure_wrapped(const juce::Font &font, const char *text, double wrapwidth, bool include_whitespace)
{
    juce::GlyphArrangement glyphs;
    lay_out(glyphs, font, juce::String::fromUTF8(text), 0, 0, static_cast<float>(wrapwidth), 100,
            juce::Justification::left, 0);
    return measure(glyphs, 0, -1, include_whitespace);
}

}  // namespace vorl::graphics

// The caller owns the layout and gives it back to jtextlayout_destroy.
t_jtextlayout *jtextlayout_create() { return new t_jtextlayout; }

// Neither the context nor the colour is used; the result is the same as from jtextlayout_create.
t_jtextlayout *jtextlayout_withbgcolor(t_jgraphics *, const t_jrgba *) { return jtextlayout_create(); }

void jtextlayout_destroy(t_jtextlayout *layout) { delete layout; }

void jtextlayout_settextcolor(t_jtextlayout *layout, const t_jrgba *color)
{
    if (layout && color)
        layout->colour = *color;
}

// Sets one unwrapped line with its baseline at y 0, so the origin is the left end of the baseline
// and the glyphs rise into negative y. A null font leaves the previous text in place.
void jtextlayout_settext(t_jtextlayout *layout, const char *text, t_jfont *font)
{
    if (!layout || !font)
        return;
    layout->glyphs.clear();
    layout->glyphs.addLineOfText(font->font, juce::String::fromUTF8(text), 0, 0);
}

// Replaces the earlier glyphs through lay_out. The coordinates narrow to float because the toolkit
// places glyphs in floats.
void jtextlayout_set(t_jtextlayout *layout, const char *text, t_jfont *font, double x, double y, double width,
                     double height, t_jgraphics_text_justification justification, t_jgraphics_textlayout_flags flags)
{
    if (!layout || !font)
        return;
    vorl::graphics::lay_out(layout->glyphs, font->font, juce::String::fromUTF8(text), static_cast<float>(x),
                            static_cast<float>(y), static_cast<float>(width), static_cast<float>(height),
                            justification, flags);
}

// Each output may be null and is then skipped. A null layout returns without writing any of them.
void jtextlayout_measuretext(t_jtextlayout *layout, long startindex, long count, long includewhitespace,
                             double *width, double *height, long *numlines)
{
    if (!layout)
        return;
    const auto extent = vorl::graphics::measure(layout->glyphs, static_cast<int>(startindex), static_cast<int>(count),
                                                includewhitespace != 0);
    if (width)
        *width = extent.width;
    if (height)
        *height = extent.height;
    if (numlines)
        *numlines = extent.lines;
}

// Counts the glyphs laid out, not the characters given: a line cut at the width counts what was
// kept, with any ellipsis dots.
long jtextlayout_getnumchars(t_jtextlayout *layout) { return layout ? layout->glyphs.getNumGlyphs() : 0; }

namespace {

// The glyph at index, or null when there is none (an index out of range is an error, not a glyph).
const juce::PositionedGlyph *glyph_at(t_jtextlayout *layout, long index)
{
    if (index < 0 || index >= layout->glyphs.getNumGlyphs())
        return nullptr;
    return &layout->glyphs.getGlyph(static_cast<int>(index));
}

}  // namespace

long jtextlayout_getcharbox(t_jtextlayout *layout, long index, t_rect *rect)
{
    // The layout must be tested before the call, because glyph_at dereferences it unchecked. On
    // any failure rect is left untouched and the result is -1.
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

// A null layout still yields a new path, just an empty one.
t_jpath *jtextlayout_createpath(t_jtextlayout *layout)
{
    auto *path = new juce::Path;
    if (layout)
        layout->glyphs.createPath(*path);
    return vorl::graphics::as_jpath(path);
}

void jtextlayout_draw(t_jtextlayout *layout, t_jgraphics *g)
{
    if (!layout || !g)
        return;
    // Points go through the user matrix first and the base matrix second; swapping the two would
    // apply the user's offsets in the wrong space.
    const auto transform = g->state->user.followedBy(g->state->base);
    // The save and restore pair keeps the layout's colour from staying behind as the caller's
    // source.
    jgraphics_save(g);
    jgraphics_set_source_jrgba(g, &layout->colour);
    if (auto *graphics = g->state->graphics()) {
        // The toolkit's own Graphics object holds a separate colour, so the one just set on the
        // context is handed over before the glyphs are drawn.
        graphics->setColour(g->state->colour);
        if (transform.isIdentity())
            layout->glyphs.draw(*graphics);
        else
            layout->glyphs.draw(*graphics, transform);
    }
    jgraphics_restore(g);
}

t_jstring *jstring_create()
{
    auto *s = new t_jstring;
    s->setJustification(juce::Justification::topLeft);
    return s;
}

// The length counts bytes of UTF-8, not characters, so an accented letter may take 2. A negative
// length is refused here because the toolkit would read it as "up to the terminator".
void jstring_appendlength(t_jstring *s, const char *text, long length, t_jfont *font, const t_jrgba *color)
{
    if (!s || !text || !font || !color || length < 0)
        return;
    s->append(juce::String::fromUTF8(text, static_cast<int>(length)), font->font, juce_color_from_jrgba(color));
}

juce::AttributedString &jstring_getjucestring(t_jstring *s) { return *s; }

void jstring_destroy(t_jstring *s) { delete s; }

// Sets the runs side by side on one baseline at y 0, each in its own font. Only the fonts and
// ranges are read from the runs, not their colours.
void jtextlayout_settext_jstring(t_jtextlayout *layout, t_jstring *s)
{
    if (!layout || !s)
        return;
    layout->glyphs.clear();
    const auto &text = s->getText();
    float x = 0;
    for (int i = 0; i < s->getNumAttributes(); ++i) {
        const auto &run = s->getAttribute(i);
        const auto part = text.substring(run.range.getStart(), run.range.getEnd());
        // Marks where this run's glyphs begin, so that the width below is this run's alone.
        const int first = layout->glyphs.getNumGlyphs();
        layout->glyphs.addLineOfText(run.font, part, x, 0);
        // Whitespace is included so that a space at the end of a run still separates it from the
        // next. With runs 30 and 20 wide, the second starts at x 30 and x ends at 50.
        x += layout->glyphs.getBoundingBox(first, -1, true).getWidth();
    }
}
