// A view table answers as a plain map would through any run of additions, replacements and removals:
// removals inside runs of neighbouring slots, runs that wrap round the end of the slots, growth past
// several sizes, and keys whose addresses share their low bits.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <unordered_map>

#include "views/canvas/view_table.h"

namespace {

using vorl::views::SelectableComponent;
using vorl::views::ViewTable;

const object *key_at(uintptr_t address) { return reinterpret_cast<const object *>(address); }
SelectableComponent *view_at(uintptr_t n) { return reinterpret_cast<SelectableComponent *>(n); }

TEST(ViewTable, AnswersAsAMapThroughEveryRunOfChanges)
{
    struct Case {
        const char *what;
        int keys;         // how many different keys the run uses
        uintptr_t apart;  // the distance between neighbouring keys' addresses
        int steps;
        int eraseOneIn;  // the share of steps that remove a key
        unsigned seed;
    };
    const Case cases[] = {
        {"few keys in few slots, often removed", 12, 16, 4000, 2, 1},
        {"few keys a page apart", 12, 4096, 4000, 2, 2},
        {"keys eight bytes apart", 40, 8, 6000, 3, 3},
        {"growing to thousands, rarely removed", 3000, 48, 12000, 8, 4},
        {"thousands of keys a page apart, half removed", 2000, 4096, 12000, 2, 5},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        ViewTable table;
        std::unordered_map<const object *, SelectableComponent *> expected;
        std::mt19937 random(c.seed);
        std::uniform_int_distribution<int> pick(1, c.keys);
        for (int step = 0; step < c.steps; ++step) {
            const object *key = key_at(0x10000 + static_cast<uintptr_t>(pick(random)) * c.apart);
            if (static_cast<int>(random() % static_cast<unsigned>(c.eraseOneIn)) == 0) {
                table.erase(key);
                expected.erase(key);
            } else {
                SelectableComponent *view = view_at(static_cast<uintptr_t>(step) + 1);
                table.set(key, view);
                expected[key] = view;
            }
            ASSERT_EQ(table.size(), expected.size()) << "step " << step;
            // Every key of the pool, present or not, every so often and at the end.
            if (step % 97 != 0 && step != c.steps - 1)
                continue;
            for (int k = 1; k <= c.keys; ++k) {
                const object *probe = key_at(0x10000 + static_cast<uintptr_t>(k) * c.apart);
                const auto found = expected.find(probe);
                ASSERT_EQ(table.find(probe), found == expected.end() ? nullptr : found->second)
                    << "step " << step << ", key " << k;
            }
        }
    }
}

TEST(ViewTable, RoomMadeAheadKeepsEveryEntryAndTheNullKeyHasNoView)
{
    ViewTable table;
    EXPECT_EQ(table.find(key_at(0x1000)), nullptr) << "an empty table";
    table.erase(key_at(0x1000));
    table.set(nullptr, view_at(1));
    EXPECT_EQ(table.size(), 0u);
    EXPECT_EQ(table.find(nullptr), nullptr);
    for (uintptr_t i = 1; i <= 100; ++i)
        table.set(key_at(i * 32), view_at(i));
    table.reserve(5000);
    table.reserve(10);
    ASSERT_EQ(table.size(), 100u);
    for (uintptr_t i = 1; i <= 100; ++i)
        EXPECT_EQ(table.find(key_at(i * 32)), view_at(i)) << i;
    EXPECT_EQ(table.find(key_at(101 * 32)), nullptr);
}

}  // namespace
