// The regular-expression class as its users reach it, by name and by message: matches as atoms (numbers,
// symbols or strings), groups, byte offsets, empty matches, substitution templates, patterns that do
// not compile, and patterns that backtrack without end.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "kernel/atoms/atomtext.h"
#include "kernel/core/init.h"
#include "objects/regexp/regexp_atoms.h"
#include "objects/regexp/regexp.h"
#include "support/kernel/core_double.h"
#include "vorl/atomarray.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/message.h"
#include "vorl/object.h"
#include "vorl/string_object.h"
#include "vorl/symbol.h"

namespace {

using vorl::test::core_double;

// The object machinery, then the class.
void regexp_up()
{
    obex_init();
    vorlpcre_init();
}

// A readable form of result atoms: integers as digits, floats with an "f", symbols in single quotes,
// strings in double quotes, atom arrays in brackets.
std::string describe(_atomarray *array);

std::string describe(const atom &a)
{
    switch (atom_gettype(&a)) {
    case AT_LONG: return std::to_string(atom_getlong(&a));
    case AT_FLOAT: return std::to_string(atom_getfloat(&a)) + "f";
    case AT_SYMBOL: return "'" + std::string(atom_getsym(&a)->name) + "'";
    case AT_OBJECT: {
        void *held = atom_getobj(&a);
        if (atomisatomarray(&a))
            return describe(static_cast<_atomarray *>(held));
        if (object_classname(held) == _common_symbols->s_string)
            return "\"" + std::string(string_getptr(static_cast<_string *>(held))) + "\"";
        return "?object";
    }
    default: return "?";
    }
}

std::string describe(_atomarray *array)
{
    long count = 0;
    atom *atoms = nullptr;
    atomarray_getatoms(array, &count, &atoms);
    std::string out = "[";
    for (long i = 0; i < count; ++i)
        out += (i ? " " : "") + describe(atoms[i]);
    return out + "]";
}

std::vector<long> longs(_atomarray *array)
{
    long count = 0;
    atom *atoms = nullptr;
    atomarray_getatoms(array, &count, &atoms);
    std::vector<long> out;
    for (long i = 0; i < count; ++i)
        out.push_back(atom_getlong(&atoms[i]));
    return out;
}

// What one execution handed out, its objects described and freed.
struct Outcome {
    long status = 0;
    std::string results;  // empty when no array was handed out
    std::string substituted;
    bool has_substituted = false;
    std::vector<long> offsets;
};

class Regexp {
public:
    explicit Regexp(const char *pattern, const char *substitution = nullptr)
    {
        regexp_up();
        x_ = object_new(_common_symbols->s_nobox, gensym("vorlpcre"), pattern, substitution);
    }
    ~Regexp() { object_free(x_); }
    Regexp(const Regexp &) = delete;
    Regexp &operator=(const Regexp &) = delete;

    object *get() const { return static_cast<object *>(x_); }

    void set(const char *pattern) { object_method(x_, gensym("set"), pattern); }
    void set_substitution(const char *text) { object_method(x_, gensym("set_substitution_string"), text); }

    Outcome run(const char *selector, const std::string &subject) const
    {
        Outcome out;
        _atomarray *results = nullptr;
        _string *substituted = nullptr;
        _atomarray *offsets = nullptr;
        out.status = reinterpret_cast<long>(
            object_method(x_, gensym(selector), subject.c_str(), &results, &substituted, &offsets));
        if (results) {
            out.results = describe(results);
            object_free(results);
        }
        if (substituted) {
            out.has_substituted = true;
            out.substituted = string_getptr(substituted);
            object_free(substituted);
        }
        if (offsets) {
            out.offsets = longs(offsets);
            object_free(offsets);
        }
        return out;
    }
    Outcome execute(const std::string &subject) const { return run("execute", subject); }

private:
    void *x_;
};

std::vector<std::string> posted_texts()
{
    std::vector<std::string> out;
    for (const vorl::test::PostedLine &line : core_double().lines())
        out.push_back(line.text);
    return out;
}

TEST(RegexpClass, RegistersOnceInTheNoboxNamespace)
{
    regexp_up();
    vorlclass *c = class_findbyname(_common_symbols->s_nobox, gensym("vorlpcre"));
    ASSERT_NE(c, nullptr);
    vorlpcre_init();
    EXPECT_EQ(class_findbyname(_common_symbols->s_nobox, gensym("vorlpcre")), c);
    EXPECT_TRUE(posted_texts().empty());
}

struct MatchCase {
    const char *pattern;
    std::string subject;
    const char *symbol_results;  // "execute"
    const char *string_results;  // "execute_string_offsets"
    std::vector<long> offsets;
};

class Matching : public testing::TestWithParam<MatchCase> {};

TEST_P(Matching, GivesEachMatchAsOneAtomWithItsGroupsAndOffsets)
{
    const MatchCase &c = GetParam();
    const Regexp re(c.pattern);
    const Outcome symbols = re.execute(c.subject);
    EXPECT_EQ(symbols.status, 0);
    EXPECT_EQ(symbols.results, c.symbol_results);
    EXPECT_TRUE(symbols.offsets.empty()) << "offsets only when asked for";
    const Outcome strings = re.run("execute_string_offsets", c.subject);
    EXPECT_EQ(strings.status, 0);
    EXPECT_EQ(strings.results, c.string_results);
    EXPECT_EQ(strings.offsets, c.offsets);
    EXPECT_FALSE(strings.has_substituted) << "no template, no substituted text";
    EXPECT_EQ(re.run("execute_string", c.subject).results, c.string_results);
    EXPECT_TRUE(posted_texts().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Matching,
    testing::Values(
        // An empty match at the start is kept, the one at the very end is not.
        MatchCase{"a*", "baaa", "['' 'aaa']", "[\"\" \"aaa\"]", {0, 0, 1, 4}},
        MatchCase{"[0-9.]+", "a12b3.5", "[12 3.500000f]", "[12 3.500000f]", {1, 3, 4, 7}},
        // Two words are one piece of text.
        MatchCase{"\\d+ \\d+", "12 34", "['12 34']", "[\"12 34\"]", {0, 5}},
        MatchCase{"[a-z;,]+", "x;y,z", "['x;y,z']", "[\"x;y,z\"]", {0, 5}},
        // Groups up to the highest that took part; one below it that did not is empty text.
        MatchCase{"(\\d+)-(\\w+)", "12-ab 3-cd", "['12-ab' [12 'ab'] '3-cd' [3 'cd']]",
                  "[\"12-ab\" [12 \"ab\"] \"3-cd\" [3 \"cd\"]]", {0, 5, 6, 10}},
        MatchCase{"(a)|(b)", "b", "['b' ['' 'b']]", "[\"b\" [\"\" \"b\"]]", {0, 1}},
        MatchCase{"(x)?y", "y", "['y']", "[\"y\"]", {0, 1}},
        // A two-byte character is one match, and an empty match never stops inside one.
        MatchCase{".", "\xC3\xA9", "['\xC3\xA9']", "[\"\xC3\xA9\"]", {0, 2}},
        MatchCase{"x*", "\xC3\xA9", "['']", "[\"\"]", {0, 0}},
        // Under a CR LF newline an empty match does not stop between CR and LF.
        MatchCase{"(*CRLF)x*", "\r\n", "['']", "[\"\"]", {0, 0}},
        MatchCase{"(*LF)x*", "\r\n", "['' '']", "[\"\" \"\"]", {0, 0, 1, 1}}));

// Runs of digits are integers as the atom reader reads them: leading zeros dropped, a run beyond the
// 64-bit integers held at the largest.
TEST(RegexpClass, DigitRunsReadAsTheReaderReadsThem)
{
    const Regexp re("\\d+");
    const std::string subject = "0 007 123456789012345678 9223372036854775807 99999999999999999999";
    const char *expected = "[0 7 123456789012345678 9223372036854775807 9223372036854775807]";
    EXPECT_EQ(re.execute(subject).results, expected);
    EXPECT_EQ(re.run("execute_string", subject).results, expected);
}

// What the atom reader makes of a whole piece, as the class must give it: the one atom it reads when
// that is a number or text of the mode's kind, else the piece's text as it is.
atom read_piece(const std::string &piece, bool string_mode)
{
    long flags = vorl::lex_keep_quotes | vorl::lex_comma_plain | vorl::lex_semicolon_plain;
    if (string_mode)
        flags |= vorl::lex_long_tokens;
    std::vector<char> token(vorl::kAtomTextSize);
    std::string text = piece;
    char *cursor = text.data();
    long position = 0;
    std::vector<atom> read;
    for (atom a{}; readatom_flags(token.data(), &cursor, &position, static_cast<long>(text.size()), &a, flags);)
        read.push_back(a);
    const bool one = read.size() == 1;
    const long type = one ? static_cast<long>(atom_gettype(&read[0])) : static_cast<long>(AT_NONE);
    const bool usable = type == AT_LONG || type == AT_FLOAT || (type == AT_SYMBOL && !string_mode) ||
                        (type == AT_OBJECT && string_mode);
    if (usable)
        return read[0];
    for (atom &a : read)
        if (atom_gettype(&a) == AT_OBJECT)
            object_free(atom_getobj(&a));
    atom a{};
    if (string_mode)
        atom_setobj(&a, string_new(piece.c_str()));
    else
        atom_setsym(&a, gensym(piece.c_str()));
    return a;
}

// Most pieces are taken without the reader; each still comes out as the reader would make it.
TEST(RegexpClass, PiecesComeOutAsTheAtomReaderMakesThem)
{
    regexp_up();
    const std::vector<std::string> pieces = {
        "kilo", "1234 kilo", " kilo", "kilo ", " 12", "12 ", "a b", "a  b\tc", "\"a b\"", "a\\ b", "a\"b c\"",
        "-5", "-x", ".5", ".x", "$1", "$1 x", "$x", "abc,def", "x;y", "1,5", "\t\n", "1e5", "0x1F", "word\n",
        "\xC3\xA9t\xC3\xA9", "\xC3\xA9 t", "12abc", "+5", std::string("nul\0x", 5),
    };
    for (const std::string &piece : pieces)
        for (bool string_mode : {false, true}) {
            SCOPED_TRACE("piece [" + piece + "] " + (string_mode ? "strings" : "symbols"));
            atom made = vorl::objects::regexp::piece_atom(piece, string_mode);
            atom read = read_piece(piece, string_mode);
            EXPECT_EQ(describe(made), describe(read));
            for (atom *a : {&made, &read})
                if (atom_gettype(a) == AT_OBJECT)
                    object_free(atom_getobj(a));
        }
}

TEST(RegexpClass, LongMatchesAreCutToTheLongestToken)
{
    const Regexp re("x+");
    const Outcome out = re.execute(std::string(40000, 'x'));
    EXPECT_EQ(out.results, "['" + std::string(32767, 'x') + "']");
}

TEST(RegexpClass, NothingMatchingGivesMinusOneAndNoResults)
{
    // An empty match at the very end of the subject is no match.
    const std::pair<const char *, const char *> cases[] = {{"z", "abc"}, {"z", ""}, {"$", "abc"}, {"$", ""}, {"x*", ""}};
    for (const auto &[pattern, subject] : cases) {
        const Regexp re(pattern, "y");
        const Outcome out = re.run("execute_string_offsets", subject);
        EXPECT_EQ(out.status, -1) << pattern << " on \"" << subject << "\"";
        EXPECT_EQ(out.results, "");
        EXPECT_FALSE(out.has_substituted);
        EXPECT_TRUE(out.offsets.empty());
    }
}

TEST(RegexpClass, MissingSubjectOrResultPlaceIsRefused)
{
    const Regexp re("a");
    _atomarray *results = nullptr;
    EXPECT_EQ(reinterpret_cast<long>(object_method(re.get(), gensym("execute"), nullptr, &results, nullptr)), -2);
    EXPECT_EQ(results, nullptr);
    EXPECT_EQ(reinterpret_cast<long>(object_method(re.get(), gensym("execute"), "a", nullptr, nullptr)), -2);
}

TEST(RegexpClass, SubjectsThatAreNotUtf8OrCutInsideACharacterAreErrors)
{
    // A single-byte match of "\\C" leaves the next search inside the two-byte character.
    const std::pair<const char *, const char *> cases[] = {{"a", "a\xFF" "a"}, {"b", "b\xC3"}, {"\\C", "\xC3\xA9"}};
    for (const auto &[pattern, subject] : cases) {
        const Regexp re(pattern, "-");
        const Outcome out = re.run("execute_string_offsets", subject);
        EXPECT_LT(out.status, -1) << pattern;
        EXPECT_EQ(out.results, "");
        EXPECT_FALSE(out.has_substituted);
        EXPECT_TRUE(out.offsets.empty());
    }
}

struct SubstitutionCase {
    const char *pattern;
    const char *substitution;
    std::string subject;
    std::string expected;
    std::vector<std::string> posted;
};

class Substitution : public testing::TestWithParam<SubstitutionCase> {};

TEST_P(Substitution, ReplacesEachMatchWithTheTemplate)
{
    const SubstitutionCase &c = GetParam();
    const Regexp re(c.pattern, c.substitution);
    const Outcome out = re.execute(c.subject);
    EXPECT_EQ(out.status, 0);
    ASSERT_TRUE(out.has_substituted);
    EXPECT_EQ(out.substituted, c.expected);
    EXPECT_EQ(posted_texts(), c.posted);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Substitution,
    testing::Values(
        SubstitutionCase{"a", "%%1", "bab", "b%1b", {}},
        SubstitutionCase{"(a)", "x%2", "bab", "bx2b", {"only 1 backreferences in result\n"}},
        SubstitutionCase{"a", "<%1>", "ba", "b<1>", {"only 0 backreferences in result\n"}},
        SubstitutionCase{"(\\d+)", "<%1>", "a12b7", "a<12>b<7>", {}},
        SubstitutionCase{"(\\w+)@(\\w+)", "%2 at %1", "me@host", "host at me", {}},
        // Group numbers read with base prefixes; "%0" is nothing; other pairs and a final "%" stay.
        SubstitutionCase{"(a)(b)(c)(d)(e)(f)(g)(h)(i)(j)", "%0xa%010%1", "abcdefghij", "jha", {}},
        SubstitutionCase{"(a)", "[%0]%q%-1z%", "a", "[]%q%-1z%", {}},
        // Numbers come back as numbers, floats with six decimals.
        SubstitutionCase{"(\\d+\\.\\d+)", "%1", "v1.5", "v1.500000", {}},
        SubstitutionCase{"a*", "-", "baaa", "-b-", {}},
        // The stretches between matches are copied whole, however long.
        SubstitutionCase{"a", "-", std::string(40000, 'x') + "a" + std::string(40000, 'y'),
                         std::string(40000, 'x') + "-" + std::string(40000, 'y'), {}}));

TEST(RegexpClass, TheTemplateIsReplacedOrRemovedAndNeedsAPattern)
{
    Regexp re("o");
    EXPECT_FALSE(re.execute("foo").has_substituted);
    re.set_substitution("0");
    EXPECT_EQ(re.execute("foo").substituted, "f00");
    re.set_substitution(nullptr);
    EXPECT_FALSE(re.execute("foo").has_substituted);

    // Without a pattern the template given with it is not taken.
    Regexp later(nullptr, "0");
    EXPECT_EQ(later.execute("foo").status, -1);
    later.set("o");
    EXPECT_EQ(later.execute("foo").results, "['o' 'o']");
    EXPECT_FALSE(later.execute("foo").has_substituted);
}

TEST(RegexpClass, APatternThatDoesNotCompileKeepsThePreviousOne)
{
    Regexp re("(");
    ASSERT_EQ(core_double().lines().size(), 1u);
    EXPECT_EQ(core_double().lines()[0].x, re.get());
    EXPECT_EQ(core_double().lines()[0].kind, 1);
    EXPECT_EQ(core_double().lines()[0].text.rfind("PCRE compile error ", 0), 0u) << core_double().lines()[0].text;
    EXPECT_EQ(re.execute("(").status, -1) << "no pattern yet";

    re.set("b+");
    re.set("[b");
    EXPECT_EQ(core_double().lines().size(), 2u);
    const Outcome out = re.execute("abbc");
    EXPECT_EQ(out.status, 0);
    EXPECT_EQ(out.results, "['bb']");
}

TEST(RegexpClass, MoreGroupsThanReportedArePostedAndCut)
{
    std::string pattern;
    for (int i = 0; i < 300; ++i)
        pattern += "(a)";
    const Regexp re(pattern.c_str());
    const Outcome out = re.execute(std::string(300, 'a'));
    EXPECT_EQ(out.status, 0);
    EXPECT_EQ(posted_texts(), std::vector<std::string>{"too many substrings, zaz: 255\n"});
    std::string groups;
    for (int i = 0; i < 255; ++i)
        groups += (i ? " 'a'" : "'a'");
    EXPECT_EQ(out.results, "['" + std::string(300, 'a') + "' [" + groups + "]]");
}

// Patterns that would backtrack for ages, or nest backtracking without bound, on a long subject stop
// with the matcher's error; what was found before the error is not handed out.
struct RunawayCase {
    const char *pattern;
    std::string subject;
    long error;
};

class Runaway : public testing::TestWithParam<RunawayCase> {};

TEST_P(Runaway, EndsWithTheMatchersError)
{
    const RunawayCase &c = GetParam();
    const Regexp re(c.pattern, "-");
    const Outcome out = re.run("execute_string_offsets", c.subject);
    EXPECT_EQ(out.status, c.error);
    EXPECT_EQ(out.results, "");
    EXPECT_FALSE(out.has_substituted);
    EXPECT_TRUE(out.offsets.empty());
}

constexpr long kMatchLimitError = -47;
constexpr long kDepthLimitError = -53;

TEST(RegexpClass, MatchAnswersWhetherTheFirstSearchFindsSomething)
{
    const struct {
        const char *pattern;
        std::string subject;
        long status;
    } cases[] = {
        {"a*", "baaa", 0},  // the empty match at the start counts
        {"l[i]ma", "alpha lima", 0},
        {"zz", "abc", -1},
        {"$", "abc", -1},  // the empty match at the very end does not, as with "execute"
        {"x*", "", -1},
        {"(a+)+$", std::string(20, 'a') + "!", kMatchLimitError},
        // A match comes before the search that would run away.
        {"b|(a+)+$", "b " + std::string(5000, 'a') + "!", 0},
    };
    for (const auto &c : cases) {
        const Regexp re(c.pattern);
        EXPECT_EQ(reinterpret_cast<long>(object_method(re.get(), gensym("match"), c.subject.c_str())), c.status)
            << c.pattern;
    }
    const Regexp none(nullptr);
    EXPECT_EQ(reinterpret_cast<long>(object_method(none.get(), gensym("match"), "abc")), -1) << "no pattern";
    EXPECT_EQ(reinterpret_cast<long>(object_method(none.get(), gensym("match"), nullptr)), -2) << "no subject";
}

std::string repeated(const std::string &piece, std::size_t times)
{
    std::string out;
    for (std::size_t i = 0; i < times; ++i)
        out += piece;
    return out;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Runaway,
    testing::Values(RunawayCase{"(a+)+$", std::string(5000, 'a') + "!", kMatchLimitError},
                    // Some millions of steps: beyond our limit, within the library's own default.
                    RunawayCase{"(a+)+$", std::string(20, 'a') + "!", kMatchLimitError},
                    RunawayCase{"b|(a+)+$", "b " + std::string(5000, 'a') + "!", kMatchLimitError},
                    RunawayCase{"(?:a|b)*", repeated("ab", 100000), kDepthLimitError}));

}  // namespace
