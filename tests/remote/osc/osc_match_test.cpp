// The address-pattern matcher over its whole table of patterns and addresses: every wildcard, the
// repeat marks, the malformed patterns and the limit on pending alternatives.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "remote/osc/osc_match.h"

namespace vorl::test {
namespace {

// Runs the matcher over a table in which each row gives one pattern, the addresses to try and the
// one result they all must have. In these rows 3 means that pattern and address were both used up,
// 2 that only the pattern was, 1 that only the address was, and 0 that they differ. A second test
// checks the two offsets that the matcher writes through its last arguments.
struct MatchRow {
    const char *pattern;
    std::vector<std::string> addresses;
    int result;
};

TEST(OscMatch, EveryRowOfTheTable)
{
    const std::string long_address = "/" + std::string(120, 'a');
    // The repeat marks differ by what precedes them: "/[ab]#c" accepts "/c", but "/ab#c" refuses
    // "/ac". With ## at least one is needed in both forms.
    const MatchRow rows[] = {
        {"/a/b", {"/a/b"}, 3},
        {"/a/b", {"/a/c"}, 0},
        {"/a", {"/a/b"}, 2},
        {"/a/b", {"/a"}, 1},
        {"/a", {"/a/"}, 2},
        {"/a?c", {"/abc"}, 3},
        {"/a?c", {"/ac"}, 0},
        {"/a*c", {"/abbc"}, 3},
        {"/a*c", {"/ab"}, 0},
        {"/a*", {"/abc/d"}, 2},
        {"/a*/b", {"/a/b"}, 3},
        {"/a[bc]d", {"/abd"}, 3},
        {"/a[!bc]d", {"/aed"}, 3},
        {"/a[d-b]e", {"/ace"}, 3},
        {"/a[]x]", {"/a]"}, 3},
        {"/a[]x]", {"/ax"}, 0},
        {"/a{foo,bar}", {"/afoo", "/abar"}, 3},
        {"/a{foo,bar}", {"/abaz"}, 0},
        {"/a{}", {"/a"}, 0},
        {"/a{b", {"/ab"}, 6},
        {"/a[b", {"/ab"}, 4},
        {"/a]", {"/a]"}, 5},
        {"/a}", {"/a}"}, 7},
        {"/a/#", {"/a/b"}, 12},
        {"#bundle", {"#bundle"}, 0},
        {"//b", {"/a/b"}, 3},
        {"//b", {"/b"}, 0},
        {"/a//b", {"/a/x/b", "/a/x/y/b"}, 3},
        {"/a//b", {"/a/b"}, 0},
        {"/a/b", {"/a/*"}, 3},
        {"/a/bc", {"/a/*"}, 3},
        {"/a/b/c", {"/a/*"}, 1},
        {"/a#", {"/a", "/aa", "/aab", "/ab", "/b"}, 3},
        {"/a#", {"/abc", "/"}, 0},
        {"/ab#c", {"/abbbc", "/abbc", "/axc", "/abxc"}, 3},
        {"/ab#c", {"/ac", "/abc"}, 0},
        {"/ab##c", {"/abc", "/abbc"}, 3},
        {"/ab##c", {"/ac", "/axc"}, 0},
        {"/[ab]#c", {"/c", "/abc"}, 3},
        {"/[ab]#c", {"/xc"}, 0},
        {"/[ab]##c", {"/abc"}, 3},
        {"/[ab]##c", {"/c"}, 0},
        {"/{x,y}#c", {"/c", "/xyc"}, 3},
        {"/*b", {long_address}, 11},
    };
    for (const MatchRow &row : rows)
        for (const std::string &address : row.addresses) {
            int p = -1;
            int a = -1;
            EXPECT_EQ(osc_match_pattern(row.pattern, address.c_str(), &p, &a), row.result)
                << row.pattern << " against " << address;
        }
}

TEST(OscMatch, TheOffsetsReachedAreGivenBack)
{
    int p = -1;
    int a = -1;
    EXPECT_EQ(osc_match_pattern("/a/b", "/a/c", &p, &a), 0);
    EXPECT_EQ(p, 3) << "the pattern's position where the last state failed";
    EXPECT_EQ(a, 3);
    // The pattern ends at offset 2, where the address still has "/b" left.
    EXPECT_EQ(osc_match_pattern("/a", "/a/b", &p, &a), 2);
    EXPECT_EQ(p, 2);
    EXPECT_EQ(a, 2);
    EXPECT_EQ(osc_match_pattern(nullptr, "/a", &p, &a), 0) << "no pattern matches nothing";
}

}  // namespace
}  // namespace vorl::test
