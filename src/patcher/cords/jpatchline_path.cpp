// jpatchline_path.cpp: the path of a cord through its midpoints as the editing code changes it, and the
// attaching of the loose end of a cord being dragged.
#include "patcher/cords/jpatchline_path.h"

#include <algorithm>
#include <cmath>

#include "kernel/base/method_cast.h"
#include "patcher/cords/jpatchline.h"
#include "patcher/model/jpatcher.h"
#include "patcher/model/jpatcher_lookup.h"
#include "vorl/class.h"

std::vector<t_pt> jpatchline_pathpoints(_jpatchline *x)
{
    std::vector<t_pt> points;
    if (!x)
        return points;
    t_pt start{}, end{};
    jpatchline_getstartpoint(x, &start.x, &start.y);
    jpatchline_getendpoint(x, &end.x, &end.y);
    points.push_back(start);
    if (x->trail)
        points.insert(points.end(), x->trail->points, x->trail->points + x->trail->count);
    points.push_back(end);
    return points;
}

long jpatchline_getbounds(_jpatchline *x, t_rect *bounds)
{
    if (!x || !bounds)
        return -1;
    // Read in place rather than through the path's points: spans take the bounds of every cord.
    t_pt start{}, end{};
    jpatchline_getstartpoint(x, &start.x, &start.y);
    jpatchline_getendpoint(x, &end.x, &end.y);
    double left = std::min(start.x, end.x), top = std::min(start.y, end.y);
    double right = std::max(start.x, end.x), bottom = std::max(start.y, end.y);
    for (int64_t i = 0; x->trail && i < x->trail->count; ++i) {
        const t_pt &p = x->trail->points[i];
        left = std::min(left, p.x);
        top = std::min(top, p.y);
        right = std::max(right, p.x);
        bottom = std::max(bottom, p.y);
    }
    *bounds = {left, top, right - left, bottom - top};
    return 0;
}

long jpatchline_movesegment(_jpatchline *x, long segment, double px, double py)
{
    const std::vector<t_pt> points = jpatchline_pathpoints(x);
    if (!x || segment < 0 || segment + 1 >= static_cast<long>(points.size()))
        return -1;
    const t_pt a = points[static_cast<size_t>(segment)];
    const t_pt b = points[static_cast<size_t>(segment) + 1];
    const bool across = std::abs(b.x - a.x) >= std::abs(b.y - a.y);
    // Path point i is midpoint i - 1; the first and last path points are the ends.
    for (long i : {segment, segment + 1}) {
        if (i < 1 || i > static_cast<long>(x->trail ? x->trail->count : 0))
            continue;
        t_pt &m = x->trail->points[i - 1];
        (across ? m.y : m.x) = across ? py : px;
    }
    jpatchline_notifychanged(x);
    return 0;
}

long jpatchline_attachend(_jpatchline *x, object *target, long iolet)
{
    if (!x || !target || iolet < 0 || (x->box1 && x->box2) || (!x->box1 && !x->box2))
        return -1;
    t_jbox *box = jpatcher_getjboxfromobj(x->patcher, target);
    if (!box)
        box = reinterpret_cast<t_jbox *>(target);
    const std::vector<void *> boxes = jpatcher_listitems(x->patcher->boxes);
    if (std::find(boxes.begin(), boxes.end(), box) == boxes.end())
        return -1;
    const bool destination = !x->box2;
    if (destination && !box->bogus && !jbox_getinlet(box, iolet))
        return -1;
    if (destination) {
        x->box2 = box;
        x->inletnum = iolet;
    } else if (box->bogus || iolet < jbox_numoutlets(box)) {
        x->box1 = box;
        x->outletnum = iolet;
    } else {
        return -1;
    }
    if (jpatchline_completeconnection(x) != 0) {
        (destination ? x->box2 : x->box1) = nullptr;
        (destination ? x->inletnum : x->outletnum) = -1;
        return -1;
    }
    jpatchline_notifychanged(x);
    return 0;
}

void jpatchline_path_addmethods(vorlclass *c)
{
    using vorl::as_method;
    class_addmethod(c, as_method(jpatchline_movesegment), "movesegment", AT_LONG, AT_FLOAT, AT_FLOAT, 0);
    class_addmethod(c, as_method(jpatchline_attachend), "completeconnection", AT_OBJECT, AT_LONG, 0);
}
