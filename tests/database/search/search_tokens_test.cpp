// Search texts made token trees: keywords, operators, quotes and parentheses; the normalised tree, its
// text and its elements; date values; the string helpers; and the fixed sizes, which cut without
// overrunning.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "database/search/unibrowser_search.h"
#include "kernel/core/init.h"
#include "vorl/atom.h"
#include "vorl/atomarray.h"
#include "vorl/dictionary.h"
#include "vorl/linklist.h"
#include "vorl/object.h"
#include "vorl/string_object.h"
#include "vorl/symbol.h"

namespace vorl::test {
namespace {

// The names carry their trailing space so that they can stand directly before a term; a term
// without operator adds nothing.
std::string flag_name(t_searchterm_flags flags)
{
    return flags == SEARCHTERM_FLAGS_NOT   ? "NOT "
           : flags == SEARCHTERM_FLAGS_AND ? "AND "
           : flags == SEARCHTERM_FLAGS_OR  ? "OR "
                                           : "";
}

// A tree as text: a term "keyword=value", a group "keyword:(children)", each after its operator.
std::string tree_of(_linklist *list)
{
    std::string out;
    for (long i = 0; i < linklist_getsize(list); ++i) {
        auto *t = static_cast<t_searchterm_token *>(linklist_getindex(list, i));
        out += (i ? ", " : "") + flag_name(t->flags);
        // The type decides whether the value is read as text or as children. A group recurses, and
        // an empty one ends the recursion and shows as "()".
        if (t->type == SEARCHTERM_TOKENTYPE_TERM)
            out += (t->keyword ? std::string(t->keyword) + "=" : "") + t->value.text;
        else
            out += (t->keyword ? std::string(t->keyword) + ":" : "") + "(" + tree_of(t->value.children) + ")";
    }
    return out;
}

std::string tokens_of(const char *text)
{
    _linklist *list = unibrowser_search_searchstring_to_tokenlist(text);
    const std::string tree = tree_of(list);
    object_free(list);
    return tree;
}

// The elements as "key: a b; key: c".
std::string elements_of(_dictionary *d)
{
    std::string out;
    long count = 0;
    symbol **keys = nullptr;
    // The ordered call gives the keys a fixed sequence, without which the expected texts could not
    // be compared as whole strings.
    dictionary_getkeys_ordered(d, &count, &keys);
    for (long k = 0; k < count; ++k) {
        object *array = nullptr;
        dictionary_getatomarray(d, keys[k], &array);
        long n = 0;
        atom *atoms = nullptr;
        atomarray_getatoms(reinterpret_cast<_atomarray *>(array), &n, &atoms);
        out += (k ? "; " : "") + std::string(keys[k]->name) + ":";
        for (long i = 0; i < n; ++i)
            out += std::string(" ") + atom_getsym(atoms + i)->name;
    }
    // The key array is handed back here, while the atom arrays stay with the dictionary and are
    // not freed.
    if (keys)
        dictionary_freekeys(d, count, keys);
    return out;
}

struct Normalised {
    std::string tree, text, elements;
};

Normalised normalised(const char *search)
{
    _linklist *list = unibrowser_search_searchstring_to_tokenlist(search);
    _string *text = string_new("");
    _dictionary *elements = dictionary_new();
    // The list itself is changed, so the tree read afterwards is the normalised one and not the
    // tree as typed.
    unibrowser_search_optimize(list, text, elements, nullptr);
    // The rendering ends with one character too many for the comparison, the space after the last
    // term.
    string_chop(text, 1);
    Normalised out{tree_of(list), string_getptr(text), elements_of(elements)};
    object_free(text);
    object_free(elements);
    object_free(list);
    return out;
}

class SearchTokens : public ::testing::Test {
protected:
    void SetUp() override { obex_init(); }
};

// Operators count in capitals and as whole words, so "and" and "ORANGE" are plain words. A stray
// closing parenthesis is dropped, an open group or quote ends with the text, and an empty pair of
// quotes makes no term. A keyword with nothing after it stays a word, colon included.
TEST_F(SearchTokens, ATextBecomesTermsGroupsAndOperators)
{
    // An operator before a group is set on the group and on its first child, so NOT (a b) gives
    // "NOT (NOT a, b)". A keyword before a group goes to both in the same way, while a group of
    // one child collapses into a plain term: kind:(audio) is kind=audio.
    struct Case {
        const char *text;
        const char *tree;
    } cases[] = {
        {"kind:audio kind:video foo", "kind=audio, kind=video, foo"},
        {"kind:(audio)", "kind=audio"},
        {"NOT (a b)", "NOT (NOT a, b)"},
        {"name: drum", "name=drum"},
        {"x name:", "x, name:"},
        {"name:a:b", "name=a:b"},
        {"kind: NOT audio", "NOT kind=audio"},
        {"\"two words\" after", "two words, after"},
        {"tag: \"old drum\"", "tag=old drum"},
        {"ORANGE and NOTES", "ORANGE, and, NOTES"},
        {"a AND(b c)", "a, AND (AND b, c)"},
        {"a OR b", "a, OR b"},
        {"a)", "a"},
        {"(a b", "(a, b)"},
        {"((a b) c", "((a, b), c)"},
        {"\"\" \"open quote", "open quote"},
        {"kind:(video OR audio)", "kind:(kind=video, OR audio)"},
        {"\t a \r\n", "a"},
        {"", ""},
        {"()", "()"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(tokens_of(c.text), c.tree) << c.text;
    EXPECT_EQ(tokens_of(nullptr), "");
}

// Gathered terms are put in front of the earlier ones, so audio then video renders as "video OR
// audio", but a group already typed keeps its order and takes later terms at its end. A single
// kind is left ungrouped, and terms inside parentheses are gathered within them.
TEST_F(SearchTokens, NormalisingGathersKindsAndPackagesAndRendersTheText)
{
    // The tree keeps an operator on the first child and on the group, but the text leaves out the
    // leading ones: "AND kind:(OR kind=video, OR kind=audio)" reads "kind:(video OR audio)". Among
    // the elements, words without keyword go under "other", tag and tags share one key, and
    // negated terms are left out: "a OR b NOT c" lists a and b.
    struct Case {
        const char *text;
        const char *tree;
        const char *normalised;
        const char *elements;
    } cases[] = {
        {"kind:audio kind:video foo", "AND kind:(OR kind=video, OR kind=audio), foo", "kind:(video OR audio) foo",
         "kind: video audio; other: foo"},
        {"package:A drum package:B", "AND package:(OR package=B, OR package=A), drum", "package:(B OR A) drum",
         "package: B A; other: drum"},
        {"NOT (a b)", "NOT (NOT a, b)", "NOT (NOT a b)", ""},
        {"tag:x tags:y name:z", "tag=x, tags=y, name=z", "tag:x tags:y name:z", "tags: x y; name: z"},
        {"a OR b NOT c", "a, OR b, NOT c", "a OR b NOT c", "other: a b"},
        {"kind:audio", "kind=audio", "kind:audio", "kind: audio"},
        {"(kind:audio kind:video) x", "(AND kind:(OR kind=video, OR kind=audio)), x", "(kind:(video OR audio)) x",
         "kind: video audio; other: x"},
        {"kind:(audio video) kind:movie", "kind:(OR kind=audio, OR video, OR kind=movie)",
         "kind:(audio OR video OR movie)", "kind: audio video movie"},
    };
    for (const Case &c : cases) {
        const Normalised n = normalised(c.text);
        EXPECT_EQ(n.tree, c.tree) << c.text;
        EXPECT_EQ(n.text, c.normalised) << c.text;
        EXPECT_EQ(n.elements, c.elements) << c.text;
    }
}

TEST_F(SearchTokens, LongKeywordsAndValuesAreCutAndTheirRenderingToo)
{
    const std::string keyword(300, 'k'), value(3000, 'v');
    _linklist *list = unibrowser_search_searchstring_to_tokenlist((keyword + ":" + value + " next").c_str());
    // Two tokens and no more: the characters beyond the cut are skipped, not read as a further
    // term.
    ASSERT_EQ(linklist_getsize(list), 2);
    auto *t = static_cast<t_searchterm_token *>(linklist_getindex(list, 0));
    EXPECT_EQ(std::string(t->keyword), std::string(255, 'k'));
    EXPECT_EQ(std::string(t->value.text), std::string(2047, 'v'));
    EXPECT_STREQ(static_cast<t_searchterm_token *>(linklist_getindex(list, 1))->value.text, "next");
    object_free(list);
    const Normalised n = normalised(("\"" + value + "\"").c_str());
    // The term holds 2047 characters but its rendering stops at 1023, and normalised takes one
    // more off the end.
    EXPECT_EQ(n.text, std::string(1022, 'v'));
}

// The parts are read as year, month and day without judging them: 7/3/2021 becomes year 7, month
// 3, day 2021, padded to 0007-03-2021. Three parts with the same separator are needed, and a
// refused value keeps its text.
TEST_F(SearchTokens, DatesAreWrittenYearMonthDayAsTheyStand)
{
    struct Case {
        const char *value;
        long answer;
        const char *fixed;
    } cases[] = {
        {"2021/3/7", 0, "2021-03-07"},  {"7/3/2021", 0, "0007-03-2021"}, {"2021-3-7", 0, "2021-03-07"},
        {"yesterday", -1, "yesterday"}, {"2021/3", -1, "2021/3"},        {"2021-3/7", -1, "2021-3/7"},
    };
    for (const Case &c : cases) {
        t_searchterm_token *t =
            searchterm_token_new(SEARCHTERM_TOKENTYPE_TERM, nullptr, "before", c.value, SEARCHTERM_FLAGS_NONE);
        // The date is rewritten inside the token, which is why the text is compared after the
        // call.
        EXPECT_EQ(unibrowser_search_fixdate(t), c.answer) << c.value;
        EXPECT_STREQ(t->value.text, c.fixed);
        object_free(t);
    }
    EXPECT_EQ(unibrowser_search_fixdate(nullptr), -1);
}

// An empty or null value gives a null token whatever the keyword, so a caller has to check the
// result before using it.
TEST_F(SearchTokens, ATermWithoutValueIsNeverMade)
{
    EXPECT_EQ(searchterm_token_new(SEARCHTERM_TOKENTYPE_TERM, nullptr, "kind", "", SEARCHTERM_FLAGS_NONE), nullptr);
    EXPECT_EQ(searchterm_token_new(SEARCHTERM_TOKENTYPE_TERM, nullptr, nullptr, nullptr, SEARCHTERM_FLAGS_NONE),
              nullptr);
    // Any type but 0 makes a term.
    t_searchterm_token *t =
        searchterm_token_new(static_cast<t_searchterm_tokentype>(7), nullptr, nullptr, "x", SEARCHTERM_FLAGS_NONE);
    // Asserted, not just expected, because the next line reads through the pointer.
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->type, SEARCHTERM_TOKENTYPE_TERM);
    object_free(t);
}

// Plain string helpers, so the test needs no fixture and no object system.
TEST(SearchStrings, TrimUnquoteSplitAndLikeEscaping)
{
    // A quote goes from either end even without a partner, a lone quote leaves an empty string,
    // and one inside the text stays.
    const std::pair<const char *, const char *> unquoted[] = {{"'abc'", "abc"}, {"abc\"", "abc"}, {"\"abc", "abc"},
                                                              {"", ""},         {"'", ""},        {"a'b", "a'b"}};
    for (const auto &[in, out] : unquoted) {
        std::string s = in;
        unquote(s);
        EXPECT_EQ(s, out) << in;
    }
    std::string s = " \t a b \r\n";
    trim(s);
    EXPECT_EQ(s, "a b");
    // Empty parts are dropped, so "a,,b," gives two. The separator is matched as a whole string,
    // and an empty one leaves the text in one piece.
    EXPECT_EQ(split("a,,b,", ","), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(split("a, b, c", ", "), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(split("a,b", ""), (std::vector<std::string>{"a,b"}));
    EXPECT_TRUE(split("", ",").empty());
    // Wildcards and the backslash get a backslash before them, which needs an ESCAPE clause in the
    // statement, while the quote is doubled as in an SQL literal.
    EXPECT_EQ(escape_forlike("a_b%c\\d'e"), "a\\_b\\%c\\\\d''e");
}

}  // namespace
}  // namespace vorl::test
