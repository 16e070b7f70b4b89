// box_index.cpp: making a patcher view's packed copy of its boxes' rectangles and flags.
#include "views/patchercomponent/box_index.h"

#include <algorithm>
#include <cmath>

#include "patcher/model/jpatcher.h"
#include "patcher/model/jpatcher_lookup.h"
#include "vorl/linklist.h"

namespace vorl::views {

namespace {

// Copies the rectangles and flags of a patcher's boxes into parallel arrays, so that a search by
// area need not visit every box. A box has the same index in all of them, its place in the
// patcher's list. rebuild fills and sorts the arrays, near depends on that sort, and isCurrentFor
// tells whether they still match the list.
_linklist *box_list(object *patcher) { return reinterpret_cast<_jpatcher *>(patcher)->boxes; }

}  // namespace

// The count notices boxes added or removed; a box that only moved leaves it equal, so that case
// rests on the current flag.
bool BoxIndex::isCurrentFor(object *patcher) const { return current && box_list(patcher)->count == listed; }

void BoxIndex::rebuild(object *patcher, const Views &views, std::span<SelectableComponent *const> ordered)
{
    entries.clear();
    patchingKind.clear();
    presentationKind.clear();
    flagsOf.clear();
    // Maps each component to its place in ordered. A box without a component in this view, or with
    // one not in ordered, gets rank -1 below.
    std::unordered_map<const SelectableComponent *, int> ranks;
    ranks.reserve(ordered.size());
    for (size_t i = 0; i < ordered.size(); ++i)
        ranks.emplace(ordered[i], static_cast<int>(i));
    for (void *item : jpatcher_listitems(box_list(patcher))) {
        auto *b = static_cast<t_jbox *>(item);
        const auto view = views.find(&b->b_ob);
        SelectableComponent *shown = view == views.end() ? nullptr : view->second;
        const auto rank = ranks.find(shown);
        entries.push_back({b, shown, shown && rank != ranks.end() ? rank->second : -1});
        patchingKind.add(b->patching_rect);
        presentationKind.add(b->presentation_rect);
        // Background and Foreground exclude each other, so one of them is set for every box.
        flagsOf.push_back(static_cast<uint8_t>((b->hidden ? Hidden : 0) | (b->ignoreclick ? IgnoreClick : 0) |
                                               (b->background ? Background : Foreground) |
                                               (b->presentation ? 0 : OutsidePresentation)));
    }
    patchingKind.sort();
    presentationKind.sort();
    listed = box_list(patcher)->count;
    current = true;
}


void BoxIndex::Kind::clear()
{
    rects.clear();
    edges.clear();
    byLeft.clear();
    widest = 0;
}

void BoxIndex::Kind::add(const t_rect &r)
{
    const size_t i = rects.size();
    rects.push_back(r);
    // A negative size is turned round: x 100 with width -30 gives left 70 and right 100.
    const Edges e{std::min(r.x, r.x + r.width), std::min(r.y, r.y + r.height), std::max(r.x, r.x + r.width),
                  std::max(r.y, r.y + r.height)};
    edges.push_back(e);
    // NaN has no place in a sort order. Such a box stays out of the search, but its rectangle and
    // edges are already stored, which keeps the later indexes in step.
    if (std::isnan(e.left) || std::isnan(e.top) || std::isnan(e.right) || std::isnan(e.bottom))
        return;
    byLeft.emplace_back(e.left, i);
    widest = std::max(widest, e.right - e.left);
}

void BoxIndex::Kind::sort() { std::sort(byLeft.begin(), byLeft.end()); }

std::vector<size_t> BoxIndex::near(const t_rect &area, bool presentation) const
{
    const Kind &k = kind(presentation);
    const double lowX = area.x, highX = area.x + area.width, lowY = area.y, highY = area.y + area.height;
    std::vector<size_t> found;
    // A rectangle meeting the area starts no farther left than the widest one's width.
    auto at = std::lower_bound(k.byLeft.begin(), k.byLeft.end(), std::pair<double, size_t>{lowX - k.widest, 0});
    // With widest 50 and an area from 100 to 120, the walk covers left edges from 50 to 120. A box
    // from 60 to 90 is visited but dropped, as its right edge lies before 100. Touching edges
    // count as meeting.
    for (; at != k.byLeft.end() && at->first <= highX; ++at) {
        const Edges &e = k.edges[at->second];
        if (e.right >= lowX && e.top <= highY && e.bottom >= lowY)
            found.push_back(at->second);
    }
    // The hits come in order of left edge; sorting the indexes puts them back in the order of the
    // patcher's list.
    std::sort(found.begin(), found.end());
    return found;
}

}  // namespace vorl::views
