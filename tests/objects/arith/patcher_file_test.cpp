// Operator boxes in a loaded patcher file: a load bang computes through them and prints once.
#include <gtest/gtest.h>

#include <vector>

#include "support/objects/patcher_run.h"

namespace {

using vorl::test::ConsoleLine;
using vorl::test::posted;
using ArithFileTest = vorl::test::PatcherRun;

TEST_F(ArithFileTest, ALoadBangThroughIntAndPlusPrintsOneResult)
{
    ASSERT_NE(load("objects/arith/loadbang_int_plus_print.vorlpat"), nullptr);
    EXPECT_EQ(console(), std::vector<ConsoleLine>{posted("result", "10")});
}

}  // namespace
