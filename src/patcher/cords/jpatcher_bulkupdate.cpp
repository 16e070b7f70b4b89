// jpatcher_bulkupdate.cpp: cords follow their boxes. Updating a cord renumbers its ends, lets the source
// re-sort the outlet when the destination moved (an outlet sends to its destinations by their places),
// re-applies the straightened ends and tells the views once. One box move reads the cords at the box
// from the patcher's index of cords; a bulk update turns n moves into one pass, at its end.
#include "patcher/cords/jpatcher_bulkupdate.h"

#include "patcher/cords/jpatchline.h"
#include "patcher/model/jpatcher.h"
#include "patcher/model/jpatcher_cordindex.h"
#include "patcher/model/jpatcher_lookup.h"
#include "patcher/model/jpatcher_marks.h"
#include "patcher/model/jpatchline_record.h"
#include "vorl/commonsyms.h"
#include "vorl/message.h"
#include "vorl/symbol.h"

namespace {

void update_cord(_jpatchline *x, bool destination_moved)
{
    jpatchline_updateinletnum(x, 0);
    jpatchline_updateoutletnum(x, 0);
    if (destination_moved && x->outlet) {
        jbox_sort_outlet(x->box1, x->outlet);
        jpatchline_patchlineupdate(x, 2);
    }
    // The views hear of the cord once, below, whether or not an end was straightened.
    atom quiet;
    atom_setlong(&quiet, 0);
    atom result;
    object_method_typed(&x->ob, _common_symbols->s_straighten, 1, &quiet, &result);
    jpatchline_notifychanged(x);
}

long update_if_connected(void *cord, void *box)
{
    return jpatchline_updateifconnected_func(static_cast<object *>(cord), static_cast<t_jbox *>(box));
}

long update_if_marked(void *cord, void *) { return jpatchline_updateifboxmarked_func(static_cast<object *>(cord)); }

// The cords at the box follow it; the patcher's index of cords by box finds them without a pass over
// every cord.
void update_cords_at(_jpatcher *p, t_jbox *box)
{
    if (!p->cordsbysource) {
        linklist_funall(p->lines, update_if_connected, box);
        return;
    }
    for (_jpatchline *cord : p->cordsbysource->cordsAt(p->lines, box))
        update_cord(cord, cord->box2 == box);
}

}  // namespace

long jpatchline_updateifconnected_func(object *cord, t_jbox *box)
{
    auto *x = reinterpret_cast<_jpatchline *>(cord);
    if (x && box && (x->box1 == box || x->box2 == box))
        update_cord(x, x->box2 == box);
    return 0;
}

long jpatchline_updateifboxmarked_func(object *cord)
{
    auto *x = reinterpret_cast<_jpatchline *>(cord);
    if (!x || !x->patcher)
        return 0;
    const bool destination_marked = jpatcher_box_checktemp(x->patcher, x->box2) != 0;
    if (destination_marked || jpatcher_box_checktemp(x->patcher, x->box1))
        update_cord(x, destination_marked);
    return 0;
}

void jpatcher_boxmoved(_jpatcher *p, t_jbox *box)
{
    if (!p || !box || !p->lines)
        return;
    if (p->bulkupdate)
        jpatcher_box_settemp(p, box, 1);
    else
        update_cords_at(p, box);
}

void jpatcher_updatelines(_jpatcher *p)
{
    if (p)
        for (void *cord : jpatcher_listitems(p->lines))
            update_cord(static_cast<_jpatchline *>(cord), false);
}

void jpatcher_updatetallnewobj(t_jbox *box, _jpatcher *p)
{
    static symbol *const margins = gensym("updatetextmargins");
    if (!box || !p || object_classname(box) != _common_symbols->s_newobj)
        return;
    object_method(box, margins, p);
    t_rect r;
    if (jbox_get_patching_rect(box, &r) == 0)
        jbox_set_patching_rect(box, &r);
    if (p->lines)
        update_cords_at(p, box);
    jbox_redraw(box);
}

void jpatcher_beginbulkupdate(_jpatcher *p)
{
    // Without a level of its own (all are open) the bulk update defers nothing: moves update at once.
    if (!p || jpatcher_box_pushtemp(p) != 0)
        return;
    jpatcher_box_cleartemp(p);
    p->bulkupdate = 1;
}

void jpatcher_finishbulkupdate(_jpatcher *p)
{
    if (!p)
        return;
    if (p->lines)
        linklist_funall(p->lines, update_if_marked, nullptr);
    jpatcher_box_poptemp(p);
    p->bulkupdate = 0;
}
