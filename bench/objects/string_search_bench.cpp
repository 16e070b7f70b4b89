// string_search_bench.cpp: the searching and formatting members of the "string." family beside their
// peers in the same run. "string.replaceall" on a text of 1 MB against a loop of
// std::string_view::find that builds the same output into a reused string, on words (many
// replacements) and on the worst case, a run of "a" ending in "b" searched for "aaaaaaab"; the ratio
// must stay within 3. "string.regexp" on 1 MB of words and numbers against pcre2_match called
// directly over the same subject with the same pattern (within 1.3 where the search dominates, with
// some hundreds of matches; with thousands the figure shows what making their atoms costs). And 10^5 runs of
// "string.sprintf", whose warmed-up loop must allocate nothing.
#include <benchmark/benchmark.h>

#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "../kernel/alloc_count.h"
#include "../support/string_fed.h"
#include "../support/words_text.h"

namespace {

using vorl::bench::Fed;

constexpr size_t kMegabyte = vorl::bench::kWordsTextBytes;

const std::string &words_and_numbers() { return vorl::bench::words_text(); }

std::string worst_case() { return std::string(kMegabyte - 1, 'a') + "b"; }

struct Replacement {
    std::string text;
    const char *search;
    const char *replacement;
};

Replacement words_case() { return {words_and_numbers(), "echo", "ECHO!"}; }
Replacement worst() { return {worst_case(), "aaaaaaab", "x"}; }

void replaceall(benchmark::State &state, const Replacement &r)
{
    Fed fed("string.replaceall", r.text);
    fed.set(1, r.search);
    fed.set(2, r.replacement);
    for (auto _ : state)
        fed.send();
    benchmark::DoNotOptimize(fed.received());
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * r.text.size()));
}

// The peer copies the text in as the object copies it into its inlet, and builds the output.
void find_loop(benchmark::State &state, const Replacement &r)
{
    std::string in;
    std::string out;
    const std::string_view search(r.search);
    for (auto _ : state) {
        in.assign(r.text);
        out.clear();
        const std::string_view text(in);
        size_t copied = 0;
        for (size_t at = text.find(search); at != std::string_view::npos; at = text.find(search, copied)) {
            out.append(text.substr(copied, at - copied));
            out.append(r.replacement);
            copied = at + search.size();
        }
        out.append(text.substr(copied));
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * r.text.size()));
}

void BM_ReplaceallWords1MB(benchmark::State &state) { replaceall(state, words_case()); }
void BM_FindLoopWords1MB(benchmark::State &state) { find_loop(state, words_case()); }
void BM_ReplaceallWorstCase1MB(benchmark::State &state) { replaceall(state, worst()); }
void BM_FindLoopWorstCase1MB(benchmark::State &state) { find_loop(state, worst()); }
BENCHMARK(BM_ReplaceallWords1MB)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FindLoopWords1MB)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReplaceallWorstCase1MB)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FindLoopWorstCase1MB)->Unit(benchmark::kMillisecond);

// Patterns are written without blanks and backslashes, which the box text would split or take as
// escapes. A four-digit number before "kilo" matches some hundreds of times in the megabyte, so the
// search dominates; every four-digit number matches thousands of times, so the matches' atoms do.
constexpr const char *kSparse = "[0-9]{4}.kilo";
constexpr const char *kDense = "[0-9]{4}";

void regexp_box(benchmark::State &state, const char *pattern)
{
    const std::string &text = words_and_numbers();
    Fed fed((std::string("string.regexp ") + pattern).c_str(), text);
    for (auto _ : state)
        fed.send();
    // Two outputs a run when it matched: the offsets and the substrings.
    state.counters["outputs"] = static_cast<double>(fed.received()) / static_cast<double>(state.iterations());
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

// Every match found by pcre2_match itself, the subject's UTF-8 checked on the first search only.
void pcre2_direct(benchmark::State &state, const char *pattern)
{
    const std::string &text = words_and_numbers();
    int error = 0;
    PCRE2_SIZE offset = 0;
    pcre2_code *code = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(pattern), PCRE2_ZERO_TERMINATED, PCRE2_UTF, &error,
                                     &offset, nullptr);
    pcre2_match_data *data = pcre2_match_data_create_from_pattern(code, nullptr);
    const auto *subject = reinterpret_cast<PCRE2_SPTR>(text.data());
    long matches = 0;
    for (auto _ : state) {
        matches = 0;
        PCRE2_SIZE start = 0;
        uint32_t options = 0;
        while (pcre2_match(code, subject, text.size(), start, options, data, nullptr) > 0) {
            start = pcre2_get_ovector_pointer(data)[1];
            options = PCRE2_NO_UTF_CHECK;
            ++matches;
        }
        benchmark::DoNotOptimize(matches);
    }
    state.counters["matches"] = static_cast<double>(matches);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
    pcre2_match_data_free(data);
    pcre2_code_free(code);
}

void BM_RegexpBoxSparse1MB(benchmark::State &state) { regexp_box(state, kSparse); }
void BM_Pcre2MatchSparse1MB(benchmark::State &state) { pcre2_direct(state, kSparse); }
void BM_RegexpBoxDense1MB(benchmark::State &state) { regexp_box(state, kDense); }
void BM_Pcre2MatchDense1MB(benchmark::State &state) { pcre2_direct(state, kDense); }
BENCHMARK(BM_RegexpBoxSparse1MB)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Pcre2MatchSparse1MB)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RegexpBoxDense1MB)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Pcre2MatchDense1MB)->Unit(benchmark::kMillisecond);

constexpr long kRuns = 100000;

// 10^5 texts through a format of three conversions, the allocations of the warmed-up loop counted.
void BM_Sprintf100k(benchmark::State &state)
{
    Fed fed("string.sprintf id=%d value=%.3f name=%s", "4711");
    fed.set(1, "2.5");
    fed.set(2, "oscillator");
    fed.send();
    for (auto _ : state) {
        vorl::bench::AllocationCount allocations;
        for (long i = 0; i < kRuns; ++i)
            fed.send();
        allocations.report(state);
    }
    benchmark::DoNotOptimize(fed.received());
    state.SetItemsProcessed(state.iterations() * kRuns);
}
BENCHMARK(BM_Sprintf100k)->Unit(benchmark::kMillisecond);

}  // namespace
