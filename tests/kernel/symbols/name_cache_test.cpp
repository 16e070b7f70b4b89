// name_cache_test.cpp: a reader's cache of the symbols of names it meets again: it answers what
// gensym answers, for names met again, names that share their slot or their start, names gensym cuts
// and names it reads in a patcher context.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "kernel/symbols/name_cache.h"
#include "kernel/symbols/symtab_state.h"

namespace {

using vorl::symtab::NameCache;

class NameCacheTest : public testing::Test {
protected:
    void TearDown() override
    {
        utils_usecontext(0);
        utils_setcontext(nullptr, 0);
    }
};

TEST_F(NameCacheTest, AnswersWhatGensymAnswers)
{
    const std::string longest(vorl::symtab::longest_name, 'n');
    const std::string too_long = longest + "tail";
    // Twice over, so that the second pass meets each name in the table, next to its neighbours.
    const char *names[] = {"description", "descriptio", "descriptions", "d",  "", "name", "nam", "names",
                           "caf\xc3\xa9",  "\xff\xfe",   longest.c_str(), too_long.c_str()};
    NameCache cache;
    for (int pass = 0; pass < 2; ++pass)
        for (const char *name : names)
            EXPECT_EQ(cache.get(name), gensym(name)) << "pass " << pass << ": " << std::string(name).substr(0, 20);
}

TEST_F(NameCacheTest, ManyNamesSharingSlotsStayApart)
{
    NameCache cache;
    for (int pass = 0; pass < 2; ++pass)
        for (int i = 0; i < 2000; ++i) {
            const std::string name = "n" + std::to_string(i);
            ASSERT_EQ(cache.get(name.c_str()), gensym(name.c_str())) << name;
        }
}

TEST_F(NameCacheTest, ANameReadInAContextFollowsTheContext)
{
    NameCache cache;
    utils_usecontext(1);
    for (long context : {7L, 12L, 7L}) {
        utils_setcontext(nullptr, context);
        symbol *s = cache.get("---foo");
        EXPECT_EQ(s, gensym("---foo")) << context;
        EXPECT_EQ(std::string(s->name), (context == 7 ? "007foo" : "012foo"));
    }
}

TEST_F(NameCacheTest, SlotsOfBytesWithoutAZero)
{
    NameCache cache;
    const char text[] = "keyboard";
    symbol *&slot = cache.slot(text, 3);
    EXPECT_FALSE(NameCache::holds(slot, text, 3));
    slot = gensym("key");
    EXPECT_TRUE(NameCache::holds(cache.slot(text, 3), text, 3));
    EXPECT_EQ(&cache.slot(text, 3), &slot);
    EXPECT_FALSE(NameCache::holds(gensym("keyboard"), text, 3));
    EXPECT_FALSE(NameCache::holds(gensym("ke"), text, 3));
    EXPECT_TRUE(NameCache::holds(gensym("keyboard"), text, std::strlen(text)));
}

}  // namespace
