// expr_tokeniser.cpp: reading expression code token by token.
#include "views/codeeditor/expr_tokeniser.h"

#include "views/codeeditor/colour_scheme.h"

namespace vorl::views {

// Expression code is split into coloured tokens, one for each call of readNextToken, which picks a
// branch from the first character after any whitespace. Strings, comments and names have their own
// branches, and the rest goes to read_shared_token. Names pass through parseIdentifier, which
// tries reserved words, named constants and the two registered lists in turn. Both lists are
// static, so a name added through addFunctionName counts for every ExprCodeTokeniser.
NameList ExprTokeniser::coreFunctions;
NameList ExprTokeniser::userFunctions;

namespace {

using ExprT = ExprCodeTokeniser;

// Gives the shared reader this language's own type numbers; comments, keywords and names are
// absent because the code below decides them itself.
constexpr TokenKinds kExprKinds{ExprT::tokenType_error,      ExprT::tokenType_integer,  ExprT::tokenType_float,
                                ExprT::tokenType_string,     ExprT::tokenType_operator, ExprT::tokenType_bracket,
                                ExprT::tokenType_punctuation};

// A digit may continue a name but not start one, so in1 is read as one name, while the 1 of 1in
// goes to the shared reader.
bool expr_is_start(juce::juce_wchar c) { return juce::CharacterFunctions::isLetter(c) || c == '_' || c == '@'; }
bool expr_is_body(juce::juce_wchar c) { return juce::CharacterFunctions::isLetterOrDigit(c) || c == '_' || c == '@'; }

// The first row holds the words of two characters and each further row those one character longer,
// so a new word belongs in the row of its length: in1 in the second, in10 in the third.
const WordsByLength kExprReserved{
    {U"if", U"do", U"or", U"in"},
    {U"for", U"xor", U"and", U"not", U"out", U"in1", U"in2", U"in3", U"in4", U"in5", U"in6", U"in7", U"in8", U"in9"},
    {U"else", U"out1", U"out2", U"out3", U"out4", U"out5", U"out6", U"out7", U"out8", U"out9",
     U"in10", U"in11", U"in12", U"in13", U"in14", U"in15", U"in16", U"in17", U"in18", U"in19"},
    {U"out10", U"out11", U"out12", U"out13", U"out14", U"out15", U"out16", U"out17", U"out18", U"out19", U"while",
     U"break", U"Param"},
    {U"return"},
    {U"continue", U"require", U"History"},
};

// Looked up for names of at most 8 characters only, so that the longer ones never match.
const std::u32string_view kNamedConstants[] = {
    U"pi",       U"twopi", U"halfpi", U"invpi",   U"degtorad", U"radtodeg", U"e",      U"ln2",     U"ln10",
    U"log10e",   U"log2e", U"sqrt2",  U"sqrt1_2", U"PI",       U"TWOPI",    U"HALFPI", U"INVPI",   U"DEGTORAD",
    U"RADTODEG", U"E",     U"LN2",    U"LN10",    U"LOG10E",   U"LOG2E",    U"SQRT2",  U"SQRT1_2",
};

bool is_named_constant(std::u32string_view name)
{
    if (name.size() > 8)
        return false;
    for (std::u32string_view constant : kNamedConstants)
        if (constant == name)
            return true;
    return false;
}

// The order must match ExprCodeTokeniser::TokenType, since the editor uses a token's type as an
// index into the scheme: tokenType_coreFunction is 10 and takes the entry at index 10, "Expr Core
// Function".
const SchemeEntry kExprScheme[] = {
    {"Error", "jed_expr_error"},
    {"Comment", "jed_expr_comment"},
    {"Keyword", "jed_expr_keyword"},
    {"Identifier", "jed_expr_identifier"},
    {"Integer", "jed_expr_integer"},
    {"Float", "jed_expr_float"},
    {"String", "jed_expr_string"},
    {"Operator", "jed_expr_operator"},
    {"Bracket", "jed_expr_bracket"},
    {"Punctuation", "jed_expr_punctuation"},
    {"Expr Core Function", "jed_expr_corefunction"},
    {"Expr User Function", "jed_expr_userfunction"},
    {"Expr Named Constant", "jed_expr_namedconstant"},
};

}  // namespace

int ExprTokeniser::parseIdentifier(juce::CodeDocument::Iterator &source)
{
    const ReadName name = read_name(source, expr_is_body);
    if (name.length < 2 || name.length > kLongestName)
        return ExprT::tokenType_identifier;
    // The first match wins, so a reserved word directly before a parenthesis, as in if(x), stays a
    // keyword and is not taken for a call.
    if (is_word_of(name.view(), kExprReserved))
        return ExprT::tokenType_keyword;
    if (is_named_constant(name.view()))
        return ExprT::tokenType_namedConstant;
    if (coreFunctions.contains(name.view()))
        return ExprT::tokenType_coreFunction;
    // Unlike script code, only a parenthesis right after the name makes a call.
    if (source.peekNextChar() == '(' || userFunctions.contains(name.view()))
        return ExprT::tokenType_userFunction;
    return ExprT::tokenType_identifier;
}

int ExprCodeTokeniser::readNextToken(juce::CodeDocument::Iterator &source)
{
    source.skipWhitespace();
    const juce::juce_wchar first = source.peekNextChar();
    if (first == '"' || first == '\'') {
        skip_quoted(source);
        return tokenType_string;
    }
    // A slash that opens no comment, as in a / b, is no start of a name either and so ends up in
    // read_shared_token.
    if (first == '/' && read_comment(source))
        return tokenType_comment;
    if (expr_is_start(first))
        return ExprTokeniser::parseIdentifier(source);
    return read_shared_token(source, kExprKinds);
}

juce::CodeEditorComponent::ColourScheme ExprCodeTokeniser::getDefaultColourScheme()
{
    return theme_scheme(kExprScheme);
}

void ExprCodeTokeniser::addFunctionName(const char *name, long kind)
{
    add_function_name(ExprTokeniser::coreFunctions, ExprTokeniser::userFunctions, name, kind);
}

}  // namespace vorl::views
