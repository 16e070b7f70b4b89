// The "if" box made from box text: its condition through the expression evaluator, then- and
// else-messages to the left outlet, the right one ("out2") or a named object ("send"), inputs set
// through its cold inlets and by "set", and the statements it refuses.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/objects/box_probe.h"
#include "support/objects/builtin_patcher_run.h"
#include "vorl/inlet.h"
#include "vorl/outlet.h"
#include "vorl/symbol.h"

namespace {

using vorl::test::BoxCase;
using vorl::test::BoxProbe;
using vorl::test::ConsoleLine;
using vorl::test::run_box_case;

// Each case goes whole through run_box_case, and the lines it gives back are compared with the
// expected list in full, so a missing line, an extra one or a change of order fails the case.
class IfStatement : public testing::TestWithParam<BoxCase> {};

TEST_P(IfStatement, SendsWhatTheCaseExpects) { EXPECT_EQ(run_box_case(GetParam()), GetParam().out); }

// A row holds a name, the box text, the messages as inlet and text, and the expected lines as
// outlet number and message. A refused box answers with the single line "no object". The left
// inlet evaluates and the others only store: with "if $i1 > $i2 then $i2", 7 stored at inlet 1
// makes 5 silent and 9 send 7. "float -0." counts as true and "float 0." as false, so those two
// messages give one line.
const BoxCase kStatements[] = {
    {"ThenGoesLeft", "if $i1 > 3 then $i1 else out2 0", {{0, "int 5"}}, {"0: int 5"}},
    {"ElseGoesRightAfterOut2", "if $i1 > 3 then $i1 else out2 0", {{0, "int 2"}}, {"1: int 0"}},
    {"NoElseSendsNothingWhenFalse", "if $i1 > 3 then $i1", {{0, "int 2"}, {0, "int 4"}}, {"0: int 4"}},
    {"NegativeZeroIsTrue", "if $f1 then 1", {{0, "float -0."}, {0, "float 0."}}, {"0: int 1"}},
    {"AnEmptyThenSendsNothing", "if 1 then", {{0, "bang"}}, {}},
    {"ARightInletOnlyStores", "if $i1 > $i2 then $i2", {{1, "int 7"}, {0, "int 5"}, {0, "int 9"}}, {"0: int 7"}},
    {"AFloatInletKeepsFloats", "if $f2 > 0 then $f2", {{1, "float 2.5"}, {0, "bang"}}, {"0: float 2.5"}},
    {"AnIntegerInputTruncatesFloats", "if $i1 then $i1", {{0, "float 3.9"}}, {"0: int 3"}},
    {"SetStoresWithoutEvaluating", "if $i1 then $i1 $i2", {{0, "set 4 6"}, {0, "bang"}}, {"0: list 4 6"}},
    {"MessagesRaiseTheInputCount", "if 1 then $i3", {{2, "int 8"}, {0, "bang"}}, {"0: int 8"}},
    {"RefusedWithoutThen", "if 1", {{0, "bang"}}, {"no object"}},
    {"RefusedWithAnEmptyCondition", "if then 1", {{0, "bang"}}, {"no object"}},
};

INSTANTIATE_TEST_SUITE_P(If, IfStatement, testing::ValuesIn(kStatements),
                         [](const auto &c) { return std::string(c.param.name); });

// The inlet count follows the highest input number in the text: "$i1 < $f3 then $s2" needs 3. One
// use of "out2" gives 2 outlets even when nothing goes left, and a box that only uses "send" has
// 0.
struct IfForm {
    const char *text;
    long inlets;
    long outlets;
};

class IfShape : public testing::TestWithParam<IfForm> {};

TEST_P(IfShape, HasAnInletPerInputAndTheOutletsItsMessagesUse)
{
    // The box must exist before its inlets and outlets are counted, hence the assertion first.
    BoxProbe box(GetParam().text);
    ASSERT_TRUE(box);
    EXPECT_EQ(inlet_count(box.get()), GetParam().inlets);
    EXPECT_EQ(outlet_count(box.get()), GetParam().outlets);
}

INSTANTIATE_TEST_SUITE_P(If, IfShape,
                         testing::Values(IfForm{"if $i1 > 3 then $i1 else out2 0", 1, 2}, IfForm{"if 1 then 2", 1, 1},
                                         IfForm{"if $i1 then out2 1", 1, 2}, IfForm{"if $f1 then send foo bang", 1, 0},
                                         IfForm{"if $i1 < $f3 then $s2", 3, 1}));

// "send name" addresses the object bound to the name, and the box has no outlet.
TEST(If, SendGoesToTheNamedObject)
{
    BoxProbe box("if $f1 then send iftarget bang");
    BoxProbe target("t b");
    ASSERT_TRUE(box && target);
    symbol *name = gensym("iftarget");
    // Binding the probe to the symbol is what lets "send iftarget" find it. The binding is cleared
    // before the probe goes out of scope, since the symbol outlives it.
    name->thing = target.get();
    // 1.5 is true and 0.0 is false, so exactly one bang may reach the target.
    box.send(1.5);
    box.send(0.0);
    name->thing = nullptr;
    EXPECT_EQ(target.heard(), std::vector<std::string>{"0: bang"});
}

class IfReports : public vorl::test::BuiltinPatcherRun {};

TEST_F(IfReports, ANumberForASymbolInputIsATypeConflict)
{
    BoxProbe box("if $i1 then $s2");
    ASSERT_TRUE(box);
    // "set" fills the inputs from the left, so 5 lands on input 2, which the text declares as the
    // symbol $s2. No bang follows, so the report comes without an evaluation being asked for.
    box.send("set 1 5");
    const std::vector<ConsoleLine> lines = console();
    // back() on an empty vector is undefined, so the test stops here if nothing was posted.
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back().text, "type conflict, 1, if 3, in 1");
}

}  // namespace
