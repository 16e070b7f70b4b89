// "string.regexp" in a patcher loaded from a file: every match's substring, capture groups and byte
// offsets leave as arrays, the substituted text as a string, a text without a match leaves whole out
// of its own outlet, an expression set at the second inlet changes the next match, and a pattern that
// the engine gives up on is reported while the object goes on matching.
#include <gtest/gtest.h>

#include <sstream>
#include <utility>
#include <string>
#include <string_view>
#include <vector>

#include "support/objects/value_fixtures.h"
#include "vorl/atom.h"
#include "vorl/attribute.h"
#include "vorl/namedvalue.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

namespace {

using vorl::test::ConsoleLine;
using vorl::test::posted;
using MessagesCase = vorl::test::PatcherMessagesCase;

// Nested arrays reach "print" as the reference symbols that name them: each is shown as its atoms in
// brackets, read while the arrays live.
std::string shown(const std::string &printed)
{
    constexpr std::string_view prefix = "obj:array:";
    std::istringstream words(printed);
    std::string out;
    for (std::string word; words >> word;) {
        if (!out.empty())
            out += ' ';
        if (word.rfind(prefix, 0) != 0) {
            out += word;
            continue;
        }
        long count = 0;
        atom *atoms = nullptr;
        char found = 0;
        arrayobj_toatomlist(gensym(word.substr(prefix.size()).c_str()), &count, &atoms, &found);
        out += '[';
        for (long i = 0; i < count; ++i)
            out += (i ? " " : "") + std::string(atom_string(&atoms[i]));
        out += ']';
        if (atoms)
            sysmem_freeptr(atoms);
    }
    return out;
}

std::vector<ConsoleLine> console_shown(std::vector<ConsoleLine> lines)
{
    for (ConsoleLine &line : lines)
        line.text = shown(line.text);
    return lines;
}

class StringRegexp : public vorl::test::PatcherMessages {};

TEST_P(StringRegexp, PrintWhatTheMessagesCause)
{
    ASSERT_NE(run("objects/string/", GetParam()), nullptr);
    EXPECT_EQ(console_shown(console()), GetParam().console);
}

const MessagesCase kMatches[] = {
    {"EveryMatchWithItsOffsets", "regexp.vorlpat", {{"numbers", 0, "a12b345"}},
     {posted("offsets", "[1 3] [4 7]"), posted("substrings", "12 345")}},
    {"CaptureGroupsOfEveryMatch", "regexp.vorlpat", {{"pairs", 0, "abab"}},
     {posted("offsets", "[0 2] [2 4]"), posted("substrings", "ab ab"), posted("groups", "[a b] [a b]")}},
    {"NoMatchSendsTheTextAlone", "regexp.vorlpat", {{"numbers", 0, "abc"}}, {posted("unmatched", "abc")}},
    {"TheSubstitutionReplacesEveryMatch", "regexp.vorlpat", {{"dashes", 0, "a1b2"}}, {posted("substituted", "a-b-")}},
    {"NoneRemovesTheSubstitution", "regexp.vorlpat", {{"dashes", 2, "<none>"}, {"dashes", 0, "a1b2"}}, {}},
    {"AnEmptySubstitutionDeletesTheMatches", "regexp.vorlpat", {{"dashes", 2, "emptystring"}, {"dashes", 0, "a1b2"}},
     {posted("substituted", "ab")}},
    {"TheSecondInletSetsTheExpression", "regexp.vorlpat", {{"dashes", 1, "[a-z]"}, {"dashes", 0, "a1b2"}},
     {posted("substituted", "-1-2")}},
    {"WithoutAnExpressionNothingMatches", "regexp.vorlpat", {{"bare", 0, "a1"}}, {posted("unmatched", "a1")}},
    {"AnExpressionGivenLaterMatches", "regexp.vorlpat", {{"bare", 1, "[0-9]"}, {"bare", 0, "a1"}},
     {posted("substrings", "1")}},
};

INSTANTIATE_TEST_SUITE_P(Matches, StringRegexp, testing::ValuesIn(kMatches),
                         [](const auto &c) { return std::string(c.param.name); });

class RegexpBox : public vorl::test::PatcherMessages {};

TEST_F(RegexpBox, TheEnginesLimitIsReportedAndTheObjectGoesOn)
{
    object *p = load("objects/string/regexp.vorlpat");
    ASSERT_NE(p, nullptr);
    clear_console();
    const std::string runaway = std::string(5000, 'a') + "!";
    send(p, {"runaway", 0, runaway.c_str()});
    EXPECT_EQ(console(), (std::vector<ConsoleLine>{{"string.regexp", "PCRE match error match limit exceeded", 1}}));
    clear_console();
    send(p, {"runaway", 0, "aa"});
    EXPECT_EQ(console(), (std::vector<ConsoleLine>{posted("substrings", "aa")}));
}

TEST_F(RegexpBox, TheExpressionReadsBackAsASymbol)
{
    object *p = load("objects/string/regexp.vorlpat");
    ASSERT_NE(p, nullptr);
    object *re = named(p, "numbers");
    EXPECT_EQ(object_attr_getsym(re, gensym("re")), gensym("[0-9]+"));
    EXPECT_EQ(object_attr_getsym(re, gensym("substitute")), gensym("<none>"));
    atom pattern;
    atom_setsym(&pattern, gensym("b+"));
    ASSERT_EQ(object_attr_setvalueof(re, gensym("re"), 1, &pattern), 0);
    EXPECT_EQ(object_attr_getsym(re, gensym("re")), gensym("b+"));
    clear_console();
    send(p, {"numbers", 0, "abbc"});
    EXPECT_EQ(console_shown(console()), (std::vector<ConsoleLine>{posted("offsets", "[1 3]"), posted("substrings", "bb")}));
}

// The pair arrays of the offsets are reused from one text to the next: each text's offsets are its own
// whether it has more matches than the last, fewer, or as many.
TEST_F(RegexpBox, OffsetsFollowEachTextAsTheMatchesGrowAndShrink)
{
    object *p = load("objects/string/regexp.vorlpat");
    ASSERT_NE(p, nullptr);
    const std::pair<const char *, const char *> texts[] = {
        {"a1", "[1 2]"}, {"a1b22c333", "[1 2] [3 5] [6 9]"}, {"b12", "[1 3]"}, {"x4y55", "[1 2] [3 5]"}, {"6z7", "[0 1] [2 3]"}};
    for (const auto &[text, offsets] : texts) {
        clear_console();
        send(p, {"numbers", 0, text});
        const std::vector<ConsoleLine> shown = console_shown(console());
        ASSERT_FALSE(shown.empty()) << text;
        EXPECT_EQ(shown.front(), posted("offsets", offsets)) << text;
    }
}

}  // namespace
