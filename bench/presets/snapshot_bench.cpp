// snapshot_bench.cpp: a snapshot of 10,000 values written as its file and read back (the writer's
// build and JSON file, the reader's parse and rules), against the same dictionary written and read with
// the JSON writer and reader alone (dictionary_write, dictionary_read), in the same run.
#include <benchmark/benchmark.h>

#include <string>

#include "../support/kernel_up.h"
#include "../support/scratch_folder.h"
#include "files/filetypes/filetypes.h"
#include "presets/snapshotfile/snapshot_reader.h"
#include "presets/snapshotfile/snapshot_writer.h"
#include "vorl/dictionary.h"
#include "vorl/path.h"
#include "vorl/snapshot.h"
#include "vorl/symbol.h"

namespace {

constexpr int kValues = 10000;

// Shared by both benchmarks, so they write the same values into the same folder and differ only in
// the code that handles them.
struct Material {
    vorl::bench::ScratchFolder folder{"vorl-bench-snapshot"};
    _dictionary *state = nullptr;
    short path = 0;

    Material()
    {
        vorl::bench::kernel_up();
        fileformat_init();
        state = dictionary_new();
        // Each index gives its own key, so the dictionary ends with kValues entries: i = 6 stores
        // 1.5 under "obj-6::value".
        for (int i = 0; i < kValues; ++i)
            dictionary_appendfloat(state, gensym(("obj-" + std::to_string(i) + "::value").c_str()), i * 0.25);
        char name[VORL_PATH_CHARS] = {};
        // Only the folder's path id is kept; the "x" split off into name is not used again.
        path_frompotentialpathname((folder.path() / "x").c_str(), &path, name);
    }
};

Material &material()
{
    // Built on the first call, which both benchmarks make ahead of their loops, so filling the
    // dictionary is not timed.
    static Material made;
    return made;
}

void BM_SnapshotFileWrittenAndRead(benchmark::State &state)
{
    Material &m = material();
    for (auto _ : state) {
        // A new writer every pass puts its construction and release in the measured time; m.state
        // is handed over again each time, so it has to outlive the writer.
        t_snapshotwriter *w = snapshotwriter_new(gensym("Take"), gensym("song"), "patcher", "Undefined", 1, 1);
        snapshotwriter_addpayload(w, m.state);
        if (snapshotwriter_saveto(w, "take.vorlsnap", m.path) != 0)
            state.SkipWithError("the snapshot was not written");
        object_free(w);
        t_snapshotreader *r = snapshotreader_from_filename("take.vorlsnap", m.path);
        if (!r)
            state.SkipWithError("the snapshot was not read");
        benchmark::DoNotOptimize(r);
        object_free(r);
    }
}
BENCHMARK(BM_SnapshotFileWrittenAndRead)->Unit(benchmark::kMillisecond);

void BM_JsonWrittenAndRead(benchmark::State &state)
{
    Material &m = material();
    _dictionary *snapshot = dictionary_new();
    // Wrapped once before the loop, so a pass times only writing, parsing and freeing the result.
    dictionary_appenddictionary(snapshot, gensym("snapshot"), &m.state->ob);
    for (auto _ : state) {
        if (dictionary_write(snapshot, "plain.json", m.path) != 0)
            state.SkipWithError("the JSON was not written");
        _dictionary *read = nullptr;
        if (dictionary_read("plain.json", m.path, &read) != 0)
            state.SkipWithError("the JSON was not read");
        benchmark::DoNotOptimize(read);
        object_free(read);
    }
    // Detaches the shared dictionary before its wrapper is freed. Otherwise object_free would take
    // m.state with it, and the next run of either benchmark would use a freed dictionary.
    dictionary_chuckentry(snapshot, gensym("snapshot"));
    object_free(snapshot);
}
BENCHMARK(BM_JsonWrittenAndRead)->Unit(benchmark::kMillisecond);

}  // namespace
