// jbox_textfield.h: what the boxes ask of their text field besides the three operations of its interface
// table (patcher/interface/interface_textfield.h), whose headless answers are kept here: the text a field
// shows, what follows a change of it, and the layout the boxes' size checks use. Headless, a field that
// keeps its text itself is given it through its "settext", another has it kept here, and the text is
// laid out with the fonts' measures once the drawing interface has started or, before it, a plain
// estimate from the font size.
#pragma once

#include <string>

#include "graphics/fonts/jfont_boxmetrics.h"
#include "vorl/jfont.h"
#include "patcher/interface/interface_textfield.h"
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

}  // namespace vorl::patcher

// What follows a change of the text, once the field's box is ready: the box follows the text when it is
// edited in unlocked patchers, and its views and its object hear of the change. A text field that keeps
// its text itself calls it after each change.
void interface_textfield_textchanged(object *textfield);
// The text the text field shows: its own, else the copy kept for it; never null.
const char *interface_textfield_gettext(object *textfield);
// The layout of the box's own text field wrapped at *width, as the field's table gives it (in: *width and
// *height the box's size; out: the laid-out width and height and the line count), with the width of the
// text's longest word, margins included. Any out pointer may be null; false without a text field.
bool jbox_textfield_getlayoutinfo(t_jbox *box, double *width, double *height, long *lines, double *min_width);
