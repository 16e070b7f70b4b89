// The patcher class's quit task: it frees the global patcher-name table, after which global names no
// longer change and freeing a patcher skips the table. It ends that table for the whole process, so it
// runs in a program of its own. The class installs it among the quit tasks that shut-down runs.
#include <gtest/gtest.h>

#include "kernel/core/quittask.h"
#include "kernel/object/object_test_support.h"
#include "patcher/jpatcher_class.h"
#include "patcher/model/jpatcher.h"
#include "patcher/model/jpatcher_globalnames.h"
#include "vorl/attribute.h"
#include "vorl/commonsyms.h"
#include "vorl/registry.h"

namespace {

TEST(JpatcherQuitTask, AfterItGlobalPatcherNamesDoNothing)
{
    vorl::test::objects_up();
    jpatcher_initclass();
    auto *p = reinterpret_cast<_jpatcher *>(
        object_new_typed(_common_symbols->s_nobox, _common_symbols->s_jpatcher, 0, nullptr));
    ASSERT_NE(p, nullptr);
    object_attr_setsym(p, gensym("globalpatchername"), gensym("before"));
    EXPECT_EQ(p->globalpatchername, gensym("before"));
    ASSERT_NE(object_findregistered(gensym("nobox"), gensym("__pattr_marker_tab")), nullptr);

    quittask_exec();  // the class installed its quit task when it was made
    EXPECT_EQ(object_findregistered(gensym("nobox"), gensym("__pattr_marker_tab")), nullptr);
    object_attr_setsym(p, gensym("globalpatchername"), gensym("after"));
    EXPECT_EQ(p->globalpatchername, gensym("before")) << "the setter does nothing";
    jpatcher_quittask();
    object_free(p);
    EXPECT_EQ(vorl::patcher::patcher_instances(), 0);
}

}  // namespace
