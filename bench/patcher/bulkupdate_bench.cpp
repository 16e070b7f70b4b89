// bulkupdate_bench.cpp: moving every box of a patcher of 1,000 boxes joined by 2,000 cords, one move
// each, with the cords updated after each move (a pass over the cords per move) against inside one bulk
// update (one pass at its end). Building the patcher is not timed; a view-less patcher, so the figures
// are the model's own work.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "../support/patcher_up.h"
#include "patcher/cords/jpatcher_bulkupdate.h"
#include "patcher/model/jpatcher.h"
#include "vorl/commonsyms.h"

namespace {

constexpr int kBoxes = 1000;

// Boxes "b0" ... in rows of 50; box i sends to box i + 1 and to box i + 7 (wrapping around).
std::string moving_patcher_text()
{
    return vorl::bench::placeholder_patcher_text(kBoxes, 2, 50, 2 * kBoxes, [](int c) {
        const int source = c / 2, k = c % 2;
        return vorl::bench::placeholder_cord{source, k, (source + (k ? 7 : 1)) % kBoxes};
    });
}

_jpatcher *moving_patcher()
{
    static _jpatcher *const p = vorl::bench::patcher_from_text(moving_patcher_text());
    return p;
}

// Moves every box by dx (the boxes go back and forth between iterations).
void move_all(const std::vector<t_jbox *> &boxes, double dx)
{
    for (t_jbox *b : boxes) {
        const t_rect r = b->patching_rect;
        jbox_setrect(b, _common_symbols->s_patching_rect, r.x + dx, r.y, r.width, r.height);
    }
}

void BM_MoveBoxes(benchmark::State &state)
{
    const bool bulk = state.range(0) != 0;
    _jpatcher *p = moving_patcher();
    if (!p || linklist_getsize(p->lines) != 2 * kBoxes) {
        state.SkipWithError("the patcher was not built");
        return;
    }
    std::vector<t_jbox *> boxes;
    for (int i = 0; i < kBoxes; ++i)
        boxes.push_back(jpatcher_getboxfromid(p, gensym(("b" + std::to_string(i)).c_str())));
    double dx = 1;
    for (auto _ : state) {
        if (bulk)
            jpatcher_beginbulkupdate(p);
        move_all(boxes, dx);
        if (bulk)
            jpatcher_finishbulkupdate(p);
        dx = -dx;
    }
    state.SetItemsProcessed(state.iterations() * kBoxes);
    state.SetLabel(bulk ? "one bulk update" : "a cord pass per move");
}
BENCHMARK(BM_MoveBoxes)->ArgName("bulk")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
