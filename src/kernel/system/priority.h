// priority.h: the linear mapping between the portable thread priority (-30 lowest to 30 highest) and
// the priority range of a scheduling policy.
#pragma once

namespace vorl::system {

constexpr int priority_lowest = -30;
constexpr int priority_highest = 30;

// The platform priority for a portable one within [minimum, maximum], truncated toward zero.
int priority_to_platform(int priority, int minimum, int maximum);
// The portable priority for a platform one; 0 for a policy without a range (minimum == maximum).
int priority_from_platform(int platform, int minimum, int maximum);

}  // namespace vorl::system
