// Copies, case changes, brackets, quoting, four-character codes and SQL escapes of texts.
#include <gtest/gtest.h>

#include <cstring>
#include <latch>
#include <string>
#include <thread>
#include <vector>

#include "kernel/utils/strutil.h"
#include "vorl/strutil.h"
#include "vorl/sysmem.h"
#include "strutil_block.h"

namespace {

using vorl::test::Block;

TEST(Newstr, CopiesIntoAFreshBlock)
{
    for (const char *text : {"", "x", "a longer text with blanks"}) {
        Block copy(newstr(text));
        ASSERT_NE(copy, nullptr);
        EXPECT_NE(copy.get(), text);
        EXPECT_STREQ(copy.get(), text);
        EXPECT_EQ(sysmem_ptrsize(copy.get()), std::strlen(text) + 1);
    }
}

TEST(Newstr, FreestringIgnoresNull)
{
    freestring(nullptr);
    freestring(newstr("gone"));
}

TEST(CharCase, ChangesOnlyAsciiLetters)
{
    struct Case {
        int c;
        int lower;
        int upper;
    };
    const Case cases[] = {
        {'A', 'a', 'A'}, {'Z', 'z', 'Z'}, {'a', 'a', 'A'}, {'z', 'z', 'Z'}, {'@', '@', '@'},
        {'[', '[', '['}, {'`', '`', '`'}, {'{', '{', '{'}, {'5', '5', '5'}, {0, 0, 0},
        {0xC4, -60, -60}, {0xE4, -28, -28}, {-60, -60, -60},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(char_tolower(c.c), c.lower) << c.c;
        EXPECT_EQ(char_toupper(c.c), c.upper) << c.c;
    }
}

TEST(CharCase, UpperStringLeavesOtherBytes)
{
    char text[] = "abc XYZ 09_\xc4\xe4z";
    upper_string(text);
    EXPECT_STREQ(text, "ABC XYZ 09_\xc4\xe4Z");
}

TEST(Debracket, StripsLeadingBracketsWithLastCharacters)
{
    const std::pair<const char *, const char *> cases[] = {
        {"[[abc]]", "abc"}, {"[abc", "ab"}, {"[", ""}, {"[[", ""}, {"[[[", ""},
        {"abc]", "abc]"}, {"", ""}, {"a[b]", "a[b]"}, {"[x]y]", "x]y"},
    };
    for (const auto &[input, expected] : cases) {
        std::string buffer = input;
        debracket(buffer.data());
        EXPECT_STREQ(buffer.c_str(), expected) << input;
    }
}

TEST(Quotestring, ReturnsItsArgumentOrTheQuotedText)
{
    struct Case {
        std::string text;
        bool unchanged;
        std::string quoted;
    };
    const std::string long_clean = std::string(2045, 'a') + " b c";
    const std::string long_blank = "a b" + std::string(2997, 'c');
    const Case cases[] = {
        {"abc", true, ""},
        {"", true, ""},
        {"\"", true, ""},
        {"\"a b\"", true, ""},
        {"\"a b", false, "\"\"a b\""},
        {"\xc3\xa9t\xc3\xa9", true, ""},
        {"a b", false, "\"a b\""},
        {" ", false, "\" \""},
        {"a\tb", false, "\"a\tb\""},
        {"a\nb", false, "\"a\nb\""},
        {"a\vb", false, "\"a\vb\""},
        {"a\fb", false, "\"a\fb\""},
        {"a\rb", false, "\"a\rb\""},
        {"a\x08z", true, ""},
        {"a\x0ez", true, ""},
        {long_clean, true, ""},
        {long_blank, false, "\"" + long_blank.substr(0, 2045) + "\""},
    };
    for (const Case &c : cases) {
        const char *result = quotestring(c.text.c_str());
        if (c.unchanged) {
            EXPECT_EQ(result, c.text.c_str()) << c.text;
        } else {
            EXPECT_NE(result, c.text.c_str()) << c.text;
            EXPECT_EQ(std::string(result), c.quoted);
        }
    }
}

TEST(Quotestring, ItsOwnResultComesBackUnchanged)
{
    const char *first = quotestring("a b");
    EXPECT_EQ(quotestring(first), first);
    EXPECT_STREQ(first, "\"a b\"");
}

// Runs result(i) on four threads at once and answers what each result reads once all have been made,
// so that a buffer shared between threads shows as another thread's text.
template <class Result>
std::vector<std::string> results_on_threads(Result result)
{
    constexpr int thread_count = 4;
    std::latch all_made(thread_count);
    std::vector<std::string> seen(thread_count);
    std::vector<std::thread> threads;
    for (int i = 0; i < thread_count; ++i) {
        threads.emplace_back([&, i] {
            const char *text = result(i);
            all_made.arrive_and_wait();
            seen[i] = text;
        });
    }
    for (std::thread &t : threads)
        t.join();
    return seen;
}

TEST(Quotestring, ThreadsKeepTheirOwnResults)
{
    const auto seen = results_on_threads([](int i) {
        const std::string text = "thread " + std::to_string(i);
        return quotestring(text.c_str());
    });
    for (int i = 0; i < static_cast<int>(seen.size()); ++i)
        EXPECT_EQ(seen[i], "\"thread " + std::to_string(i) + "\"");
}

TEST(UnquoteString, CutsMatchingQuotes)
{
    struct Case {
        const char *input;
        const char *expected;
        bool same_pointer;
    };
    const Case cases[] = {
        {"'x'", "x", false},  {"\"x\"", "x", false}, {"'", "", false},    {"\"", "", false},
        {"\"x'", "\"x'", true}, {"'x\"", "'x\"", true}, {"x", "x", true},  {"", "", true},
        {"x'", "x'", true},   {"''", "", false},     {"'a b'", "a b", false},
    };
    for (const Case &c : cases) {
        std::string buffer = c.input;
        char *result = unquote_string(buffer.data());
        EXPECT_STREQ(result, c.expected) << c.input;
        EXPECT_EQ(result == buffer.data(), c.same_pointer) << c.input;
    }
}

TEST(OSTypeStringTest, MostSignificantByteFirst)
{
    const std::pair<uint32_t, const char *> cases[] = {
        {0x54455854u, "TEXT"}, {0x76726C62u, "vrlb"}, {0x20202020u, "    "}, {0x41424300u, "ABC"},
    };
    for (const auto &[code, text] : cases)
        EXPECT_STREQ(OSTypeString(code), text);
}

TEST(OSTypeStringTest, ThreadsKeepTheirOwnResults)
{
    const auto seen = results_on_threads([](int i) { return OSTypeString(0x54585430u + static_cast<uint32_t>(i)); });
    for (int i = 0; i < static_cast<int>(seen.size()); ++i)
        EXPECT_EQ(seen[i], "TXT" + std::to_string(i));
}

TEST(SqlEscape, WildcardsAreEscaped)
{
    struct Case {
        const char *input;
        const char *brackets;
        const char *backslash;
    };
    const Case cases[] = {
        {"50%_off", "50[%][_]off", "50\\%[_]off"},
        {"", "", ""},
        {"plain", "plain", "plain"},
        {"%%%", "[%][%][%]", "\\%\\%\\%"},
        {"___", "[_][_][_]", "[_][_][_]"},
        {"[a]", "[a]", "[a]"},
    };
    for (const Case &c : cases) {
        Block brackets(sqlstring_escape(c.input));
        Block backslash(sqlstring_escape_backslash(c.input));
        ASSERT_NE(brackets, nullptr);
        ASSERT_NE(backslash, nullptr);
        EXPECT_STREQ(brackets.get(), c.brackets);
        EXPECT_STREQ(backslash.get(), c.backslash);
        EXPECT_EQ(sysmem_ptrsize(brackets.get()), 3 * std::strlen(c.input) + 1);
    }
}

}  // namespace

namespace {

struct SubstituteCase {
    const char *name;
    const char *text;
    const char *find;
    const char *replace;
    long ignore_case;
    const char *expected;
};

class Substitute : public ::testing::TestWithParam<SubstituteCase> {};

TEST_P(Substitute, ReplacesEveryOccurrenceWithoutRescanning)
{
    const SubstituteCase &c = GetParam();
    char *out = stringutils_substitute(c.text, c.find, c.replace, c.ignore_case);
    ASSERT_NE(out, nullptr);
    EXPECT_STREQ(out, c.expected);
    sysmem_freeptr(out);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, Substitute,
    ::testing::Values(SubstituteCase{"Every", "a-b-c", "-", "+", 0, "a+b+c"},
                      SubstituteCase{"NoRescan", "aaa", "a", "aa", 0, "aaaaaa"},
                      SubstituteCase{"Case", "Hello hello", "HELLO", "bye", 1, "bye bye"},
                      SubstituteCase{"CaseKept", "Hello hello", "HELLO", "bye", 0, "Hello hello"},
                      SubstituteCase{"Longer", "x$1y", "$1", "value", 0, "xvaluey"}),
    [](const auto &test) { return std::string(test.param.name); });

}  // namespace
