// textfield_measure.cpp: how much room a text field's text takes in its box's font: the measurement,
// kept with the font, the blanks flag and the wrap width it was made with and answered again while all
// three are the same, and the box sized to its text from it.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "patcher/boxes/jbox_textfield.h"
#include "views/textfield/textfield.h"
#include "vorl/attribute.h"
#include "vorl/commonsyms.h"
#include "vorl/jpatcher_api.h"
#include "vorl/message.h"

namespace {

// A text measured without wrapping is wrapped at this width.
constexpr double kNoWrap = 1e9;

// Rounded up, as the measures are, but for what is only a rounding error of the fonts.
double rounded_up(double v) { return std::ceil(v - 0.0001); }

bool is_break(char c) { return c == '\n' || c == '\r'; }

// The line breaks at the edges of the text, which the fonts' measure leaves out: those at its start and,
// when other characters follow them, those at its end; a text of line breaks alone counts them all.
struct edges {
    size_t leading = 0, trailing = 0;
};

edges edge_breaks(const char *text, size_t length)
{
    edges e;
    while (e.leading < length && is_break(text[e.leading]))
        ++e.leading;
    while (e.leading + e.trailing < length && is_break(text[length - 1 - e.trailing]))
        ++e.trailing;
    return e;
}

}  // namespace

t_jfont *textfield_createfont(_textfield *x)
{
    auto *box = x ? reinterpret_cast<t_jbox *>(x->owner) : nullptr;
    if (!box)
        return nullptr;
    t_jfont *font = vorl::patcher::box_jfont(box);
    if (font && x->underline)
        jfont_set_underline(font, 1);
    return font;
}

void textfield_getlayoutinfo(_textfield *x, long blanks, double *width, double *height, long *lines, double *emwidth,
                             double *emheight)
{
    t_jfont *font = textfield_createfont(x);
    if (!font)
        return;
    const char *text = x->text;
    if (const char *frozen = textfield_frozentext(x); frozen && std::strlen(frozen) > std::strlen(text)) {
        text = frozen;
        textfield_droplayout(x);
    }
    const size_t length = std::strlen(text);
    const edges e = edge_breaks(text, length);

    double em_width = 0.0, em_height = 0.0;
    jfont_get_em_dimensions(font, &em_width, &em_height);
    em_width = rounded_up(em_width);
    em_height = rounded_up(em_height);
    x->emsize[0] = em_width;
    x->emsize[1] = em_height;
    const double at_width = std::max(width ? *width : 0.0, em_width);
    const double *m = x->textmargins;
    const double wrap = x->wordwrap ? at_width - m[0] - m[2] : kNoWrap;

    auto &cache = x->layout;
    if (cache.font && (cache.blanks != 0) == (blanks != 0) && jfont_isequalto(cache.font, font) && cache.wrap == wrap) {
        jfont_destroy(font);
    } else {
        textfield_droplayout(x);
        // The box paints its text but in this font (its colours are runs of it), so the font measures it.
        const std::string middle(text + e.leading, length - e.leading - e.trailing);
        double measured_width = 0.0, measured_height = 0.0;
        long measured_lines = 0;
        jfont_text_measuretext_wrapped(font, middle.c_str(), wrap, blanks, &measured_width, &measured_height,
                                       &measured_lines);
        measured_width = std::max(measured_width, em_width);
        measured_height = std::max(measured_height, em_height);
        t_jgraphics_font_extents extents{};
        jfont_extents(font, &extents);
        const auto breaks = static_cast<long>(e.leading + e.trailing);
        measured_height += static_cast<double>(breaks) * extents.height;
        cache.font = font;
        cache.blanks = blanks;
        cache.wrap = wrap;
        cache.width = m[0] + m[2] + rounded_up(measured_width);
        cache.height = m[1] + m[3] + rounded_up(measured_height);
        cache.lines = std::max(measured_lines, 1L) + breaks;
        cache.emwidth = em_width + m[0] + m[2];
        cache.emheight = em_height + m[1] + m[3];
    }
    if (width)
        *width = cache.width;
    if (height)
        *height = cache.height;
    if (lines)
        *lines = cache.lines;
    if (emwidth)
        *emwidth = cache.emwidth;
    if (emheight)
        *emheight = cache.emheight;
}

long textfield_sizeboxtofittext(_textfield *x, symbol *name, double min_width, double max_width)
{
    auto *box = x ? reinterpret_cast<t_jbox *>(x->owner) : nullptr;
    t_rect r{};
    if (!box || (name == _common_symbols->s_presentation_rect ? jbox_get_presentation_rect(box, &r)
                                                               : jbox_get_patching_rect(box, &r)) != 0)
        return -1;
    double width = max_width, height = r.height, em_width = 0.0, em_height = 0.0;
    textfield_getlayoutinfo(x, 1, &width, &height, nullptr, &em_width, &em_height);
    // One em is the least a box keeps, even when the maximum asked is less.
    const double lowest = std::max(em_width, min_width);
    const double highest = std::max(max_width, lowest);
    const double fitted = std::clamp(*x->text ? width : r.width, lowest, highest);
    // At another width the text wraps otherwise: its height follows.
    if (fitted != std::max(max_width, x->emsize[0])) {
        width = fitted;
        height = r.height;
        textfield_getlayoutinfo(x, 1, &width, &height, nullptr, nullptr, nullptr);
    }
    jbox_setrect(box, name, r.x, r.y, fitted, std::max(height, em_height));
    return 0;
}
