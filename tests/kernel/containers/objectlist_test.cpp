// objectlist_test.cpp: object lists keep a copy of the pointers they are given and answer their first
// object, which is what the attribute queries read.
#include <gtest/gtest.h>

#include "kernel/object/object_test_support.h"
#include "vorl/objectlist.h"

namespace vorl::test {
namespace {

TEST(ObjectList, KeepsACopyOfThePointers)
{
    objects_up();
    object *a = reinterpret_cast<object *>(0x10);
    object *b = reinterpret_cast<object *>(0x20);
    object *given[2] = {a, b};
    objectlist *list = objectlist_new(2, given);
    ASSERT_NE(list, nullptr);
    given[0] = b;
    EXPECT_EQ(objectlist_count(list), 2);
    EXPECT_EQ(objectlist_getfirst(&list->ob), a);
    object_free(list);
}

TEST(ObjectList, EmptyAndUnfilledLists)
{
    objects_up();
    objectlist *empty = objectlist_new(0, nullptr);
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(objectlist_count(empty), 0);
    EXPECT_EQ(objectlist_getfirst(&empty->ob), nullptr);
    object_free(empty);
    objectlist *unfilled = objectlist_new(3, nullptr);
    ASSERT_NE(unfilled, nullptr);
    EXPECT_EQ(objectlist_count(unfilled), 3);
    EXPECT_EQ(objectlist_getfirst(&unfilled->ob), nullptr);
    object_free(unfilled);
    EXPECT_EQ(objectlist_new(-1, nullptr), nullptr);
    EXPECT_EQ(objectlist_getfirst(nullptr), nullptr);
    EXPECT_EQ(objectlist_count(nullptr), 0);
}

}  // namespace
}  // namespace vorl::test
