// random.cpp: fresh seeds for the kernel's random generator, drawn from a Mersenne Twister that is
// seeded once, on first use, from the system's random device; and the xoshiro256+ generator whose
// state its users keep.
#include <cstdio>
#include <mutex>
#include <random>

#include "vorl/random.h"
#include "vorl/systhread.h"

namespace {

std::mutex g_seed_mutex;
std::mt19937 g_seed_engine;
bool g_seed_engine_ready = false;

uint32_t random_device_value()
{
    uint32_t value = 0;
    if (FILE *device = std::fopen("/dev/urandom", "rb")) {
        if (std::fread(&value, sizeof value, 1, device) != 1)
            value = 0;
        std::fclose(device);
    }
    return value;
}

}  // namespace

uint32_t rand_make_seed()
{
    std::lock_guard guard(g_seed_mutex);
    if (!g_seed_engine_ready) {
        g_seed_engine.seed(random_device_value());
        g_seed_engine_ready = true;
    }
    return static_cast<uint32_t>(g_seed_engine());
}

namespace {

constexpr uint64_t golden_ratio_increment = 0x9e3779b97f4a7c15ULL;

// SplitMix64's output for the value x: two xor-shift-multiply rounds and a final xor-shift.
uint64_t splitmix64_finalise(uint64_t x)
{
    x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ULL;
    x = (x ^ (x >> 27)) * 0x94d049bb133111ebULL;
    return x ^ (x >> 31);
}

uint64_t rotate_left(uint64_t x, int bits)
{
    return (x << bits) | (x >> (64 - bits));
}

// One xoshiro256+ step: the sum of the first and last words, then the state advanced.
uint64_t xoshiro256_next(xoshiro256_state *state)
{
    uint64_t *s = state->s;
    const uint64_t result = s[0] + s[3];
    const uint64_t t = s[1] << 17;
    s[2] ^= s[0];
    s[3] ^= s[1];
    s[1] ^= s[2];
    s[0] ^= s[3];
    s[2] ^= t;
    s[3] = rotate_left(s[3], 45);
    return result;
}

}  // namespace

void random_xoshiro256_seed(uint64_t seed, xoshiro256_state *state)
{
    uint64_t x = seed ? seed : static_cast<uint64_t>(steadyclock_gettime() * 1000000.0);
    // Each word is made from the one before it, not from a separately counted SplitMix64 state.
    for (uint64_t &word : state->s) {
        x = splitmix64_finalise(x + golden_ratio_increment);
        word = x;
    }
}

double random_xoshiro256_nextdouble_unipolar(xoshiro256_state *state)
{
    // The top 53 bits fill a double's mantissa exactly, so 1.0 is never reached.
    return static_cast<double>(xoshiro256_next(state) >> 11) * 0x1.0p-53;
}

uint64_t random_xoshiro256_nextint(xoshiro256_state *state)
{
    return xoshiro256_next(state) >> 4;
}
