// dictobj_keycolon.cpp: the key-colon syntax ("a: 1 b: hello c: 1 2 3 d: { e: 1 } f:") turned into
// JSON text for the JSON reader: words separated by spaces, colons and braces, quoted text kept whole,
// numbers left bare, nested brace groups converted the same way.
#include <cctype>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "objects/dictobj/dictobj_internal.h"
#include "vorl/atomprint.h"
#include "vorl/sysmem.h"

namespace {

// A word, or a lone "{", "}" or ":". quoted records that the word stood in quotes, so that a
// quoted 5 stays a string and a quoted brace never acts as structure.
struct Token {
    std::string text;
    bool quoted = false;
};

bool is_mark(const std::string &s) { return s == "{" || s == "}" || s == ":"; }

// Splits the text in one pass. Only the space separates words; a tab or line break becomes part of
// the word around it. Runs of spaces yield no empty tokens, but a quoted empty string does yield
// one.
std::vector<Token> tokens_of(const std::string &text)
{
    std::vector<Token> tokens;
    std::string word;
    bool in_quote = false;
    auto add_word = [&] {
        if (!word.empty())
            tokens.push_back({word});
        word.clear();
    };
    auto add_quoted = [&] {
        // A quoted mark keeps its quotes inside the token's text, so comparing it with a bare mark
        // fails and the converter writes it out unchanged.
        tokens.push_back({is_mark(word) ? "\"" + word + "\"" : word, true});
        word.clear();
        in_quote = false;
    };
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (in_quote) {
            if (c == '"') {
                add_quoted();
            } else if (c == ':' && i + 1 < text.size() && text[i + 1] == '"') {
                // A colon just before the closing quote ends the word and counts as the separator:
                // "size:" 5 gives size, a colon and 5. The skipped character is that closing
                // quote, which would otherwise open a new quoted word.
                add_quoted();
                tokens.push_back({":"});
                ++i;
            } else {
                word += c;
            }
        } else if (c == ' ') {
            add_word();
        } else if (c == ':' || c == '{' || c == '}') {
            add_word();
            tokens.push_back({std::string(1, c)});
        } else if (c == '"') {
            add_word();
            in_quote = true;
        } else {
            word += c;
        }
    }
    // Quoted text left open runs to the end of the input and still counts as quoted.
    if (!word.empty())
        tokens.push_back({word, in_quote});
    return tokens;
}

bool in_quotes(const std::string &s) { return s.size() >= 2 && s.front() == '"' && s.back() == '"'; }
bool bare_mark(const Token &t, const char *mark) { return !t.quoted && t.text == mark; }

// A lone value: digits with at most one "." and a leading "-" on a longer token.
bool number_shaped(const std::string &s)
{
    // So "-5", "3." and ".5" are numbers, while "-", "1.2.3" and "1e5" become strings.
    bool dot = false;
    bool digit = false;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const char c = s[i];
        if (std::isdigit(static_cast<unsigned char>(c)))
            digit = true;
        else if (c == '.' && !dot)
            dot = true;
        else if (!(c == '-' && i == 0 && s.size() > 1))
            return false;
    }
    return digit;
}

// An element of a list: an integer, or a number with a point that "%f" reads whole; a hexadecimal
// letter right after the leading digits makes it text.
bool element_is_number(const std::string &s)
{
    // An empty string is harmless here: s[0] is then the terminator, i equals the size, and the
    // result is false.
    std::size_t i = s[0] == '-' ? 1 : 0;
    while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i])))
        ++i;
    const std::size_t first_digit = s[0] == '-' ? 1 : 0;
    if (i == s.size())
        return i > first_digit;
    // "1e5" stops at the e and is text, but "1.5e3" stops at the point and is read whole below, so
    // a list takes it as a number where a lone value would not.
    if (std::isxdigit(static_cast<unsigned char>(s[i])))
        return false;
    float f = 0;
    int used = 0;
    return s.find('.') != std::string::npos && s.find_first_of(" \"") == std::string::npos &&
           std::sscanf(s.c_str(), "%f%n", &f, &used) == 1 && static_cast<std::size_t>(used) == s.size();
}

// Adds the quotes and nothing else: backslashes in the text pass through as they are.
void quote_into(std::string &out, const std::string &s)
{
    out += '"';
    out += s;
    out += '"';
}

class Converter {
public:
    explicit Converter(std::string &out) : out_(out) {}

    // Appends one JSON object to out_. The colons outside nested groups are found first; each
    // takes the token before it as key and the tokens up to the next key as values. Tokens before
    // the first key are dropped. On false, out_ may hold a partial object.
    bool convert(const std::vector<Token> &tokens, bool strict, int depth)
    {
        if (depth > vorl::dictobj::max_depth) {
            vorl::dictobj::post_too_deep(nullptr, "dictionary text");
            return false;
        }
        std::vector<std::size_t> colons;
        int nesting = 0;
        for (std::size_t i = 0; i < tokens.size(); ++i) {
            // A brace at the very start is not counted, so the colons in "{ a: 1 }" are still
            // top-level ones. Nested groups arrive here with their braces on and rely on this.
            if (bare_mark(tokens[i], "{") && i > 0)
                ++nesting;
            else if (bare_mark(tokens[i], "}") && nesting > 0)
                --nesting;
            else if (bare_mark(tokens[i], ":") && nesting == 0)
                colons.push_back(i);
        }
        if (strict && colons.empty())
            return false;
        out_ += "{\n";
        bool wrote = false;
        for (std::size_t c = 0; c < colons.size(); ++c) {
            const std::size_t at = colons[c];
            // A colon with nothing before it has no key.
            if (at == 0)
                continue;
            // The token before the next colon is the next key, hence the -1: in "a: 1 b: hello"
            // the colons are tokens 1 and 4, so a takes token 2 alone. The max keeps the range
            // from running backwards when two colons touch.
            const std::size_t end = c + 1 < colons.size() ? std::max(colons[c + 1] - 1, at + 1) : tokens.size();
            out_ += '\t';
            quote_into(out_, tokens[at - 1].text);
            out_ += " : ";
            if (!entry(std::vector<Token>(tokens.begin() + at + 1, tokens.begin() + end), depth))
                return false;
            wrote = true;
        }
        // Each entry ends in a two-character separator, ",\n" or ", ", and the last one is cut
        // here. Without an entry the cut would remove the opening brace.
        if (wrote)
            out_.resize(out_.size() - 2);
        out_ += "\n}\n";
        return true;
    }

private:
    // Writes the value of one key and its separator: a lone token as a scalar, a single brace
    // group as an object, several tokens as a list, none as "*".
    bool entry(std::vector<Token> values, int depth)
    {
        if (values.size() == 1) {
            const Token &v = values[0];
            if (in_quotes(v.text) || (!v.quoted && number_shaped(v.text)))
                out_ += v.text;
            else
                quote_into(out_, v.text);
            out_ += ",\n";
            return true;
        }
        if (values.size() > 1 && one_brace_group(values))
            return nested(values, depth);
        // Closing braces left over from an enclosing group, as the last token of "{ a: 1 }", are
        // not values.
        while (!values.empty() && bare_mark(values.back(), "}"))
            values.pop_back();
        if (values.empty()) {
            out_ += "\"*\",\n";
            return true;
        }
        const bool list = values.size() > 1;
        if (list)
            out_ += "[ ";
        for (const Token &v : values) {
            out_ += '\t';
            if (in_quotes(v.text) || (!v.quoted && element_is_number(v.text)))
                out_ += v.text;
            else
                quote_into(out_, v.text);
            out_ += ", ";
        }
        // Drops the ", " after the last element: "1 2 3" becomes "[ 1, 2, 3 ]", with a tab before
        // each number.
        out_.resize(out_.size() - 2);
        out_ += list ? " ],\n" : " ,\n";
        return true;
    }

    // True when the values are one group from first to last token. Groups inside it do not count,
    // as they open at a nesting above 0; "{ a: 1 } { b: 2 }" counts two and is refused.
    static bool one_brace_group(const std::vector<Token> &values)
    {
        if (!bare_mark(values.front(), "{") || !bare_mark(values.back(), "}"))
            return false;
        int nesting = 0;
        int groups = 0;
        for (const Token &v : values) {
            if (bare_mark(v, "{")) {
                groups += nesting == 0;
                ++nesting;
            } else if (bare_mark(v, "}") && nesting > 0) {
                --nesting;
            }
        }
        return groups == 1;
    }

    // A brace group is a dictionary of its own: its text, every quoted word kept in quotes, is
    // converted leniently.
    bool nested(const std::vector<Token> &values, int depth)
    {
        std::string inner;
        for (const Token &v : values) {
            if (!inner.empty())
                inner += ' ';
            if ((v.quoted || v.text.find(' ') != std::string::npos) && !in_quotes(v.text))
                quote_into(inner, v.text);
            else
                inner += v.text;
        }
        // The rebuilt text is split again, so the quotes put back above are what keeps "5" a
        // string at every level. The depth grows by one per group, which bounds the recursion.
        if (!convert(tokens_of(inner), false, depth + 1))
            return false;
        out_ += ", ";
        return true;
    }

    // Shared by all levels: a nested group appends straight after its key. The string must outlive
    // the converter.
    std::string &out_;
};

}  // namespace

namespace vorl::dictobj {

// Strictness applies to the outermost level only. Leniently, text without a colon gives an empty
// object. After a failure json may hold partial text and must not be used.
vorl_err jsonfromstring_validate(std::string &json, const std::string &text, bool strict)
{
    json.clear();
    json.reserve(2048);
    Converter converter(json);
    return converter.convert(tokens_of(text), strict, 0) ? VORL_ERR_NONE : VORL_ERR_GENERIC;
}

// Returns an empty string when the atoms cannot be written. The quotes around numeric-looking
// symbols are what lets the converter tell the symbol 5 from the number 5.
std::string atoms_as_text(long count, const atom *atoms)
{
    long size = 0;
    char *text = nullptr;
    if (atom_gettext(count, atoms, &size, &text, ATOMTEXT_NO_ESCAPE | ATOMTEXT_QUOTE_NUMERIC) != VORL_ERR_NONE || !text)
        return {};
    std::string result(text);
    sysmem_freeptr(text);
    return result;
}

}  // namespace vorl::dictobj

// On success the caller owns the block in *json, to be freed with sysmem_freeptr; *length leaves
// out the terminator. On failure *length is not touched.
vorl_err dictobj_jsonfromstring(long *length, char **json, const char *text)
{
    if (!length || !json || !text)
        return VORL_ERR_GENERIC;
    std::string converted;
    if (vorl::dictobj::jsonfromstring_validate(converted, text, false) != VORL_ERR_NONE)
        return VORL_ERR_GENERIC;
    *json = static_cast<char *>(sysmem_newptr(static_cast<long>(converted.size() + 1)));
    if (!*json)
        return VORL_ERR_GENERIC;
    std::memcpy(*json, converted.c_str(), converted.size() + 1);
    *length = static_cast<long>(converted.size());
    return VORL_ERR_NONE;
}
