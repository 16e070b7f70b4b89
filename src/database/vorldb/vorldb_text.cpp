// vorldb_text.cpp: the texts the harvests write into the file database: appending with white space
// collapsed and double quotes made single (descriptions, full and filter texts), trimming, the text of an
// HTML page, and tags rid of package and product words.
#include "database/vorldb/vorldb_text.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <cstring>
#include <string>
#include <string_view>

#include "vorl/charset.h"

namespace vorl::database {
namespace {

bool collapsed_space(char c) { return c == '\t' || c == '\n' || c == '\r' || c == ' '; }

bool is_space(char c) { return charset_isspace(static_cast<unsigned char>(c)) != 0; }

// Whether the text at p begins with the prefix, compared without regard to case.
bool begins_nocase(std::string_view text, std::string_view prefix)
{
    if (text.size() < prefix.size())
        return false;
    for (size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) != std::tolower(static_cast<unsigned char>(prefix[i])))
            return false;
    return true;
}

std::string lowered(std::string_view text, size_t limit)
{
    std::string out(text.substr(0, limit));
    for (char &c : out)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// The position after the next ">" from p, or the end.
size_t after_tag(std::string_view html, size_t p)
{
    const size_t close = html.find('>', p);
    return close == std::string_view::npos ? html.size() : close + 1;
}

// Where the end tags are: an occurrence of a pattern right after "/". The page is read forward only, so
// the last end tag found for each pattern is remembered and no part of the page is searched twice for
// the same pattern: the whole removal stays linear in the page's length.
class EndTags {
public:
    explicit EndTags(std::string_view html) : html_(html) {}

    // The position after the element that opens at p, or after its opening tag when no end tag follows.
    size_t after_element(size_t p, std::string_view pattern)
    {
        const std::string key = "/" + std::string(pattern);
        auto [found, made] = next_.try_emplace(key, 0);
        if (made || (found->second != std::string_view::npos && found->second + 1 < p))
            found->second = html_.find(key, made ? (p ? p - 1 : 0) : std::max(p - 1, found->second + 1));
        if (found->second == std::string_view::npos)
            return after_tag(html_, p);
        return after_tag(html_, found->second + 1);
    }

private:
    std::string_view html_;
    std::map<std::string, size_t> next_;  // the "/" of the last end tag found, npos when there is none
};

}  // namespace

void append_collapsed(std::string &target, std::string_view source, size_t limit)
{
    if (!target.empty()) {
        if (target.size() >= limit)
            return;
        target += ' ';
    }
    bool in_run = false;
    for (char c : source) {
        if (target.size() >= limit)
            break;
        if (collapsed_space(c)) {
            if (!in_run)
                target += ' ';
            in_run = true;
            continue;
        }
        in_run = false;
        target += c == '"' ? '\'' : c;
    }
}

std::string trimmed(std::string_view text)
{
    const auto edge = [](char c) { return c == '\t' || c == '\n' || c == ' '; };
    size_t begin = 0;
    size_t end = text.size();
    while (begin < end && edge(text[begin]))
        ++begin;
    while (end > begin && edge(text[end - 1]))
        --end;
    std::string out(text.substr(begin, end - begin));
    for (char &c : out)
        if (c == '"')
            c = '\'';
    return out;
}

std::string remove_html(std::string_view html)
{
    std::string out;
    out.reserve(html.size());
    EndTags ends(html);
    bool spacing = true;  // the input's beginning counts as white space already written
    size_t p = 0;
    while (p < html.size()) {
        const char c = html[p];
        if (c != '<') {
            if (is_space(c)) {
                if (!spacing)
                    out += ' ';
                spacing = true;
            } else {
                out += c;
                spacing = false;
            }
            ++p;
            continue;
        }
        const std::string_view rest = html.substr(p);
        if (rest.starts_with("<h3 class=\"")) {
            p = after_tag(html, p);
        } else if (rest.starts_with("<a class=\"open_help\">")) {
            p = ends.after_element(p, "a");
        } else if (rest.starts_with("<span")) {
            const bool kept = rest.starts_with("<span class=\"messagename\"") ||
                              rest.starts_with("<span class=\"objectarg\"") || rest.starts_with("<span class=\"attrname\"");
            p = kept ? after_tag(html, p) : ends.after_element(p, "span");
        } else if (rest.starts_with("<table")) {
            p = ends.after_element(p, "table");
        } else if (rest.size() > 1 && rest[1] == 'h' && !begins_nocase(rest.substr(1), "html")) {
            size_t name_end = 1;
            while (name_end < rest.size() && !is_space(rest[name_end]) && rest[name_end] != '>')
                ++name_end;
            p = ends.after_element(p, rest.substr(1, name_end - 1));
        } else {
            p = after_tag(html, p);
        }
    }
    return out;
}

const char *vorldb_strippackagetags(const char *tag, const char *package)
{
    if (!tag || !tag[0])
        return nullptr;
    const std::string lower = lowered(tag, 4095);
    const auto rest_after = [&](size_t words) -> const char * {
        const char *left = tag + words;
        while (*left && is_space(*left))
            ++left;
        return *left ? left : nullptr;
    };
    if (package && package[0]) {
        const std::string name = lowered(package, 511);
        if (lower == name)
            return nullptr;
        if (lower.starts_with(name))
            return rest_after(name.size());
        for (const char *word : {"qzm", "vorl", "pallox", "vorl for zarn", "kvx", "trox", "joxa"})
            if (lower == word)
                return nullptr;
        return tag;
    }
    if (lower.starts_with("vorl for zarn"))
        return rest_after(std::strlen("vorl for zarn"));
    for (const char *word : {"vorl", "qzm", "pallox", "kvx", "trox", "joxa"})
        if (lower.starts_with(word))
            return rest_after(std::strlen(word));
    return tag;
}

}  // namespace vorl::database

void vorldb_appendtostring(const char *src, char *dst, unsigned size)
{
    if (!src || !dst || size == 0)
        return;
    std::string text = dst;
    vorl::database::append_collapsed(text, src, size - 1);
    std::memcpy(dst, text.c_str(), text.size() + 1);
}
