// jpatcher_spatial.h: the geometric questions the editor asks of one patcher's boxes and cords: snapping
// a dragged point to box edges or a box to an attached straight cord, the box nearest a point or next in
// an arrow-key direction, the cord under a point, the span of boxes with their cords, and the filters
// that narrow a list of boxes in place. Box lists are arrays of object atoms; a filter keeps the boxes
// that pass at the front in their order and writes the new count back, dropping atoms that hold no
// object, and answers 0 at once for a count of 0. Where a view is given the rectangles are of its kind
// ("presentation_rect" in presentation mode, else "patching_rect"). All answer 0, or -1 for a missing
// required pointer, unless said otherwise.
#pragma once

#include "vorl/jpatcher_api.h"
#include "vorl/jpatcher_edits.h"

// The edges a point snaps to: the left, top, right and bottom edges, the vertical centre (compared with
// y) and the horizontal centre (compared with x).
enum {
    JPATCHER_SNAP_LEFT = 1,
    JPATCHER_SNAP_TOP = 2,
    JPATCHER_SNAP_RIGHT = 3,
    JPATCHER_SNAP_BOTTOM = 4,
    JPATCHER_SNAP_VCENTER = 5,
    JPATCHER_SNAP_HCENTER = 6
};
// Arrow-key directions for jpatcher_findnextbox.
enum { JPATCHER_DIR_UP = 1, JPATCHER_DIR_DOWN = 2, JPATCHER_DIR_LEFT = 3, JPATCHER_DIR_RIGHT = 4 };
// Flags of jpatcher_boxspan_flags: leave out the cords; leave out inlet and outlet boxes.
enum { JPATCHER_SPAN_NOLINES = 1, JPATCHER_SPAN_NOIOBOXES = 2 };

// The rectangle kind of a view: "presentation_rect" when it is in presentation mode, else (and without
// a view) "patching_rect".
symbol *jpatcher_rectkind_for_view(object *view);

// Moves one coordinate of the point onto the edge of that kind of the nearest box whose edge lies within
// the tolerance (inclusive) among the boxes (count 0: all of the patcher's), less the excluded ones, that
// the view's visible canvas shows. The box snapped to, or null (the point untouched).
t_jbox *jpatcher_snappointtoobject(object *patcher, object *view, double *x, double *y, long count, atom *boxes,
                                   double tolerance, long excludedcount, atom *excluded, long edge);
// The topmost box containing the point, else the nearest one outside (the earliest on equal distances,
// none beyond 100,000 units); null when none. The view may be null (patching rectangles).
long jpatcher_nearestbox(object *patcher, object *view, long count, atom *boxes, t_jbox **box, double x, double y);
// The box next to the reference box in the direction, in-line boxes first; count 0: all boxes. Null when
// none lies that way or the direction is not 1 to 4.
long jpatcher_findnextbox(object *patcher, object *view, t_jbox *reference, long direction, long count, atom *boxes,
                          t_jbox **next);
// The first cord answering "hittest" with a part >= 0 for the 5-unit square around the point; the cord
// and part are left as they were when none does.
long jpatcher_hittest_line(object *patcher, object *view, object **cord, long *part, double x, double y);
// The enclosing rectangle of the boxes (count 0: all; an empty patcher spans 0 0 0 0) as the view shows
// them, hidden ones left out, with the drawn extent of the cords between them (when the cord views are
// there to draw them) unless JPATCHER_SPAN_NOLINES is set or the view is in presentation (hidden cords
// left out in a locked view).
long jpatcher_boxspan_flags(object *patcher, object *view, long count, atom *boxes, long flags, t_rect *span);
// A nearly vertical straight cord attached to the box, to align the box with it while the boxes are
// moved: the caller starts *index at -1, which stays -1 when no cord qualifies (mode 1 passes over cords
// on the box's last inlet or outlet, mode 3 those on index 0, unless anyindex is set).
long jpatcher_snapobjecttoconnection(object *patcher, t_jbox *box, long count, atom *moving, long mode, long anyindex,
                                     double tolerance, long *index, double *ownx, double *owny, long *isinlet,
                                     double *otherx, double *othery);
// Snaps each coordinate given to the patcher's grid ("gridsize", horizontal and vertical), a half going
// away from zero; a grid size of 0 or less leaves that coordinate alone, and a null patcher everything.
void jpatcher_snappointtogrid(object *patcher, double *x, double *y);
// patcher_boxname, the box's scripting name, is exported (vorl/jpatcher_edits.h).

// Filters.
long jpatcher_rectintersectsboxrect(object *patcher, const t_rect *rect, symbol *kind, long *count, atom *boxes);
// Boxes whose outlet of that index may feed some inlet of the target; boxes whose inlet of that index may
// take a cord from some outlet of the source.
long jpatcher_outletcanconnect(object *patcher, t_jbox *target, long outlet, long *count, atom *boxes);
long jpatcher_inletcanconnect(object *patcher, t_jbox *source, long inlet, long *count, atom *boxes);
// By the bottom edge (the top with usetop) of the patching rectangle: with above, y > edge; else edge >= y.
long jpatcher_boxverticalposition(object *patcher, long above, long usetop, long *count, atom *boxes, double y);
// Boxes with an inlet that may take the source outlet's cord (an outlet that may feed the destination
// inlet) whose centre lies strictly on the reference point's side of both lines.
long jpatcher_hasconnectableinletbetweenlines(object *patcher, object *view, t_jbox *source, long outlet, long *count,
                                              atom *boxes, t_pt reference, t_pt a1, t_pt a2, t_pt b1, t_pt b2);
long jpatcher_hasconnectableoutletbetweenlines(object *patcher, object *view, t_jbox *destination, long inlet,
                                               long *count, atom *boxes, t_pt reference, t_pt a1, t_pt a2, t_pt b1,
                                               t_pt b2);
// Boxes whose attribute value passes: operator 0 equal atoms, 1 value >= the given one, -1 value < it;
// negate inverts. A box whose attribute cannot be read is dropped.
long jpatcher_queryattr(object *patcher, symbol *attr, long op, long negate, long valuecount, atom *values,
                        long *count, atom *boxes);
// Boxes that have a method of that name.
long jpatcher_understands(object *patcher, symbol *message, long *count, atom *boxes);
// Rewrites the boxes in drawing order, front first or back first.
long jpatcher_sortboxes_byzorder(object *patcher, long frontfirst, long count, atom *boxes);
