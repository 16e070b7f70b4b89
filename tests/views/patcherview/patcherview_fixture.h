// The patcher view tests' fixture: the object classes up, patchers and views made through the object
// model, and every view made in a test freed by its end.
#pragma once

#include <gtest/gtest.h>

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
    static object *make_view(void *patcher, void *second = nullptr)
    {
        return static_cast<object *>(object_new(_common_symbols->s_nobox, gensym("patcherview"), patcher, second));
    }
    long at_start = 0;
};

}  // namespace vorl::test
