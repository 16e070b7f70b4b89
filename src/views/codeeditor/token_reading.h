// token_reading.h: the reading rules the program's own tokenisers share (numbers, operators, brackets,
// punctuation, quoted strings, the error token), each tokeniser naming its own token types for them,
// and the name lists that externals fill at run time.
#pragma once

#include <juce_gui_extra/juce_gui_extra.h>

#include <algorithm>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace vorl::views {

// The token types a tokeniser gives the shared kinds of token.
struct TokenKinds {
    int error;
    int integer;
    int floating;
    int string;
    int op;
    int bracket;
    int punctuation;
};

// After the blanks: a number, operator, bracket or punctuation, else one character (none at the end of
// the document) as an error.
int read_shared_token(juce::CodeDocument::Iterator &source, const TokenKinds &kinds);
// A number from here: its type, or -1 with the source where it was.
int read_code_number(juce::CodeDocument::Iterator &source, const TokenKinds &kinds);
// From the opening quote to the same quote or the end; a backslash takes the next character in.
void skip_quoted(juce::CodeDocument::Iterator &source);
// At a "/": a comment to the end of the line ("//") or to the next "*/" or the end ("/*"), read
// whole; false, nothing read, for any other "/".
bool read_comment(juce::CodeDocument::Iterator &source);
// The next character after the blanks, the source left where it was.
juce::juce_wchar next_after_blanks(const juce::CodeDocument::Iterator &source);

// Names longer than this are plain identifiers, however they are registered.
inline constexpr int kLongestName = 64;

// An identifier read whole: its first kLongestName + 1 characters and its length.
struct ReadName {
    char32_t text[kLongestName + 1];
    int length = 0;
    std::u32string_view view() const { return {text, static_cast<size_t>(std::min(length, kLongestName + 1))}; }
};
template <class IsBody>
ReadName read_name(juce::CodeDocument::Iterator &source, IsBody is_body)
{
    ReadName name;
    while (is_body(source.peekNextChar())) {
        const juce::juce_wchar c = source.nextChar();
        if (name.length <= kLongestName)
            name.text[name.length] = static_cast<char32_t>(c);
        ++name.length;
    }
    return name;
}

// Whether the name is one of the words, the words given by length from 2 (index 0) to 6, then all the
// longer ones together (index 5).
using WordsByLength = std::vector<std::u32string_view>[6];
bool is_word_of(std::u32string_view name, const WordsByLength &by_length);

// A process-wide list of names: kept in the order added, never emptied, without duplicates, compared
// case-sensitively.
class NameList {
public:
    // Adds the name unless it is there already: whether it was added.
    bool add(const juce::String &name);
    bool contains(std::u32string_view name) const { return !index.empty() && index.find(name) != index.end(); }
    const juce::StringArray &names() const { return list; }
    int size() const { return list.size(); }

private:
    juce::StringArray list;
    std::set<std::u32string, std::less<>> index;
};

// Two lists that one syntax fills (its core functions, its user or object functions): at most this many
// names between them.
inline constexpr int kMostNamesPerSyntax = 4096;
// Adds the name to the user list when kind is not 0, else to the core list, unless it is too long, is
// there already or the syntax holds its most names.
void add_function_name(NameList &core, NameList &user, const char *name, long kind);

}  // namespace vorl::views
