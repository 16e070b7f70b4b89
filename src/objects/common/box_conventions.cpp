// box_conventions.cpp: the inlet report and the truncation shared by the built-in computing boxes.
#include "objects/common/box_conventions.h"

#include <cmath>
#include <limits>

namespace vorl::objects {

void inletinfo_cold(object *, void *, long index, char *cold)
{
    if (index != 0 && cold)
        *cold = 1;
}

int64_t truncated(double f)
{
    constexpr double limit = 9223372036854775808.0;  // 2^63
    if (std::isnan(f))
        return 0;
    if (f >= limit)
        return std::numeric_limits<int64_t>::max();
    if (f <= -limit)
        return std::numeric_limits<int64_t>::min();
    return static_cast<int64_t>(f);
}

}  // namespace vorl::objects
