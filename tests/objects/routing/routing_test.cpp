// The matching boxes made from box text: "route" and "routepass" (every match fires, left to right,
// with single-precision list matching), "messfilt" (selectors only, last argument first) and "select"
// (first match only, truncation, loose and float matching, the fuzzy tolerance).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/objects/box_probe.h"
#include "vorl/attribute.h"
#include "vorl/inlet.h"
#include "vorl/outlet.h"

namespace {

using vorl::test::BoxCase;
using vorl::test::BoxProbe;
using vorl::test::run_box_case;

class Routing : public testing::TestWithParam<BoxCase> {};

TEST_P(Routing, SendsWhatTheCaseExpects) { EXPECT_EQ(run_box_case(GetParam()), GetParam().out); }

const BoxCase kRoute[] = {
    {"DuplicatesFireLeftToRight", "route 1 1", {{0, "int 1"}}, {"0: bang", "1: bang"}},
    {"AFloatNeverMatchesAnInteger", "route 1", {{0, "float 1."}}, {"1: float 1."}},
    {"AnIntegerNeverMatchesAFloat", "route 1.", {{0, "int 1"}}, {"1: int 1"}},
    {"AListMatchesAnIntegerByItsFloat", "route 1", {{0, "list 1. 2"}}, {"0: int 2"}},
    {"SinglePrecisionMakesNeighboursEqual", "route 16777216.", {{0, "list 16777217 5"}}, {"0: int 5"}},
    {"SinglePrecisionStillTellsFarNumbersApart", "route 16777216.", {{0, "list 16777219 5"}},
     {"1: list 16777219 5"}},
    {"ASelectorPassesItsArgumentsAsAList", "route foo", {{0, "foo 1 2"}}, {"0: list 1 2"}},
    {"RoutepassPassesTheWholeMessage", "routepass foo", {{0, "foo 1 2"}}, {"0: foo 1 2"}},
    {"RoutepassPassesTheMatchedNumber", "routepass 3", {{0, "int 3"}}, {"0: int 3"}},
    {"RoutepassPassesTheWholeList", "routepass 3", {{0, "list 3 4"}}, {"0: list 3 4"}},
    {"ListMatchesListsOfNumbersWhole", "route list", {{0, "list 1 2"}, {0, "bar 1"}}, {"0: list 1 2", "1: bar 1"}},
    {"TypeWordsPassTheNumbers", "route int float", {{0, "int 3"}, {0, "float 2.5"}}, {"0: int 3", "1: float 2.5"}},
    {"ASelectorAloneBangs", "route foo", {{0, "foo"}}, {"0: bang"}},
    {"OneNumberLeftIsThatNumber", "route foo", {{0, "foo 7"}, {0, "foo 7.5"}}, {"0: int 7", "0: float 7.5"}},
    {"ASymbolLeftBecomesTheSelector", "route foo", {{0, "foo bar"}, {0, "foo bar 1"}}, {"0: bar", "0: bar 1"}},
    {"AListLedByASymbolMatchesIt", "route foo", {{0, "list foo 1"}}, {"0: int 1"}},
    {"BangIsAMessageWithoutAtoms", "route bang", {{0, "bang"}}, {"0: bang"}},
    {"UnmatchedBangLeavesAsBang", "route foo", {{0, "bang"}}, {"1: bang"}},
    {"NoArgumentsMeansZero", "route", {{0, "int 0"}, {0, "int 1"}}, {"0: bang", "1: int 1"}},
    {"AnEmptyListIsIgnored", "route 1", {{0, "list"}}, {}},
    {"ARightInletSetsANumber", "route 1 2", {{2, "int 5"}, {0, "int 5"}, {0, "int 2"}}, {"1: bang", "2: int 2"}},
    {"ARightInletSetsASelector", "route 1", {{1, "foo"}, {0, "foo 3"}}, {"0: int 3"}},
    {"ARightInletTakesAListsFirstAtom", "route 1", {{1, "list 9 8"}, {0, "int 9"}}, {"0: bang"}},
};

INSTANTIATE_TEST_SUITE_P(Route, Routing, testing::ValuesIn(kRoute),
                         [](const auto &c) { return std::string(c.param.name); });

const BoxCase kMessfilt[] = {
    {"DuplicatesFireLastFirst", "messfilt foo foo", {{0, "foo"}}, {"1: bang", "0: bang"}},
    {"TypeWordsPassMessagesWhole", "messfilt int list bang",
     {{0, "int 5"}, {0, "list 1 2"}, {0, "bang"}},
     {"0: int 5", "1: list 1 2", "2: bang"}},
    {"ArgumentsLeaveAsAList", "messfilt foo", {{0, "foo 1 2"}}, {"0: list 1 2"}},
    {"OneNumberLeavesAsItself", "messfilt foo", {{0, "foo 2.5"}}, {"0: float 2.5"}},
    {"ASymbolBecomesTheSelector", "messfilt foo", {{0, "foo a b"}}, {"0: a b"}},
    {"UnmatchedLeavesUnchanged", "messfilt foo", {{0, "bar 1"}, {0, "int 3"}}, {"1: bar 1", "1: int 3"}},
    {"ArgumentsBeyondTheTenthAreIgnored", "messfilt a b c d e f g h i j k", {{0, "j"}, {0, "k"}}, {"9: bang", "10: k"}},
};

INSTANTIATE_TEST_SUITE_P(Messfilt, Routing, testing::ValuesIn(kMessfilt),
                         [](const auto &c) { return std::string(c.param.name); });

const BoxCase kSelect[] = {
    {"AFloatIsTruncated", "sel 1 2", {{0, "float 2.9"}}, {"1: bang"}},
    {"OnlyTheFirstMatchFires", "sel 1 1", {{0, "int 1"}}, {"0: bang"}},
    {"AFloatValueMatchesExactly", "sel 2.5", {{0, "float 2.5"}, {0, "int 2"}}, {"0: bang", "1: int 2"}},
    {"ANumberAtARightInletLoosens", "sel 2.5", {{1, "float 2.5"}, {0, "int 2"}}, {"0: bang"}},
    {"LooseFloatsMatchByTruncation", "sel 2.5", {{1, "float 2.5"}, {0, "float 2.2"}}, {"0: bang"}},
    {"UnmatchedNumbersKeepTheirType", "sel 3", {{0, "int 4"}, {0, "float 4.5"}}, {"1: int 4", "1: float 4.5"}},
    {"FuzzyEpsilonMatchesNearFloats", "sel 0.1 @matchfloat 1 @fuzzy epsilon", {{0, "float 0.1000000001"}}, {"0: bang"}},
    {"FuzzyZeroMatchesOnlyExactly", "sel 0.1 @matchfloat 1 @fuzzy 0",
     {{0, "float 0.1000000001"}, {0, "float 0.1"}},
     {"1: float 0.1000000001", "0: bang"}},
    {"FuzzyTakesANumber", "sel 100. @matchfloat 1 @fuzzy 0.01", {{0, "float 100.5"}, {0, "float 102."}},
     {"0: bang", "1: float 102."}},
    {"AnUnknownFuzzyWordIsRefused", "sel 0.1 @matchfloat 1 @fuzzy foo", {{0, "float 0.1000000001"}},
     {"1: float 0.1000000001"}},
    {"MatchFloatStopsTruncation", "sel 2 @matchfloat 1", {{0, "float 2.5"}, {0, "float 2."}}, {"1: float 2.5", "0: bang"}},
    {"ExactIsMatchFloat", "sel 2 @exact 1", {{0, "float 2.5"}}, {"1: float 2.5"}},
    {"MatchFloatKeepsRightInletsStrict", "sel 2.5 @matchfloat 1", {{1, "float 2.5"}, {0, "int 2"}}, {"1: int 2"}},
    {"BangIsTestedAsASymbol", "sel foo", {{0, "bang"}}, {"1: symbol bang"}},
    {"BangMatchesTheWordBang", "sel bang", {{0, "bang"}}, {"0: bang"}},
    {"SymbolsMatchByName", "sel foo bar", {{0, "symbol bar"}, {0, "symbol baz"}}, {"1: bang", "2: symbol baz"}},
    {"MessagesMatchBySelector", "sel foo", {{0, "foo 1"}, {0, "qux 1"}}, {"0: bang", "1: qux 1"}},
    {"AListOfTwoSetsTheValueWhenLoose", "sel", {{0, "list 5 5"}, {0, "list 5 6"}, {0, "int 6"}},
     {"0: bang", "1: int 5", "0: bang"}},
    {"AListOnlyTestsItsFirstAtomWhenStrict", "sel 5", {{0, "list 5 6"}, {0, "int 5"}}, {"0: bang", "0: bang"}},
    {"AListLedByASymbolIsAMessage", "sel foo", {{0, "list foo 1"}}, {"0: bang"}},
    {"NoArgumentsMatchesZero", "sel", {{0, "int 0"}}, {"0: bang"}},
    {"ARightInletSetsASymbol", "sel 1", {{1, "symbol foo"}, {0, "symbol foo"}}, {"0: bang"}},
    {"InOneSetsTheFirstValue", "sel 1 2", {{0, "in1 7"}, {0, "int 7"}}, {"0: bang"}},
};

INSTANTIATE_TEST_SUITE_P(Select, Routing, testing::ValuesIn(kSelect),
                         [](const auto &c) { return std::string(c.param.name); });

struct OutletCount {
    const char *text;
    long inlets;
    long outlets;
};

class RoutingShape : public testing::TestWithParam<OutletCount> {};

TEST_P(RoutingShape, OneInletAndOutletPerArgumentAndAReject)
{
    BoxProbe box(GetParam().text);
    ASSERT_TRUE(box);
    EXPECT_EQ(inlet_count(box.get()), GetParam().inlets);
    EXPECT_EQ(outlet_count(box.get()), GetParam().outlets);
}

INSTANTIATE_TEST_SUITE_P(Routing, RoutingShape,
                         testing::Values(OutletCount{"route a b c", 4, 4}, OutletCount{"route", 2, 2},
                                         OutletCount{"messfilt a b", 1, 3}, OutletCount{"sel 1 2 @matchfloat 1", 3, 3},
                                         OutletCount{"sel", 2, 2}));

}  // namespace
