// path_names.cpp: path names as text, without the file system: their last component, their split into
// folder and name, "." and ".." applied, their style and separator, and names escaped so that they
// can stand as one component.
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "files/path/path_text.h"
#include "vorl/path.h"

namespace {

// Takes path names apart and rewrites them purely as characters, so the files they name need not
// exist. The functions in vorl::files work on strings, while the C-style ones accept null and hand
// most text results to copy_out, which cuts them to a buffer of VORL_PATH_CHARS bytes. No state is
// kept, so the calls need no order. The plug-in name functions form a pair: one writes separators
// as numeric escapes, the other turns such escapes back into UTF-8.
constexpr size_t component_limit = 511;

bool is_separator(char c) { return c == '/' || c == ':' || c == '\\'; }

// memcpy forbids overlap, so text must not be a view into out; callers that pass a view of their
// input need a separate output buffer.
void copy_out(std::string_view text, char *out)
{
    const size_t length = std::min(text.size(), static_cast<size_t>(VORL_PATH_CHARS - 1));
    if (length)
        std::memcpy(out, text.data(), length);
    out[length] = '\0';
}

// Appends the code point as UTF-8.
void append_utf8(std::string &out, unsigned long code)
{
    // The caller keeps the code between 1 and 0x10FFFF. 0xE9, for example, takes two bytes: 0xC0 |
    // 3 and 0x80 | 0x29, which is C3 A9.
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

// A "." or ".." counts between separators or at the end, so the start of "./a" survives. Doubled
// separators alone do not count, and "a//b" comes back unchanged.
bool needs_normalizing(std::string_view text, char separator)
{
    const std::string sep(1, separator);
    if (text.find(sep + ".." + sep) != std::string_view::npos || text.find(sep + "." + sep) != std::string_view::npos)
        return true;
    const size_t last = text.rfind(separator);
    const std::string_view tail = last == std::string_view::npos ? text : text.substr(last + 1);
    return tail == "." || tail == "..";
}

}  // namespace

namespace vorl::files {

std::string normalized_path(std::string_view text, char separator)
{
    if (!needs_normalizing(text, separator))
        return std::string(text);
    // A name that starts at the root keeps the root as its first component.
    std::vector<std::string> kept;
    bool first = true;
    size_t at = 0;
    // at may equal the size: a final separator then yields one last empty component, which is
    // dropped.
    while (at <= text.size()) {
        size_t end = text.find(separator, at);
        if (end == std::string_view::npos)
            end = text.size();
        const std::string component(text.substr(at, std::min(end - at, component_limit)));
        at = end + 1;
        if (first) {
            kept.push_back(component);
            first = false;
            continue;
        }
        if (component.empty() || component == ".")
            continue;
        if (component != "..") {
            kept.push_back(component);
        } else if (kept.size() > 1) {
            // "/a/../b" keeps the empty root, takes "a" off again and ends as "/b".
            kept.pop_back();
        } else {
            // The first component is never removed. A ".." that reaches it ends the walk, and the
            // components after it are left out.
            break;
        }
    }
    std::string out = kept.front();
    for (size_t i = 1; i < kept.size(); ++i)
        out += separator + kept[i];
    // "/a/.." keeps only the empty root and gives "/"; "Disk:/a/.." gives "Disk:/".
    if (kept.size() == 1)
        out += separator;
    return out;
}

std::string last_name(std::string_view text)
{
    // One final separator is ignored: "a/b/" gives "b", but "a/b//" gives an empty name.
    if (!text.empty() && is_separator(text.back()))
        text.remove_suffix(1);
    size_t at = text.size();
    while (at > 0 && !is_separator(text[at - 1]))
        --at;
    return std::string(text.substr(at));
}

}  // namespace vorl::files

using vorl::files::last_name;

short path_namehasseparators(const char *name, short *flag)
{
    short ignored = 0;
    short &out = flag ? *flag : ignored;
    out = 0;
    if (!name)
        return 0;
    // The first separator of "./a" is a slash at index 1, which the test further down would not
    // flag.
    if (name[0] == ':' || (name[0] == '.' && (name[1] == '/' || name[1] == '\\'))) {
        out = 1;
        return 1;
    }
    const char *found = std::strpbrk(name, "/:\\");
    if (!found)
        return 0;
    // The flag stays 0 for a name such as "a/b", whose first separator is a slash inside it; "/a"
    // and "Disk:/a" set it.
    if (*found != '/' || found == name)
        out = 1;
    return 1;
}

// The kind is 1 for a leading ":" and 2 for "./" or ".\". A bare "a" and "../a" both answer 0.
short path_nameisrelative(const char *name, short *kind)
{
    short found = 0;
    if (name && name[0] == ':')
        found = 1;
    else if (name && name[0] == '.' && (name[1] == '/' || name[1] == '\\'))
        found = 2;
    if (kind)
        *kind = found;
    return found ? 1 : 0;
}

void path_namefrompathname(const char *pathname, char *name)
{
    if (!name)
        return;
    const std::string_view text = pathname ? pathname : "";
    size_t at = text.size();
    // The scan stops at index 1, so a separator at the very start does not split and "/a" stays
    // whole. Unlike path_lastname, "a/b/" gives an empty name.
    while (at > 1 && !is_separator(text[at - 1]))
        --at;
    copy_out(at > 1 ? text.substr(at) : text, name);
}

void path_finalseparator(char *text, long style)
{
    if (!text)
        return;
    const size_t length = std::strlen(text);
    // Nothing is added when the separator and the terminator would not both fit. An empty text
    // does get a separator.
    if ((length > 0 && is_separator(text[length - 1])) || length + 1 >= VORL_PATH_CHARS)
        return;
    text[length] = style == PATH_STYLE_BACKSLASH ? '\\' : style == PATH_STYLE_COLON ? ':' : '/';
    text[length + 1] = '\0';
}

void path_lastname(const char *pathname, char *name)
{
    // last_name returns a string of its own, so name may be the same buffer as pathname.
    if (name)
        copy_out(last_name(pathname ? pathname : ""), name);
}

void path_splitnames(const char *pathname, char *folder, char *name)
{
    std::string_view text = pathname ? pathname : "";
    size_t split = std::string_view::npos;
    // The last character is left out, so a final separator does not split: "a/b/" gives "a" and
    // "b". Without a split the whole text is the folder and the name is empty: "a/" gives "a" and
    // "".
    for (size_t i = 0; i + 1 < text.size(); ++i)
        if (is_separator(text[i]))
            split = i;
    std::string_view head = split == std::string_view::npos ? text : text.substr(0, split);
    std::string_view tail = split == std::string_view::npos ? std::string_view() : text.substr(split + 1);
    std::string_view &trimmed = split == std::string_view::npos ? head : tail;
    if (!trimmed.empty() && is_separator(trimmed.back()))
        trimmed.remove_suffix(1);
    if (folder)
        copy_out(head, folder);
    if (name)
        copy_out(tail, name);
}

void path_normalize(char *pathname, char separator)
{
    if (pathname && separator)
        copy_out(vorl::files::normalized_path(pathname, separator), pathname);
}

short path_getstyle(const char *pathname)
{
    const std::string_view text = pathname ? pathname : "";
    const size_t slash = text.find('/');
    const size_t colon = text.find(':');
    if (slash == std::string_view::npos && colon == std::string_view::npos)
        return -1;
    // npos is the largest value, so this also holds when there is no colon.
    if (slash < colon)
        return 3;
    const char next = colon + 1 < text.size() ? text[colon + 1] : '\0';
    // The character after the first colon decides: "Disk:/a" gives 3, "Disk:\a" gives 4 and
    // "Disk:a" gives 2.
    return next == '/' ? 3 : next == '\\' ? 4 : 2;
}

char path_getseparator(const char *pathname)
{
    for (const char *at = pathname ? pathname : ""; *at; ++at) {
        if (*at == '/' || *at == '\\')
            return *at;
        if (*at == ':')
            return at[1] == '/' ? '/' : ':';
    }
    return 0;
}

void path_sanitizeplugname(const char *name, char *out)
{
    if (!out)
        return;
    std::string text;
    // Each separator grows to five characters, its decimal character code as an escape, so a long
    // name may be cut by copy_out.
    for (const char *at = name ? name : ""; *at; ++at) {
        switch (*at) {
        case '/': text += "&#47;"; break;
        case ':': text += "&#58;"; break;
        case '\\': text += "&#92;"; break;
        default: text += *at;
        }
    }
    copy_out(text, out);
}

void path_desanitizeplugname(const char *name, char *out)
{
    if (!out)
        return;
    std::string text;
    for (const char *at = name ? name : ""; *at;) {
        // At most eight digits are read, which keeps code from overflowing even in 32 bits.
        unsigned long code = 0;
        int digits = 0;
        if (at[0] == '&' && at[1] == '#')
            while (digits < 8 && at[2 + digits] >= '0' && at[2 + digits] <= '9')
                code = code * 10 + static_cast<unsigned long>(at[2 + digits++] - '0');
        // Without digits, or with a code that is zero or beyond Unicode, the "&" is copied as
        // plain text and the scan goes on behind it.
        if (digits == 0 || code == 0 || code > 0x10FFFF) {
            text += *at++;
            continue;
        }
        append_utf8(text, code);
        const char *semicolon = std::strchr(at, ';');
        // "A&#47;B" continues at "B", after the semicolon. With no semicolon left, the scan ends
        // here.
        at = semicolon ? semicolon + 1 : at + std::strlen(at);
    }
    copy_out(text, out);
}
