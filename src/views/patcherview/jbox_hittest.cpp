// jbox_hittest.cpp: the box and patcher hit tests. A patcher search tries the boxes from the one nearest
// the point outwards, so that a point just outside a box still finds the zones reaching beyond its edge
// and a box missed in front lets the point fall through to the one behind; boxes farther away than any
// box can be hit are never tried, so that a miss costs one pass over the boxes instead of one per box.
// That pass reads the view's packed copy of the boxes' rectangles, and only the boxes within reach.
#include "views/canvas/jbox_hittest.h"

#include <algorithm>
#include <cmath>
#include <span>
#include <utility>
#include <vector>

#include "kernel/base/method_cast.h"
#include "kernel/base/owned_atoms.h"
#include "patcher/cords/jbox_ioplacement.h"
#include "patcher/boxes/jbox_redraw.h"
#include "patcher/model/jpatcher.h"
#include "prefs/preferences/builtin_preferences.h"
#include "views/patchercomponent/patchercomponent.h"
#include "views/boxview/jboxview.h"
#include "views/patcherview/patcherview.h"
#include "views/patcherview/patcherview_selection.h"
#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/message.h"
#include "vorl/symbol.h"

namespace {

// The modifier bit of the Option key, the only one the box test reads.
constexpr long kOptionModifier = 8;
// The zones of inlets and outlets grow by this much in x and y (less above 125 % zoom).
constexpr double kZoneGrowthX = 4.0, kZoneGrowthY = 3.0;
// Around a selected box of an unlocked view, and around every box with "autolockunselected", a margin
// counts as the box.
constexpr double kSelectedMargin = 3.0, kAutolockMargin = 6.0;
// With cords prioritised an outlet zone still reaches this far below the box.
constexpr double kOutletClipBelow = 1.0;
// No box farther than this (squared, canvas units) from the point is tried, as the nearest box search
// finds none beyond it.
constexpr double kFarthestBox2 = 1e10;

symbol *sym_autolockunselected() { static symbol *const s = gensym("autolockunselected"); return s; }
symbol *sym_unlockedinteraction() { static symbol *const s = gensym("unlockedinteraction"); return s; }

bool has_method(object *o, const char *name) { return o && zgetfn(o, gensym(name)); }

struct Modes {
    bool locked = false, presentation = false, autolock = false;
};

Modes modes_of(object *view)
{
    if (!view)
        return {};
    return {object_attr_getchar(view, sym_unlockedinteraction()) != 0 || patcherview_get_locked(view) != 0,
            patcherview_get_presentation(view) != 0, object_attr_getlong(view, sym_autolockunselected()) != 0};
}

// A box that keeps its inlets, outlets and frame under "autolockunselected": one that ignores clicks,
// one whose object says so, or one whose object takes no mouse press.
bool exempt_from_autolock(t_jbox *box, object *o)
{
    static symbol *const noautolock = gensym("noautolockunselected");
    if (box->ignoreclick)
        return true;
    if (has_method(o, "noautolockunselected"))
        return object_method(o, noautolock) != nullptr;
    return !has_method(o, "mousedown") && !has_method(o, "mt_mousedown");
}

// The inlet or outlet whose grown zone holds p (box coordinates); -1 when none does.
long iolet_at(t_jbox *box, bool outlets, double gx, double gy, bool clip, double height, t_pt p)
{
    const long n = outlets ? jbox_numoutlets(box) : jbox_numinlets(box);
    for (long i = 0; i < n; ++i) {
        t_rect r{};
        if (jbox_ioplacement(box, 0, i, &r, nullptr, outlets ? 1 : 0) != 0)
            continue;
        r = {r.x - gx / 2, r.y - gy / 2, r.width + gx, r.height + gy};
        if (clip && !outlets && r.y < 0) {
            r.height += r.y;
            r.y = 0;
        }
        if (clip && outlets && r.y + r.height > height + kOutletClipBelow)
            r.height = height + kOutletClipBelow - r.y;
        if (jgraphics_ptinrect(p, r))
            return i;
    }
    return -1;
}

void set_outputs(t_hittest_result *part, uint64_t *index, t_hittest_result value, uint64_t at = 0)
{
    if (part)
        *part = value;
    if (index && (value == HitTestInlet || value == HitTestOutlet))
        *index = at;
}

// The square of the distance from the point to the rectangle; 0 inside it.
double distance2(const t_rect &r, t_pt p)
{
    const auto gap = [](double v, double low, double high) { return v < low ? low - v : v > high ? v - high : 0.0; };
    const double dx = gap(p.x, r.x, r.x + r.width), dy = gap(p.y, r.y, r.y + r.height);
    return dx * dx + dy * dy;
}

// The boxes a search over the view's boxes refuses: hidden boxes, boxes that ignore clicks, background
// boxes of a background-locked patcher and, in presentation, boxes outside it.
uint8_t refused_by_hittest(object *patcher, bool presentation)
{
    using vorl::views::BoxIndex;
    const bool bglocked = reinterpret_cast<const _jpatcher *>(patcher)->bglocked != 0;
    return BoxIndex::Hidden | BoxIndex::IgnoreClick | (bglocked ? BoxIndex::Background : 0) |
           (presentation ? BoxIndex::OutsidePresentation : 0);
}

// jpatcher_nearestbox's test: right and bottom edges outside.
bool contains(const t_rect &r, t_pt p) { return p.x >= r.x && p.x < r.x + r.width && p.y >= r.y && p.y < r.y + r.height; }

}  // namespace

void jbox_hittest(t_jbox *box, object *view, long modifiers, t_hittest_result *part, uint64_t *index, t_pt pt)
{
    if (!box)
        return;
    const Modes m = modes_of(view);
    object *o = jbox_getobject(box);
    const bool exempt = m.autolock ? exempt_from_autolock(box, o) : box->ignoreclick != 0;
    const bool clip = (vorl::prefs::prioritizepatchlines() != 0) != ((modifiers & kOptionModifier) != 0);
    const double z = view ? patcherview_get_zoomfactor(view) : 1.0;
    const double gx = z > 1.25 ? kZoneGrowthX - (z - 1) : kZoneGrowthX;
    const double gy = z > 1.25 ? kZoneGrowthY - (z - 1) : kZoneGrowthY;

    t_rect r{};
    jbox_get_rect_for_view(box, view, &r);
    const t_pt p{pt.x - r.x, pt.y - r.y};
    t_jboxdrawparams params{};
    jbox_getdrawparams(box, view, &params);
    double inletBand = params.inletheight + params.inletoffset;
    double outletBand = params.outletheight + params.outletoffset;
    const bool selected = view && patcherview_isboxselected(view, box);
    if (view && m.autolock && !exempt && !selected)
        inletBand = outletBand = 0;

    if (!m.locked && !m.presentation) {
        const bool top = p.y <= inletBand;
        if (top || p.y >= r.height - outletBand) {
            const long at = iolet_at(box, !top, gx, gy, clip, r.height, p);
            if (at >= 0)
                return set_outputs(part, index, top ? HitTestInlet : HitTestOutlet, static_cast<uint64_t>(at));
        }
    }
    if (p.x < 0 || p.y < 0 || p.x >= r.width || p.y >= r.height) {
        if (m.locked || !(selected || m.autolock))
            return set_outputs(part, index, HitTestNone);
        const double margin = m.autolock ? kAutolockMargin : kSelectedMargin;
        const bool near = jgraphics_ptinrect(p, {-margin, -margin, r.width + 2 * margin, r.height + 2 * margin});
        return set_outputs(part, index, near ? HitTestBox : HitTestNone);
    }
    if (!m.locked && m.autolock && jbox_get_jboxview(box)) {
        t_jbox *inner = nullptr;
        jboxview_hittest(box, view, part, &inner, index, p);
        if (!inner || inner->ignoreclick)
            set_outputs(part, index, HitTestBox);
        return;
    }
    // A patcher's own "hittest" searches its boxes; only other objects say where their content is solid.
    if (m.locked && has_method(o, "hittest") && !jpatcher_is_patcher(o)) {
        const auto fn = vorl::as_fn<long (*)(object *, object *, t_pt)>(zgetfn(o, gensym("hittest")));
        return set_outputs(part, index, fn(o, view, p) ? HitTestContent : HitTestNone);
    }
    if (!jgraphics_ptinroundedrect(p, params.cornersize, params.cornersize, {0, 0, r.width, r.height}))
        return set_outputs(part, index, HitTestNone);
    const bool content = m.locked || (m.autolock && !exempt);
    set_outputs(part, index, content ? HitTestContent : HitTestBox);
}

long jpatcher_hittest(object *patcher, object *view, t_hittest_result *part, t_jbox **box, uint64_t *index, t_pt pt)
{
    return vorl::views::hittest_within(patcher, view, part, box, index, pt, vorl::views::hit_reach(patcher));
}

long jboxview_hittest(t_jbox *box, object *view, t_hittest_result *part, t_jbox **found, uint64_t *index, t_pt pt)
{
    static symbol *const offset = gensym("offset");
    static symbol *const patchersym = gensym("patcher");
    for (;;) {
        object *inner = vorl::views::jboxview_find_containedview(box, view);
        if (part)
            *part = HitTestNone;
        if (found)
            *found = nullptr;
        if (index)
            *index = 0;
        if (!inner)
            return 0;
        vorl::owned_atoms off;
        if (object_attr_getvalueof(&box->b_ob, offset, &off.ac, &off.av) == 0 && off.ac >= 2)
            pt = {pt.x - atom_getfloat(off.av), pt.y - atom_getfloat(off.av + 1)};
        object *shown = object_attr_getobj(inner, patchersym);
        if (!shown)
            return 0;
        t_jbox *hit = nullptr;
        jpatcher_hittest(shown, inner, part, &hit, index, pt);
        if (found)
            *found = hit;
        if (!hit || !jbox_get_jboxview(hit))
            return 0;
        t_rect r{};
        jbox_get_rect_for_view(hit, inner, &r);
        pt = {pt.x - r.x, pt.y - r.y};
        box = hit;
        view = inner;
    }
}

void jpatcher_register_hittest(vorlclass *c)
{
    class_addmethod(c, vorl::as_method(jpatcher_hittest), "hittest", AT_DIRECT, 0);
}

namespace vorl::views {

double hit_reach(object *patcher)
{
    const auto *p = reinterpret_cast<const _jpatcher *>(patcher);
    if (!p)
        return kAutolockMargin;
    // An inlet is centred on the top edge moved by its offset, an outlet on the bottom edge likewise; the
    // growth and the clip below add to that.
    const double in = std::abs(p->inletoffset) + p->inletheight / 2.0;
    const double out = std::abs(p->outletoffset) + p->outletheight / 2.0;
    return std::max(kAutolockMargin, std::max(in, out) + kZoneGrowthX / 2 + kOutletClipBelow);
}

long hittest_within(object *patcher, object *view, t_hittest_result *part, t_jbox **box, uint64_t *index, t_pt pt,
                    double reach)
{
    if (!patcher || !view)
        return -1;
    PatcherComponent *pc = reinterpret_cast<_patcherview *>(view)->patchercomponent;
    if (!pc || pc->getPatcher() != patcher)
        return -1;
    set_outputs(part, index, HitTestNone);
    if (index)
        *index = 0;
    if (box)
        *box = nullptr;
    // The boxes are tried as the nearest box to the point is found again and again among those left: the
    // boxes holding the point front first, then the others by distance, the earlier in the patcher on a
    // tie. The zones and margins are rectangles around the box: a corner of one lies reach·√2 from it.
    const double reach2 = std::min(std::isinf(reach) ? reach : 2 * reach * reach, kFarthestBox2);
    // One unit more than the reach keeps rounding from passing over a box at its very edge.
    const double slack = std::sqrt(reach2) + 1.0;
    const bool presentation = patcherview_get_presentation(view) != 0;
    const BoxIndex &boxes = pc->getBoxIndex();
    const std::span<const t_rect> rects = boxes.rects(presentation);
    const std::span<const uint8_t> flags = boxes.flags();
    const uint8_t refused = refused_by_hittest(patcher, presentation);
    std::vector<size_t> under;
    std::vector<std::pair<double, size_t>> near;
    for (size_t i : boxes.near({pt.x - slack, pt.y - slack, 2 * slack, 2 * slack}, presentation)) {
        const t_rect &r = rects[i];
        if (flags[i] & refused)
            continue;
        if (contains(r, pt))
            under.push_back(i);
        else if (const double d2 = distance2(r, pt); d2 <= reach2 && d2 < kFarthestBox2)
            near.emplace_back(d2, i);
    }
    std::sort(near.begin(), near.end());
    std::vector<size_t> order(under.rbegin(), under.rend());
    for (const auto &[d2, i] : near)
        order.push_back(i);
    for (size_t i : order) {
        t_jbox *candidate = boxes.entry(i).box;
        t_hittest_result hit = HitTestNone;
        uint64_t at = 0;
        jbox_hittest(candidate, view, 0, &hit, &at, pt);
        if (hit != HitTestNone) {
            set_outputs(part, index, hit, at);
            if (box)
                *box = candidate;
            return 0;
        }
    }
    return 0;
}

}  // namespace vorl::views
