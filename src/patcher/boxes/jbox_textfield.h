// jbox_textfield.h: what the boxes ask of their text field: setting its text, the layout of that text
// at a width, and sizing the box to the text. Each call goes to the text field's own method when it
// has one ("settext", "getlayoutinfo", "sizeboxtofittext"); a text field without them (the stand-in of
// a headless run) is laid out here, with the fonts' measures once the drawing interface has started or,
// before it, a plain estimate from the font size.
#pragma once

#include <string>

#include "graphics/fonts/jfont_boxmetrics.h"
#include "vorl/jfont.h"
#include "vorl/jpatcher_api.h"

namespace vorl::patcher {

// The measures in use: the fonts' once the drawing interface has started, else the plain estimate (0.6
// of the size per character and 1.2 of it per line, and no legacy font names).
const vorl::graphics::text_metrics &text_metrics_in_use();
// The font name of a legacy font number; the empty symbol when none is known.
symbol *legacy_font_name(long number);
// A new font of the box's family, size and face (bit 1 bold, bit 2 italic); freed with jfont_destroy.
t_jfont *box_jfont(const t_jbox *box);
// What the box shows as its text: its text field's, else its text buffer's.
std::string box_text(t_jbox *box);

// The layout of a text at a wrap width (wrapping off: one line per paragraph). Widths and heights
// include the margins; `width` is the widest line, `min_width` the widest unbreakable word.
struct text_layout {
    double width = 0.0;
    double height = 0.0;
    long lines = 1;
    double min_width = 0.0;
    double text_height = 0.0;
};

}  // namespace vorl::patcher

// The text field's text becomes a copy of the text.
void interface_textfield_settext(object *textfield, const char *text);
// What follows a change of the text, once the field's box is ready: the box follows the text when it is
// edited in unlocked patchers, and its views and its object hear of the change. A text field that keeps
// its text itself calls it after each change.
void interface_textfield_textchanged(object *textfield);
// The text the text field shows: its own, else the copy kept for it; never null.
const char *interface_textfield_gettext(object *textfield);
// The layout of the text field's text at *width (wrap 1) or on unbroken lines (wrap 0). In: *width and
// *height the box's size; out: the laid-out width and height, the line count, the minimum width and
// the height of the text alone. Any out pointer may be null.
void interface_textfield_getlayoutinfo(object *textfield, long wrap, double *width, double *height, long *lines,
                                       double *min_width, double *text_height);
// The same for the box's own text field, which the box owns: its font is the box's, with no lookup of the
// field's owner. True when the field laid its text out itself ("getlayoutinfo"), maybe by the size
// given; the layout of the others depends on the width alone.
bool jbox_textfield_getlayoutinfo(t_jbox *box, long wrap, double *width, double *height, long *lines, double *min_width,
                                  double *text_height);
// Sets the width of the named rectangle of the text field's box to its text's (an empty text keeps the
// width), within the limits, and its height to the text's wrapped at that width.
void interface_textfield_sizeboxtofittext(object *textfield, symbol *name, double min_width, double max_width);
