/* random.h: the kernel's process-wide random generator, which list shuffles, unique names and the
   random boxes share, and the fresh seeds it is started from. Callable from any thread. */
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

VORL_END_C

#endif
