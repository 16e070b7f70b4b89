// sketch_pixels.h: the byte arithmetic of the script-level Image on 4-byte pixels (blue, green, red,
// alpha; colour premultiplied unless an operation says otherwise), free of any object: clearing,
// channel adjustment, premultiplication, chroma key, flips and the transfers between two pixel stores.
#pragma once

#include <cstddef>
#include <cstdint>

namespace vorl::graphics::sketch {

// Byte offsets of the channels inside a pixel.
enum Channel : int { blue = 0, green = 1, red = 2, alpha = 3 };

// Pixels of a locked surface: pixel (x, y) starts at data + y * stride + 4 * x.
struct Pixels {
    unsigned char *data;
    long width;
    long height;
    long stride;

    unsigned char *row(long y) const { return data + y * stride; }
    unsigned char *at(long x, long y) const { return row(y) + 4 * x; }
};

// Modes of the pixel copier.
enum CopyMode : int { double_resolution = 1, blend = 4, opaque_source = 8 };
// Modes of the channel copier (blend as above).
enum ChannelMode : int { invert = 16 };

// A scale or offset as a long, truncated toward zero and bounded to +-2^20 (NaN 0).
long saturated_long(double value);
// A float limited to 0..1 as a byte, truncated.
uint8_t byte_of(float value);

void clear(const Pixels &p, const uint8_t bgra[4]);
void clear_channel(const Pixels &p, int channel, uint8_t value);
// Each byte v of the channel becomes o + ((s * v) >> 8), limited to 0..255.
void adjust_channel(const Pixels &p, int channel, long s, long o);
void premultiply(const Pixels &p);
void unpremultiply(const Pixels &p);
// A colour byte brought back from premultiplied alpha; alpha 0 and 255 leave it.
uint8_t unpremultiplied(uint8_t colour, uint8_t a);
void flip(const Pixels &p, bool horizontal, bool vertical);

// The chroma key: every alpha from the distance of its pixel's colour to the key.
struct ChromaKey {
    int kr, kg, kb;  // key bytes
    int lo, hi;      // alpha at and beyond the tolerance
    long tolerance;  // E
    long fade;       // F
};
void alpha_chroma(const Pixels &p, const ChromaKey &key);

// Copies or blends the region (clipped to both stores) from src at (srcx, srcy) to dst at (dstx, dsty).
// src may be dst: rows are processed from the top, pixels from the left, straight rows moved as blocks.
void copy_pixels(const Pixels &dst, const Pixels &src, int mode, long dstx, long dsty, long width, long height,
                 long srcx, long srcy, double alpha);
// One channel of the overlapping top-left area into another; false for a channel outside 0..3.
bool copy_channel(const Pixels &dst, const Pixels &src, int mode, int dstchannel, int srcchannel, double alpha);

}  // namespace vorl::graphics::sketch
