// random.h: the "random" box, which draws numbers in a range from its own seeded generator.
#pragma once

// Registers the "random" class in the box namespace (once).
void random_initclass();
