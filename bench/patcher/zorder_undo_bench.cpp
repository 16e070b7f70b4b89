// zorder_undo_bench.cpp: 1,000 boxes brought to the front through the patcher's controller, one edit
// filed as a step, beside the undo of that step, which puts each box back behind the box that was in
// front of it. Each timed pass runs one edit or one undo; the other runs untimed to restore the state.
#include <benchmark/benchmark.h>

#include <vector>

#include "../support/patcher_up.h"
#include "patcher/controller/jpatchercontroller.h"
#include "patcher/model/jpatcher.h"
#include "patcher/model/jpatcher_lookup.h"
#include "vorl/message.h"
#include "vorl/sched.h"
#include "vorl/symbol.h"

namespace {

constexpr int kBoxes = 1000;

struct Stack {
    _jpatcher *p;
    std::vector<atom> every_other;  // half the boxes, so that the edit changes the order
    Stack()
        : p(vorl::bench::patcher_from_text(
              vorl::bench::placeholder_patcher_text(kBoxes, 1, 50, 0, [](int) { return vorl::bench::placeholder_cord{}; })))
    {
        int i = 0;
        for (void *b : jpatcher_listitems(p->boxes))
            if (i++ % 2 == 0) {
                every_other.emplace_back();
                atom_setobj(&every_other.back(), b);
            }
    }
    ~Stack()
    {
        object_free(p);
        sched_dequeue();
    }
    void bring_to_front()
    {
        static symbol *const bringtofront = gensym("bringtofront");
        object_method(p->controller, bringtofront, bringtofront, static_cast<long>(every_other.size()),
                      every_other.data());
    }
};

// Arg 0 times the edit, 1 its undo.
void BM_BringToFrontAndUndo(benchmark::State &state)
{
    Stack s;
    const bool time_undo = state.range(0) == 1;
    for (auto _ : state) {
        if (time_undo)
            state.PauseTiming();
        s.bring_to_front();
        if (time_undo)
            state.ResumeTiming();
        else
            state.PauseTiming();
        jpatchercontroller_undo(s.p->controller);
        if (!time_undo)
            state.ResumeTiming();
    }
}
BENCHMARK(BM_BringToFrontAndUndo)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
