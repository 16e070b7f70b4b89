// Value boxes in a loaded patcher file: a value stored through one "value" box is sent by another of
// the same name.
#include <gtest/gtest.h>

#include <vector>

#include "support/objects/builtin_patcher_run.h"

namespace {

using vorl::test::ConsoleLine;
using vorl::test::posted;
using ValuesFileTest = vorl::test::BuiltinPatcherRun;

TEST_F(ValuesFileTest, TwoValueBoxesOfOneNameShareTheirValue)
{
    ASSERT_NE(load("objects/values/two_values_one_name.vorlpat"), nullptr);
    EXPECT_EQ(console(), std::vector<ConsoleLine>{posted("shared", "7")});
}

}  // namespace
