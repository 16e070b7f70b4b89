// Which removals free the items, by the list's and the element's ownership flags: owned objects and
// memory blocks are freed exactly once, items not owned never; items are freed without the list's
// lock held, so their free functions may use the list.
#include <functional>

#include "kernel/containers/linklist_internal.h"
#include "linklist_fixture.h"
#include "support/logging/log_capture.h"
#include "vorl/sysmem.h"

namespace vorl::test {
namespace {

using Ids = std::vector<long>;

// One way of taking items out. When frees_list is set, the list itself is gone after run, and the
// caller must not use the pointer again.
struct Removal {
    const char *name;
    std::function<void(_linklist *, void *first)> run;
    bool frees_list;
};

// The index forms use 0 so that they act on the same item as the forms that are given first; one
// table of cases can then serve them all.
const Removal delete_index{"deleteindex", [](_linklist *x, void *) { linklist_deleteindex(x, 0); }, false};
const Removal delete_object{"deleteobject", [](_linklist *x, void *first) { linklist_deleteobject(x, first); }, false};
const Removal clear{"clear", [](_linklist *x, void *) { linklist_clear(x); }, false};
// This and chuck both end the list, but object_free also frees the items the list owns, while
// chuck leaves them to the caller.
const Removal free_list{"object_free", [](_linklist *x, void *) { object_free(x); }, true};
const Removal chuck_index{"chuckindex", [](_linklist *x, void *) { linklist_chuckindex(x, 0); }, false};
const Removal chuck_object{"chuckobject", [](_linklist *x, void *first) { linklist_chuckobject(x, first); }, false};
const Removal chuck_ptr{"chuckptr", [](_linklist *x, void *) { linklist_chuckptr(x, x->head); }, false};
const Removal chuck{"chuck", [](_linklist *x, void *) { linklist_chuck(x); }, true};

struct OwnershipCase {
    long list_flags;
    long first_flags;  // the flags of the first item's element
    const Removal *removal;
    // Ids in the order of freeing, since the whole vector is compared: clear and object_free must
    // go from head to tail.
    Ids freed;
};

TEST_F(ListTest, ObjectsAreFreedAsTheFlagsSay)
{
    // An object is freed only when both the list's flags and its element's flags leave it owned:
    // list flags 0 with first flags 1 makes clear free {2, 3} and spare 1. The chuck forms free
    // nothing even with both at 0.
    const OwnershipCase cases[] = {
        {0, 0, &delete_index, {1}},     {0, 1, &delete_index, {}},      {1, 0, &delete_index, {}},
        {2, 0, &delete_index, {}},      {0, 0, &delete_object, {1}},    {0, 2, &delete_object, {}},
        {0, 0, &clear, {1, 2, 3}},      {0, 1, &clear, {2, 3}},         {1, 0, &clear, {}},
        {0, 0, &free_list, {1, 2, 3}},  {2, 0, &free_list, {}},         {0, 0, &chuck_index, {}},
        {0, 0, &chuck_object, {}},      {0, 0, &chuck_ptr, {}},         {0, 0, &chuck, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.removal->name) + " flags " + std::to_string(c.list_flags) + "/" +
                     std::to_string(c.first_flags));
        // SetUp runs once for the whole test, so each case has to empty the shared record itself.
        freed_item_ids().clear();
        _linklist *x = linklist_new();
        ListItem *items[] = {make_item(1), make_item(2), make_item(3)};
        for (ListItem *i : items)
            linklist_append(x, i);
        linklist_flags(x, c.list_flags);
        // Set after the append, as the flags belong to an element that has to be in the list
        // first, and before the removal that reads them.
        linklist_objptrflags(x, items[0], c.first_flags);
        c.removal->run(x, items[0]);
        EXPECT_EQ(freed_item_ids(), c.freed);
        if (!c.removal->frees_list) {
            // Flag 1 stops object_free from freeing the items still in the list, so c.freed stays
            // the whole of what the removal did.
            linklist_flags(x, 1);  // the rest is freed below, by hand
            object_free(x);
        }
        // Frees what the removal spared, so that every id must then have been counted exactly
        // once. For clear with {2, 3} freed, only item 1 is freed here; a count of 2 would mean
        // the list and the test both freed it.
        for (long id = 1; id <= 3; ++id)
            if (!times_item_freed(id))
                freeobject(&items[id - 1]->ob);
        for (long id = 1; id <= 3; ++id)
            EXPECT_EQ(times_item_freed(id), 1) << id;
    }
}

TEST_F(ListTest, MemoryBlocksAreFreedWithTheirGuard)
{
    const struct {
        long first_flags;
        const Removal *removal;
        std::vector<bool> freed;
    } cases[] = {
        {0, &delete_index, {true, false}}, {1, &delete_index, {false, false}}, {0, &clear, {true, true}},
        {1, &clear, {false, true}},        {0, &free_list, {true, true}},       {0, &chuck, {false, false}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.removal->name);
        LogCapture log;
        _linklist *x = linklist_new();
        // Flag 4 marks the items as memory blocks, to be released as such and not as objects.
        linklist_flags(x, 4);
        void *blocks[] = {sysmem_newptr(24), sysmem_newptr(24)};
        for (void *b : blocks)
            linklist_append(x, b);
        linklist_objptrflags(x, blocks[0], c.first_flags);
        c.removal->run(x, blocks[0]);
        // Lets go of the list without freeing the blocks left in it; those marked false in c.freed
        // are released by hand below.
        if (!c.removal->frees_list)
            linklist_chuck(x);
        for (int i = 0; i < 2; ++i)
            if (!c.freed[i])
                sysmem_freeptr(blocks[i]);
        EXPECT_FALSE(log.contains("trying to free bad ptr"));
    }
}

// Items whose free function takes themselves out of the list they are being removed from.
TEST_F(ListTest, FreeFunctionsMayUseTheList)
{
    for (long locktype : {0L, 1L}) {
        for (const Removal *removal : {&delete_index, &delete_object, &clear, &free_list}) {
            SCOPED_TRACE(std::string(removal->name) + " locktype " + std::to_string(locktype));
            freed_item_ids().clear();
            _linklist *x = locktype ? linklist_new_locktype(1) : linklist_new();
            // The item gets the list as its touch, so item_free calls linklist_chuckobject on the
            // very list that is removing it, for both kinds of lock.
            ListItem *first = make_item(1, x);
            linklist_append(x, first);
            linklist_append(x, make_item(2, x));
            removal->run(x, first);
            // The delete forms leave item 2 in the list until object_free below; after clear and
            // object_free it is already freed. Either way each item must be counted once, even
            // though it tries to remove itself on the way.
            EXPECT_EQ(times_item_freed(1), 1);
            if (!removal->frees_list)
                object_free(x);
            EXPECT_EQ(times_item_freed(2), 1);
        }
    }
}

TEST_F(ListTest, FlagsChangedLaterApplyToLaterRemovals)
{
    _linklist *x = linklist_new();
    linklist_flags(x, 1);
    EXPECT_EQ(linklist_getflags(x), 1);
    linklist_append(x, make_item(1));
    linklist_append(x, make_item(2));
    // Fetched before the delete, because the list does not free the item under flag 1 and
    // afterwards no longer leads to it.
    auto *kept = static_cast<ListItem *>(linklist_getindex(x, 0));
    linklist_deleteindex(x, 0);
    // Setting flags replaces the old value instead of adding to it, so flag 1 is gone. What counts
    // is the value at the time of removal: item 1 was spared, item 2 is freed although it was
    // appended under flag 1.
    linklist_flags(x, 0x10);  // a bit without meaning here is kept, and the list owns its items again
    EXPECT_EQ(linklist_getflags(x), 0x10);
    object_free(x);
    EXPECT_EQ(freed_item_ids(), (Ids{2}));
    freeobject(&kept->ob);
}

}  // namespace
}  // namespace vorl::test
