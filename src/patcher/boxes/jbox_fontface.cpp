// jbox_fontface.cpp: a box's "fontface" (0 regular, 1 bold, 2 italic, 3 bold italic) read as the slant
// and the weight that fonts are made with.
#include "vorl/jpatcher_api.h"

long jbox_get_font_slant(t_jbox *box) { return box && (box->fontface & 2) ? 1 : 0; }

long jbox_get_font_weight(t_jbox *box) { return box && (box->fontface & 1) ? 1 : 0; }
