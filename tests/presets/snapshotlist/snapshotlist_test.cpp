// The stand-in snapshot list: made by class name with its owner, name, owner class, types and flags,
// keeping its own copy of the types, and refusing what it cannot be made with.
#include <gtest/gtest.h>

#include "kernel/object/object_test_support.h"
#include "presets/snapshotlist/snapshotlist.h"
#include "vorl/commonsyms.h"

namespace {

object *make_list(object *owner, long typecount, symbol **types)
{
    return static_cast<object *>(object_new(_common_symbols->s_nobox, gensym("snapshotlist"), owner,
                                            gensym("snapshotlist"), gensym("jpatcher"), typecount, types, nullptr,
                                            7L));
}

class Snapshotlist : public testing::Test {
protected:
    void SetUp() override
    {
        vorl::test::objects_up();
        snapshotlist_initclass();
        owner = static_cast<object *>(object_new(_common_symbols->s_nobox, gensym("dictionary")));
    }
    void TearDown() override { object_free(owner); }
    object *owner = nullptr;
};

TEST_F(Snapshotlist, KeepsWhatItIsMadeWithAndItsOwnCopyOfTheTypes)
{
    symbol *types[] = {gensym("patcher"), gensym("list")};
    auto *list = reinterpret_cast<_snapshotlist *>(make_list(owner, 2, types));
    ASSERT_NE(list, nullptr);
    types[0] = types[1] = nullptr;
    EXPECT_EQ(list->owner, owner);
    EXPECT_EQ(list->name, gensym("snapshotlist"));
    EXPECT_EQ(list->ownerclass, gensym("jpatcher"));
    ASSERT_EQ(list->typecount, 2);
    EXPECT_EQ(list->types[0], gensym("patcher"));
    EXPECT_EQ(list->types[1], gensym("list"));
    EXPECT_EQ(list->flags, 7);
    object_free(list);
}

TEST_F(Snapshotlist, RefusesWhatItCannotBeMadeWith)
{
    symbol *types[] = {gensym("patcher")};
    struct Case {
        const char *what;
        bool with_owner;
        long typecount;
        symbol **types;
    };
    const Case cases[] = {
        {"no owner", false, 1, types},
        {"a negative type count", true, -1, types},
        {"types counted but missing", true, 1, nullptr},
    };
    for (const Case &c : cases)
        EXPECT_EQ(make_list(c.with_owner ? owner : nullptr, c.typecount, c.types), nullptr) << c.what;
}

TEST_F(Snapshotlist, MayHaveNoTypes)
{
    auto *list = reinterpret_cast<_snapshotlist *>(make_list(owner, 0, nullptr));
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->typecount, 0);
    EXPECT_EQ(list->types, nullptr);
    object_free(list);
}

}  // namespace
