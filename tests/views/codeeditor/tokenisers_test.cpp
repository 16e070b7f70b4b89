// tokenisers_test.cpp: the colouring of script, expression, JSON, collection, Lua and C++ code: the
// token types of numbers, operators, identifiers and registered names, keys in JSON and collection files,
// the limits on registered names, and the colour schemes taken from the theme.
#include <gtest/gtest.h>
#include <juce_gui_extra/juce_gui_extra.h>

#include <string>
#include <utility>
#include <vector>

#include "views/codeeditor/expr_tokeniser.h"
#include "views/codeeditor/js_tokeniser.h"
#include "views/codeeditor/json_tokenisers.h"
#include "views/codeeditor/toolkit_tokenisers.h"
#include "views/windows/jcolor_juce.h"
#include "vorl/jcolor.h"
#include "vorl/symbol.h"
#include "vorl/syntax.h"

namespace vorl::test {
namespace {

using views::ExprCodeTokeniser;
using views::JSCodeTokeniser;
using Token = std::pair<std::string, int>;

// The tokens of the text, each as its text without blanks and its type, up to the end of the document.
std::vector<Token> tokens_of(juce::CodeTokeniser &tokeniser, const std::string &text)
{
    juce::CodeDocument document;
    document.replaceAllContent(juce::String::fromUTF8(text.c_str()));
    juce::CodeDocument::Iterator source(document);
    std::vector<Token> out;
    // The bound of 1000 rounds ends the loop whatever the tokeniser does, so a tokeniser that
    // never reaches the end gives a wrong list and not a hanging test.
    for (int guard = 0; guard < 1000; ++guard) {
        const int start = source.getPosition();
        const int type = tokeniser.readNextToken(source);
        const int end = source.getPosition();
        // readNextToken returns only a type, so the text is cut out between the positions before
        // and after the call. That span includes the blanks skipped on the way: for "- 12" the
        // second span is " 12", trimmed to "12". An empty result marks the end. The type could
        // not, because the end is reported as an error, and so are real characters such as the "1"
        // of "1e".
        const juce::String token = document.getTextBetween({document, start}, {document, end}).trim();
        if (token.isEmpty())
            break;
        out.emplace_back(token.toStdString(), type);
    }
    return out;
}

// The text is a borrowed pointer. A case made from a std::string needs that string to live until
// expect_tokens returns, as longest and too_long do in the script test.
struct TokenCase {
    const char *text;
    std::vector<Token> expected;
};

// One tokeniser reads the cases in turn, each from a document of its own. A failed EXPECT_EQ lets
// the later cases run, and the printed text tells which case failed.
void expect_tokens(juce::CodeTokeniser &tokeniser, const std::vector<TokenCase> &cases)
{
    for (const TokenCase &c : cases)
        EXPECT_EQ(tokens_of(tokeniser, c.text), c.expected) << c.text;
}

TEST(Tokenisers, ScriptCodeNumbersOperatorsAndNames)
{
    using T = JSCodeTokeniser;
    // Kind 1 colours a name as an object function even with no parenthesis after it, and kind 0 as
    // a core function. The registration outweighs the look of a call: "corename (" stays a core
    // function, while the unregistered "foo (" becomes an object function.
    syntax_addtoken(gensym(".js"), "postfield", 1);
    syntax_addtoken(gensym(".js"), "corename", 0);
    // These two names sit on either side of the length limit: 64 characters are still coloured as
    // registered, 65 come out as a plain identifier.
    const std::string longest(64, 'k');
    const std::string too_long(65, 'q');
    syntax_addtoken(gensym(".js"), longest.c_str(), 0);
    syntax_addtoken(gensym(".js"), too_long.c_str(), 0);
    JSCodeTokeniser js;
    // A number that runs into a letter is not taken as a whole. In "12abc" the "1" is given up as
    // a one-character error, reading starts again at "2" with the same result, and "abc" is then
    // an ordinary identifier. "2f" passes because the suffix belongs to the float. An escaped
    // quote does not close a string, and an unclosed string runs on to the end of the text.
    expect_tokens(
        js, {
                {"foo (", {{"foo", T::tokenType_vorlObjectFunction}, {"(", T::tokenType_bracket}}},
                {"foo", {{"foo", T::tokenType_identifier}}},
                {"postfield", {{"postfield", T::tokenType_vorlObjectFunction}}},
                {"corename (", {{"corename", T::tokenType_coreFunction}, {"(", T::tokenType_bracket}}},
                {"-12", {{"-12", T::tokenType_integer}}},
                {"- 12", {{"-", T::tokenType_operator}, {"12", T::tokenType_integer}}},
                {"12abc", {{"1", T::tokenType_error}, {"2", T::tokenType_error}, {"abc", T::tokenType_identifier}}},
                {"0x1F 017", {{"0x1F", T::tokenType_integer}, {"017", T::tokenType_integer}}},
                {"1. 1e5 2f", {{"1.", T::tokenType_float}, {"1e5", T::tokenType_float}, {"2f", T::tokenType_float}}},
                {"1e", {{"1", T::tokenType_error}, {"e", T::tokenType_identifier}}},
                {"if x", {{"if", T::tokenType_keyword}, {"x", T::tokenType_identifier}}},
                {"#a @b", {{"#a", T::tokenType_identifier}, {"@b", T::tokenType_identifier}}},
                {"a // rest\nb",
                 {{"a", T::tokenType_identifier}, {"// rest", T::tokenType_comment}, {"b", T::tokenType_identifier}}},
                {"/* x */ /= /",
                 {{"/* x */", T::tokenType_comment}, {"/=", T::tokenType_operator}, {"/", T::tokenType_operator}}},
                {"'a\\'b' `t` \"open",
                 {{"'a\\'b'", T::tokenType_string}, {"`t`", T::tokenType_string}, {"\"open", T::tokenType_string}}},
                {"<<= && ++ != ?",
                 {{"<<=", T::tokenType_operator},
                  {"&&", T::tokenType_operator},
                  {"++", T::tokenType_operator},
                  {"!=", T::tokenType_operator},
                  {"?", T::tokenType_operator}}},
                {"a.b;",
                 {{"a", T::tokenType_identifier},
                  {".", T::tokenType_punctuation},
                  {"b", T::tokenType_identifier},
                  {";", T::tokenType_punctuation}}},
                {longest.c_str(), {{longest, T::tokenType_coreFunction}}},
                {too_long.c_str(), {{too_long, T::tokenType_identifier}}},
            });
}

TEST(Tokenisers, TheEndOfTheTextIsAnEmptyError)
{
    JSCodeTokeniser js;
    juce::CodeDocument document;
    document.replaceAllContent("  ");
    // The two blanks are skipped before the end is noticed, so the position ends at 2 and not at
    // 0. tokens_of depends on this: its span is then all blanks, trims to nothing and stops the
    // loop.
    juce::CodeDocument::Iterator source(document);
    EXPECT_EQ(js.readNextToken(source), JSCodeTokeniser::tokenType_error);
    EXPECT_EQ(source.getPosition(), 2);
}

TEST(Tokenisers, ExpressionCodeCallsOnlyWithTheParenthesisRightAfter)
{
    using T = ExprCodeTokeniser;
    // Here kind 1 means a user function. Registered names need no parenthesis, as "cycle mine"
    // shows, while an unregistered one becomes a user function only when the parenthesis touches
    // it. Script code also accepts a blank in between.
    ExprCodeTokeniser::addFunctionName("cycle", 0);
    ExprCodeTokeniser::addFunctionName("mine", 1);
    ExprCodeTokeniser expr;
    expect_tokens(expr,
                  {
                      {"foo (", {{"foo", T::tokenType_identifier}, {"(", T::tokenType_bracket}}},
                      {"foo(", {{"foo", T::tokenType_userFunction}, {"(", T::tokenType_bracket}}},
                      {"cycle mine", {{"cycle", T::tokenType_coreFunction}, {"mine", T::tokenType_userFunction}}},
                      {"pi TWOPI e",
                       {{"pi", T::tokenType_namedConstant},
                        {"TWOPI", T::tokenType_namedConstant},
                        {"e", T::tokenType_identifier}}},
                      {"in3 out19 Param History",
                       {{"in3", T::tokenType_keyword},
                        {"out19", T::tokenType_keyword},
                        {"Param", T::tokenType_keyword},
                        {"History", T::tokenType_keyword}}},
                      {"#a", {{"#", T::tokenType_error}, {"a", T::tokenType_identifier}}},
                      {"`x`", {{"`", T::tokenType_error}, {"x", T::tokenType_identifier}, {"`", T::tokenType_error}}},
                  });
}

TEST(Tokenisers, KeysInJsonAndCollectionFiles)
{
    using namespace views;
    JSONCodeTokeniser json;
    CollCodeTokeniser coll;
    // A quoted text is a key or a string depending on what follows: "key" has a colon after it,
    // even with a blank before the colon, and is an identifier, while 'value' has none and is a
    // string. Comments do not exist here, so "// x" gives two operators and a name.
    expect_tokens(json,
                  {
                      {"{\"key\" : 'value', n: -1.5}",
                       {{"{", keyedType_bracket},
                        {"\"key\"", keyedType_identifier},
                        {":", keyedType_punctuation},
                        {"'value'", keyedType_string},
                        {",", keyedType_punctuation},
                        {"n", keyedType_identifier},
                        {":", keyedType_punctuation},
                        {"-1.5", keyedType_float},
                        {"}", keyedType_bracket}}},
                      {"// x", {{"/", keyedType_operator}, {"/", keyedType_operator}, {"x", keyedType_identifier}}},
                  });
    // In a collection, what stands before the comma is the key, whatever its form: 3, key and "k"
    // are all identifiers. After the comma the form counts again, so 2 is an integer, 1.5 a float
    // and a bare word a string.
    expect_tokens(coll, {
                            {"3, foo bar;",
                             {{"3", keyedType_identifier},
                              {",", keyedType_punctuation},
                              {"foo", keyedType_string},
                              {"bar", keyedType_string},
                              {";", keyedType_punctuation}}},
                            {"key , 2 \"s\";",
                             {{"key", keyedType_identifier},
                              {",", keyedType_punctuation},
                              {"2", keyedType_integer},
                              {"\"s\"", keyedType_string},
                              {";", keyedType_punctuation}}},
                            {"\"k\", 1.5",
                             {{"\"k\"", keyedType_identifier}, {",", keyedType_punctuation}, {"1.5", keyedType_float}}},
                        });
}

TEST(Tokenisers, RegisteredNamesGoToTheirSyntaxOnce)
{
    using namespace views;
    struct Case {
        const char *syntax;
        long kind;
        // A reference, so that size() in the loop reads the live list. A copy would keep its old
        // size and miss the added name.
        const NameList &list;
    };
    // The kinds 7 and 2 show that the second list takes more than kind 1.
    const Case cases[] = {
        {".js", 0, JSTokeniser::coreFunctions},       {".js", 7, JSTokeniser::vorlObjectFunctions},
        {".expr", 0, ExprTokeniser::coreFunctions},   {".expr", 1, ExprTokeniser::userFunctions},
        {".lua", 0, VorlLuaTokeniser::coreFunctions}, {".lua", 2, VorlLuaTokeniser::userFunctions},
    };
    for (const Case &c : cases) {
        // The syntax and the kind make each name differ, as in "twice_.js7", so no case finds its
        // name already added by the one before.
        const std::string name = std::string("twice_") + c.syntax + std::to_string(c.kind);
        const int before = c.list.size();
        syntax_addtoken(gensym(c.syntax), name.c_str(), c.kind);
        // The same name again must change nothing: the size may grow by one in total, not by two.
        syntax_addtoken(gensym(c.syntax), name.c_str(), c.kind);
        EXPECT_EQ(c.list.size(), before + 1) << name;
        EXPECT_TRUE(c.list.names().contains(juce::String(name))) << name;
    }
    // The sizes of all six lists are kept, so a name that lands in a wrong list shows up wherever
    // it goes.
    const int sizes[] = {JSTokeniser::coreFunctions.size(),      JSTokeniser::vorlObjectFunctions.size(),
                         ExprTokeniser::coreFunctions.size(),    ExprTokeniser::userFunctions.size(),
                         VorlLuaTokeniser::coreFunctions.size(), VorlLuaTokeniser::userFunctions.size()};
    // The dot is part of the syntax name, so "js" is as unknown as a syntax without lists.
    for (const char *other : {".cpp", ".json", "js", ""})
        syntax_addtoken(gensym(other), "elsewhere", 1);
    syntax_addtoken(gensym(".js"), "", 1);
    const int after[] = {JSTokeniser::coreFunctions.size(),      JSTokeniser::vorlObjectFunctions.size(),
                         ExprTokeniser::coreFunctions.size(),    ExprTokeniser::userFunctions.size(),
                         VorlLuaTokeniser::coreFunctions.size(), VorlLuaTokeniser::userFunctions.size()};
    EXPECT_TRUE(std::equal(std::begin(sizes), std::end(sizes), std::begin(after)));
}

TEST(Tokenisers, ASyntaxHoldsAtMostItsNames)
{
    using namespace views;
    // Alternating the kind fills both lists, which shows that the limit counts them together and
    // not one by one. Names already there from other tests do no harm, since the total stops at
    // the same number. The lists are static and are not emptied here, so Lua takes no more names
    // afterwards.
    for (int i = 0; i < kMostNamesPerSyntax + 10; ++i)
        LuaCodeTokeniser::addFunctionName(("many" + std::to_string(i)).c_str(), i % 2);
    EXPECT_EQ(VorlLuaTokeniser::coreFunctions.size() + VorlLuaTokeniser::userFunctions.size(), kMostNamesPerSyntax);
}

TEST(Tokenisers, SchemesFollowTheThemeInTokenOrder)
{
    using namespace views;
    struct Case {
        std::unique_ptr<juce::CodeTokeniser> tokeniser;
        std::vector<std::pair<std::string, std::string>> named;  // index: name, key
    };
    // Filled with push_back because an initialiser list copies its elements, and a Case holding a
    // unique_ptr can only be moved.
    std::vector<Case> cases;
    cases.push_back({std::make_unique<JSCodeTokeniser>(),
                     {{"Error", "jed_js_error"},
                      {"Identifier", "jed_js_identifier"},
                      {"Vorl JS Object Function", "jed_js_vorlfunction"}}});
    // JSON has no theme keys of its own here: it borrows those of script code, and its
    // identifiers, which are the keys of the file, take the core function colour. Lua borrows from
    // the expression keys in the same way.
    cases.push_back(
        {std::make_unique<JSONCodeTokeniser>(),
         {{"Error", "jed_js_error"}, {"Identifier", "jed_js_corefunction"}, {"Punctuation", "jed_js_punctuation"}}});
    cases.push_back({std::make_unique<ExprCodeTokeniser>(),
                     {{"Error", "jed_expr_error"}, {"Expr Named Constant", "jed_expr_namedconstant"}}});
    cases.push_back(
        {std::make_unique<VorlLuaCodeTokeniser>(),
         {{"Error", "jed_expr_error"}, {"Operator", "jed_expr_operator"}, {"Punctuation", "jed_expr_punctuation"}}});
    cases.push_back({std::make_unique<VorlCPlusPlusCodeTokeniser>(),
                     {{"Identifier", "jed_expr_identifier"}, {"Preprocessor", "jed_cpp_preprocessor"}}});
    // The number of colours in each scheme, in the order in which the cases were added above.
    const size_t counts[] = {12, 8, 13, 10, 11};
    for (size_t i = 0; i < cases.size(); ++i) {
        const juce::CodeEditorComponent::ColourScheme scheme = cases[i].tokeniser->getDefaultColourScheme();
        EXPECT_EQ(scheme.types.size(), static_cast<int>(counts[i])) << i;
        for (const auto &[name, key] : cases[i].named) {
            const auto at = std::find_if(scheme.types.begin(), scheme.types.end(),
                                         [&](const auto &t) { return t.name == juce::String(name); });
            // An ASSERT, because the next line reads through the iterator and must not do so at
            // the end of the array.
            ASSERT_NE(at, scheme.types.end()) << name;
            EXPECT_EQ(at->colour, theme_colour(key.c_str())) << name;
        }
    }
    // A changed theme shows in the next scheme asked for.
    t_jrgba red{1.0, 0.0, 0.0, 0.5};
    ASSERT_EQ(jcolor_setcolor(gensym("jed_js_keyword"), &red, nullptr), 0);
    const auto scheme = JSCodeTokeniser().getDefaultColourScheme();
    // The editor uses the token type as an index into the scheme, so the entries must stand in the
    // order of the token types. Indexing by tokenType_keyword and finding "Keyword" checks that
    // order, which the search by name above cannot.
    EXPECT_EQ(scheme.types[JSCodeTokeniser::tokenType_keyword].colour,
              juce::Colour(juce::uint8(255), juce::uint8(0), juce::uint8(0), 0.5f));
    EXPECT_EQ(scheme.types[JSCodeTokeniser::tokenType_keyword].name, "Keyword");
}

}  // namespace
}  // namespace vorl::test
