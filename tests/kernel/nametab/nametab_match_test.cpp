// Completing a typed text against the known object names: beginning with it, containing it anywhere,
// or containing it but not at the start; texts too short to complete leave the outputs alone.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "kernel/nametab/nametab.h"
#include "kernel/object/object_test_support.h"
#include "vorl/sysmem.h"

namespace {

// Only these names hold "zq" among the names this program records.
const char *const names[] = {"zq", "zqll", "zqmbine", "zqzqa", "dezq", "dezqr", "unzqol", "z", "q", "zxq", "dez"};

std::vector<std::string> matches_of(const char *text, long mode)
{
    long count = -1;
    symbol **found = nullptr;
    nametab_getmatches(text, &count, &found, mode);
    std::vector<std::string> out;
    for (long i = 0; i < count; ++i)
        out.emplace_back(found[i]->name);
    EXPECT_EQ(found == nullptr, count == 0);
    sysmem_freeptr(found);
    std::sort(out.begin(), out.end());
    return out;
}

struct MatchCase {
    const char *name;
    const char *text;
    long mode;
    std::vector<std::string> expected;
};

class MatchNames : public testing::Test {
protected:
    void SetUp() override
    {
        vorl::test::objects_up();
        for (const char *name : names)
            nametab_add(gensym(name), gensym("matchfile"), ps_, ps_);
    }
};

class NametabMatch : public MatchNames, public testing::WithParamInterface<MatchCase> {};

TEST_P(NametabMatch, KeepsTheNamesTheModeAsksFor)
{
    EXPECT_EQ(matches_of(GetParam().text, GetParam().mode), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, NametabMatch,
    testing::Values(MatchCase{"Prefix", "zq", 1, {"zq", "zqll", "zqmbine", "zqzqa"}},
                    MatchCase{"Contains", "zq", 0, {"dezq", "dezqr", "unzqol", "zq", "zqll", "zqmbine", "zqzqa"}},
                    // zqzqa holds "zq" again later, but begins with it.
                    MatchCase{"ContainsNotAtStart", "zq", 2, {"dezq", "dezqr", "unzqol"}},
                    MatchCase{"AnyOtherModeIsNotAtStart", "zq", -5, {"dezq", "dezqr", "unzqol"}},
                    MatchCase{"WholeNameIsItsOwnPrefix", "dezqr", 1, {"dezqr"}},
                    MatchCase{"CaseCounts", "ZQ", 0, {}},
                    MatchCase{"NothingMatches", "zz", 0, {}}),
    vorl::test::CaseName());

TEST_F(MatchNames, ShortTextsLeaveTheOutputsAlone)
{
    long count = 77;
    symbol *sentinel = gensym("sentinel");
    symbol **found = &sentinel;
    for (const char *text : {"z", ""}) {
        nametab_getmatches(text, &count, &found, 0);
        EXPECT_EQ(count, 77);
        EXPECT_EQ(found, &sentinel);
    }
    nametab_getmatches(nullptr, &count, &found, 0);
    EXPECT_EQ(count, 77);
}

}  // namespace
