// The cords at one side of a box in the patcher's cord index: one kept in place, more in a vector, and
// back to one in place when cords go, in the order they came, whatever the sequence of adds and removes.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "patcher/model/jpatcher_cordindex.h"

namespace {

using vorl::patcher::CordsAtBox;

// Cords stand in by addresses of their own: the list never reads them.
_jpatchline *cord(int n)
{
    static _jpatchline cords[4]{};
    return &cords[n];
}

std::vector<_jpatchline *> items(const CordsAtBox &cords)
{
    return {cords.items().begin(), cords.items().end()};
}

struct Step {
    char op;  // '+' adds the cord, '-' removes it
    int n;
};

struct SequenceCase {
    std::string name;
    std::vector<Step> steps;
    std::vector<int> left;
};

class CordsAtBoxSequences : public testing::TestWithParam<SequenceCase> {};

TEST_P(CordsAtBoxSequences, LeaveTheCordsStillThereInTheOrderTheyCame)
{
    CordsAtBox cords;
    for (const Step &step : GetParam().steps)
        step.op == '+' ? cords.add(cord(step.n)) : cords.remove(cord(step.n));
    std::vector<_jpatchline *> expected;
    for (int n : GetParam().left)
        expected.push_back(cord(n));
    EXPECT_EQ(items(cords), expected);
    EXPECT_EQ(cords.empty(), expected.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CordsAtBoxSequences,
    testing::Values(SequenceCase{"none", {}, {}}, SequenceCase{"one", {{'+', 0}}, {0}},
                    SequenceCase{"oneRemoved", {{'+', 0}, {'-', 0}}, {}},
                    SequenceCase{"anotherRemovedLeavesTheOne", {{'+', 0}, {'-', 1}}, {0}},
                    SequenceCase{"three", {{'+', 0}, {'+', 1}, {'+', 2}}, {0, 1, 2}},
                    SequenceCase{"twoBackToTheSecond", {{'+', 0}, {'+', 1}, {'-', 0}}, {1}},
                    SequenceCase{"twoBackToTheFirst", {{'+', 0}, {'+', 1}, {'-', 1}}, {0}},
                    SequenceCase{"twoBothRemoved", {{'+', 0}, {'+', 1}, {'-', 1}, {'-', 0}}, {}},
                    SequenceCase{"threeMiddleRemoved", {{'+', 0}, {'+', 1}, {'+', 2}, {'-', 1}}, {0, 2}},
                    SequenceCase{"backToOneAndGrownAgain", {{'+', 0}, {'+', 1}, {'-', 0}, {'+', 2}, {'+', 3}}, {1, 2, 3}},
                    SequenceCase{"theSameCordTwiceGoesWhole", {{'+', 0}, {'+', 0}, {'+', 1}, {'-', 0}}, {1}}),
    [](const testing::TestParamInfo<SequenceCase> &param_info) { return param_info.param.name; });

TEST(CordsAtBox, MovingHandsTheCordsOverAndEmptiesTheSource)
{
    for (const int count : {1, 3}) {
        SCOPED_TRACE(count);
        CordsAtBox from;
        for (int n = 0; n < count; ++n)
            from.add(cord(n));
        CordsAtBox to(std::move(from));
        EXPECT_TRUE(from.empty());
        EXPECT_EQ(items(to).size(), static_cast<size_t>(count));
        CordsAtBox other;
        other.add(cord(3));
        other.add(cord(2));
        other = std::move(to);
        EXPECT_TRUE(to.empty());
        EXPECT_EQ(items(other).front(), cord(0)) << "the cords it held are let go";
    }
}

}  // namespace
