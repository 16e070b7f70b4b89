// The binary operator boxes made from box text: results of both variants, the division rules, the
// fuzzy comparisons, the refusal of float arguments by the integer-only operators, and what the
// classes report about themselves.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "kernel/object/object_test_support.h"
#include "support/objects/box_probe.h"
#include "support/kernel/core_double.h"
#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/message.h"
#include "vorl/nametab.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

namespace {

using vorl::test::BoxProbe;

using Case = vorl::test::BoxCase;

// Cases run as a box text plus messages in order, compared with every line the box sends. The
// classes have to be registered before a text can become a box, and the core double is emptied so
// that lines posted by an earlier test do not carry over.
class BinopTest : public testing::TestWithParam<Case> {
protected:
    void SetUp() override
    {
        vorl::test::builtin_classes_up();
        vorl::test::core_double().clear();
    }
};

TEST_P(BinopTest, ComputesWhatTheLeftInletTriggers)
{
    EXPECT_EQ(vorl::test::run_box_case(GetParam()), GetParam().out);
}

// The two ends of the 64-bit range, as text, so that they can be put into messages and expected
// lines alike.
const std::string min_long_text = std::to_string(INT64_MIN);
const std::string max64 = std::to_string(INT64_MAX);

// The argument's type picks the variant: "* 3.5" sends floats, "+ 0" sends ints and cuts incoming
// floats. The right inlet only stores, so 10 there and then 7 on the left give 7 - 10 = -3. An
// integer divisor of zero acts as 1, hence 7 / 0 = 7 and 7 % 0 = 0, while floats give inf and nan.
// Shift counts keep their low six bits: 65 becomes 1, so 8 >> 65 = 4, and -1 becomes 63. Overflow
// wraps: the maximum plus 1 is the minimum.
INSTANTIATE_TEST_SUITE_P(
    Arithmetic, BinopTest,
    testing::Values(
        Case{"Plus", "+ 3", {{0, "int 7"}}, {"0: int 10"}},
        Case{"MinusWithRightInlet", "- 3", {{1, "int 10"}, {0, "int 7"}}, {"0: int -3"}},
        Case{"TimesFloat", "* 3.5", {{0, "int 2"}}, {"0: float 7."}},
        Case{"FloatIntoIntegerVariantTruncates", "+ 0", {{0, "float -2.7"}}, {"0: int -2"}},
        Case{"FloatIntoIntegerRightInletTruncates", "+", {{1, "float 2.9"}, {0, "int 1"}}, {"0: int 3"}},
        Case{"SetStoresWithoutOutputAndBangRepeats", "+ 1", {{0, "set 5"}, {0, "bang"}, {0, "bang"}},
             {"0: int 6", "0: int 6"}},
        Case{"IntegerDivisionByZeroArgumentDividesByOne", "/ 0", {{0, "int 7"}}, {"0: int 7"}},
        Case{"IntegerDivisionByZeroInletDividesByOne", "/ 3", {{1, "int 0"}, {0, "int 7"}}, {"0: int 7"}},
        Case{"IntegerDivisionTruncatesTowardZero", "/ 2", {{0, "int -7"}}, {"0: int -3"}},
        Case{"FloatDivisionByZeroIsInfinite", "/ 0.", {{0, "int 7"}}, {"0: float inf"}},
        Case{"FloatDivisionMultipliesByTheReciprocal", "/ 4.", {{0, "int 10"}}, {"0: float 2.5"}},
        Case{"FloatDivisionRightInletKeepsTheReciprocal", "/ 4.", {{1, "float 8."}, {0, "float 2."}},
             {"0: float 0.25"}},
        Case{"ModuloKeepsTheSignOfTheLeftOperand", "% 2", {{0, "int -7"}}, {"0: int -1"}},
        Case{"FloatModulo", "% 2.", {{0, "int -7"}}, {"0: float -1."}},
        Case{"ModuloByZeroArgumentKeepsOne", "% 0", {{0, "int 7"}}, {"0: int 0"}},
        Case{"FloatModuloByZeroIsNotANumber", "% 0.", {{0, "float 1."}}, {"0: float nan"}},
        Case{"MostNegativeDividedByMinusOneWraps", "/ -1", {{0, "int " + min_long_text}},
             {"0: int " + min_long_text}},
        Case{"MostNegativeModuloMinusOneIsZero", "% 3", {{1, "int -1"}, {0, "int " + min_long_text}},
             {"0: int 0"}},
        Case{"AdditionWrapsOnOverflow", "+ 1", {{0, "int " + max64}},
             {"0: int " + min_long_text}},
        Case{"ShiftRightTakesTheLowSixBits", ">> 65", {{0, "int 8"}}, {"0: int 4"}},
        Case{"ShiftRightIsArithmetic", ">> 1", {{0, "int -8"}}, {"0: int -4"}},
        Case{"ShiftLeftByMinusOneShiftsBy63", "<< -1", {{0, "int 1"}}, {"0: int " + min_long_text}},
        Case{"BitwiseAnd", "& 6", {{0, "int 3"}}, {"0: int 2"}},
        Case{"BitwiseOr", "| 6", {{0, "int 3"}}, {"0: int 7"}},
        Case{"LogicalAnd", "&& 1", {{0, "int 5"}, {1, "int 0"}, {0, "bang"}}, {"0: int 1", "0: int 0"}},
        Case{"LogicalOr", "|| 0", {{0, "int 0"}, {1, "int -3"}, {0, "bang"}}, {"0: int 0", "0: int 1"}},
        Case{"SymbolArgumentMakesAnIntegerZero", "+ foo", {{0, "int 4"}}, {"0: int 4"}}),
    vorl::test::CaseName{});

// Comparisons send the ints 0 and 1 even when the operands are floats. Without "@fuzzy" equality
// is exact, so a gap of 1e-12 already gives 0. With "@fuzzy 0.01", 1.005 is 0.005 away from 1 and
// counts as equal, while 1.02 is 0.02 away and does not. The bang that ends
// FuzzyEqualWithinEpsilon gives 0 although the float before it gave 1, so a bang need not repeat
// the last fuzzy result.
INSTANTIATE_TEST_SUITE_P(
    Comparisons, BinopTest,
    testing::Values(
        Case{"Greater", "> 3", {{0, "int 4"}, {0, "int 3"}}, {"0: int 1", "0: int 0"}},
        Case{"GreaterEqual", ">= 4", {{0, "int 4"}, {0, "int 3"}}, {"0: int 1", "0: int 0"}},
        Case{"Less", "< 3", {{0, "int 4"}, {0, "int 2"}}, {"0: int 0", "0: int 1"}},
        Case{"LessEqual", "<= 3", {{0, "int 3"}}, {"0: int 1"}},
        Case{"Equal", "== 3", {{0, "int 3"}, {0, "int 4"}}, {"0: int 1", "0: int 0"}},
        Case{"NotEqual", "!= 3", {{0, "int 3"}}, {"0: int 0"}},
        Case{"FloatGreaterOutputsInts", "> 3.", {{0, "float 3.5"}}, {"0: int 1"}},
        Case{"FloatEqualWithoutEpsilonIsExact", "== 0.1", {{0, "float 0.100000000001"}}, {"0: int 0"}},
        Case{"FuzzyEqualWithinEpsilon", "== 0.1 @fuzzy epsilon",
             {{0, "float 0.100000000001"}, {0, "int 0"}, {0, "float 0.100000000001"}, {0, "bang"}},
             {"0: int 1", "0: int 0", "0: int 1", "0: int 0"}},
        Case{"FuzzyNotEqualIsTheNegation", "!= 0.1 @fuzzy epsilon", {{0, "float 0.100000000001"}}, {"0: int 0"}},
        Case{"FuzzyGreaterEqualAcceptsNearlyEqual", ">= 0.1 @fuzzy epsilon", {{0, "float 0.099999999999"}},
             {"0: int 1"}},
        Case{"FuzzyLessEqualAcceptsNearlyEqual", "<= 0.1 @fuzzy epsilon", {{0, "float 0.100000000001"}},
             {"0: int 1"}},
        Case{"FuzzyNumberIsTheEpsilon", "== 1. @fuzzy 0.01", {{0, "float 1.005"}, {0, "float 1.02"}},
             {"0: int 1", "0: int 0"}}),
    vorl::test::CaseName{});

class BinopClassTest : public testing::Test {
protected:
    void SetUp() override
    {
        vorl::test::builtin_classes_up();
        vorl::test::core_double().clear();
    }
};

// A refusal has two signs, both checked: no box is made, and exactly one line, "int only", is
// posted.
TEST_F(BinopClassTest, IntegerOnlyOperatorsRefuseAFloatArgument)
{
    for (const char *text : {"& 1.5", "&& 1.5", "| 1.5", "|| 1.5", ">> 1.5", "<< 1.5"}) {
        // SetUp empties the double once per test, not once per text; without this the second text
        // would find two lines.
        vorl::test::core_double().clear();
        BoxProbe box(text);
        EXPECT_FALSE(box) << text;
        std::vector<std::string> posted;
        // Only the text of each posted line is compared, not its other fields.
        for (const auto &line : vorl::test::core_double().lines())
            posted.push_back(line.text);
        EXPECT_EQ(posted, std::vector<std::string>{"int only"}) << text;
    }
}

TEST_F(BinopClassTest, TheBuiltInStepRegistersEveryOperator)
{
    // A name missing from the registry is reported by the message at the end, and the loop goes on
    // to the remaining names.
    for (const char *name : {"+", "-", "*", "/", "%", ">", ">=", "<", "<=", "==", "!=", "&&", "&", "||", "|", ">>",
                             "<<", "abs", "accum"})
        EXPECT_NE(class_findbyname(_common_symbols->s_box, gensym(name)), nullptr) << name;
}

// One box name serves two classes. The registry lookup finds the integer class, and the argument
// decides which class the new box gets: "1" the integer one, "1." the other. Both still answer to
// the name "+".
TEST_F(BinopClassTest, NamesFindTheIntegerClassWhoseConstructorMakesBothVariants)
{
    BoxProbe integer("+ 1");
    BoxProbe real("+ 1.");
    ASSERT_TRUE(integer);
    ASSERT_TRUE(real);
    EXPECT_EQ(class_findbyname(_common_symbols->s_box, gensym("+")), object_class(integer.get()));
    EXPECT_NE(object_class(real.get()), object_class(integer.get()));
    EXPECT_EQ(object_classname(real.get()), gensym("+"));
    EXPECT_EQ(object_class(real.get())->file_name, gensym("plus"));
    // The operator's name and its file name differ: "||" maps to "logor", written into the
    // caller's buffer, just as "+" goes with "plus" above.
    char file[512];
    EXPECT_EQ(nametab_filename(file, gensym("||")), 1);
    EXPECT_STREQ(file, "logor");
}

// The attribute starts as the number 0., takes the symbol "epsilon", then refuses another symbol
// and an empty value. A setter returns 0 when it accepts and something else when it refuses, and a
// refusal has to leave the old value in force.
TEST_F(BinopClassTest, FuzzyTakesANumberOrEpsilonAndRefusesOtherSymbols)
{
    BoxProbe box("== 0.5");
    ASSERT_TRUE(box);
    symbol *fuzzy = gensym("fuzzy");
    // With a count of zero and a null pointer passed in, the getter hands back atoms that the
    // caller must free. The text is therefore built first and the memory released after it.
    const auto value = [&] {
        long ac = 0;
        atom *av = nullptr;
        object_attr_getvalueof(box.get(), fuzzy, &ac, &av);
        const std::string text = vorl::test::atoms_text(ac, av);
        sysmem_freeptr(av);
        return text;
    };
    EXPECT_EQ(value(), "0.");
    EXPECT_EQ(object_attr_setsym(box.get(), fuzzy, gensym("epsilon")), 0);
    EXPECT_EQ(value(), "epsilon");
    EXPECT_NE(object_attr_setsym(box.get(), fuzzy, gensym("tiny")), 0);
    EXPECT_EQ(value(), "epsilon") << "a refused symbol changes nothing";
    EXPECT_NE(object_attr_setvalueof(box.get(), fuzzy, 0, nullptr), 0);
    // 0.5000001 is about 1e-7 away from 0.5, so an exact comparison would send 0. The 1 shows that
    // "epsilon" still governs the comparison after both refusals.
    box.send(0.5000001);
    EXPECT_EQ(box.heard(), std::vector<std::string>{"0: int 1"});
}

// The same checks run on the integer and the float variant, which are different classes and must
// describe themselves alike. In the assistance calls 1 stands for inlets and 2 for outlets, and an
// inlet index past the last one yields an empty text.
TEST_F(BinopClassTest, AssistInletInfoAndOpname)
{
    for (const char *text : {"- 1", "- 1."}) {
        BoxProbe box(text);
        ASSERT_TRUE(box);
        const auto assist = [&](long m, long a) { return vorl::test::assist_text(box.get(), m, a); };
        EXPECT_EQ(assist(1, 0), "Set Left Operand, Trigger the Calculation");
        EXPECT_EQ(assist(1, 1), "Set Right Operand");
        EXPECT_EQ(assist(1, 2), "");
        EXPECT_EQ(assist(2, 0), "Result = Left - Right");
        char cold[2] = {0, 0};
        // The inlet index travels as a pointer-sized argument and the answer comes back through
        // the char pointer. Afterwards the left inlet's flag is 0 and the right one's is 1, which
        // matches the right inlet storing without triggering.
        object_method(box.get(), gensym("inletinfo"), nullptr, reinterpret_cast<void *>(0L), cold);
        object_method(box.get(), gensym("inletinfo"), nullptr, reinterpret_cast<void *>(1L), cold + 1);
        EXPECT_EQ(cold[0], 0);
        EXPECT_EQ(cold[1], 1);
        // Zeroing the buffer leaves a terminator after the single character of "-", whatever the
        // method itself writes behind it.
        char name[8] = {};
        EXPECT_EQ(object_method(box.get(), gensym("opname"), name), nullptr);
        EXPECT_STREQ(name, "-");
    }
}

}  // namespace
