// debug_counters_test.cpp: the patcher layer publishes its instance and byte counters on the debug
// object while that is on.
#include <gtest/gtest.h>

#include "kernel/debug/vorldebug.h"
#include "patcher/boxes/jbox.h"
#include "patcher/jpatcher_class.h"
#include "support/patcher/patcher_run.h"
#include "vorl/attribute.h"
#include "vorl/commonsyms.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

namespace {

using DebugCounters = vorl::test::PatcherRun;

// Compares the counters read from the debug object's attributes with the patcher layer's own
// counts, while a patcher is open and after it closes. A counter is fetched by name, its atoms are
// freed, and -1 stands for one that is missing, unreadable or empty, so it can't pass for a count
// of zero.
long published(object *debug, const char *name)
{
    long count = 0;
    atom *atoms = nullptr;
    if (!object_attr_get(debug, gensym(name)) || object_attr_getvalueof(debug, gensym(name), &count, &atoms) != 0)
        return -1;
    const long value = count > 0 ? static_cast<long>(atom_getlong(atoms)) : -1;
    sysmem_freeptr(atoms);
    return value;
}

TEST_F(DebugCounters, PatchersAndBoxesArePublishedWhileOn)
{
    auto *debug = reinterpret_cast<object *>(vorldebug_new());
    ASSERT_NE(debug, nullptr);
    object_attr_setlong(debug, gensym("enabledebug"), 1);
    object *patcher = load("patcher/inletoutlet/unheld.vorlpat");
    ASSERT_NE(patcher, nullptr);
    EXPECT_EQ(published(debug, "jpatcher_instances"), vorl::patcher::patcher_instances());
    EXPECT_EQ(published(debug, "jbox_instances"), vorl::patcher::box_instances());
    EXPECT_GT(published(debug, "jpatcher_bytecount"), 0);
    EXPECT_GT(published(debug, "jbox_bytecount"), 0);
    // Taken before the close, so the check below asks for one patcher fewer and doesn't depend on
    // how many others are alive.
    const long patchers = vorl::patcher::patcher_instances();
    close(patcher);
    EXPECT_EQ(published(debug, "jpatcher_instances"), patchers - 1);
    // The byte count, unlike the instance count, has to return to exactly zero.
    EXPECT_EQ(published(debug, "jpatcher_bytecount"), 0);
    object_attr_setlong(debug, gensym("enabledebug"), 0);
}

}  // namespace
