// fuzzy_floatcmp.cpp: equality within a relative tolerance, and its self-test. Near zero a relative
// bound means nothing, so a zero or a pair of tiny numbers is measured against the smallest normal
// double instead. The self-test runs a table of cases in groups, from huge to subnormal numbers, zeros,
// infinities and NaN, each as given and, unless both numbers are the same, swapped, with a report line
// per comparison and the totals last.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>

#include "kernel/utils/fuzzy_floatcmp.h"
#include "vorl/fuzzy_floatcmp.h"
#include "vorl/post.h"

// Equality within a relative tolerance. Near zero a relative bound means nothing,
// so a zero or a pair of tiny numbers is measured against the smallest normal double instead.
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

// The comparison's self-test: a table of cases in groups, from huge to
// subnormal numbers, zeros, infinities and NaN, each run as given and, unless both numbers are the
// same, swapped, with a report line per comparison and the totals last.
namespace {

using limits = std::numeric_limits<double>;

constexpr double default_tolerance = 1e-6;
constexpr double min_value = limits::min();
constexpr double subnormal_min = limits::denorm_min();
constexpr double zaz = limits::max();
constexpr double small_value = 4.940656e-312;
constexpr double inf = limits::infinity();
constexpr double nan = limits::quiet_NaN();

struct Case {
    const char *group;  // the header line of the case's group
    double a, b;
    bool equal;
    double tolerance = 0;  // 0: the default
};

// Cases of one sign, repeated negated in a group of their own.
#define BIG_CASES(group, s)                                                                                    \
    {group, s 1000000.0, s 1000001.0, true}, {group, s 10000.0, s 10001.0, false},                             \
        {group, s 10000000000.0, s 10000000001.0, true}, {group, s 1000000.0, s 1000002.0, false},             \
        {group, s 1e15, s 1.0000001e15, true}
#define MID_CASES(group, s)                                                                                    \
    {group, s 1.0000001, s 1.0000002, true}, {group, s 1.0002, s 1.0001, false},                               \
        {group, s 1.5, s 1.5000001, true}, {group, s 0.5, s 0.5001, false},                                    \
        {group, s 123.456, s 123.4560001, true}
#define SMALL_CASES(group, s)                                                                                  \
    {group, s 1.000001e-9, s 1.000002e-9, true}, {group, s 1.002e-12, s 1.001e-12, false},                     \
        {group, s 1e-20, s 1.0000001e-20, true}, {group, s 1e-300, s 1.0001e-300, false},                      \
        {group, s 1e-300, s 1.0000001e-300, true}

constexpr const char *big_pos = "\nBIG POS";
constexpr const char *big_neg = "\nBIG NEG";
constexpr const char *mid = "\nMID";
constexpr const char *mid_neg = "\nMID NEG";
constexpr const char *small = "\nSMALL";
constexpr const char *small_neg = "\nSMALL NEG";
constexpr const char *diffs = "\nSMALL DIFFS";
constexpr const char *zero = "\nZERO";
constexpr const char *extreme = "\nEXTREME ZAZ";
constexpr const char *infinities = "\nINFINITIES";
constexpr const char *not_a_number = "\nNaN";
constexpr const char *opposite = "\nOPPOSITE";
constexpr const char *ulp = "\nULP";
constexpr const char *user = "\nUSER";

const Case cases[] = {
    BIG_CASES(big_pos, +),
    BIG_CASES(big_neg, -),
    MID_CASES(mid, +),
    MID_CASES(mid_neg, -),
    SMALL_CASES(small, +),
    SMALL_CASES(small_neg, -),
    {diffs, 0.3, 0.30000003, true},
    {diffs, 0.30000000000000004, 0.3, true},
    {diffs, 0.1, 0.1000002, false},
    {diffs, 100.0, 100.00001, true},
    {diffs, 100.0, 100.001, false},
    {zero, 0.0, -0.0, true},
    {zero, 1e-8, 0.0, false},
    {zero, 0.0, small_value, true, 0.01},
    {zero, small_value, 0.0, false},
    {zero, 0.0, -small_value, true, 0.1},
    {zero, -small_value, 0.0, false, 1e-8},
    {zero, 0.0, 0.0, true},
    {zero, -0.0, -0.0, true},
    {zero, 1e-300, 0.0, false},
    {zero, -0.0, 1e-8, false},
    {extreme, zaz, zaz, true},
    {extreme, zaz, -zaz, false},
    {extreme, zaz, zaz / 2, false},
    {extreme, -zaz, -zaz, true},
    {extreme, zaz, std::nextafter(zaz, 0.0), true},
    {infinities, inf, inf, true},
    {infinities, inf, zaz, false},
    {infinities, -inf, -inf, true},
    {infinities, inf, -inf, false},
    {infinities, inf, 0.0, false},
    {infinities, -inf, -zaz, false},
    {infinities, inf, -0.0, false},
    {infinities, -inf, inf, false, 1.0},
    {not_a_number, nan, nan, false},
    {not_a_number, nan, 0.0, false},
    {not_a_number, nan, -0.0, false},
    {not_a_number, nan, inf, false},
    {not_a_number, nan, -inf, false},
    {not_a_number, nan, zaz, false},
    {not_a_number, nan, -zaz, false},
    {not_a_number, nan, subnormal_min, false},
    {not_a_number, nan, -subnormal_min, false},
    {not_a_number, nan, 1.0, false},
    {not_a_number, nan, -1.0, false},
    {not_a_number, nan, min_value, false},
    {not_a_number, nan, nan, false, 1e300},
    {opposite, 1.000000001, -1.0, false},
    {opposite, -1e-10, 1e-10, false},
    {opposite, 1000000.0, -1000000.0, false},
    {opposite, min_value, -min_value, false},
    {ulp, subnormal_min, -subnormal_min, true},
    {ulp, subnormal_min, 0.0, true},
    {ulp, 1e-9, subnormal_min, false},
    {ulp, 1.0, std::nextafter(1.0, 2.0), true},
    {ulp, min_value, std::nextafter(min_value, 1.0), true},
    {ulp, subnormal_min, 2 * subnormal_min, true},
    {user, 1000.0, 1000.01, false},
    {user, 1000.0, 1000.01, true, 1e-4},
    {user, 1.0, 1.1, true, 0.1},
    {user, 1.0, 1.2, false, 0.1},
};

#undef BIG_CASES
#undef MID_CASES
#undef SMALL_CASES

// One comparison and its report line; true when it gave the expected answer.
bool run(const Case &c, double a, double b)
{
    const double tolerance = c.tolerance != 0 ? c.tolerance : default_tolerance;
    const bool passed = (fuzzy_floatcmp(a, b, tolerance) != 0) == c.equal;
    char suffix[64] = "";
    if (c.tolerance != 0)
        std::snprintf(suffix, sizeof suffix, " (e = %g)", c.tolerance);
    object_post(nullptr, "%s: %g %s %g%s", passed ? "PASSED" : "FAILED", a, c.equal ? "==" : "!=", b, suffix);
    return passed;
}

// The same number twice (NaN included) is not worth a second, swapped run.
bool same_numbers(const Case &c) { return std::memcmp(&c.a, &c.b, sizeof(double)) == 0; }

}  // namespace

long fuzzy_floatcmp_runtests()
{
    object_post(nullptr, "\nVALS");
    object_post(nullptr, "float_min_value: %g", min_value);
    object_post(nullptr, "float_min: %g", subnormal_min);
    object_post(nullptr, "float_zaz: %g", zaz);
    object_post(nullptr, "float_small: %g", small_value);
    object_post(nullptr, "huge_val: %g", inf);
    int passed = 0, failed = 0;
    const char *group = nullptr;
    for (const Case &c : cases) {
        if (c.group != group)
            object_post(nullptr, "%s", group = c.group);
        bool ok = run(c, c.a, c.b);
        if (!same_numbers(c))
            ok = run(c, c.b, c.a) && ok;
        ++(ok ? passed : failed);
    }
    object_post(nullptr, "\nPASSED: %d, FAILED: %d", passed, failed);
    return failed == 0 ? 1 : 0;
}
