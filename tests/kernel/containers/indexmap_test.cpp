// indexmap_test.cpp: positions and data kept in step through appends, insertions, deletions, several
// deletions at once, sorting and clearing.
#include <gtest/gtest.h>

#include <vector>

#include "kernel/containers/indexmap.h"
#include "kernel/object/object_test_support.h"

namespace {

// Turns a small number into a pointer for use as data. Such pointers can be compared but not
// followed, so the map must work on the pointer values alone.
void *data(intptr_t n) { return reinterpret_cast<void *>(n); }

class Indexmap : public testing::Test {
protected:
    void SetUp() override
    {
        vorl::test::objects_up();
        indexmap_initclass();
        x = indexmap_new();
    }
    void TearDown() override { object_free(x); }

    // The data in index order, each checked against its reverse lookup.
    std::vector<intptr_t> contents()
    {
        std::vector<intptr_t> out;
        for (long i = 0; i < indexmap_getsize(x); ++i) {
            void *d = indexmap_datafromindex(x, i);
            // -1 is no valid position, so a lookup that leaves index alone fails at entry 0 too.
            // The tests keep their data distinct, since the reverse lookup gives one position for
            // a pointer.
            long index = -1;
            EXPECT_EQ(indexmap_indexfromdata(x, d, &index), 0);
            EXPECT_EQ(index, i);
            out.push_back(reinterpret_cast<intptr_t>(d));
        }
        return out;
    }
    void append_range(intptr_t from, intptr_t to)
    {
        for (intptr_t n = from; n <= to; ++n)
            indexmap_append(x, data(n));
    }

    indexmap *x = nullptr;
};

TEST_F(Indexmap, NewMapIsEmpty)
{
    EXPECT_EQ(indexmap_getsize(x), 0);
    EXPECT_EQ(x->allocated, 100);
    EXPECT_EQ(indexmap_datafromindex(x, 0), nullptr);
    EXPECT_EQ(indexmap_datafromindex(x, -1), nullptr);
    long index = 7;
    // A failed reverse lookup leaves index as it was, so its value means something only after an
    // answer of 0.
    EXPECT_EQ(indexmap_indexfromdata(x, data(1), &index), -1);
    EXPECT_EQ(index, 7);
}

TEST_F(Indexmap, InsertAtTheCountAppendsAndElsewhereShifts)
{
    // From 1 2 3, adding 4 at position 3, the count, gives 1 2 3 4; 10 at position 0 gives 10 1 2
    // 3 4; 20 at position 2 gives 10 1 20 2 3 4.
    append_range(1, 3);
    indexmap_insert(x, 3, data(4));
    indexmap_insert(x, 0, data(10));
    indexmap_insert(x, 2, data(20));
    EXPECT_EQ(contents(), (std::vector<intptr_t>{10, 1, 20, 2, 3, 4}));
}

TEST_F(Indexmap, DeleteRenumbersTheLaterEntries)
{
    append_range(1, 5);
    EXPECT_EQ(indexmap_delete(x, data(3)), 0);
    EXPECT_EQ(contents(), (std::vector<intptr_t>{1, 2, 4, 5}));
    EXPECT_EQ(indexmap_delete(x, data(3)), -1);
}

TEST_F(Indexmap, DeleteMultiRemovesOnlyWhatIsThere)
{
    append_range(1, 6);
    // 99 is not in the map and is passed over; the others are named out of order and still go.
    void *gone[] = {data(2), data(99), data(5), data(1)};
    EXPECT_EQ(indexmap_delete_multi(x, 4, gone), nullptr);
    EXPECT_EQ(contents(), (std::vector<intptr_t>{3, 4, 6}));
}

TEST_F(Indexmap, GrowsByHundredsPastItsBlock)
{
    append_range(1, 250);
    // 250 entries need three blocks of 100.
    EXPECT_EQ(x->allocated, 300);
    EXPECT_EQ(indexmap_getsize(x), 250);
    EXPECT_EQ(indexmap_datafromindex(x, 249), data(250));
    indexmap_insert(x, 0, data(1000));
    EXPECT_EQ(contents().front(), 1000);
}

long descending(void *a, void *b) { return reinterpret_cast<intptr_t>(a) >= reinterpret_cast<intptr_t>(b); }

TEST_F(Indexmap, SortReordersPositions)
{
    for (intptr_t n : {3, 1, 4, 15, 9, 2, 6})
        indexmap_append(x, data(n));
    indexmap_sort(x, descending);
    EXPECT_EQ(contents(), (std::vector<intptr_t>{15, 9, 6, 4, 3, 2, 1}));
}

TEST_F(Indexmap, ClearStartsAgain)
{
    append_range(1, 150);
    indexmap_clear(x);
    EXPECT_EQ(indexmap_getsize(x), 0);
    // 150 entries had outgrown the first 100; clearing brings the allocation back to that of a new
    // map.
    EXPECT_EQ(x->allocated, 100);
    append_range(7, 8);
    EXPECT_EQ(contents(), (std::vector<intptr_t>{7, 8}));
}

}  // namespace
