// jpatchline_drawpath.cpp: building a cord's drawing path. A cord without midpoints is one curve whose
// bow grows with the cord's length and height; a segmented cord is a polyline with rounded corners whose
// first and last pieces bow only while the cord is pending. A connection animation moves a loose end and
// then lets the cord wiggle; switching curved cords on or off wiggles every cord.
#include "views/patchline/jpatchline_drawpath.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "graphics/context/jgraphics_juce.h"
#include "patcher/cords/jpatchline.h"
#include "patcher/model/jpatcher.h"
#include "views/animator/jpatcheranimator.h"
#include "vorl/eventcontext.h"
#include "vorl/qelem.h"
#include "vorl/sched.h"

namespace {

bool g_curved = false;
_jpatchlineanimator *g_animator = nullptr;

constexpr int kAnimatorHz = 50;
constexpr int64_t kStartupContext = 1;
constexpr long kShift = 2;

// The process's cord animator, made on first use.
_jpatchlineanimator *animator()
{
    if (!g_animator)
        g_animator = jpatchlineanimator_new();
    return g_animator;
}

bool curve_animating() { return g_animator && g_animator->start > 0 && g_animator->phase >= 0 && g_animator->phase < 1; }

bool pending(const _jpatchline *x) { return !x->box1 || !x->box2; }

int64_t midpoint_count(const _jpatchline *x) { return x->trail ? x->trail->count : 0; }

// The wiggle progress p and the loose end's travel t of the present moment; plain when nothing animates.
struct Motion {
    double p = 1;
    double t = 1;
    bool plain = true;
};

Motion motion_of(const _jpatchline *x)
{
    Motion m;
    if (curve_animating()) {
        m.p = g_animator->phase;
        m.plain = false;
    } else if (const jpatchline_animation *a = x->animation) {
        m.plain = false;
        if (a->freewhendone) {
            m.t = a->progress;
        } else if (a->progress < a->split) {
            m.t = a->progress / a->split;
        } else {
            m.p = 1 - a->split > 0 ? (a->progress - a->split) / (1 - a->split) : 1;
        }
    }
    return m;
}

// Both ends of the cord where its boxes put them, each read once for the whole path: finding an end
// places the box's inlet or outlet.
struct Ends {
    t_pt start{}, end{};
    bool hasStart = false, hasEnd = false;
};

Ends ends_of(_jpatchline *x)
{
    Ends e;
    e.hasStart = jpatchline_getstartpoint(x, &e.start.x, &e.start.y) == 0;
    e.hasEnd = jpatchline_getendpoint(x, &e.end.x, &e.end.y) == 0;
    return e;
}

// An end of the cord, moved along its travel when the animation carries it (from the other end when it
// has no point of its own); false when the cord has no point at all for it.
bool end_of(const _jpatchline *x, const Ends &ends, bool start, double t, t_pt &point)
{
    const bool own = start ? ends.hasStart : ends.hasEnd;
    const bool other = start ? ends.hasEnd : ends.hasStart;
    point = start ? ends.start : ends.end;
    const jpatchline_animation *a = x->animation;
    const bool travels = a && (start ? a->animatestart : a->animateend);
    if (!travels)
        return own;
    if (!own && !other)
        return false;
    if (!own)
        point = start ? ends.end : ends.start;
    point = {point.x * t + a->fromx * (1 - t), point.y * t + a->fromy * (1 - t)};
    return true;
}

// The off-screen context every cord of the thread builds its path in: a context of its own for each
// cord cost more to make than the path. Each path is taken out of it whole, leaving it empty.
t_jgraphics *path_context()
{
    struct Context {
        t_jgraphics *g = jgraphics_create(nullptr);
        ~Context() { jgraphics_destroy(g); }
    };
    thread_local const Context context;
    return context.g;
}

void add_piece(t_jgraphics *g, bool curve, double c, double p, const t_pt &from, const t_pt &to)
{
    if (curve)
        jpatchline_curveto(g, c, p, from.x, from.y, to.x, to.y);
    else
        jgraphics_line_to(g, to.x, to.y);
}

}  // namespace

bool jpatchline_curved() { return g_curved; }

double jpatchline_strokewidth(const _jpatchline *x)
{
    const double w = x->patcher ? x->patcher->cordthickness : 3.0;
    return w > 1 ? w - 1 : w;
}

void jpatchline_curveto(t_jgraphics *g, double c, double p, double x1, double y1, double x2, double y2)
{
    const double dx = x2 - x1;
    const double dy = y2 - y1;
    const double length = std::hypot(dx, dy);
    if (p == 1 && dx == 0) {
        jgraphics_line_to(g, x2, y2);
        return;
    }
    const double shortening = length < 100 ? length / 100 : 1;
    c *= shortening;
    p = std::max(p, 0.0);
    const double wiggle = p < 1 ? 25 * std::exp(-1.5 * p) * std::sin(4 * std::numbers::pi * p) * shortening : 0;
    const double height = std::fabs(dy) <= 50 ? 1 : 1 + 0.8 * std::min(140.0, std::fabs(dy) - 50) / 140;
    c *= height;
    t_pt k1{x1, y1 + 100 * c};
    t_pt k2{x1, y1 - 100 * c};
    if (length > 0) {
        k1 = {x1 - wiggle * dy / length, y1 + wiggle * dx / length + 100 * c};
        k2 = {x2 + wiggle * dy / length, y2 - wiggle * dx / length - 100 * c};
    }
    // An end above its start: the controls lean toward each other's side so that the cord loops round.
    if (y1 > y2) {
        const double m = std::min({30.0, 2 * c * std::fabs(dx), y1 - y2});
        const double toward = x2 > x1 ? m : -m;
        k1.x += toward;
        k2.x -= toward;
    }
    jgraphics_curve_to(g, k1.x, k1.y, k2.x, k2.y, x2, y2);
}

void jpatchline_updatepath(_jpatchline *x)
{
    t_jgraphics *g = path_context();
    if (!g)
        return;
    jgraphics_new_path(g);
    const Motion m = motion_of(x);
    const int64_t n = midpoint_count(x);
    double c = x->patcher ? x->patcher->cordcurvature : 0.3;
    x->pathcurvature = c;
    const Ends ends = ends_of(x);
    if (n == 0) {
        const double height = std::fabs(ends.end.y - ends.start.y);
        // A nearly flat cord bows less, down to half at no height.
        if (std::fabs(ends.end.x - ends.start.x) > 20 && height < 20)
            c -= c * (20 - height) / 40;
    }
    const bool k = m.plain ? g_curved : true;
    x->pathcurved = k ? 1 : 0;
    const bool bow_ends = pending(x) && x->straightthresh == 0;
    jpatchline_freepath(x);
    t_pt start{};
    if (end_of(x, ends, true, m.t, start)) {
        jgraphics_move_to(g, start.x, start.y);
        t_pt last = start;
        for (int64_t i = 0; i < n; ++i) {
            const t_pt &mid = x->trail->points[i];
            add_piece(g, k && i == 0 && bow_ends, c, m.p, last, mid);
            last = mid;
        }
        t_pt end{};
        if (end_of(x, ends, false, m.t, end))
            add_piece(g, k && (n == 0 || (n == 1 && bow_ends)), c, m.p, last, end);
        else if (n > 0)
            jgraphics_ellipse(g, last.x - 2, last.y - 2, 4, 4);
    }
    jgraphics_path_roundcorners(g, k ? c * 50 : 3);
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    jgraphics_fill_extents(g, &x1, &y1, &x2, &y2);
    const double margin = pending(x) ? 3 : 2;
    x->bounds = {x1 - margin, y1 - margin, x2 - x1 + 2 * margin, y2 - y1 + 2 * margin};
    x->path = jgraphics_copy_path(g);
    jgraphics_new_path(g);
}

t_jpath *jpatchline_getpath(_jpatchline *x)
{
    if (x && !x->path)
        jpatchline_updatepath(x);
    return x ? x->path : nullptr;
}

t_jpath *jpatchline_getstrokedpath(_jpatchline *x)
{
    if (x && !x->strokedpath)
        if (t_jpath *path = jpatchline_getpath(x))
            x->strokedpath = jgraphics_path_createstroked(path, jpatchline_strokewidth(x), JGRAPHICS_LINE_JOIN_MITER,
                                                          JGRAPHICS_LINE_CAP_ROUND);
    return x ? x->strokedpath : nullptr;
}

void jpatchline_getbounds(_jpatchline *x, t_rect *bounds)
{
    if (!x || !bounds)
        return;
    *bounds = jpatchline_getpath(x) ? x->bounds : t_rect{};
}

bool jpatchline_pathstale(_jpatchline *x)
{
    const double curvature = x->patcher ? x->patcher->cordcurvature : 0.3;
    return x->pathcurvature != curvature || (x->pathcurved != 0) != g_curved || curve_animating() || x->animation;
}

long jpatchline_attrget_patchline_curved(object *, void *, long *argc, atom **argv)
{
    char alloc = 0;
    if (atom_alloc(argc, argv, &alloc))
        return -1;
    atom_setlong(*argv, g_curved ? 1 : 0);
    return 0;
}

long jpatchline_attrset_patchline_curved(object *, void *, long argc, atom *argv)
{
    const bool on = argc > 0 && argv && atom_getlong(argv) != 0;
    const double duration = (jkeyboard_getcurrentmodifiers() & kShift) ? 2500 : on ? 1000 : 500;
    _jpatchlineanimator *a = animator();
    g_curved = on;
    const eventcontext *context = eventcontext_get();
    if (!a || (context && context->kind == kStartupContext))
        return 0;
    a->start = systimer_gettime();
    a->phase = 0;
    a->duration = duration;
    const double elapsed = systimer_gettime() - a->start;
    if (elapsed < duration) {
        a->phase = elapsed / duration;
        a->timer->startTimerHz(kAnimatorHz);
    } else {
        a->phase = 1;
        a->start = 0;
    }
    qelem_set(a->repaintQelem);
    return 0;
}
