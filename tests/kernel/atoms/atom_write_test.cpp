// atom_write_test.cpp: atoms written as message text (float digits, escaping and quoting of symbols,
// separators) and read back by the lexer as the same atoms.
#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <cstring>
#include <string>
#include <vector>

#include "atoms_support.h"
#include "kernel/atoms/atomtext.h"
#include "vorl/object.h"
#include "vorl/symbol.h"

namespace {

using namespace vorl::test;

// Follows the writer from its smallest step up: eatzeros trims a printed number in place,
// atom_text_flags gives the text of one atom, and write_all joins atoms with blanks, whose text
// read_all then takes back. Here each row gives eatzeros a number already printed with fixed
// decimals.
TEST(AtomWrite, FloatTextIsTrimmedAndCorrected)
{
    // n is the number's whole part cut toward zero, so 9.999999 comes with 9 although its text
    // ends as 10. with a carry. For inf the row passes LONG_MAX.
    struct Case {
        const char *fixed;
        long n;
        const char *expected;
    } const cases[] = {
        {"3.000000", 3, "3."},
        {"2.500000", 2, "2.5"},
        {"8.199999", 8, "8.2"},
        {"9.999999", 9, "10."},
        {"99.999999", 99, "100."},
        {"-9.999999", -9, "-10."},
        {"100.300003", 100, "100.3"},
        {"0.999999", 0, "0.999999"},
        {"1.999999", 1, "1.999999"},
        {"-1.999999", -1, "-1.999999"},
        {"12.345678", 12, "12.345678"},
        {"2.129999", 2, "2.13"},
        {"4.129801", 4, "4.13"},
        {"4.129701", 4, "4.129701"},
        {"2.120001", 2, "2.12"},
        {"2.100001", 2, "2.1"},
        {"2.000001", 2, "2."},
        {"2.100020", 2, "2.1"},
        {"2.100401", 2, "2.1"},
        {"2.000401", 2, "2."},
        {"2.120401", 2, "2.120401"},
        {"2.100400", 2, "2.1004"},
        {"2.103040", 2, "2.10304"},
        {"5", 5, "5"},
        {"inf", LONG_MAX, "inf"},
        // The carry runs through the digits, past what a 32-bit integer holds.
        {"2147483647.999990", 2147483647, "2147483648."},
        {"3000000000.999990", 3000000000, "3000000001."},
        {"-4294967295.999990", -4294967295, "-4294967296."},
        {"999999999999.999990", 999999999999, "1000000000000."},
    };
    for (const Case &c : cases) {
        // eatzeros rewrites its argument, so each row is copied out of its literal into a writable
        // array first.
        char text[64];
        std::strcpy(text, c.fixed);
        eatzeros(text, c.n);
        EXPECT_STREQ(text, c.expected) << c.fixed;
    }
}

TEST(AtomWrite, EachTypeHasItsText)
{
    void *thing = new_object("thing");
    // Flag 1 leaves commas plain and flag 2 semicolons, so 3 leaves both; the quote in x"y gets
    // its backslash even then. A symbol that would read as a number, such as 5 or -.5, is put in
    // quotes, while 1e5 and 0x1F are written plain.
    struct Case {
        atom a;
        long flags;
        std::string expected;
    } const cases[] = {
        {L(0), 0, "0"},
        {L(-42), 0, "-42"},
        {L(LONG_MIN), 0, "-9223372036854775808"},
        {F(3.0), 0, "3."},
        {F(2.5), 0, "2.5"},
        {F(0.1), 0, "0.1"},
        {F(8.199999), 0, "8.2"},
        {F(9.999999), 0, "10."},
        {F(1.0 / 3), 0, "0.333333"},
        {F(-0.0), 0, "-0."},
        {F(1e20), 0, "100000000000000000000."},
        {F(3000000000.99999), 0, "3000000001."},
        {F(-3000000000.99999), 0, "-3000000001."},
        {S("plain"), 0, "plain"},
        {S(""), 0, ""},
        {S("a b"), 0, "\"a b\""},
        {S("5"), 0, "\"5\""},
        {S("-5"), 0, "\"-5\""},
        {S("1.5"), 0, "\"1.5\""},
        {S("-.5"), 0, "\"-.5\""},
        {S("a;b"), 0, "a\\;b"},
        {S("a;b"), 2, "a;b"},
        {S("a,b"), 0, "a\\,b"},
        {S("a,b"), 1, "a,b"},
        {S("a,b;c"), 3, "a,b;c"},
        {S("x\"y"), 3, "x\\\"y"},
        {S("a\\b"), 0, "a\\\\b"},
        {S("$1"), 0, "\\$1"},
        {S("$1;x"), 0, "\\$1;x"},
        {S("$0"), 0, "\\$0"},
        {S("$1 x"), 0, "\"$1 x\""},
        {S("a b;c"), 0, "\"a b;c\""},
        {S("a \"b\\"), 0, "\"a \\\"b\\\\\""},
        {S("0x1F"), 0, "0x1F"},
        {S("1e5"), 0, "1e5"},
        {S("-"), 0, "-"},
        {S("1.5.2"), 0, "1.5.2"},
        {S("a\tb"), 0, "a\tb"},
        {O(thing), 0, "(thing)"},
        {O(nullptr), 0, "()"},
        {SEMI(), 0, ";\r"},
        {COMMA(), 0, ","},
        {D(3), 0, "$3"},
        {DS("1x"), 0, "$1x"},
        {DS("1;"), 0, "$1\\;"},
        {DS("1 x"), 0, "$1 x"},
        {TYPED(AT_NONE), 0, "???"},
        {TYPED(AT_VARARGS), 0, "???"},
        {TYPED(99), 0, "???"},
    };
    // One scratch array serves all rows: each returned view is compared before the next call gets
    // the array again.
    std::array<char, vorl::kAtomTextSize> scratch;
    for (const Case &k : cases)
        EXPECT_EQ(vorl::atom_text_flags(k.a, k.flags, scratch), k.expected) << describe(k.a);
    // The O(thing) row only points to the object, and its text is the name of the object's class,
    // so the object has to live until the loop is done.
    object_free(thing);
}

TEST(AtomWrite, BlanksGoBetweenAtomsButNotAroundSeparators)
{
    // A blank parts two atoms, except before a separator and after the ;\r of a semicolon. A comma
    // has none before it but one after it, as in "1, b".
    EXPECT_EQ(write_all({S("a"), L(1), COMMA(), S("b"), SEMI(), S("c"), F(2.5), SEMI(), SEMI(), COMMA()}),
              "a 1, b;\rc 2.5;\r;\r,");
    EXPECT_EQ(write_all({}), "");
    // An empty symbol alone gives the same empty text as no atoms at all, so it cannot be read
    // back; the list of the round-trip test leaves it out.
    EXPECT_EQ(write_all({S("")}), "");
}

TEST(AtomWrite, LongSymbolsStayWithinOneAtomText)
{
    // Every character needs a backslash: only whole pairs fit in 32767 characters.
    const std::string semicolons(32767, ';');
    std::array<char, vorl::kAtomTextSize> scratch;
    const std::string_view escaped = vorl::atom_text_flags(S(semicolons.c_str()), 0, scratch);
    // 16383 pairs make 32766 characters. One more pair would need 32768, and half a pair would
    // leave a backslash with nothing to escape.
    EXPECT_EQ(escaped.size(), 32766u);
    EXPECT_EQ(escaped.substr(0, 4), "\\;\\;");

    // Quoting keeps 32765 characters between the quotes.
    const std::string words = std::string(20000, 'a') + " " + std::string(12766, 'b');
    // The symbol has 20000 + 1 + 12766 = 32767 characters, and its blank calls for quotes. The two
    // quotes count toward the limit, so the last two characters are dropped. This call reuses
    // scratch, so the checks on escaped have to come before it.
    const std::string_view quoted = vorl::atom_text_flags(S(words.c_str()), 0, scratch);
    EXPECT_EQ(quoted.size(), 32767u);
    EXPECT_EQ(quoted.front(), '"');
    EXPECT_EQ(quoted.back(), '"');
    EXPECT_EQ(quoted.substr(1, 32765), words.substr(0, 32765));
}

TEST(AtomWrite, EscapingAndQuotingHelpers)
{
    // escaped is what slash_flags returns: 1 when it put in a backslash, 0 when the text needed
    // none. In the second case it leaves the buffer as an empty string and does not copy the text.
    struct Case {
        const char *text;
        long flags;
        long escaped;
        const char *slashed;
        const char *quoted;  // requote of the slashed text (or of the text when nothing was escaped)
    } const cases[] = {
        {"abc", 0, 0, "", "abc"},
        {"a b", 0, 0, "", "\"a b\""},
        {"12", 0, 0, "", "\"12\""},
        {"a;b c", 0, 1, "a\\;b c", "\"a;b c\""},
        {"a;b c", 2, 0, "", "\"a;b c\""},
        {"q\" \\", 0, 1, "q\\\" \\\\", "\"q\\\" \\\\\""},
        {"$5 x", 0, 1, "\\$5 x", "\"$5 x\""},
    };
    std::array<char, vorl::kAtomTextSize> buffer;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        // A mark that slash_flags has to overwrite, so that the empty string expected when nothing
        // is escaped must come from the call itself.
        buffer[0] = 'x';
        EXPECT_EQ(slash_flags(buffer, c.text, c.flags), c.escaped);
        EXPECT_STREQ(buffer.data(), c.slashed);
        // requote works on what the buffer holds, and slash_flags has just emptied it, so the
        // unescaped text is put in by hand.
        if (!c.escaped)
            std::strcpy(buffer.data(), c.text);
        // Inside quotes some backslashes are no longer needed, and requote takes them out: a\;b c
        // becomes "a;b c", and \$5 x becomes "$5 x". Those before a quote or a backslash stay.
        requote(buffer);
        EXPECT_STREQ(buffer.data(), c.quoted);
    }
}

// Written and read back, atoms stay the same.
TEST(AtomWrite, WrittenTextReadsBackAsTheSameAtoms)
{
    // Each of these has to come back as a symbol, though many would read as something else if
    // written plain: 5 as a long, $1 as a dollar argument, a;b as three atoms.
    const char *tricky[] = {
        "plain", "a b", "  lead", "trail ", "a  b", "5", "-5", "1.5", "-0.25", ".5", "5.", "-", ".", "-.",
        "1e5", "+5", "1.5.2", "-0x1F", "a;b", "a,b", ";", ",", ";;", "x\"y", "\"", "\"\"", "\"a b\"", "a\\b",
        "\\", "a\\ b", "$", "$$1", "$1", "$9", "$0", "$12", "$1x", "$1 x", "$0 x", "a b;c", "a \"b\\", "{}",
        "\xC3\xA9t\xC3\xA9 d\xE2\x80\x99hiver", "#1", "@attr", "a\\;b c",
    };
    std::vector<atom> atoms;
    for (const char *text : tricky)
        atoms.push_back(S(text));
    // The floats are ones whose written digits read back to the same double. 1.0 / 3 would not do,
    // since it is written 0.333333.
    for (atom a : {L(0), L(-7), L(LONG_MAX), L(LONG_MIN), F(2.5), F(-0.25), F(3.0), F(0.1), F(1e20), F(-0.0),
                   F(100.3), D(0), D(1), D(9), DS("1x"), DS("10"), DS("2-y"), SEMI(), COMMA()})
        atoms.push_back(a);

    // All atoms go into one text, so the test also shows that neighbours do not run together.
    const std::string text = write_all(atoms);
    const auto back = read_all(text);
    // The counts have to agree before the loop below uses one index for both lists.
    ASSERT_EQ(back.size(), atoms.size()) << text;
    for (std::size_t i = 0; i < atoms.size(); ++i)
        EXPECT_EQ(describe(back[i]), describe(atoms[i])) << "atom " << i;

    // With separators left plain in symbols, reading with them plain gives the same symbols.
    const std::vector<atom> plain = {S("a;b"), S("c,d"), S("e;f g")};
    // The same value 3 goes to the writer and to the reader. Read with flags 0, the plain a;b
    // would come back as symbol, semicolon, symbol.
    EXPECT_EQ(describe(read_all(write_all(plain, 3), 3)), describe(plain));
}

}  // namespace
