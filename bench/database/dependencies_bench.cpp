// dependencies_bench.cpp: the dependency list of a patcher using 200 abstractions three levels deep (5
// at the first level, 5 in each of those, 7 or so in each of the second level's, every file its own),
// against the loader loading the same patcher file and its abstractions alone: the list is measured
// with the load it needs (load, then list), so that the ratio says what listing adds to loading; and a
// refresh of the list of the loaded patcher, whose files have not changed since.
#include <benchmark/benchmark.h>

#include <fstream>
#include <string>
#include <vector>

#include "../support/objects_up.h"
#include "../support/scratch_folder.h"
#include "database/dependencies/dependencylist.h"
#include "vorl/loader.h"
#include "vorl/object.h"
#include "vorl/path.h"

namespace {

constexpr int first_level = 5;
constexpr int second_level = 5;
constexpr int abstractions = 200;

const vorl::bench::ScratchFolder &dependency_scratch()
{
    static const vorl::bench::ScratchFolder folder("vorl_dependencies_bench");
    return folder;
}

std::string patcher_of(const std::vector<std::string> &boxes)
{
    std::string text = R"({"patcher":{"fileversion":1,"boxes":[)";
    for (size_t i = 0; i < boxes.size(); ++i)
        text += std::string(i ? "," : "") + R"({"box":{"id":"obj-)" + std::to_string(i + 1) +
                R"(","vorlclass":"newobj","text":")" + boxes[i] + R"(","patching_rect":[10,)" +
                std::to_string(10 + 30 * i) + R"(,100,22]}})";
    return text + R"(],"lines":[]}})";
}

void write(const std::string &name, const std::string &text)
{
    std::ofstream(dependency_scratch().path() / name) << text;
}

// The tree of files, once; the top patcher's folder and name.
short tree_folder()
{
    static const short folder = [] {
        const int seconds = first_level * second_level;
        const int third_total = abstractions - first_level - seconds;
        const int per_second = third_total / seconds;
        const int extra = third_total % seconds;
        int third = 0;
        std::vector<std::string> top;
        for (int a = 0; a < first_level; ++a) {
            std::vector<std::string> first;
            for (int b = 0; b < second_level; ++b) {
                const int second_index = a * second_level + b;
                // The remainder of the third level goes to the last patchers of the second.
                const int count = per_second + (second_index >= seconds - extra ? 1 : 0);
                std::vector<std::string> second;
                for (int c = 0; c < count; ++c) {
                    const std::string name = "dep3_" + std::to_string(third++);
                    write(name + ".vorlpat", patcher_of({"+ 1", "t b b", "print " + name}));
                    second.push_back(name);
                }
                const std::string name = "dep2_" + std::to_string(second_index);
                write(name + ".vorlpat", patcher_of(second));
                first.push_back(name);
            }
            const std::string name = "dep1_" + std::to_string(a);
            write(name + ".vorlpat", patcher_of(first));
            top.push_back(name);
        }
        write("deptop.vorlpat", patcher_of(top));
        short found = 0;
        char file[VORL_PATH_CHARS];
        path_frompathname((dependency_scratch().path() / "deptop.vorlpat").c_str(), &found, file);
        return found;
    }();
    return folder;
}

object *load_top()
{
    vorl::bench::objects_up();
    dependencylist_initclass();
    return fileload("deptop.vorlpat", tree_folder());
}

void BM_load_200_abstractions(benchmark::State &state)
{
    for (auto _ : state) {
        object *top = load_top();
        if (!top) {
            state.SkipWithError("the patcher did not load");
            return;
        }
        object_free(top);
    }
    state.SetItemsProcessed(state.iterations() * abstractions);
}
BENCHMARK(BM_load_200_abstractions)->Unit(benchmark::kMillisecond);

void BM_load_and_list_200_abstractions(benchmark::State &state)
{
    long entries = 0;
    for (auto _ : state) {
        object *top = load_top();
        if (!top) {
            state.SkipWithError("the patcher did not load");
            return;
        }
        t_dependencylist *list = dependencylist_new(top);
        entries = dependencylist_getsize(list);
        object_free(list);
        object_free(top);
    }
    if (entries != abstractions)
        state.SkipWithError("the list does not hold every abstraction");
    state.SetItemsProcessed(state.iterations() * abstractions);
}
BENCHMARK(BM_load_and_list_200_abstractions)->Unit(benchmark::kMillisecond);

void BM_refresh_200_abstractions(benchmark::State &state)
{
    object *top = load_top();
    if (!top) {
        state.SkipWithError("the patcher did not load");
        return;
    }
    t_dependencylist *list = dependencylist_new(top);
    for (auto _ : state)
        dependencylist_refresh(list);
    if (dependencylist_getsize(list) != abstractions)
        state.SkipWithError("the refreshed list does not hold every abstraction");
    object_free(list);
    object_free(top);
    state.SetItemsProcessed(state.iterations() * abstractions);
}
BENCHMARK(BM_refresh_200_abstractions)->Unit(benchmark::kMillisecond);

}  // namespace
