// sample_quantizer.h: float samples made the 32-bit integers a writer of integer samples takes: -1 and
// below to -2,147,483,647, the rest scaled by 2,147,483,647 and rounded to the nearest (ties to even) or
// down; optionally after a triangular dither of one step of the writer's depth, with or without noise
// shaping. One quantizer serves one write: its generator and errors run on from channel to channel.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "vorl/random.h"

namespace vorl::audiomidi {

class SampleQuantizer {
public:
    // dither: 0 none, 1 triangular, 2 and more triangular with noise shaping; quantization: 0 to the
    // nearest, else down. The dither's generator is seeded from the steady clock.
    SampleQuantizer(int bits, int64_t dither, int64_t quantization);

    // Converts count samples, stride floats apart (the channel of an interleaved source), into out.
    void convert(const float *samples, int64_t stride, int32_t *out, int64_t count);

    // One value without dither, as the quantization rounds it.
    static int32_t quantize(double v, int64_t quantization)
    {
        if (v <= -1.0)
            return -2147483647;
        const double scaled = std::min(v, 1.0) * 2147483647.0;
        return static_cast<int32_t>(quantization == 0 ? nearest(scaled) : std::floor(scaled));
    }

    // The nearest whole number, ties to even, as nearbyint gives it in the default rounding mode but
    // without its library call on every sample: adding and taking away 1.5 times 2 to the 52 leaves a
    // double no fraction bits (exact for magnitudes below 2 to the 51).
    static double nearest(double v) { return (v + 0x1.8p52) - 0x1.8p52; }

private:
    bool dither_;
    int64_t quantization_;
    double scale_ = 0, lsb_ = 0, shaping_ = 0, e1_ = 0, e2_ = 0;
    xoshiro256_state random_{};
};

// The frames each chunk of a write holds: all of them when they take at most 16,777,216 bytes of file
// data, else as many as fit in that (never fewer than one).
int64_t write_chunk_frames(int64_t frames, long bits, long channels);

}  // namespace vorl::audiomidi
