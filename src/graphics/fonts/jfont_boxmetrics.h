// jfont_boxmetrics.h: the fonts' measures that layers above size boxes to their text with, without
// fonts of their own: the advance of a run of text, the height of a line and the names of the legacy
// font numbers. They are there from the drawing interface's start to its shut-down.
#pragma once

#include <cstddef>

#include "vorl/symbol.h"

namespace vorl::graphics {

// What boxes need of fonts: the advance of a run of text and the height of one line, in a font of that
// name, size and face (0 regular, 1 bold, 2 italic, 3 both), and the name of a font by its number in
// older files.
struct text_metrics {
    double (*width)(symbol *fontname, double size, long face, const char *text, size_t length);
    double (*line_height)(symbol *fontname, double size, long face);
    symbol *(*legacy_font_name)(long number);
};

// The fonts' measures once jgraphics_init has run; null before it and after the shut-down.
const text_metrics *box_text_metrics();

// jgraphics_init makes the measures available and its quit task takes them back, giving up the font
// kept for them.
void install_box_text_metrics();
void uninstall_box_text_metrics();

}  // namespace vorl::graphics
