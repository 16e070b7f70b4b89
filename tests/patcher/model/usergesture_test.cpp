// User gestures: the kinds open on a thread form a set; subscribers are called once, in order, when the
// last open kind closes; subscriptions outside a gesture and duplicates are refused; each thread keeps
// its own gesture.
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "vorl/usergesture.h"

namespace {

std::vector<std::string> g_called;

void record(void *data) { g_called.push_back(static_cast<const char *>(data)); }

class UserGesture : public testing::Test {
protected:
    void SetUp() override { g_called.clear(); }
    // No test leaves a gesture open for the next one.
    void TearDown() override
    {
        usergesture_end(USERGESTURE_ALL);
        g_called.clear();
    }
};

// One step: begin (+) or end (-) of kinds, and whether subscribers have been called after it.
struct GestureStep {
    char op;
    uint64_t kinds;
    bool ended;
};

struct GestureCase {
    const char *name;
    std::vector<GestureStep> steps;
};

class GestureSteps : public UserGesture, public testing::WithParamInterface<GestureCase> {};

TEST_P(GestureSteps, CallsSubscribersExactlyWhenTheLastKindCloses)
{
    static char tag[] = "end";
    bool subscribed = false;
    for (const GestureStep &s : GetParam().steps) {
        if (s.op == '+')
            usergesture_begin(s.kinds);
        else
            EXPECT_EQ(usergesture_end(s.kinds) == nullptr, s.ended);
        if (!subscribed && usergesture_isopen(USERGESTURE_ALL))
            subscribed = usergesture_add_zarn_undo_subscriber(record, tag) == 1;
        EXPECT_EQ(g_called, s.ended ? std::vector<std::string>{"end"} : std::vector<std::string>{});
    }
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, GestureSteps,
    testing::Values(GestureCase{"MouseThenKeyboard", {{'+', 2, false}, {'+', 4, false}, {'-', 2, false}, {'-', 4, true}}},
                    GestureCase{"BeginTwiceIsASet", {{'+', 2, false}, {'+', 2, false}, {'-', 2, true}}},
                    GestureCase{"OverlapLeavesTheSetUnchanged", {{'+', 2, false}, {'+', 6, false}, {'-', 2, true}}},
                    GestureCase{"EndAllClosesEveryKind", {{'+', 2, false}, {'+', 4, false}, {'-', 7, true}}},
                    GestureCase{"EndOfAnotherKindKeepsItOpen", {{'+', 4, false}, {'-', 2, false}, {'-', 4, true}}}),
    [](const auto &c) { return std::string(c.param.name); });

TEST_F(UserGesture, SubscribersAreCalledOnceInOrderAndDuplicatesRefused)
{
    static char first[] = "first";
    static char second[] = "second";
    EXPECT_NE(usergesture_begin(USERGESTURE_MOUSE), nullptr);
    EXPECT_EQ(usergesture_add_zarn_undo_subscriber(record, first), 1);
    EXPECT_EQ(usergesture_add_zarn_undo_subscriber(record, second), 1);
    EXPECT_EQ(usergesture_add_zarn_undo_subscriber(record, first), 0);
    EXPECT_EQ(usergesture_end(USERGESTURE_MOUSE), nullptr);
    EXPECT_EQ(g_called, (std::vector<std::string>{"first", "second"}));
    // The next gesture starts without them.
    usergesture_begin(USERGESTURE_KEYBOARD);
    usergesture_end(USERGESTURE_KEYBOARD);
    EXPECT_EQ(g_called.size(), 2U);
}

TEST_F(UserGesture, OutsideAGestureNothingIsKeptOrCalled)
{
    static char tag[] = "outside";
    EXPECT_EQ(usergesture_isopen(USERGESTURE_ALL), 0);
    EXPECT_EQ(usergesture_add_zarn_undo_subscriber(record, tag), 0);
    EXPECT_EQ(usergesture_end(USERGESTURE_MOUSE), nullptr);
    usergesture_begin(USERGESTURE_MOUSE);
    EXPECT_NE(usergesture_isopen(USERGESTURE_MOUSE), 0);
    EXPECT_EQ(usergesture_isopen(USERGESTURE_KEYBOARD), 0);
    usergesture_end(USERGESTURE_MOUSE);
    EXPECT_EQ(g_called, std::vector<std::string>{});
}

// A subscriber may open the next gesture while being called: it starts afresh.
void begin_again(void *) { usergesture_begin(USERGESTURE_KEYBOARD); }

TEST_F(UserGesture, ASubscriberMayBeginTheNextGesture)
{
    usergesture_begin(USERGESTURE_MOUSE);
    usergesture_add_zarn_undo_subscriber(begin_again, nullptr);
    EXPECT_EQ(usergesture_end(USERGESTURE_MOUSE), nullptr);
    EXPECT_NE(usergesture_isopen(USERGESTURE_KEYBOARD), 0);
    EXPECT_EQ(usergesture_isopen(USERGESTURE_MOUSE), 0);
}

TEST_F(UserGesture, EachThreadHasItsOwnGesture)
{
    usergesture_begin(USERGESTURE_MOUSE);
    long open_elsewhere = -1;
    long subscribed_elsewhere = -1;
    std::thread other([&] {
        open_elsewhere = usergesture_isopen(USERGESTURE_ALL);
        subscribed_elsewhere = usergesture_add_zarn_undo_subscriber(record, nullptr);
        usergesture_end(USERGESTURE_MOUSE);
    });
    other.join();
    EXPECT_EQ(open_elsewhere, 0);
    EXPECT_EQ(subscribed_elsewhere, 0);
    EXPECT_NE(usergesture_isopen(USERGESTURE_MOUSE), 0);
}

}  // namespace
