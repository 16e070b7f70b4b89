// Semantic versions: parsing, precedence, and the comparison of version texts built on them.
#include <gtest/gtest.h>

#include <string>

#include "kernel/utils/strutil.h"
#include "kernel/utils/semver.h"

namespace {

// A record parsed from a text, freed at the end of the scope.
struct Parsed {
    // Declared before result because members are initialized in order: the parse writes into v,
    // and with the two swapped v{} would wipe what it wrote. Starting from zero also gives parts
    // missing from the text the value 0 or null.
    semver v{};
    int result;
    explicit Parsed(const char *text) : result(semver_parse(text, &v)) {}
    // Runs after a failed parse too, which can still leave texts in the record.
    ~Parsed() { semver_free(&v); }
};

// Keeps a null text apart from an empty one in the comparisons: "1.0.0-" has the prerelease "",
// while "1.0.0" has none and shows as "(none)".
const char *or_none(const char *s)
{
    return s ? s : "(none)";
}

TEST(SemverParse, ValidTexts)
{
    struct Case {
        const char *text;
        int major, minor, patch;
        const char *prerelease;
        const char *build;
    };
    // The first hyphen starts the prerelease, so "rc-1" stays whole, and a hyphen after the plus
    // belongs to the build. An empty number counts as 0. A fourth number is dropped and a fifth
    // part is not even checked, yet "1.2.3.x" is refused further down.
    const Case cases[] = {
        {"1.2.3-beta.2+build.5", 1, 2, 3, "beta.2", "build.5"},
        {"1.2.3", 1, 2, 3, nullptr, nullptr},
        {"0.0.0", 0, 0, 0, nullptr, nullptr},
        {"10.20.30+meta", 10, 20, 30, nullptr, "meta"},
        {"1.0.0-rc-1", 1, 0, 0, "rc-1", nullptr},
        {"1.0.0+b-1", 1, 0, 0, nullptr, "b-1"},
        {"1.0.0-", 1, 0, 0, "", nullptr},
        {"1.2.3.4", 1, 2, 3, nullptr, nullptr},
        {"1.2.3.4.x", 1, 2, 3, nullptr, nullptr},
        {"1..3", 1, 0, 3, nullptr, nullptr},
        {"007.1.1", 7, 1, 1, nullptr, nullptr},
        {"2147483647.0.0", 2147483647, 0, 0, nullptr, nullptr},
    };
    for (const Case &c : cases) {
        Parsed p(c.text);
        ASSERT_EQ(p.result, 0) << c.text;
        EXPECT_EQ(p.v.major, c.major) << c.text;
        EXPECT_EQ(p.v.minor, c.minor) << c.text;
        EXPECT_EQ(p.v.patch, c.patch) << c.text;
        EXPECT_STREQ(or_none(p.v.prerelease), or_none(c.prerelease)) << c.text;
        EXPECT_STREQ(or_none(p.v.build), or_none(c.build)) << c.text;
    }
}

TEST(SemverParse, AbsentPartsLeaveTheirFields)
{
    semver v{};
    // A marker value. Its survival shows that the parser writes just the parts it finds, so a
    // caller who wants 0 for a missing part must zero the record first.
    v.patch = 77;
    ASSERT_EQ(semver_parse("1.2", &v), 0);
    EXPECT_EQ(v.major, 1);
    EXPECT_EQ(v.minor, 2);
    EXPECT_EQ(v.patch, 77);
    semver_free(&v);
}

TEST(SemverParse, InvalidTexts)
{
    // 6 + 250 = 256 characters, one over the limit.
    const std::string too_long = "1.0.0-" + std::string(250, 'a');
    // The value is 0 and leading zeros are allowed, as in "007.1.1", so it is the length of the
    // part that gets this refused.
    const std::string long_part = std::string(51, '0') + ".0.0";
    // 2147483648 is one more than a 32-bit int holds, and 4294967296 would wrap to 0 in 32 bits.
    // The \xc3\xa9 bytes are one accented letter in UTF-8.
    const char *cases[] = {
        "1.2.x", "1.2.3 ", "1 .2.3", "x", "v1.0.0", "1.0.0_1", "1.0.0-be ta", "1.2.3.x",
        "4294967296.0.0", "2147483648.0.0", "1.0.0-\xc3\xa9", too_long.c_str(), long_part.c_str(), nullptr,
    };
    for (const char *text : cases) {
        Parsed p(text);
        EXPECT_EQ(p.result, -1) << or_none(text);
    }
}

TEST(SemverParse, FailureKeepsTextsForFree)
{
    semver v{};
    // The minor part fails, but both texts are already stored, so the caller owes a semver_free
    // after -1 as well.
    EXPECT_EQ(semver_parse("1.x-pre+meta", &v), -1);
    EXPECT_STREQ(or_none(v.prerelease), "pre");
    EXPECT_STREQ(or_none(v.build), "meta");
    semver_free(&v);
    EXPECT_EQ(v.prerelease, nullptr);
    EXPECT_EQ(v.build, nullptr);
}

TEST(SemverIsValid, LengthAndCharacters)
{
    // This check looks at length and characters, not at the size of numbers, so 255 ones pass.
    const std::string at_limit(255, '1');
    const std::string over_limit(256, '1');
    EXPECT_EQ(semver_is_valid(at_limit.c_str()), 1);
    EXPECT_EQ(semver_is_valid(over_limit.c_str()), 0);
    EXPECT_EQ(semver_is_valid("AZaz09.+-"), 1);
    // In ASCII the slash sits between the dot and the zero, both allowed, so a range drawn too
    // wide would let it in.
    EXPECT_EQ(semver_is_valid("1.0/0"), 0);
}

// Each version is lower than the next.
TEST(SemverCompare, PrecedenceChain)
{
    // Numeric identifiers compare by value (2 before 10) and rank below words, a shorter list
    // ranks below its extension, and a release ranks above its prereleases. The long row of nines
    // exceeds 64 bits, so comparing it through an integer conversion would fail.
    const char *chain[] = {
        "0.9.9", "1.0.0-0", "1.0.0-2", "1.0.0-10", "1.0.0-99999999999999999999", "1.0.0-alpha",
        "1.0.0-alpha.1", "1.0.0-alpha.beta", "1.0.0-beta", "1.0.0-beta.2", "1.0.0-beta.11",
        "1.0.0-rc.1", "1.0.0", "1.0.1", "1.9.0", "1.10.0", "2.0.0",
    };
    const int n = static_cast<int>(std::size(chain));
    for (int i = 0; i < n; ++i) {
        for (int j = 0; j < n; ++j) {
            Parsed a(chain[i]);
            Parsed b(chain[j]);
            ASSERT_EQ(a.result, 0);
            ASSERT_EQ(b.result, 0);
            // Gives exactly -1, 0 or 1: for i = 3 and j = 1 it is 1 - 0 = 1. Running both orders
            // of each pair also catches a comparison that is not symmetric.
            const int expected = (i > j) - (i < j);
            EXPECT_EQ(semver_compare(a.v, b.v), expected) << chain[i] << " vs " << chain[j];
            EXPECT_EQ(semver_gte(a.v, b.v), i >= j ? 1 : 0) << chain[i] << " vs " << chain[j];
        }
    }
}

TEST(SemverCompare, EqualVersions)
{
    // Build texts carry no weight, leading zeros do not count, and "1.0" equals "1.0.0" because
    // Parsed starts patch at 0.
    const std::pair<const char *, const char *> cases[] = {
        {"1.0.0+x", "1.0.0"}, {"1.0.0-rc.1+a", "1.0.0-rc.1+b"}, {"1.0.0", "1.0.0"},
        {"1.0.0-01", "1.0.0-1"}, {"1.0", "1.0.0"},
    };
    for (const auto &[left, right] : cases) {
        Parsed a(left);
        Parsed b(right);
        EXPECT_EQ(semver_compare(a.v, b.v), 0) << left << " vs " << right;
        EXPECT_EQ(semver_gte(a.v, b.v), 1);
    }
}

TEST(Versioncmp, SignMeansSecondIsNewer)
{
    struct Case {
        const char *a;
        const char *b;
        int flags;
        int expected;
    };
    // The sign is the reverse of semver_compare. A text that does not parse gives 0, the same
    // answer as for equal versions. Prereleases of different words, beta and alpha, give -1 in
    // both orders. With flag 1 a release no longer counts a prerelease as newer, while a
    // prerelease still does.
    const Case cases[] = {
        {"1.2.0", "1.10.0", 0, 1},
        {"2.0.0", "1.9.9", 0, -1},
        {"1.0.0", "1.0.0", 0, 0},
        {"x", "1.0.0", 0, 0},
        {"1.0.0", "x", 0, 0},
        {"1.0.0+a", "1.0.0+b", 0, 0},
        {"1.0.0-beta.2", "1.0.0-alpha.1", 0, -1},
        {"1.0.0-alpha.1", "1.0.0-beta.2", 0, -1},
        {"1.0.0-beta.1", "1.0.0-beta.2", 0, 1},
        {"1.0.0-beta.2", "1.0.0-beta.1", 0, -1},
        {"1.0.0-beta", "1.0.0-beta.1", 0, 1},
        {"2.0.0-beta.1", "1.0.0-beta.9", 0, -1},
        {"1.0.0-beta.1", "1.0.0", 0, 1},
        {"1.0.0", "1.0.1-beta.1", 0, 1},
        {"1.0.0", "1.0.1-beta.1", 1, -1},
        {"1.0.0", "1.0.1", 1, 1},
        {"1.0.0-beta.1", "1.0.1-beta.2", 1, 1},
        {"1.0.1", "1.0.0-beta.1", 1, -1},
    };
    for (const Case &c : cases)
        EXPECT_EQ(versioncmp_flags(c.a, c.b, c.flags), c.expected) << c.a << " vs " << c.b << " flags " << c.flags;
}

TEST(Versioncmp, IsFlagsZero)
{
    // This pair tells the flags apart: with flag 1 the answer would be -1.
    EXPECT_EQ(versioncmp("1.0.0", "1.0.1-beta.1"), 1);
    EXPECT_EQ(versioncmp("1.0.0-beta.2", "1.0.0-alpha.1"), -1);
}

TEST(Versioncanparse, AnswersWhetherTheTextParses)
{
    const std::pair<const char *, int> cases[] = {
        {"1.0.0", 1}, {"1.2.3-beta.2+build.5", 1}, {"1.2", 1}, {"1.2.x", 0}, {"a b", 0}, {"x", 0},
    };
    for (const auto &[text, expected] : cases)
        EXPECT_EQ(versioncanparse(text), expected) << text;
}

}  // namespace
