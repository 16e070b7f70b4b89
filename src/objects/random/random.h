// random.h: the "random" box, which draws numbers in a range from its own seeded generator, and the
// seeding rule it shares with the other boxes that keep a generator.
#pragma once

#include <cstdint>

// Registers the "random" class in the box namespace (once).
void random_initclass();

// The seed actually used for a requested one: itself, or the steady clock in microseconds for 0;
// never 0, so that a seed read back can always seed again.
int64_t random_seed_in_use(int64_t requested);
