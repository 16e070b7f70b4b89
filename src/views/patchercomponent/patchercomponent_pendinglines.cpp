// patchercomponent_pendinglines.cpp: the cords being drawn follow the mouse. Their loose ends move with
// it, the inlet (or outlet) they would reach is chosen among the boxes near the mouse and ahead of its
// movement, the listeners hear what the mouse is near, and a mouse event finds the cord under it.
#include <algorithm>
#include <cmath>
#include <vector>

#include "patcher/boxes/jbox_io.h"
#include "patcher/cords/jbox_ioplacement.h"
#include "patcher/cords/jpatcher_connections.h"
#include "patcher/cords/jpatchline.h"
#include "patcher/editing/jpatcher_spatial.h"
#include "views/box/boxcomponent.h"
#include "views/patchercomponent/patchercomponent.h"
#include "views/canvas/jbox_hittest.h"
#include "views/patchline/patchline_handle_component.h"
#include "views/patchline/patchlinecomponent.h"
#include "vorl/attribute.h"
#include "vorl/message.h"
#include "vorl/symbol.h"

namespace vorl::views {

namespace {

// The history is kept newest first, so ten points give a movement of at most nine steps, from
// back() to front().
constexpr size_t kMouseHistoryLength = 10;
// Boxes farther than this from the mouse are never candidates.
constexpr double kSearchHalfSide = 100;
// The prediction looks this far ahead of the movement, and needs a movement of at least 4 units.
constexpr double kPredictionReach = 200;
// This is 4 squared, compared with a squared distance to spare the root. It also keeps the length
// that predictionWedge divides by well above zero.
constexpr double kMinimumMovementSquared = 16;
constexpr double kDefaultGroupSpacing = 40;

t_pt pt(juce::Point<float> p) { return {p.x, p.y}; }

// The x of an inlet (outlet) of the box, relative to the box.
double ioletX(t_jbox *box, long index, bool outlet)
{
    t_rect r{};
    jbox_ioplacement(box, 0, index, &r, nullptr, outlet ? 1 : 0);
    return r.x;
}

// The wedge ahead of the movement from the oldest to the newest point of the history: its apex N, the
// far point Q the boxes must lie towards, and A and B on its two sides.
struct Wedge {
    t_pt n, q, a, b;
};

// The two points must differ, since the distance between them is a divisor. For a movement from
// (0, 0) to (10, 0) the result is n = (-40, 0), q = (160, 0), a = (-20, 200) and b = (-20, -200),
// so the sides open almost at right angles to the movement.
Wedge predictionWedge(t_pt newest, t_pt oldest)
{
    const double len = std::hypot(newest.x - oldest.x, newest.y - oldest.y);
    // Scaling from the oldest point puts p exactly kPredictionReach past the newest one: with a
    // length of 10, k is 21 and p lies 210 from the oldest point.
    const double k = (kPredictionReach + len) / len;
    const t_pt p{oldest.x + k * (newest.x - oldest.x), oldest.y + k * (newest.y - oldest.y)};
    // The angle is measured from straight up, and its squared sine and cosine blend two setbacks:
    // 50 for a horizontal movement, 30 for a vertical one, 40 for a diagonal.
    const double theta = std::atan2(p.x - newest.x, newest.y - p.y);
    const double back = 50 * std::sin(theta) * std::sin(theta) + 30 * std::cos(theta) * std::cos(theta);
    const double pn = std::hypot(p.x - newest.x, p.y - newest.y);
    // The apex sits behind the mouse, so boxes beside the pointer or just passed by it can still
    // fall inside the wedge.
    const t_pt apex{newest.x - back / pn * (p.x - newest.x), newest.y - back / pn * (p.y - newest.y)};
    const t_pt d{p.x - apex.x, p.y - apex.y};
    const double h = std::hypot(d.x, d.y);
    Wedge w{apex, apex, apex, apex};
    if (h > 0) {
        w.q = {apex.x + kPredictionReach * d.x / h, apex.y + kPredictionReach * d.y / h};
        const t_pt perp{-d.y, d.x};
        w.a = {apex.x + (20 * d.x + 200 * perp.x) / h, apex.y + (20 * d.y + 200 * perp.y) / h};
        w.b = {apex.x + (20 * d.x - 200 * perp.x) / h, apex.y + (20 * d.y - 200 * perp.y) / h};
    }
    return w;
}

}  // namespace

// The points are stored in canvas units, the same as the movement threshold and the box rectangles
// they are used with, so the zoom does not change what counts as a movement.
void PatcherComponent::addMousePositionToHistory(juce::Point<float> contentPosition)
{
    const t_pt c = contentToCanvas(contentPosition);
    mouseHistory.insert(mouseHistory.begin(), {static_cast<float>(c.x), static_cast<float>(c.y)});
    if (mouseHistory.size() > kMouseHistoryLength)
        mouseHistory.resize(kMouseHistoryLength);
}

// Nothing is moved here; the values take effect at the next updatePendingLinesEndpoint. The box
// gives the cord spacing while the mouse is near no box, the index is the one the cords'
// reconnectOffset values are measured from, and moves asks for the cords to be straightened as
// they follow.
void PatcherComponent::setReconnect(object *box, long index, bool moves)
{
    reconnectStarted = true;
    reconnectBox = box;
    reconnectIndex = index;
    reconnectMoves = moves;
}

void PatcherComponent::updatePendingLinesEndpoint(juce::Point<float> p)
{
    static symbol *const straighten = gensym("straighten");
    if (pendingLines.empty())
        return;
    const t_pt c = contentToCanvas(p);
    for (const PendingLine &pending : pendingLines) {
        // mouseNearComponent still holds the result of the previous mouse position, because the
        // highlight is updated only after the loop. With neither a near box nor a reconnect box,
        // groupSpacing keeps its last value.
        auto *nearBox = dynamic_cast<BoxComponent *>(mouseNearComponent.getComponent());
        auto *target = reinterpret_cast<t_jbox *>(nearBox ? nearBox->getObject() : reconnectBox);
        if (target) {
            if (pendingLineFromOutlet && jbox_numinlets(target) >= 2)
                groupSpacing = ioletX(target, 1, false) - ioletX(target, 0, false);
            else if (jbox_numoutlets(target) >= 2)
                groupSpacing = ioletX(target, 1, true) - ioletX(target, 0, true);
            else
                groupSpacing = kDefaultGroupSpacing;
        }
        // Cords of a reconnected group fan out around the mouse by their distance from the grabbed
        // index: with reconnectIndex 1, a cord with offset 3 at a spacing of 40 ends 80 to the
        // right of the pointer.
        const double offset = reconnectStarted ? (pending.reconnectOffset - reconnectIndex) * groupSpacing : 0;
        // A cord started at an outlet has its loose end last, at index -1; one started at an inlet
        // has it first, at index 0. insertPendingLineEndpoint relies on the same convention.
        jpatchline_setmidpoint(pending.line, pendingLineFromOutlet ? -1 : 0, c.x + offset, c.y);
        if (reconnectMoves) {
            // "straighten" takes a whole message and a result atom: 1 asks the views to be told.
            atom tell;
            atom_setlong(&tell, 1);
            atom result;
            object_method_typed(&pending.line->ob, straighten, 1, &tell, &result);
        }
    }
    // The search uses the plain mouse position, not the shifted ends, so a group picks one target
    // and derives the other indices from it.
    updateHighlightedInletOrOutlet(c.x, c.y);
}

void PatcherComponent::insertPendingLineEndpoint(_jpatchline *line, juce::Point<float> p)
{
    if (!line)
        return;
    const t_pt c = contentToCanvas(p);
    jpatchline_insertsegment(line, pendingLineFromOutlet ? -1 : 0, c.x, c.y);
}

void PatcherComponent::updateHighlightedInletOrOutlet(double x, double y)
{
    static symbol *const bglocked = gensym("bglocked"), *const background = gensym("background");
    if (pendingLines.empty())
        return;
    auto *p = reinterpret_cast<_jpatcher *>(patcher);
    // The first cord decides the direction for the whole group: a set box1 means that it hangs
    // from an outlet and looks for an inlet, otherwise the reverse.
    _jpatchline *first = pendingLines.front().line;
    const bool fromOutlet = first->box1 != nullptr;
    t_jbox *anchor = fromOutlet ? first->box1 : first->box2;
    // These start from what the first cord holds at its loose end, and they stay that way if no
    // candidate is left to search.
    t_jbox *found = fromOutlet ? first->box2 : first->box1;
    long foundIndex = static_cast<long>(fromOutlet ? first->inletnum : first->outletnum);
    _HitTestResult hitPart = HitTestNone;
    t_jbox *hitBox = nullptr;
    if (anchor) {
        uint64_t hitIndex = 0;
        jpatcher_hittest(patcher, patcherView, &hitPart, &hitBox, &hitIndex, {x, y});
        // Over the box the cord comes from, the search is skipped and plain content is reported,
        // so no inlet or outlet is highlighted.
        if (hitBox == anchor) {
            updateMouseNearParameters(HitTestContent, boxComponentFromBox(&anchor->b_ob), 0);
            return;
        }
    }
    // The boxes the cords start from are gathered so that they can be taken out of the candidates
    // below.
    std::vector<atom> sources;
    for (const PendingLine &pending : pendingLines) {
        sources.emplace_back();
        atom_setobj(&sources.back(), fromOutlet ? pending.line->box1 : pending.line->box2);
    }
    // The boxes whose patching rectangles meet the search square, found through the packed copy of the
    // boxes' rectangles; one spare atom takes the box under the mouse back in below.
    const t_rect square = segmentedPatchlines ? t_rect{x - 1, y - 1, 2, 2}
                                              : t_rect{x - kSearchHalfSide, y - kSearchHalfSide, 2 * kSearchHalfSide,
                                                       2 * kSearchHalfSide};
    const BoxIndex &index = getBoxIndex();
    // With segmented cords the square is only 2 units wide, so a box must be practically under the
    // mouse; otherwise it is 200 wide.
    const std::vector<size_t> near = index.near(square, false);
    std::vector<atom> candidates(near.size() + 1);
    for (size_t i = 0; i < near.size(); ++i)
        atom_setobj(&candidates[i], index.entry(near[i]).box);
    // The filters below work on this one array and shorten it through count; atoms past count are
    // leftovers, so count must be read afresh after each step.
    atom *boxes = candidates.data();
    long count = static_cast<long>(near.size());
    if (mouseHistory.size() >= 2) {
        const t_pt n = pt(mouseHistory.front()), o = pt(mouseHistory.back());
        // A movement of (3, 4) gives 25 and narrows the candidates to the wedge; one of (2, 3)
        // gives 13 and leaves the nearby boxes as they are, because so short a step says little
        // about direction.
        if ((n.x - o.x) * (n.x - o.x) + (n.y - o.y) * (n.y - o.y) >= kMinimumMovementSquared) {
            const Wedge w = predictionWedge(n, o);
            if (fromOutlet)
                jpatcher_hasconnectableinletbetweenlines(patcher, patcherView, first->box1,
                                                         static_cast<long>(first->outletnum), &count, boxes, w.q,
                                                         w.n, w.a, w.n, w.b);
            else
                jpatcher_hasconnectableoutletbetweenlines(patcher, patcherView, first->box2,
                                                          static_cast<long>(first->inletnum), &count, boxes, w.q,
                                                          w.n, w.a, w.n, w.b);
        }
    }
    if (count > 0) {
        jpatcher_excludeboxes(p, static_cast<long>(sources.size()), sources.data(), &count, boxes);
        if (object_attr_getchar(patcher, bglocked)) {
            atom zero;
            atom_setlong(&zero, 0);
            jpatcher_queryattr(patcher, background, 0, 0, 1, &zero, &count, boxes);
        }
        // The patcher's own filters of this name keep the boxes that would feed the cord's box, the
        // other way round: the candidates here are the boxes the cord may reach.
        for (const PendingLine &pending : pendingLines) {
            _jpatchline *l = pending.line;
            // Survivors are packed to the front once per cord, so a box left at the end suits the
            // whole group. The -1 leaves the candidate's inlet or outlet open, since the exact
            // index is not chosen until the nearest one is found.
            atom *kept = std::remove_if(boxes, boxes + count, [&](const atom &a) {
                auto *b = static_cast<t_jbox *>(atom_getobj(&a));
                return (fromOutlet ? jbox_outletcanconnecttoinlet(b, l->box1, static_cast<long>(l->outletnum), -1)
                                   : jbox_outletcanconnecttoinlet(l->box2, b, -1, static_cast<long>(l->inletnum))) != 1;
            });
            count = kept - boxes;
        }
        if (count > 0) {
            t_rect anchorRect{};
            jbox_get_rect_for_view(anchor, patcherView, &anchorRect);
            // Heights are compared with the side the cord leaves from: the anchor's bottom for an
            // outlet, its top for an inlet. For an anchor at y 100 with height 20 and a cord from
            // its outlet, the edge is 120.
            const double edge = fromOutlet ? anchorRect.y + anchorRect.height : anchorRect.y;
            // This must be recorded before the height filter runs, so that only a box that passed
            // the earlier connection tests can be put back.
            bool hitWasCandidate = false;
            for (long i = 0; i < count; ++i)
                hitWasCandidate = hitWasCandidate || (hitBox && atom_getobj(boxes + i) == hitBox);
            jpatcher_boxverticalposition(patcher, edge > y ? 1 : 0, fromOutlet ? 1 : 0, &count, boxes, edge);
            bool hitIsCandidate = false;
            for (long i = 0; i < count; ++i)
                hitIsCandidate = hitIsCandidate || atom_getobj(boxes + i) == hitBox;
            // The box under the mouse stays a candidate whatever its height.
            if (hitWasCandidate && !hitIsCandidate)
                atom_setobj(boxes + count++, hitBox);
            if (fromOutlet)
                jpatcher_nearestinlet(p, patcherView, count, boxes, &found, &foundIndex, x, y);
            else
                jpatcher_nearestoutlet(p, patcherView, count, boxes, &found, &foundIndex, x, y);
            for (const PendingLine &pending : pendingLines) {
                if (!found)
                    break;
                // A group needs a partner for each cord, shifted by the same offsets as the drawn
                // ends: if the nearest index is 2 and reconnectIndex is 1, a cord with offset 3
                // needs index 4.
                const long n = foundIndex + (reconnectStarted ? pending.reconnectOffset - reconnectIndex : 0);
                const bool ok = n >= 0 && (fromOutlet ? jbox_outletcanconnecttoinlet(found, pending.line->box1,
                                                                                     static_cast<long>(pending.line->outletnum), n)
                                                      : jbox_outletcanconnecttoinlet(pending.line->box2, found, n,
                                                                                     static_cast<long>(pending.line->inletnum)));
                // One cord that cannot connect turns the whole target down, so a group is not
                // offered a partial connection.
                if (!ok) {
                    foundIndex = -1;
                    break;
                }
            }
        }
    }
    // An index of -1 means no target, so the box is cleared with it and the listeners are not told
    // of a box that was turned down.
    if (foundIndex == -1)
        found = nullptr;
    if (found)
        updateMouseNearParameters(fromOutlet ? HitTestInlet : HitTestOutlet, boxComponentFromBox(&found->b_ob), foundIndex);
    else
        updateMouseNearParameters(hitPart, nullptr, foundIndex);
}

// Listeners receive only this component, so the order matters: exit calls run while the fields
// still describe the old place, and enter calls run once they describe the new one. Going from one
// inlet to another gives an exit and then an enter.
void PatcherComponent::updateMouseNearParameters(_HitTestResult part, juce::Component *c, long index)
{
    if (part == mouseNearPart && c == mouseNearComponent.getComponent() && index == mouseNearIndex)
        return;
    switch (mouseNearPart) {
        case HitTestInlet: tellListeners([this](PatcherComponentListener &l) { l.mouseExitInletArea(this); }); break;
        case HitTestOutlet: tellListeners([this](PatcherComponentListener &l) { l.mouseExitOutletArea(this); }); break;
        case HitTestLine: tellListeners([this](PatcherComponentListener &l) { l.mouseExitLine(this); }); break;
        case HitTestLineLocked: tellListeners([this](PatcherComponentListener &l) { l.mouseExitLineLocked(this); }); break;
        default: break;
    }
    mouseNearPart = part;
    mouseNearComponent = c;
    mouseNearIndex = index;
    switch (part) {
        case HitTestInlet: tellListeners([this](PatcherComponentListener &l) { l.mouseEnterInletArea(this); }); break;
        case HitTestOutlet: tellListeners([this](PatcherComponentListener &l) { l.mouseEnterOutletArea(this); }); break;
        case HitTestLine: tellListeners([this](PatcherComponentListener &l) { l.mouseEnterLine(this); }); break;
        case HitTestLineLocked: tellListeners([this](PatcherComponentListener &l) { l.mouseEnterLineLocked(this); }); break;
        default: break;
    }
}

// The probe grows with the zoom but stays at least one pixel wide: zoom 1 gives 4, zoom 2 gives 7
// and zoom 0.25 gives 1.
int PatcherComponent::cordProbeSize(double zoom)
{
    const int rounded = juce::roundToInt(zoom * 3.5);
    return rounded < 2 ? 1 : rounded;
}

// The segment is written only when a cord is found by the probe; for a dragged handle or a null
// result the caller's value is left alone.
PatchlineComponent *PatcherComponent::getPatchLineForMouseEvent(const juce::MouseEvent &e, int *segment)
{
    if (auto *handle = dynamic_cast<PatchlineHandleComponent *>(draggedHandle.getComponent()))
        return &handle->getPatchlineComponent();
    if (!patchlineLayer->isVisible())
        return nullptr;
    const int s = cordProbeSize(zoomController->getZoomFactor());
    const juce::Point<int> at = e.getEventRelativeTo(patchlineLayer.get()).getPosition();
    // Integer halving puts an even probe one pixel further to the left and top: a size of 4 at 50
    // covers 48 to 51, while a size of 7 covers 47 to 53.
    const juce::Rectangle<int> probe(at.x - s / 2, at.y - s / 2, s, s);
    // Only the cords whose bounds meet the probe can cross it; of those that do, a selected one goes
    // first, in the selection's order, else the first in the views' order.
    struct Hit {
        SelectableComponent *cord;
        int segment;
    };
    std::vector<Hit> hits;
    for (SelectableComponent *c : getCordViewIndex().near(probe)) {
        auto *cord = static_cast<PatchlineComponent *>(c);
        int hitSegment = -1;
        if (cord->isVisible() && cord->intersects(probe, &hitSegment))
            hits.push_back({c, hitSegment});
    }
    if (hits.empty())
        return nullptr;
    // hits is not empty here, so the first one is a valid default until a selected cord replaces
    // it.
    auto chosen = hits.begin();
    for (SelectableComponent *c : selectedPatchlines)
        if (auto hit = std::find_if(hits.begin(), hits.end(), [c](const Hit &h) { return h.cord == c; }); hit != hits.end()) {
            chosen = hit;
            break;
        }
    if (segment)
        *segment = chosen->segment;
    return static_cast<PatchlineComponent *>(chosen->cord);
}

// The component takes ownership, and the listener then lives in the list that
// updateMouseNearParameters notifies.
void PatcherComponent::addListener(std::unique_ptr<PatcherComponentListener> listener)
{
    listeners.push_back(std::move(listener));
}

}  // namespace vorl::views
