// regexp_bench.cpp: executing regular expressions on a subject of one megabyte of words and numbers:
// many short matches handed out as atoms, a substitution, a pattern that backtracks through a
// backreference at every word, and a runaway pattern that the matcher's limits cut off.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "../support/kernel_up.h"
#include "../support/words_text.h"
#include "objects/regexp/regexp.h"
#include "vorl/atomarray.h"
#include "vorl/commonsyms.h"
#include "vorl/message.h"
#include "vorl/object.h"
#include "vorl/string_object.h"
#include "vorl/symbol.h"

namespace {

const std::string &subject() { return vorl::bench::words_text(); }

enum class Expect { matches, error };

void execute(benchmark::State &state, const char *pattern, const char *substitution, const std::string &text,
             Expect expect = Expect::matches)
{
    vorl::bench::kernel_up();
    vorlpcre_init();
    void *re = object_new(_common_symbols->s_nobox, gensym("vorlpcre"), pattern, substitution);
    symbol *selector = gensym("execute");
    long items = 0;
    for (auto _ : state) {
        _atomarray *results = nullptr;
        _string *substituted = nullptr;
        const auto status = reinterpret_cast<long>(object_method(re, selector, text.c_str(), &results, &substituted));
        if ((expect == Expect::matches) != (status == 0) || (expect == Expect::error && status == -1)) {
            state.SkipWithError("unexpected result of the execution");
            break;
        }
        items = results ? atomarray_getsize(results) : 0;
        if (results)
            object_free(results);
        if (substituted)
            object_free(substituted);
    }
    state.counters["atoms"] = static_cast<double>(items);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
    object_free(re);
}

void BM_ExecuteEveryWord(benchmark::State &state) { execute(state, "\\w+", nullptr, subject()); }

void BM_ExecuteNumbersWithGroups(benchmark::State &state) { execute(state, "(\\d)(\\d*)", nullptr, subject()); }

void BM_SubstituteNumbers(benchmark::State &state) { execute(state, "(\\d+)", "<%1>", subject()); }

// A lazy run of words up to a repeat of the first: at every word the matcher tries ever longer runs.
void BM_ExecuteBacktrackingBackreference(benchmark::State &state)
{
    execute(state, "\\b(\\w+) (?:\\w+ )*?\\1\\b", nullptr, subject());
}

// Nested repeats that cannot match the end: without limits the search would not finish.
void BM_ExecuteRunawayIsCutOff(benchmark::State &state)
{
    static const std::string text = subject() + "!";
    execute(state, "^(\\w+\\s?)*$", nullptr, text, Expect::error);
}

BENCHMARK(BM_ExecuteEveryWord)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExecuteNumbersWithGroups)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SubstituteNumbers)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExecuteBacktrackingBackreference)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExecuteRunawayIsCutOff)->Unit(benchmark::kMillisecond);

}  // namespace
