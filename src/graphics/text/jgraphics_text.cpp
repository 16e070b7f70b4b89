// jgraphics_text.cpp: text through a drawing context: its current font, measuring in it, and drawing
// a line of text (or adding its outlines to the path) at the current point, which then moves to the
// end of the text so that the next line of text continues it.
#include "graphics/context/jgraphics_context.h"
#include "graphics/fonts/jfont.h"

namespace {

// The text laid out on one line at the current point (user space); end is where the point moves.
struct PlacedLine {
    juce::GlyphArrangement glyphs;
    juce::Point<float> end;
};

PlacedLine place_at_current_point(const t_jgraphics *g, const char *text)
{
    const auto &state = *g->state;
    const auto start = g->path.getCurrentPosition().transformedBy(state.inverse);
    PlacedLine line;
    line.glyphs.addLineOfText(state.font, juce::String::fromUTF8(text), start.x, start.y);
    line.end = {start.x + line.glyphs.getBoundingBox(0, -1, true).getWidth(), start.y};
    return line;
}

void move_to_end(t_jgraphics *g, const PlacedLine &line)
{
    g->path.startNewSubPath(line.end.transformedBy(g->state->user));
}

}  // namespace

void jgraphics_select_font_face(t_jgraphics *g, const char *family, t_jgraphics_font_slant slant,
                                t_jgraphics_font_weight weight)
{
    auto &font = g->state->font;
    font =
        vorl::graphics::make_font(family, slant != 0, weight != 0, font.getHeightInPoints() / jgraphics_getfontscale());
}

void jgraphics_select_jfont(t_jgraphics *g, t_jfont *font)
{
    if (font)
        g->state->font = font->font;
}

void jgraphics_set_font_size(t_jgraphics *g, double size)
{
    auto &font = g->state->font;
    font = font.withPointHeight(static_cast<float>(size * jgraphics_getfontscale()));
}

void jgraphics_set_underline(t_jgraphics *g, long underline) { g->state->font.setUnderline((underline & 0xff) != 0); }

void jgraphics_font_extents(t_jgraphics *g, t_jgraphics_font_extents *extents)
{
    t_jfont current(g->state->font);
    jfont_extents(&current, extents);
}

void jgraphics_text_measure(t_jgraphics *g, const char *text, double *width, double *height)
{
    t_jfont current(g->state->font);
    jfont_text_measure(&current, text, width, height);
}

void jgraphics_text_measuretext_wrapped(t_jgraphics *g, const char *text, double wrapwidth, long includewhitespace,
                                        double *width, double *height, long *numlines)
{
    t_jfont current(g->state->font);
    jfont_text_measuretext_wrapped(&current, text, wrapwidth, includewhitespace, width, height, numlines);
}

void jgraphics_show_text(t_jgraphics *g, const char *text)
{
    if (!text)
        return;
    auto &state = *g->state;
    const auto line = place_at_current_point(g, text);
    if (auto *graphics = state.graphics()) {
        state.apply_source(*graphics, 1.0);
        // Drawing glyphs in another font than the Graphics' saves and restores its state each time.
        if (graphics->getCurrentFont() != state.font)
            graphics->setFont(state.font);
        line.glyphs.draw(*graphics, state.user.followedBy(state.base));
    }
    move_to_end(g, line);
}

void jgraphics_text_path(t_jgraphics *g, const char *text)
{
    if (!text)
        return;
    const auto line = place_at_current_point(g, text);
    juce::Path outlines;
    line.glyphs.createPath(outlines);
    g->path.addPath(outlines, g->state->user);
    move_to_end(g, line);
}

long jgraphics_system_canantialiastexttotransparentbg() { return 1; }
