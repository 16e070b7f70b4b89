// random.cpp: fresh seeds for the kernel's random generator, drawn from a Mersenne Twister that is
// seeded once, on first use, from the system's random device.
#include <cstdio>
#include <mutex>
#include <random>

#include "vorl/random.h"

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
