// vorldebug_test.cpp: the debug counters: nothing before the debug panel has made the instance, nothing
// while it is off, and each counter as an attribute of the instance once on.
#include <gtest/gtest.h>

#include "kernel/debug/vorldebug.h"
#include "kernel/object/object_test_support.h"
#include "support/kernel/fresh_process.h"
#include "vorl/attribute.h"
#include "vorl/commonsyms.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

namespace {

// The counter's value as the instance holds it, or -1 when it has no such attribute.
long counter(symbol *name)
{
    object *debug = static_cast<object *>(_common_symbols->s_vorldebug->thing);
    if (!debug || !object_attr_get(debug, name))
        return -1;
    long count = 0;
    atom *atoms = nullptr;
    object_attr_getvalueof(debug, name, &count, &atoms);
    const long value = count > 0 ? static_cast<long>(atom_getlong(atoms)) : -1;
    sysmem_freeptr(atoms);
    return value;
}

TEST(Vorldebug, CountersWaitForThePanelAndItsSwitch)
{
    vorl::test::in_fresh_process([] {
        vorl::test::objects_up();
        symbol *const made = gensym("things_made");
        vorl::debug::InstanceCounter things("things_made", "things_bytes");
        things.made(100);
        EXPECT_EQ(vorldebug_setformat(made, "x", int64_t{5}), 0);
        EXPECT_EQ(vorldebug_isenabled(), 0);
        EXPECT_EQ(_common_symbols->s_vorldebug->thing, nullptr);  // nothing was made

        t_vorldebug *debug = vorldebug_new();
        ASSERT_NE(debug, nullptr);
        EXPECT_EQ(_common_symbols->s_vorldebug->thing, static_cast<void *>(debug));
        EXPECT_EQ(vorldebug_setformat(made, "x", int64_t{5}), 0);  // off
        EXPECT_EQ(vorldebug_setatoms(made, 0, nullptr), -1);
        EXPECT_EQ(counter(made), -1);

        object_attr_setlong(debug, gensym("enabledebug"), 1);
        EXPECT_EQ(vorldebug_isenabled(), 1);
        things.made(40);  // the instances counted while off are counted still; bytes only from now
        EXPECT_EQ(counter(made), 2);
        EXPECT_EQ(counter(gensym("things_bytes")), 40);
        things.freed(100);
        EXPECT_EQ(counter(made), 1);
        EXPECT_EQ(counter(gensym("things_bytes")), -60);
        EXPECT_EQ(vorldebug_setformat(gensym("other"), "x", int64_t{9}), 0);
        EXPECT_EQ(counter(gensym("other")), 9);
    });
}

}  // namespace
