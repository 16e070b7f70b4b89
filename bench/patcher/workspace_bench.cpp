// workspace_bench.cpp: the workspace dictionary of a patcher file holding 200 subpatchers: filling it
// from the open patcher, and restoring from it (the file loaded again, each subpatcher taking its
// entry as it is built). The file lives in a temporary folder removed at the end; freeing the restored
// copy is not timed.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "../support/patcher_up.h"
#include "../support/scratch_folder.h"
#include "patcher/model/jpatcher.h"
#include "patcher/workspace/jpatcher_workspace.h"
#include "patcher/workspace/vorlworkspace.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/dictionary.h"
#include "vorl/path.h"
#include "vorl/symbol.h"

namespace {

constexpr int subpatchers = 200;

// A top-level patcher of that many "p" boxes, each holding an empty subpatcher.
std::string tree_text()
{
    std::string text = R"({"patcher":{"boxes":[)";
    for (int i = 0; i < subpatchers; ++i)
        text += (i ? "," : "") + std::string(R"({"box":{"id":"obj-)") + std::to_string(i + 1) +
                R"(","vorlclass":"newobj","text":"p s)" + std::to_string(i) + R"(","patching_rect":[)" +
                std::to_string(i % 20 * 70) + "," + std::to_string(i / 20 * 40) + R"(,60,20],"patcher":{"boxes":[]}}})";
    return text + "]}}";
}

// A view that is in no window: the patcher counts as shown, and no window entry is written.
vorlclass *view_class()
{
    static vorlclass *const c = [] {
        vorlclass *made = class_new("workspacebenchview", nullptr, nullptr, sizeof(object), nullptr, 0);
        class_register(_common_symbols->s_nobox, made);
        return made;
    }();
    return c;
}

class TreeFile {
public:
    TreeFile()
    {
        std::ofstream(folder_ / "tree.vorlpat") << tree_text();
        char name[VORL_PATH_CHARS] = {};
        path_frompathname((folder_ / "tree.vorlpat").c_str(), &path_, name);
        patcher_ = reinterpret_cast<_jpatcher *>(fileload(name, path_));
        if (!patcher_)
            return;
        view_ = static_cast<object *>(object_alloc(view_class()));
        jpatcher_linkview(patcher_, view_);
    }
    ~TreeFile()
    {
        if (!patcher_)
            return;
        jpatcher_unlinkview(patcher_, view_);
        object_free(view_);
        object_free(patcher_);
    }
    // The loaded patcher, or null when the file did not load.
    _jpatcher *patcher() const { return patcher_; }

private:
    vorl::bench::ScratchFolder folder_{"vorl-workspace-bench"};
    short path_ = 0;
    _jpatcher *patcher_ = nullptr;
    object *view_ = nullptr;
};

void BM_WorkspaceFill(benchmark::State &state)
{
    vorl::bench::patcher_up();
    const TreeFile tree;
    if (!tree.patcher()) {
        state.SkipWithError("the patcher file did not load");
        return;
    }
    for (auto _ : state) {
        _dictionary *d = dictionary_new();
        jpatcher_getvorlworkspacedata(tree.patcher(), d);
        benchmark::DoNotOptimize(d);
        object_free(d);
    }
    state.counters["us_per_subpatcher"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * subpatchers, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_WorkspaceFill)->Unit(benchmark::kMicrosecond);

void BM_WorkspaceRestore(benchmark::State &state)
{
    vorl::bench::patcher_up();
    const TreeFile tree;
    if (!tree.patcher()) {
        state.SkipWithError("the patcher file did not load");
        return;
    }
    _dictionary *d = dictionary_new();
    jpatcher_getvorlworkspacedata(tree.patcher(), d);
    for (auto _ : state) {
        _jpatcher *copy = jpatcher_restorefromvorlworkspace(d, 1);
        state.PauseTiming();
        if (!copy) {
            state.SkipWithError("the restore brought nothing back");
            break;
        }
        object_free(copy);
        state.ResumeTiming();
    }
    object_free(d);
    vorlworkspace_shutdown();
    state.counters["us_per_subpatcher"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * subpatchers, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_WorkspaceRestore)->Unit(benchmark::kMillisecond);

}  // namespace
