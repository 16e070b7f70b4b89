// The xoshiro256+ generator: its seeding, its sequence and the ranges of its two outputs.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "vorl/random.h"

namespace {

struct Expected {
    uint64_t seed;
    uint64_t words[4];     // the state after seeding
    uint64_t integers[3];  // the first integers from that state
    double doubles[2];     // the first doubles from that state
};

// Values from a separate implementation of SplitMix64 and xoshiro256+ as published.
const Expected expected[] = {
    {1,
     {0x910a2dec89025cc1ULL, 0x5e41ab087439611eULL, 0xb18a02f46d8d86c3ULL, 0xe28195ddd9ee4956ULL},
     {0x738bc3ca62f0a61ULL, 0x12d32ad12cb02a4ULL, 0x37d7542ac62a8d1ULL},
     {0.45135139170719407, 0.07353465658951619}},
    {0x123456789abcdef0ULL,
     {0x161922c645ce50e8ULL, 0xe75a816c550d9d2eULL, 0x1eafed327231ebd8ULL, 0xef0adf51babb763bULL},
     {0x52402180089c72ULL, 0xfbac1e05b64079fULL, 0xe04499bba13f6d3ULL},
     {0.020080691203964385, 0.9830950511880036}},
};

TEST(Xoshiro256, SeedAndSequenceMatchThePublishedGenerators)
{
    for (const Expected &e : expected) {
        xoshiro256_state state;
        random_xoshiro256_seed(e.seed, &state);
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(state.s[i], e.words[i]) << "seed " << e.seed << " word " << i;
        for (uint64_t integer : e.integers)
            EXPECT_EQ(random_xoshiro256_nextint(&state), integer) << "seed " << e.seed;
        random_xoshiro256_seed(e.seed, &state);
        for (double d : e.doubles)
            EXPECT_DOUBLE_EQ(random_xoshiro256_nextdouble_unipolar(&state), d) << "seed " << e.seed;
    }
}

TEST(Xoshiro256, OneSeedGivesOneSequence)
{
    xoshiro256_state a, b, other;
    random_xoshiro256_seed(987654321, &a);
    random_xoshiro256_seed(987654321, &b);
    random_xoshiro256_seed(987654322, &other);
    int differences = 0;
    for (int i = 0; i < 1000; ++i) {
        const uint64_t value = random_xoshiro256_nextint(&a);
        EXPECT_EQ(value, random_xoshiro256_nextint(&b));
        differences += value != random_xoshiro256_nextint(&other);
    }
    EXPECT_GT(differences, 990);
}

TEST(Xoshiro256, OutputsStayInTheirRanges)
{
    // The largest sum the generator can form: every bit of the first result set.
    xoshiro256_state top = {{~0ULL, 0, 0, 0}};
    const double highest = random_xoshiro256_nextdouble_unipolar(&top);
    EXPECT_LT(highest, 1.0);
    EXPECT_EQ(highest, 1.0 - 0x1.0p-53);
    xoshiro256_state top_int = {{~0ULL, 0, 0, 0}};
    EXPECT_EQ(random_xoshiro256_nextint(&top_int), (1ULL << 60) - 1);

    xoshiro256_state state;
    random_xoshiro256_seed(42, &state);
    for (int i = 0; i < 10000; ++i) {
        const double d = random_xoshiro256_nextdouble_unipolar(&state);
        ASSERT_GE(d, 0.0);
        ASSERT_LT(d, 1.0);
        ASSERT_LT(random_xoshiro256_nextint(&state), 1ULL << 60);
    }
}

TEST(Xoshiro256, SeedZeroTakesTheClock)
{
    xoshiro256_state a, b, fixed;
    random_xoshiro256_seed(0, &a);
    random_xoshiro256_seed(0, &b);
    random_xoshiro256_seed(1, &fixed);
    // The clock moves between two calls by at least a nanosecond's worth of its scale.
    EXPECT_NE(a.s[0], fixed.s[0]);
    EXPECT_NE(a.s[0], 0u);
    EXPECT_NE(std::vector<uint64_t>(a.s, a.s + 4), std::vector<uint64_t>(b.s, b.s + 4));
}

}  // namespace
