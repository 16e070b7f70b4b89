// Expressions built and evaluated through the exported calls: results by operand kinds, building and
// run-time errors with their texts, inlets, tables and the number edge cases that must not trap.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <thread>
#include <vector>

#include "objects/expr/expr_test_support.h"
#include "objects/expr/expr_node.h"
#include "support/kernel/atom_values.h"
#include "support/objects/builtin_patcher_run.h"
#include "kernel/base/method_cast.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/expr.h"
#include "vorl/object.h"

namespace {

using vorl::test::long_atom;
using vorl::test::float_atom;
using vorl::test::sym_atom;

using vorl::test::build;
using vorl::test::FakeTable;
// Expressions whose console lines a test may still read: a line's source must live while it is read,
// so they are freed at the end of the test.
std::vector<object *> &kept()
{
    // One list serves all tests of the process, so each test has to leave it empty.
    static std::vector<object *> objects;
    return objects;
}

// Opens the console lines to the helpers below and frees the kept expressions.
class ExprTest : public vorl::test::BuiltinPatcherRun {
public:
    using BuiltinPatcherRun::clear_console;
    using BuiltinPatcherRun::console;

protected:
    void TearDown() override
    {
        for (object *x : kept())
            object_free(x);
        // The pointers are dead now; left in the list, they would be freed again at the end of the
        // next test.
        kept().clear();
        BuiltinPatcherRun::TearDown();
    }
};

// What an evaluation gave: "i:<n>", "f:<x>" (six decimals), "s:<name>", or "failed".
std::string show(const atom &a)
{
    // The kind is part of the text, so 1 and 1.0 compare as different results, "i:1" and
    // "f:1.000000".
    switch (a.type) {
    case AT_LONG: return "i:" + std::to_string(a.value.longval);
    case AT_FLOAT: return "f:" + std::to_string(a.value.floatval);
    case AT_SYMBOL: return std::string("s:") + a.value.sym->name;
    default: return "type " + std::to_string(a.type);
    }
}

std::string evaluate(object *x, std::vector<atom> inputs = {})
{
    atom result;
    // A recognizable value set beforehand: an evaluation that reports success without writing its
    // result shows up as "i:-12345".
    atom_setlong(&result, -12345);
    if (!expr_eval(x, static_cast<long>(inputs.size()), inputs.data(), &result))
        return "failed";
    return show(result);
}

// Keeps a failed build ("not built") apart from a failed evaluation ("failed"). The object is not
// freed here, because errors() is called after this returns and still needs the source of the
// lines.
std::string build_and_evaluate(const std::string &text, std::vector<atom> inputs = {})
{
    object *x = build(text);
    if (!x)
        return "not built";
    kept().push_back(x);
    return evaluate(x, std::move(inputs));
}

// The error lines posted, in order.
std::vector<std::string> errors()
{
    std::vector<std::string> texts;
    // Kind 1 is an error line; ordinary posts are passed over.
    for (const auto &line : ExprTest::console())
        if (line.kind == 1)
            texts.push_back(line.text);
    return texts;
}

struct ResultCase {
    const char *text;
    const char *result;
};

// Joins the parameter to the ExprTest fixture, so that the kept expressions are freed after every
// row too.
class ExprResults : public ExprTest, public testing::WithParamInterface<ResultCase> {};

TEST_P(ExprResults, EvaluateToTheKindTheOperandsGive)
{
    EXPECT_EQ(build_and_evaluate(GetParam().text), GetParam().result);
    // A row passes only when nothing was reported, so a right value with an error line beside it
    // fails.
    EXPECT_EQ(errors(), std::vector<std::string>{});
}

// One float operand makes the arithmetic or comparison result a float: 3/2 is 1, 3./2 is 1.5 and
// 1<2. is 1.0. The operators %, && and & cut their operands to integers first: 7%2.9 is 7%2 = 1,
// and 0.5&&1 is 0. "!" does not, so !0.1 is 0. Shift counts wrap at 64, making 1<<65 the same as
// 1<<1, and integer addition wraps from the largest value to the smallest.
constexpr ResultCase kResults[] = {
    {"3/2", "i:1"},
    {"3./2", "f:1.500000"},
    {"3/2.", "f:1.500000"},
    {"7%2.9", "i:1"},
    {"-7%3", "i:-1"},
    {"1<2", "i:1"},
    {"1<2.", "f:1.000000"},
    {"0.5&&1", "i:0"},
    {"1.5&&1", "i:1"},
    {"0||0.9", "i:0"},
    {"2-1-1", "i:0"},
    {"2-(1-1)", "i:2"},
    {"-2*3", "i:-6"},
    {"-(-1)", "i:1"},
    {"2--1", "i:3"},
    {"0x1F", "i:31"},
    {"0XfF", "i:255"},
    {".5", "f:0.500000"},
    {".", "f:0.000000"},
    {"1./0", "f:1.000000"},
    {"1+2*3", "i:7"},
    {"(1+2)*3", "i:9"},
    {"[1+2]*3", "i:9"},
    {"1<<4 | 1", "i:17"},
    {"-16>>2", "i:-4"},
    {"1<<65", "i:2"},
    {"6&3 ^ 1", "i:3"},
    {"1.9&3", "i:1"},
    {"~0", "i:-1"},
    {"!0", "i:1"},
    {"!0.", "i:1"},
    {"!0.1", "i:0"},
    {"-(2.5)", "f:-2.500000"},
    {"3==3", "i:1"},
    {"3!=3.", "f:0.000000"},
    {"2>=2 && 3>2 && 1<=1", "i:1"},
    {"9223372036854775807+1", "i:-9223372036854775808"},
    {"fact(0)", "i:1"},
    {"fact(-3)", "i:0"},
    {"fact(5.9)", "i:120"},
    {"fact(100)", "i:0"},
    {"round(-2.5)", "f:-3.000000"},
    {"pow(2,10)", "i:1024"},
    {"pow(2,0.5)", "f:1.414214"},
    {"min(3,2.5)", "f:2.500000"},
    {"min(2,2.)", "f:2.000000"},
    {"zaz(3,2.5)", "i:3"},
    {"int(-2.7)", "i:-2"},
    {"float(2)", "f:2.000000"},
    {"abs(-4)", "i:4"},
    {"abs(-4.5)", "f:4.500000"},
    {"fmod(7,0)", "f:0.000000"},
    {"fmod(7.5,2)", "f:1.500000"},
    {"bitfill(3)", "i:127"},
    {"bitfill(2.9)", "i:0"},
    {"atan2(0,1)", "f:0.000000"},
    {"sqrt(16)", "f:4.000000"},
    {"floor(-1.5)+ceil(1.2)", "f:0.000000"},
    {"sin(0)+pow(2,3)", "f:8.000000"},
    {"random(5,6)", "i:5"},
};

// No name generator is given, so the cases are numbered by position and a row added in the middle
// renumbers those after it.
INSTANTIATE_TEST_SUITE_P(Expr, ExprResults, testing::ValuesIn(kResults));

struct ErrorCase {
    const char *text;
    const char *error;  // the first error line
};

class ExprBuildErrors : public ExprTest, public testing::WithParamInterface<ErrorCase> {};

// Builds each text twice: once through the exported call, which must give null, and once on an
// object the test holds, to read the error text.
TEST_P(ExprBuildErrors, RefuseTheExpressionWithTheirText)
{
    EXPECT_EQ(build(GetParam().text), nullptr);
    clear_console();
    // The lines of a refused build are read while its object lives: built here on an object of our own.
    auto *x = static_cast<vorl::expr::t_expr *>(object_alloc(vorl::expr::expr_class()));
    // A return of 1 means refused. The space added after the text is visible in the errors that
    // quote it: 1e5 is reported as "1e5 " with the space.
    EXPECT_EQ(vorl::expr::ex_new_owner(x, nullptr, (std::string(GetParam().text) + " ").c_str()), 1);
    const auto lines = errors();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[0], GetParam().error);
    // Freed last, since the lines read above have this object as their source.
    object_free(x);
}

// Numbers take no exponent, and inlets run from 1 to 9. Two unary minuses in a row are refused,
// while 2--1 among the results above builds, its first minus being binary. A closer of the wrong
// sort, (1], has another text than a missing one, (1+2. The texts are compared exactly, down to
// trailing spaces and the newline after "not implemented".
constexpr ErrorCase kBuildErrors[] = {
    {"1e5", "expr: syntax error 1e5 "},
    {"1.2.3", "expr: syntax error 1.2.3 "},
    {"0x1.5", "expr: syntax error 0x1.5 "},
    {"sin(1,2)", "function \"sin\" needs 1 arguments"},
    {"sin()", "missing argument"},
    {"(1,2)", "illegal comma"},
    {"nosuch(1)", "function nosuch not found"},
    {"$i1 + $f1", "inlets can only have one type: 1 "},
    {"$i0", "inlet out of range: 0 "},
    {"$i10", "inlet out of range: 10 "},
    {"$x1", "syntax error $x1 "},
    {"$i1.5", "syntax error $i1.5 "},
    {"word", "bad string \"word\""},
    {"--1", "missing operand"},
    {"1+", "missing operand"},
    {"1 2", "missing operation"},
    {"*2", "not a unary operator"},
    {"(1+2", "open parenthesis not matched"},
    {"tab[1", "open bracket not matched"},
    {"(1]", "parenthesis or brackets not matched"},
    {"()", "empty \"()\""},
    {"tab[]", "empty \"[]\""},
    {"1 = 2", " ="},
    {"1;2", "expr: ';' not implemented\n"},
    {"\"foo\"", "symbols allowed for functions only"},
    {"size(\"\")", "empty symbol: \"\") "},
    {"size(\"1\")", "bad symbol name: \"1\") "},
    {"size(\"foo)", "missing '\"'"},
    {"$s1", "tables need left bracket"},
    {"1 @ 2", "syntax error @ 2 "},
};

INSTANTIATE_TEST_SUITE_P(Expr, ExprBuildErrors, testing::ValuesIn(kBuildErrors));

TEST_F(ExprTest, AParseErrorListsTheTokensOfThePartAtFault)
{
    auto *x = static_cast<vorl::expr::t_expr *>(object_alloc(vorl::expr::expr_class()));
    EXPECT_EQ(vorl::expr::ex_new_owner(x, nullptr, "1 + ($i2 2.5)"), 1);
    // Takes lines of every kind, where errors() would keep just those of kind 1.
    std::vector<std::string> texts;
    for (const auto &line : console())
        texts.push_back(line.text);
    // The message comes first, then one line per token and a closing newline. Only the part in
    // parentheses is listed, without the "1 +" before it. Inlets are listed from zero, so $i2
    // appears as $i1, and floats with six decimals.
    EXPECT_EQ(texts, (std::vector<std::string>{"missing operation", "$i1 ", "2.500000 ", "\n"}));
    object_free(x);
}

TEST_F(ExprTest, NumberLiteralsOfTheConversionBufferSizeAreRefused)
{
    // Only a box's text is long enough to carry such a literal.
    const auto box = [](const std::string &text) {
        atom a = sym_atom(text.c_str());
        return object_new_typed(_common_symbols->s_box, gensym("expr"), 1, &a);
    };
    // 2 + 1020 + 1 = 1023 characters are still accepted; the literal below has one zero more, 1024
    // characters, and is refused.
    object *longest = box("0." + std::string(1020, '0') + "5");
    EXPECT_NE(longest, nullptr);
    if (longest)
        object_free(longest);
    EXPECT_EQ(box("0." + std::string(1021, '0') + "5"), nullptr);
}

struct RunErrorCase {
    const char *text;
    const char *result;
    const char *error;  // empty for none
};

class ExprRunErrors : public ExprTest, public testing::WithParamInterface<RunErrorCase> {};

TEST_P(ExprRunErrors, ReportAndGoOnWithTheSubstitute)
{
    EXPECT_EQ(build_and_evaluate(GetParam().text), GetParam().result);
    const std::string error = GetParam().error;
    // Expects exactly one error line, or none at all when the row's error is empty.
    EXPECT_EQ(errors(), error.empty() ? std::vector<std::string>{} : std::vector<std::string>{error});
}

// Division by zero is reported and gives the dividend, 1/0 = 1, while a zero modulus gives 0. The
// modulus is cut to an integer before the check: 0.5 becomes 0 and is reported, -1.5 becomes -1
// and is not. A function with an unusable argument gives 0 and the evaluation goes on, but a
// missing table in brackets makes the whole evaluation fail.
constexpr RunErrorCase kRunErrors[] = {
    {"1/0", "i:1", "divide by zero detected"},
    {"1/0.", "f:1.000000", "divide by zero detected"},
    {"5%0.5", "i:0", "divide by zero detected"},
    {"5%0", "i:0", "divide by zero detected"},
    {"7%-1.5", "i:0", ""},
    {"tab[1]", "failed", "no such table \"tab\""},
    {"sum(1)", "i:0", "sum: need a table name"},
    {"checksum(1,2,3)", "i:0", "checksum: no current object"},
    {"$~1 + 1", "failed", "ex_eval: unexpected type 20"},
};

INSTANTIATE_TEST_SUITE_P(Expr, ExprRunErrors, testing::ValuesIn(kRunErrors));

TEST_F(ExprTest, AStrayCloserBuildsButDoesNotEvaluate)
{
    // Unlike the unmatched brackets among the build errors, this text passes the build, and the
    // error comes only with the evaluation.
    EXPECT_EQ(build_and_evaluate("1)2"), "failed");
    const auto lines = errors();
    ASSERT_EQ(lines.size(), 1u);
    // rfind with position 0 tests for a prefix, so the hexadecimal digits after it are not
    // compared.
    EXPECT_EQ(lines[0].rfind("ex_print: bad op 0x", 0), 0u) << lines[0];
}

TEST_F(ExprTest, TheSmallestIntegerByMinusOneDoesNotTrap)
{
    object *x = build("$i1 / $i2 + $i1 % $i2");
    ASSERT_NE(x, nullptr);
    // In C++ this quotient overflows, and on some processors the division instruction traps. The
    // expected result is the wrapped quotient, LLONG_MIN again, plus a remainder of 0.
    EXPECT_EQ(evaluate(x, {long_atom(LLONG_MIN), long_atom(-1)}), "i:" + std::to_string(LLONG_MIN));
    // An ordinary dividend with the same divisor: 7 / -1 + 7 % -1 = -7 + 0.
    EXPECT_EQ(evaluate(x, {long_atom(7), long_atom(-1)}), "i:-7");
    object_free(x);
}

TEST_F(ExprTest, InletTypesAreReportedAndFilledByType)
{
    atom types[9];
    object *x = build("$i1*2+$f2/3 + size(\"$s4\")", types);
    ASSERT_NE(x, nullptr);
    // One entry per possible inlet. Inlet 3 lies between used ones and is still reported as
    // AT_NONE.
    const std::vector<long> expected{AT_LONG, AT_FLOAT, AT_NONE, AT_SYMBOL, AT_NONE, AT_NONE, AT_NONE, AT_NONE, AT_NONE};
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(types[i].type, expected[i]) << "inlet " << i + 1;
    // 4*2 + 3/3 + 0 = 9, as no table is bound to "none" and its size is 0. The third atom only
    // holds the place of the unused inlet.
    EXPECT_EQ(evaluate(x, {long_atom(4), float_atom(3), long_atom(0), sym_atom("none")}), "f:9.000000");
    // A float for the integer inlet leaves it as it was.
    EXPECT_EQ(evaluate(x, {float_atom(10.5), float_atom(6), long_atom(0), sym_atom("none")}), "f:10.000000");
    object_free(x);
}

TEST_F(ExprTest, InletsPastTheAtomsBecomeTheIntegerZero)
{
    object *x = build("$i1 + $i2");
    ASSERT_NE(x, nullptr);
    EXPECT_EQ(evaluate(x, {long_atom(3), long_atom(4)}), "i:7");
    // The 4 of the call before is not kept: a missing atom resets its inlet, so this is 3 + 0. An
    // atom of the wrong type, by contrast, leaves the old value.
    EXPECT_EQ(evaluate(x, {long_atom(3)}), "i:3");
    object_free(x);
}

TEST_F(ExprTest, EvaluatingAnotherObjectIsRefused)
{
    object *x = build("1");
    ASSERT_NE(x, nullptr);
    atom result;
    EXPECT_EQ(expr_eval(nullptr, 0, nullptr, &result), 0);
    object_free(x);
}

struct TableCase {
    const char *text;
    const char *result;
};

class ExprTables : public ExprTest, public testing::WithParamInterface<TableCase> {};

TEST_P(ExprTables, ReadTheBoundTable)
{
    // The tables have to exist before the evaluation, which finds them by name. Every row gets the
    // symbol as its first atom, though just the $s1 rows use it.
    FakeTable table("exprtab", {10, 20, 30, 40});
    FakeTable empty("exprempty", {});
    EXPECT_EQ(build_and_evaluate(GetParam().text, {sym_atom("exprtab")}), GetParam().result);
    EXPECT_EQ(errors(), std::vector<std::string>{});
}

// Integer indexes wrap by the length: 5 reads element 1, -2 element 2 and -5 element 3; -1 alone
// gives the table's symbol. Fractions interpolate, 0.5 giving 15; -0.5 continues the line of the
// first two elements down to 5, and 3.5 stays at the last. The upper bound of Sum and Avg is
// exclusive, so Sum from 1 to 3 is 20 + 30 = 50, and an upper bound of -1 takes in the last
// element. An empty table reads as 0 without an error.
constexpr TableCase kTableReads[] = {
    {"exprtab[1]", "i:20"},
    {"exprtab[5]", "i:20"},
    {"exprtab[-1]", "s:exprtab"},
    {"exprtab[-2]", "i:30"},
    {"exprtab[-5]", "i:40"},
    {"exprtab[0.5]", "i:15"},
    {"exprtab[3.5]", "i:40"},
    {"exprtab[-0.5]", "i:5"},
    {"exprempty[3]", "i:0"},
    {"$s1[2]", "i:30"},
    {"size(\"exprtab\")", "i:4"},
    {"size(\"$s1\")", "i:4"},
    {"size(\"unbound\")", "i:0"},
    {"sum(\"exprtab\")", "i:100"},
    {"Sum(\"exprtab\", 1, 3)", "i:50"},
    {"Sum(\"exprtab\", -4, -1)", "i:100"},
    {"Sum(\"exprtab\", 3, 1)", "i:0"},
    {"avg(\"exprtab\")", "i:25"},
    {"avg(\"exprempty\")", "i:0"},
    {"Avg(\"exprtab\", 0, 2)", "i:15"},
};

INSTANTIATE_TEST_SUITE_P(Expr, ExprTables, testing::ValuesIn(kTableReads));

TEST_F(ExprTest, AnEmptySymbolInletHasNoTable)
{
    object *x = build("$s1[0]");
    ASSERT_NE(x, nullptr);
    atom result;
    // Without a table name the evaluation fails, whereas reading a bound but empty table gives 0.
    EXPECT_EQ(expr_eval(x, 0, nullptr, &result), 0);
    object_free(x);
}

TEST_F(ExprTest, RangeFunctionsWantIntegerBounds)
{
    FakeTable table("exprtab", {1, 2});
    // A float bound is refused, not cut to an integer as the operands of % are.
    EXPECT_EQ(build_and_evaluate("Sum(\"exprtab\", 0.5, 2)"), "i:0");
    EXPECT_EQ(build_and_evaluate("Avg(1, 0, 2)"), "i:0");
    // Both calls report and give 0. The spelling "boundries" belongs to the expected text, which
    // is compared letter by letter.
    EXPECT_EQ(errors(), (std::vector<std::string>{"Sum: boundries have to be int values", "Avg: need a table name"}));
}

TEST_F(ExprTest, SumsOverLongTablesCountEveryElement)
{
    // 40000 elements are more than a signed 16-bit counter can hold, and with every element 1 the
    // sum equals the number of elements visited.
    FakeTable table("exprlong", std::vector<int64_t>(40000, 1));
    EXPECT_EQ(build_and_evaluate("sum(\"exprlong\")"), "i:40000");
    EXPECT_EQ(build_and_evaluate("Sum(\"exprlong\", 0, -1)"), "i:40000");
    EXPECT_EQ(build_and_evaluate("avg(\"exprlong\")"), "i:1");
}

TEST_F(ExprTest, StoreWrapsItsIndexIntoTheTable)
{
    FakeTable table("exprtab", {0, 0, 0, 0});
    EXPECT_EQ(build_and_evaluate("store(\"exprtab\", 7, 9)"), "i:9");
    EXPECT_EQ(build_and_evaluate("store(\"exprtab\", -3, 5)"), "i:5");
    // Index 7 wraps to 7 - 4 = 3. Index -3 lands on element 0, so a store does not wrap negative
    // indexes the way a read does, where -2 is element 2 of four.
    EXPECT_EQ(table.elements(), (std::vector<int64_t>{5, 0, 0, 9}));
    EXPECT_EQ(build_and_evaluate("store(\"unbound\", 1, 4)"), "i:4");
    EXPECT_EQ(build_and_evaluate("store(\"exprtab\", 1.5, 4)"), "i:0");
    // The store to the unbound name gave its value back without a report; only the fractional
    // index is an error.
    EXPECT_EQ(errors(), std::vector<std::string>{"store: arguments have to be integer"});
}

TEST_F(ExprTest, StoreIntoAnEmptyTableIsRefused)
{
    FakeTable empty("exprempty", {});
    // An index cannot be wrapped by a length of 0. The value is still the result, but unlike the
    // store to an unbound name this one is reported.
    EXPECT_EQ(build_and_evaluate("store(\"exprempty\", 2, 9)"), "i:9");
    EXPECT_EQ(errors(), std::vector<std::string>{"store: table \"exprempty\" is empty"});
}

TEST_F(ExprTest, LogicalOperatorsEvaluateBothSides)
{
    FakeTable table("exprtab", {0});
    EXPECT_EQ(build_and_evaluate("0 && store(\"exprtab\", 0, 3)"), "i:0");
    // The result 0 would be the same with a skipped right side; the stored 3 proves that it ran.
    EXPECT_EQ(table.elements(), std::vector<int64_t>{3});
}

// An owner that adds the function "twice" to the language.
struct t_owner {
    // Comes first, so that a pointer to the owner and one to its object can be cast into each
    // other.
    object ob;
    // Lives inside the owner because owner_find hands out its address.
    vorl::expr::ex_funcs twice;
    long calls;
};

void owner_twice(object *owner, int64_t, vorl::expr::ex_ex *argv, vorl::expr::ex_ex *result, vorl::expr::t_expr *)
{
    // Shows that the function gets back the owner object entered in its ex_funcs record.
    ++reinterpret_cast<t_owner *>(owner)->calls;
    result->v_int = argv[0].v_int * 2;
    // The kind has to be set with the value, since the function returns nothing and the caller
    // sees only result.
    result->ex_type = vorl::expr::ET_INT;
}

const vorl::expr::ex_funcs *owner_find(t_owner *x, const char *name)
{
    // Null tells the caller that the owner has no function of that name.
    return std::string(name) == "twice" ? &x->twice : nullptr;
}

TEST_F(ExprTest, AnOwnerAddsFunctionsTheLanguageLacks)
{
    static vorlclass *const owner_class = [] {
        vorlclass *c = class_new("exprowner", nullptr, nullptr, sizeof(t_owner), nullptr, 0);
        class_addmethod(c, vorl::as_method(owner_find), "expr_find_func", AT_DIRECT, 0);
        class_register(_common_symbols->s_nobox, c);
        return c;
    }();
    auto *owner = static_cast<t_owner *>(object_alloc(owner_class));
    // Filled in before the build, which already looks functions up: the same text without an owner
    // is refused below. The record holds the name, the function, its argument count and the owner.
    owner->twice = {"twice", reinterpret_cast<void *>(owner_twice), 1, &owner->ob};
    atom text = sym_atom("twice($i1) + 1");
    atom types[9];
    auto *x = vorl::expr::expr_new_owner(1, &text, types, &owner->ob);
    ASSERT_NE(x, nullptr);
    // 20 * 2 + 1 = 41.
    EXPECT_EQ(evaluate(&x->ob, {long_atom(20)}), "i:41");
    EXPECT_EQ(owner->calls, 1);
    object_free(x);
    EXPECT_EQ(vorl::expr::expr_new_owner(1, &text, types, nullptr), nullptr);
    // The owner goes after the expression that was built with it.
    object_free(owner);
}

// A stand-in for the formatter at work: its checksum is the sum of the three bytes.
struct t_formatter {
    object ob;
};

// The answer goes through out as one byte, so sums of 256 and more keep their low eight bits.
void formatter_checksum(t_formatter *, long a, long b, long c, unsigned char *out)
{
    *out = static_cast<unsigned char>(a + b + c);
}

TEST_F(ExprTest, ChecksumAsksTheFormatterAtWork)
{
    static vorlclass *const formatter_class = [] {
        vorlclass *c = class_new("exprformatter", nullptr, nullptr, sizeof(t_formatter), nullptr, 0);
        class_addmethod(c, vorl::as_method(formatter_checksum), "checksum", AT_DIRECT, 0);
        class_register(_common_symbols->s_nobox, c);
        return c;
    }();
    auto *formatter = static_cast<object *>(object_alloc(formatter_class));
    gensym("__sxformat__")->thing = formatter;
    // The bytes arrive as integers, 100.7 as 100: 100 + 100 + 60 = 260, and 260 - 256 = 4.
    EXPECT_EQ(build_and_evaluate("checksum(100, 100.7, 60)"), "i:4");
    // The symbol is global, so it must let go of the formatter before that is freed. The "no
    // current object" row of the run errors also needs it unset.
    gensym("__sxformat__")->thing = nullptr;
    object_free(formatter);
}

TEST_F(ExprTest, RandomStaysInItsRange)
{
    object *x = build("random(-3, 4)");
    ASSERT_NE(x, nullptr);
    for (int i = 0; i < 200; ++i) {
        atom result;
        ASSERT_TRUE(expr_eval(x, 0, nullptr, &result));
        // The lower bound can be drawn and the upper cannot, which is why random(5,6) among the
        // results is always 5.
        EXPECT_GE(result.value.longval, -3);
        EXPECT_LT(result.value.longval, 4);
    }
    object_free(x);
}

TEST_F(ExprTest, ExpressionsBuildOnSeveralThreadsAtOnce)
{
    std::vector<std::thread> threads;
    // Each thread counts its failures in an element of its own, so no lock is needed; distinct
    // elements of a vector<int> may be written at the same time.
    std::vector<int> wrong(4, 0);
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([t, &wrong] {
            for (int i = 0; i < 200; ++i) {
                // Thread number and round are both in the value, so text or nodes mixed up between
                // threads give a wrong number: thread 2 in round 7 must get 2007. The inlet term
                // adds 0.
                const std::string text = std::to_string(t) + " * 1000 + " + std::to_string(i) + " + $i1 * 0";
                object *x = build(text);
                atom result;
                atom in = long_atom(1);
                if (!x || !expr_eval(x, 1, &in, &result) || result.value.longval != t * 1000 + i)
                    ++wrong[t];
                if (x)
                    object_free(x);
            }
        });
    // All threads must have ended before their counts are read and before wrong goes out of scope.
    for (auto &thread : threads)
        thread.join();
    EXPECT_EQ(wrong, std::vector<int>(4, 0));
}

}  // namespace
