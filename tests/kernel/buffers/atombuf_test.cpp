// atombuf_test.cpp: atom buffers as lists: text in and out, re-reading symbols, placeholders, the
// saved form and the small readers.
#include "atombuf_support.h"
#include "vorl/string_object.h"
#include "vorl/sysmem.h"

namespace vorl::test {
namespace {

// These tests drive an atom buffer's list functions and compare the result through described(),
// which prints type and text, so a symbol "$1" and a dollar atom 1 cannot be confused. Buffers
// come from parsed text, or from atoms built by hand where the parser would already have turned
// them into something else. The parameterized suites derive from this fixture and feed one row of
// a case table to one test body. Every test frees its own buffer.
class Atombuf : public InoutTest {};

// The null handle makes atombuf_totext allocate one, which is freed here. The text is built from
// the size and not from a terminating zero, and the size must equal that of the handle, so a
// counted terminator would show up in the comparison.
std::string totext_of(const atombuf *x)
{
    char **h = nullptr;
    long size = -1;
    EXPECT_EQ(atombuf_totext(x, &h, &size), 0);
    EXPECT_EQ(sysmem_handlesize(h), size);
    std::string text(*h, static_cast<std::size_t>(size));
    sysmem_freehandle(h);
    return text;
}

// The writer puts a carriage return after a semicolon and a blank after a comma, and it quotes the
// symbol "a b" again because its blank would otherwise split it into two atoms.
TEST_F(Atombuf, TextWithSeparatorsReadsAndWritesBack)
{
    atombuf *x = parsed("foo 1.5, bar; baz \"a b\"");
    EXPECT_EQ(described(x), "sym:foo float:1.5 comma sym:bar semi sym:baz sym:a b");
    EXPECT_EQ(totext_of(x), "foo 1.5, bar;\rbaz \"a b\"");
    atombuf_free(x);
}

// totext_of dereferences the handle, so even a buffer without atoms has to produce one.
// atombuf_firstatom answers 1 when there is no atom to give.
TEST_F(Atombuf, EmptyBufferGivesAnEmptyHandle)
{
    atombuf *x = atombuf_new(0, nullptr);
    EXPECT_EQ(atombuf_count(x), 0);
    EXPECT_EQ(totext_of(x), "");
    atom a;
    EXPECT_EQ(atombuf_firstatom(x, &a), 1);
    atombuf_free(x);
}

struct RereadCase {
    const char *name;
    const char *symbol_text;
    const char *expected;
};

class AtombufReread : public Atombuf, public ::testing::WithParamInterface<RereadCase> {};

TEST_P(AtombufReread, SymbolStandsForWhatItsTextSays)
{
    // The text goes in as one symbol atom and not through the parser, so blanks and separators
    // inside it do not split it.
    atom a = sym_atom(GetParam().symbol_text);
    atombuf *x = atombuf_new(1, &a);
    atombuf_set(x, 0, 0);
    EXPECT_EQ(described(x), GetParam().expected);
    atombuf_free(x);
}

// One digit from 1 up, standing alone, gives a dollar atom; with text after it, a dollar symbol
// without the sign. $0 and $12 stay symbols. A leading comma decides for the whole symbol, so the
// x of ",x" is lost. Backslashes keep a separator as plain text and are removed: a\;b\\c becomes
// a;b\c.
INSTANTIATE_TEST_SUITE_P(Cases, AtombufReread,
                         ::testing::Values(RereadCase{"Dollar", "$1", "dollar:1"},
                                           RereadCase{"DollarZero", "$0", "sym:$0"},
                                           RereadCase{"TwoDigits", "$12", "sym:$12"},
                                           RereadCase{"DollarSymbol", "$1x", "dsym:1x"},
                                           RereadCase{"DollarSymbolEscaped", "$1\\,x", "dsym:1,x"},
                                           RereadCase{"Comma", ",x", "comma"},
                                           RereadCase{"Semicolon", ";", "semi"},
                                           RereadCase{"Escapes", "a\\;b\\\\c", "sym:a;b\\c"},
                                           RereadCase{"Plain", "plain", "sym:plain"}),
                         CaseName());

TEST_F(Atombuf, ReplaceAppendAndPrependRereadOnlyTheNewAtoms)
{
    std::vector<atom> first = {sym_atom("$1"), sym_atom(";")};
    // A null buffer is allowed here: atombuf_replace takes the address and creates the buffer.
    atombuf *x = nullptr;
    atombuf_replace(&x, nullptr, 2, first.data());
    EXPECT_EQ(described(x), "dollar:1 semi");
    atombuf_subst(x, &first[0], 0);  // kept as a plain symbol from here on
    std::vector<atom> more = {sym_atom(",")};
    atombuf_append(&x, nullptr, 1, more.data());
    atombuf_prepend(&x, nullptr, 1, first.data());
    // The second atom is the symbol put in by atombuf_subst. It would read dollar:1 if appending
    // or prepending went over the stored atoms again.
    EXPECT_EQ(described(x), "dollar:1 sym:$1 semi comma");
    atombuf_free(x);
}

TEST_F(Atombuf, SubstOutsideTheBufferChangesNothing)
{
    atombuf *x = parsed("a b");
    const atom c = sym_atom("c");
    // With two atoms the valid indexes are 0 and 1, so 2 is the first one past the end.
    atombuf_subst(x, &c, 2);
    atombuf_subst(x, &c, -1);
    EXPECT_EQ(described(x), "sym:a sym:b");
    long index = 1;
    atom a;
    // A successful read answers 0 and moves the index from 1 to 2; at 2 nothing is left and the
    // answer is 1.
    EXPECT_EQ(atombuf_next(x, &index, &a), 0);
    EXPECT_EQ(index, 2);
    EXPECT_EQ(atombuf_next(x, &index, &a), 1);
    atombuf_free(x);
}

// make is a function so that its atom is built inside the test body, after the suite's set-up, and
// not while the cases are being registered. replaced is the expected return value of
// atom_replacearg.
struct PlaceholderCase {
    const char *name;
    atom (*make)();
    char prefix;
    long keepmissing;
    long replaced;
    const char *expected;
};

atom dollar_atom(long n)
{
    atom a{};
    a.type = AT_DOLLAR;
    a.value.longval = n;
    return a;
}

// The text begins with the digit, since this atom type keeps no dollar sign: "0-y" stands for
// $0-y.
atom dollar_symbol_atom(const char *text)
{
    atom a = sym_atom(text);
    a.type = AT_DOLLAR_SYMBOL;
    return a;
}

class AtomReplacearg : public Atombuf, public ::testing::WithParamInterface<PlaceholderCase> {};

// Arguments count from 0 here, unlike in atombuf_eval: #0 takes "a" and #1 takes 2.5. A
// placeholder that is the whole atom takes over the argument's type, giving float:2.5, while one
// with more text joins the argument's written form, giving the symbol 2.50-x.
TEST_P(AtomReplacearg, PlaceholderTakesArgumentText)
{
    const std::vector<atom> args = {sym_atom("a"), float_atom(2.5)};
    atom a = GetParam().make();
    EXPECT_EQ(atom_replacearg(&a, 2, args.data(), GetParam().prefix, GetParam().keepmissing, 0), GetParam().replaced);
    EXPECT_EQ(described(a), GetParam().expected);
}

// A missing argument becomes the number 0, or the text 0 in front of the rest. With keepmissing
// set the atom ends as a symbol with a number sign, even for dollar atom 5, and the answer is
// still 1. A prefix that does not match leaves the atom alone and answers 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, AtomReplacearg,
    ::testing::Values(PlaceholderCase{"PoundWithRest", [] { return sym_atom("#1-x"); }, '#', 0, 1, "sym:2.50-x"},
                      PlaceholderCase{"PoundWhole", [] { return sym_atom("#0"); }, '#', 0, 1, "sym:a"},
                      PlaceholderCase{"PoundMissing", [] { return sym_atom("#3"); }, '#', 0, 1, "long:0"},
                      PlaceholderCase{"PoundMissingKept", [] { return sym_atom("#3"); }, '#', 1, 1, "sym:#3"},
                      PlaceholderCase{"PoundMissingRest", [] { return sym_atom("#3x"); }, '#', 0, 1, "sym:0x"},
                      PlaceholderCase{"OtherPrefix", [] { return sym_atom("$1"); }, '#', 0, 0, "sym:$1"},
                      PlaceholderCase{"NoDigit", [] { return sym_atom("#x"); }, '#', 0, 0, "sym:#x"},
                      PlaceholderCase{"Dollar", [] { return dollar_atom(1); }, '$', 0, 1, "float:2.5"},
                      PlaceholderCase{"DollarMissingKept", [] { return dollar_atom(5); }, '$', 1, 1, "sym:#5"},
                      PlaceholderCase{"DollarWithPound", [] { return dollar_atom(1); }, '#', 0, 0, "dollar:1"},
                      PlaceholderCase{"DollarSymbol", [] { return dollar_symbol_atom("0-y"); }, '$', 0, 1, "sym:a-y"}),
    CaseName());

// A "string" object carrying a placeholder is replaced by a new string (or, when the placeholder is its
// whole text, by the argument); the old one is freed unless the caller keeps it.
TEST_F(Atombuf, StringObjectsCarryPlaceholders)
{
    const std::vector<atom> args = {sym_atom("a"), float_atom(2.5)};
    atom a;
    atom_setobj(&a, string_new("#1-x"));
    EXPECT_EQ(atom_replacearg(&a, 2, args.data(), '#', 0, 0), 1);
    ASSERT_TRUE(atomisstring(&a));
    EXPECT_STREQ(string_getptr(reinterpret_cast<_string *>(a.value.obj)), "2.50-x");
    // The new string belongs to the caller; the one it replaced has already been freed by the
    // call.
    object_free(a.value.obj);

    _string *kept = string_new("#0");
    atom_setobj(&a, kept);
    // The last argument 1 keeps the old string alive, which is why its text can still be read
    // below.
    EXPECT_EQ(atom_replacearg(&a, 2, args.data(), '#', 0, 1), 1);
    EXPECT_EQ(described(a), "sym:a");
    EXPECT_STREQ(string_getptr(kept), "#0");
    atom_setobj(&a, kept);
    // Nothing matches the prefix $, so the string is neither replaced nor freed, although the last
    // argument is 0. It can therefore be freed once at the end.
    EXPECT_EQ(atom_replacearg(&a, 2, args.data(), '$', 0, 0), 0);
    EXPECT_EQ(a.value.obj, &kept->ob);
    object_free(kept);
}

// #1 means the second argument, and there is only one, so the atom becomes 0 and the 7 is not
// used. The second pass finds no placeholder left and answers 0.
TEST_F(Atombuf, PoundArgsReportWhetherAnythingChanged)
{
    atombuf *x = parsed("x #1 y");
    const atom arg = long_atom(7);
    EXPECT_EQ(atombuf_replacepoundargs(x, 1, &arg), 1);
    EXPECT_EQ(described(x), "sym:x long:0 sym:y");
    EXPECT_EQ(atombuf_replacepoundargs(x, 1, &arg), 0);
    atombuf_free(x);
}

// bits is a sum: 1 when the first word is p or patcher, 2 when a separator stands before the end.
// "patcher, x" has both and gives 3; the closing semicolon of "p foo;" does not count, and pp is
// no match.
struct MiscCase {
    const char *name;
    const char *text;
    long bits;
};

class AtombufMisc : public Atombuf, public ::testing::WithParamInterface<MiscCase> {};

TEST_P(AtombufMisc, TellsPatchersAndSeparators)
{
    atombuf *x = parsed(GetParam().text);
    EXPECT_EQ(atombuf_misc(x), GetParam().bits);
    atombuf_free(x);
}

INSTANTIATE_TEST_SUITE_P(Cases, AtombufMisc,
                         ::testing::Values(MiscCase{"Empty", "", 0}, MiscCase{"TrailingSemicolon", "p foo;", 1},
                                           MiscCase{"Semicolon", "a; b", 2}, MiscCase{"Both", "patcher, x", 3},
                                           MiscCase{"Plain", "pp foo", 0}),
                         CaseName());

TEST_F(Atombuf, SavedFormEscapesAndNamesSeparators)
{
    std::vector<atom> atoms = {sym_atom("a;b"), long_atom(3), dollar_atom(2), dollar_symbol_atom("1x")};
    atoms.push_back(atom{AT_SEMICOLON, {}});
    atombuf *x = atombuf_new(static_cast<long>(atoms.size()), atoms.data());
    std::vector<atom> out(6, sym_atom("untouched"));
    // The count is the room in the array: four of the five atoms are written and the last two
    // slots stay untouched. Dollar atoms get their sign back, and the semicolon in a;b gets a
    // backslash so that reading it again gives the same symbol.
    atombuf_save(x, out.data(), 4);
    EXPECT_EQ(described(out.data(), 6), "sym:a\\;b long:3 sym:$2 sym:$1x sym:untouched sym:untouched");
    atombuf_save(x, out.data(), 6);
    EXPECT_EQ(described(out[4]), "sym:;");
    atombuf_free(x);
}

TEST_F(Atombuf, TableOfLongsStopsAtTheFirstOtherAtom)
{
    const std::vector<atom> atoms = {sym_atom("sym"), long_atom(1), long_atom(2), sym_atom("x"), long_atom(3)};
    char **h = nullptr;
    long count = 0;
    // The first atom must be the given name. The numbers after it are packed as 64-bit integers up
    // to x, so the 3 behind x is left out and count is 2. The call still answers 0, and the handle
    // is the caller's to free.
    EXPECT_EQ(atombuf_gethandle(5, atoms.data(), &h, &count, gensym("sym")), 0);
    ASSERT_EQ(count, 2);
    const auto *values = reinterpret_cast<const int64_t *>(*h);
    EXPECT_EQ(values[0], 1);
    EXPECT_EQ(values[1], 2);
    EXPECT_TRUE(was_posted("extra baggage after sym"));
    sysmem_freehandle(h);
    EXPECT_EQ(atombuf_gethandle(5, atoms.data(), &h, &count, gensym("other")), 1);
}

}  // namespace
}  // namespace vorl::test
