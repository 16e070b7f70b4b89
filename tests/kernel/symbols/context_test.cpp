// context_test.cpp: names made local to a patcher context, and the context settings.
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "vorl/symbol.h"

namespace {

// Leaves the process-wide context as it was at start.
class SymbolContext : public testing::Test {
protected:
    // The rule and the number outlive a test, so leaving them set would change what gensym answers
    // for "---" names in later tests.
    void TearDown() override
    {
        utils_usecontext(0);
        utils_setcontext(nullptr, 0);
    }
};

// The hyphens give way to the context number, padded to three digits: 7 turns "---foo" into
// "007foo". A fourth hyphen, or any text before the three, leaves the name alone. 0x10000 counts
// as off because its low 16 bits are zero.
TEST_F(SymbolContext, RuleReplacesExactlyThreeHyphens)
{
    const struct {
        int on;
        long context;
        const char *text;
        const char *name;
    } cases[] = {
        {0, 7, "---foo", "---foo"},   {1, 7, "---foo", "007foo"},   {1, 12, "---foo", "012foo"},
        {1, 7, "----foo", "----foo"}, {1, 7, "--foo", "--foo"},     {1, 7, "---", "007"},
        {1, 999, "---a-b", "999a-b"}, {1, 7, "x---foo", "x---foo"}, {0x10000, 7, "---foo", "---foo"},
    };
    for (const auto &c : cases) {
        utils_usecontext(c.on);
        utils_setcontext(nullptr, c.context);
        symbol *s = gensym(c.text);
        ASSERT_NE(s, nullptr);
        EXPECT_STREQ(s->name, c.name) << c.text << " with context " << c.context << ", rule " << c.on;
        // With the rule off, the expected name is looked up as written, which shows that the
        // replaced name is the ordinary symbol of that text.
        utils_usecontext(0);
        EXPECT_EQ(gensym(c.name), s);
    }
}

TEST_F(SymbolContext, LongRestIsCutToTheLongestName)
{
    // Three digits replace three hyphens, so the length stays 40003 and the cut leaves 3 + 32764 =
    // 32767 bytes.
    std::string text = "---" + std::string(40000, 'r');
    utils_usecontext(1);
    utils_setcontext(nullptr, 5);
    symbol *s = gensym(text.c_str());
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(std::string(s->name), "005" + std::string(32764, 'r'));
}

TEST_F(SymbolContext, NumberKeepsItsLastThreeDigits)
{
    // The sign is dropped as well: -1234 gives 234. LONG_MIN has no positive counterpart, yet must
    // still give its last digits, 808 for a 64-bit long.
    const struct {
        long n;
        long number;
    } cases[] = {{0, 0}, {7, 7}, {999, 999}, {1000, 0}, {1234, 234}, {-7, 7}, {-1234, 234}, {LONG_MIN, 808}};
    for (const auto &c : cases) {
        utils_setcontext(nullptr, c.n);
        EXPECT_EQ(utils_getcontextnumber(), c.number) << c.n;
    }
}

TEST_F(SymbolContext, UseAnswersThePreviousSetting)
{
    // The steps form a chain: each previous value is the now value of the step before, so their
    // order matters. Answers are 0 or 1, even after -1 or 0x10001.
    const struct {
        int on;
        int previous;
        int now;
    } steps[] = {{1, 0, 1}, {1, 1, 1}, {0x10000, 1, 0}, {0x10001, 0, 1}, {-1, 1, 1}, {0, 1, 0}, {0, 0, 0}};
    ASSERT_EQ(utils_contextinuse(), 0);
    for (const auto &step : steps) {
        EXPECT_EQ(utils_usecontext(step.on), step.previous) << step.on;
        EXPECT_EQ(utils_contextinuse(), step.now) << step.on;
    }
}

}  // namespace
