// clipboard_text.cpp: reading the clipboard's text: its kind, its object count and its copy text, and
// the check that older patcher text only speaks to the patcher being built.
#include "patcher/editing/clipboard_text.h"

#include <array>
#include <cstdio>
#include <cstdlib>

#include "vorl/compression.h"
#include "vorl/symbol.h"

namespace vorl::patcher {

namespace {

// These markers are matched byte for byte, single blanks included; the same words spaced
// differently are not found.
constexpr std::string_view kMarker = "vorl v2;";
constexpr std::string_view kCopyCount = "window clipboard copycount";
constexpr std::string_view kCopyText = "window clipboard copytext";
// The JSON writer puts a blank between a key and its colon.
constexpr std::string_view kBoxKey = "\"box\" :";
// Default patcher size of the older form's wrapper line.
constexpr int kDefaultWidth = 640;
constexpr int kDefaultHeight = 480;

bool is_blank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

// Returns a view into the caller's text, which must outlive it. Only leading blanks go; text of
// nothing but blanks gives an empty view.
std::string_view trimmed(std::string_view text)
{
    size_t at = 0;
    while (at < text.size() && is_blank(text[at]))
        ++at;
    return text.substr(at);
}

bool contains(std::string_view text, std::string_view what) { return text.find(what) != std::string_view::npos; }

// Past the end of the JSON object the text begins with, npos when it does not end inside the text.
size_t skip_object(std::string_view text)
{
    // Braces inside strings must not count. For {"a":"}"} the string is stepped over whole, the
    // last brace brings the depth back to 0 and the answer is 9, the length of the object.
    long depth = 0;
    for (size_t at = 0; at < text.size(); ++at) {
        const char c = text[at];
        if (c == '"') {
            // A backslash takes the character after it along, so an escaped quote does not end the
            // string.
            while (++at < text.size() && text[at] != '"')
                at += text[at] == '\\';
            if (at >= text.size())
                return std::string_view::npos;
        } else if (c == '{') {
            ++depth;
        } else if (c == '}' && --depth == 0) {
            return at + 1;
        }
    }
    return std::string_view::npos;
}

// Answers 0, 1 or 2, where 2 stands for two or more. The first box is skipped as a whole, so boxes
// of a patcher nested inside it are not mistaken for a second one.
long json_objectcount(std::string_view text)
{
    const size_t first = text.find(kBoxKey);
    if (first == std::string_view::npos)
        return 0;
    const size_t open = text.find('{', first + kBoxKey.size());
    if (open == std::string_view::npos)
        return 1;
    // The result counts from the opening brace, hence open + end below. A box cut off before its
    // closing brace still counts as one.
    const size_t end = skip_object(text.substr(open));
    if (end == std::string_view::npos)
        return 1;
    return contains(text.substr(open + end), kBoxKey) ? 2 : 1;
}

long oldform_objectcount(std::string_view text)
{
    // A count written into the text wins over counting lines and is brought into 0 to 2: " 5;"
    // gives 2 and a negative number 0. Only 32 characters are copied, as strtol needs a string
    // ending in zero and the text may be long.
    if (const size_t at = text.find(kCopyCount); at != std::string_view::npos) {
        const std::string number(trimmed(text.substr(at + kCopyCount.size()).substr(0, 32)));
        const long count = std::strtol(number.c_str(), nullptr, 10);
        return count < 0 ? 0 : count > 2 ? 2 : count;
    }
    // "#P" lines starting with these words describe fonts, connections or the end of a patcher
    // instead of an object. Each begins with a blank because the comparison starts right after
    // "#P".
    static constexpr std::array<std::string_view, 6> not_objects = {
        " window setfont", " connect", " pop", " fasten", " objectname", " window linecount"};
    long count = 0;
    for (size_t at = text.find("#P"); at != std::string_view::npos; at = text.find("#P", at + 2)) {
        const std::string_view rest = text.substr(at + 2);
        bool object = true;
        for (std::string_view word : not_objects)
            object = object && rest.substr(0, word.size()) != word;
        // Nothing above 2 is told apart, so the search can stop there.
        if (object && ++count == 2)
            break;
    }
    return count;
}

}  // namespace

// Judged by the first characters after any blanks, so a marker further on does not make plain text
// count as the older form.
bool clipboard_is_oldform(std::string_view text)
{
    text = trimmed(text);
    if (text.empty() || static_cast<unsigned char>(text.front()) >= 0x80)
        return false;
    return text.starts_with(kMarker) || text.starts_with("#P") || text.starts_with("#N");
}

// Answers 1 for a patcher, 2 for attributes and 0 for anything else. The keys are searched, not
// parsed, and "boxes" goes first, so text holding both keys is a patcher.
long clipboard_json_kind(std::string_view text)
{
    if (trimmed(text).starts_with('{')) {
        if (contains(text, "\"boxes\""))
            return 1;
        if (contains(text, "\"attributes\""))
            return 2;
    }
    // Compressed JSON is taken for a patcher without being unpacked.
    return compression_istextcompressedjson(text.data(), static_cast<long>(text.size())) ? 1 : 0;
}

// The text bit is set in each answer, and at most one more says what kind of text it is; callers
// wanting the special kinds have to test those first.
long clipboard_text_datatypes(std::string_view text)
{
    if (clipboard_is_oldform(text))
        return CLIPBOARD_TEXT | CLIPBOARD_OLDFORM;
    switch (clipboard_json_kind(text)) {
    case 1:
        return CLIPBOARD_TEXT | CLIPBOARD_PATCHER;
    case 2:
        return CLIPBOARD_TEXT | CLIPBOARD_ATTRIBUTES;
    default:
        return CLIPBOARD_TEXT;
    }
}

long clipboard_text_objectcount(std::string_view text)
{
    if (clipboard_json_kind(text) == 1)
        return trimmed(text).starts_with('{') ? json_objectcount(text) : 0;  // compressed: not looked into
    return clipboard_is_oldform(text) ? oldform_objectcount(text) : 0;
}

std::optional<std::string> clipboard_copytext(std::string_view text)
{
    if (!clipboard_is_oldform(text) || clipboard_json_kind(text) != 0)
        return std::nullopt;
    const size_t marker = text.find(kCopyText);
    // The copy text follows the marker and one blank; a marker at the very end has none.
    if (marker == std::string_view::npos || marker + kCopyText.size() + 1 > text.size())
        return std::nullopt;
    std::string_view copy = text.substr(marker + kCopyText.size() + 1);
    // Without "#E" the find gives npos and the whole rest is kept. For a rest of "abc"#E, what
    // remains after the two quote tests is abc.
    copy = copy.substr(0, copy.find("#E"));
    if (copy.starts_with('"'))
        copy.remove_prefix(1);
    if (copy.ends_with('"'))
        copy.remove_suffix(1);
    return std::string(copy);
}

// Text already marked comes back unchanged, so wrapping twice does no harm.
std::string clipboard_wrapped_patcher(std::string_view text)
{
    if (contains(text, kMarker))
        return std::string(text);
    char header[96];
    // The last two numbers are the right and bottom edges, the default size moved by the origin of
    // 100: the line reads "#N vpatcher 100 100 740 580;". The "#P pop;" added after the text
    // closes the patcher opened here.
    std::snprintf(header, sizeof header, "vorl v2;\r#N vpatcher %d %d %d %d;\r", 100, 100, kDefaultWidth + 100,
                  kDefaultHeight + 100);
    std::string wrapped = header;
    wrapped.append(text);
    wrapped.append("#P pop;\r");
    return wrapped;
}

// Looks at the receiver of every message in the buffer and fails at the first one not allowed.
bool clipboard_oldform_is_patcher_only(binbuf *b)
{
    static symbol *const allowed[] = {gensym("#N"), gensym("#P"), gensym("#X")};
    static symbol *const vorl = gensym("vorl");
    static symbol *const v2 = gensym("v2");
    long type_index = 0, value_offset = 0;
    atom a{};
    // Three atoms are enough: the first is the receiver, the second is checked for "v2", and a
    // third shows that a marker line is too long, so "vorl v2 x;" is refused.
    std::array<atom, 3> head{};
    size_t length = 0;  // atoms of the current message seen so far, up to three
    auto message_ok = [&] {
        // An empty message, as between two semicolons or after the last one, has no receiver and
        // passes.
        if (length == 0)
            return true;
        if (atom_gettype(&head[0]) != AT_SYMBOL)
            return false;
        symbol *receiver = atom_getsym(&head[0]);
        // The marker line "vorl v2;" names the form and is the one message allowed elsewhere.
        if (receiver == vorl)
            return length == 2 && atom_gettype(&head[1]) == AT_SYMBOL && atom_getsym(&head[1]) == v2;
        for (symbol *s : allowed)
            if (receiver == s)
                return true;
        return false;
    };
    while (binbuf_getatom(b, &type_index, &value_offset, &a) == 0) {
        if (atom_gettype(&a) == AT_SEMICOLON) {
            if (!message_ok())
                return false;
            length = 0;
        } else if (length < head.size()) {
            head[length++] = a;
        } else {
            length = head.size();
        }
    }
    // The last message may lack its semicolon and would otherwise go unchecked.
    return message_ok();
}

}  // namespace vorl::patcher
