// json_tokenisers.cpp: reading JSON text and collection files token by token.
#include "views/codeeditor/json_tokenisers.h"

#include "views/codeeditor/colour_scheme.h"
#include "views/codeeditor/token_reading.h"

namespace vorl::views {

namespace {

// Colours JSON text and collection files with one shared set of token types and one scheme. Both
// readers take a whole string or word first and then look past the blanks to see whether a
// separator makes it a key. Whatever is neither quoted nor a word goes to the shared rules, except
// that the collection reader first tries numbers as keys.
constexpr TokenKinds kKeyedKinds{keyedType_error,    keyedType_integer, keyedType_float,      keyedType_string,
                                 keyedType_operator, keyedType_bracket, keyedType_punctuation};

// The order follows KeyedTokenType, since the token type is the index into the scheme. Keys borrow
// the core function colour of the script scheme.
const SchemeEntry kKeyedScheme[] = {
    {"Error", "jed_js_error"},     {"Identifier", "jed_js_corefunction"}, {"Integer", "jed_js_integer"},
    {"Float", "jed_js_float"},     {"String", "jed_js_string"},           {"Operator", "jed_js_operator"},
    {"Bracket", "jed_js_bracket"}, {"Punctuation", "jed_js_punctuation"},
};

bool is_word_start(juce::juce_wchar c) { return juce::CharacterFunctions::isLetter(c) || c == '_' || c == '@'; }
bool is_word_body(juce::juce_wchar c) { return juce::CharacterFunctions::isLetterOrDigit(c) || c == '_' || c == '@'; }
bool is_quote(juce::juce_wchar c) { return c == '"' || c == '\''; }

void skip_word(juce::CodeDocument::Iterator &source)
{
    // At the end of the document the next character is 0, which is no word character, so the loop
    // ends there.
    while (is_word_body(source.peekNextChar()))
        source.skip();
}

}  // namespace

int JSONCodeTokeniser::readNextToken(juce::CodeDocument::Iterator &source)
{
    source.skipWhitespace();
    const juce::juce_wchar first = source.peekNextChar();
    if (is_quote(first)) {
        skip_quoted(source);
        // In {"a" : "b"} the string "a" is followed by a colon and becomes an identifier, while
        // "b" is followed by "}" and stays a string.
        return next_after_blanks(source) == ':' ? keyedType_identifier : keyedType_string;
    }
    if (is_word_start(first)) {
        skip_word(source);
        // Bare words need no colon, so true, false and null get the same colour as keys.
        return keyedType_identifier;
    }
    return read_shared_token(source, kKeyedKinds);
}

juce::CodeEditorComponent::ColourScheme JSONCodeTokeniser::getDefaultColourScheme()
{
    return theme_scheme(kKeyedScheme);
}

int CollCodeTokeniser::readNextToken(juce::CodeDocument::Iterator &source)
{
    source.skipWhitespace();
    const juce::juce_wchar first = source.peekNextChar();
    // Call this only after the token has been read, because it judges by what follows the source.
    // In "1, foo 2;" the 1 becomes a key, foo a string and 2 an integer.
    const auto key_or = [&source](int otherwise) {
        return next_after_blanks(source) == ',' ? keyedType_identifier : otherwise;
    };
    if (is_quote(first)) {
        skip_quoted(source);
        return key_or(keyedType_string);
    }
    if (is_word_start(first)) {
        skip_word(source);
        return key_or(keyedType_string);
    }
    // A failed read gives -1 and leaves the source in place, so the shared rules can start from
    // the same digit. Numbers that begin with "-" or "." are read there too, and keep their number
    // type.
    if (juce::CharacterFunctions::isDigit(first))
        if (const int type = read_code_number(source, kKeyedKinds); type >= 0)
            return key_or(type);
    return read_shared_token(source, kKeyedKinds);
}

juce::CodeEditorComponent::ColourScheme CollCodeTokeniser::getDefaultColourScheme()
{
    return theme_scheme(kKeyedScheme);
}

}  // namespace vorl::views
