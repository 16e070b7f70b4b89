// jfont.h: the font handle and the text layout behind t_jfont and t_jtextlayout, and the text helpers
// that fonts, layouts and contexts share: matching families to installed typefaces, laying a text out
// in a rectangle, and measuring glyphs.
#pragma once

#include <juce_graphics/juce_graphics.h>

#include <cstdint>
#include <utility>
#include <vector>

#include "vorl/jfont.h"

namespace juce {
class Desktop;
}  // namespace juce

struct t_jfont {
    explicit t_jfont(juce::Font f) : font(std::move(f)) {}
    int32_t refcount = 1;
    juce::Font font;
};

struct t_jtextlayout {
    juce::GlyphArrangement glyphs;
    t_jrgba colour{0, 0, 0, 1};
    // For a layout of attributed text, the colour of each run, keyed by the index of the glyph after its
    // last (one glyph a character, as the layout places them); empty for plain text, drawn in `colour`.
    std::vector<std::pair<int, juce::Colour>> run_colours;
};

namespace vorl::graphics {

// The installed family that draws the family asked for: Arial and Helvetica as Liberation Sans, Times
// as Liberation Serif, Courier as Liberation Mono, an installed family as itself and any other as
// fontconfig's best match.
juce::String installed_family(const juce::String &requested);
// The typeface of the installed family for the font, for a look-and-feel's getTypefaceForFont; null for
// the toolkit's placeholder names, which the look-and-feel's own base resolves.
juce::Typeface::Ptr matched_typeface(const juce::Font &font);
// Makes the toolkit draw every font in the family installed_family gives for its name (once per start
// of the toolkit; later calls cost one check). Installing it makes the toolkit's desktop, which opens the window system
// and asks the desktop settings for its theme (a child process), so each path that resolves a font or
// reaches the desktop calls it on first use, and a start without windows or text never pays for it.
void use_font_matching();
// The families fontconfig lists as monospaced, asked once per process.
const juce::StringArray &fixed_width_families();
// The toolkit's desktop, made with the font matching in place. Our callers reach the desktop through
// here, so that it is made under use_font_matching's lock, whichever thread comes first.
juce::Desktop &desktop();

// A font name as the toolkit's text. Names come from files, and a name that is not UTF-8 (the other
// platform's older files wrote Mac Roman) would be read past its end by the toolkit: it is read as Mac
// Roman, and a name that is neither is the empty name, the default font's.
juce::String font_name(const char *name);
// A font of the family (the default font for null or empty), italic and bold as asked, whose height
// in points is size.
juce::Font make_font(const char *family, bool italic, bool bold, double size);

// Clears the glyphs and lays the text out in the rectangle with the justification bits and the
// layout flags.
void lay_out(juce::GlyphArrangement &glyphs, const juce::Font &font, const juce::String &text, float x, float y,
             float width, float height, int justification, int flags);

// The runs of an attributed text one after another on one line from (x, baseline).
void add_runs(juce::GlyphArrangement &glyphs, const juce::AttributedString &s, float x, float baseline);
// Lays out an attributed text as the plain one: its runs one after another, wrapped or cut as one text.
void lay_out(juce::GlyphArrangement &glyphs, const juce::AttributedString &s, float x, float y, float width,
             float height, int justification, int flags);

struct TextExtent {
    double width = 0;
    double height = 0;
    long lines = 0;
};
// The bounding box of count glyphs from start (-1: to the end) and the lines of all glyphs, counted
// by the changes of baseline.
TextExtent measure(const juce::GlyphArrangement &glyphs, int start, int count, bool include_whitespace);
// A text wrapped at wrapwidth, as a left-justified layout 100 high.
TextExtent measure_wrapped(const juce::Font &font, const char *text, double wrapwidth, bool include_whitespace);

}  // namespace vorl::graphics
