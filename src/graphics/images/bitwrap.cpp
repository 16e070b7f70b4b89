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
#include <utility>
#include <vector>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#endif

#include "vorl/post.h"

namespace {

// One built-in filter with its support. Resampling computes each weight from the function itself, so
// no table of samples is kept.
struct BuiltinFilter {
    t_bitwrap_filter function;
    double support;
};

// Whether the built-in filters may resample: from bitwrap_init to bitwrap_quit.
std::atomic<bool> g_builtins_ready{false};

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

// Vectors wider than the baseline machine's pass between the functions below only inside the entry
// points built for the units that have them (they inline everything), so no call is ever made across
// the two conventions of passing them.
#pragma GCC diagnostic ignored "-Wpsabi"

// Four channels of one pixel, summed together, and the bytes they come from and go to. Pixels<n> holds
// n pixels side by side in one vector, so that a wider vector unit sums several at once.
template <int n>
struct Vectors {
    typedef float Pixels __attribute__((vector_size(16 * n)));
    typedef int32_t PixelInts __attribute__((vector_size(16 * n)));
    typedef unsigned char PixelBytes __attribute__((vector_size(4 * n)));
};
template <int n>
using Pixels = typename Vectors<n>::Pixels;
template <int n>
using PixelInts = typename Vectors<n>::PixelInts;
template <int n>
using PixelBytes = typename Vectors<n>::PixelBytes;
using Pixel = Pixels<1>;

// Vectors of several pixels start at any pixel; one pixel is aligned, which lets SSE2 multiply it where
// it lies.
template <int n>
Pixels<n> load(const Pixel *at)
{
    if constexpr (n == 1)
        return *at;
    Pixels<n> pixels;
    std::memcpy(&pixels, at, sizeof pixels);
    return pixels;
}

// The sum plus 0.5, limited to 0..255 before truncation, so that no sum a caller's filter gives (even
// NaN) overflows.
template <int n>
PixelInts<n> rounded(const Pixels<n> &sum)
{
    const Pixels<n> zero{}, top = zero + 255.0f;
    Pixels<n> v = sum + 0.5f;
#ifdef __SSE2__
    // The same choices as below, which the compiler does not see as these instructions.
    if constexpr (n == 1)
        v = Pixel(_mm_min_ps(_mm_max_ps(__m128(v), __m128(zero)), __m128(top)));
    else
#endif
    {
        // The larger of v and 0 is 0 when v is NaN.
        v = v > zero ? v : zero;
        v = v < top ? v : top;
    }
    return __builtin_convertvector(v, PixelInts<n>);
}

// Converts count pixels of bytes into four floats each, writing pixel x to out[x * stride]; four pixels
// at a time where SSE2 is there.
void load_pixels(const unsigned char *in, int32_t count, Pixel *out, int32_t stride)
{
    int32_t x = 0;
#ifdef __SSE2__
    const __m128i zero = _mm_setzero_si128();
    for (; x + 4 <= count; x += 4) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i *>(in + size_t(x) * 4));
        const __m128i low = _mm_unpacklo_epi8(bytes, zero), high = _mm_unpackhi_epi8(bytes, zero);
        out[size_t(x) * stride] = Pixel(_mm_cvtepi32_ps(_mm_unpacklo_epi16(low, zero)));
        out[size_t(x + 1) * stride] = Pixel(_mm_cvtepi32_ps(_mm_unpackhi_epi16(low, zero)));
        out[size_t(x + 2) * stride] = Pixel(_mm_cvtepi32_ps(_mm_unpacklo_epi16(high, zero)));
        out[size_t(x + 3) * stride] = Pixel(_mm_cvtepi32_ps(_mm_unpackhi_epi16(high, zero)));
    }
#endif
    for (; x < count; ++x) {
        PixelBytes<1> bytes;
        std::memcpy(&bytes, in + size_t(x) * 4, sizeof bytes);
        out[size_t(x) * stride] = __builtin_convertvector(__builtin_convertvector(bytes, PixelInts<1>), Pixel);
    }
}

// Quarters of the pair a, b (0 to 3 of a, 4 to 7 of b) in the order given, for vectors of any width.
template <int q0, int q1, int q2, int q3, typename Vector>
Vector quarters(const Vector &a, const Vector &b)
{
    constexpr int width = sizeof(Vector) / sizeof(a[0]) / 4;
    return [&]<int... lane>(std::integer_sequence<int, lane...>)
    {
        constexpr int pick[4] = {q0, q1, q2, q3};
        return __builtin_shufflevector(a, b, (pick[lane / width] * width + lane % width)...);
    }
    (std::make_integer_sequence<int, 4 * width>{});
}

// Four vectors seen as four by four quarters, transposed: quarter c of v[r] changes place with quarter r
// of v[c].
template <typename Vector>
void transpose(Vector (&v)[4])
{
    const Vector low01 = quarters<0, 4, 1, 5>(v[0], v[1]), high01 = quarters<2, 6, 3, 7>(v[0], v[1]);
    const Vector low23 = quarters<0, 4, 1, 5>(v[2], v[3]), high23 = quarters<2, 6, 3, 7>(v[2], v[3]);
    v[0] = quarters<0, 1, 4, 5>(low01, low23);
    v[1] = quarters<2, 3, 6, 7>(low01, low23);
    v[2] = quarters<0, 1, 4, 5>(high01, high23);
    v[3] = quarters<2, 3, 6, 7>(high01, high23);
}

#if defined(__x86_64__) || defined(__i386__)
// Sixteen bytes to sixteen floats at out: one instruction each way on a 512-bit unit, where the
// compiler's own widening takes a dozen.
[[gnu::target("avx512f")]] inline void widen(PixelBytes<4> bytes, Pixel *out)
{
    // The form with a mask of all lanes: the plain one reads an undefined vector the compiler warns of.
    const auto words = PixelInts<4>(_mm512_maskz_cvtepu8_epi32(__mmask16(0xffff), __m128i(bytes)));
    const auto pixels = __builtin_convertvector(words, Pixels<4>);
    std::memcpy(out, &pixels, sizeof pixels);
}
#endif

// Converts the pixels from begin to end of each of the group's rows to floats, interleaved: pixel x of
// row r to out[(x - begin) * group + r]. Four rows take four pixels of each at a time, their words
// transposed so that each position's pixels are widened and written together.
template <int group>
void load_rows(const unsigned char *const *in, int32_t begin, int32_t end, Pixel *out)
{
    int32_t x = begin;
    out -= ptrdiff_t(begin) * group;
#if defined(__x86_64__) || defined(__i386__)
    if constexpr (group == 4) {
        using Words = uint32_t __attribute__((vector_size(16)));
        for (; x + 4 <= end; x += 4) {
            Words words[4];
            for (int r = 0; r < 4; ++r)
                std::memcpy(&words[r], in[r] + size_t(x) * 4, sizeof(Words));
            transpose(words);
            for (int q = 0; q < 4; ++q)
                widen(PixelBytes<4>(words[q]), out + size_t(x + q) * 4);
        }
    }
#endif
    for (int r = 0; r < group; ++r)
        load_pixels(in[r] + size_t(x) * 4, end - x, out + size_t(x) * group + r, group);
}

// Writes count vectors of sums as rounded bytes: vectors of one pixel four at a time with SSE2 where it
// is there, wider ones whole.
template <int n>
void store_pixels(const Pixels<n> *sum, int32_t count, unsigned char *out)
{
    int32_t i = 0;
#ifdef __SSE2__
    if constexpr (n == 1) {
        for (; i + 4 <= count; i += 4) {
            const __m128i low = _mm_packs_epi32(__m128i(rounded<1>(sum[i])), __m128i(rounded<1>(sum[i + 1])));
            const __m128i high = _mm_packs_epi32(__m128i(rounded<1>(sum[i + 2])), __m128i(rounded<1>(sum[i + 3])));
            _mm_storeu_si128(reinterpret_cast<__m128i *>(out + size_t(i) * 4), _mm_packus_epi16(low, high));
        }
    }
#endif
    for (; i < count; ++i) {
        const PixelBytes<n> bytes = __builtin_convertvector(rounded<n>(sum[i]), PixelBytes<n>);
        std::memcpy(out + size_t(i) * 4 * n, &bytes, sizeof bytes);
    }
}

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

// The contributors of each destination index of one axis, as a span of whole positions: taps weights
// for the positions first[i], first[i] + 1, ... (before mirroring), from weight[i * taps] on. Weights
// of 0 at either end of a span are left out, as they add nothing; shorter spans end in weights of 0, so
// that every destination pixel is summed over as many, several pixels side by side, and each reads
// contiguous source pixels.
struct Spans {
    int32_t taps = 1;
    std::vector<int32_t> first;
    std::vector<float> weight;
};

Spans spans(int32_t src_size, int32_t dst_size, t_bitwrap_filter filter, double support)
{
    // Sizes of 1 have no second pixel centre to align; their ratio of sizes stands in.
    const double s = src_size > 1 && dst_size > 1 ? double(dst_size - 1) / double(src_size - 1)
                                                  : double(dst_size) / double(src_size);
    const double reach = s < 1 ? support / s : support;
    const double scale = s < 1 ? s : 1.0;
    // A reach this wide (or not a number) would index past any image: too large to resample.
    if (!(reach < double(1 << 28)))
        throw std::bad_alloc();
    // No span is longer than the whole numbers in 2 × reach, plus one for rounding.
    const int32_t window = std::max(1, static_cast<int32_t>(std::floor(2 * reach)) + 2);
    Spans out;
    out.first.resize(dst_size);
    std::vector<float> weights(size_t(dst_size) * window);
    std::vector<int32_t> lead(dst_size), count(dst_size);
    for (int32_t i = 0; i < dst_size; ++i) {
        const double c = i / s;
        const long first = static_cast<long>(std::ceil(c - reach));
        const long last = static_cast<long>(std::floor(c + reach));
        float *weight = &weights[size_t(i) * window];
        int32_t n = 0;
        for (long j = first; j <= last; ++j)
            weight[n++] = static_cast<float>(filter((c - j) * scale) * scale);
        int32_t zeros = 0;
        while (zeros < n && weight[zeros] == 0.0f)
            ++zeros;
        while (n > zeros && weight[n - 1] == 0.0f)
            --n;
        out.first[i] = static_cast<int32_t>(first + zeros);
        lead[i] = zeros;
        count[i] = n - zeros;
        out.taps = std::max(out.taps, count[i]);
    }
    out.weight.assign(size_t(dst_size) * out.taps, 0.0f);
    for (int32_t i = 0; i < dst_size; ++i) {
        for (int32_t k = 0; k < count[i]; ++k)
            out.weight[size_t(i) * out.taps + k] = weights[size_t(i) * window + lead[i] + k];
    }
    return out;
}

// Sums count destination pixels side by side, each over its taps of contiguous pixels of a line that
// holds the pixels of several source rows interleaved (position p of row r at line[p * rows + r]), so
// that their additions do not wait on each other, and writes pixel i of row r to out[r][i]. The weight
// of tap k of the n-th pixel is weight[k * 4 + n]. Here and in the columns, the first product starts
// each sum: adding it to 0 could change only the sign of a zero, which no byte written shows.
template <int rows, int count>
void sum_row_pixels(int32_t taps, const float *weight, const Pixel *line, const int32_t *first, Pixel *const *out,
                    int32_t i)
{
    const Pixel *at[count];
    Pixels<rows> sum[count];
#pragma GCC unroll 4
    for (int n = 0; n < count; ++n) {
        at[n] = line + ptrdiff_t(first[n]) * rows;
        sum[n] = weight[n] * load<rows>(at[n]);
        at[n] += rows;
    }
    for (int32_t k = 1; k < taps; ++k) {
        weight += 4;
#pragma GCC unroll 4
        for (int n = 0; n < count; ++n) {
            sum[n] += weight[n] * load<rows>(at[n]);
            at[n] += rows;
        }
    }
    if constexpr (rows == 4 && count == 4) {
        // Each row's four pixels together, written at once.
        transpose(sum);
        for (int r = 0; r < 4; ++r)
            std::memcpy(out[r] + i, &sum[r], sizeof sum[r]);
    } else {
        for (int n = 0; n < count; ++n) {
#pragma GCC unroll 4
            for (int r = 0; r < rows; ++r)
                out[r][i + n] = Pixel{sum[n][4 * r], sum[n][4 * r + 1], sum[n][4 * r + 2], sum[n][4 * r + 3]};
        }
    }
}

// Sums count vectors of pixels of a row side by side from the rows of the taps, with one weight for
// each row, and writes them as bytes.
template <int width, int count>
void sum_column_pixels(int32_t taps, const float *weight, const Pixel *const *rows, int32_t x, unsigned char *out)
{
    Pixels<width> sum[count];
#pragma GCC unroll 8
    for (int n = 0; n < count; ++n)
        sum[n] = weight[0] * load<width>(rows[0] + x + n * width);
    for (int32_t k = 1; k < taps; ++k) {
#pragma GCC unroll 8
        for (int n = 0; n < count; ++n)
            sum[n] += weight[k] * load<width>(rows[k] + x + n * width);
    }
    store_pixels<width>(sum, count, out + size_t(x) * 4);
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
    return builtin_of(filter) && !g_builtins_ready.load(std::memory_order_acquire);
}

}  // namespace

void bitwrap_init(void) { g_builtins_ready.store(true, std::memory_order_release); }

void bitwrap_quit(void) { g_builtins_ready.store(false, std::memory_order_release); }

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

// The rows of the intermediate image, made from the source's rows as the columns pass first needs
// them and kept in a ring of slots: the vertical spans move down the image, so a row is needed only
// while its slot has not been taken by a later row. Rows are made in groups of `group`, summed side by
// side in one vector each.
template <int group>
class IntermediateRows {
public:
    IntermediateRows(const t_bitwrap_image *src, const Spans &columns, const Spans &rows)
        : src_(src), columns_(columns), width_(int32_t(columns.first.size())), slots_(slots_needed(rows, src->height)),
          pieces_(pieces_of(columns)), weights_(size_t(width_ + 3) / 4 * 4 * columns.taps)
    {
        // Each four destination columns' weights tap by tap, so that one pointer reaches them all.
        const int32_t taps = columns.taps;
        for (int32_t i = 0; i < width_; ++i)
            for (int32_t k = 0; k < taps; ++k)
                weights_[size_t(i / 4) * 4 * taps + size_t(k) * 4 + i % 4] = columns.weight[size_t(i) * taps + k];
        long longest = 0;
        for (const Piece &piece : pieces_)
            longest = std::max(longest, piece.to - piece.from);
        storage_.resize(size_t(slots_) * width_ + size_t(longest) * group);
    }

    // Makes every source row up to and including last that is not made yet, with the rest of its group.
    void make_through(int32_t last)
    {
        for (; made_ <= last; made_ += group)
            make(made_);
    }

    // A row made and not yet replaced.
    const Pixel *row(int32_t y) const { return storage_.data() + size_t(y % slots_) * width_; }

private:
    // A run of destination columns, from begin to end, and the source positions their spans read,
    // from `from` to `to`.
    struct Piece {
        int32_t begin, end;
        long from, to;
    };

    // The columns in runs of whole fours whose spans read about `most` positions together, so that a
    // run's source pixels, converted to floats, are still in the nearest cache when they are summed.
    static std::vector<Piece> pieces_of(const Spans &columns)
    {
        constexpr long most = 256;
        std::vector<Piece> pieces;
        const int32_t width = int32_t(columns.first.size());
        for (int32_t i = 0; i < width; i = pieces.back().end) {
            Piece piece{i, i, columns.first[i], long(columns.first[i]) + columns.taps};
            for (; piece.end < width; ++piece.end) {
                const long from = std::min<long>(piece.from, columns.first[piece.end]);
                const long to = std::max<long>(piece.to, long(columns.first[piece.end]) + columns.taps);
                if ((piece.end - piece.begin) % 4 == 0 && piece.end > piece.begin && to - from > most)
                    break;
                piece.from = from;
                piece.to = to;
            }
            pieces.push_back(piece);
        }
        return pieces;
    }

    // The fewest slots that keep, for every destination row, all the rows it reads from: the rows
    // from the lowest it reads to the highest made so far, the whole of its group.
    static int32_t slots_needed(const Spans &rows, int32_t height)
    {
        int32_t slots = 1, made = -1;
        for (size_t j = 0; j < rows.first.size(); ++j) {
            int32_t lowest = height;
            for (int32_t k = 0; k < rows.taps; ++k) {
                const int32_t y = source_index(long(rows.first[j]) + k, height);
                lowest = std::min(lowest, y);
                made = std::max(made, std::min(height - 1, (y / group + 1) * group - 1));
            }
            slots = std::max(slots, made - lowest + 1);
        }
        return std::min(slots, height);
    }

    // The source rows of the group from first on, summed across a piece at a time: each row's pixels
    // that the piece reads, mirrored at the edges, go into one interleaved line. A group past the last
    // row repeats it.
    void make(int32_t first)
    {
        Pixel *line = storage_.data() + size_t(slots_) * width_;
        const int32_t width = src_->width;
        const unsigned char *in[group];
        Pixel *out[group];
        for (int r = 0; r < group; ++r) {
            const int32_t y = std::min(first + r, src_->height - 1);
            in[r] = src_->data + ptrdiff_t(y) * src_->rowbytes;
            out[r] = storage_.data() + size_t(y % slots_) * width_;
        }
        for (const Piece &piece : pieces_) {
            const long inside_from = std::clamp<long>(piece.from, 0, width);
            const long inside_to = std::clamp<long>(piece.to, inside_from, width);
            const auto mirror = [&](long p) {
                for (int r = 0; r < group; ++r)
                    load_pixels(in[r] + size_t(source_index(p, width)) * 4, 1, line + (p - piece.from) * group + r,
                                group);
            };
            for (long p = piece.from; p < inside_from; ++p)
                mirror(p);
            load_rows<group>(in, int32_t(inside_from), int32_t(inside_to), line + (inside_from - piece.from) * group);
            for (long p = inside_to; p < piece.to; ++p)
                mirror(p);

            if constexpr (group == 1)
                sum_piece_apart(piece, line - piece.from * group, out);
            else
                sum_piece(piece, line - piece.from * group, out);
        }
    }

    // The baseline build sums a piece in a function of its own: within the loops above, the compiler
    // runs out of registers for the sums' pointers. The wider units' entry point takes it in whole.
    [[gnu::noinline]] void sum_piece_apart(const Piece &piece, const Pixel *origin, Pixel *const *out) const
    {
        sum_piece(piece, origin, out);
    }

    // The piece's destination columns of the group's rows, from its interleaved line.
    void sum_piece(const Piece &piece, const Pixel *origin, Pixel *const *out) const
    {
        const int32_t taps = columns_.taps;
        const auto weight = [&](int32_t i) { return &weights_[size_t(i / 4) * 4 * taps + i % 4]; };
        const int32_t *first = columns_.first.data();
        int32_t i = piece.begin;
        for (; i + 4 <= piece.end; i += 4)
            sum_row_pixels<group, 4>(taps, weight(i), origin, first + i, out, i);
        for (; i < piece.end; ++i)
            sum_row_pixels<group, 1>(taps, weight(i), origin, first + i, out, i);
    }

    const t_bitwrap_image *src_;
    const Spans &columns_;
    int32_t width_;
    int32_t slots_;
    int32_t made_ = 0;
    std::vector<Piece> pieces_;
    std::vector<float> weights_;
    // The ring of slots, then one piece of a group of source rows converted to floats.
    std::vector<Pixel> storage_;
};

// Both passes with vectors of `lanes` pixels; every allocation comes before the destination is written.
template <int lanes>
void resample_with(const t_bitwrap_image *src, t_bitwrap_image *dst, const Spans &columns, const Spans &rows)
{
    IntermediateRows<lanes> intermediate(src, columns, rows);
    std::vector<const Pixel *> row_pixels(rows.taps);

    // Each destination row sums its contributors' intermediate rows, several pixels at a time, which
    // gives the same sums as walking each column down.
    const int32_t dw = dst->width;
    for (int32_t j = 0; j < dst->height; ++j) {
        int32_t last = 0;
        for (int32_t k = 0; k < rows.taps; ++k)
            last = std::max(last, source_index(long(rows.first[j]) + k, src->height));
        intermediate.make_through(last);
        for (int32_t k = 0; k < rows.taps; ++k)
            row_pixels[k] = intermediate.row(source_index(long(rows.first[j]) + k, src->height));
        const float *weight = &rows.weight[size_t(j) * rows.taps];
        unsigned char *out = dst->data + ptrdiff_t(j) * dst->rowbytes;
        int32_t x = 0;
        for (; x + 4 * lanes <= dw; x += 4 * lanes)
            sum_column_pixels<lanes, 4>(rows.taps, weight, row_pixels.data(), x, out);
        for (; x < dw; ++x)
            sum_column_pixels<1, 1>(rows.taps, weight, row_pixels.data(), x, out);
    }
}

#if defined(__x86_64__) || defined(__i386__)
// A 512-bit vector unit sums four rows (first pass) or four pixels (second pass) in one vector. Each
// pixel's sum is made in the same order whatever the width, and the file is built without fused
// multiply-adds, so every machine writes the same bytes. (Half as wide a unit gains nothing here: the
// compiler narrows its sums to bytes one at a time.)
[[gnu::target("avx512f"), gnu::flatten]] void resample_avx512(const t_bitwrap_image *src, t_bitwrap_image *dst,
                                                              const Spans &columns, const Spans &rows)
{
    resample_with<4>(src, dst, columns, rows);
}
#endif

void resample(const t_bitwrap_image *src, t_bitwrap_image *dst, t_bitwrap_filter filter, double support)
{
    const Spans columns = spans(src->width, dst->width, filter, support);
    const Spans rows = spans(src->height, dst->height, filter, support);
#if defined(__x86_64__) || defined(__i386__)
    if (__builtin_cpu_supports("avx512f"))
        return resample_avx512(src, dst, columns, rows);
#endif
    resample_with<1>(src, dst, columns, rows);
}

}  // namespace

long bitwrap_interp(const t_bitwrap_image *src, t_bitwrap_image *dst, t_bitwrap_filter filter, double support)
{
    if (refused(src, dst, filter))
        return -1;
    try {
        if (const auto *builtin = builtin_of(filter))
            support = builtin->support;
        resample(src, dst, filter, support);
    } catch (const std::bad_alloc &) {
        // Too large to resample: refused like any other, the destination untouched.
        return -1;
    }
    return 0;
}
