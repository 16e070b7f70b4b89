// interface_textfield.h: what the boxes ask of their text fields, which the text-editing code above keeps:
// setting a field's text, the layout of that text at a width, and sizing the box to the text. With
// nothing above the patcher layer a field's text is kept for it (or by a field that keeps its own,
// through its "settext") and laid out with the fonts' measures or, before the drawing interface has
// started, a plain estimate (patcher/boxes/jbox_textfield.cpp).
#pragma once

#include "vorl/object.h"

class interface_textfield {
public:
    virtual ~interface_textfield() = default;
    // The field's text becomes a copy of text: 0, -1 for a null field or text, -4 when no room could be
    // had for it (the old text stays).
    virtual long settext(object *textfield, const char *text);
    // The layout of the field's text. In: *width and *height the box's size; out: the laid-out width and
    // height (margins included), the line count and one em's width and height (margins included).
    // blanks non-zero counts trailing blanks in the measure. Any pointer may be null.
    virtual void getlayoutinfo(object *textfield, long blanks, double *width, double *height, long *lines,
                               double *emwidth, double *emheight);
    // Sets the width of the named rectangle ("patching_rect" or "presentation_rect") of the field's box to
    // its text's (an empty text keeps the width), within the limits, and its height to the text's at
    // that width; the box's rectangle setter's answer.
    virtual long sizeboxtofittext(object *textfield, symbol *name, double min_width, double max_width);
};

// Installs the table; null puts the patcher layer's own answers back. Answers the table it replaces,
// null for the patcher layer's own.
interface_textfield *set_textfield_interface(interface_textfield *table);

long interface_textfield_settext(object *textfield, const char *text);
void interface_textfield_getlayoutinfo(object *textfield, long blanks, double *width, double *height, long *lines,
                                       double *emwidth, double *emheight);
long interface_textfield_sizeboxtofittext(object *textfield, symbol *name, double min_width, double max_width);
