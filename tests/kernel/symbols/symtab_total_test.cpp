// symtab_total_test.cpp: the table's size as reported and answered, and that the report is posted
// without the table's lock held.
#include <gtest/gtest.h>

#include "kernel/interface/interface_vorlcore.h"
#include "kernel/symbols/symtab.h"
#include "kernel/symbols/symtab_state.h"
#include "support/kernel/core_double.h"

namespace {

TEST(SymtabTotal, CountsStaticSlotsAndRunTimeSymbols)
{
    vorl::test::core_double().clear();
    const long before = symtab_total();
    EXPECT_EQ(vorl::test::posted_texts(), std::vector<std::string>{"1973 static symbols"});
    EXPECT_GT(before, 1973);  // the common symbols that are not static ones

    gensym("symtab-total-one");
    gensym("symtab-total-two");
    gensym("symtab-total-one");
    gensym("bang");
    EXPECT_EQ(symtab_total(), before + 2);
}

// Forwards posts to the recording double, noting whether the symbol table's lock was free.
class LockProbe final : public vorl::test::CoreDouble {
public:
    void post_string(object *x, long kind, long flags, const char *text) override
    {
        // The owner's trylock of a normal mutex fails instead of waiting.
        lock_was_free = systhread_mutex_trylock(vorl::symtab::g_symtab_critical) == 0;
        if (lock_was_free)
            systhread_mutex_unlock(vorl::symtab::g_symtab_critical);
        vorl::test::core_double().post_string(x, kind, flags, text);
    }

    bool lock_was_free = false;
};

TEST(SymtabTotal, PostsWithTheLockReleased)
{
    LockProbe probe;
    vorlcore_set_interface(&probe);
    symtab_total();
    vorl::test::core_double().install();
    EXPECT_TRUE(vorl::test::was_posted("1973 static symbols"));
    EXPECT_TRUE(probe.lock_was_free);
}

}  // namespace
