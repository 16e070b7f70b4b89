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

// The source pixels that make each destination pixel of one axis, as (index, weight) pairs kept in one
// array; the pairs of destination index i run from first[i] to first[i + 1].
struct Contributors {
    std::vector<int32_t> first;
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
    Contributors out;
    out.first.reserve(dst_size + 1);
    for (int32_t i = 0; i < dst_size; ++i) {
        out.first.push_back(static_cast<int32_t>(out.index.size()));
        const double c = i / s;
        const long last = static_cast<long>(std::floor(c + reach));
        for (long j = static_cast<long>(std::ceil(c - reach)); j <= last; ++j) {
            out.index.push_back(source_index(j, src_size));
            out.weight.push_back(static_cast<float>(filter((c - j) * scale) * scale));
        }
    }
    out.first.push_back(static_cast<int32_t>(out.index.size()));
    return out;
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

long bitwrap_interp(const t_bitwrap_image *src, t_bitwrap_image *dst, t_bitwrap_filter filter, double support)
{
    if (refused(src, dst, filter))
        return -1;
    if (const auto *builtin = builtin_of(filter))
        support = builtin->support;
    const Contributors columns = contributors(src->width, dst->width, filter, support);
    const Contributors rows = contributors(src->height, dst->height, filter, support);

    // Rows: every source row into a row of dst->width float pixels.
    const size_t inter_row = size_t(dst->width) * 4;
    std::vector<float> intermediate(size_t(src->height) * inter_row);
    std::vector<float> source_row(size_t(src->width) * 4);
    for (int32_t y = 0; y < src->height; ++y) {
        const unsigned char *in = src->data + ptrdiff_t(y) * src->rowbytes;
        std::transform(in, in + source_row.size(), source_row.begin(), [](unsigned char v) { return float(v); });
        float *out = intermediate.data() + size_t(y) * inter_row;
        for (int32_t i = 0; i < dst->width; ++i) {
            float sum[4] = {0, 0, 0, 0};
            for (int32_t k = columns.first[i]; k < columns.first[i + 1]; ++k) {
                const float w = columns.weight[k];
                const float *p = source_row.data() + size_t(columns.index[k]) * 4;
                for (int c = 0; c < 4; ++c)
                    sum[c] += w * p[c];
            }
            std::copy(sum, sum + 4, out + size_t(i) * 4);
        }
    }

    // Columns: each destination row sums the intermediate rows of its contributors, whole rows at a
    // time, which gives the same sums as walking each column down.
    std::vector<float> sums(inter_row);
    for (int32_t j = 0; j < dst->height; ++j) {
        std::fill(sums.begin(), sums.end(), 0.0f);
        for (int32_t k = rows.first[j]; k < rows.first[j + 1]; ++k) {
            const float w = rows.weight[k];
            const float *in = intermediate.data() + size_t(rows.index[k]) * inter_row;
            for (size_t n = 0; n < inter_row; ++n)
                sums[n] += w * in[n];
        }
        unsigned char *out = dst->data + ptrdiff_t(j) * dst->rowbytes;
        // Limited before truncation, so that no sum a caller's filter gives (even NaN) overflows.
        for (size_t n = 0; n < inter_row; ++n)
            out[n] = static_cast<unsigned char>(std::fmin(std::fmax(sums[n] + 0.5f, 0.0f), 255.0f));
    }
    return 0;
}
