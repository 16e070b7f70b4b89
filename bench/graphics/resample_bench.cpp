// resample_bench.cpp: Mitchell resampling of 1024 × 1024 pixels to 512 × 512 and back, beside cairo
// scaling the same pixels with its good filter in the same run.
#include <benchmark/benchmark.h>

#include <cairo.h>

#include <cstdint>
#include <random>
#include <vector>

#include "vorl/bitwrap.h"

namespace {

// The generator starts from the same seed on each call, so both benchmarks resample identical
// bytes for a given side. Pixels are four bytes each, packed with no padding between rows.
std::vector<uint8_t> noise(int side)
{
    std::mt19937 random(11);
    std::vector<uint8_t> bytes(size_t(side) * side * 4);
    for (auto &b : bytes)
        b = static_cast<uint8_t>(random());
    return bytes;
}

// The argument pair is (source side, destination side).
void BM_BitwrapMitchell(benchmark::State &state)
{
    const int from = static_cast<int>(state.range(0));
    const int to = static_cast<int>(state.range(1));
    bitwrap_init();
    auto source = noise(from);
    std::vector<uint8_t> destination(size_t(to) * to * 4);
    // Rows are from * 4 bytes apart, matching the packing of noise(): 4096 bytes for a side of
    // 1024.
    const t_bitwrap_image src{source.data(), from, from, from * 4, 4, 8};
    t_bitwrap_image dst{destination.data(), to, to, to * 4, 4, 8};
    for (auto _ : state) {
        benchmark::DoNotOptimize(bitwrap_interp(&src, &dst, bitwrap_mitchell_filter, 0));
        // Makes the compiler treat the destination bytes as read, so the writes into them can't be
        // dropped.
        benchmark::ClobberMemory();
    }
    bitwrap_quit();
}
BENCHMARK(BM_BitwrapMitchell)->Args({1024, 512})->Args({512, 1024})->Unit(benchmark::kMillisecond);

void BM_CairoGoodFilter(benchmark::State &state)
{
    const int from = static_cast<int>(state.range(0));
    const int to = static_cast<int>(state.range(1));
    cairo_surface_t *src = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, from, from);
    const auto bytes = noise(from);
    cairo_surface_flush(src);
    unsigned char *data = cairo_image_surface_get_data(src);
    const int stride = cairo_image_surface_get_stride(src);
    // Cairo picks the row stride, which may exceed from * 4, so rows are copied one by one. The
    // flush before and the mark_dirty after are what cairo requires around direct pixel access.
    for (int y = 0; y < from; ++y)
        std::copy_n(bytes.data() + size_t(y) * from * 4, from * 4, data + size_t(y) * stride);
    cairo_surface_mark_dirty(src);
    cairo_surface_t *dst = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, to, to);
    for (auto _ : state) {
        cairo_t *cr = cairo_create(dst);
        // SOURCE replaces the destination instead of blending, so a pass doesn't depend on what
        // the last one left.
        cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
        // The factor is 0.5 for 1024 to 512 and 2 for the way back. It must precede the source,
        // which is placed by the matrix then in force.
        cairo_scale(cr, double(to) / from, double(to) / from);
        cairo_set_source_surface(cr, src, 0, 0);
        // The filter belongs to the source pattern, so it can only be set once the surface has
        // become the source.
        cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
        cairo_paint(cr);
        cairo_destroy(cr);
        cairo_surface_flush(dst);
        benchmark::ClobberMemory();
    }
    cairo_surface_destroy(dst);
    cairo_surface_destroy(src);
}
BENCHMARK(BM_CairoGoodFilter)->Args({1024, 512})->Args({512, 1024})->Unit(benchmark::kMillisecond);

}  // namespace
