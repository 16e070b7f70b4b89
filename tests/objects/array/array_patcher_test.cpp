// Array patchers loaded from files, their load bangs driving them: values pass between boxes by name
// through reversing, splitting, joining and iterating, and two boxes of one name share their array.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/objects/builtin_patcher_run.h"

namespace {

using vorl::test::ConsoleLine;
using vorl::test::posted;
using ArrayPatcher = vorl::test::BuiltinPatcherRun;

struct PatcherCase {
    const char *name;
    const char *file;
    std::vector<ConsoleLine> console;
};

class ArrayPatchers : public ArrayPatcher, public testing::WithParamInterface<PatcherCase> {};

TEST_P(ArrayPatchers, PrintWhatTheLoadBangSends)
{
    ASSERT_NE(load(GetParam().file), nullptr);
    EXPECT_EQ(console(), GetParam().console);
}

const PatcherCase kPatchers[] = {
    {"ReversedAndTurnedIntoAList", "objects/array/reverse.vorlpat", {posted("reversed", "3 2 1")}},
    {"ForeachSendsIndexElementAndDone", "objects/array/foreach.vorlpat",
     {posted("index", "0"), posted("element", "a"), posted("index", "1"), posted("element", "2.5"),
      posted("done", "bang")}},
    // The split's right part leaves first and runs the join before the left part reaches its cold inlet.
    {"SplitRightPartRunsTheJoinFirst", "objects/array/split_concat.vorlpat", {posted("joined", "b c d")}},
    {"BoxesOfOneNameShareTheLastContents", "objects/array/shared.vorlpat", {posted("length", "3")}},
};

INSTANTIATE_TEST_SUITE_P(Arrays, ArrayPatchers, testing::ValuesIn(kPatchers),
                         [](const auto &c) { return std::string(c.param.name); });

}  // namespace
