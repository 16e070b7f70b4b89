// error_test.cpp: the JSON reader's report of a failed parse (what was expected, line, character and
// an excerpt) and that a failed parse leaves no partial result behind.
#include "json_fixture.h"

namespace {

using namespace vorl::test;

// Feeds texts to the reader through parse_into and checks the error code, the result and the
// report that it stores in a Parsed. A table of short bad texts pins whole reports, while the
// separate tests cover the excerpt's length, cleanup after a failure, and the report of a success.
class JsonErrors : public JsonTest {};

struct ErrorCase {
    const char *name;
    const char *text;
    // Compared in full, so a change of wording, position or excerpt in the reader breaks the case.
    const char *report;
};

class Reports : public JsonErrors, public ::testing::WithParamInterface<ErrorCase> {};

TEST_P(Reports, SayWhereAndWhy)
{
    Parsed p;
    parse_into(p, GetParam().text);
    EXPECT_EQ(p.err, -1);
    EXPECT_EQ(p.result.type, AT_NONE);
    EXPECT_EQ(p.report, GetParam().report);
}

// The character number is one past the byte that fails: in {"a":1,} the closing brace is the 8th
// byte and the report says 9. In StrayByteOnLineThree, CR LF counts as one break, the x is 5th on
// its line and gives char=6, and each run of breaks and blanks shrinks to one space in the
// excerpt.
INSTANTIATE_TEST_SUITE_P(
    Texts, Reports,
    ::testing::Values(
        ErrorCase{"ExtraComma", R"({"a":1,})",
                  R"(key expected, possible extra comma or missing '}': line=1, char=9, text='...{"a":1,}')"},
        ErrorCase{"EndsAfterValue", R"({"a":true)",
                  R"(',' or '}' character expected after value for key 'a': line=1, char=10, text='...{"a":true')"},
        ErrorCase{"WrongCloser", "[1}", "'}' character unexpected: line=1, char=4, text='...[1}'"},
        ErrorCase{"BareNumber", "5", "parsing object, possible missing initial '{' character: line=1, char=2, text='...5'"},
        ErrorCase{"StrayByteOnLineThree", "{\r\n\"a\":\n  1 x}",
                  "',' or '}' character expected after value for key 'a': line=3, char=6, text='...{ \"a\": 1 x'"},
        ErrorCase{"MissingColon", R"({"a" 1})", "':' character expected after key: line=1, char=7, text='...{\"a\" 1'"},
        ErrorCase{"MissingValueInArray", "[1,]", "value expected in array, possible extra comma or missing ']': line=1, char=5, text='...[1,]'"},
        ErrorCase{"BadLiteral", R"({"a":tru})", "parsing boolean: line=1, char=10, text='...{\"a\":tru}'"}),
    CaseName());

TEST_F(JsonErrors, ExcerptShowsAtMost64BytesBeforeTheSpot)
{
    const std::string text = "[" + std::string(100, '1') + "x]";
    Parsed p;
    parse_into(p, text);
    // Skips the 9 characters of text='... and keeps the closing quote, which is why the expected
    // text ends in x'.
    const std::string excerpt = p.report.substr(p.report.find("text='...") + 9);
    EXPECT_EQ(excerpt, std::string(64, '1') + "x'");
}

TEST_F(JsonErrors, AFailedParseFreesWhatItBuilt)
{
    // Nested containers, strings and arrays are all open when the error comes; the address sanitizer
    // reports any of them left behind.
    Parsed p;
    // The colon is missing after "bad", when the first box is complete but the outer object, its
    // array and the second element are still open.
    parse_into(p, R"({"boxes":[{"box":{"text":"a string","rect":[1.5,2]}},{"x":"y")"
                  R"(,"bad" 1}]})");
    EXPECT_EQ(p.err, -1);
    EXPECT_EQ(p.result.type, AT_NONE);
    EXPECT_NE(p.report.find("':' character expected after key"), std::string::npos) << p.report;
}

TEST_F(JsonErrors, ASuccessfulParseReportsNoError)
{
    Parsed p;
    parse_into(p, "{}");
    EXPECT_EQ(p.report, "error: none");
}

}  // namespace
