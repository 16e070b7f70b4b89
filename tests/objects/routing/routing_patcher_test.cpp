// The matching boxes in loaded patchers: "route" and "routepass" side by side on the same messages, and
// "select" matching floats within the fuzzy tolerance.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/objects/builtin_patcher_run.h"

namespace {

using vorl::test::ConsoleLine;
using vorl::test::posted;
using RoutingPatcher = vorl::test::BuiltinPatcherRun;

TEST_F(RoutingPatcher, RouteStripsWhatRoutepassKeeps)
{
    ASSERT_NE(load("objects/routing/route.vorlpat"), nullptr);
    EXPECT_EQ(console(), (std::vector<ConsoleLine>{posted("foo", "bang"), posted("pass", "foo"), posted("bar", "bang"),
                                                   posted("rejected", "bar")}));
}

TEST_F(RoutingPatcher, SelectMatchesNearFloatsWithEpsilon)
{
    ASSERT_NE(load("objects/routing/select_fuzzy.vorlpat"), nullptr);
    EXPECT_EQ(console(), (std::vector<ConsoleLine>{posted("miss", "0.2"), posted("hit", "bang"), posted("hit", "bang")}));
}

}  // namespace
