// textfield_layout.h: how a box's text is laid out where it is drawn: the field's justification and
// wrapping (an ellipsis cuts the text to one line), and a coloured text drawn inside a rectangle in
// that way. The text field draws its own text so, and so does a box that colours its text itself, so
// that both put the same characters in the same places as the editor opened over them.
#pragma once

#include "vorl/jfont.h"
#include "vorl/jgraphics.h"
#include "vorl/object.h"

namespace vorl::views {

// The field's justification, left when it has none.
t_jgraphics_text_justification textfield_layout_justification(object *field);
// No wrap with "wordwrap" off; no wrap and an ellipsis with "useellipsis" on; else wrapped.
t_jgraphics_textlayout_flags textfield_layout_flags(object *field);
// Draws the coloured text in the area of g as the field lays its text out.
void textfield_draw_coloured(object *field, t_jstring *text, t_jgraphics *g, const t_rect &area);

}  // namespace vorl::views
