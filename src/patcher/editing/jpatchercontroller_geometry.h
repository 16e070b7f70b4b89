// jpatchercontroller_geometry.h: the controller's edits of where boxes lie: setting a rectangle, the end
// of a drag, fixing widths, lining up, aligning and distributing. Each records its undo as "setboxrect"
// calls, merged so that one command keeps per box and rectangle kind its first rectangle to undo and
// its last to do.
#pragma once

#include "patcher/controller/undoable_command.h"
#include "vorl/jpatcher_api.h"

// Flag bits of "setboxrect": open a transaction and record the old rectangle; scale the font size with
// the box.
enum { SETBOXRECT_RECORD = 1, SETBOXRECT_SCALEFONT = 2 };

// "setboxrect" (kind, flags, box, x, y, width, height): sets the box's rectangle of that kind; fewer than
// 7 atoms give -1. Without SETBOXRECT_RECORD the caller holds a transaction open.
long jpatchercontroller_setboxrect_imp(object *controller, symbol *s, long argc, atom *argv);
long jpatchercontroller_setboxrect(object *controller, long flags, t_jbox *box, symbol *kind, const t_rect *rect);
// "moveboxes" (kind, dx, dy, boxes): the patcher moves them; records nothing. -1 for fewer than 4 atoms
// or wrong types.
long jpatchercontroller_moveboxes_imp(object *controller, symbol *s, long argc, atom *argv);
long jpatchercontroller_moveboxes(object *controller, long count, atom *boxes, symbol *kind, double dx, double dy);
// The end of a drag of one box, inside the drag's transaction (-1 without one): the rectangle (and a
// font size that changed) it had when the drag began to undo, its present ones to do.
long jpatchercontroller_finishmoveorsizebox(object *controller, t_jbox *box, symbol *kind, const t_rect *old,
                                            double oldfontsize);
// Records each box's present rectangle of the kind into a list of the open command, the first recorded
// state of a box staying in the undo list. -1 without a transaction.
long jpatchercontroller_dosaveboxrects(object *controller, undoable_list list, symbol *kind, long count, atom *boxes);
// "fixwidth" (kind or view, boxes): each box fits its width, as one step.
long jpatchercontroller_fixwidth_imp(object *controller, symbol *s, long argc, atom *argv);
// Fits one box: through the view's rectangle kind, else its patching rectangle and, in presentation, its
// presentation rectangle.
void jpatchercontroller_dofixwidth(t_jbox *box, object *view);
// "alignboxes" (kind, at least two boxes): the boxes take one y when they spread wider than tall (the
// leftmost's), else one x (the topmost's).
long jpatchercontroller_alignboxes_imp(object *controller, symbol *s, long argc, atom *argv);
// "alignboxes_specific" (kind, mode, at least two boxes): "align_left", "align_center", "align_right",
// "align_top", "align_middle" or "align_bottom" of their bounding box.
long jpatchercontroller_alignboxes_specific_imp(object *controller, symbol *s, long argc, atom *argv);
// "distribute" (kind, mode, at least three boxes): "distribute_horizontally" or "distribute_vertically",
// equal gaps from the first box in position order (no gap when the boxes are larger than their span).
long jpatchercontroller_distribute_imp(object *controller, symbol *s, long argc, atom *argv);
