// The search, comparison, joining and formatting members of the "string." family and "array.join",
// run in patchers loaded from files: texts are sent to the named boxes' inlets and what their "print"
// boxes post is read back. Searches count characters of UTF-8 text, occurrences never overlap,
// splitting keeps empty pieces but a last empty one, and formats are only ever given the argument
// their conversion reads.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/objects/value_fixtures.h"
#include "vorl/attribute.h"
#include "vorl/inlet.h"
#include "vorl/symbol.h"

namespace {

using vorl::test::posted;
using MessagesCase = vorl::test::PatcherMessagesCase;

// Carries the search, split and join tables alike. googletest builds a new fixture object for each
// case, and each case names its patcher file and gives the messages it depends on.
class StringSearch : public vorl::test::PatcherMessages {};

TEST_P(StringSearch, PrintWhatTheMessagesCause)
{
    // A failed run ends the case here, so that a patcher that did not load is not mistaken for one
    // that posted nothing.
    ASSERT_NE(run("objects/string/", GetParam()), nullptr);
    EXPECT_EQ(console(), GetParam().console);
}

// A plain function rather than a lambda, since three instantiations pass it. The names it returns
// must be unique within each table and hold only ASCII letters, digits and underscores.
std::string test_name(const testing::TestParamInfo<MessagesCase> &c) { return c.param.name; }

// Messages to the right inlets come first because the one at inlet 0 runs the search with what is
// stored. In "aéétb" the text "ét" starts at byte 3 but at character 2, and 2 is expected.
// Replacing "aa" in "aaaaa" matches at 0 and 2 and leaves the last "a", hence "xxa"; a search that
// stepped by one character would also match at 1 and 3. The change box posts "differs" ahead of
// the text, and for a repeated text posts only the 0.
const MessagesCase kSearch[] = {
    {"IndexofFindsTheFirstOccurrence", "search.vorlpat", {{"indexof", 1, "lo"}, {"indexof", 0, "hello"}},
     {posted("index", "3")}},
    {"IndexofOfARepeatedCharacterIsTheFirst", "search.vorlpat", {{"indexof", 1, "l"}, {"indexof", 0, "hello"}},
     {posted("index", "2")}},
    {"IndexofOfTheEmptyTextIsMinusOne", "search.vorlpat", {{"indexof", 1, "emptystring"}, {"indexof", 0, "hello"}},
     {posted("index", "-1")}},
    {"IndexofOfAMissingTextIsMinusOne", "search.vorlpat", {{"indexof", 1, "xyz"}, {"indexof", 0, "hello"}},
     {posted("index", "-1")}},
    {"IndexofCountsCharactersOfMixedByteLengths", "search.vorlpat", {{"indexof", 1, "ét"}, {"indexof", 0, "aéétb"}},
     {posted("index", "2")}},
    {"CompareOfDifferentTextsIsZero", "search.vorlpat", {{"compare", 1, "abd"}, {"compare", 0, "abc"}},
     {posted("same", "0")}},
    {"CompareOfEqualTextsIsOne", "search.vorlpat", {{"compare", 1, "abc"}, {"compare", 0, "abc"}},
     {posted("same", "1")}},
    {"CmpmodeGivesTheOrdering", "search.vorlpat", {{"ordered", 1, "abd"}, {"ordered", 0, "abc"}},
     {posted("order", "-1")}},
    {"CasemodeIgnoresAsciiCase", "search.vorlpat", {{"folded", 1, "abc"}, {"folded", 0, "ABC"}},
     {posted("folded", "1")}},
    {"ChangeSendsOnlyWhatDiffers", "search.vorlpat", {{"change", 0, "abc"}, {"change", 0, "abc"}, {"change", 0, "abd"}},
     {posted("differs", "1"), posted("changed", "abc"), posted("differs", "0"), posted("differs", "1"),
      posted("changed", "abd")}},
    {"StartswithAPrefix", "search.vorlpat", {{"startswith", 1, "he"}, {"startswith", 0, "hello"}},
     {posted("starts", "1")}},
    {"EndswithASuffix", "search.vorlpat", {{"endswith", 1, "lo"}, {"endswith", 0, "hello"}}, {posted("ends", "1")}},
    {"EndswithALongerTextIsZero", "search.vorlpat", {{"endswith", 1, "ohello"}, {"endswith", 0, "hello"}},
     {posted("ends", "0")}},
    {"ContainsAMiddle", "search.vorlpat", {{"contains", 1, "ll"}, {"contains", 0, "hello"}},
     {posted("contains", "1")}},
    {"AnEmptyComparisonTextIsNeverHeld", "search.vorlpat",
     {{"startswith", 1, "emptystring"}, {"startswith", 0, "hello"}, {"contains", 1, "emptystring"},
      {"contains", 0, "hello"}},
     {posted("starts", "0"), posted("contains", "0")}},
    {"ReplaceTheFirst", "search.vorlpat", {{"replace", 1, "a"}, {"replace", 2, "x"}, {"replace", 0, "banana"}},
     {posted("replaced", "bxnana")}},
    {"ReplaceallEvery", "search.vorlpat", {{"replaceall", 1, "a"}, {"replaceall", 2, "x"}, {"replaceall", 0, "banana"}},
     {posted("replaced", "bxnxnx")}},
    {"ReplaceallNeverOverlaps", "search.vorlpat",
     {{"replaceall", 1, "aa"}, {"replaceall", 2, "x"}, {"replaceall", 0, "aaaaa"}}, {posted("replaced", "xxa")}},
    {"ReplaceallByNothingDeletes", "search.vorlpat",
     {{"replaceall", 1, "é"}, {"replaceall", 2, "emptystring"}, {"replaceall", 0, "éteé"}}, {posted("replaced", "te")}},
    {"ReplaceWithoutASearchTextCopies", "search.vorlpat", {{"replace", 2, "x"}, {"replace", 0, "banana"}},
     {posted("replaced", "banana")}},
    {"PasscmpRoutesByTheFirstPrefix", "search.vorlpat",
     {{"passcmp", 0, "abc"}, {"passcmp", 0, "axe"}, {"passcmp", 0, "b"}},
     {posted("ab", "abc"), posted("a", "axe"), posted("none", "b")}},
    // Ten string outlets, more than a lock handle holds.
    {"PasscmpReachesOutletsPastTheEighth", "search.vorlpat", {{"passcmp9", 0, "ix"}, {"passcmp9", 0, "zz"}, {"passcmp9", 0, "a"}},
     {posted("ninth", "ix"), posted("none", "zz"), posted("first", "a")}},
};

INSTANTIATE_TEST_SUITE_P(Search, StringSearch, testing::ValuesIn(kSearch), test_name);

// The empty pieces print as nothing; the count beside them shows they are there.
const MessagesCase kSplit[] = {
    {"ToarrayKeepsEmptyPieces", "search.vorlpat", {{"toarray", 1, "\",\""}, {"toarray", 0, "\"a,,b\""}}, {posted("pieces", "a  b"), posted("count", "3")}},
    {"ToarrayDropsALastEmptyPiece", "search.vorlpat", {{"toarray", 1, "\",\""}, {"toarray", 0, "\"a,b,\""}}, {posted("pieces", "a b"), posted("count", "2")}},
    {"ToarrayKeepsAFirstEmptyPiece", "search.vorlpat", {{"toarray", 1, "\",\""}, {"toarray", 0, "\",a\""}}, {posted("pieces", "a"), posted("count", "2")}},
    {"ToarrayWithoutTheSeparatorHasTheWholeText", "search.vorlpat", {{"toarray", 1, "\",\""}, {"toarray", 0, "abc"}},
     {posted("pieces", "abc"), posted("count", "1")}},
    {"ToarrayOfEmptystringSplitsCharacters", "search.vorlpat", {{"toarray", 1, "emptystring"}, {"toarray", 0, "abé"}},
     {posted("pieces", "a b é"), posted("count", "3")}},
    {"ToarrayAfterClearHasOnePiece", "search.vorlpat", {{"toarray", 1, "\",\""}, {"toarray", 0, "clear"}, {"toarray", 0, "\"a,b\""}},
     {posted("pieces", "a,b"), posted("count", "1")}},
    {"ToarraySeparatorInputEndsClear", "search.vorlpat",
     {{"toarray", 0, "clear"}, {"toarray", 1, "-"}, {"toarray", 0, "a-b"}},
     {posted("pieces", "a b"), posted("count", "2")}},
    {"TolistReadsPiecesAsAtoms", "search.vorlpat", {{"tolist", 0, "foo 1 2.5"}}, {posted("list", "foo 1 2.5")}},
    {"TolistOfNumbersIsAList", "search.vorlpat", {{"tolist", 0, "list 1 2"}}, {posted("list", "1 2")}},
};

// The count tells apart what the printed pieces cannot: "a,,b" prints with two blanks and counts
// 3, ",a" prints like a lone "a" but counts 2, and "a,b," also counts 2 because its last piece is
// empty. An empty separator and a cleared one are different states: "emptystring" splits "abé"
// into its three characters, while after "clear" the text "a,b" stays one piece until a separator
// is sent again.
INSTANTIATE_TEST_SUITE_P(Split, StringSearch, testing::ValuesIn(kSplit), test_name);

// In the sprintf rows an inlet that was sent nothing prints as 0, and a conversion that is dropped
// still takes its inlet: with 5, 6 and 7 at inlets 0 to 2 of "ls", the 6 disappears and "5 7"
// comes out. Were the inlets renumbered, 6 would land in the place of 7. For the same reason the
// "odd" box gets its values at inlets 4 to 6, behind the four conversions that are not formatted.
// Text before the first conversion is copied unformatted, so its "%%" keeps both signs.
const MessagesCase kJoin[] = {
    {"ConcatJoins", "join.vorlpat", {{"concat", 1, "bar"}, {"concat", 0, "foo"}}, {posted("joined", "foobar")}},
    {"PrependPutsTheOtherTextFirst", "join.vorlpat", {{"prepend", 0, "x"}}, {posted("prepended", "abc-x")}},
    {"AppendPutsTheOtherTextLast", "join.vorlpat", {{"append", 0, "x"}}, {posted("appended", "x-abc")}},
    {"AnEmptySeparatorJoinsDirectly", "join.vorlpat", {{"prepend", 2, "emptystring"}, {"prepend", 0, "x"}},
     {posted("prepended", "abcx")}},
    {"ArrayJoinPutsTheSeparatorBetween", "join.vorlpat", {{"join", 1, "\",\""}, {"join", 0, "list 1 2 3"}},
     {posted("joined", "1,2,3")}},
    {"ArrayJoinOfOneElementHasNoSeparator", "join.vorlpat", {{"join", 1, "\",\""}, {"join", 0, "int 7"}},
     {posted("joined", "7")}},
    {"ArrayJoinWithoutSeparator", "join.vorlpat", {{"join", 0, "list 1 2.5 3"}}, {posted("joined", "12.53")}},
    {"ArrayJoinTakesAnArrayByName", "join.vorlpat", {{"joinarray", 1, "-"}, {"arr", 0, "list 1 2.5 abc"}},
     {posted("joinedarray", "1-2.5-abc")}},
    {"ArrayJoinIgnoresAnArrayAtTheSeparatorInlet", "join.vorlpat",
     {{"joinarray", 1, "-"}, {"arr", 1, "list x y"}, {"joinarray", 1, "array d5_join_values"}, {"joinarray", 0, "list a b"}},
     {posted("joinedarray", "a-b")}},
    {"ArrayJoinClearEmptiesTheSeparator", "join.vorlpat",
     {{"join", 1, "\",\""}, {"join", 0, "clear"}, {"join", 0, "list a b"}}, {posted("joined", "ab")}},
    {"SprintfFormatsEachInlet", "join.vorlpat", {{"xy", 1, "float 1.5"}, {"xy", 0, "int 5"}}, {posted("formatted", "\"x=5 y=1.50\"")}},
    {"SprintfReadsAWordAsZero", "join.vorlpat", {{"xy", 1, "float 1.5"}, {"xy", 0, "abc"}},
     {posted("formatted", "\"x=0 y=1.50\"")}},
    {"SprintfKeepsAPercentAfterAConversion", "join.vorlpat", {{"done", 0, "int 90"}},
     {posted("formatted", "\"90% done\"")}},
    {"SprintfLeavesALeadingTextAsWritten", "join.vorlpat", {{"of", 0, "int 5"}},
     {posted("formatted", "\"100%% of 5\"")}},
    {"SprintfDropsAWideTextConversionButTakesItsInlet", "join.vorlpat",
     {{"ls", 1, "int 6"}, {"ls", 2, "int 7"}, {"ls", 0, "int 5"}}, {posted("formatted", "\"5 7\"")}},
    {"SprintfLeadingWideTextStaysAsWritten", "join.vorlpat", {{"lsfirst", 0, "int 5"}},
     {posted("formatted", "\"%ls then 5\"")}},
    // %hn, %*d, %Lf and %p read what the object does not pass: text pieces, never formatted.
    {"SprintfFormatsOnlyConversionsOfAKnownShape", "join.vorlpat",
     {{"odd", 4, "float 2.5"}, {"odd", 5, "int 65"}, {"odd", 6, "int 255"}, {"odd", 0, "int 1"}},
     {posted("formatted", "\"<  2.5|A|ff>\"")}},
    // Ten inlets, more than a lock handle holds.
    {"SprintfReadsInletsPastTheEighth", "join.vorlpat", {{"ten", 9, "int 10"}, {"ten", 8, "int 9"}, {"ten", 0, "int 1"}},
     {posted("formatted", "1-0-0-0-0-0-0-0-9-10")}},
};

// Runs the join rows through the body written for the searches; a row's file name alone decides
// which patcher is loaded, so tables may mix files.
INSTANTIATE_TEST_SUITE_P(Join, StringSearch, testing::ValuesIn(kJoin), test_name);

using vorl::test::ConsoleLine;
using Chains = vorl::test::BuiltinPatcherRun;

// TEST_F takes the suite's name from the alias, so these tests are listed under "Chains" although
// the fixture is the shared BuiltinPatcherRun. They send no messages: the load bang does the work,
// and the console must hold exactly one line.
TEST_F(Chains, ToarraySplitsAtEverySeparator)
{
    ASSERT_NE(load("objects/string/toarray_chain.vorlpat"), nullptr);
    EXPECT_EQ(console(), (std::vector<ConsoleLine>{posted("print", "3")}));
}

// The expected text is the one that string_regexp_test.cpp gets from "a1b2" by sending it to a
// named box; here it has to arrive through a chain started by the load bang.
TEST_F(Chains, ARegexpSubstitutesEveryMatch)
{
    ASSERT_NE(load("objects/string/regexp_chain.vorlpat"), nullptr);
    EXPECT_EQ(console(), (std::vector<ConsoleLine>{posted("print", "a-b-")}));
}

// For tests that send their own messages between checks instead of taking a row from a table. They
// run under TEST_F, where no parameter is set, so their bodies must not call GetParam().
class Formats : public vorl::test::PatcherMessages {};

// A conversion's text longer than the first buffer comes out whole.
TEST_F(Formats, ALongFormattedTextComesOutWhole)
{
    object *p = load("objects/string/sprintf_long.vorlpat");
    ASSERT_NE(p, nullptr);
    const std::string text(2000, 'w');
    send(p, {"long", 0, text.c_str()});
    // The format adds two characters to the 2000 sent, so 2002 means that nothing was cut; a text
    // stopped at the end of a buffer would count less. The console is not cleared beforehand, so
    // loading this patcher must post nothing.
    EXPECT_EQ(console(), (std::vector<ConsoleLine>{posted("length", "2002")}));
}

// The separator lives in the text of the third inlet; empty, it reads back as "emptystring".
TEST_F(Formats, TheSeparatorReadsBackAsEmptystringWhenEmpty)
{
    object *p = load("objects/string/join.vorlpat");
    ASSERT_NE(p, nullptr);
    object *prepend = named(p, "prepend");
    // Checks the starting value first, so that the later reading of "emptystring" is known to come
    // from the change. The comparison is between symbol pointers, which works because gensym gives
    // one symbol for each name.
    EXPECT_EQ(object_attr_getsym(prepend, gensym("separator")), gensym("-"));
    atom empty;
    atom_setsym(&empty, gensym("emptystring"));
    // The attribute takes the word "emptystring" for the empty text, just as the inlets do, and 0
    // means that the value was accepted.
    ASSERT_EQ(object_attr_setvalueof(prepend, gensym("separator"), 1, &empty), 0);
    EXPECT_EQ(object_attr_getsym(prepend, gensym("separator")), gensym("emptystring"));
    clear_console();
    // Reading the attribute back does not prove that joining uses it. With "-" this message gives
    // "abc-x", as in the join table, so "abcx" shows that the new separator is in effect.
    send(p, {"prepend", 0, "x"});
    EXPECT_EQ(console(), (std::vector<ConsoleLine>{posted("prepended", "abcx")}));
}

// A format is cut into 33 pieces at most, one inlet each; the rest of it is left out.
TEST_F(Formats, AFormatHasAtMostThirtyThreePieces)
{
    object *p = load("objects/string/join.vorlpat");
    ASSERT_NE(p, nullptr);
    object *forty = named(p, "forty");
    // Inlets count from 0, so the last one is 32, the inlet used below.
    EXPECT_EQ(inlet_count(forty), 33);
    clear_console();
    // Must come before the message at inlet 0, which makes the box format and send; in the other
    // order the last digit would still be 0.
    send(p, {"forty", 32, "int 7"});
    send(p, {"forty", 0, "int 1"});
    // One digit for each piece: the 1 from inlet 0, 31 zeros from the untouched inlets 1 to 31,
    // and the 7 from inlet 32, 33 digits in all. A 34th piece would show as a further character.
    EXPECT_EQ(console(), (std::vector<ConsoleLine>{posted("formatted", "1" + std::string(31, '0') + "7")}));
}

}  // namespace
