// bitwrap.cpp: filtered image resampling. The whole source is scaled into the whole destination in two
// separable passes: rows into a float intermediate image, then its rows into the destination, each
// axis through contributor lists computed once. The first and last pixel centres of both images
// coincide, and the source is mirrored at its edges. Weights are used as the filter gives them, not
// normalised, so even an equal size smooths with a filter wider than one pixel.
#include "vorl/bitwrap.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <cstring>
#include <new>
#include <numbers>
#include <vector>

#include "vorl/post.h"

namespace {

// One built-in filter with its support and its table of samples at i / 16384.
struct BuiltinFilter {
    t_bitwrap_filter function;
    double support;
    std::atomic<std::vector<double> *> table{nullptr};
};

std::array<BuiltinFilter, 7> &builtins()
{
    static std::array<BuiltinFilter, 7> filters{{
        {bitwrap_box_filter, 0.5},
        {bitwrap_triangle_filter, 1.0},
        {bitwrap_bell_filter, 1.5},
        {bitwrap_bspline_filter, 2.0},
        {bitwrap_mitchell_filter, 2.0},
        {bitwrap_lanczos3_filter, 3.0},
        {bitwrap_filter_filter, 1.0},
    }};
    return filters;
}

constexpr int table_steps = 16384;

BuiltinFilter *builtin_of(t_bitwrap_filter filter)
{
    for (auto &b : builtins())
        if (b.function == filter)
            return &b;
    return nullptr;
}

double sinc(double u)
{
    if (u == 0.0)
        return 1.0;
    const double x = std::numbers::pi * u;
    return std::sin(x) / x;
}

// Four channels of one pixel, summed together, and the bytes they come from and go to.
using Pixel = float __attribute__((vector_size(16)));
using PixelInts = int32_t __attribute__((vector_size(16)));
using PixelBytes = unsigned char __attribute__((vector_size(4)));

Pixel load_pixel(const unsigned char *in)
{
    PixelBytes bytes;
    std::memcpy(&bytes, in, sizeof bytes);
    return __builtin_convertvector(__builtin_convertvector(bytes, PixelInts), Pixel);
}

// The sum plus 0.5, limited to 0..255 before truncation, so that no sum a caller's filter gives (even
// NaN) overflows.
void store_pixel(Pixel sum, unsigned char *out)
{
    const Pixel zero{}, top{255, 255, 255, 255};
    Pixel v = sum + 0.5f;
    v = v > zero ? v : zero;
    v = v < top ? v : top;
    const PixelBytes bytes = __builtin_convertvector(__builtin_convertvector(v, PixelInts), PixelBytes);
    std::memcpy(out, &bytes, sizeof bytes);
}

// The source pixels that make each destination pixel of one axis, as (index, weight) pairs: taps pairs
// for each destination index, from i * taps on. Shorter lists are padded with weights of 0, so that
// every destination pixel is summed over as many pairs, several pixels side by side.
struct Contributors {
    int32_t taps = 0;
    std::vector<int32_t> index;
    std::vector<float> weight;
};

// The source index of a whole position j: mirrored at each edge once, and kept inside the image where
// the filter reaches further than the image is wide.
int32_t source_index(long j, int32_t size)
{
    if (j < 0)
        j = -j;
    else if (j >= size)
        j = 2L * size - j - 1;
    return static_cast<int32_t>(std::clamp<long>(j, 0, size - 1));
}

Contributors contributors(int32_t src_size, int32_t dst_size, t_bitwrap_filter filter, double support)
{
    // Sizes of 1 have no second pixel centre to align; their ratio of sizes stands in.
    const double s = src_size > 1 && dst_size > 1 ? double(dst_size - 1) / double(src_size - 1)
                                                   : double(dst_size) / double(src_size);
    const double reach = s < 1 ? support / s : support;
    const double scale = s < 1 ? s : 1.0;
    std::vector<std::vector<std::pair<int32_t, float>>> lists(dst_size);
    size_t taps = 1;
    for (int32_t i = 0; i < dst_size; ++i) {
        const double c = i / s;
        const long last = static_cast<long>(std::floor(c + reach));
        for (long j = static_cast<long>(std::ceil(c - reach)); j <= last; ++j) {
            // A weight of 0 adds nothing to a sum of finite bytes.
            const auto weight = static_cast<float>(filter((c - j) * scale) * scale);
            if (weight != 0.0f)
                lists[i].emplace_back(source_index(j, src_size), weight);
        }
        taps = std::max(taps, lists[i].size());
    }
    Contributors out;
    out.taps = static_cast<int32_t>(taps);
    out.index.assign(size_t(dst_size) * taps, 0);
    out.weight.assign(size_t(dst_size) * taps, 0.0f);
    for (size_t i = 0; i < lists.size(); ++i)
        for (size_t k = 0; k < lists[i].size(); ++k) {
            out.index[i * taps + k] = lists[i][k].first;
            out.weight[i * taps + k] = lists[i][k].second;
        }
    return out;
}

// Sums count destination pixels of a row side by side, each over its taps of (pixel, weight) pairs, so
// that their additions do not wait on each other.
template <int count>
void sum_row_pixels(int32_t taps, const float *weight, const Pixel *const *pixels, Pixel *out)
{
    Pixel sum[count] = {};
    for (int32_t k = 0; k < taps; ++k) {
#pragma GCC unroll 4
        for (int n = 0; n < count; ++n)
            sum[n] += weight[n * taps + k] * *pixels[n * taps + k];
    }
    for (int n = 0; n < count; ++n)
        out[n] = sum[n];
}

// Sums count pixels of a column side by side from the rows of the taps, with one weight for each row,
// and writes them as bytes.
template <int count>
void sum_column_pixels(int32_t taps, const float *weight, const Pixel *const *rows, int32_t x, unsigned char *out)
{
    Pixel sum[count] = {};
    for (int32_t k = 0; k < taps; ++k) {
#pragma GCC unroll 4
        for (int n = 0; n < count; ++n)
            sum[n] += weight[k] * rows[k][x + n];
    }
    for (int n = 0; n < count; ++n)
        store_pixel(sum[n], out + size_t(x + n) * 4);
}

bool refused(const t_bitwrap_image *src, const t_bitwrap_image *dst, t_bitwrap_filter filter)
{
    if (!filter || !src || !dst || !src->data || !dst->data)
        return true;
    if (src->bytesperpixel != 4 || dst->bytesperpixel != 4 || src->bitspercomponent != dst->bitspercomponent)
        return true;
    if (src->width <= 0 || src->height <= 0 || dst->width <= 0 || dst->height <= 0)
        return true;
    // Rows shorter than their pixels would be read or written across each other.
    if (int64_t(src->rowbytes) < int64_t(src->width) * 4 || int64_t(dst->rowbytes) < int64_t(dst->width) * 4)
        return true;
    const auto *builtin = builtin_of(filter);
    return builtin && builtin->table.load(std::memory_order_acquire) == nullptr;
}

}  // namespace

void bitwrap_init(void)
{
    for (auto &b : builtins()) {
        if (b.table.load(std::memory_order_acquire))
            continue;
        const int count = static_cast<int>(table_steps * b.support) + 1;
        auto *table = new std::vector<double>(count);
        for (int i = 0; i < count; ++i)
            (*table)[i] = b.function(double(i) / table_steps);
        b.table.store(table, std::memory_order_release);
    }
}

void bitwrap_quit(void)
{
    for (auto &b : builtins())
        delete b.table.exchange(nullptr, std::memory_order_acq_rel);
}

t_bitwrap_filter bitwrap_filter_default(void) { return bitwrap_mitchell_filter; }

double bitwrap_box_filter(double t) { return t > -0.5 && t <= 0.5 ? 1.0 : 0.0; }

double bitwrap_triangle_filter(double t)
{
    const double a = std::abs(t);
    return a < 1.0 ? 1.0 - a : 0.0;
}

double bitwrap_bell_filter(double t)
{
    const double a = std::abs(t);
    if (a < 0.5)
        return 0.75 - a * a;
    if (a < 1.5)
        return (a - 1.5) * (a - 1.5) / 2.0;
    return 0.0;
}

double bitwrap_bspline_filter(double t)
{
    const double a = std::abs(t);
    if (a < 1.0)
        return a * a * a / 2.0 - a * a + 2.0 / 3.0;
    if (a < 2.0)
        return (2.0 - a) * (2.0 - a) * (2.0 - a) / 6.0;
    return 0.0;
}

double bitwrap_mitchell_filter(double t)
{
    // The Mitchell-Netravali cubic with B = C = 1/3.
    const double a = std::abs(t);
    if (a < 1.0)
        return (7.0 * a * a * a - 12.0 * a * a + 16.0 / 3.0) / 6.0;
    if (a < 2.0)
        return (-(7.0 / 3.0) * a * a * a + 12.0 * a * a - 20.0 * a + 32.0 / 3.0) / 6.0;
    return 0.0;
}

double bitwrap_lanczos3_filter(double t) { return std::abs(t) < 3.0 ? sinc(t) * sinc(t / 3.0) : 0.0; }

double bitwrap_filter_filter(double t)
{
    const double a = std::abs(t);
    return a < 1.0 ? 2.0 * a * a * a - 3.0 * a * a + 1.0 : 0.0;
}

long bitwrap_wrap_gworld(void)
{
    object_bug(nullptr, "bitwrap_wrap_gworld: no longer supported");
    return 1;
}

namespace {

// Both passes; every allocation comes before the destination is written.
void resample(const t_bitwrap_image *src, t_bitwrap_image *dst, t_bitwrap_filter filter, double support)
{
    const Contributors columns = contributors(src->width, dst->width, filter, support);
    const Contributors rows = contributors(src->height, dst->height, filter, support);

    // Rows: every source row into a row of dst->width float pixels, four channels in one vector.
    const int32_t dw = dst->width;
    std::vector<Pixel> intermediate(size_t(src->height) * dw);
    std::vector<Pixel> source_row(src->width);
    // The source pixel of each column pair, as addresses into the converted row.
    std::vector<const Pixel *> column_pixels(columns.index.size());
    for (size_t k = 0; k < columns.index.size(); ++k)
        column_pixels[k] = source_row.data() + columns.index[k];
    const int32_t taps = columns.taps;
    for (int32_t y = 0; y < src->height; ++y) {
        const unsigned char *in = src->data + ptrdiff_t(y) * src->rowbytes;
        for (int32_t x = 0; x < src->width; ++x)
            source_row[x] = load_pixel(in + size_t(x) * 4);
        Pixel *out = intermediate.data() + size_t(y) * dw;
        int32_t i = 0;
        for (; i + 4 <= dw; i += 4)
            sum_row_pixels<4>(taps, &columns.weight[size_t(i) * taps], &column_pixels[size_t(i) * taps], out + i);
        for (; i < dw; ++i)
            sum_row_pixels<1>(taps, &columns.weight[size_t(i) * taps], &column_pixels[size_t(i) * taps], out + i);
    }

    // Columns: each destination row sums its contributors' intermediate rows, several pixels at a time,
    // which gives the same sums as walking each column down.
    std::vector<const Pixel *> row_pixels(rows.taps);
    for (int32_t j = 0; j < dst->height; ++j) {
        for (int32_t k = 0; k < rows.taps; ++k)
            row_pixels[k] = intermediate.data() + size_t(rows.index[size_t(j) * rows.taps + k]) * dw;
        const float *weight = &rows.weight[size_t(j) * rows.taps];
        unsigned char *out = dst->data + ptrdiff_t(j) * dst->rowbytes;
        int32_t x = 0;
        for (; x + 4 <= dw; x += 4)
            sum_column_pixels<4>(rows.taps, weight, row_pixels.data(), x, out);
        for (; x < dw; ++x)
            sum_column_pixels<1>(rows.taps, weight, row_pixels.data(), x, out);
    }
}

}  // namespace

long bitwrap_interp(const t_bitwrap_image *src, t_bitwrap_image *dst, t_bitwrap_filter filter, double support)
{
    if (refused(src, dst, filter))
        return -1;
    if (const auto *builtin = builtin_of(filter))
        support = builtin->support;
    try {
        resample(src, dst, filter, support);
    } catch (const std::bad_alloc &) {
        // Too large to resample: refused like any other, the destination untouched.
        return -1;
    }
    return 0;
}
