// The order of completion proposals: the exact match first whatever was used since, then the recently
// used (most recent first), then same-case and any-case prefixes, then the rest; a winner decides the
// first name only when nothing typed or used does. Values move with their names.
#include <gtest/gtest.h>

#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

#include "kernel/object/object_test_support.h"
#include "views/box/autocompletion_order.h"
#include "vorl/hashtab.h"
#include "vorl/object.h"
#include "vorl/symbol.h"

namespace {

using vorl::views::sort2;

// Runs sort2 over a table of small lists and compares the order it leaves with the expected one.
// Each case builds a name array, a parallel value array and, where it lists them, a history table
// and a winner set. sort2 works in place, so the result is read back from the same arrays that
// went in. A case that lists no history or no winners passes null for it, which makes the absent
// inputs part of what is tested.
struct Case {
    const char *what;
    const char *prefix;
    std::vector<const char *> names;
    std::vector<std::pair<const char *, long>> history;
    std::vector<const char *> winners;
    std::vector<const char *> expected;
};

class Sort2 : public testing::Test {
protected:
    void SetUp() override { vorl::test::objects_up(); }
};

TEST_F(Sort2, OrdersByExactMatchHistoryWinnersAndCase)
{
    // In the second case "pattr" (20) leads "pak" (10) by time, the unused "pack" follows for its
    // same-case prefix, then "Pan" for its any-case one, and "plus" stays last.
    const Case cases[] = {
        {"exact match first, even before the recently used", "met", {"metro", "Met", "met", "matrix"},
         {{"metro", 50}}, {}, {"met", "metro", "Met", "matrix"}},
        {"the most recent first, then same case, any case, rest", "pa", {"pack", "Pan", "pattr", "plus", "pak"},
         {{"pak", 10}, {"pattr", 20}}, {}, {"pattr", "pak", "pack", "Pan", "plus"}},
        {"equal times: the later one first", "pa", {"pack", "pak"}, {{"pack", 5}, {"pak", 5}}, {},
         {"pak", "pack"}},
        {"a used name of the rest comes after the prefixed used ones", "pa", {"plus", "pack", "print"},
         {{"print", 9}}, {}, {"pack", "print", "plus"}},
        {"a winner leads the same-case names", "pa", {"pack", "pak", "pattr"}, {}, {"pattr"},
         {"pattr", "pack", "pak"}},
        {"a winner does not beat history", "pa", {"pack", "pattr"}, {{"pack", 3}}, {"pattr"}, {"pack", "pattr"}},
        {"any case when no same case", "PA", {"plus", "pack", "Plus"}, {}, {}, {"pack", "plus", "Plus"}},
        {"a winner of the rest when nothing begins with the prefix", "zz", {"abc", "def"}, {}, {"def"},
         {"def", "abc"}},
        {"case decides exactness", "Pack", {"pack", "Pack"}, {}, {}, {"Pack", "pack"}},
    };
    for (const Case &c : cases) {
        std::vector<symbol *> names;
        std::vector<void *> values;
        for (const char *n : c.names) {
            names.push_back(gensym(n));
            // The value is the very symbol pointer of its name, so after sorting any slot where
            // the two differ shows that they were moved apart.
            values.push_back(gensym(n));
        }
        _hashtab *history = c.history.empty() ? nullptr : hashtab_new(0);
        for (const auto &[name, time] : c.history)
            hashtab_storelong(history, gensym(name), time);
        std::unordered_set<symbol *> winners;
        for (const char *w : c.winners)
            winners.insert(gensym(w));
        sort2(c.prefix, names.data(), values.data(), static_cast<long>(names.size()), history,
              c.winners.empty() ? nullptr : &winners);
        std::vector<std::string> got;
        for (size_t i = 0; i < names.size(); ++i) {
            // Text is compared rather than symbol pointers, so a failed case prints readable
            // names.
            got.emplace_back(names[i]->name);
            EXPECT_EQ(values[i], names[i]) << c.what << ": the value moves with its name";
        }
        EXPECT_EQ(got, std::vector<std::string>(c.expected.begin(), c.expected.end())) << c.what;
        // The table belongs to the case that made it and is freed here before the next one builds
        // its own.
        if (history)
            object_free(history);
    }
}

}  // namespace
