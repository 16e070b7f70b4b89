// The kernel's random generator: its range, its reproducible sequences from negative seeds, the
// values of its first draw, and seeds that would stall it.
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <set>
#include <thread>
#include <vector>

#include "vorl/random.h"

namespace {

constexpr long modulus = 2147483647;

std::vector<long> draws(int seed, int n)
{
    rand_setseed(seed);
    std::vector<long> out;
    for (int i = 0; i < n; ++i)
        out.push_back(rerand());
    return out;
}

TEST(Rerand, NegativeSeedsRepeatTheirSequence)
{
    const std::vector<long> first = draws(-12345, 200);
    EXPECT_EQ(draws(-12345, 200), first);
    EXPECT_NE(draws(-54321, 200), first);
    // A positive seed keeps the table, so it does not restart the sequence.
    rand_setseed(-12345);
    rerand();
    rand_setseed(12345);
    EXPECT_NE(rerand(), first[0]);
}

// The first draw after a rebuild is one of the table's values: 16807^k modulo 2^31 - 1 for k from 9
// to 40, at the index that the value of step 40 picks; computed here in 64 bits.
TEST(Rerand, FirstDrawComesFromTheTable)
{
    for (int seed : {-1, -2, -1000000, -2147483646}) {
        int64_t s = -static_cast<int64_t>(seed);
        std::vector<int64_t> step(42);
        step[0] = s;
        for (int k = 1; k <= 41; ++k)
            step[k] = step[k - 1] * 16807 % modulus;
        const int j = static_cast<int>(step[40] >> 26);
        rand_setseed(seed);
        EXPECT_EQ(rerand(), step[40 - j]) << seed;
    }
}

TEST(Rerand, NoSeedStallsTheGenerator)
{
    for (int seed : {INT_MAX, -INT_MAX, INT_MIN, 1, -1, 0}) {
        for (long r : draws(seed, 500)) {
            ASSERT_GE(r, 1) << seed;
            ASSERT_LE(r, modulus - 1) << seed;
        }
    }
}

TEST(Rerand, SharedBetweenThreads)
{
    rand_setseed(-99);
    std::vector<std::thread> threads;
    std::vector<std::vector<long>> seen(4);
    for (auto &s : seen)
        threads.emplace_back([&s] {
            for (int i = 0; i < 1000; ++i)
                s.push_back(rerand());
        });
    for (auto &t : threads)
        t.join();
    std::set<long> all;
    for (auto &s : seen)
        all.insert(s.begin(), s.end());
    EXPECT_GT(all.size(), 3900u);  // one shared sequence: threads do not repeat each other's draws
    EXPECT_GE(*all.begin(), 1);
    EXPECT_LE(*all.rbegin(), modulus - 1);
}

TEST(RandMakeSeed, SeedsDiffer)
{
    std::set<uint32_t> seeds;
    for (int i = 0; i < 8; ++i)
        seeds.insert(rand_make_seed());
    EXPECT_GT(seeds.size(), 1u);
}

}  // namespace
