// jpatchline_path.cpp: moving a middle segment of a cord. A segment drawn straight across or down stays
// so while it is dragged, unless the caller frees it.
#include "patcher/cords/jpatchline_path.h"

#include <initializer_list>

#include "patcher/cords/jpatchline.h"
#include "vorl/atom.h"

long jpatchline_movesegment(_jpatchline *x, long segment, double dx, double dy, long free)
{
    const int64_t n = x && x->trail ? x->trail->count : 0;
    if (segment < 1 || segment > n - 1)
        return -1;
    t_pt &a = x->trail->points[segment - 1];
    t_pt &b = x->trail->points[segment];
    if (!free) {
        if (a.x == b.x)
            dy = 0;
        else if (a.y == b.y)
            dx = 0;
    }
    for (t_pt *m : {&a, &b}) {
        m->x += dx;
        m->y += dy;
    }
    jpatchline_notifychanged(x);
    return 0;
}

long jpatchline_movesegment_typed(_jpatchline *x, symbol *, long argc, atom *argv, atom *rv)
{
    if (argc < 3 || !argv)
        return -1;
    const long answer = jpatchline_movesegment(x, static_cast<long>(atom_getlong(argv)), atom_getfloat(argv + 1),
                                               atom_getfloat(argv + 2), argc > 3 ? static_cast<long>(atom_getlong(argv + 3)) : 0);
    if (rv)
        atom_setlong(rv, answer);
    return answer;
}
