// search_tokenize.cpp: a search text made a list of tokens. Operator words (AND, OR, NOT in capitals)
// and a pending keyword apply to what follows; a group of one token is replaced by that token; groups
// left open at the end are closed, and a stray ")" is ignored. A keyword keeps at most 255 characters
// and a value 2,047: what stands beyond is read past and dropped.
#include <cstring>
#include <string>
#include <string_view>
#include <utility>

#include "database/search/unibrowser_search.h"
#include "vorl/linklist.h"
#include "vorl/object.h"

namespace {

// Both limits count bytes and leave out the closing zero.
constexpr size_t kKeywordChars = 255;
constexpr size_t kValueChars = 2047;

bool is_white(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

// Reads the text from left to right in one pass. The keyword and the marks are pending state: they
// wait until a value uses them up.
struct Tokenizer {
    std::string_view text;
    size_t at = 0;
    _linklist *top = nullptr;
    // The innermost open group, or null at the top level; parent pointers lead back outwards.
    t_searchterm_token *group = nullptr;
    std::string keyword;
    bool has_keyword = false;
    bool mark_not = false, mark_and = false, mark_or = false;

    // Gives zero past the end, so callers can compare characters without checking the length
    // first.
    char here() const { return at < text.size() ? text[at] : '\0'; }
    bool at_end() const { return at >= text.size() || text[at] == '\0'; }

    t_searchterm_flags marks() const
    {
        // Several marks can be pending, but a token stores one flag, and NOT comes first: "a AND
        // NOT b" marks b as NOT, which the translation writes as AND NOT.
        return mark_not   ? SEARCHTERM_FLAGS_NOT
               : mark_and ? SEARCHTERM_FLAGS_AND
               : mark_or  ? SEARCHTERM_FLAGS_OR
                          : SEARCHTERM_FLAGS_NONE;
    }
    _linklist *current_list() const { return group ? group->value.children : top; }

    // A run of characters other than "(", ")", ":" and space, then ":", blanks and something not blank.
    bool read_keyword()
    {
        size_t end = at;
        while (end < text.size() && text[end] && !std::strchr("():", text[end]) && text[end] != ' ')
            ++end;
        if (end == at || end >= text.size() || text[end] != ':')
            return false;
        // Only a look ahead: a colon with nothing after it makes no keyword, and "kind:" at the
        // end of the text is then read as a plain value.
        size_t after = end + 1;
        while (after < text.size() && is_white(text[after]))
            ++after;
        if (after >= text.size() || !text[after])
            return false;
        keyword = std::string(text.substr(at, std::min(end - at, kKeywordChars)));
        has_keyword = true;
        // Moves past the whole word even when the keyword was cut. Blanks after the colon are left
        // to the main loop, so "kind: patcher" works like "kind:patcher".
        at = end + 1;
        return true;
    }

    bool read_operator()
    {
        for (const auto &[word, mark] : {std::pair<std::string_view, bool *>{"AND", &mark_and},
                                         std::pair<std::string_view, bool *>{"OR", &mark_or},
                                         std::pair<std::string_view, bool *>{"NOT", &mark_not}}) {
            if (text.substr(at, word.size()) != word)
                continue;
            const size_t next = at + word.size();
            // The word must end here, at a blank or before "(": "NOT(a)" holds an operator,
            // "ORbit" is a value.
            if (next < text.size() && text[next] && !is_white(text[next]) && text[next] != '(')
                continue;
            *mark = true;
            at = next;
            return true;
        }
        return false;
    }

    // The pending keyword is not cleared, so the first term inside takes it as well. In
    // kind:(patcher) the term thus keeps its keyword when the group gives way to it.
    void open_group()
    {
        t_searchterm_token *made = searchterm_token_new(SEARCHTERM_TOKENTYPE_GROUP, group,
                                                        has_keyword ? keyword.c_str() : nullptr, nullptr, marks());
        if (!made)
            return;
        // Has to come before the group becomes current, because current_list would otherwise
        // return the new group's own list.
        linklist_append(current_list(), made);
        group = made;
    }

    // A group of one child gives its place to the child.
    void close_group()
    {
        t_searchterm_token *closing = group;
        // Stepping out first makes current_list, used below, the list that holds the closing
        // group. The caller must make sure that a group is open.
        group = closing->parent;
        if (linklist_getsize(closing->value.children) != 1)
            return;
        auto *child = static_cast<t_searchterm_token *>(linklist_getindex(closing->value.children, 0));
        // The child is taken out of the list before the group is freed, as freeing the group would
        // free the child with it.
        linklist_chuckindex(closing->value.children, 0);
        child->parent = closing->parent;
        _linklist *holder = current_list();
        // Puts the child at the group's position, so the order of the terms does not change.
        linklist_substitute(holder, closing, child);
        object_free(closing);
    }

    void read_value()
    {
        std::string value;
        if (here() == '"') {
            ++at;
            // Blanks, colons and parentheses inside the quotes belong to the value. Without a
            // closing quote the value runs to the end of the text.
            const size_t close = text.find('"', at);
            const size_t end = close == std::string_view::npos ? text.size() : close;
            value = std::string(text.substr(at, end - at));
            at = close == std::string_view::npos ? text.size() : close + 1;
        } else {
            const size_t start = at;
            while (!at_end() && !is_white(here()) && here() != '(' && here() != ')')
                ++at;
            value = std::string(text.substr(start, at - start));
        }
        if (const size_t zero = value.find('\0'); zero != std::string::npos)
            value.resize(zero);
        // The position has already moved past the whole value, so the part cut off is not read as
        // another term.
        if (value.size() > kValueChars)
            value.resize(kValueChars);
        // An empty pair of quotes makes no token, yet the pending keyword and marks are cleared
        // below, so they do not pass to the next value.
        if (t_searchterm_token *term = searchterm_token_new(
                SEARCHTERM_TOKENTYPE_TERM, group, has_keyword ? keyword.c_str() : nullptr, value.c_str(), marks()))
            linklist_append(current_list(), term);
        has_keyword = false;
        keyword.clear();
        mark_not = mark_and = mark_or = false;
    }

    void run()
    {
        while (!at_end()) {
            while (!at_end() && is_white(here()))
                ++at;
            if (at_end())
                break;
            // While a keyword is pending no second one is read, so "path:C:/x" gives the keyword
            // "path" and the value "C:/x".
            if (!has_keyword && read_keyword())
                continue;
            if (read_operator())
                continue;
            if (here() == '(') {
                open_group();
                ++at;
            } else if (here() == ')') {
                if (group)
                    close_group();
                // Steps over the parenthesis even when no group is open; otherwise the loop would
                // stay on it forever.
                ++at;
            } else {
                read_value();
            }
        }
        // Uses the same closing step as ")", so "(a" also ends as the single term a.
        while (group)
            close_group();
    }
};

}  // namespace

_linklist *unibrowser_search_searchstring_to_tokenlist(const char *text)
{
    Tokenizer tokenizer;
    tokenizer.top = linklist_new();
    if (!text)
        return tokenizer.top;
    // A view without a copy: the text has to stay valid until run returns, but not longer, since
    // the tokens keep copies.
    tokenizer.text = text;
    tokenizer.run();
    return tokenizer.top;
}
