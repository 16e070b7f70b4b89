// The global object's "invalidaterefcache": the class information kept for the reference is dropped,
// to be read anew when next asked.
#include <gtest/gtest.h>

#include "global_object.h"

#include "app/reference/refpage.h"
#include "support/files/json_text.h"
#include "vorl/symbol.h"

namespace vorl::test {
namespace {

class ReferenceCache : public GlobalObject {
protected:
    void TearDown() override { object_refpage_free(); }
};

TEST_F(ReferenceCache, InvalidaterefcacheDropsTheKeptClassInformation)
{
    object_refpage_init();
    classinfo_provider_store(gensym("refcachecounter"), json_dictionary(R"({"digest": "Count"})"));
    ASSERT_NE(object_refpage_get_class_info_fromclassname(gensym("refcachecounter")), nullptr);
    send("invalidaterefcache", {});
    EXPECT_EQ(object_refpage_get_class_info_fromclassname(gensym("refcachecounter")), nullptr);
}

}  // namespace
}  // namespace vorl::test
