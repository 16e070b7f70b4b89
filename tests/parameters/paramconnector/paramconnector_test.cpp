// The stand-in parameter connector: made by class name with its patcher, and only with one.
#include <gtest/gtest.h>

#include "kernel/object/object_test_support.h"
#include "parameters/paramconnector/paramconnector.h"
#include "vorl/commonsyms.h"

namespace {

object *make_connector(object *patcher)
{
    return static_cast<object *>(object_new(_common_symbols->s_nobox, gensym("paramconnector"), patcher));
}

TEST(Paramconnector, KeepsItsPatcherAndNeedsOne)
{
    vorl::test::objects_up();
    paramconnector_initclass();
    EXPECT_EQ(make_connector(nullptr), nullptr);
    auto *patcher = static_cast<object *>(object_new(_common_symbols->s_nobox, gensym("dictionary")));
    auto *x = reinterpret_cast<_paramconnector *>(make_connector(patcher));
    ASSERT_NE(x, nullptr);
    EXPECT_EQ(x->patcher, patcher);
    object_free(x);
    object_free(patcher);
}

}  // namespace
