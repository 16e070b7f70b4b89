/* fuzzy_floatcmp.h: equality of doubles within a relative tolerance, for the boxes whose "fuzzy"
   attribute lets numbers that differ only by rounding compare equal.
   Implemented by the kernel layer. */
#ifndef VORL_FUZZY_FLOATCMP_H
#define VORL_FUZZY_FLOATCMP_H

#include "vorl/base.h"

VORL_BEGIN_C

/* 1 when a and b differ by less than tolerance times the larger magnitude (times the smallest normal
   double when either is zero or both are tiny), else 0. A tolerance of 0 compares exactly; NaN is
   never equal, 0 and -0 always are. */
long fuzzy_floatcmp(double a, double b, double tolerance);

VORL_END_C

#endif
