// The "abs" and "accum" boxes made from box text: their integer and float modes, the accumulator's
// inlets and rounding, and their assistance texts.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "kernel/object/object_test_support.h"
#include "support/objects/box_probe.h"
#include "support/kernel/core_double.h"
#include "vorl/message.h"
#include "vorl/object.h"
#include "vorl/symbol.h"

namespace {

using Case = vorl::test::BoxCase;

// Both tables below feed this fixture. A Case gives a name, a box text, the messages as {inlet,
// text} pairs in sending order, and the expected lines written as "outlet: message". The lists are
// compared whole, so an extra or missing line fails just as a wrong number does.
class AbsAccumTest : public testing::TestWithParam<Case> {
protected:
    void SetUp() override { vorl::test::builtin_classes_up(); }
};

TEST_P(AbsAccumTest, OutputsWhatTheModeGives) { EXPECT_EQ(vorl::test::run_box_case(GetParam()), GetParam().out); }

// Its absolute value, 9223372036854775808, is one more than INT64_MAX, so "abs" is expected to
// give the same number back.
const std::string min64 = std::to_string(INT64_MIN);

// A float argument, even "0.", selects float mode. In integer mode -2.7 is first cut to -2 and
// then gives 2. In float mode 16777217, which is 2^24 + 1, has no single-precision form and comes
// out as 16777216.
INSTANTIATE_TEST_SUITE_P(
    Abs, AbsAccumTest,
    testing::Values(Case{"FloatIntoIntegerModeTruncates", "abs", {{0, "float -2.7"}}, {"0: int 2"}},
                    Case{"IntIntoIntegerMode", "abs", {{0, "int -5"}, {0, "int 5"}}, {"0: int 5", "0: int 5"}},
                    Case{"MostNegativeStaysNegative", "abs", {{0, "int " + min64}}, {"0: int " + min64}},
                    Case{"IntIntoFloatMode", "abs 0.", {{0, "int -3"}}, {"0: float 3."}},
                    Case{"IntIntoFloatModeGoesThroughSinglePrecision", "abs 0.", {{0, "int -16777217"}},
                         {"0: float 16777216."}},
                    Case{"NegativeZeroBecomesZero", "abs 1.", {{0, "float -0."}}, {"0: float 0."}},
                    Case{"FloatIntoFloatMode", "abs 1.", {{0, "float -2.7"}}, {"0: float 2.7"}}),
    vorl::test::CaseName{});

// The left inlet rounds in integer mode (2.5 gives 3) while "set" truncates (2.7 gives 2). The
// middle inlet adds and the right one multiplies, both silently: (1.5 + 2) * 3 = 10.5. In integer
// mode 2.9 is added as 2, but the factor 1.5 stays whole, giving 3; a truncated factor would give
// 2.
INSTANTIATE_TEST_SUITE_P(
    Accum, AbsAccumTest,
    testing::Values(Case{"IntegerModeRoundsHalfUp", "accum", {{0, "float 2.5"}}, {"0: int 3"}},
                    Case{"IntegerModeRoundsHalfAwayFromZero", "accum", {{0, "float -2.5"}}, {"0: int -3"}},
                    Case{"FloatModeKeepsTheFraction", "accum 0.", {{0, "float 2.5"}}, {"0: float 2.5"}},
                    Case{"ArgumentIsTheStartValue", "accum 4", {{0, "bang"}}, {"0: int 4"}},
                    Case{"MiddleAddsRightMultipliesWithoutOutput", "accum 0.",
                         {{0, "float 1.5"}, {1, "float 2."}, {2, "float 3."}, {0, "bang"}},
                         {"0: float 1.5", "0: float 10.5"}},
                    Case{"IntegerMiddleInletTruncatesFloats", "accum", {{1, "float 2.9"}, {2, "float 1.5"}, {0, "bang"}},
                         {"0: int 3"}},
                    Case{"SetTruncatesInIntegerMode", "accum", {{0, "set 2.7"}, {0, "bang"}}, {"0: int 2"}},
                    Case{"SetKeepsFloatsInFloatMode", "accum 1.", {{0, "set 2.7"}, {0, "bang"}}, {"0: float 2.7"}},
                    Case{"SetWithoutAtomsKeepsTheValue", "accum 5", {{0, "set"}, {0, "bang"}}, {"0: int 5"}}),
    vorl::test::CaseName{});

TEST(AbsAccumAssistTest, TextsKeepTheirLeadingBlanks)
{
    vorl::test::builtin_classes_up();
    vorl::test::BoxProbe abs("abs");
    vorl::test::BoxProbe accum("accum");
    // The assistance calls below use both boxes, so the test stops here if either could not be
    // made.
    ASSERT_TRUE(abs);
    ASSERT_TRUE(accum);
    EXPECT_EQ(vorl::test::assist_text(abs.get(), 1, 0), " Input for Absolute Value");
    EXPECT_EQ(vorl::test::assist_text(abs.get(), 2, 0), " Absolute Value of Input");
    EXPECT_EQ(vorl::test::assist_text(accum.get(), 1, 0), " int Sets and Outputs Value, bang Outputs Value");
    EXPECT_EQ(vorl::test::assist_text(accum.get(), 1, 1), " Add Input to Current Value");
    EXPECT_EQ(vorl::test::assist_text(accum.get(), 1, 2), " Multiplies Current Value by Input");
    EXPECT_EQ(vorl::test::assist_text(accum.get(), 2, 0), " Accumulator Output");
}

}  // namespace
