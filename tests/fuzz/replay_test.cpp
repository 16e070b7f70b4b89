// replay_test.cpp: every seed of every fuzz target's corpus (tests/data/fuzz/<target>/, which keeps
// each input that ever crashed a target) runs through the target's entry, so that the ordinary build
// checks in seconds what the fuzzers found.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "fuzz/fuzz_targets.h"

namespace {

namespace fs = std::filesystem;
using vorl::fuzz::Target;

const fs::path corpora = fs::path(VORL_TEST_DATA_DIR) / "fuzz";

std::vector<fs::path> seeds_of(const char *target)
{
    std::vector<fs::path> seeds;
    for (const auto &entry : fs::directory_iterator(corpora / target))
        if (entry.is_regular_file())
            seeds.push_back(entry.path());
    std::sort(seeds.begin(), seeds.end());
    return seeds;
}

std::vector<unsigned char> bytes_of(const fs::path &file)
{
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class Replay : public testing::TestWithParam<Target> {};

TEST_P(Replay, EverySeedOfTheCorpusPasses)
{
    ASSERT_TRUE(fs::is_directory(corpora / GetParam().name)) << "no corpus for " << GetParam().name;
    const auto seeds = seeds_of(GetParam().name);
    ASSERT_FALSE(seeds.empty());
    for (const fs::path &seed : seeds) {
        // Named before it runs: a seed that crashes ends the program before any failure is shown.
        std::fprintf(stderr, "replaying %s\n", seed.c_str());
        const auto bytes = bytes_of(seed);
        EXPECT_EQ(GetParam().run(bytes), "") << seed;
    }
}

INSTANTIATE_TEST_SUITE_P(Fuzz, Replay, testing::ValuesIn(vorl::fuzz::targets().begin(), vorl::fuzz::targets().end()),
                         [](const testing::TestParamInfo<Target> &target) { return std::string(target.param.name); });

TEST(ReplayCorpora, EveryCorpusFolderBelongsToATarget)
{
    const auto targets = vorl::fuzz::targets();
    for (const auto &entry : fs::directory_iterator(corpora)) {
        const std::string name = entry.path().filename().string();
        EXPECT_TRUE(std::any_of(targets.begin(), targets.end(), [&](const Target &t) { return name == t.name; }))
            << name;
    }
}

}  // namespace
