// script_bench.cpp: "script" making 1,000 named boxes and deleting them again, each step timed over
// the whole set, in milliseconds per set. The boxes are placeholders, so the bench needs no object
// classes; they have no inlets or outlets to join.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "../support/kernel_up.h"
#include "files/filetypes/filetypes.h"
#include "kernel/oldstyle/qnew.h"
#include "patcher/jbogus.h"
#include "patcher/jpatcher.h"
#include "patcher/jpatcher_api.h"
#include "patcher/jpatcher_script.h"
#include "vorl/linklist.h"
#include "vorl/loader.h"
#include "vorl/object.h"
#include "vorl/symbol.h"

namespace {

constexpr int kBoxes = 1000;

_jpatcher *empty_patcher()
{
    static const bool up = [] {
        vorl::bench::kernel_up();
        qnew_init();
        fileformat_init();
        jpatcher_initclass();
        jpatcher_api_init();
        jbogus_initclass();
        return true;
    }();
    (void)up;
    const std::string text = R"({"patcher":{"boxes":[],"lines":[]}})";
    return reinterpret_cast<_jpatcher *>(lowload_jpatcher_frombuffer(text.c_str(), static_cast<long>(text.size())));
}

symbol *name(int i) { return gensym(("b" + std::to_string(i)).c_str()); }

void script(_jpatcher *p, std::vector<atom> atoms)
{
    static symbol *const s = gensym("script");
    jpatcher_script(p, s, static_cast<long>(atoms.size()), atoms.data());
}

atom sym(symbol *s)
{
    atom a;
    atom_setsym(&a, s);
    return a;
}

atom num(long n)
{
    atom a;
    atom_setlong(&a, n);
    return a;
}

void make_boxes(_jpatcher *p)
{
    for (int i = 0; i < kBoxes; ++i)
        script(p, {sym(gensym("newobject")), sym(gensym("newobj")), sym(gensym("@text")), sym(gensym("nosuch")),
                   sym(gensym("@varname")), sym(name(i)), sym(gensym("@patching_rect")), num(i % 40 * 70), num(i / 40 * 40), num(60),
                   num(20)});
}

void delete_boxes(_jpatcher *p)
{
    for (int i = 0; i < kBoxes; ++i)
        script(p, {sym(gensym("delete")), sym(name(i))});
}

enum class Step { make, remove };

void BM_Script(benchmark::State &state, Step step)
{
    for (auto _ : state) {
        state.PauseTiming();
        _jpatcher *p = empty_patcher();
        if (!p) {
            state.SkipWithError("no patcher");
            return;
        }
        if (step == Step::remove)
            make_boxes(p);
        state.ResumeTiming();
        switch (step) {
        case Step::make:
            make_boxes(p);
            break;
        case Step::remove:
            delete_boxes(p);
            break;
        }
        state.PauseTiming();
        const long boxes = linklist_getsize(p->boxes);
        if (boxes != (step == Step::remove ? 0 : kBoxes)) {
            state.SkipWithError(("the script left " + std::to_string(boxes) + " boxes").c_str());
            object_free(p);
            break;
        }
        object_free(p);
        state.ResumeTiming();
    }
}
BENCHMARK_CAPTURE(BM_Script, make_1000_boxes, Step::make)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Script, delete_1000_boxes, Step::remove)->Unit(benchmark::kMillisecond);

}  // namespace
