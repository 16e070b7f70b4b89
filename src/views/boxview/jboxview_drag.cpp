// jboxview_drag.cpp: dragging with Command and Shift held moves the contents of a box's contained
// view: the drag changes the box's "offset", and the clue bar shows the offset as it goes.
#include <cstdio>

#include "prefs/translation/translation.h"
#include "views/boxview/jboxview.h"
#include "views/boxview/jboxview_record.h"
#include "views/glue/interface_clue.h"
#include "vorl/attribute.h"
#include "vorl/jmouse.h"
#include "vorl/symbol.h"

namespace vorl::views {

namespace {

constexpr long kCommand = 0x1, kShift = 0x2;

// The record of a box that shows a contained view in that outer view, else null.
t_jboxview *dragged(t_jbox *box, object *view)
{
    if (!jboxview_display_containingview(box) || !jboxview_find_containedview(box, view))
        return nullptr;
    return jboxview_record(box);
}

}  // namespace

void jboxview_mousedown(t_jbox *box, object *view, long modifiers, t_pt point)
{
    t_jboxview *x = dragged(box, view);
    if (!x || (modifiers & (kCommand | kShift)) != (kCommand | kShift))
        return;
    const bool locked = object_attr_getchar(view, gensym("locked")) != 0;
    if (locked ? x->lockeddragscroll != 1 : x->lockeddragscroll == 2)
        return;
    x->lastx = point.x;
    x->lasty = point.y;
    x->dragging = 1;
    jmouse_setcursor(view, &box->b_ob, JMOUSE_CURSOR_DRAGGINGHAND);
}

void jboxview_mousedrag(t_jbox *box, object *view, t_pt point)
{
    t_jboxview *x = dragged(box, view);
    if (!x || !x->dragging)
        return;
    double offset[2]{x->offset[0] + point.x - x->lastx, x->offset[1] + point.y - x->lasty};
    object_attr_setdouble_array(box, gensym("offset"), 2, offset);
    char text[96];
    std::snprintf(text, sizeof text, "X Offset %ld, Y Offset %ld", static_cast<long>(x->offset[0]),
                  static_cast<long>(x->offset[1]));
    interface_clue_writetext(0, 0, str_tr("Move bpatcher Contents"), text);
    x->lastx = point.x;
    x->lasty = point.y;
}

void jboxview_mouseup(t_jbox *box, object *view)
{
    t_jboxview *x = jboxview_record(box);
    if (!x || !x->dragging)
        return;
    jmouse_setcursor(view, &box->b_ob, JMOUSE_CURSOR_ARROW);
    x->dragging = 0;
}

}  // namespace vorl::views
