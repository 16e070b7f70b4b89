// string_bench.cpp: texts passed by name through the "string." operations, each figure beside the same
// work done on std::string in the same run. 100,000 texts of 1 KB (mixed one- and two-byte
// characters) sent by name to "string.reverse" and "string.substring", whose results go by name to a
// receiver that takes values, with the allocations of the warmed-up loop counted, which must be 0; the
// std::string peers copy each text in as the objects copy it into their inlets and build the same
// result into a reused string. And "string.index", "string.split" and "string.substring" on texts of
// 1, 10 and 100 KB, whose time must grow linearly with the length (the fitted complexity is reported).
#include <benchmark/benchmark.h>

#include <string>
#include <string_view>

#include "../kernel/alloc_count.h"
#include "../support/string_fed.h"

namespace {

using vorl::bench::Fed;

constexpr long kTexts = 100000;
constexpr size_t kKilobyte = 1024;

// A text of about the size in bytes, every fourth character a two-byte one.
std::string text_of(size_t bytes)
{
    std::string text;
    while (text.size() < bytes)
        text += text.size() % 5 == 3 ? "é" : "a";
    return text;
}

// The byte position of character n of UTF-8 text, counted from byte from.
size_t char_offset(std::string_view text, size_t n, size_t from = 0)
{
    size_t i = from;
    for (; n > 0 && i < text.size(); --n)
        for (++i; i < text.size() && (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80; ++i) {
        }
    return i;
}

void reverse_chars(std::string_view in, std::string &out)
{
    out.clear();
    size_t end = in.size();
    while (end > 0) {
        size_t start = end - 1;
        while (start > 0 && (static_cast<unsigned char>(in[start]) & 0xC0) == 0x80)
            --start;
        out.append(in.data() + start, end - start);
        end = start;
    }
}

void substring_chars(std::string_view in, size_t first, size_t last, std::string &out)
{
    const size_t begin = char_offset(in, first);
    const size_t end = char_offset(in, last - first + 1, begin);
    out.assign(in.data() + begin, end - begin);
}

// 10^5 texts of 1 KB through the box, the allocations of the warmed-up loop counted.
void through(benchmark::State &state, const char *box_text)
{
    Fed fed(box_text, text_of(kKilobyte));
    fed.send();  // the inlet and outlet texts grow to their size
    for (auto _ : state) {
        vorl::bench::AllocationCount allocations;
        for (long i = 0; i < kTexts; ++i)
            fed.send();
        allocations.report(state);
    }
    benchmark::DoNotOptimize(fed.received());
    state.SetItemsProcessed(state.iterations() * kTexts);
}

// The same on std::string: each text copied in as the object copies it, the result built into a
// reused string.
template <typename Work>
void on_std_string(benchmark::State &state, Work work)
{
    const std::string source = text_of(kKilobyte);
    std::string in;
    std::string out;
    for (auto _ : state) {
        for (long i = 0; i < kTexts; ++i) {
            in.assign(source);
            work(std::string_view(in), out);
            benchmark::DoNotOptimize(out.data());
            benchmark::ClobberMemory();
        }
    }
    state.SetItemsProcessed(state.iterations() * kTexts);
}

void BM_StringReverse1KB(benchmark::State &state) { through(state, "string.reverse"); }
BENCHMARK(BM_StringReverse1KB)->Unit(benchmark::kMillisecond);

void BM_StdStringReverse1KB(benchmark::State &state) { on_std_string(state, reverse_chars); }
BENCHMARK(BM_StdStringReverse1KB)->Unit(benchmark::kMillisecond);

void BM_StringSubstring1KB(benchmark::State &state) { through(state, "string.substring 100 799"); }
BENCHMARK(BM_StringSubstring1KB)->Unit(benchmark::kMillisecond);

void BM_StdStringSubstring1KB(benchmark::State &state)
{
    on_std_string(state, [](std::string_view in, std::string &out) { substring_chars(in, 100, 799, out); });
}
BENCHMARK(BM_StdStringSubstring1KB)->Unit(benchmark::kMillisecond);

// One operation on a text of state.range(0) bytes, its character positions near the middle and end.
void sized(benchmark::State &state, const char *box_text)
{
    const size_t bytes = static_cast<size_t>(state.range(0));
    Fed fed(box_text, text_of(bytes));
    for (auto _ : state)
        fed.send();
    benchmark::DoNotOptimize(fed.received());
    state.SetComplexityN(state.range(0));
    state.SetBytesProcessed(state.iterations() * state.range(0));
}

void BM_StringIndexBySize(benchmark::State &state) { sized(state, "string.index -1"); }
BENCHMARK(BM_StringIndexBySize)->Arg(1 << 10)->Arg(10 << 10)->Arg(100 << 10)->Complexity(benchmark::oN);

void BM_StringSplitBySize(benchmark::State &state) { sized(state, "string.split 500"); }
BENCHMARK(BM_StringSplitBySize)->Arg(1 << 10)->Arg(10 << 10)->Arg(100 << 10)->Complexity(benchmark::oN);

void BM_StringSubstringBySize(benchmark::State &state) { sized(state, "string.substring 100 -100"); }
BENCHMARK(BM_StringSubstringBySize)->Arg(1 << 10)->Arg(10 << 10)->Arg(100 << 10)->Complexity(benchmark::oN);

}  // namespace
