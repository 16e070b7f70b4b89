// js_tokeniser.cpp: reading script code token by token.
#include "views/codeeditor/js_tokeniser.h"

#include "views/codeeditor/colour_scheme.h"

namespace vorl::views {

// Splits script text into coloured tokens, one per call. The reader skips white space and chooses
// by the first character: quotes, then comments, then names, and all else goes to the shared
// rules. Names are matched against the reserved words first and then against two static name
// lists, which every script tokeniser shares and which syntax_addtoken fills. Each branch leaves
// the source behind the token it read, so the next call continues from there.
NameList JSTokeniser::coreFunctions;
NameList JSTokeniser::vorlObjectFunctions;

namespace {

using JsT = JSCodeTokeniser;

// The values are matched to the TokenKinds fields by position, so their order must follow that
// struct.
constexpr TokenKinds kJsKinds{JsT::tokenType_error,      JsT::tokenType_integer,  JsT::tokenType_float,
                              JsT::tokenType_string,     JsT::tokenType_operator, JsT::tokenType_bracket,
                              JsT::tokenType_punctuation};

bool js_is_start(juce::juce_wchar c)
{
    // Digits are left out here but allowed in the body, so "x1" is one name while "1" goes to the
    // number rules.
    return juce::CharacterFunctions::isLetter(c) || c == '#' || c == '@' || c == '_';
}
bool js_is_body(juce::juce_wchar c)
{
    return juce::CharacterFunctions::isLetterOrDigit(c) || c == '#' || c == '@' || c == '_';
}

// Each row holds words of one length, from 2 to 6, and the last row those of 7 or more. A word put
// in the wrong row is never found: "while" is looked up only in the fourth.
const WordsByLength kJsReserved{
    {U"if", U"do", U"or", U"in"},
    {U"for", U"int", U"new", U"try", U"xor", U"and", U"var", U"not", U"let"},
    {U"void", U"this", U"true", U"with", U"else", U"null", U"enum", U"case", U"goto"},
    {U"while", U"bitor", U"break", U"catch", U"class", U"compl", U"const", U"false", U"throw", U"final", U"or_eq",
     U"super", U"async", U"await"},
    {U"return", U"typeof", U"and_eq", U"bitand", U"delete", U"double", U"extern", U"friend", U"inline", U"not_eq",
     U"public", U"sizeof", U"static", U"switch", U"xor_eq", U"import", U"export"},
    {U"continue", U"default", U"instanceof", U"private", U"protected", U"function", U"volatile", U"extends", U"require",
     U"include"},
};

// The editor uses a token type as an index into the scheme, so the entries must stay in the order
// of TokenType.
const SchemeEntry kJsScheme[] = {
    {"Error", "jed_js_error"},
    {"Comment", "jed_js_comment"},
    {"Keyword", "jed_js_keyword"},
    {"Identifier", "jed_js_identifier"},
    {"Integer", "jed_js_integer"},
    {"Float", "jed_js_float"},
    {"String", "jed_js_string"},
    {"Operator", "jed_js_operator"},
    {"Bracket", "jed_js_bracket"},
    {"Punctuation", "jed_js_punctuation"},
    {"JS Core Function", "jed_js_corefunction"},
    {"Vorl JS Object Function", "jed_js_vorlfunction"},
};

}  // namespace

int JSTokeniser::parseIdentifier(juce::CodeDocument::Iterator &source)
{
    const ReadName name = read_name(source, js_is_body);
    // The whole name has been consumed by now, whatever is returned. One-letter names stop here,
    // so "f(" gives a plain identifier.
    if (name.length < 2 || name.length > kLongestName)
        return JsT::tokenType_identifier;
    // Keywords come before the "(" test, otherwise "if (" would be coloured as an object function.
    // Core functions come before it for the same reason.
    if (is_word_of(name.view(), kJsReserved))
        return JsT::tokenType_keyword;
    if (coreFunctions.contains(name.view()))
        return JsT::tokenType_coreFunction;
    // The look ahead moves a copy, and line breaks count as blanks, so a "(" on the next line also
    // marks the name as a function.
    if (next_after_blanks(source) == '(' || vorlObjectFunctions.contains(name.view()))
        return JsT::tokenType_vorlObjectFunction;
    return JsT::tokenType_identifier;
}

int JSCodeTokeniser::readNextToken(juce::CodeDocument::Iterator &source)
{
    source.skipWhitespace();
    const juce::juce_wchar first = source.peekNextChar();
    if (first == '"' || first == '\'' || first == '`') {
        skip_quoted(source);
        return tokenType_string;
    }
    // When this is no comment the source still stands at the "/", which the shared rules then read
    // as an operator.
    if (first == '/' && read_comment(source))
        return tokenType_comment;
    if (js_is_start(first))
        return JSTokeniser::parseIdentifier(source);
    return read_shared_token(source, kJsKinds);
}

juce::CodeEditorComponent::ColourScheme JSCodeTokeniser::getDefaultColourScheme() { return theme_scheme(kJsScheme); }

}  // namespace vorl::views
