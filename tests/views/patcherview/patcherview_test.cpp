// The stand-in patcher view: made with its patcher only, freed with the patcher it shows, and safe to
// free before that patcher.
#include <gtest/gtest.h>

#include "kernel/object/object_test_support.h"
#include "patcher/jpatcher.h"
#include "views/patcherview/patcherview.h"
#include "vorl/attribute.h"
#include "vorl/commonsyms.h"

namespace {

class Patcherview : public testing::Test {
protected:
    void SetUp() override
    {
        vorl::test::objects_up();
        static const bool made = [] {
            jpatcher_initclass();
            patcherview_initclass();
            return true;
        }();
        (void)made;
        at_start = vorl::views::patcherview_instances();
    }
    void TearDown() override { EXPECT_EQ(vorl::views::patcherview_instances(), at_start); }
    static object *make_patcher()
    {
        return static_cast<object *>(object_new(_common_symbols->s_nobox, _common_symbols->s_jpatcher));
    }
    static object *make_view(void *patcher)
    {
        return static_cast<object *>(object_new(_common_symbols->s_nobox, gensym("patcherview"), patcher));
    }
    long at_start = 0;
};

TEST_F(Patcherview, NeedsAPatcher) { EXPECT_EQ(make_view(nullptr), nullptr); }

TEST_F(Patcherview, GoesWithThePatcherItShows)
{
    object *p = make_patcher();
    ASSERT_NE(p, nullptr);
    object *first = make_view(p);
    object *second = make_view(p);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(object_attr_getobj(first, gensym("patcher")), p);
    EXPECT_EQ(vorl::views::patcherview_instances(), at_start + 2);
    object_free(p);
}

TEST_F(Patcherview, FreedBeforeItsPatcherLeavesThePatcherAlone)
{
    object *p = make_patcher();
    ASSERT_NE(p, nullptr);
    object *view = make_view(p);
    ASSERT_NE(view, nullptr);
    object_free(view);
    EXPECT_EQ(vorl::views::patcherview_instances(), at_start);
    object_free(p);
}

}  // namespace
