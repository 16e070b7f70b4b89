// The "expr" box in loaded patchers: results reaching a print box, its inlets by kind, storing without
// evaluating, and boxes that are not made.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "objects/expr/expr_test_support.h"
#include "support/kernel/atom_values.h"
#include "support/kernel/core_double.h"
#include "support/objects/box_probe.h"
#include "support/objects/builtin_patcher_run.h"
#include "vorl/atom.h"
#include "vorl/commonsyms.h"
#include "vorl/inlet.h"
#include "vorl/message.h"
#include "vorl/object.h"
#include "vorl/symbol.h"

namespace {

using vorl::test::long_atom;
using vorl::test::float_atom;
using vorl::test::sym_atom;

using vorl::test::ConsoleLine;
using vorl::test::FakeTable;
using vorl::test::posted;
using ExprBoxTest = vorl::test::BuiltinPatcherRun;

// The atoms come by value so that a test can pass a braced list and the call still gets a writable
// array. The null last argument drops any return value, and an empty list goes out with a count of
// zero, as for "bang".
void send(object *x, const char *selector, std::vector<atom> atoms)
{
    object_method_typed(x, gensym(selector), static_cast<long>(atoms.size()), atoms.data(), nullptr);
}

TEST_F(ExprBoxTest, ALoadBangThroughAFloatDivisionPrintsOnePointFive)
{
    // Nothing is sent after the load, so the printed line comes from the patcher's own load bang.
    // An integer division would lose the .5.
    ASSERT_NE(load("objects/expr/loadbang_expr.vorlpat"), nullptr);
    EXPECT_EQ(console(), std::vector<ConsoleLine>{posted("print", "1.5")});
}

TEST_F(ExprBoxTest, InletsFollowTheKindsOfTheInletsUsed)
{
    object *patcher = load("objects/expr/boxes.vorlpat");
    ASSERT_NE(patcher, nullptr);
    object *mixed = named(patcher, "mixed");
    ASSERT_NE(mixed, nullptr);
    // "mixed" gets inlets up to the highest one it uses, so it has three although its second is
    // unused, while "constant" still has one to be triggered by.
    EXPECT_EQ(inlet_count(mixed), 3);
    EXPECT_EQ(inlet_count(named(patcher, "constant")), 1);
    // The unused inlet 2 takes integers without complaint; inlet 3 stores a float.
    send(mixed, "in1", {long_atom(5)});
    // The number in the selector counts from zero, so ft2 reaches inlet 3. It stores without
    // printing: the five messages leave just two lines.
    send(mixed, "ft2", {float_atom(0.25)});
    // The integer inlet cuts 2.9 down to 2, which with the stored 0.25 gives 2.25.
    send(mixed, "float", {float_atom(2.9)});
    // An integer is accepted by the float inlet, so the int 1 that follows gives 4 and prints as a
    // float, "4.".
    send(mixed, "ft2", {long_atom(3)});
    send(mixed, "int", {long_atom(1)});
    EXPECT_EQ(console(), (std::vector<ConsoleLine>{posted("mixed", "2.25"), posted("mixed", "4.")}));
}

TEST_F(ExprBoxTest, EveryTriggerSendsTheConstantResult)
{
    object *patcher = load("objects/expr/boxes.vorlpat");
    ASSERT_NE(patcher, nullptr);
    object *constant = named(patcher, "constant");
    send(constant, "bang", {});
    send(constant, "int", {long_atom(3)});
    send(constant, "float", {float_atom(1.5)});
    send(constant, "symbol", {sym_atom("x")});
    // One equal line per message: the incoming value, even a symbol, serves only as a trigger.
    EXPECT_EQ(console(), std::vector<ConsoleLine>(4, posted("constant", "42")));
}

TEST_F(ExprBoxTest, SetStoresWithoutEvaluatingUntilABang)
{
    object *patcher = load("objects/expr/boxes.vorlpat");
    ASSERT_NE(patcher, nullptr);
    object *three = named(patcher, "three");
    // The atoms go to the inlets from left to right. In the result 321 each has its own digit, 1
    // in the ones, 2 in the tens and 3 in the hundreds, so swapped inlets would change the number.
    send(three, "set", {long_atom(1), long_atom(2), long_atom(3)});
    EXPECT_EQ(console(), std::vector<ConsoleLine>{});
    send(three, "bang", {});
    EXPECT_EQ(console(), std::vector<ConsoleLine>{posted("three", "321")});
}

// One message to the "table" box and the first console line it must cause.
struct StoreErrorCase {
    const char *selector;
    std::vector<atom> atoms;
    const char *error;
};

TEST_F(ExprBoxTest, StoringIntoTheWrongInletIsReported)
{
    object *patcher = load("objects/expr/boxes.vorlpat");
    ASSERT_NE(patcher, nullptr);
    object *table = named(patcher, "table");
    // Selectors count inlets from zero and the error texts from one: in1 is reported as inlet 2
    // and in9 as inlet 10. "set" spreads its atoms over the inlets, so its second integer meets
    // the symbol inlet. With ten floats the first line names inlet 10, although the second float
    // does not fit its inlet either.
    const StoreErrorCase cases[] = {
        {"in1", {long_atom(1)}, "expr_integer: bad type for inlet 2"},
        {"in9", {long_atom(1)}, "expr_integer: inlet out of range 10"},
        {"ft1", {float_atom(1)}, "expr_flt: bad type for inlet 2"},
        {"ft9", {float_atom(1)}, "expr_flt: inlet out of range 10"},
        {"sm1", {long_atom(1)}, "list: inlet 2 expects a symbol"},
        {"sm9", {sym_atom("a")}, "list: inlet out of range 10"},
        {"symbol", {sym_atom("a")}, "set: bad type for inlet 1"},
        {"set", {long_atom(1), long_atom(2)}, "expr_integer: bad type for inlet 2"},
        {"set", {float_atom(1), float_atom(2), float_atom(3), float_atom(4), float_atom(5), float_atom(6),
                 float_atom(7), float_atom(8), float_atom(9), float_atom(10)},
         "expr_flt: inlet out of range 10"},
    };
    for (const auto &c : cases) {
        // Only the first line is compared, so the lines of the previous case must be gone.
        clear_console();
        send(table, c.selector, c.atoms);
        // Ends the test before console()[0] could index an empty list.
        ASSERT_FALSE(console().empty()) << c.selector;
        EXPECT_EQ(console()[0].text, c.error) << c.selector;
        EXPECT_EQ(console()[0].kind, 1) << c.selector;
    }
}

TEST_F(ExprBoxTest, ASymbolInletNamesTheTable)
{
    FakeTable table("exprboxtab", {10, 20, 30});
    object *patcher = load("objects/expr/boxes.vorlpat");
    ASSERT_NE(patcher, nullptr);
    object *box = named(patcher, "table");
    send(box, "sm1", {sym_atom("exprboxtab")});
    // Index 0.5 lies halfway between the elements 10 and 20, so the read gives 10 + 0.5 * 10 = 15.
    send(box, "float", {float_atom(0.5)});
    EXPECT_EQ(console(), std::vector<ConsoleLine>{posted("table", "15")});
}

TEST_F(ExprBoxTest, BoxesWithoutAWorkingExpressionAreNotMade)
{
    for (const char *text : {"", "1e5", "sin(1,2)"}) {
        std::vector<atom> atoms;
        // The empty text becomes a box with no arguments, not one with an empty symbol.
        if (*text)
            atoms.push_back(sym_atom(text));
        object *x = object_new_typed(_common_symbols->s_box, gensym("expr"), static_cast<long>(atoms.size()),
                                     atoms.data());
        EXPECT_EQ(x, nullptr) << text;
    }
}

std::string repeated(const std::string &piece, int times)
{
    std::string text;
    for (int i = 0; i < times; ++i)
        text += piece;
    return text;
}

// An expression of the given depth in parentheses, or in a chain of additions.
std::string in_parentheses(int depth) { return repeated("(", depth) + "1" + repeated(")", depth); }
// The first term stands alone, so chain(3) is "1+1+1" and chain(50000) has 49999 additions.
std::string chain(int terms) { return "1" + repeated("+1", terms - 1); }

struct DepthCase {
    const char *name;
    std::string text;
    const char *error;  // null: the box is made
};

TEST_F(ExprBoxTest, ExpressionsTooDeepForTheStackAreRefusedWithOneError)
{
    // Tens of thousands of levels overflowed the stack and took time growing with the square of the text.
    const DepthCase cases[] = {
        {"deep parentheses", in_parentheses(50000), "parentheses and brackets nested deeper than 256 levels"},
        {"long chain", chain(50000), "expression nested deeper than 256 levels of operations and groups"},
        {"parentheses inside the limit", in_parentheses(200), nullptr},
        {"chain inside the limit", chain(200), nullptr},
    };
    for (const auto &c : cases) {
        clear_console();
        // The whole expression travels as one symbol atom, 100001 characters long for the deep
        // parentheses.
        atom text = sym_atom(c.text.c_str());
        object *x = object_new_typed(_common_symbols->s_box, gensym("expr"), 1, &text);
        // The box that posted is gone: its lines are read without their source.
        const std::vector<vorl::test::PostedLine> lines = vorl::test::core_double().lines();
        // 200 levels stay under the limit of 256, so the box must be made without a console line.
        // It was made outside a patcher, so the test frees it itself.
        if (!c.error) {
            EXPECT_NE(x, nullptr) << c.name;
            EXPECT_TRUE(lines.empty()) << c.name;
            object_free(x);
            continue;
        }
        EXPECT_EQ(x, nullptr) << c.name;
        // One line is expected however far the text goes past the limit.
        ASSERT_EQ(lines.size(), 1u) << c.name;
        EXPECT_EQ(lines[0].text, c.error) << c.name;
        EXPECT_EQ(lines[0].kind, 1) << c.name;
    }
}

TEST_F(ExprBoxTest, AssistNamesTheInletsAndTheOutlet)
{
    object *patcher = load("objects/expr/boxes.vorlpat");
    ASSERT_NE(patcher, nullptr);
    object *mixed = named(patcher, "mixed");
    // The second argument picks the side, 1 for inlets and 2 for outlets. The index counts from
    // zero while the names count from one, so index 2 is described by $i3.
    EXPECT_EQ(vorl::test::assist_text(mixed, 1, 0), " Evaluate Expression, int $i1, float $f1, table $s1");
    EXPECT_EQ(vorl::test::assist_text(mixed, 1, 2), "int $i3, float $f3, table $s3");
    EXPECT_EQ(vorl::test::assist_text(mixed, 2, 0), " Expression Result");
}

TEST_F(ExprBoxTest, OnlyTheLeftInletIsHot)
{
    object *patcher = load("objects/expr/boxes.vorlpat");
    ASSERT_NE(patcher, nullptr);
    object *mixed = named(patcher, "mixed");
    for (long index : {0L, 1L, 2L}) {
        char cold = 0;
        // The index travels as a pointer-sized value and the answer comes back through the address
        // of cold: 0 for a hot inlet, 1 for a cold one.
        object_method(mixed, gensym("inletinfo"), nullptr, reinterpret_cast<void *>(index), &cold);
        EXPECT_EQ(cold, index == 0 ? 0 : 1) << "inlet " << index;
    }
}

}  // namespace
