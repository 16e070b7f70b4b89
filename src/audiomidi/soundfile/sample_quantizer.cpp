// sample_quantizer.cpp: quantizing and dithering samples for integer writers, and the chunking of writes.
#include "audiomidi/soundfile/sample_quantizer.h"

#include <algorithm>
#include <cmath>

namespace vorl::audiomidi {

namespace {

// Turns float samples into 32-bit integers, with or without dither, and limits how many frames one
// write takes. The constructor works out one step at the writer's depth, and convert adds noise of
// that size before it rounds. The generator and the last two errors carry over between calls, so
// the order of calls shapes the output.
constexpr int64_t kChunkBytes = 16777216;

}  // namespace

SampleQuantizer::SampleQuantizer(int bits, int64_t dither, int64_t quantization)
    : dither_(dither != 0), quantization_(quantization)
{
    if (!dither_)
        return;
    scale_ = std::ldexp(1.0, bits - 1);
    lsb_ = 1.0 / scale_;
    shaping_ = dither >= 2 ? 0.5 : 0.0;
    random_xoshiro256_seed(0, &random_);
}

void SampleQuantizer::convert(const float *samples, int64_t stride, int32_t *out, int64_t count)
{
    if (!dither_) {
        for (int64_t i = 0; i < count; ++i)
            out[i] = quantize(samples[i * stride], quantization_);
        return;
    }
    for (int64_t i = 0; i < count; ++i) {
        const double x = samples[i * stride];
        const double r1 = random_xoshiro256_nextdouble_unipolar(&random_);
        const double r2 = random_xoshiro256_nextdouble_unipolar(&random_);
        // The difference of two uniform values is triangular within one step either way; the added
        // half step moves the term to between -0.5 and 1.5 steps.
        const double term = (r1 - r2) * lsb_ + 0.5 * lsb_;
        double y = 0;
        if (shaping_ == 0) {
            y = x + term;
        } else {
            const double w = x + shaping_ * (2 * e1_ - e2_);
            y = w + term;
            const double q = std::trunc(y * scale_) - (y < 0 ? 1 : 0);
            e2_ = e1_;
            e1_ = w - q * lsb_;
        }
        out[i] = quantize(y, quantization_);
    }
}

int64_t write_chunk_frames(int64_t frames, long bits, long channels)
{
    const int64_t framebytes = (bits / 8) * channels;
    // The zero test must come first, as bits below 8 would divide by zero. 24-bit stereo takes 6
    // bytes a frame, so a chunk holds 2,796,202.
    if (framebytes <= 0 || frames <= kChunkBytes / framebytes)
        return frames;
    return std::max<int64_t>(1, kChunkBytes / framebytes);
}

}  // namespace vorl::audiomidi
