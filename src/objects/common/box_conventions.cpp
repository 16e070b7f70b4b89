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

void atoms_or_two_zeros(long *argc, atom **argv, atom (&zeros)[2])
{
    if (*argc >= 1)
        return;
    atom_setlong(zeros, 0);
    atom_setlong(zeros + 1, 0);
    *argc = 2;
    *argv = zeros;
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
