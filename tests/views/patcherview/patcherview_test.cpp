// The stand-in patcher view: made with its patcher only, freed with the patcher it shows, safe to free
// before that patcher, and quiet about the patcher's notices to its views.
#include <gtest/gtest.h>

#include "kernel/object/object_test_support.h"
#include "patcher/jpatcher_class.h"
#include "patcher/model/jpatcher.h"
#include "patcher/views/jpatcher_views.h"
#include "support/kernel/core_double.h"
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

TEST_F(Patcherview, LeavesThePatchersViewListWhenFreed)
{
    object *p = make_patcher();
    ASSERT_NE(p, nullptr);
    auto *x = reinterpret_cast<_jpatcher *>(p);
    object *first = jpatcher_newview(x, nullptr);
    object *second = jpatcher_newview(x, nullptr);
    ASSERT_EQ(linklist_getsize(x->views), 2);
    object_free(first);
    EXPECT_EQ(linklist_getsize(x->views), 1);
    EXPECT_EQ(linklist_getindex(x->views, 0), second);
    object_free(p);
}

TEST_F(Patcherview, TakesThePatchersNoticesQuietly)
{
    object *p = make_patcher();
    ASSERT_NE(p, nullptr);
    auto *x = reinterpret_cast<_jpatcher *>(p);
    object *view = jpatcher_newview(x, nullptr);
    ASSERT_NE(view, nullptr);
    vorl::test::core_double().clear();
    object_attr_setsym(p, _common_symbols->s_title, gensym("Renamed"));
    object_free(p);
    for (const vorl::test::PostedLine &line : vorl::test::core_double().lines())
        EXPECT_EQ(line.text.find("doesn't understand"), std::string::npos) << line.text;
}

}  // namespace
