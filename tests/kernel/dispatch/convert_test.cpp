// convert_test.cpp: the arguments of typed messages tested and converted against the declared types,
// atom by atom, and the optional, missing and extra arguments around them.
#include <cstring>

#include "dispatch_fixture.h"

namespace vorl::test {
namespace {

// Builds atoms and declared type lists in short form, then runs typedmess_checkandconverttypes
// over tables of them. A row gives the input, the expected return value and, where the conversion
// succeeds, the expected atoms. The return values tell the outcomes apart: 0 for success, -1 for
// an argument that does not convert or an unknown code, -2 for extra arguments and -3 for missing
// ones. Console lines are part of the result, so tests that expect reports clear the console
// double before each row.
atom L(long v)
{
    atom a{};
    atom_setlong(&a, v);
    return a;
}
atom F(double v)
{
    atom a{};
    atom_setfloat(&a, v);
    return a;
}
atom S(const char *text)
{
    atom a{};
    atom_setsym(&a, gensym(text));
    return a;
}
atom O(void *x)
{
    atom a{};
    atom_setobj(&a, x);
    return a;
}
atom Semi()
{
    atom a{};
    a.type = AT_SEMICOLON;
    return a;
}

// The entry starts zeroed, so the codes after the given ones are 0 and end the list. Nothing
// checks the length here; the longest list used has seven codes.
messlist entry_of(std::initializer_list<int> codes)
{
    messlist m{};
    int i = 0;
    for (int code : codes)
        m.type[i++] = static_cast<char>(code);
    return m;
}

// Symbols and objects are compared through longval, which reads the pointer's bits, so two such
// atoms match when they hold the same pointer. A type mismatch ends this helper but not the
// calling test.
void expect_same_atom(const atom &actual, const atom &expected)
{
    ASSERT_EQ(actual.type, expected.type);
    if (expected.type == AT_FLOAT) {
        EXPECT_DOUBLE_EQ(actual.value.floatval, expected.value.floatval);
    } else {
        EXPECT_EQ(actual.value.longval, expected.value.longval);
    }
}

class Convert : public DispatchTest {};

TEST_F(Convert, EachAtomTypeAgainstEachDeclaredCode)
{
    Probe *x = new_probe(probe_class("convert_target"));
    // A symbol starting with # converts to zero whatever follows it: "#1" gives the long 0 and
    // "#2" gives 0.0. Other symbols fail against number types. Floats lose their fraction toward
    // zero, so 3.7 gives 3 and -3.7 gives -3, and a failed row has no expected atom.
    const struct {
        const char *name;
        atom in;
        int code;
        long result;
        atom out;
    } cases[] = {
        {"long to long", L(3), AT_LONG, 0, L(3)},
        {"float to long truncates", F(3.7), AT_LONG, 0, L(3)},
        {"negative float to long truncates toward 0", F(-3.7), AT_LONG, 0, L(-3)},
        {"# symbol to long", S("#1"), AT_LONG, 0, L(0)},
        {"other symbol to long", S("x"), AT_LONG, -1, {}},
        {"object to long", O(x), AT_LONG, -1, {}},
        {"separator to long", Semi(), AT_LONG, -1, {}},
        {"float to optional long", F(9.99), AT_LONG_OPT, 0, L(9)},
        {"long to float", L(2), AT_FLOAT, 0, F(2.0)},
        {"float to float", F(2.5), AT_FLOAT, 0, F(2.5)},
        {"# symbol to float", S("#2"), AT_FLOAT, 0, F(0.0)},
        {"other symbol to float", S("x"), AT_FLOAT, -1, {}},
        {"object to float", O(x), AT_FLOAT, -1, {}},
        {"long to optional float", L(-4), AT_FLOAT_OPT, 0, F(-4.0)},
        {"symbol to symbol", S("abc"), AT_SYMBOL, 0, S("abc")},
        {"long to symbol", L(1), AT_SYMBOL, -1, {}},
        {"float to symbol", F(1.0), AT_SYMBOL, -1, {}},
        {"object to symbol", O(x), AT_SYMBOL, -1, {}},
        {"symbol to optional symbol", S("def"), AT_SYMBOL_OPT, 0, S("def")},
        {"object to object", O(x), AT_OBJECT, 0, O(x)},
        {"long to object", L(1), AT_OBJECT, -1, {}},
        {"float to object", F(1.0), AT_OBJECT, -1, {}},
        {"separator to object", Semi(), AT_OBJECT, -1, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        messlist m = entry_of({c.code});
        atom out[converted_capacity] = {};
        long outc = -1;
        EXPECT_EQ(typedmess_checkandconverttypes(&m, 1, &c.in, &outc, out), c.result);
        if (c.result == 0) {
            EXPECT_EQ(outc, 1);
            expect_same_atom(out[0], c.out);
        }
    }
    // The console is not cleared between rows, so this covers the whole table: an argument of the
    // wrong type fails with -1 and posts nothing.
    EXPECT_TRUE(core_double().lines().empty());
    object_free(x);
}

TEST_F(Convert, CodesAboveSevenAreReportedAsBugs)
{
    // The int{} casts give the list one element type, which the braced loop range needs to be
    // deduced. The argument is a plain long that would suit a numeric parameter, so the failure
    // comes from the code.
    for (int code : {int{AT_VARARGS}, int{AT_DIRECT}, int{AT_VARARGS_RESULT}, 65}) {
        SCOPED_TRACE(code);
        core_double().clear();
        messlist m = entry_of({code});
        atom in = L(1);
        atom out[converted_capacity] = {};
        long outc = 0;
        EXPECT_EQ(typedmess_checkandconverttypes(&m, 1, &in, &outc, out), -1);
        EXPECT_EQ(posted_texts_of_kind(POST_KIND_BUG), std::vector<std::string>{"unknown message argument type"});
    }
}

TEST_F(Convert, MissingOptionalExtraAndNoArguments)
{
    // Arguments are taken strictly from left to right. With an optional long before a required
    // symbol, a single 1 goes to the optional and the symbol counts as missing, so the result is
    // -3. With one long declared and 5 and 6 given, the result is -2, yet the count is 1 and the 5
    // is kept.
    const struct {
        const char *name;
        std::initializer_list<int> codes;
        std::vector<atom> given;
        long result;
        long outc;
        std::vector<atom> out;
    } cases[] = {
        {"optionals filled with defaults", {AT_LONG, AT_LONG_OPT, AT_FLOAT_OPT, AT_SYMBOL_OPT}, {L(1)}, 0, 4,
         {L(1), L(0), F(0.0), S("")}},
        {"long and optional long, one given", {AT_LONG, AT_LONG_OPT}, {L(7)}, 0, 2, {L(7), L(0)}},
        {"long and optional long, none given", {AT_LONG, AT_LONG_OPT}, {}, -3, -1, {}},
        {"required after an optional", {AT_LONG_OPT, AT_SYMBOL}, {L(1)}, -3, -1, {}},
        {"extra arguments keep the accepted ones", {AT_LONG}, {L(5), L(6)}, -2, 1, {L(5), atom{}}},
        {"any argument is extra without types", {}, {S("x")}, -2, 0, {atom{}}},
        {"no types and no arguments", {}, {}, 0, 0, {}},
        {"a bad argument stops before the extras", {AT_LONG}, {S("x"), L(6)}, -1, -1, {}},
        {"seven declared codes", {1, 1, 1, 1, 1, 1, 2}, {L(1), L(2), L(3), L(4), L(5), L(6), L(7)}, 0, 7,
         {L(1), L(2), L(3), L(4), L(5), L(6), F(7.0)}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        messlist m = entry_of(c.codes);
        atom out[converted_capacity];
        // The output starts as junk rather than zeros, so defaults and the empty atom after the
        // accepted arguments can match only if the call wrote them.
        std::memset(out, 0xAB, sizeof out);
        long outc = -1;
        EXPECT_EQ(typedmess_checkandconverttypes(&m, static_cast<long>(c.given.size()), c.given.data(), &outc, out),
                  c.result);
        // On -1 and -3 the count keeps its starting value of -1, so a caller cannot read it after
        // those results; on -2 it holds the number of accepted arguments.
        EXPECT_EQ(outc, c.outc);
        for (size_t i = 0; i < c.out.size(); ++i)
            expect_same_atom(out[i], c.out[i]);
    }
}

TEST_F(Convert, ObjectParametersTakeTheObjectBoundToASymbol)
{
    Probe *x = new_probe(probe_class("convert_bound"));
    // Aligned, readable and past the first page, but no object: a stale binding.
    alignas(16) static int64_t garbage[4] = {0, 0x1234, 0, 0};
    symbol *bound = gensym("convert-bound-name");
    symbol *unbound = gensym("convert-unbound-name");
    symbol *stale = gensym("convert-stale-name");
    bound->thing = x;
    stale->thing = garbage;
    const struct {
        const char *name;
        symbol *s;
        long result;
        long kind;
        const char *report;
    } cases[] = {
        {"bound to an object", bound, 0, -1, nullptr},
        {"bound to nothing", unbound, -1, POST_KIND_ERROR, "convert-unbound-name: no such object"},
        {"bound to garbage", stale, -1, POST_KIND_BUG, "convert-stale-name: garbage object"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        core_double().clear();
        messlist m = entry_of({AT_OBJECT});
        atom in{};
        atom_setsym(&in, c.s);
        atom out[converted_capacity] = {};
        long outc = 0;
        EXPECT_EQ(typedmess_checkandconverttypes(&m, 1, &in, &outc, out), c.result);
        // A symbol with nothing bound posts an error, while a binding that is no object posts a
        // bug; both return -1.
        if (c.report) {
            EXPECT_EQ(posted_texts_of_kind(c.kind), std::vector<std::string>{c.report});
        } else {
            EXPECT_TRUE(core_double().lines().empty());
            EXPECT_EQ(out[0].type, AT_OBJECT);
            EXPECT_EQ(out[0].value.obj, &x->ob);
        }
    }
    // Symbols outlive the test, so the bindings are undone before x is freed; otherwise a later
    // lookup of the name would reach freed memory.
    bound->thing = nullptr;
    stale->thing = nullptr;
    object_free(x);
}

}  // namespace
}  // namespace vorl::test
