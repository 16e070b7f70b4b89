// prototypes_bench.cpp: gathering the object prototypes of 50 packages (each an "object-prototypes"
// folder of 5 classes with 4 prototypes each, one class folder inside "vorl"), in milliseconds per
// gathering and microseconds per prototype file. The folders are made once in a temporary folder, outside
// the timing; each pass forgets the table and gathers it anew.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "../support/patcher_up.h"
#include "../support/scratch_folder.h"
#include "kernel/interface/interface_vorlcore.h"
#include "patcher/prototypes/jpatcher_prototypes.h"
#include "vorl/path.h"
#include "vorl/symbol.h"

namespace {

constexpr int packages = 50;
constexpr int classes = 5;
constexpr int per_class = 4;

// The packages' folders under a temporary folder of the process's own, removed at exit.
class PackageTree final : public interface_vorlcore {
public:
    PackageTree()
    {
        for (int p = 0; p < packages; ++p)
            for (int c = 0; c < classes; ++c)
                for (int k = 0; k < per_class; ++k) {
                    const std::filesystem::path folder =
                        root_ / ("package" + std::to_string(p)) / "object-prototypes" / (c == 0 ? "vorl" : "") /
                        ("class" + std::to_string(c));
                    std::filesystem::create_directories(folder);
                    std::ofstream(folder / ("proto" + std::to_string(p) + "_" + std::to_string(k) + ".vorlproto"))
                        << R"({"boxes":[],"appversion":{"major":9},"classnamespace":"box"})";
                }
    }
    std::vector<package_subpath> package_subpathlist(symbol *name) override
    {
        std::vector<package_subpath> found;
        for (int p = 0; p < packages; ++p) {
            short path = 0;
            char file[VORL_PATH_CHARS];
            const std::filesystem::path sub = root_ / ("package" + std::to_string(p)) / name->name;
            if (path_frompathname(sub.c_str(), &path, file) == VORL_ERR_NONE)
                found.push_back({gensym(""), path});
        }
        return found;
    }

private:
    vorl::bench::ScratchFolder root_{"vorl-prototypes-bench"};
};

void BM_PrototypeGathering(benchmark::State &state)
{
    vorl::bench::patcher_up();
    static PackageTree tree;
    vorlcore_set_interface(&tree);
    for (auto _ : state) {
        prototype_free();
        prototype_init5();
    }
    prototype_free();
    vorlcore_set_interface(nullptr);
    state.counters["us_per_file"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * packages * classes * per_class,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_PrototypeGathering)->Unit(benchmark::kMillisecond);

}  // namespace
