// charset_bench.cpp: charset_convert between UTF-8 and Mac Roman over a 64 KB text of mixed French
// prose (about one accented letter in twelve), counted in bytes of input per second. Each call makes
// and frees its own converter, as charset_convert does.
#include <benchmark/benchmark.h>

#include <string>

#include "vorl/charset.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"
#include "../support/kernel_up.h"

namespace {

std::string utf8_text()
{
    std::string text;
    while (text.size() < 65536)
        text += "L'\xC3\xA9t\xC3\xA9 \xC3\xA0 la for\xC3\xAA" "t, o\xC3\xB9 l'on s'amuse; ";
    return text;
}

void convert_loop(benchmark::State &state, const std::string &input, const char *from, const char *to)
{
    symbol *source = gensym(from);
    symbol *destination = gensym(to);
    for (auto _ : state) {
        char *out = nullptr;
        long length = 0;
        if (charset_convert(source, input.data(), static_cast<long>(input.size()), destination, &out, &length)) {
            state.SkipWithError("conversion failed");
            break;
        }
        benchmark::DoNotOptimize(out);
        sysmem_freeptr(out);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(input.size()));
}

void BM_charset_utf8_to_macroman(benchmark::State &state)
{
    vorl::bench::kernel_up();
    charset_init();
    convert_loop(state, utf8_text(), "utf-8", "macroman");
}

void BM_charset_macroman_to_utf8(benchmark::State &state)
{
    vorl::bench::kernel_up();
    charset_init();
    long length = 0;
    const std::string utf8 = utf8_text();
    char *roman = charset_utf8tomacroman(utf8.data(), static_cast<long>(utf8.size()), &length);
    const std::string input(roman, static_cast<size_t>(length));
    sysmem_freeptr(roman);
    convert_loop(state, input, "macroman", "utf-8");
}

}  // namespace

BENCHMARK(BM_charset_utf8_to_macroman);
BENCHMARK(BM_charset_macroman_to_utf8);
