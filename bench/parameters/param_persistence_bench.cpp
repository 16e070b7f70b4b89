// param_persistence_bench.cpp: what keeping parameters with a patcher costs.
// - Saving and loading the parameters of a patcher of 10^4 parameters: the hub writes its "parameters"
//   entry (gathering first, as every save does), the JSON writer writes the patcher dictionary and the
//   reader reads it back, the hub takes the entry and every box claims its names by box path; against
//   the JSON writer and reader alone writing and reading the same "parameters" dictionary.
// - Restoring 10^4 values by long name ("setvaluedictionary"), each value reaching its box; against
//   Pd 0.53 (in the same run) delivering 10^4 floats through [s]/[r] pairs, the [s] given each name in
//   turn by [makefilename]. Pd times 100 rounds inside its patch ([realtime]) and is started once per
//   iteration; both are quoted per 10^4 values.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "files/json/json_text.h"
#include "hub_bench_patcher.h"
#include "vorl/atomarray.h"
#include "vorl/dictionary.h"
#include "vorl/message.h"
#include "vorl/sysmem.h"

namespace {

using namespace vorl::bench::parameters;

constexpr int kParameters = 10000;

HubPatcher &large_patcher()
{
    static HubPatcher made(kParameters);
    return made;
}

_dictionary *entry_under(_dictionary *d, const char *key)
{
    object *found = nullptr;
    return d && dictionary_getdictionary(d, gensym(key), &found) == 0 ? reinterpret_cast<_dictionary *>(found) : nullptr;
}

// The JSON text of the dictionary read back into a new dictionary (null when either step fails).
_dictionary *written_and_read(_dictionary *d)
{
    char **text = nullptr;
    if (dictionary_serializeblob(d, &text) != 0 || !text)
        return nullptr;
    _dictionary *back = dictionary_fromjson(*text);
    sysmem_freehandle(text);
    return back;
}

void BM_parameters_save_and_load(benchmark::State &state)
{
    HubPatcher &hp = large_patcher();
    if (!hp.ready()) {
        state.SkipWithError("the parameters did not register with a hub");
        return;
    }
    std::vector<symbol *> paths;
    for (int i = 0; i < kParameters; ++i)
        paths.push_back(gensym(("b" + std::to_string(i)).c_str()));
    symbol *append = gensym("appendtodictionary");
    symbol *restore = gensym("restorefromdictionary");
    symbol *cached = gensym("getcachedvalsforboxpath");
    long claimed = 0;
    for (auto _ : state) {
        _dictionary *saved = dictionary_new();
        object_method(hp.hub, append, saved);
        _dictionary *loaded = written_and_read(saved);
        object_method(hp.hub, restore, entry_under(loaded, "parameters"));
        claimed = 0;
        for (symbol *path : paths) {
            _dictionary *overrides = nullptr;
            if (auto *answer = static_cast<_atomarray *>(object_method(hp.hub, cached, path, &overrides))) {
                object_free(answer);
                ++claimed;
            }
        }
        object_free(loaded);
        object_free(saved);
    }
    if (claimed != kParameters)
        state.SkipWithError("not every box found its saved names");
    state.SetLabel("10^4 parameters: entry written, JSON written and read, entry claimed");
}
BENCHMARK(BM_parameters_save_and_load)->Unit(benchmark::kMillisecond);

void BM_json_parameters_entry_alone(benchmark::State &state)
{
    HubPatcher &hp = large_patcher();
    if (!hp.ready()) {
        state.SkipWithError("the parameters did not register with a hub");
        return;
    }
    _dictionary *saved = dictionary_new();
    object_method(hp.hub, gensym("appendtodictionary"), saved);
    for (auto _ : state) {
        _dictionary *loaded = written_and_read(saved);
        if (!loaded) {
            state.SkipWithError("the JSON text did not read back");
            break;
        }
        object_free(loaded);
    }
    object_free(saved);
    state.SetLabel("the same \"parameters\" entry, JSON written and read");
}
BENCHMARK(BM_json_parameters_entry_alone)->Unit(benchmark::kMillisecond);

// What every save of a hub holder does before it writes: the hub gathers its parameters and swaps.
void BM_gather_and_swap(benchmark::State &state)
{
    HubPatcher &hp = large_patcher();
    if (!hp.ready()) {
        state.SkipWithError("the parameters did not register with a hub");
        return;
    }
    for (auto _ : state)
        param_hub_gatherandswap(hp.hub);
    state.SetLabel("10^4 parameters gathered and swapped");
}
BENCHMARK(BM_gather_and_swap)->Unit(benchmark::kMillisecond);

void BM_setvaluedictionary(benchmark::State &state)
{
    HubPatcher &hp = large_patcher();
    if (!hp.ready()) {
        state.SkipWithError("the parameters did not register with a hub");
        return;
    }
    // Two sets of values taken in turn, so that every value changes.
    _dictionary *given[2];
    for (int k = 0; k < 2; ++k) {
        given[k] = dictionary_new();
        _dictionary *values = dictionary_new();
        for (int i = 0; i < kParameters; ++i)
            dictionary_appendfloat(values, gensym(("p" + std::to_string(i)).c_str()), (i % 100) + 10.0 * k);
        dictionary_appenddictionary(given[k], gensym("parameter_values"), &values->ob);
    }
    symbol *set = gensym("setvaluedictionary");
    int turn = 0;
    for (auto _ : state) {
        object_method(hp.hub, set, given[turn]);
        turn ^= 1;
    }
    // The last set given reached every parameter (its linear value; the box holds it curved).
    const _param_object *last = vorl::parameters::record_of(hp.boxes[kParameters - 1]);
    if (!last || last->parameter_zarnval != ((kParameters - 1) % 100) + 10.0 * (turn ^ 1))
        state.SkipWithError("the values did not reach the parameters");
    object_free(given[0]);
    object_free(given[1]);
    state.SetLabel("10^4 values by long name into their boxes");
}
BENCHMARK(BM_setvaluedictionary)->Unit(benchmark::kMillisecond);

// Pd: [until] runs m deliveries: a counter, [mod 10000], [makefilename p%d] naming the [s], the count
// sent; 10^4 [r p0] ... [r p9999] receive.
void BM_pd_floats_through_send_receive_pairs(benchmark::State &state)
{
    constexpr long kRounds = 100;
    const int cords[][4] = {{7, 0, 8, 0},   {8, 0, 7, 1},   {7, 0, 9, 0}, {9, 0, 10, 0},
                            {10, 1, 11, 0}, {11, 0, 12, 1}, {10, 0, 12, 0}};
    std::string round = "#X obj 400 10 f;\n#X obj 450 10 + 1;\n#X obj 400 40 mod " + std::to_string(kParameters) +
                        ";\n#X obj 400 70 t f f;\n#X obj 450 100 makefilename p%d;\n#X obj 400 130 s;\n";
    for (int i = 0; i < kParameters; ++i)
        round += "#X obj " + std::to_string(10 + (i % 50) * 16) + " " + std::to_string(200 + (i / 50) * 2) + " r p" +
                 std::to_string(i) + ";\n";
    time_pd_patch(state, "vorl_bench_send_pairs.pd", pd_timed_rounds(kRounds * kParameters, round, cords), kRounds);
    state.SetLabel("10^4 floats through [s]/[r] pairs");
}
BENCHMARK(BM_pd_floats_through_send_receive_pairs)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace
