// box_index.cpp: making a patcher view's packed copy of its boxes' rectangles and flags.
#include "views/canvas/box_index.h"

#include "patcher/model/jpatcher.h"
#include "patcher/model/jpatcher_lookup.h"
#include "vorl/linklist.h"

namespace vorl::views {

namespace {

// Copies the patcher's box list into parallel arrays, where one index stands for the same box in
// entries, both rectangle sets and flagsOf, and places leads from a box back to that index.
// rebuild fills them in one pass; moved then replaces single rectangles, and clears current when
// it cannot.
_linklist *box_list(object *patcher) { return reinterpret_cast<_jpatcher *>(patcher)->boxes; }

}  // namespace

// The count alone misses one box leaving as another comes, so invalidate is still needed then.
bool BoxIndex::isCurrentFor(object *patcher) const { return current && box_list(patcher)->count == listed; }

void BoxIndex::rebuild(object *patcher, const ViewTable &views, std::span<SelectableComponent *const> ordered)
{
    entries.clear();
    places.clear();
    patchingKind.clear();
    presentationKind.clear();
    flagsOf.clear();
    std::unordered_map<const SelectableComponent *, int> ranks;
    ranks.reserve(ordered.size());
    for (size_t i = 0; i < ordered.size(); ++i)
        ranks.emplace(ordered[i], static_cast<int>(i));
    for (void *item : jpatcher_listitems(box_list(patcher))) {
        auto *b = static_cast<t_jbox *>(item);
        SelectableComponent *shown = views.find(&b->b_ob);
        const auto rank = ranks.find(shown);
        // Taken before the push, the size is the index the new entry gets.
        places.emplace(b, entries.size());
        entries.push_back({b, shown, shown && rank != ranks.end() ? rank->second : -1});
        patchingKind.add(b->patching_rect);
        presentationKind.add(b->presentation_rect);
        // Exactly one of Background and Foreground is set, so a search can refuse either. A hidden
        // foreground box outside presentation gets 1 + 8 + 16 = 25.
        flagsOf.push_back(static_cast<uint8_t>((b->hidden ? Hidden : 0) | (b->ignoreclick ? IgnoreClick : 0) |
                                               (b->background ? Background : Foreground) |
                                               (b->presentation ? 0 : OutsidePresentation)));
    }
    patchingKind.sort();
    presentationKind.sort();
    listed = box_list(patcher)->count;
    current = true;
}

void BoxIndex::moved(const t_jbox *box)
{
    if (!current)
        return;
    const auto at = places.find(box);
    // If the second replace fails after the first succeeded, the two rectangle sets disagree, so
    // the whole copy is dropped.
    if (at == places.end() || !patchingKind.replace(at->second, box->patching_rect) ||
        !presentationKind.replace(at->second, box->presentation_rect))
        current = false;
}

}  // namespace vorl::views
