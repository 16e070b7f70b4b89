// jpatcher_arrange.cpp: moving and sizing several boxes of a patcher at once; the midpoints of the cords
// between moved boxes move with them.
#include "patcher/editing/jpatcher_arrange.h"

#include <vector>

#include "kernel/base/method_cast.h"
#include "patcher/cords/jpatcher_connections.h"
#include "patcher/editing/jpatchercontroller_edits.h"
#include "patcher/model/jpatcher.h"
#include "patcher/model/jpatcher_lookup.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/symbol.h"

namespace {

// Moves the midpoints of the cords leaving each moved box for another moved box, once per cord.
void move_cords(_jpatcher *p, const std::vector<t_jbox *> &boxes, double dx, double dy)
{
    std::vector<atom> moved = vorl::patcher::object_atoms(boxes);
    const std::vector<void *> lines = jpatcher_listitems(p->lines);
    for (t_jbox *box : boxes) {
        jpatcher_linemove move{box, dx, dy, static_cast<long>(moved.size()), moved.data()};
        for (void *line : lines)
            jpatcher_offsetlines(static_cast<object *>(line), &move);
    }
}

// Serves both messages. The arguments are the rectangle's name, dx, dy and then the boxes, so the
// minimum of four leaves at least one box after the first three.
long arrange_boxes(_jpatcher *p, long argc, atom *argv, bool move)
{
    if (!p || argc < 4 || !argv)
        return -1;
    symbol *which = atom_getsym(argv);
    const double dx = atom_getfloat(argv + 1);
    const double dy = atom_getfloat(argv + 2);
    const std::vector<t_jbox *> boxes = vorl::patcher::named_boxes(p, argc - 3, argv + 3);
    long result = 0;
    for (t_jbox *box : boxes) {
        t_rect r;
        // A box that can't give a rectangle of this name is passed over and leaves the result as
        // it was.
        if (jbox_get_rect_for_sym(box, which, &r) != 0)
            continue;
        // With dx 5 and dy 3, a rectangle at (10, 20) sized 100 by 22 moves to (15, 23), or grows
        // to 105 by 25 in place. Negative values move left and up, or shrink.
        if (move) {
            r.x += dx;
            r.y += dy;
        } else {
            r.width += dx;
            r.height += dy;
        }
        // Each box overwrites the result, so an earlier failure is not kept and does not stop the
        // loop.
        result = jbox_set_rect_for_sym(box, which, &r);
    }
    // Sizing, or moving a rectangle of another name, leaves the midpoints where they are.
    if (move && which == _common_symbols->s_patching_rect)
        move_cords(p, boxes, dx, dy);
    return move ? result : 0;
}

// Does nothing; registering it below lets the patcher accept "plq_geometry" without effect.
void jpatcher_plq_geometry(_jpatcher *) {}

}  // namespace

long jpatcher_moveboxes(_jpatcher *p, symbol *, long argc, atom *argv) { return arrange_boxes(p, argc, argv, true); }

long jpatcher_sizeboxes(_jpatcher *p, symbol *, long argc, atom *argv) { return arrange_boxes(p, argc, argv, false); }

void jpatcher_snaptogrid_notify(_jpatcher *p) { jpatcher_patchernotify(p, _common_symbols->s_snaptogrid); }

void jpatcher_arrange_addmethods(vorlclass *c)
{
    using vorl::as_method;
    // The two AT_VARARGS methods take a symbol and an atom list, while the AT_DIRECT ones below
    // take just the patcher, so flag and signature must change together.
    class_addmethod(c, as_method(jpatcher_moveboxes), "moveboxes", AT_VARARGS, 0);
    class_addmethod(c, as_method(jpatcher_sizeboxes), "sizeboxes", AT_VARARGS, 0);
    class_addmethod(c, as_method(jpatcher_snaptogrid_notify), "snaptogrid_notify", AT_DIRECT, 0);
    class_addmethod(c, as_method(jpatcher_plq_geometry), "plq_geometry", AT_DIRECT, 0);
}
