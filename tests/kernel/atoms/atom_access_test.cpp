// atom_access_test.cpp: setting, reading, converting, comparing and classifying atoms.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>
#include <string>

#include "atoms_support.h"
#include "kernel/atoms/atom_internal.h"
#include "support/kernel/core_double.h"
#include "vorl/object.h"
#include "vorl/post.h"
#include "vorl/symbol.h"

namespace {

using namespace vorl::test;

// Runs the atom functions over tables in which each row pairs an atom with the results expected
// for it, then adds the null and out of range calls. The short builders such as L, F and S make
// the atoms, and describe turns one into text for comparisons and failure messages. Posted
// warnings and errors are collected by core_double, which has to be cleared before the calls whose
// messages a test counts. Objects supplies the real objects that the conversion and classification
// tests need and frees them when the test ends.
const double nan_value = std::numeric_limits<double>::quiet_NaN();

// Objects of the classes the classification tests look for, and one that is no longer valid.
struct Objects {
    Objects()
    {
        string = new_object("string");
        dictionary = new_object("dictionary");
        other = new_object("other");
        bad = new_object("string");
        // Clearing the magic makes the object count as invalid while its class remains "string",
        // so only a validity check can keep it from being classified as a string.
        static_cast<object *>(bad)->magic = 0;
    }
    ~Objects()
    {
        object_free(string);
        object_free(dictionary);
        object_free(other);
        // The magic has to be put back first, so that object_free is given a valid object again.
        static_cast<object *>(bad)->magic = OBJECT_MAGIC;
        object_free(bad);
    }
    void *string, *dictionary, *other, *bad;
};

TEST(Atom, IsSixteenBytes)
{
    EXPECT_EQ(sizeof(atom), 16u);
    // The value starts at byte 8 and takes up the second half of the 16 bytes. Code that steps
    // through arrays of atoms or shares them in memory depends on both numbers.
    EXPECT_EQ(offsetof(atom, value), 8u);
}

TEST(Atom, SettersWriteTypeAndValue)
{
    // One atom is reused throughout, so each setter has to replace the type left by the one before
    // as well as the value.
    atom a;
    EXPECT_EQ(atom_setlong(&a, -5), 0);
    EXPECT_EQ(describe(a), "long -5");
    EXPECT_EQ(atom_setfloat(&a, 0.25), 0);
    EXPECT_EQ(describe(a), "float 0.25");
    EXPECT_EQ(atom_setsym(&a, gensym("s")), 0);
    EXPECT_EQ(describe(a), "symbol [s]");
    // A plain int is enough here, because the test compares only the stored address and never uses
    // it as an object.
    int dummy;
    EXPECT_EQ(atom_setobj(&a, &dummy), 0);
    EXPECT_EQ(a.type, AT_OBJECT);
    EXPECT_EQ(a.value.obj, reinterpret_cast<object *>(&dummy));

    // Each setter reports a null atom with an error code instead of writing through it.
    EXPECT_EQ(atom_setlong(nullptr, 1), VORL_ERR_INVALID_PTR);
    EXPECT_EQ(atom_setfloat(nullptr, 1), VORL_ERR_INVALID_PTR);
    EXPECT_EQ(atom_setsym(nullptr, ps_), VORL_ERR_INVALID_PTR);
    EXPECT_EQ(atom_setobj(nullptr, nullptr), VORL_ERR_INVALID_PTR);
}

TEST(Atom, GettersConvertBetweenTypes)
{
    Objects objects;
    struct Case {
        std::string what;
        atom a;
        // Floats are truncated toward zero, so 2.9 gives 2 and -2.9 gives -2. Values out of range
        // saturate at LONG_MAX or LONG_MIN, and NaN gives 0. Symbol text is read as a decimal
        // integer up to the first character that does not fit: "12abc" gives 12, "1e5" gives 1 and
        // "0x10" gives 0.
        long type, as_long;
        // Symbol text is read here as a floating point number, so it can differ from the integer
        // column: "1e5" gives 100000 and "0x10" gives 16. The result passes through single
        // precision, which is why "0.1" expects the widened 0.1f.
        double as_float;
        // Only symbol atoms give a symbol of their own, with its blanks and signs kept; the other
        // types give ps_.
        symbol *as_sym;
        void *as_obj;
        // A float is scaled by 255, truncated and clamped to 0..255: 0.5 gives 127.5 and so 127,
        // while 2.9 is clamped to 255. A long is clamped without scaling, so 300 gives 255.
        // Symbols give 0 even when their text is a number.
        long charfix;
    } const cases[] = {
        {"long", L(300), AT_LONG, 300, 300.0, ps_, nullptr, 255},
        {"negative long", L(-3), AT_LONG, -3, -3.0, ps_, nullptr, 0},
        {"float", F(2.9), AT_FLOAT, 2, 2.9, ps_, nullptr, 255},
        {"negative float", F(-2.9), AT_FLOAT, -2, -2.9, ps_, nullptr, 0},
        {"half", F(0.5), AT_FLOAT, 0, 0.5, ps_, nullptr, 127},
        {"NaN", F(nan_value), AT_FLOAT, 0, nan_value, ps_, nullptr, 0},
        {"huge float", F(1e300), AT_FLOAT, LONG_MAX, 1e300, ps_, nullptr, 255},
        {"huge negative float", F(-1e300), AT_FLOAT, LONG_MIN, -1e300, ps_, nullptr, 0},
        {"symbol 42", S("42"), AT_SYMBOL, 42, 42.0, gensym("42"), nullptr, 0},
        {"symbol 0.1", S("0.1"), AT_SYMBOL, 0, static_cast<double>(0.1f), gensym("0.1"), nullptr, 0},
        {"symbol 12abc", S("12abc"), AT_SYMBOL, 12, 12.0, gensym("12abc"), nullptr, 0},
        {"symbol 0x10", S("0x10"), AT_SYMBOL, 0, 16.0, gensym("0x10"), nullptr, 0},
        {"symbol with blanks", S(" -7 "), AT_SYMBOL, -7, -7.0, gensym(" -7 "), nullptr, 0},
        {"symbol +8", S("+8"), AT_SYMBOL, 8, 8.0, gensym("+8"), nullptr, 0},
        {"symbol 1e5", S("1e5"), AT_SYMBOL, 1, 100000.0, gensym("1e5"), nullptr, 0},
        {"symbol too big", S("99999999999999999999"), AT_SYMBOL, LONG_MAX, 1e20f, gensym("99999999999999999999"),
         nullptr, 0},
        {"object", O(objects.dictionary), AT_OBJECT, 0, 0.0, ps_, objects.dictionary, 0},
        {"string object", O(objects.string), AT_OBJECT, 0, 0.0, ps_, objects.string, 0},
        {"dollar", D(3), AT_DOLLAR, 0, 0.0, ps_, nullptr, 0},
        {"semicolon", SEMI(), AT_SEMICOLON, 0, 0.0, ps_, nullptr, 0},
    };
    core_double().clear();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(atom_gettype(&c.a), c.type);
        EXPECT_EQ(atom_getlong(&c.a), c.as_long);
        const double f = atom_getfloat(&c.a);
        // NaN is not equal to itself, so that row needs its own check.
        if (std::isnan(c.as_float))
            EXPECT_TRUE(std::isnan(f));
        else
            EXPECT_EQ(f, c.as_float);
        EXPECT_EQ(atom_getsym(&c.a), c.as_sym);
        EXPECT_EQ(atom_getobj(&c.a), c.as_obj);
        EXPECT_EQ(atom_getcharfix(&c.a), c.charfix);
    }
    EXPECT_TRUE(posted_texts().empty());  // every symbol above has a numeric beginning

    // A null atom reads as AT_NONE and gives the same neutral values as an atom that cannot be
    // converted.
    EXPECT_EQ(atom_gettype(nullptr), AT_NONE);
    EXPECT_EQ(atom_getlong(nullptr), 0);
    EXPECT_EQ(atom_getfloat(nullptr), 0.0);
    EXPECT_EQ(atom_getsym(nullptr), ps_);
    EXPECT_EQ(atom_getobj(nullptr), nullptr);
    EXPECT_EQ(atom_getcharfix(nullptr), 0);
}

TEST(Atom, SymbolsWithoutANumberWarnAndGiveZero)
{
    const atom a = S("abc");
    core_double().clear();
    EXPECT_EQ(atom_getlong(&a), 0);
    EXPECT_EQ(atom_getfloat(&a), 0.0);
    const auto lines = core_double().lines();
    // Two lines, because the integer and the float getter each post their own warning.
    ASSERT_EQ(lines.size(), 2u);
    for (const PostedLine &line : lines) {
        EXPECT_EQ(line.kind, POST_KIND_WARNING);
        EXPECT_EQ(line.text, "abc: bad number");
    }
}

TEST(Atom, InternalConversionsIgnoreSymbols)
{
    const atom s = S("42"), l = L(7), f = F(-7.9);
    core_double().clear();
    // The same symbol "42" gives 42 through atom_getlong; these functions convert numbers only and
    // give 0 for it without a warning.
    EXPECT_EQ(atom_toint(&s), 0);
    EXPECT_EQ(atom_tofloat(&s), 0.0);
    EXPECT_EQ(atom_toint(&f), -7);
    EXPECT_EQ(atom_tofloat(&l), 7.0);
    EXPECT_TRUE(posted_texts().empty());
}

TEST(Atom, ArgumentGettersCheckTheIndex)
{
    const atom list[] = {L(5), F(0.1), S("0.1"), S("name")};
    // The rows vary the index against the count: 3 of 4 is the last valid one, while 4 of 4, 0 of
    // 0, -1 and a missing list all have to fail.
    struct Case {
        long idx, ac;
        bool with_list;
        long result;
    } const cases[] = {
        {0, 4, true, 0}, {3, 4, true, 0}, {4, 4, true, -1}, {0, 0, true, -1}, {-1, 4, true, -1}, {0, 4, false, -1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE("index " + std::to_string(c.idx) + " of " + std::to_string(c.ac));
        const atom *av = c.with_list ? list : nullptr;
        // The starting values are ones that no list entry would give, so the checks below can tell
        // that a failed getter left its output alone.
        long l = -99;
        float f = -99.0f;
        double d = -99.0;
        symbol *s = nullptr;
        EXPECT_EQ(atom_arg_getlong(&l, c.idx, c.ac, av), c.result);
        EXPECT_EQ(atom_arg_getfloat(&f, c.idx, c.ac, av), c.result);
        EXPECT_EQ(atom_arg_getdouble(&d, c.idx, c.ac, av), c.result);
        EXPECT_EQ(atom_arg_getsym(&s, c.idx, c.ac, av), c.result);
        if (c.result) {
            EXPECT_EQ(l, -99);
            EXPECT_EQ(f, -99.0f);
            EXPECT_EQ(d, -99.0);
            EXPECT_EQ(s, nullptr);
        }
    }
    EXPECT_EQ(atom_arg_getlong(nullptr, 0, 4, list), -1);
    EXPECT_EQ(atom_arg_getsym(nullptr, 0, 4, list), -1);

    float f = 0;
    double d = 0;
    long l = 0;
    symbol *s = nullptr;
    EXPECT_EQ(atom_arg_getfloat(&f, 1, 4, list), 0);
    EXPECT_EQ(f, 0.1f);
    // The atom holds a double, so 0.1 comes back exactly here, while the float getter above gives
    // the rounded 0.1f.
    EXPECT_EQ(atom_arg_getdouble(&d, 1, 4, list), 0);
    EXPECT_EQ(d, 0.1);
    EXPECT_EQ(atom_arg_getdouble(&d, 2, 4, list), 0);
    EXPECT_EQ(d, static_cast<double>(0.1f));  // symbol text is read at single precision
    EXPECT_EQ(atom_arg_getlong(&l, 1, 4, list), 0);
    EXPECT_EQ(l, 0);
    EXPECT_EQ(atom_arg_getsym(&s, 3, 4, list), 0);
    EXPECT_EQ(s, gensym("name"));
    // A long has no symbol, yet the call succeeds and delivers ps_. The return value reports only
    // whether the argument could be reached, not whether its type fitted.
    EXPECT_EQ(atom_arg_getsym(&s, 0, 4, list), 0);
    EXPECT_EQ(s, ps_);
}

TEST(Atom, EqualityMatchesNumbersAcrossTypes)
{
    int thing;
    // A long equals a float that truncates to it with a small enough remainder: 2.0005 and -2.0005
    // match 2 and -2, but 2.002 is too far off and 1.9999 truncates to 1. LONG_MAX must differ
    // from 2 to the 63rd although it rounds to that as a double, while LONG_MIN is exactly minus
    // that value and matches. Two floats have to be equal exactly. Objects, semicolons and dollars
    // do not equal even themselves.
    struct Case {
        atom a, b;
        long equal;
    } const cases[] = {
        {L(3), L(3), 1},
        {L(3), L(4), 0},
        {L(3), F(3.0), 1},
        {F(3.0), L(3), 1},
        {L(3), F(2.9999), 0},
        {L(2), F(2.0005), 1},
        {L(2), F(1.9999), 0},
        {L(-2), F(-2.0005), 1},
        {F(-2.0005), L(-2), 1},
        {L(2), F(2.002), 0},
        {L(0), F(-0.0005), 1},
        {L(LONG_MAX), F(9223372036854775808.0), 0},
        {L(LONG_MIN), F(-9223372036854775808.0), 1},
        {L(0), F(nan_value), 0},
        {L(LONG_MAX), F(INFINITY), 0},
        {F(1.5), F(1.5), 1},
        {F(1.5), F(1.25), 0},
        {F(nan_value), F(nan_value), 0},
        {F(0.0), F(-0.0), 1},
        {S("a"), S("a"), 1},
        {S("a"), S("b"), 0},
        {L(1), S("1"), 0},
        {O(&thing), O(&thing), 0},
        {SEMI(), SEMI(), 0},
        {D(1), D(1), 0},
    };
    for (const Case &c : cases)
        EXPECT_EQ(atom_equal(&c.a, &c.b), c.equal) << describe(c.a) << " vs " << describe(c.b);
    const atom a = L(1);
    EXPECT_EQ(atom_equal(&a, nullptr), 0);
    EXPECT_EQ(atom_equal(nullptr, &a), 0);
}

TEST(Atom, ClassificationLooksAtTheClassName)
{
    Objects objects;
    // The answer depends on the class of the object held, so a symbol that happens to read
    // "string" is no string, and a null object is neither kind and posts nothing.
    struct Case {
        std::string what;
        atom a;
        long is_string, is_dictionary;
    } const cases[] = {
        {"string", O(objects.string), 1, 0},
        {"dictionary", O(objects.dictionary), 0, 1},
        {"other", O(objects.other), 0, 0},
        {"null object", O(nullptr), 0, 0},
        {"symbol string", S("string"), 0, 0},
        {"long", L(1), 0, 0},
    };
    core_double().clear();
    for (const Case &c : cases) {
        EXPECT_EQ(atomisstring(&c.a), c.is_string) << c.what;
        EXPECT_EQ(atomisdictionary(&c.a), c.is_dictionary) << c.what;
    }
    EXPECT_EQ(atomisstring(nullptr), 0);
    EXPECT_TRUE(posted_texts().empty());

    const atom bad = O(objects.bad);
    // Both functions have to reject the invalid object with 0 and exactly one error each, so the
    // messages are cleared on every round.
    for (auto test : {atomisstring, atomisdictionary}) {
        core_double().clear();
        EXPECT_EQ(test(&bad), 0);
        const auto lines = core_double().lines();
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0].kind, POST_KIND_ERROR);
        char expected[64];
        // The message prints the pointer as an unsigned int, so on a 64-bit platform the expected
        // text holds only its low 32 bits.
        std::snprintf(expected, sizeof expected, "object_class_internal: bad object %x",
                      static_cast<unsigned>(reinterpret_cast<uintptr_t>(objects.bad)));
        EXPECT_EQ(lines[0].text, expected);
    }
}

}  // namespace
