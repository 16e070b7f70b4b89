// jbox_geometry.h: a box's two rectangles ("patching_rect" and "presentation_rect"): reading them,
// applying one through the size limits and the class's own veto, re-applying both, and the questions
// views ask of them (a point inside, hidden in a view). jbox_setrect and jbox_validaterects are in
// vorl/jpatcher_api.h.
#pragma once

#include "vorl/jpatcher_api.h"

// The stored rectangle of that name, or null for any other name.
t_rect *jbox_rect_named(t_jbox *box, symbol *name);
// Copies the named rectangle; nothing for other names.
void jbox_getrect(t_jbox *box, symbol *name, t_rect *rect);
// The named rectangle as the box's attribute of that name answers it, read in place: a box out of
// presentation answers its patching rectangle for "presentation_rect". Null for any other name.
const t_rect *jbox_rect_as_attribute(t_jbox *box, symbol *name);
// The size limits on a candidate rectangle: none while sizing is deferred or for a pure move of a
// ready box; else the class's "oksize" (box, t_rect *candidate, name; it may change the candidate and
// answers a long, 0 ending the check), the minimum and maximum of "patching_size"
// and, for a text box that does not grow both ways, the size its text needs.
void jbox_checksize(t_jbox *box, symbol *name, t_rect *rect);
// The box's text laid out wrapped at a width, as jbox_textfield_getlayoutinfo gives it: the height of
// the text and the width of its longest word, the field's margins included.
struct jbox_textlayout {
    double at_width = 0.0;
    double height = 0.0;
    double min_width = 0.0;
};
// jbox_setrect with the box's text already laid out at some width: when the candidate keeps that width
// through the size limits, and no class veto ran that could change the text, the size check uses that
// layout instead of laying the text out again.
void jbox_setrect_laidout(t_jbox *box, symbol *which, const t_rect &candidate, const jbox_textlayout &laidout);
// 1 when the point lies in the named rectangle (right and bottom edges outside), else 0.
long jbox_intersectspt(t_jbox *box, symbol *name, t_pt pt);
// Non-zero when the box is hidden in the view: hidden and the view locked, or not in presentation
// while the view is.
long jbox_hiddenforview(t_jbox *box, object *view);
// The view's switches that decide which boxes it hides, read once for a pass over many boxes (no view:
// neither).
struct jbox_viewmodes {
    bool locked = false;
    bool presentation = false;
};
jbox_viewmodes jbox_viewmodes_of(object *view);
// Inline: passes over every box of large patchers ask it of each. The modes come first: the box's flags
// lie in another cache line than its rectangles, which an unlocked patching view need not read.
inline bool jbox_hiddenin(const t_jbox *box, jbox_viewmodes modes)
{
    return (modes.locked && box->hidden) || (modes.presentation && !box->presentation);
}
// The rectangle a view in those modes shows the box at, read in place, as jbox_get_rect_for_view answers
// it: the presentation rectangle for a box in presentation shown by a presenting view, else the patching
// rectangle.
inline const t_rect &jbox_rect_in(const t_jbox *box, jbox_viewmodes modes)
{
    return modes.presentation && box->presentation ? box->presentation_rect : box->patching_rect;
}
