// Operator boxes in loaded patcher files: a load bang computes through them and prints once, also
// through the inlet and outlet boxes of a subpatcher holding the operator.
#include <gtest/gtest.h>

#include <vector>

#include "support/objects/builtin_patcher_run.h"

namespace {

using vorl::test::ConsoleLine;
using vorl::test::posted;
using ArithFileTest = vorl::test::BuiltinPatcherRun;

TEST_F(ArithFileTest, ALoadBangThroughIntAndPlusPrintsOneResult)
{
    ASSERT_NE(load("objects/arith/loadbang_int_plus_print.vorlpat"), nullptr);
    EXPECT_EQ(console(), std::vector<ConsoleLine>{posted("result", "10")});
}

TEST_F(ArithFileTest, AMessageCrossesTheSubpatcherThroughItsInletAndOutletBoxes)
{
    ASSERT_NE(load("patcher/inletoutlet/add1.vorlpat"), nullptr);
    EXPECT_EQ(console(), std::vector<ConsoleLine>{posted("print", "5")});
}

}  // namespace
