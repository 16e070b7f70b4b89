// jpatcher_makers.h: making boxes and patch cords from code. Boxes come from atoms, attribute text, the
// text typed into a box or a box dictionary, all through the patcher's "newobject"; cords join two boxes,
// optionally coloured from the box palette, hidden or formatted (a second cord with the same ends is
// never made). The patcher's paste offset shifts pasted boxes; boxes are moved and scaled within their
// rectangles.
#pragma once

#include <string>

#include "patcher/model/jpatcher.h"



struct _dictionary;

// Boxes: each answers the new box, or null when the patcher refuses it (it posts its own errors).
// From atoms: "newobj" first reads the rest as attribute arguments, else the atoms are the box text.
t_jbox *newobject_fromatoms(_jpatcher *p, long argc, atom *argv);
// From attribute text formatted like printf ("@vorlclass newobj @text %s"), at most 4096 bytes.
t_jbox *newobject_sprintf(_jpatcher *p, const char *format, ...);
// A new patcher (class "jpatcher" in "nobox") from its attributes as printf-formatted attribute text
// ("@title \"%s\" @noedit 1"), or null.
_jpatcher *jpatcher_new_sprintf(const char *format, ...);
// A patcher for a window of the application's own that a box fills (a table, a tree): at the rectangle
// (x, y, width, height), with the title, white, locked, not editable, without scroll bars, with the
// toolbar of that id ("" none); or null.
_jpatcher *jpatcher_new_lockedwindow(const double rect[4], const char *title, const char *toolbarid);
// From the text typed into a box: "newobj ..." is attribute text, anything else is an object box's text.
t_jbox *newobject_fromboxtext(_jpatcher *p, const char *text);
// The box dictionary of such a text (new, or null for no text).
_dictionary *dictionary_fromboxtext(const char *text);
// The text with every double quote preceded by a backslash, cut at 4095 bytes: box text as it goes
// between the quotes of attribute text.
std::string jpatcher_quotedboxtext(const char *text);
// From a box dictionary (or one holding it under "box"), used as it is.
t_jbox *newobject_fromdictionary(_jpatcher *p, _dictionary *d);

// The new cord (class "jpatchline" in "nobox") from outlet to inlet, remembered as the patcher's last
// cord; null for a missing box, when a cord with the same ends exists, or when the cord refuses the ends.
object *jpatcher_doconnectobj(_jpatcher *p, t_jbox *source, long outlet, t_jbox *destination, long inlet);
// The same; a non-zero colour index n gives the cord palette entry n (1 is the first), a non-zero hidden
// flag hides it (both taken as 16-bit values). 0, or -1 when no cord was made.
long jpatcher_connectobj(_jpatcher *p, t_jbox *source, long outlet, t_jbox *destination, long inlet, long ignored,
                         long colour, long hidden);
// The same, then the saved cord format (colour, midpoints and so on) when one is given.
long jpatcher_connectobj_withlineformat(_jpatcher *p, t_jbox *source, long outlet, t_jbox *destination, long inlet,
                                        _dictionary *format);

// Moves the box within the named rectangle ("patching_rect" or "presentation_rect") by dx, dy.
void jpatcher_movebox(void *ignored, t_jbox *box, symbol *rectangle, double dx, double dy);
// Multiplies position and size of each rectangle the box has (a patching one, a presentation one) by
// the factor; the second form multiplies the box's font size.
void jpatcher_scalebox(t_jbox *box, const double *factor);
void jpatcher_scaleboxfont(t_jbox *box, const double *factor);
// The offset added to pasted and duplicated boxes.
void jpatcher_setoffset(_jpatcher *p, double x, double y);
void jpatcher_getoffset(_jpatcher *p, double *xy);
