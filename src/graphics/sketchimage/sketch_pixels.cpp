// sketch_pixels.cpp: the Image's byte arithmetic, in integers, one pass over the rows each.
#include "graphics/sketchimage/sketch_pixels.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <utility>

namespace vorl::graphics::sketch {
namespace {

// Calls fn on every pixel, row by row from the top.
template <typename Fn>
void each_pixel(const Pixels &p, Fn fn)
{
    // The pointer is fetched anew for each row, so bytes between the end of one row and the start
    // of the next are never touched.
    for (long y = 0; y < p.height; ++y) {
        unsigned char *px = p.row(y);
        for (long x = 0; x < p.width; ++x, px += 4)
            fn(px);
    }
}

// The source value of a logical position: the pixel, or the average of its 2 by 2 block.
void read_source(const Pixels &src, bool half, long x, long y, uint8_t out[4])
{
    if (!half) {
        std::memcpy(out, src.at(x, y), 4);
        return;
    }
    // Position (x, y) covers columns 2x and 2x + 1 of rows 2y and 2y + 1, so callers must stay
    // below half the surface's size, rounded down. The average is truncated: 10, 11, 11, 11 gives
    // 43 >> 2 = 10.
    const unsigned char *a = src.at(2 * x, 2 * y);
    const unsigned char *b = src.at(2 * x, 2 * y + 1);
    for (int i = 0; i < 4; ++i)
        out[i] = static_cast<uint8_t>((a[i] + a[4 + i] + b[i] + b[4 + i]) >> 2);
}

}  // namespace

long saturated_long(double value)
{
    // Bounded far beyond any byte arithmetic, so that no product overflows; NaN is 0.
    constexpr double bound = 1 << 20;
    // Infinities also become 0, not the bound. The cast drops the fraction, so 25.6 gives 25.
    return std::isfinite(value) ? static_cast<long>(std::clamp(value, -bound, bound)) : 0;
}

// Truncates rather than rounds: 0.5 gives 127 and 0.999 gives 254.
uint8_t byte_of(float value) { return static_cast<uint8_t>(std::clamp(value, 0.0f, 1.0f) * 255.0f); }

void clear(const Pixels &p, const uint8_t bgra[4])
{
    each_pixel(p, [bgra](unsigned char *px) { std::memcpy(px, bgra, 4); });
}

void clear_channel(const Pixels &p, int channel, uint8_t value)
{
    each_pixel(p, [channel, value](unsigned char *px) { px[channel] = value; });
}

void adjust_channel(const Pixels &p, int channel, long s, long o)
{
    each_pixel(p, [channel, s, o](unsigned char *px) {
        // Clamping comes before the cast, as a sum of 300 would otherwise wrap to 44. With s = 384
        // and o = 25, byte 100 becomes 150 + 25 = 175.
        px[channel] = static_cast<uint8_t>(std::clamp(o + ((s * px[channel]) >> 8), 0L, 255L));
    });
}

void premultiply(const Pixels &p)
{
    each_pixel(p, [](unsigned char *px) {
        const int a = px[alpha];
        // Opaque pixels must be skipped, not just for speed: the formula would turn 255 into (255
        // * 255 + 127) >> 8 = 254 and darken them on each pass.
        if (a == 255)
            return;
        for (int c = 0; c < 3; ++c)
            px[c] = a == 0 ? 0 : static_cast<uint8_t>((px[c] * a + 127) >> 8);
    });
}

uint8_t unpremultiplied(uint8_t colour, uint8_t a)
{
    // Alpha 0 would divide by zero, and at 255 the colour is already straight.
    if (a == 0 || a == 255)
        return colour;
    // The factor is 256 / a with 8 more bits of fraction. Colour 50 at alpha 100 gives f = 655 and
    // 32750 >> 8 = 127. A colour above its alpha would pass 255, hence the minimum.
    const int f = 65536 / a;
    return static_cast<uint8_t>(std::min(255, (colour * f) >> 8));
}

void unpremultiply(const Pixels &p)
{
    each_pixel(p, [](unsigned char *px) {
        for (int c = 0; c < 3; ++c)
            px[c] = unpremultiplied(px[c], px[alpha]);
    });
}

void flip(const Pixels &p, bool horizontal, bool vertical)
{
    // The two ends walk towards each other and stop at the middle, so an odd centre column or row
    // stays in place.
    if (horizontal)
        for (long y = 0; y < p.height; ++y)
            for (long l = 0, r = p.width - 1; l < r; ++l, --r)
                std::swap_ranges(p.at(l, y), p.at(l, y) + 4, p.at(r, y));
    if (vertical)
        for (long t = 0, b = p.height - 1; t < b; ++t, --b)
            std::swap_ranges(p.row(t), p.row(t) + 4 * p.width, p.row(b));
}

void alpha_chroma(const Pixels &p, const ChromaKey &key)
{
    // The alpha of every distance (at most 3 * 255), computed once: the pass is then a lookup a pixel.
    std::array<uint8_t, 3 * 255 + 1> alpha_of{};
    // Up to e the alpha is lo, from ef on it is hi, with a ramp between. With lo 0, hi 255,
    // tolerance 25 and fade 51, distance 50 gives 6400 / 51 = 125, then (125 * 255) >> 8 = 124. A
    // zero fade never reaches the division, because ef then equals e. When hi is below lo the ramp
    // falls.
    const long lo = key.lo, span = key.hi - key.lo, e = key.tolerance, ef = key.tolerance + key.fade;
    for (long d = 0; d < static_cast<long>(alpha_of.size()); ++d) {
        long a;
        if (d <= e)
            a = lo;
        else if (d >= ef)
            a = key.hi;
        else
            a = lo + ((((d - e) * 256) / key.fade * span) >> 8);
        alpha_of[static_cast<size_t>(d)] = static_cast<uint8_t>(a);
    }
    // The key's colours must lie within 0..255, or the sum could index past the table. Only the
    // alpha byte is written; the colours are not premultiplied again.
    for (long y = 0; y < p.height; ++y) {
        unsigned char *px = p.row(y);
        for (long x = 0; x < p.width; ++x, px += 4)
            px[alpha] = alpha_of[static_cast<size_t>(std::abs(px[red] - key.kr) + std::abs(px[green] - key.kg) +
                                                     std::abs(px[blue] - key.kb))];
    }
}

void copy_pixels(const Pixels &dst, const Pixels &src, int mode, long dstx, long dsty, long width, long height,
                 long srcx, long srcy, double transfer_alpha)
{
    const bool half = (mode & double_resolution) != 0;
    // From here on source positions and sizes are in logical pixels, half the surface's when it
    // holds double resolution.
    const long sw = half ? src.width >> 1 : src.width, sh = half ? src.height >> 1 : src.height;
    if (width < 1)
        width = sw;
    if (height < 1)
        height = sh;
    srcx = std::max(srcx, 0L);
    srcy = std::max(srcy, 0L);
    if (dstx > dst.width || dsty > dst.height || srcx > sw || srcy > sh || dstx + width <= 0 ||
        dsty + height <= 0 || srcx + width <= 0 || srcy + height <= 0)
        return;
    // Cutting off the part left of the destination moves the source start along with it: dstx -10
    // with width 50 and srcx 0 becomes dstx 0, width 40, srcx 10.
    if (dstx < 0) {
        srcx -= dstx;
        width += dstx;
        dstx = 0;
    }
    if (dsty < 0) {
        srcy -= dsty;
        height += dsty;
        dsty = 0;
    }
    // Clipping to the destination and then to the source keeps both at() calls in range. The sizes
    // are tested again afterwards, since the shifts above may have used up the rectangle.
    width = std::min(width, dst.width - dstx);
    height = std::min(height, dst.height - dsty);
    width = std::min(width, sw - srcx);
    height = std::min(height, sh - srcy);
    if (srcx > sw || srcy > sh || width < 1 || height < 1)
        return;

    if (mode == 0) {
        // memmove: the source may be the destination itself.
        for (long j = 0; j < height; ++j)
            std::memmove(dst.at(dstx, dsty + j), src.at(srcx, srcy + j), static_cast<size_t>(4 * width));
        return;
    }
    const bool opaque = (mode & opaque_source) != 0;
    const double a = std::clamp(transfer_alpha, 0.0, 1.0);
    // For an opaque source n is also written as the alpha byte, so it must stop at 255; otherwise
    // it is a weight where 256 is full.
    const int n = static_cast<int>(std::floor(a * (opaque ? 255.0 : 256.0)));
    // Full weight has to be 256: (255 * 255) >> 8 would give 254, so a complete blend would not
    // reproduce the source.
    const int o = n == 255 ? 256 : n;
    for (long j = 0; j < height; ++j) {
        for (long i = 0; i < width; ++i) {
            uint8_t s[4];
            read_source(src, half, srcx + i, srcy + j, s);
            unsigned char *d = dst.at(dstx + i, dsty + j);
            if (!(mode & blend)) {
                std::memcpy(d, s, 3);
                d[alpha] = opaque ? static_cast<uint8_t>(n) : s[alpha];
                continue;
            }
            int q = o;
            // A source with alpha weights each pixel by its own alpha times the transfer amount,
            // again raising 255 to 256.
            if (!opaque) {
                q = (n * s[alpha]) >> 8;
                q = q == 255 ? 256 : q;
            }
            // The destination's alpha is left alone when blending. Source 200 over 100 with q =
            // 128 gives (25600 + 12800) >> 8 = 150.
            for (int c = 0; c < 3; ++c)
                d[c] = static_cast<uint8_t>((s[c] * q + d[c] * (256 - q)) >> 8);
        }
    }
}

bool copy_channel(const Pixels &dst, const Pixels &src, int mode, int dstchannel, int srcchannel, double alpha)
{
    if (dstchannel < 0 || dstchannel > 3 || srcchannel < 0 || srcchannel > 3)
        return false;
    // Only the area both images share from the top left corner is changed; nothing is scaled.
    const long width = std::min(src.width, dst.width), height = std::min(src.height, dst.height);
    // The amount matters only when blending. At 0.25, k is 64, so 200 into 100 gives (12800 +
    // 19200) >> 8 = 125.
    const long k = saturated_long(alpha * 256.0);
    for (long y = 0; y < height; ++y) {
        for (long x = 0; x < width; ++x) {
            // The source byte is read before the destination is written, so one image can serve as
            // both, for instance to invert a channel in place.
            long s = src.at(x, y)[srcchannel];
            if (mode & invert)
                s = 255 - s;
            unsigned char &d = dst.at(x, y)[dstchannel];
            d = static_cast<uint8_t>((mode & blend) ? ((s * k + d * (256 - k)) >> 8) & 0xFF : s);
        }
    }
    return true;
}

}  // namespace vorl::graphics::sketch
