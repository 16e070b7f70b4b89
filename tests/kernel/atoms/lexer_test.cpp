// lexer_test.cpp: reading atoms from message text with the current lexer and the old one: numbers,
// symbols that look like numbers, quoting, escapes, dollar arguments, separators and the flags.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "atoms_support.h"
#include "kernel/atoms/atomtext.h"
#include "vorl/object.h"
#include "vorl/string_object.h"
#include "vorl/symbol.h"

namespace {

using vorl::test::describe;
using vorl::test::free_objects;
using vorl::test::Lexer;
using vorl::test::read_all;

// One row of the tables: a text, the flags to read it with, and the atoms expected, in one string
// so that a wrong count or type shows as well as a wrong value.
struct LexCase {
    std::string text;
    long flags;
    const char *atoms;  // as describe() writes them
};

// Reads each text to its end with the given lexer and compares the descriptions. The objects are
// freed only after the comparison, because describe() follows their pointers to get at the string
// text.
void run_cases(const std::vector<LexCase> &cases, Lexer lexer)
{
    for (const LexCase &c : cases) {
        SCOPED_TRACE("text [" + c.text + "] flags " + std::to_string(c.flags));
        const std::vector<atom> atoms = read_all(c.text, c.flags, lexer);
        EXPECT_EQ(describe(atoms, true), c.atoms);
        free_objects(atoms);
    }
}

// What both lexers read alike.
TEST(Lexer, BothReadNumbersAndWhatOnlyLooksLikeThem)
{
    // Decimal numbers too large for a long stop at its limits, while hex digits past 64 bits still
    // give -1. 0x1.8 has a hex fraction: 1 + 8/16 = 1.5. A backslash takes away the meaning of a
    // dollar, blank or separator but does not keep digits from being a number, so \12 is the long
    // 12. A backslash at the end of the text is dropped, and alone it makes no atom.
    const std::vector<LexCase> cases = {
        {"12", 0, "long 12"},
        {"-12", 0, "long -12"},
        {"007", 0, "long 7"},
        {"0x1F", 0, "long 31"},
        {"0xff", 0, "long 255"},
        {"0xFFFFFFFFFFFFFFFF", 0, "long -1"},
        {"0x1FFFFFFFFFFFFFFFF", 0, "long -1"},
        {"9223372036854775808", 0, "long 9223372036854775807"},
        {"-9223372036854775809", 0, "long -9223372036854775808"},
        {".5", 0, "float 0.5"},
        {"5.", 0, "float 5"},
        {"-0.25", 0, "float -0.25"},
        {"-.5", 0, "float -0.5"},
        {"0x1.8", 0, "float 1.5"},
        {"1" + std::string(400, '0') + ".", 0, "float inf"},
        {"-0." + std::string(400, '0') + "1", 0, "float -0"},
        {"-0x1F", 0, "symbol [-0x1F]"},
        {"0x", 0, "symbol [0x]"},
        {"0X1F", 0, "symbol [0X1F]"},
        {"0x1G", 0, "symbol [0x1G]"},
        {"1.5.2", 0, "symbol [1.5.2]"},
        {"-", 0, "symbol [-]"},
        {".", 0, "symbol [.]"},
        {"-.", 0, "symbol [-.]"},
        {"1e5", 0, "symbol [1e5]"},
        {"2.5e3", 0, "symbol [2.5e3]"},
        {"+5", 0, "symbol [+5]"},
        {"12abc", 0, "symbol [12abc]"},
        {"--1", 0, "symbol [--1]"},
        {"$1", 0, "dollar 1"},
        {"$0", 0, "dollar 0"},
        {"$9", 0, "dollar 9"},
        {"$1x", 0, "dollarsym [1x]"},
        {"$10", 0, "dollarsym [10]"},
        {"$1-x", 0, "dollarsym [1-x]"},
        {"$0x", 0, "dollarsym [0x]"},
        {"$12", 0, "symbol [$12]"},
        {"$", 0, "symbol [$]"},
        {"$a1", 0, "symbol [$a1]"},
        {"\\$1", 0, "symbol [$1]"},
        {"a;b", 0, "symbol [a] | ; | symbol [b]"},
        {"a,b", 0, "symbol [a] | , | symbol [b]"},
        {"1;2", 0, "long 1 | ; | long 2"},
        {"a;;b ,", 0, "symbol [a] | ; | ; | symbol [b] | ,"},
        {"a\\;b", 0, "symbol [a;b]"},
        {"a\\ b", 0, "symbol [a b]"},
        {"ab\\", 0, "symbol [ab]"},
        {"\\", 0, ""},
        {"\\\\", 0, "symbol [\\]"},
        {"\\\"", 0, "symbol [\"]"},
        {"\\12", 0, "long 12"},
        {" \t\n\v\f\ra\r\n", 0, "symbol [a]"},
        {"\xC3\xA9t\xC3\xA9", 0, "symbol [\xC3\xA9t\xC3\xA9]"},
        {"", 0, ""},
        {"  \n ", 0, ""},
        {"foo 1 2.5; bar $1", 0, "symbol [foo] | long 1 | float 2.5 | ; | symbol [bar] | dollar 1"},
    };
    // One table runs through both lexers, so a change in either that parts them on these texts
    // fails here.
    run_cases(cases, Lexer::fresh);
    run_cases(cases, Lexer::old);
}

TEST(Lexer, CurrentLexerQuotesAndFlags)
{
    // Flag 1 makes commas ordinary characters, 2 semicolons, and 16 quotes. Under 4 a line end
    // closes the token and stays in it, with the whole run of line ends, so 12\n is a symbol and
    // not a number; this holds inside quotes too. A closed pair of quotes makes "12" a symbol, but
    // with the second quote missing the same digits are the long 12.
    const std::vector<LexCase> cases = {
        {"\"12\"", 0, "symbol [12]"},
        {"\"-0.5\"", 0, "symbol [-0.5]"},
        {"\"\"", 0, "symbol []"},
        {"\"\" x", 0, "symbol [] | symbol [x]"},
        {"\"a b\" c", 0, "symbol [a b] | symbol [c]"},
        {"\"a;b,c\"", 0, "symbol [a;b,c]"},
        {"a\"b c\"d", 0, "symbol [ab cd]"},
        {"\"$1\"", 0, "symbol [$1]"},
        {"\"a \\\" b\"", 0, "symbol [a \" b]"},
        {"\"unclosed text", 0, "symbol [unclosed text]"},
        {"\"12", 0, "long 12"},
        {"\"", 0, ""},
        {"\"x\"", 16, "symbol [\"x\"]"},
        {"\"\"", 16, "symbol [\"\"]"},
        {"a;b", 2, "symbol [a;b]"},
        {"a,b;c", 2, "symbol [a] | , | symbol [b;c]"},
        {"a,b;c", 1, "symbol [a,b] | ; | symbol [c]"},
        {"a,b;c", 3, "symbol [a,b;c]"},
        {";", 2, "symbol [;]"},
        {"a\nb", 0, "symbol [a] | symbol [b]"},
        {"a\nb", 4, "symbol [a\n] | symbol [b]"},
        {"a\r\n\r\nb", 4, "symbol [a\r\n\r\n] | symbol [b]"},
        {"a\n;b", 4, "symbol [a\n] | ; | symbol [b]"},
        {"12\n", 4, "symbol [12\n]"},
        {"\"a\nb\"", 4, "symbol [a\n] | symbol [b]"},
        {"a\\\nb", 4, "symbol [a\n] | symbol [b]"},
    };
    run_cases(cases, Lexer::fresh);
}

// Under flag 8 every token that is not a number or a dollar argument is text held by a "string"
// object, quoted or not; the old lexer has no flags.
TEST(Lexer, LongTokenFlagMakesTextIntoStrings)
{
    // The higher flag values are sums: 11 is 1 + 2 + 8, 12 is 4 + 8, and 27 is 1 + 2 + 8 + 16.
    // Quoting still decides what counts as a number: 12 stays a long, while "12" becomes a string.
    const std::vector<LexCase> cases = {
        {"abc", 8, "string [abc]"},
        {"12", 8, "long 12"},
        {"-2.5", 8, "float -2.5"},
        {"0x1F", 8, "long 31"},
        {"-0x1F", 8, "string [-0x1F]"},
        {"1e5", 8, "string [1e5]"},
        {"-", 8, "string [-]"},
        {".", 8, "string [.]"},
        {"$1", 8, "dollar 1"},
        {"$1x", 8, "dollarsym [1x]"},
        {"$10", 8, "dollarsym [10]"},
        {"$12", 8, "string [$12]"},
        {"\\$1", 8, "string [$1]"},
        {"\"12\"", 8, "string [12]"},
        {"\"$1\"", 8, "string [$1]"},
        {"\"\"", 8, "string []"},
        {"\"a b\" c", 8, "string [a b] | string [c]"},
        {"a\\ b", 8, "string [a b]"},
        {"\xC3\xA9t\xC3\xA9", 8, "string [\xC3\xA9t\xC3\xA9]"},
        {"foo 1 2.5; bar $1", 8, "string [foo] | long 1 | float 2.5 | ; | string [bar] | dollar 1"},
        {"a;b,c", 8, "string [a] | ; | string [b] | , | string [c]"},
        {"a;b,c", 11, "string [a;b,c]"},
        {"\"x\" y", 27, "string [\"x\"] | string [y]"},
        {"a\nb", 12, "string [a\n] | string [b]"},
        {"", 8, ""},
        {"   ", 8, ""},
    };
    run_cases(cases, Lexer::fresh);
    // The same flag passed along with the old lexer changes nothing: the words stay symbols, and
    // the quotes stay in the text.
    EXPECT_EQ(describe(read_all("abc \"q\"", 8, Lexer::old)), "symbol [abc] | symbol [\"q\"]");
}

TEST(Lexer, OldLexerKeepsQuotesAndAlwaysSeparates)
{
    // Quotes stay part of the symbol when no blank stands between them, as in "abc"; around a
    // blank they hold the words together and are dropped, as in "a b". They do not hold back a
    // separator, so "a;b" still splits at the semicolon. The rows with flags 1, 3 and 4 give what
    // flags 0 would.
    const std::vector<LexCase> cases = {
        {"\"\"", 0, "symbol [\"\"]"},
        {"\"abc\"", 0, "symbol [\"abc\"]"},
        {"\"12\"", 0, "symbol [\"12\"]"},
        {"x\"abc\"y", 0, "symbol [x\"abc\"y]"},
        {"\"a b\"", 0, "symbol [a b]"},
        {"\"1 2\" 3", 0, "symbol [1 2] | long 3"},
        {"\"a;b\"", 0, "symbol [a] | ; | symbol [b]"},
        {"a\";", 0, "symbol [a ] | ;"},
        {"\"12;", 0, "long 12 | ;"},
        {"\"unclosed", 0, "symbol [unclosed]"},
        {"a;b", 3, "symbol [a] | ; | symbol [b]"},
        {"a,b", 1, "symbol [a] | , | symbol [b]"},
        {"a\nb", 4, "symbol [a] | symbol [b]"},
    };
    run_cases(cases, Lexer::old);
}

TEST(Lexer, SwitchSelectsTheLexerAndAnswersThePreviousChoice)
{
    // The text is chosen so that the two lexers disagree twice: over the empty quotes, and over
    // the semicolon, which flag 2 makes ordinary for the current lexer only.
    EXPECT_EQ(describe(read_all("\"\" a;b", 2, Lexer::selected)), "symbol [] | symbol [a;b]");
    EXPECT_EQ(cmdlex_setoldreadatom(1), 0);
    EXPECT_EQ(describe(read_all("\"\" a;b", 2, Lexer::selected)), "symbol [\"\"] | symbol [a] | ; | symbol [b]");
    // Puts the current lexer back. The choice outlasts the call, so the reads through
    // Lexer::selected and readatom in later tests depend on this.
    EXPECT_EQ(cmdlex_setoldreadatom(0), 1);
    EXPECT_EQ(describe(read_all("\"\"", 0, Lexer::selected)), "symbol []");
}

TEST(Lexer, ReadsStopAtTheLengthAndMovePastWhatTheyTook)
{
    // The letters e and f lie past the length used below. A read that ran on would give "cdef"
    // instead of "cd".
    char source[] = {'a', 'b', ' ', ';', 'c', 'd', 'e', 'f'};  // no terminating zero
    char *text = source;
    // Filled with z, so each zero that ends a token has to be written by the read itself.
    std::vector<char> token(vorl::kAtomTextSize, 'z');
    atom a;
    const long length = 6;  // up to "cd"
    long pos = 0;
    // pos counts from the start of the text and stops just after the token. The second read skips
    // the blank at index 2, takes the semicolon at index 3 and leaves pos at 4. At the end the
    // answer is 0, pos stays at 6 and the token becomes empty.
    struct Step {
        long result;
        long pos_after;
        const char *token;
    } const steps[] = {{1, 2, "ab"}, {1, 4, ";"}, {1, 6, "cd"}, {0, 6, ""}};
    for (const Step &step : steps) {
        EXPECT_EQ(readatom(token.data(), &text, &pos, length, &a), step.result);
        EXPECT_EQ(pos, step.pos_after);
        EXPECT_STREQ(token.data(), step.token);
    }
    EXPECT_EQ(describe(a), "symbol [cd]");  // the failed read left it alone

    pos = 0;
    // A length of 0 gives no atom even though characters follow.
    EXPECT_EQ(readatom(token.data(), &text, &pos, 0, &a), 0);
    // Both a missing text pointer and, below, a pointer to a null text answer 0 like the end of a
    // text.
    EXPECT_EQ(readatom(token.data(), nullptr, &pos, length, &a), 0);
    char *null_text = nullptr;
    EXPECT_EQ(readatom(token.data(), &null_text, &pos, length, &a), 0);
}

TEST(Lexer, LongTokensSplitAt32767CharactersUnlessAskedNotTo)
{
    const std::string word(40000, 'w');
    // The word after the quoted part shows where reading goes on once the token has passed the
    // limit.
    const std::string quoted = "\"" + std::string(40000, 'q') + "\" next";
    // The escaped character is number 32768, the first one over the limit.
    const std::string escaped = std::string(32767, 'e') + "\\x";
    const std::string digits(40000, '7');
    const std::string growing = std::string(100000, 'g') + " tail";  // the block doubles twice
    // An unquoted word goes on in a second symbol: 32767 characters, then 40000 - 32767 = 7233.
    // With the quoted and the escaped text the rest of the token makes no atom, so next follows
    // directly, or nothing at all. Under flag 8 the current lexer keeps each token whole in a
    // string object, while the old one splits as before.
    struct Case {
        const char *name;
        const std::string *text;
        long flags;
        Lexer lexer;
        std::vector<std::size_t> sizes;  // of the texts read, symbols or strings
        short type;                      // of the first atom
    } const cases[] = {
        {"word", &word, 0, Lexer::fresh, {32767, 40000 - 32767}, AT_SYMBOL},
        {"old word", &word, 0, Lexer::old, {32767, 40000 - 32767}, AT_SYMBOL},
        {"word under 8", &word, 8, Lexer::fresh, {40000}, AT_OBJECT},
        {"word under 8, old lexer", &word, 8, Lexer::old, {32767, 40000 - 32767}, AT_SYMBOL},
        {"quoted", &quoted, 0, Lexer::fresh, {32767, 4}, AT_SYMBOL},
        {"old quoted", &quoted, 0, Lexer::old, {32767, 4}, AT_SYMBOL},
        {"quoted under 8", &quoted, 8, Lexer::fresh, {40000, 4}, AT_OBJECT},
        {"escaped", &escaped, 0, Lexer::fresh, {32767}, AT_SYMBOL},
        {"escaped under 8", &escaped, 8, Lexer::fresh, {32768}, AT_OBJECT},
        {"growing under 8", &growing, 8, Lexer::fresh, {100000, 4}, AT_OBJECT},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const auto atoms = read_all(*c.text, c.flags, c.lexer);
        // Stops here on a wrong count, since the lines below index both lists by the same numbers.
        ASSERT_EQ(atoms.size(), c.sizes.size());
        EXPECT_EQ(atoms[0].type, c.type);
        for (std::size_t i = 0; i < atoms.size(); ++i) {
            // A symbol carries its text in its name; any other atom expected here is a string
            // object, whose text string_getptr gives.
            const char *text = atoms[i].type == AT_SYMBOL
                                   ? atoms[i].value.sym->name
                                   : string_getptr(reinterpret_cast<_string *>(atoms[i].value.obj));
            ASSERT_NE(text, nullptr);
            EXPECT_EQ(std::strlen(text), c.sizes[i]);
        }
        free_objects(atoms);
    }
    // Numbers stay numbers however long they are.
    EXPECT_EQ(describe(read_all(digits, 8)), "long 9223372036854775807");

    // The caller's token buffer holds the first 32767 characters and its zero; the string holds all.
    std::vector<char> token(vorl::kAtomTextSize);
    char *text = const_cast<char *>(word.data());
    long pos = 0;
    atom a;
    // The vector starts out filled with zeros, so without this mark the ending zero at index 32767
    // would be there even if the read had not written it.
    token[vorl::kAtomTextMax] = 'x';
    ASSERT_EQ(readatom_flags(token.data(), &text, &pos, static_cast<long>(word.size()), &a, 8), 1);
    // The position moves past all 40000 characters, not just past those that fit in the token
    // buffer.
    EXPECT_EQ(pos, static_cast<long>(word.size()));
    EXPECT_EQ(std::string(token.data()), word.substr(0, vorl::kAtomTextMax));
    ASSERT_TRUE(atomisstring(&a));
    EXPECT_EQ(std::string(string_getptr(reinterpret_cast<_string *>(a.value.obj))), word);
    // The read made this object and the test holds it, so the test frees it.
    object_free(a.value.obj);
}

// Texts that exercise every path of the lexers: numbers and near-numbers, dollars, separators, escapes,
// quotes, line ends, multi-byte characters, tokens at the length limit and zero bytes.
std::vector<std::string> lexer_texts()
{
    // One character below the limit of 32767: with y added the token just fits, with yz it is one
    // too long.
    const std::string at_limit(32766, 'x');
    // The euro sign's literal is closed before the 5, because a hex escape takes in as many hex
    // digits as follow it. The last text is given its length, 15, since building it from the
    // pointer alone would stop at the first zero byte and leave just "nul".
    return {
        "target 5", "target 2.5", "target 1 2 3", "target set 1 2", "  lead  and trail  ",
        "12 -12 007 0x1F 0xff 0x 0X1F -0x1F 0x1.8 .5 5. -.5 - . -. 1e5 +5 12abc --1 1.5.2",
        "9223372036854775808 -9223372036854775809 0xFFFFFFFFFFFFFFFFF 123456789012345678901234",
        "2.5 -2.5 0.1 -0.0 00.5 5. -5. .5 -.5 1.2.3 5.. .5. -1.5e3 1.5x $1.5 -.5x 2.5;2.5,2.5\"x\" 2.5\\ x",
        "123456789012345. 1234567890123456. .123456789012345 .1234567890123456 -12345678901234.5 "
        "-123456789012345.6 999999999999999.9 0.000000000000001 9007199254740993.5",
        "$1 $0 $9 $1x $10 $12 $ $a1 \\$1 $1;$2,$3 x$1",
        "a;b a,b 1;2 a;;b , ;; ,, a, b; c;",
        "a\\;b a\\ b ab\\ \\\\ \\\" \\12 tail\\",
        "\"12\" \"\" \"a b\" c a\"b c\"d \"$1\" \"a \\\" b\" x\"", "\"unclosed text", "\"12",
        "a\nb a\r\n\r\nb a\n;b 12\n \"a\nb\" a\\\nb",
        "\xC3\xA9t\xC3\xA9 \xE2\x82\xAC" "5 5\xE2\x82\xAC \xF0\x9F\x8E\xB9;\xC3\xA9,\xC3\xA9",
        "\t\v\f tabs\tand\vfeeds\f",
        at_limit, at_limit + "y", at_limit + "yz", at_limit + "yz w", at_limit + "\"q\"",
        std::string("nul\0inside 1\0 2", 15),
    };
}

// The current lexer takes runs of ordinary characters in one scan; read token by token beside the same
// lexer reading every character, under every flag, it gives the same atoms, token texts and positions.
TEST(Lexer, ShortcutForOrdinaryRunsReadsAsTheStepwiseReader)
{
    for (const std::string &text : lexer_texts())
        for (long flags : {0L, 1L, 2L, 3L, 4L, 8L, 16L, 4L | 16L, 1L | 2L | 4L | 8L | 16L}) {
            SCOPED_TRACE("text [" + text.substr(0, 60) + "] flags " + std::to_string(flags));
            std::vector<char> source(text.begin(), text.end());
            // A byte past the length, as in read_all: a scan that ran over the end would bring a #
            // into the token or move the position too far.
            source.push_back('#');
            char *p = source.data();
            // Each reader gets its own token buffer and position, so neither can hide a difference
            // by writing over what the other left. The text pointer can be shared because progress
            // is kept in the positions.
            std::vector<char> fast_token(vorl::kAtomTextSize), stepwise_token(vorl::kAtomTextSize);
            const long length = static_cast<long>(text.size());
            long fast_pos = 0, stepwise_pos = 0;
            // The loop has no count of its own; it ends when both readers answer 0 in the same
            // round.
            for (int read = 0;; ++read) {
                atom fast{}, stepwise{};
                const long got = readatom_new_flags(fast_token.data(), &p, &fast_pos, length, &fast, flags);
                ASSERT_EQ(got, readatom_new_stepwise(stepwise_token.data(), &p, &stepwise_pos, length, &stepwise, flags))
                    << "read " << read;
                // Fatal, unlike the comparison of token texts: from different positions the
                // readers would be taking different tokens, and each later comparison would fail
                // for that reason alone.
                ASSERT_EQ(fast_pos, stepwise_pos) << "read " << read;
                // Compared before the check for the end, so what the last, failed read leaves in
                // the buffers has to agree as well.
                EXPECT_STREQ(fast_token.data(), stepwise_token.data()) << "read " << read;
                if (!got)
                    break;
                EXPECT_EQ(describe(fast, true), describe(stepwise, true)) << "read " << read;
                // Under flag 8 each reader makes a string object of its own, so there are two to
                // free.
                free_objects({fast, stepwise});
            }
        }
}

// A whole text read in one call gives what reading it atom by atom gives, with either lexer, under every
// flag and for every capacity up to the number of atoms.
TEST(Lexer, WholeTextReadsAsTheAtomByAtomReads)
{
    for (long old : {0L, 1L}) {
        // The earlier choice is kept so that it can be put back after the texts, and the next
        // round or test starts from it.
        const long previous = cmdlex_setoldreadatom(old);
        for (const std::string &text : lexer_texts())
            for (long flags : {0L, 1L, 2L, 4L, 8L, 16L, 1L | 2L | 4L | 8L | 16L}) {
                SCOPED_TRACE("text [" + text.substr(0, 60) + "] flags " + std::to_string(flags) + " old " +
                             std::to_string(old));
                std::vector<char> source(text.begin(), text.end());
                source.push_back('#');
                char *p = source.data();
                const long length = static_cast<long>(text.size());
                std::vector<char> token(vorl::kAtomTextSize);
                std::vector<atom> one_by_one;
                long pos = 0;
                // readatom_flags follows the switch set above, so this list is the reference for
                // whichever lexer is on. The atom is cleared between reads so that nothing of the
                // last one carries over.
                for (atom a{}; readatom_flags(token.data(), &p, &pos, length, &a, flags); a = atom{})
                    one_by_one.push_back(a);
                const long count = static_cast<long>(one_by_one.size());
                // Room for all atoms, for half of them and for none. With five atoms the
                // capacities are 5, 2 and 0.
                for (long capacity : {count, count / 2, 0L}) {
                    // One slot more than the atoms, so the array has an element to point to even
                    // when the text gives none.
                    std::vector<atom> whole(static_cast<std::size_t>(count) + 1);
                    const long read = readatoms_flags(source.data(), length, whole.data(), capacity, flags);
                    // No capacity is above the number of atoms, so the read has to fill exactly
                    // what it was offered, stopping early where the text goes on.
                    ASSERT_EQ(read, capacity);
                    whole.resize(static_cast<std::size_t>(read));
                    // A short read has to give the first atoms of the full list. These copies
                    // share their objects with one_by_one, so they are not freed on their own.
                    const std::vector<atom> expected(one_by_one.begin(), one_by_one.begin() + read);
                    EXPECT_EQ(describe(whole, true), describe(expected, true)) << "capacity " << capacity;
                    free_objects(whole);
                }
                // Freed only after the last capacity, because each round compares with these
                // objects again; whole has its own and goes at the end of its round.
                free_objects(one_by_one);
            }
        cmdlex_setoldreadatom(previous);
    }
}

// A whole text read copies no word whose symbol its thread remembers. On a thread that remembers none
// yet each word is copied and interned, then remembered; either way the atoms are those of the reads
// atom by atom.
TEST(Lexer, WholeTextReadsOnAFreshThreadAsAtomByAtom)
{
    for (const std::string &text : lexer_texts()) {
        SCOPED_TRACE("text [" + text.substr(0, 60) + "]");
        // The reference comes from the reader that takes one character at a time, and is made on
        // the test's own thread, so it leaves the new thread's memory of symbols empty.
        const std::vector<atom> expected = read_all(text, 0, Lexer::stepwise);
        const auto read_whole = [&text] {
            // Each atom takes at least one character of the text, so this capacity cannot cut the
            // read short; the resize then trims the array to the atoms read.
            std::vector<atom> whole(text.size() + 1);
            whole.resize(static_cast<std::size_t>(readatoms_flags(text.data(), static_cast<long>(text.size()),
                                                                  whole.data(), static_cast<long>(whole.size()), 0)));
            return whole;
        };
        // Declared outside the thread so that the atoms outlive it; they are compared only after
        // join().
        std::vector<atom> cold, warm;
        // Each text gets a new thread, which starts with no remembered symbols. The order inside
        // matters: the first read meets the words fresh, and the second, on the same thread, finds
        // those the first one left.
        std::thread([&] {
            cold = read_whole();
            warm = read_whole();
        }).join();
        EXPECT_EQ(describe(cold, true), describe(expected, true));
        EXPECT_EQ(describe(warm, true), describe(expected, true));
        free_objects(expected);
        free_objects(cold);
        free_objects(warm);
    }
}

// These calls take no length, so the text ends at its zero. text_toatoms is given no size for the
// array either: the caller has to provide enough room, here 8 slots for 6 atoms.
TEST(Lexer, WholeTextsParseIntoCallerArrays)
{
    atom atoms[8];
    // Starts at -1, a value no read gives, so a call that failed to set the count would show.
    short count = -1;
    text_toatoms("foo 1 2.5; bar $1", &count, atoms);
    EXPECT_EQ(describe(std::vector<atom>(atoms, atoms + count)),
              "symbol [foo] | long 1 | float 2.5 | ; | symbol [bar] | dollar 1");
    // The count is set, not added to: after the six atoms above, a text of blanks brings it back
    // to 0.
    text_toatoms("   ", &count, atoms);
    EXPECT_EQ(count, 0);

    // Separators count as atoms, so "a, b; c" has 5, and a quoted "a b" counts once. A null text
    // counts as having none.
    struct Case {
        const char *text;
        long count;
    } const counts[] = {{"", 0}, {"a", 1}, {"a, b; c", 5}, {"\"a b\" 1.5 $2", 3}, {nullptr, 0}};
    for (const Case &c : counts)
        EXPECT_EQ(text_toatomcount(c.text), c.count) << (c.text ? c.text : "null");
}

}  // namespace
