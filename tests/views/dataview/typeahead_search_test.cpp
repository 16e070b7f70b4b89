// The type-ahead search without ordering the cache finds what the search over the ordered cache
// finds: checked over many small random caches whose texts share starts and mix letters of both
// cases with the signs that sort differently with and without case.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <string>

#include "views/dataview/typeahead_search.h"

namespace vorl::views::dataview {
namespace {

std::string random_text(std::mt19937 &random, size_t longest)
{
    static const char letters[] = "abAB_[`1";
    std::uniform_int_distribution<size_t> length(0, longest);
    std::uniform_int_distribution<size_t> letter(0, sizeof letters - 2);
    std::string text(length(random), ' ');
    for (char &c : text)
        c = letters[letter(random)];
    return text;
}

TEST(TypeAheadSearch, FindsWhatTheOrderedSearchFinds)
{
    std::mt19937 random(11);
    for (int round = 0; round < 3000; ++round) {
        NavCache cache;
        const int count = std::uniform_int_distribution<int>(0, 12)(random);
        for (int i = 0; i < count; ++i) {
            NavEntry entry{};
            std::strncpy(entry.text, random_text(random, 4).c_str(), sizeof entry.text - 1);
            upper_case(entry.text);
            entry.row = reinterpret_cast<void *>(static_cast<long>(i + 1));
            cache.entries.push_back(entry);
        }
        std::string typed = random_text(random, 3);
        if (typed.empty())
            typed = "a";
        std::vector<NavEntry> ordered = cache.entries;
        std::stable_sort(ordered.begin(), ordered.end(), before);
        std::string upper = typed;
        upper_case(upper.data());
        void *expected = typeahead_search_in_order(ordered, upper.c_str());
        EXPECT_EQ(typeahead_search(cache, typed.c_str()), expected) << "typed " << typed << " round " << round;
    }
}

}  // namespace
}  // namespace vorl::views::dataview
