// jbox_textsizing.h: how boxes with a text field follow their text and font: the text copied into the
// field, re-lining to a line count, fitting the width to the text, the proportion between text width
// and box width kept across font changes, justification, and scaling the font with the box.
// jbox_updatetextfield and its two locking forms are in vorl/jpatcher_api.h.
#pragma once

#include <functional>

#include "vorl/jpatcher_api.h"

// What a box measured before its font changed: per rectangle (0 patching, 1 presentation) the line
// count and the ratio of the text's width to the box's.
struct t_jboxfontchange {
    char valid;
    char presentation;
    long lines[2];
    double ratio[2];
};

// The two halves of a font change: measure before, restore the proportions after.
void jbox_prepareforfontchanges(t_jbox *box, t_jboxfontchange *record);
void jbox_updatesizeafterfontchanges(t_jbox *box, t_jboxfontchange *record);
// The whole font change: prepare, store (the caller's), update, then "fontchanged" with the attribute.
void jbox_fontchange(t_jbox *box, symbol *attribute, const std::function<void()> &store);

// The font size, converted for files of the oldest format and raised to at least 4, through a font change.
void jbox_setfontsize(t_jbox *box, double size);
// 2 right, 1 centred, anything else left; the text field's justification follows.
void jbox_settextjustification(t_jbox *box, long justification);
// Sets the rectangle and scales the font with its height, keeping the text's line count.
void jbox_setrect_scalefontsize(t_jbox *box, symbol *name, t_rect *rect);

// Re-lines the named rectangle to that many lines (0: one line, when it fits). True when it gave the
// rectangle a new size through jbox_setrect (and so through the size check), false when it left it.
bool jbox_reline(t_jbox *box, symbol *name, long lines);
// Fits the width to the text (text boxes) or sets the class's default size; the argument picks the
// rectangle: a view (its mode's rectangle), a rectangle name, or nothing (the patching rectangle).
void jbox_bfixwidth(t_jbox *box, long argc, atom *argv);

namespace vorl::patcher {

// The text messages of a class with a text field and "bfixwidth" for a class that fixes its width. The
// private ones are called with: "reline" (box, name, long lines), "settext" (box, const char *text),
// "bfont" (box, long size, long font number), "fontchanged" (box, attribute name), "measuretext" (box,
// name, long *lines, double *ratio) and "fontfixwidth" (box, name, long lines, double *ratio); a class
// replacing one keeps its shape.
void add_box_text_methods(vorlclass *c, long flags);

}  // namespace vorl::patcher
