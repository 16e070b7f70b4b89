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

}  // namespace
