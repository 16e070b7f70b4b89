// jfont.cpp: font handles: making, sharing and changing them, and measuring text in them, with the
// shortening of a text by an ellipsis and the toolkit's default font name.
#include "graphics/fonts/jfont.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <algorithm>
#include <cstring>

#include "vorl/charset.h"
#include "vorl/symbol.h"

namespace {

// Every size given to a font is multiplied by it and every size read back divided by it.
constexpr double font_scale = 1.0;

// Empty until jfont_copy_juce_platform_fontname is called with a null buffer; holds up to 127
// bytes and the terminator.
char default_font_name[128] = "";

// Folds a null handle into a null typeface, so callers have one pointer to test.
juce::Typeface::Ptr typeface_of(const t_jfont *font) { return font ? font->font.getTypefacePtr() : nullptr; }

}  // namespace

namespace vorl::graphics {

juce::String font_name(const char *name)
{
    if (!name || !*name)
        return {};
    if (charset_isvalidutf8(name, -1, nullptr))
        return juce::String::fromUTF8(name);
    // The converted name is tested again before the toolkit reads it; if it still fails, the
    // result is the empty name.
    const char *converted = charset_macromantoutf8_sym(gensym(name))->name;
    return charset_isvalidutf8(converted, -1, nullptr) ? juce::String::fromUTF8(converted) : juce::String();
}

juce::Font make_font(const char *family, bool italic, bool bold, double size)
{
    // Must come before the font is made, so that its typeface is resolved through the installed
    // families.
    use_font_matching();
    const int style = (italic ? juce::Font::italic : 0) | (bold ? juce::Font::bold : 0);
    const juce::String name = font_name(family);
    // The 12 is only a starting height, replaced by withPointHeight below. An empty name takes the
    // constructor without a family, which leaves the choice to the toolkit's default.
    juce::Font font = name.isNotEmpty() ? juce::Font(name, 12.0f, style) : juce::Font(12.0f, style);
    return font.withPointHeight(static_cast<float>(size * font_scale));
}

}  // namespace vorl::graphics

double jgraphics_getfontscale() { return font_scale; }

// The handle starts with one reference, the caller's, to be given up with jfont_destroy. Any
// nonzero slant or weight counts as italic or bold.
t_jfont *jfont_create(const char *family, t_jgraphics_font_slant slant, t_jgraphics_font_weight weight, double size)
{
    return new t_jfont(vorl::graphics::make_font(family, slant != 0, weight != 0, size));
}

// Returns the same handle, not a copy: a later change through a setter shows for every holder.
t_jfont *jfont_reference(t_jfont *font)
{
    if (font)
        ++font->refcount;
    return font;
}

// Gives up one reference and deletes the font with the last. A handle created and referenced once
// needs two calls.
void jfont_destroy(t_jfont *font)
{
    if (font && --font->refcount == 0)
        delete font;
}

// Compares the fonts, so two separate handles can be equal; a null handle equals nothing, not even
// another null.
long jfont_isequalto(t_jfont *a, t_jfont *b) { return a && b && a->font == b->font; }

void jfont_set_family(t_jfont *font, symbol *family)
{
    if (font && family)
        font->font.setTypefaceName(vorl::graphics::font_name(family->name));
}

// The name stored in the font, which need not be the installed family that draws it. A null handle
// gives the empty symbol.
symbol *jfont_get_family(t_jfont *font) { return gensym(font ? font->font.getTypefaceName().toRawUTF8() : ""); }

void jfont_set_slant(t_jfont *font, t_jgraphics_font_slant slant)
{
    if (font)
        font->font.setItalic(slant == JGRAPHICS_FONT_SLANT_ITALIC);
}

t_jgraphics_font_slant jfont_get_slant(t_jfont *font)
{
    return font && font->font.isItalic() ? JGRAPHICS_FONT_SLANT_ITALIC : JGRAPHICS_FONT_SLANT_NORMAL;
}

void jfont_set_weight(t_jfont *font, t_jgraphics_font_weight weight)
{
    if (font)
        font->font.setBold(weight == JGRAPHICS_FONT_WEIGHT_BOLD);
}

t_jgraphics_font_weight jfont_get_weight(t_jfont *font)
{
    return font && font->font.isBold() ? JGRAPHICS_FONT_WEIGHT_BOLD : JGRAPHICS_FONT_WEIGHT_NORMAL;
}

void jfont_set_font_size(t_jfont *font, double size)
{
    // withPointHeight returns a changed copy, hence the assignment. The scale applied here is
    // divided out again in jfont_get_font_size.
    if (font)
        font->font = font->font.withPointHeight(static_cast<float>(size * font_scale));
}

double jfont_get_font_size(t_jfont *font) { return font ? font->font.getHeightInPoints() / font_scale : 0.0; }

void jfont_set_underline(t_jfont *font, long underline)
{
    // Only the low byte counts: 1 underlines, 0x100 does not.
    if (font)
        font->font.setUnderline((underline & 0xff) != 0);
}

long jfont_get_underline(t_jfont *font) { return font && font->font.isUnderlined(); }

double jfont_get_heighttocharheightratio(t_jfont *font)
{
    const auto typeface = typeface_of(font);
    // Inverts the toolkit's factor from height to points: with a factor of 0.8 the ratio is 1.25,
    // so a 12 point font is 15 high.
    return typeface ? 1.0 / typeface->getHeightToPointsFactor() : 1.0;
}

void jfont_get_em_dimensions(t_jfont *font, double *width, double *height)
{
    const auto typeface = typeface_of(font);
    if (!typeface)
        return;
    const double font_height = font->font.getHeight();
    // The typeface measures at a height of 1, so its width is scaled up: 0.8 for "M" in a font 15
    // high gives 12.
    if (width)
        *width = typeface->getStringWidth("M") * font_height;
    if (height)
        *height = font_height;
}

void jfont_extents(t_jfont *font, t_jgraphics_font_extents *extents)
{
    if (font && extents)
        *extents = {font->font.getAscent(), font->font.getDescent(), font->font.getHeight(), 0, 0};
}

// Each output may be null, and null text leaves width unwritten, so the height can be asked for
// alone. The height is one line's, whatever the text.
void jfont_text_measure(t_jfont *font, const char *text, double *width, double *height)
{
    if (!font)
        return;
    if (height)
        *height = font->font.getHeight();
    if (text && width)
        *width = font->font.getStringWidthFloat(juce::String::fromUTF8(text));
}

void jfont_text_measuretext_wrapped(t_jfont *font, const char *text, double wrapwidth, long includewhitespace,
                                    double *width, double *height, long *numlines)
{
    if (!font)
        return;
    const auto extent = vorl::graphics::measure_wrapped(font->font, text, wrapwidth, includewhitespace != 0);
    if (width)
        *width = extent.width;
    if (height)
        *height = extent.height;
    if (numlines)
        *numlines = extent.lines;
}

void jfont_ellipsifytext(t_jfont *font, char *text, long size, double width)
{
    if (!font || !text || size <= 0)
        return;
    const auto whole = juce::String::fromUTF8(text);
    // Only text strictly narrower than the width is left as it is here.
    if (width > font->font.getStringWidthFloat(whole))
        return;
    const juce::String ellipsis = juce::String::charToString(0x2026);
    const double ellipsis_width = font->font.getStringWidthFloat(ellipsis);
    // Drops one character at a time from the end, so the first fit is the longest. With characters
    // and ellipsis 10 wide each and a width of 45, "abcdef" fails with five and four kept (60 and
    // 50) and becomes "abc…" at 40. If not even the ellipsis fits, the text stays unchanged.
    for (int n = whole.length() - 1; n >= 0; --n) {
        const auto kept = whole.substring(0, n);
        if (width >= font->font.getStringWidthFloat(kept) + ellipsis_width) {
            (kept + ellipsis).copyToUTF8(text, static_cast<size_t>(size));
            return;
        }
    }
}

t_jfont *jfont_create_from_vorlfont(short number, short size)
{
    // An unknown number already comes back as Arial, so Courier below is not the answer for those.
    const symbol *name = fontinfo_getname(number);
    return jfont_create(name && *name->name ? name->name : "Courier", JGRAPHICS_FONT_SLANT_NORMAL,
                        JGRAPHICS_FONT_WEIGHT_NORMAL, size);
}

void jfont_copy_juce_platform_fontname(char *buffer, long size)
{
    // A null buffer looks the name up and stores it; any other buffer receives the stored name.
    // The null call has to come first, or the copy is empty.
    if (!buffer) {
        vorl::graphics::use_font_matching();
        const auto name = juce::Font().getTypefacePtr()->getName();
        name.copyToUTF8(default_font_name, sizeof default_font_name);
        return;
    }
    // Without this, size - 1 would turn into a huge size_t for a size of 0.
    if (size <= 0)
        return;
    // Leaves room for the terminator: a size of 8 cuts "Liberation Sans" to "Liberat".
    const auto length = std::min(std::strlen(default_font_name), static_cast<size_t>(size - 1));
    std::memcpy(buffer, default_font_name, length);
    buffer[length] = '\0';
}
