// fuzzy_floatcmp_test.cpp: the comparison's rules (exact comparison, zeros, tiny numbers, infinities,
// NaN, the strict bound) and its self-test report.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "kernel/object/object_test_support.h"
#include "kernel/utils/fuzzy_floatcmp.h"
#include "support/kernel/core_double.h"
#include "vorl/fuzzy_floatcmp.h"

namespace {

using limits = std::numeric_limits<double>;

struct CmpCase {
    const char *name;
    double a, b, tolerance;
    long expected;
};

class FuzzyFloatcmp : public testing::TestWithParam<CmpCase> {};

TEST_P(FuzzyFloatcmp, AnswersTheSameInBothOrders)
{
    const CmpCase &c = GetParam();
    EXPECT_EQ(fuzzy_floatcmp(c.a, c.b, c.tolerance), c.expected);
    EXPECT_EQ(fuzzy_floatcmp(c.b, c.a, c.tolerance), c.expected);
}

constexpr double nan = limits::quiet_NaN();
constexpr double inf = limits::infinity();

INSTANTIATE_TEST_SUITE_P(
    Rules, FuzzyFloatcmp,
    testing::Values(CmpCase{"ZeroToleranceIsExact", 1.0, 1.0 + 1e-7, 0.0, 0},
                    CmpCase{"NegativeZeroToleranceIsExact", 1.0, 1.0 + 1e-7, -0.0, 0},
                    CmpCase{"WithinTolerance", 1.0, 1.0 + 1e-7, 1e-6, 1},
                    CmpCase{"ZerosOfBothSignsWithoutTolerance", 0.0, -0.0, 0.0, 1},
                    CmpCase{"ZerosOfBothSignsWithNegativeTolerance", 0.0, -0.0, -5.0, 1},
                    CmpCase{"NegativeToleranceNeverWidens", 1.0, 1.0 + 1e-12, -1.0, 0},
                    CmpCase{"BoundIsStrict", 1.0, 2.0, 0.5, 0},
                    CmpCase{"ZeroAgainstSmallestNormalScale", 0.0, 1e-310, 1.0, 1},
                    CmpCase{"ZeroAgainstTinyNormal", 0.0, 1e-300, 1e6, 0},
                    CmpCase{"TinyPairUseSmallestNormalScale", 1e-310, 2e-310, 1.0, 1},
                    CmpCase{"NaNAgainstItself", nan, nan, 1.0, 0},
                    CmpCase{"NaNWithZeroTolerance", nan, nan, 0.0, 0},
                    CmpCase{"NaNAgainstNumber", nan, 1.0, 1e300, 0},
                    CmpCase{"InfinitiesOfOneSign", inf, inf, 1e-6, 1},
                    CmpCase{"InfinitiesOfOppositeSigns", inf, -inf, 1e300, 0},
                    CmpCase{"InfinityAgainstLargest", inf, limits::max(), 1e300, 0}),
    vorl::test::CaseName{});

TEST(FuzzyFloatcmpSelfTest, EveryCasePassesAndTheReportEndsWithTheTotals)
{
    vorl::test::core_double().clear();
    EXPECT_EQ(fuzzy_floatcmp_runtests(), 1);
    const std::vector<std::string> texts = vorl::test::posted_texts();
    ASSERT_FALSE(texts.empty());
    EXPECT_EQ(texts.front(), "\nVALS");
    EXPECT_EQ(texts.back(), "\nPASSED: 85, FAILED: 0");
    EXPECT_TRUE(vorl::test::was_posted("float_min_value: 2.22507e-308"));
    EXPECT_TRUE(vorl::test::was_posted("float_min: 4.94066e-324"));
    EXPECT_TRUE(vorl::test::was_posted("huge_val: inf"));
    EXPECT_TRUE(vorl::test::was_posted("PASSED: 0 == 4.94066e-312 (e = 0.01)"));
    EXPECT_TRUE(vorl::test::was_posted("PASSED: nan != nan"));
    EXPECT_EQ(std::count_if(texts.begin(), texts.end(), [](const std::string &t) { return t.rfind("FAILED:", 0) == 0; }),
              0);
    std::vector<std::string> headers;
    std::copy_if(texts.begin() + 6, texts.end() - 1, std::back_inserter(headers),
                 [](const std::string &t) { return t.front() == '\n'; });
    EXPECT_EQ(headers, (std::vector<std::string>{"\nBIG POS", "\nBIG NEG", "\nMID", "\nMID NEG", "\nSMALL",
                                                 "\nSMALL NEG", "\nSMALL DIFFS", "\nZERO", "\nEXTREME ZAZ",
                                                 "\nINFINITIES", "\nNaN", "\nOPPOSITE", "\nULP", "\nUSER"}));
}

}  // namespace
