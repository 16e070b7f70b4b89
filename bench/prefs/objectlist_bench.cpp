// objectlist_bench.cpp: one undoable change of an attribute over an object list of 1,000 boxes, against
// 1,000 plain sets of the same attribute (no undo), in the same run, with the floor of the undoable
// change: the undo records alone (each box's value before and after, with the moniker that names it),
// which every undoable change of the boxes must make. Each change's step is taken off the history while
// the clock is stopped, so that the history does not grow with the run.
#include <benchmark/benchmark.h>

#include <array>
#include <cstddef>
#include <vector>

#include "../support/patcher_up.h"
#include "kernel/base/method_cast.h"
#include "patcher/controller/jpatchercontroller.h"
#include "patcher/controller/undomanager.h"
#include "patcher/editing/jpatcher_makers.h"
#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/jpatcher_api.h"
#include "vorl/objectlist.h"

namespace {

constexpr int kListBoxes = 1000;

struct coloured_box {
    t_jbox box;
    double colour[4];
};

vorlclass *s_coloured_class = nullptr;

void *coloured_new(symbol *, long argc, atom *argv)
{
    auto *x = static_cast<coloured_box *>(object_alloc(s_coloured_class));
    if (!x || jbox_new(&x->box, 0, argc, argv) != 0)
        return nullptr;
    x->box.object = &x->box.b_ob;
    x->colour[3] = 1;
    jbox_ready(&x->box);
    return x;
}

struct ColouredPatcher {
    ColouredPatcher()
    {
        if (!s_coloured_class) {
            vorl::bench::patcher_up();
            vorlclass *c = class_new("benchcoloured", vorl::as_method(coloured_new),
                                     vorl::as_method(+[](coloured_box *x) { jbox_free(&x->box); }), sizeof(coloured_box),
                                     nullptr, AT_VARARGS, 0);
            jbox_initclass(c, 0);
            class_addattr(c, static_cast<object *>(attr_offset_array_new("colour", _common_symbols->s_float64, 4, 0,
                                                                         nullptr, nullptr, 0, offsetof(coloured_box, colour))));
            class_register(_common_symbols->s_box, c);
            s_coloured_class = c;
        }
        patcher = static_cast<object *>(object_new_typed(_common_symbols->s_nobox, _common_symbols->s_jpatcher, 0, nullptr));
        for (int i = 0; i < kListBoxes; ++i)
            if (t_jbox *box = newobject_sprintf(reinterpret_cast<_jpatcher *>(patcher),
                                                "@vorlclass benchcoloured @patching_rect %d %d 20 20", (i % 40) * 25,
                                                (i / 40) * 25))
                boxes.push_back(jbox_get_object(box));
        list = objectlist_new(static_cast<long>(boxes.size()), boxes.data());
        for (object *b : boxes) {
            atoms.emplace_back();
            atom_setobj(&atoms.back(), b);
        }
        controller = jpatcher_get_controller(patcher);
    }
    ~ColouredPatcher()
    {
        object_free(list);
        object_free(patcher);
    }
    // Takes the newest step off the history, with the clock stopped.
    void drop_step(benchmark::State &state) const
    {
        state.PauseTiming();
        if (_undoable_command *step = undomanager_popundo(as_controller(controller)->undomanager))
            object_free(step);
        state.ResumeTiming();
    }
    object *patcher = nullptr;
    object *controller = nullptr;
    std::vector<object *> boxes;
    std::vector<atom> atoms;
    objectlist *list = nullptr;
};

std::array<atom, 4> grey(double level)
{
    std::array<atom, 4> a{};
    for (size_t i = 0; i < a.size(); ++i)
        atom_setfloat(&a[i], i == 3 ? 1.0 : level);
    return a;
}

void BM_ObjectListSetAttrUndoableOver1000Boxes(benchmark::State &state)
{
    ColouredPatcher p;
    std::array<atom, 4> values[2] = {grey(0.25), grey(0.5)};
    symbol *colour = gensym("colour");
    long turn = 0;
    for (auto _ : state) {
        objectlist_setattr(p.list, colour, p.controller, 4, values[turn++ % 2].data());
        p.drop_step(state);
    }
    state.counters["boxes"] = static_cast<double>(p.boxes.size());
}
BENCHMARK(BM_ObjectListSetAttrUndoableOver1000Boxes)->Unit(benchmark::kMicrosecond);

void BM_SetValueOf1000BoxesDirectly(benchmark::State &state)
{
    ColouredPatcher p;
    std::array<atom, 4> values[2] = {grey(0.25), grey(0.5)};
    symbol *colour = gensym("colour");
    long turn = 0;
    for (auto _ : state) {
        std::array<atom, 4> &v = values[turn++ % 2];
        for (object *box : p.boxes)
            object_attr_setvalueof(box, colour, 4, v.data());
    }
    state.counters["boxes"] = static_cast<double>(p.boxes.size());
}
BENCHMARK(BM_SetValueOf1000BoxesDirectly)->Unit(benchmark::kMicrosecond);

// The floor: one transaction recording every box's value before and after, nothing set.
void BM_UndoRecordsOf1000BoxesAlone(benchmark::State &state)
{
    ColouredPatcher p;
    symbol *colour = gensym("colour");
    const long n = static_cast<long>(p.atoms.size());
    for (auto _ : state) {
        jpatchercontroller_begintransaction(p.controller, "setattr");
        jpatchercontroller_saveattr(p.controller, 0, n, p.atoms.data(), colour);
        jpatchercontroller_saveattr(p.controller, 1, n, p.atoms.data(), colour);
        jpatchercontroller_endtransaction(p.controller);
        p.drop_step(state);
    }
    state.counters["boxes"] = static_cast<double>(p.boxes.size());
}
BENCHMARK(BM_UndoRecordsOf1000BoxesAlone)->Unit(benchmark::kMicrosecond);

}  // namespace
