// script_bench.cpp: "script" making 1,000 named boxes, joining them into a chain of 999 cords and
// deleting them again, each step timed over the whole set, in milliseconds per set. The boxes are
// placeholders, so the bench needs no object classes; each is given one inlet and one outlet, untimed,
// before it is joined.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "../support/patcher_up.h"
#include "patcher/cords/jbogus_iolets.h"
#include "patcher/jpatcher_api.h"
#include "patcher/model/jpatcher.h"
#include "patcher/model/jpatcher_lookup.h"
#include "patcher/scripting/jpatcher_script.h"
#include "vorl/linklist.h"
#include "vorl/object.h"
#include "vorl/symbol.h"

namespace {

constexpr int kBoxes = 1000;

_jpatcher *empty_patcher() { return vorl::bench::patcher_from_text(R"({"patcher":{"boxes":[],"lines":[]}})"); }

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

// Placeholders grow inlets and outlets only for cords: give each the pair the chain needs.
void grow_iolets(_jpatcher *p)
{
    for (int i = 0; i < kBoxes; ++i) {
        t_jbox *box = jpatcher_getnamedbox(p, name(i));
        jbogus_makeinlet(box, 0);
        jbogus_makeoutlet(box, 0);
    }
}

void connect_boxes(_jpatcher *p)
{
    for (int i = 0; i + 1 < kBoxes; ++i)
        script(p, {sym(gensym("connect")), sym(name(i)), num(0), sym(name(i + 1)), num(0)});
}

void delete_boxes(_jpatcher *p)
{
    for (int i = 0; i < kBoxes; ++i)
        script(p, {sym(gensym("delete")), sym(name(i))});
}

enum class Step { make, connect, remove };

void BM_Script(benchmark::State &state, Step step)
{
    for (auto _ : state) {
        state.PauseTiming();
        _jpatcher *p = empty_patcher();
        if (!p) {
            state.SkipWithError("no patcher");
            return;
        }
        if (step != Step::make) {
            make_boxes(p);
            grow_iolets(p);
        }
        if (step == Step::remove)
            connect_boxes(p);
        state.ResumeTiming();
        switch (step) {
        case Step::make:
            make_boxes(p);
            break;
        case Step::connect:
            connect_boxes(p);
            break;
        case Step::remove:
            delete_boxes(p);
            break;
        }
        state.PauseTiming();
        const long boxes = linklist_getsize(p->boxes);
        const long cords = linklist_getsize(p->lines);
        if (boxes != (step == Step::remove ? 0 : kBoxes) || (step == Step::connect && cords != kBoxes - 1)) {
            state.SkipWithError(
                ("the script left " + std::to_string(boxes) + " boxes and " + std::to_string(cords) + " cords").c_str());
            object_free(p);
            break;
        }
        object_free(p);
        state.ResumeTiming();
    }
}
BENCHMARK_CAPTURE(BM_Script, make_1000_boxes, Step::make)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Script, connect_999_cords, Step::connect)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Script, delete_1000_connected_boxes, Step::remove)->Unit(benchmark::kMillisecond);

}  // namespace
