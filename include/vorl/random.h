/* random.h: the kernel's process-wide random generator, which list shuffles, unique names and the
   random boxes share, and the fresh seeds it is started from (callable from any thread); and a fast
   64-bit generator whose state each random-using object keeps for itself.
   Implemented by the kernel layer. */
#ifndef VORL_RANDOM_H
#define VORL_RANDOM_H

#include "vorl/base.h"

VORL_BEGIN_C

/* The next number of the kernel's generator, from 1 to 2147483646. */
long rerand(void);
/* A positive seed only replaces the seed; a negative one makes the next rerand rebuild its table
   from the seed's magnitude; 0 takes a fresh seed from rand_make_seed. */
void rand_setseed(int seed);
/* A fresh 32-bit seed from a generator seeded once from the system's random device. */
uint32_t rand_make_seed(void);

/* The state of a xoshiro256+ generator, owned by its user; not shared between threads. */
typedef struct xoshiro256_state {
    uint64_t s[4];
} xoshiro256_state;

/* Fills the state from the seed by four chained SplitMix64 steps; seed 0 takes the steady clock's
   milliseconds times 1000000 instead. */
void random_xoshiro256_seed(uint64_t seed, xoshiro256_state *state);
/* The next value as a double in [0, 1). */
double random_xoshiro256_nextdouble_unipolar(xoshiro256_state *state);
/* The next value as an unsigned number of 60 bits. */
uint64_t random_xoshiro256_nextint(xoshiro256_state *state);

VORL_END_C

#endif
