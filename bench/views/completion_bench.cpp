// completion_bench.cpp: one completion query of the object box over a namespace of 5,000 class names
// (each key typed asks once), against one case-folded prefix scan of the same names.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <string_view>
#include <vector>

#include "../support/kernel_up.h"
#include "views/box/newobj_completion.h"
#include "vorl/symbol.h"

namespace {

constexpr int kNames = 5000;

// Sorted names spread over 26 first letters, both cases, so that a prefix picks a few hundred.
std::vector<symbol *> names()
{
    std::vector<std::string> texts;
    for (int i = 0; i < kNames; ++i) {
        std::string name(1, static_cast<char>((i % 2 ? 'a' : 'A') + i % 26));
        name += "obj" + std::to_string(i);
        texts.push_back(name);
    }
    std::sort(texts.begin(), texts.end());
    std::vector<symbol *> out;
    for (const std::string &t : texts)
        out.push_back(gensym(t.c_str()));
    return out;
}

void BM_CompletionQuery5000(benchmark::State &state)
{
    vorl::bench::kernel_up();
    const std::vector<symbol *> sorted = names();
    size_t found = 0;
    for (auto _ : state) {
        found = vorl::views::patcherdomain_matches(sorted, "cobj", 0).size();
        benchmark::DoNotOptimize(found);
    }
    if (found == 0)
        state.SkipWithError("nothing matched");
}
BENCHMARK(BM_CompletionQuery5000)->Unit(benchmark::kMicrosecond);

void BM_FoldedPrefixScan5000(benchmark::State &state)
{
    vorl::bench::kernel_up();
    const std::vector<symbol *> sorted = names();
    const std::string_view pattern = "cobj";
    for (auto _ : state) {
        size_t matched = 0;
        for (symbol *s : sorted) {
            const std::string_view name = s->name;
            bool match = name.size() >= pattern.size();
            for (size_t i = 0; match && i < pattern.size(); ++i)
                match = std::tolower(static_cast<unsigned char>(name[i])) ==
                        std::tolower(static_cast<unsigned char>(pattern[i]));
            matched += match;
        }
        benchmark::DoNotOptimize(matched);
    }
}
BENCHMARK(BM_FoldedPrefixScan5000)->Unit(benchmark::kMicrosecond);

}  // namespace
