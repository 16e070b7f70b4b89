// The "array." objects that ask the patcher: patchers that answer at once through "expr" boxes wired
// back into the right inlet, and boxes answered later by the test, from its own thread or another:
// the loop goes on from each answer, second answers and answers after "cancel" change nothing, and an
// exchange restarted during its own outputs leaves the old loop to stop without output.
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "support/objects/box_probe.h"
#include "support/objects/builtin_patcher_run.h"
#include "support/objects/value_fixtures.h"
#include "vorl/atomarray.h"
#include "vorl/namedvalue.h"
#include "vorl/symbol.h"

namespace {

using vorl::test::BoxCase;
using vorl::test::BoxProbe;
using vorl::test::ConsoleLine;
using vorl::test::posted;
using vorl::test::run_box_case;
using Heard = std::vector<std::string>;

struct AnsweringPatcher {
    const char *name;
    const char *file;
    std::vector<ConsoleLine> console;
};

class AnsweringPatchers : public vorl::test::BuiltinPatcherRun, public testing::WithParamInterface<AnsweringPatcher> {};

TEST_P(AnsweringPatchers, PrintWhatTheLoadBangSends)
{
    ASSERT_NE(load(GetParam().file), nullptr);
    EXPECT_EQ(console(), GetParam().console);
}

const AnsweringPatcher kPatchers[] = {
    {"SimpleSortAscending", "objects/array/sort_simple.vorlpat", {posted("sorted", "1 2 3")}},
    {"SortAskingThePatcher", "objects/array/sort_patcher.vorlpat", {posted("sorted", "1 2 3 4 5")}},
    {"ReduceFromTheInitialValue", "objects/array/reduce.vorlpat", {posted("reduced", "16")}},
    {"FilterKeepsWhatPassed", "objects/array/filter.vorlpat", {posted("kept", "5 7")}},
    {"EveryAndSome", "objects/array/every.vorlpat", {posted("some", "1"), posted("every", "1")}},
    {"ASecondAnswerDoesNotAdvanceTheLoop", "objects/array/filter_twice.vorlpat", {posted("kept", "5 7")}},
    {"ARestartDuringAQuestionStopsTheOldLoop", "objects/array/filter_restart.vorlpat", {posted("kept", "9")}},
};

INSTANTIATE_TEST_SUITE_P(Arrays, AnsweringPatchers, testing::ValuesIn(kPatchers),
                         [](const auto &c) { return std::string(c.param.name); });

// Answers sent by the test after each question's outputs have returned.
class LateAnswers : public testing::TestWithParam<BoxCase> {};

TEST_P(LateAnswers, EachAnswerCarriesTheLoopOn) { EXPECT_EQ(run_box_case(GetParam()), GetParam().out); }

const BoxCase kLate[] = {
    {"FilterAsksIndexThenElement", "array.filter", {{0, "list 1 2"}, {1, "int 0"}, {1, "int 1"}},
     {"2: int 0", "1: int 1", "2: int 1", "1: int 2", "0: list 2"}},
    {"EveryFailsOnOne", "array.every", {{0, "list 1 2"}, {1, "int 1"}, {1, "int 0"}},
     {"2: int 0", "1: int 1", "2: int 1", "1: int 2", "0: int 0"}},
    {"SomePassesOnOneButAsksAll", "array.some", {{0, "list 1 2"}, {1, "int 1"}, {1, "int 0"}},
     {"2: int 0", "1: int 1", "2: int 1", "1: int 2", "0: int 1"}},
    {"ReduceOffersTheInitialFirst", "array.reduce @initial 10", {{0, "list 1 2"}, {1, "int 11"}, {1, "int 13"}},
     {"3: int 0", "2: int 1", "1: int 10", "3: int 1", "2: int 2", "1: int 11", "0: int 13"}},
    {"SortComparesRightThenLeft", "array.sort", {{0, "list 3 1"}, {1, "int 1"}}, {"2: int 1", "1: int 3", "0: list 1 3"}},
    {"SortAnswerZeroKeepsTheOrder", "array.sort", {{0, "list 3 1"}, {1, "int 0"}}, {"2: int 1", "1: int 3", "0: list 3 1"}},
    {"AnAnswerAfterTheResultDoesNothing", "array.sort", {{0, "list 3 1"}, {1, "int 1"}, {1, "int 1"}},
     {"2: int 1", "1: int 3", "0: list 1 3"}},
    {"SortCancelThenAnswerDoesNothing", "array.sort", {{0, "list 3 1"}, {0, "cancel"}, {1, "int 1"}}, {"2: int 1", "1: int 3"}},
    {"FilterCancelThenAnswerDoesNothing", "array.filter", {{0, "list 1"}, {0, "cancel"}, {1, "int 1"}}, {"2: int 0", "1: int 1"}},
    {"MapCancelThenAnswerDoesNothing", "array.map", {{0, "list 1"}, {0, "cancel"}, {1, "int 1"}}, {"2: int 0", "1: int 1"}},
    {"BangAtTheAnswerInletRestarts", "array.map", {{0, "list 1"}, {1, "bang"}, {1, "int 4"}},
     {"2: int 0", "1: int 1", "2: int 0", "1: int 1", "0: list 4"}},
    {"FilterOfNothingSendsNothing", "array.filter", {{0, "emptyarray"}}, {}},
    {"ReduceOfNothingSendsNothing", "array.reduce", {{0, "emptyarray"}}, {}},
    {"SortOfOneAsksNothing", "array.sort", {{0, "list 5"}}, {"0: list 5"}},
};

INSTANTIATE_TEST_SUITE_P(Arrays, LateAnswers, testing::ValuesIn(kLate),
                         [](const auto &c) { return std::string(c.param.name); });

// The answers 1, a and the list 3 4: the last becomes a nested array of its two numbers.
TEST(ArrayMap, AListAnswerBecomesANestedArray)
{
    BoxProbe map("array.map");
    ASSERT_TRUE(map);
    map.send("list 7 8 9");
    map.send(1L, 1);
    map.send("a", 1);
    map.heard();
    map.send("list 3 4", 1);
    const Heard heard = map.heard();
    ASSERT_EQ(heard.size(), 1U);
    const std::string prefix = "0: list 1 a obj:array:";
    ASSERT_EQ(heard[0].rfind(prefix, 0), 0U) << heard[0];
    symbol *name = gensym(heard[0].substr(prefix.size()).c_str());
    object *nested = arrayobj_findregistered_retain(name);
    ASSERT_NE(nested, nullptr);
    auto *array = reinterpret_cast<_atomarray *>(nested);
    ASSERT_EQ(atomarray_getsize(array), 2);
    EXPECT_EQ(atom_getlong(array->atoms), 3);
    EXPECT_EQ(atom_getlong(array->atoms + 1), 4);
    arrayobj_release(nested);
}

// An answer from another thread carries the loop on there: the main thread does nothing meanwhile,
// so what is heard once that thread has ended was sent from it.
TEST(ArrayFilter, AnAnswerFromAnotherThreadGoesOnThere)
{
    BoxProbe filter("array.filter");
    ASSERT_TRUE(filter);
    filter.send("list 1 2");
    EXPECT_EQ(filter.heard(), (Heard{"2: int 0", "1: int 1"}));
    std::thread([&] { filter.send(1L, 1); }).join();
    EXPECT_EQ(filter.heard(), (Heard{"2: int 1", "1: int 2"}));
    std::thread([&] { filter.send(0L, 1); }).join();
    EXPECT_EQ(filter.heard(), (Heard{"0: list 1"}));
}

}  // namespace
