// box_index.h: a patcher view's contiguous copy of its boxes' rectangles and of the few flags the hit
// test and the rubber band read, in the patcher's order. A search over thousands of boxes then reads a
// few packed arrays and touches the records of the boxes it may answer only, instead of every record
// scattered in memory. The owner drops the copy whenever a box comes, goes, is hidden, reordered or
// changes its clickability or presentation, and it is made again at the next search; a box that moves or
// is resized is only brought up to date in it.
#pragma once

#include <cstdint>
#include <span>
#include <unordered_map>
#include <vector>

#include "views/canvas/sorted_rects.h"
#include "views/canvas/view_table.h"
#include "vorl/jpatcher_api.h"

namespace vorl::views {

class SelectableComponent;

class BoxIndex {
public:
    // The flags of a box; a search passes over the boxes that have any flag it refuses.
    enum Flag : uint8_t { Hidden = 1, IgnoreClick = 2, Background = 4, Foreground = 8, OutsidePresentation = 16 };
    // A box with its view, and the view's place among the views in the order made (-1 without a view).
    struct Entry {
        t_jbox *box;
        SelectableComponent *view;
        int rank;
    };

    // Whether the copy still stands for the patcher's boxes: not dropped, and as many boxes listed as when
    // it was made, which also catches a box unlinked after its announcement was heard.
    bool isCurrentFor(object *patcher) const;
    void invalidate() { current = false; }
    // Takes a box's new rectangles into a current copy in place, which a drag asks for at every step;
    // drops the copy when it cannot.
    void moved(const t_jbox *box);
    // Copies the patcher's boxes; views holds each box's view, ordered the views in the order made.
    void rebuild(object *patcher, const ViewTable &views, std::span<SelectableComponent *const> ordered);

    size_t size() const { return entries.size(); }
    const Entry &entry(size_t i) const { return entries[i]; }
    std::span<const uint8_t> flags() const { return flagsOf; }
    // The rectangles of the kind a view in or out of presentation shows.
    std::span<const t_rect> rects(bool presentation) const { return kind(presentation).rects(); }
    // The indexes, in order, of the rectangles of that kind that meet the area, edges included; a
    // rectangle with a coordinate that is not a number meets none.
    std::vector<size_t> near(const t_rect &area, bool presentation) const { return kind(presentation).near(area); }

private:
    const SortedRects &kind(bool presentation) const { return presentation ? presentationKind : patchingKind; }

    std::vector<Entry> entries;
    // Each box's place in entries, so that a box moved among thousands is found at once.
    std::unordered_map<const t_jbox *, size_t> places;
    SortedRects patchingKind, presentationKind;
    std::vector<uint8_t> flagsOf;
    int64_t listed = 0;
    bool current = false;
};

}  // namespace vorl::views
