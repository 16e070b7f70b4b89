// token_reading.cpp: the shared reading rules, which follow those of the toolkit's C++ tokeniser for
// numbers and operators, and the run-time name lists.
#include "views/codeeditor/token_reading.h"

namespace vorl::views {

namespace {

using Cpp = juce::CppTokeniserFunctions;

// Holds the reading rules that several tokenisers build on, and the name lists they look words up
// in. Readers move the caller's source past what they accept, while look-ahead works on a copy, so
// a refused token can be tried by another rule. Each caller passes its own token types, so nothing
// here depends on one language's numbering.
void skip_if_next(juce::CodeDocument::Iterator &source, juce::juce_wchar c)
{
    if (source.peekNextChar() == c)
        source.skip();
}

}  // namespace

int read_code_number(juce::CodeDocument::Iterator &source, const TokenKinds &kinds)
{
    // The toolkit's result is translated into the caller's types: "12" gives kinds.integer and
    // "1.5" kinds.floating. The -1 cannot be mistaken for a type, as the token types start at 0.
    switch (Cpp::parseNumber(source)) {
    case juce::CPlusPlusCodeTokeniser::tokenType_float:
        return kinds.floating;
    case juce::CPlusPlusCodeTokeniser::tokenType_integer:
        return kinds.integer;
    default:
        return -1;
    }
}

void skip_quoted(juce::CodeDocument::Iterator &source) { Cpp::skipQuotedString(source); }

bool read_comment(juce::CodeDocument::Iterator &source)
{
    // The second character is checked on a copy, so a "/" that starts no comment is still unread
    // when false is returned.
    juce::CodeDocument::Iterator probe(source);
    probe.skip();
    if (probe.peekNextChar() == '/') {
        source.skipToEndOfLine();
        return true;
    }
    if (probe.peekNextChar() != '*')
        return false;
    source.skip();
    source.skip();
    Cpp::skipComment(source);
    return true;
}

juce::juce_wchar next_after_blanks(const juce::CodeDocument::Iterator &source)
{
    juce::CodeDocument::Iterator probe(source);
    probe.skipWhitespace();
    return probe.peekNextChar();
}

int read_shared_token(juce::CodeDocument::Iterator &source, const TokenKinds &kinds)
{
    const juce::juce_wchar first = source.peekNextChar();
    switch (first) {
    // At the end of the document there is nothing to skip; the other cases all move at least one
    // character, so a reader that calls repeatedly keeps advancing.
    case 0:
        return kinds.error;
    case '0':
    case '1':
    case '2':
    case '3':
    case '4':
    case '5':
    case '6':
    case '7':
    case '8':
    case '9':
    case '.': {
        if (const int type = read_code_number(source, kinds); type >= 0)
            return type;
        source.skip();
        // A dot that starts no number, as in "a.b", is punctuation. A digit that starts no valid
        // number is an error of one character.
        return first == '.' ? kinds.punctuation : kinds.error;
    }
    case ',':
    case ';':
    case ':':
        source.skip();
        return kinds.punctuation;
    case '(':
    case ')':
    case '{':
    case '}':
    case '[':
    case ']':
        source.skip();
        return kinds.bracket;
    case '+':
        source.skip();
        if (const juce::juce_wchar c = source.peekNextChar(); c == '+' || c == '=')
            source.skip();
        return kinds.op;
    case '-': {
        source.skip();
        // The number is tried before the operators, so "-5" is a single number token, and "a-1"
        // reads as a and then -1. "--" and "-=" are matched only when no number follows.
        if (const int type = read_code_number(source, kinds); type >= 0)
            return type;
        if (const juce::juce_wchar c = source.peekNextChar(); c == '-' || c == '=')
            source.skip();
        return kinds.op;
    }
    case '*':
    case '%':
    case '=':
    case '!':
    case '/':
        source.skip();
        skip_if_next(source, '=');
        return kinds.op;
    case '?':
    case '~':
        source.skip();
        return kinds.op;
    case '<':
    case '>':
    case '|':
    case '&':
    case '^':
        source.skip();
        // First the doubled character, then "=", each if present: ">>=" is one token, and so are
        // ">", ">>" and ">=".
        skip_if_next(source, first);
        skip_if_next(source, '=');
        return kinds.op;
    default:
        source.skip();
        return kinds.error;
    }
}

bool is_word_of(std::u32string_view name, const WordsByLength &by_length)
{
    // The lower bound also protects the subtraction below, which is unsigned and would wrap for
    // shorter names. Table words longer than 16 characters would never match.
    if (name.size() < 2 || name.size() > 16)
        return false;
    // The length picks the row: "for" gives 3 - 2 = 1, and "function" gives 8 - 2 = 6, limited to
    // 5.
    for (std::u32string_view word : by_length[std::min<size_t>(name.size() - 2, 5)])
        if (word == name)
            return true;
    return false;
}

bool NameList::add(const juce::String &name)
{
    // The key is stored as UTF-32 so that contains() can compare it directly with the characters a
    // tokeniser has read.
    std::u32string key(reinterpret_cast<const char32_t *>(name.toUTF32().getAddress()));
    // The set decides whether the name is new. The list grows only after a successful insertion,
    // which keeps the two in step.
    if (!index.insert(std::move(key)).second)
        return false;
    list.add(name);
    return true;
}

void add_function_name(NameList &core, NameList &user, const char *name, long kind)
{
    if (!name)
        return;
    const juce::String text = juce::String::fromUTF8(name);
    // The limit counts both lists together, and a name present in both counts twice. With 4095
    // names one more is accepted; from 4096 on, names are dropped silently.
    if (text.isEmpty() || text.length() > kLongestName || core.size() + user.size() >= kMostNamesPerSyntax)
        return;
    (kind != 0 ? user : core).add(text);
}

}  // namespace vorl::views
