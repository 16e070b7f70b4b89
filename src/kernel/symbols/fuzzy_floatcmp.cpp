// fuzzy_floatcmp.cpp: equality within a relative tolerance. Near zero a relative bound means nothing,
// so a zero or a pair of tiny numbers is measured against the smallest normal double instead.
#include "vorl/fuzzy_floatcmp.h"

#include <algorithm>
#include <cmath>
#include <limits>

long fuzzy_floatcmp(double a, double b, double tolerance)
{
    constexpr double smallest_normal = std::numeric_limits<double>::min();
    if (tolerance == 0.0 || a == b)
        return a == b ? 1 : 0;
    const double difference = std::fabs(a - b);
    // A NaN sum compares false here, so NaN operands fall through to the relative bound, which fails.
    if (a == 0.0 || b == 0.0 || std::fabs(a) + std::fabs(b) < smallest_normal)
        return difference < tolerance * smallest_normal ? 1 : 0;
    return difference < tolerance * std::max(std::fabs(a), std::fabs(b)) ? 1 : 0;
}
