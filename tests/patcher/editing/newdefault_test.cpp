// File > New Patcher's patcher: without a default template, an empty patcher that opens unlocked under
// the next untitled name, each new one under a name of its own.
#include <gtest/gtest.h>

#include <string>

#include "patcher/editing/jpatcher_newdefault.h"
#include "patcher/model/jpatcher.h"
#include "support/patcher/patcher_run.h"
#include "vorl/attribute.h"
#include "vorl/commonsyms.h"
#include "vorl/linklist.h"
#include "vorl/object.h"

namespace {

TEST(NewDefaultPatcher, OpensEmptyUnlockedAndUntitledUnderANameOfItsOwn)
{
    vorl::test::patcher_classes_up();
    _jpatcher *first = jpatcher_newdefault();
    _jpatcher *second = jpatcher_newdefault();
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    for (_jpatcher *p : {first, second}) {
        ASSERT_NE(p->name, nullptr);
        EXPECT_EQ(std::string(p->name->name).rfind("Untitled", 0), 0u) << p->name->name;
        EXPECT_EQ(object_attr_getlong(p, _common_symbols->s_locked), 0);
        EXPECT_EQ(linklist_getsize(p->boxes), 0);
    }
    EXPECT_NE(first->name, second->name);
    object_free(first);
    object_free(second);
}

TEST(NewDefaultPatcher, TakesTheDefaultSize)
{
    vorl::test::patcher_classes_up();
    const JpatcherDefaultSize saved = jpatcher_defaultsize();
    jpatcher_defaultsize() = {321, 234};
    _jpatcher *p = jpatcher_newdefault();
    ASSERT_NE(p, nullptr);
    double rect[4] = {};
    ASSERT_EQ(object_attr_getdouble_array(p, _common_symbols->s_rect, 4, rect), 4);
    EXPECT_EQ(rect[2], 321);
    EXPECT_EQ(rect[3], 234);
    object_free(p);
    jpatcher_defaultsize() = saved;
}

}  // namespace
