// atom_gettext_test.cpp: atom lists as display text: precision, quoting and separators; numeric texts
// and the quoting helpers.
#include "kernel/buffers/atombuf_support.h"
#include "vorl/atomprint.h"

namespace vorl::test {
namespace {

class AtomGettext : public InoutTest {};

// Starts with a null pointer and a size of 0, which makes the call allocate the text; it is copied
// into a std::string and freed here. The flags and the precision pass straight through.
std::string text_of(const std::vector<atom> &atoms, long flags, long precision = -1)
{
    long size = 0;
    char *text = nullptr;
    EXPECT_EQ(atom_gettext_precision(static_cast<long>(atoms.size()), atoms.data(), &size, &text, flags, precision), 0);
    std::string result = text ? text : "";
    // The reported size includes the terminating zero: "100" gives 4. An empty list reports 0
    // instead, so this helper does not suit one.
    EXPECT_EQ(size, static_cast<long>(result.size() + 1));
    sysmem_freeptr(text);
    return result;
}

struct GettextCase {
    const char *name;
    // These are plain descriptions of atoms; make_atoms turns them into real ones inside the test
    // body, once the fixture is set up.
    std::vector<AtomValue> atoms;
    long flags;
    // With -1 the flags or the default decide: 2.0 has six decimals under ATOMTEXT_KEEP_ZEROS, and
    // ATOMTEXT_PRECISION_2 rounds 1.256 to 1.26. A precision of 0 drops the point as well, giving
    // "100".
    long precision;
    // A blank in a symbol brings quotes, while ';' and '$' get a backslash and no quotes.
    const char *expected;
};

class AtomGettextCases : public AtomGettext, public ::testing::WithParamInterface<GettextCase> {};

TEST_P(AtomGettextCases, Text)
{
    EXPECT_EQ(text_of(make_atoms(GetParam().atoms), GetParam().flags, GetParam().precision), GetParam().expected);
}

// Trimming zeros turns 2.000000 into "2." and keeps the point, so the text still reads as a float.
// Numbers with an exponent are left whole, since trimming 1.000000e+20 from the end would change
// its value. With ATOMTEXT_LINE_BREAKS a line break takes the place of the separator, so no blank
// stands on either side of it.
INSTANTIATE_TEST_SUITE_P(
    Cases, AtomGettextCases,
    ::testing::Values(GettextCase{"BlankQuotes", {L(1), F(2.5), S("a b")}, 0, -1, "1 2.5 \"a b\""},
                      GettextCase{"CommaSeparators", {L(1), F(2.5), S("a b")}, ATOMTEXT_COMMAS, -1, "1, 2.5, \"a b\""},
                      GettextCase{"PrecisionZero", {F(100.0)}, 0, 0, "100"},
                      GettextCase{"TrailingZerosGoPointStays", {F(2.0)}, 0, -1, "2."},
                      GettextCase{"KeepZeros", {F(2.0)}, ATOMTEXT_KEEP_ZEROS, -1, "2.000000"},
                      GettextCase{"ExponentIntact", {F(1e20)}, 0, -1, "1.000000e+20"},
                      GettextCase{"PrecisionTwo", {F(1.256)}, ATOMTEXT_PRECISION_2, -1, "1.26"},
                      GettextCase{"EscapedUnquoted", {S("a;b$")}, 0, -1, "a\\;b\\$"},
                      GettextCase{"EscapedQuoted", {S("a \"b\"")}, 0, -1, "\"a \\\"b\\\"\""},
                      GettextCase{"NoQuote", {S("a b;")}, ATOMTEXT_NO_QUOTE, -1, "a b;"},
                      GettextCase{"ForceQuote", {S("ab")}, ATOMTEXT_FORCE_QUOTE, -1, "\"ab\""},
                      GettextCase{"NumericQuoted", {S("12")}, ATOMTEXT_QUOTE_NUMERIC, -1, "\"12\""},
                      GettextCase{"QuotedTextKeepsQuotes", {S("\"hi\"")}, ATOMTEXT_QUOTE_NUMERIC | ATOMTEXT_NO_ESCAPE,
                                  -1, "\\\"hi\\\""},
                      GettextCase{"LineBreaks", {S("a\n"), S("b"), S("\r"), S("c")}, ATOMTEXT_LINE_BREAKS, -1,
                                  "a\nb\rc"}),
    CaseName());

TEST_F(AtomGettext, PrecisionIsHeldTo256Digits)
{
    // The zeros must be kept, or trimming would hide the limit. Asking for 1000 digits gives 256
    // after the point: the 5 and 255 zeros.
    EXPECT_EQ(text_of({float_atom(0.5)}, ATOMTEXT_KEEP_ZEROS, 1000), "0.5" + std::string(255, '0'));
}

TEST_F(AtomGettext, SeparatorAtomsAndDollars)
{
    std::vector<atom> atoms = {sym_atom("a"), atom{AT_COMMA, {}}, sym_atom("b"), atom{AT_SEMICOLON, {}}};
    // A dollar atom holds a number, a dollar symbol the text after the sign, and both are written
    // with '$' in front.
    atoms.push_back(atom{AT_DOLLAR, {.longval = 2}});
    atoms.push_back(atom{AT_DOLLAR_SYMBOL, {.sym = gensym("1x")}});
    atoms.push_back(atom{AT_OBJECT, {.obj = nullptr}});
    // The comma joins the text before it, while the semicolon is set off by a blank on both sides.
    EXPECT_EQ(text_of(atoms, 0), "a, b ; $2 $1x <nogood_object>");
}

TEST_F(AtomGettext, CallerBufferIsCutAndEmptyListsGiveEmptyText)
{
    const std::vector<atom> atoms = {sym_atom("abcdef")};
    char buffer[4];
    // On entry the size is the capacity of the caller's buffer. Four bytes hold three characters
    // and the terminating zero, and the cut is not reported as an error.
    long size = sizeof buffer;
    char *text = buffer;
    EXPECT_EQ(atom_gettext(1, atoms.data(), &size, &text, 0), 0);
    EXPECT_STREQ(buffer, "abc");
    text = nullptr;
    // A null pointer asks for an allocated text even when the list is empty. The result is a real
    // empty string that must be freed, though the size says 0.
    size = 0;
    EXPECT_EQ(atom_gettext(0, nullptr, &size, &text, 0), 0);
    ASSERT_NE(text, nullptr);
    EXPECT_STREQ(text, "");
    EXPECT_EQ(size, 0);
    sysmem_freeptr(text);
    EXPECT_EQ(atom_gettext(-1, atoms.data(), &size, &text, 0), -1);
}

struct NumericCase {
    const char *name;
    const char *text;
    long numeric;
};

class TextIsNumeric : public AtomGettext, public ::testing::WithParamInterface<NumericCase> {};

// The text must be used up to its end: "12a" and "1 2" fail although both begin with a number.
TEST_P(TextIsNumeric, WholeTextReadsAsANumber) { EXPECT_EQ(text_is_numeric(GetParam().text), GetParam().numeric); }

// The empty text counts as numeric while null does not, so a caller that cares has to test for
// emptiness itself.
INSTANTIATE_TEST_SUITE_P(Cases, TextIsNumeric,
                         ::testing::Values(NumericCase{"Empty", "", 1}, NumericCase{"Integer", "12", 1},
                                           NumericCase{"Exponent", "-3.5e2", 1}, NumericCase{"Trailing", "12a", 0},
                                           NumericCase{"Word", "abc", 0}, NumericCase{"Null", nullptr, 0},
                                           NumericCase{"Hexadecimal", "0x1A", 1}, NumericCase{"Blank", "1 2", 0}),
                         CaseName());

// A nested copy of a text with a blank has two levels of quotes, the inner ones escaped; a nested
// plain text gets one level. A text that already has quotes gets them escaped and no new pair
// around it.
struct QuoteCase {
    const char *name;
    const char *source;
    long nested;
    long quote_escape;
    const char *expected;
};

class QuotestringCopy : public AtomGettext, public ::testing::WithParamInterface<QuoteCase> {};

TEST_P(QuotestringCopy, Quotes)
{
    // The copy is given no size, so the destination must have room for the added quotes and
    // backslashes: "a b" grows from 3 characters to 9 when nested.
    char dst[64];
    quotestring_copy(GetParam().source, dst, GetParam().nested, GetParam().quote_escape);
    EXPECT_STREQ(dst, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, QuotestringCopy,
                         ::testing::Values(QuoteCase{"AlreadyQuoted", "\"a\"", 0, 1, "\\\"a\\\""},
                                           QuoteCase{"Blank", "a b", 0, 0, "\"a b\""},
                                           QuoteCase{"BlankNested", "a b", 1, 0, "\"\\\"a b\\\"\""},
                                           QuoteCase{"Tab", "a\tb", 0, 1, "\"a\tb\""},
                                           QuoteCase{"PlainNested", "ab", 1, 0, "\"ab\""},
                                           QuoteCase{"Plain", "ab", 0, 0, "ab"}),
                         CaseName());

TEST_F(AtomGettext, MayquoteQuotesOnlyTextsWithBlanks)
{
    EXPECT_STREQ(mayquote("a b"), "\"a b\"");
    const char *plain = "ab";
    // Pointers are compared here, not texts: with nothing to add, mayquote returns its argument,
    // and the result lives no longer than that argument.
    EXPECT_EQ(mayquote(plain), plain);
    const char *quoted = "\"a b\"";
    EXPECT_EQ(mayquote(quoted), quoted);
    // This text has a blank and would need quotes, but at 40002 characters it is handed back
    // unquoted.
    const std::string too_long = "a " + std::string(40000, 'x');
    EXPECT_EQ(mayquote(too_long.c_str()), too_long.c_str());
}

}  // namespace
}  // namespace vorl::test
