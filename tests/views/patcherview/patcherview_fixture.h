// The patcher view tests' fixture: the object classes up, patchers and views made through the object
// model, and every view made in a test freed by its end.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "kernel/object/object_test_support.h"
#include "patcher/jpatcher_class.h"
#include "views/patcherview/patcherview.h"
#include "vorl/commonsyms.h"
#include "vorl/object.h"
#include "vorl/symbol.h"

namespace vorl::test {

class Patcherview : public testing::Test {
protected:
    void SetUp() override
    {
        objects_up();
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
        return object_new_typed(_common_symbols->s_nobox, _common_symbols->s_jpatcher, 0, nullptr);
    }
    // The view of the patcher made with these atoms after the patcher.
    static object *make_view_with(void *patcher, std::vector<atom> after)
    {
        atom first;
        atom_setobj(&first, patcher);
        after.insert(after.begin(), first);
        return object_new_typed(_common_symbols->s_nobox, gensym("patcherview"), static_cast<long>(after.size()),
                                after.data());
    }
    // The view of the patcher alone, with an owner object, or inside a component (the empty symbol).
    static object *make_view(void *patcher, void *second = nullptr)
    {
        std::vector<atom> after(second ? 1 : 0);
        if (second == _common_symbols->s_empty)
            atom_setsym(after.data(), _common_symbols->s_empty);
        else if (second)
            atom_setobj(after.data(), second);
        return make_view_with(patcher, after);
    }
    long at_start = 0;
};

}  // namespace vorl::test
