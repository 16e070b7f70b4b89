// rand.cpp: the kernel's process-wide random generator: a multiplicative congruential generator
// (multiplier 16807, modulus 2^31 - 1, stepped without overflow in 32 bits) whose outputs are
// shuffled through a table of 32. One lock serialises every caller.
#include <cstdlib>
#include <mutex>

#include "vorl/random.h"

namespace {

constexpr int32_t modulus = 2147483647;
constexpr int32_t quotient = 127773;  // modulus / 16807
constexpr int32_t remainder = 2836;   // modulus % 16807
constexpr int table_size = 32;
constexpr int discarded_steps = 8;

std::mutex g_rand_mutex;
int32_t s_rand_seed = 1;
int32_t s_rand_table[table_size];
int32_t s_rand_last = 0;

int32_t next_state(int32_t s)
{
    const int32_t r = 16807 * (s % quotient) - remainder * (s / quotient);
    return r < 0 ? r + modulus : r;
}

// A state the generator can leave: the seed's magnitude modulo the modulus, or 1 where that is 0
// (a state of 0 would answer 0 for ever).
int32_t usable_state(int32_t seed)
{
    const auto s = static_cast<int32_t>(std::llabs(static_cast<long long>(seed)) % modulus);
    return s ? s : 1;
}

}  // namespace

long rerand()
{
    std::lock_guard guard(g_rand_mutex);
    int32_t s = usable_state(s_rand_seed);
    if (s_rand_seed <= 0 || s_rand_last == 0) {
        for (int step = 1; step <= discarded_steps + table_size; ++step) {
            s = next_state(s);
            if (step > discarded_steps)
                s_rand_table[discarded_steps + table_size - step] = s;
        }
    }
    s_rand_seed = s = next_state(s);
    const int j = s_rand_table[0] / (1 << 26);
    s_rand_last = s_rand_table[j];
    s_rand_table[j] = s;
    return s_rand_last;
}

void rand_setseed(int seed)
{
    if (!seed)
        seed = static_cast<int32_t>(rand_make_seed());
    std::lock_guard guard(g_rand_mutex);
    s_rand_seed = seed;
}
