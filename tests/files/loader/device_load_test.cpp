// The device-load tests: which patcher made during a device load is the device's top-level one, the
// loader's own test without a patcher, nested loads and other kinds of records, and no load at all.
#include <gtest/gtest.h>

#include "support/files/loader_fixture.h"
#include "vorl/dictionary.h"
#include "vorl/eventcontext.h"
#include "vorl/loader.h"
#include "vorl/symbol.h"

namespace vorl::test {
namespace {

constexpr int64_t loading = 8;
constexpr int64_t device_file = 1027;
constexpr int64_t hosting = 1026;

using DeviceLoadTests = Loader;

object *recorded(_dictionary *info)
{
    object *x = nullptr;
    return dictionary_getobject(info, gensym("patcher"), &x) == 0 ? x : nullptr;
}

TEST_F(DeviceLoadTests, TheFirstPatcherOfADeviceLoadIsItsTopLevelPatcher)
{
    object *first = new_patcher();
    object *second = new_patcher();
    object *third = new_patcher();
    _dictionary *info = dictionary_new();
    eventcontext_begin(loading, device_file, 0, info);
    EXPECT_EQ(fileutils_get_kvxd_info(), info);
    EXPECT_EQ(fileutils_is_lowload_kvxd(first), 1);
    EXPECT_EQ(fileutils_is_lowload_kvxd(first), 1) << "the same patcher again";
    EXPECT_EQ(fileutils_is_lowload_kvxd(second), 0);
    EXPECT_EQ(fileutils_is_lowload_vorltilde(first), 0) << "no load of the other code";
    EXPECT_EQ(recorded(info), first);
    // The loader's own question forgets the recorded patcher: the next one asked is recorded.
    EXPECT_EQ(fileutils_is_lowload_kvxd(nullptr), 1);
    EXPECT_EQ(recorded(info), nullptr);
    EXPECT_EQ(fileutils_is_lowload_kvxd(third), 1);
    EXPECT_EQ(fileutils_is_lowload_kvxd(first), 0);
    eventcontext_end();
    object_free(info);
    for (object *x : {first, second, third})
        object_free(x);
}

// The innermost device record that has an information dictionary answers; records of other kinds and
// device records without a dictionary are passed over.
TEST_F(DeviceLoadTests, NestedLoadsAnswerTheInnermostDeviceRecordWithData)
{
    object *outer_patcher = new_patcher();
    object *inner_patcher = new_patcher();
    _dictionary *outer = dictionary_new();
    _dictionary *inner = dictionary_new();
    eventcontext_begin(loading, device_file, 0, outer);
    EXPECT_EQ(fileutils_is_lowload_kvxd(outer_patcher), 1);
    eventcontext_begin(loading, hosting, 0, inner);
    eventcontext_begin(loading, device_file, 0, nullptr);
    eventcontext_begin(3, device_file, 0, dictionary_new());  // another kind of record
    EXPECT_EQ(fileutils_get_kvxd_info(), inner);
    EXPECT_EQ(fileutils_is_lowload_vorltilde(inner_patcher), 1);
    EXPECT_EQ(recorded(inner), inner_patcher);
    EXPECT_EQ(fileutils_is_lowload_kvxd(inner_patcher), 0) << "the outer device file's patcher stays";
    object_free(eventcontext_get()->object);
    eventcontext_end();
    eventcontext_end();
    eventcontext_end();
    EXPECT_EQ(fileutils_get_kvxd_info(), outer);
    eventcontext_end();
    for (object *x : {static_cast<object *>(static_cast<void *>(outer)), static_cast<object *>(static_cast<void *>(inner)),
                      outer_patcher, inner_patcher})
        object_free(x);
}

TEST_F(DeviceLoadTests, OutsideAnyLoadBothTestsAnswerFalseAndThereIsNoInformation)
{
    object *patcher = new_patcher();
    eventcontext_begin(loading, 1024, 0, dictionary_new());
    for (void *asked : {static_cast<void *>(patcher), static_cast<void *>(nullptr)}) {
        EXPECT_EQ(fileutils_is_lowload_kvxd(asked), 0);
        EXPECT_EQ(fileutils_is_lowload_vorltilde(asked), 0);
    }
    EXPECT_EQ(fileutils_get_kvxd_info(), nullptr);
    object_free(eventcontext_get()->object);
    eventcontext_end();
    object_free(patcher);
}

}  // namespace
}  // namespace vorl::test
