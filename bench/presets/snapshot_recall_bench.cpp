// snapshot_recall_bench.cpp: recalling a patcher's snapshot of 10,000 parameter values ("restore",
// through the patcher's payload and its hub's value dictionary) against setting the same 10,000
// values one by one by name (parameter_api_setvalue), in the same run; and, as the floor of a recall,
// the hub given the snapshots' value dictionaries directly. All alternate between two sets of values,
// so that every value changes at every step.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "../parameters/hub_bench_patcher.h"
#include "parameters/api/parameter_api.h"
#include "patcher/interface/interface_parameters.h"
#include "presets/snapshotlist/snapshotlist.h"
#include "vorl/dictionary.h"
#include "vorl/linklist.h"
#include "vorl/message.h"
#include "vorl/sched.h"
#include "vorl/symbol.h"

namespace {

constexpr int kRecallValues = 10000;

// The patcher reaches its hub through the parameters' table, as in the application: a snapshot of it
// holds its hub's values.
struct RecallHubTable final : interface_parameters {
    object *hub(object *patcher, long create) override { return parameter_get_hub_for_patcher(patcher, create); }
};

struct RecallMaterial {
    vorl::bench::parameters::HubPatcher *patcher = nullptr;
    std::vector<symbol *> names;

    RecallMaterial()
    {
        vorl::bench::parameters::hub_bench_up();
        static RecallHubTable table;
        set_parameters_interface(&table);
        snapshotlist_initclass();  // before the patcher, which makes its snapshot list
        patcher = new vorl::bench::parameters::HubPatcher(kRecallValues);
        for (int i = 0; i < kRecallValues; ++i)
            names.push_back(gensym(("p" + std::to_string(i)).c_str()));
        // Two snapshots: every value at 10, then every value at 20.
        for (double value : {10.0, 20.0}) {
            set_all(value);
            object_method_typed(patcher->patcher, gensym("addsnapshot"), 0, nullptr, nullptr);
            sched_dequeue();
        }
    }
    void set_all(double value) const
    {
        atom a;
        atom_setfloat(&a, value);
        for (symbol *name : names)
            parameter_api_setvalue(patcher->patcher, name, 1, &a);
    }
    long snapshots() const
    {
        auto *list = static_cast<_snapshotlist *>(object_method(patcher->patcher, gensym("snapshotlist")));
        return list ? linklist_getsize(list->containers) : 0;
    }
};

RecallMaterial &recall_material()
{
    static RecallMaterial made;
    return made;
}

void BM_SnapshotRecall(benchmark::State &state)
{
    RecallMaterial &m = recall_material();
    if (!m.patcher->ready() || m.snapshots() != 2) {
        state.SkipWithError("no patcher with two snapshots");
        return;
    }
    long index = 0;
    for (auto _ : state) {
        atom a;
        atom_setlong(&a, index);
        object_method_typed(m.patcher->patcher, gensym("restore"), 1, &a, nullptr);
        sched_dequeue();  // the patcher marks its snapshot valid on the main thread
        index = 1 - index;
    }
    state.counters["values"] = kRecallValues;
}
BENCHMARK(BM_SnapshotRecall)->Unit(benchmark::kMillisecond);

void BM_ValuesSetByName(benchmark::State &state)
{
    RecallMaterial &m = recall_material();
    if (!m.patcher->ready()) {
        state.SkipWithError("no patcher");
        return;
    }
    double value = 10;
    for (auto _ : state) {
        m.set_all(value);
        sched_dequeue();
        value = value == 10 ? 20 : 10;
    }
    state.counters["values"] = kRecallValues;
}
BENCHMARK(BM_ValuesSetByName)->Unit(benchmark::kMillisecond);

// What a recall cannot go below: the hub given the same two value dictionaries in turn, as the
// patcher gives it a snapshot's.
void BM_HubValueDictionarySet(benchmark::State &state)
{
    RecallMaterial &m = recall_material();
    if (!m.patcher->ready() || m.snapshots() != 2) {
        state.SkipWithError("no patcher with two snapshots");
        return;
    }
    auto *list = static_cast<_snapshotlist *>(object_method(m.patcher->patcher, gensym("snapshotlist")));
    _dictionary *values[2] = {};
    for (long i = 0; i < 2; ++i) {
        object *snapshot = nullptr, *payload = nullptr, *held = nullptr;
        dictionary_getdictionary(static_cast<_dictionary *>(linklist_getindex(list->containers, i)), gensym("snapshot"),
                                 &snapshot);
        dictionary_getdictionary(reinterpret_cast<_dictionary *>(snapshot), gensym("snapshot"), &payload);
        dictionary_getdictionary(reinterpret_cast<_dictionary *>(payload), gensym("valuedictionary"), &held);
        values[i] = reinterpret_cast<_dictionary *>(held);
    }
    long index = 0;
    for (auto _ : state) {
        object_method(m.patcher->hub, gensym("setvaluedictionary"), values[index]);
        sched_dequeue();
        index = 1 - index;
    }
    state.counters["values"] = kRecallValues;
}
BENCHMARK(BM_HubValueDictionarySet)->Unit(benchmark::kMillisecond);

}  // namespace
