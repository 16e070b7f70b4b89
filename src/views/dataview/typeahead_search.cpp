// typeahead_search.cpp: the type-ahead search over a cache of upper-cased cell texts.
#include "views/dataview/typeahead_search.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstring>

namespace vorl::views::dataview {

namespace {

constexpr size_t typed_size = 64;

// The C library's upper case of every byte, read once.
const std::array<char, 256> &upper_table()
{
    static const std::array<char, 256> table = [] {
        std::array<char, 256> made{};
        for (int c = 0; c < 256; ++c)
            made[static_cast<size_t>(c)] = static_cast<char>(std::toupper(c));
        return made;
    }();
    return table;
}

// The number of leading characters the entry shares with the typed text.
size_t match_length(const char *entry, const char *typed)
{
    size_t i = 0;
    while (typed[i] && entry[i] == typed[i])
        ++i;
    return i;
}

}  // namespace

void upper_case(char *text)
{
    const std::array<char, 256> &upper = upper_table();
    for (; *text; ++text)
        *text = upper[static_cast<unsigned char>(*text)];
}

void copy_upper_case(char *out, const char *text, size_t size)
{
    const std::array<char, 256> &upper = upper_table();
    size_t i = 0;
    for (; i + 1 < size && text[i]; ++i)
        out[i] = upper[static_cast<unsigned char>(text[i])];
    out[i] = 0;
}

bool before(const NavEntry &a, const NavEntry &b)
{
    for (size_t i = 0;; ++i) {
        const int x = std::tolower(static_cast<unsigned char>(a.text[i]));
        const int y = std::tolower(static_cast<unsigned char>(b.text[i]));
        if (x != y)
            return x < y;
        if (x == 0)
            return false;
    }
}

// The search over the entries in their sorted order, one by one: each entry that matches more of the
// typed text than the best so far becomes the best; the search ends at the first entry after the best
// that matches less. Failing any match, the first entry whose first letter comes at or after the typed
// one, where the entry before it comes at or before it, is taken. Null when neither exists.
void *typeahead_search_in_order(const std::vector<NavEntry> &entries, const char *typed)
{
    const char typed_first = typed[0];
    long best = -1;
    size_t best_length = 0;
    char previous_first = 0;
    for (size_t n = 0; n < entries.size(); ++n) {
        const char *candidate = entries[n].text;
        for (size_t i = 0; typed[i]; ++i) {
            if (candidate[i] == typed[i]) {
                if (i >= best_length) {
                    best = static_cast<long>(n);
                    best_length = i + 1;
                }
                continue;
            }
            if (i < best_length && best >= 0 && best != static_cast<long>(n))
                return entries[static_cast<size_t>(best)].row;
            break;
        }
        if (n > 0 && best < 0 && candidate[0] >= typed_first && previous_first <= typed_first) {
            best = static_cast<long>(n);
            best_length = 0;
        }
        previous_first = candidate[0];
    }
    return best >= 0 ? entries[static_cast<size_t>(best)].row : nullptr;
}

// The row the ordered search finds. Entries sharing a start are neighbours in the sorted order, so when
// some entry shares at least the first letter the search ends on the first, in that order, of those
// that share the most: that one is found in a single pass without ordering the cache. Otherwise the
// answer depends on the neighbours of the typed letter, and the cache is ordered (once) and searched.
void *typeahead_search(NavCache &cache, const char *text)
{
    char typed[typed_size];
    copy_upper_case(typed, text, typed_size);
    const NavEntry *best = nullptr;
    size_t best_length = 0;
    for (const NavEntry &entry : cache.entries) {
        const size_t length = match_length(entry.text, typed);
        if (length > best_length || (length == best_length && length > 0 && before(entry, *best))) {
            best = &entry;
            best_length = length;
        }
    }
    if (best)
        return best->row;
    if (!cache.sorted) {
        std::stable_sort(cache.entries.begin(), cache.entries.end(), before);
        cache.sorted = true;
    }
    return typeahead_search_in_order(cache.entries, typed);
}

}  // namespace vorl::views::dataview
