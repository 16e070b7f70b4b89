// Search texts translated into conditions, shown with their bound values written in as SQLite writes
// them: the word conditions by the word's length, escaping, kinds and packages as one block each, the
// deferred condition of recently added files with its ordering and limit, the factory switch, and the
// texts that give no condition.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "database/search/unibrowser_search.h"
#include "kernel/core/init.h"
#include "vorl/dictionary.h"
#include "vorl/linklist.h"
#include "vorl/object.h"
#include "vorl/string_object.h"

namespace vorl::test {
namespace {

// The text with each "?" replaced by its value in single quotes, quotes doubled.
std::string with_values(const std::string &sql, const std::vector<std::string> &values)
{
    // The scan runs over the statement and not over the values put in, so a question mark inside a
    // value is never taken for a placeholder. For example _name LIKE ? with the value o'k% becomes
    // _name LIKE 'o''k%'.
    std::string out;
    size_t next = 0;
    for (char c : sql) {
        // Once the values are used up, a further placeholder is copied as it stands, so a missing
        // value shows up in the text that the tests compare.
        if (c != '?' || next >= values.size()) {
            out += c;
            continue;
        }
        out += '\'';
        for (char v : values[next])
            out += v == '\'' ? std::string("''") : std::string(1, v);
        out += '\'';
        ++next;
    }
    // The opposite case: a value left over means that the statement has fewer placeholders than
    // values. With an empty text this also demands an empty list of values.
    EXPECT_EQ(next, values.size()) << sql;
    return out;
}

// Copies of what the parse wrote into its record, so a test can read them after the tokens are
// freed. The answer is 0 when a condition came out and -1 when none did.
struct Translated {
    long answer = -1;
    std::string conditions, ordering;
    long limit = 0;
    std::string query;
};

// As a search translates: tokens, normalised, then parsed with no inherited keyword.
Translated translated(const char *text)
{
    _linklist *tokens = unibrowser_search_searchstring_to_tokenlist(text);
    _string *rendered = string_new("");
    _dictionary *elements = dictionary_new();
    // This reworks the token list in place and must run before the parse: two kind terms reach the
    // parser as one group, which gives one block of alternatives instead of two conditions that
    // exclude each other. The rendered text and the elements are freed unread here.
    unibrowser_search_optimize(tokens, rendered, elements, nullptr);
    t_unibrowser_queryinfo record;
    record.tokens = tokens;
    Translated out;
    out.answer = unibrowser_search_parse(record, nullptr);
    out.conditions = with_values(record.conditions, record.values);
    out.ordering = record.ordering;
    out.limit = record.limit;
    // The same values fill both texts, so the full statement must hold exactly as many
    // placeholders as the conditions alone; a value bound elsewhere in the statement would fail
    // the count in with_values.
    out.query = with_values(record.querystring(), record.values);
    object_free(rendered);
    object_free(elements);
    object_free(tokens);
    return out;
}

class SearchConditions : public ::testing::Test {
protected:
    // Runs before each test, so within one process the initialisation is called repeatedly.
    void SetUp() override { obex_init(); }
};

// The factory condition as the translations write it: the application's content, and the examples
// folder when the user's support folder has one (a test before may have made it).
std::string factory_text()
{
    const unibrowser_factory_condition &factory = unibrowser_search_factory_query();
    // No space is needed after AND because the factory text begins with its own. Expected strings
    // take the text from the function itself, since its examples part differs between machines;
    // its wording is checked by its own test further down.
    return "AND" + with_values(factory.text, factory.values);
}

// A single letter matches at the start of the file name or name. Two letters also match at the
// start of a later word, after a space, dot, hyphen or underscore. Three letters match anywhere in
// both fields and at word starts in tags and description. With a keyword the length does not
// matter in this way: name:drum has four letters and still looks at word starts.
TEST_F(SearchConditions, WordsMatchByTheirLength)
{
    // The underscore is a LIKE wildcard for any one character, so the pattern for a word after an
    // underscore is '%\_ab%' with an ESCAPE clause; without the backslash it would also match "ab"
    // after any other character.
    struct Case {
        const char *text;
        // Dates come out padded, 2021/3/7 as 2021-03-07, because the comparison is between
        // strings: unpadded, "2021-3-7" would sort after "2021-12-01". A date that cannot be read
        // drops its own term and leaves the others, as before:yesterday does beside
        // after:2021-3-7.
        std::string conditions;
    } cases[] = {
        {"foo",
         R"((((_filename LIKE 'foo%' ) OR (_name LIKE 'foo%'  OR (_filename LIKE '%foo%' ) OR (_name LIKE '%foo%' ) OR )"
         R"((_tags LIKE 'foo%' OR _tags LIKE '% foo%' ) OR (_desc LIKE 'foo%' OR _desc LIKE '% foo%' OR )"
         R"(_desc LIKE '%.foo%' OR _desc LIKE '%-foo%' OR _desc LIKE '%\_foo%' ESCAPE '\'))) ) )" +
             factory_text()},
        {"ab",
         R"((((_filename LIKE 'ab%' ) OR (_name LIKE 'ab%'  OR _filename LIKE '% ab%' OR _filename LIKE '%.ab%' OR )"
         R"(_filename LIKE '%-ab%' OR _filename LIKE '%\_ab%' ESCAPE '\' OR _name LIKE '% ab%' OR _name LIKE '%.ab%' OR )"
         R"(_name LIKE '%-ab%' OR _name LIKE '%\_ab%' ESCAPE '\')) ) )" +
             factory_text()},
        {"a", R"((((_filename LIKE 'a%' ) OR (_name LIKE 'a%' )) ) )" + factory_text()},
        {"name:drum",
         R"(( ((_filename LIKE 'drum%' OR _filename LIKE '% drum%' OR _filename LIKE '%.drum%' OR )"
         R"(_filename LIKE '%-drum%' OR _filename LIKE '%\_drum%' ESCAPE '\') OR (_name LIKE 'drum%' OR )"
         R"(_name LIKE '% drum%' OR _name LIKE '%.drum%' OR _name LIKE '%-drum%' OR _name LIKE '%\_drum%' ESCAPE '\')) ) )" +
             factory_text()},
        {"tag:old", R"(( (_tags LIKE 'old%' OR _tags LIKE '% old%' OR _tags LIKE '%,old%' ) ) )" + factory_text()},
        {"text:foo", R"(( (_filtertext LIKE 'foo%' OR _filtertext LIKE '% foo%' ) ) )" + factory_text()},
        {"before:2021/3/7", R"(( (_modified < '2021-03-07') ) )" + factory_text()},
        {"after:2021-3-7 before:yesterday", R"(( (_modified > '2021-03-07') ) )" + factory_text()},
        {"NOT tag:old a",
         R"((NOT (_tags LIKE 'old%' OR _tags LIKE '% old%' OR _tags LIKE '%,old%' ) AND((_filename LIKE 'a%' ) OR )"
         R"((_name LIKE 'a%' )) ) )" +
             factory_text()},
        {"a OR b",
         R"((((_filename LIKE 'a%' ) OR (_name LIKE 'a%' )) OR((_filename LIKE 'b%' ) OR (_name LIKE 'b%' )) ) )" +
             factory_text()},
        {"a AND(b c)",
         R"((((_filename LIKE 'a%' ) OR (_name LIKE 'a%' ))  AND ( ((_filename LIKE 'b%' ) OR (_name LIKE 'b%' )) )"
         R"(AND((_filename LIKE 'c%' ) OR (_name LIKE 'c%' ))  ) ) )" +
             factory_text()},
    };
    for (const Case &c : cases) {
        const Translated t = translated(c.text);
        EXPECT_EQ(t.answer, 0) << c.text;
        // The whole string is compared, doubled spaces and unspaced "AND((" included, so a change
        // in spacing alone fails here although SQLite would read both alike.
        EXPECT_EQ(t.conditions, c.conditions) << c.text;
    }
}

TEST_F(SearchConditions, ValuesAreEscapedForTheirPatterns)
{
    // The ESCAPE clause appears on the plain prefix pattern because the value itself holds a
    // wildcard; for "foo" the same pattern has none.
    const Translated underscore = translated("a_b");
    EXPECT_NE(
        underscore.conditions.find(R"(((_filename LIKE 'a\_b%' ESCAPE '\' ) OR (_name LIKE 'a\_b%' ESCAPE '\'  OR )"),
        std::string::npos)
        << underscore.conditions;
    // The bound value is o'k% with one quote, and the doubling is done by with_values. If the
    // translation doubled it as well, four quotes would show here and the search would look for
    // the wrong name.
    EXPECT_NE(translated("o'k").conditions.find("(_filename LIKE 'o''k%' ) OR"), std::string::npos);
    // A backslash matches itself: the pattern then says ESCAPE as well.
    EXPECT_NE(translated(R"(a\b)").conditions.find(R"((_filename LIKE 'a\\b%' ESCAPE '\' ))"), std::string::npos);
    // A quote ends no value: kind:x') OR ('1'='1 is the kind x' and the word '1'='1, both bound.
    const Translated injected = translated("kind:x') OR ('1'='1");
    // Searching backwards from position 0 can match at the very start alone, so this is a prefix
    // test. The word's condition comes first although the kind was typed before it.
    EXPECT_EQ(injected.conditions.rfind("(((_filename LIKE '''1''=''1%' ) OR", 0), 0u) << injected.conditions;
    // The kind is joined with AND despite the OR typed between the two, and its value x' stays one
    // literal, written 'x''' here.
    EXPECT_NE(injected.conditions.find("AND ((_kind IS 'x''') ) ) "), std::string::npos) << injected.conditions;
    // The outer percent signs are the translation's own wildcards, which let the value match
    // anywhere in the path; the typed one is escaped and matches a percent sign.
    EXPECT_NE(translated("path:x%y").conditions.find(R"( (_path LIKE '%x\%y%' ESCAPE '\' ) )"), std::string::npos);
}

// Later kinds come first in a block, as the normalising puts them: audio then video gives
// moviefile before audiofile. A kind word may stand for several stored kinds, as image does for
// two, and kind:other is the complement of a fixed list. The package cases end without the factory
// condition.
TEST_F(SearchConditions, KindsAndPackagesMakeOneBlockEach)
{
    // IS and IS NOT also give true or false on NULL: a row without a kind passes IS NOT
    // 'audiofile', where <> would give NULL and drop it. A missing package may be NULL or empty,
    // so package:NULL joins both tests with OR, and its negation flips both and joins them with
    // AND.
    struct Case {
        const char *text;
        std::string conditions;
    } cases[] = {
        {"kind:audio kind:video", R"((  (  ((_kind IS 'moviefile') OR (_kind IS 'audiofile') )  ) ) )" + factory_text()},
        {"NOT kind:audio", R"(( ((_kind IS NOT 'audiofile') ) ) )" + factory_text()},
        {"kind:code kind:joxaobject",
         R"((  (  ((_kind LIKE 'joxaobject\_%' ESCAPE '\') OR (_kind IN ('java', 'javascript')) )  ) ) )" + factory_text()},
        {"kind:other",
         R"(( ((_kind NOT IN (  'object', 'patcher', 'project', 'helpfile', 'java', 'javascript', 'shader', 'pass', )"
         R"('material', 'model', 'textfile', 'json', 'xmlfile', 'yaml', 'audiofile', 'moviefile', 'imagefile', )"
         R"('vectorimagefile', 'snippetfile', 'vorlforzarn', 'collective', 'joxadsp', 'joxaplq', 'joxaexpr', )"
         R"('joxaobject_common', 'joxaobject_dsp', 'joxaobject_pallox', 'noltobject')AND _kind NOT IN )"
         R"(('reffile', 'tutorial', 'vignette')) ) ) )" +
             factory_text()},
        {"a kind:image",
         R"((((_filename LIKE 'a%' ) OR (_name LIKE 'a%' )) AND ((_kind IN ('imagefile', 'vectorimagefile')) ) ) )" +
             factory_text()},
        {"package:NULL", R"(( ((_package IS NULL OR _package IS '') ) ) )"},
        {"NOT package:NULL", R"(( ((_package IS NOT NULL AND _package IS NOT '') ) ) )"},
        {"package:Vorl", R"(( ((_package IS 'Vorl') ) ) )"},
    };
    for (const Case &c : cases) {
        const Translated t = translated(c.text);
        EXPECT_EQ(t.answer, 0) << c.text;
        EXPECT_EQ(t.conditions, c.conditions) << c.text;
    }
}

TEST_F(SearchConditions, RecentlyAddedFilesComeLastWithTheirOrderingAndLimit)
{
    // The number after lastadded becomes the limit, here 20, and is not part of the condition,
    // which compares _added with the build date read by a subquery.
    const Translated t = translated("drum lastadded:20");
    EXPECT_EQ(t.answer, 0);
    EXPECT_NE(t.conditions.find(
                  R"(ESCAPE '\')))  AND  (_added > (SELECT _value from _environment WHERE _key IS 'builddate')) ) )"),
              std::string::npos)
        << t.conditions;
    // A search for recently added files leaves the factory condition out.
    EXPECT_EQ(t.conditions.find("_path NOT LIKE"), std::string::npos);
    EXPECT_EQ(t.ordering, "_added DESC");
    EXPECT_EQ(t.limit, 20);
    EXPECT_TRUE(t.query.ends_with("builddate')) )  ORDER BY _added DESC  LIMIT 20 ")) << t.query;
    // A value that is no number still makes the condition but leaves the limit at 0, and NOT goes
    // directly before the comparison.
    const Translated alone = translated("NOT lastadded:x");
    EXPECT_EQ(alone.conditions, "(NOT (_added > (SELECT _value from _environment WHERE _key IS 'builddate')) ) ");
    EXPECT_EQ(alone.limit, 0);
}

// Between a path term and factory:false the order counts: "factory:false path:x" ends without the
// condition and "path:x factory:false" ends with it. Package and location terms drop it too, and a
// plain word keeps it.
TEST_F(SearchConditions, TheFactorySwitchDecidesOnTheFactoryCondition)
{
    struct Case {
        const char *text;
        bool factory_condition;
    } cases[] = {
        {"factory:true drum", false}, {"factory:false path:x", false}, {"path:x factory:false", true}, {"drum", true},
        {"package:A drum", false},    {"location:x", false},
    };
    for (const Case &c : cases) {
        const Translated t = translated(c.text);
        EXPECT_EQ(t.answer, 0) << c.text;
        EXPECT_EQ(t.conditions.find(factory_text()) != std::string::npos, c.factory_condition) << c.text;
    }
}

TEST_F(SearchConditions, TheFactoryConditionKeepsOutTheApplicationsContentAndTheExamples)
{
    const unibrowser_factory_condition &factory = unibrowser_search_factory_query();
    EXPECT_EQ(factory.text.rfind(" (_path NOT LIKE 'Q38:/%%' AND _path NOT LIKE './%%'", 0), 0u) << factory.text;
    // At most one value, the examples folder; the two fixed paths are written into the text
    // itself.
    ASSERT_LE(factory.values.size(), 1u);
    if (factory.values.empty()) {
        EXPECT_EQ(factory.text, " (_path NOT LIKE 'Q38:/%%' AND _path NOT LIKE './%%') ");
    } else {
        // The examples folder's path is bound, its own wildcards escaped.
        EXPECT_TRUE(factory.text.ends_with(R"( AND _path NOT LIKE ? ESCAPE '\') )")) << factory.text;
        // The last percent sign is the added wildcard, which covers everything below the folder.
        EXPECT_TRUE(factory.values[0].ends_with("/Examples%")) << factory.values[0];
    }
    // Comparing addresses shows that a second call answers the same object, not an equal copy.
    EXPECT_EQ(&unibrowser_search_factory_query(), &factory) << "made once";
}

TEST_F(SearchConditions, TextsWithoutConditionGiveNone)
{
    // These fail in different ways: a keyword that is not known, switches that filter nothing by
    // themselves, a date that cannot be read, an empty text and an empty group.
    for (const char *text :
         {"bogus:x", "factory:true", "recent:true", "before:yesterday", "", "()", "collection:none"}) {
        const Translated t = translated(text);
        EXPECT_EQ(t.answer, -1) << text;
        EXPECT_EQ(t.conditions, "") << text;
    }
    // Both calls share these outputs, and the text must still be empty after the two failures, one
    // of them on a null search text.
    std::string sql;
    std::vector<std::string> values;
    EXPECT_EQ(unibrowser_search_statement("bogus:x factory:true", sql, values), -1);
    EXPECT_EQ(unibrowser_search_statement(nullptr, sql, values), -1);
    EXPECT_TRUE(sql.empty());
}

}  // namespace
}  // namespace vorl::test
