// Walks whose function changes the list: removing the element being handled, removing others,
// adding, clearing, walking again inside the walk; and pruning.
#include <gmock/gmock.h>

#include <functional>

#include "linklist_fixture.h"

namespace vorl::test {
namespace {

using Numbers = std::vector<long>;
using Ids = std::vector<long>;
using ::testing::UnorderedElementsAre;
using Visit = std::function<long(void *)>;

// The list functions take a plain function and a void pointer, so the callable travels as that
// pointer and is called here. This lets a capturing lambda serve as walk function, break test or
// prune test.
long visit(void *item, void *arg) { return (*static_cast<Visit *>(arg))(item); }

// The callable is a parameter of this function, so its address stays valid until linklist_funall
// returns, nested walks included.
long walk(_linklist *x, Visit v) { return linklist_funall(x, visit, &v); }

// A list that owns objects with the ids given.
_linklist *owning_list(std::initializer_list<long> ids)
{
    // With the ids 1, 2, 3 and so on, index i holds id i + 1. The tests rely on this when they
    // name an element by index and expect an id.
    _linklist *x = linklist_new();
    for (long id : ids)
        linklist_append(x, make_item(id));
    return x;
}

// Holds only for items from make_item; lists made by number_list are read with number() instead.
long id_of(void *item) { return static_cast<ListItem *>(item)->id; }

struct SelfRemoval {
    const char *name;
    std::function<long(_linklist *, void *item)> remove;
    long answer;  // what the removal of the element being handled answers: it goes at once
    // When false, the item outlives the removal and the test must free it itself.
    bool frees;
};

TEST_F(ListTest, WalkFunctionRemovesItsOwnElement)
{
    // Index 1 is the element with id 2, the one being handled when the removal is made.
    const SelfRemoval cases[] = {
        {"deleteindex", [](_linklist *x, void *) { return linklist_deleteindex(x, 1); }, 1, true},
        {"deleteobject", [](_linklist *x, void *i) { return linklist_deleteobject(x, i); }, 0, true},
        {"chuckindex", [](_linklist *x, void *) { return linklist_chuckindex(x, 1); }, 1, false},
        {"chuckptr", [](_linklist *x, void *i) { return linklist_chuckptr(x, linklist_objptr2nodeptr(x, i)); }, 3,
         false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The record of freed ids is shared by the cases: freeing the list of one case adds to it,
        // so without this the counts below would include earlier cases.
        freed_item_ids().clear();
        _linklist *x = owning_list({1, 2, 3, 4});
        // Fetched before the walk, because after a chuck the list no longer leads to the item.
        ListItem *second = static_cast<ListItem *>(linklist_getindex(x, 1));
        Numbers visited;
        walk(x, [&](void *i) {
            visited.push_back(id_of(i));
            if (id_of(i) == 2) {
                EXPECT_EQ(c.remove(x, i), c.answer);
                // Already 3 inside the walk: the element is gone at once, unlike in the test of
                // other removals below, where the size stays 4.
                EXPECT_EQ(linklist_getsize(x), 3);
            }
            return 0;
        });
        // The walk still reaches 3 and 4 after its current element has gone, so it can't depend on
        // reading the next link from that element after the call.
        EXPECT_EQ(visited, (Numbers{1, 2, 3, 4}));
        EXPECT_EQ(linklist_getsize(x), 3);
        EXPECT_EQ(times_item_freed(2), c.frees ? 1 : 0);
        // Only for the chuck cases; after a delete the item has been freed already, and this would
        // free it twice.
        if (!c.frees)
            freeobject(&second->ob);
        object_free(x);
    }
}

struct OtherRemoval {
    const char *name;
    long at;  // the id being handled when the removal is made
    std::function<long(_linklist *)> remove;
    // Every case expects -1, the answer for a removal that has to wait.
    long answer;
    long removed;  // the id removed
    bool frees;
    // An id removed ahead of the walk is missing here, while one removed behind it has been
    // visited already: chucking 1 while 3 is handled still gives 1, 2, 3, 4.
    Numbers visited;
};

TEST_F(ListTest, WalkFunctionRemovesAnotherElement)
{
    const OtherRemoval cases[] = {
        {"delete the next", 2, [](_linklist *x) { return linklist_deleteindex(x, 2); }, -1, 3, true, {1, 2, 4}},
        {"chuck the next", 2, [](_linklist *x) { return linklist_chuckindex(x, 2); }, -1, 3, false, {1, 2, 4}},
        {"chuck an earlier", 3, [](_linklist *x) { return linklist_chuckindex(x, 0); }, -1, 1, false, {1, 2, 3, 4}},
        {"chuck the last by element", 1, [](_linklist *x) { return linklist_chuckptr(x, x->tail); }, -1, 4, false,
         {1, 2, 3}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        freed_item_ids().clear();
        _linklist *x = owning_list({1, 2, 3, 4});
        // Ids start at 1 and indexes at 0, so id 3 is looked up at index 2.
        const long index = c.removed - 1;
        ListItem *removed = static_cast<ListItem *>(linklist_getindex(x, index));
        Numbers visited;
        walk(x, [&](void *i) {
            visited.push_back(id_of(i));
            if (id_of(i) == c.at) {
                EXPECT_EQ(c.remove(x), c.answer);
                // The element waits for the end of the walk: counted, but holding no item.
                EXPECT_EQ(linklist_getsize(x), 4);
                // The emptied element keeps its place until the walk ends, so the same index still
                // finds it, now without an item.
                EXPECT_EQ(linklist_getindex(x, index), nullptr);
                // Only the unlinking waits: a delete frees the item during the walk.
                EXPECT_EQ(times_item_freed(c.removed), c.frees ? 1 : 0);
            }
            return 0;
        });
        EXPECT_EQ(visited, c.visited);
        // The end of the walk unlinks the waiting element, which takes the count from 4 to 3.
        EXPECT_EQ(linklist_getsize(x), 3);
        EXPECT_EQ(linklist_objptr2index(x, removed), -1);
        EXPECT_EQ(times_item_freed(c.removed), c.frees ? 1 : 0);
        if (!c.frees)
            freeobject(&removed->ob);
        object_free(x);
    }
}

TEST_F(ListTest, NestedWalkHandsTheCurrentElementBack)
{
    _linklist *x = number_list({1, 2, 3});
    Numbers outer, inner;
    walk(x, [&](void *i) {
        outer.push_back(number(i));
        // Only the first element starts an inner walk, so inner holds a single pass over the list.
        if (number(i) != 1)
            return 0L;
        // Inside the inner walk the outer one holds 2 as its next: removing it must wait.
        walk(x, [&](void *j) {
            inner.push_back(number(j));
            if (number(j) == 2) {
                // The inner walk is handling 2 here, which alone would let it go at once; the
                // outer walk's hold on it is what gives -1.
                EXPECT_EQ(linklist_chuckindex(x, 1), -1);
            }
            return 0L;
        });
        EXPECT_EQ(linklist_isiterating(x), 1);
        // The end of the inner walk doesn't carry out the waiting removal; that is left to the end
        // of the outermost walk.
        EXPECT_EQ(linklist_getsize(x), 3);
        // The inner walk has to put back the outer walk's current element. Otherwise removing
        // element 1 below would not count as a removal of the element being handled.
        EXPECT_EQ(x->iter_elem, x->head);
        // Back in the outer walk, the element it handles may go at once.
        EXPECT_EQ(linklist_chuckindex(x, 0), 0);
        return 0L;
    });
    EXPECT_EQ(inner, (Numbers{1, 2, 3}));
    // When the outer walk moves on, 2 is an emptied element and is passed over.
    EXPECT_EQ(outer, (Numbers{1, 3}));
    EXPECT_EQ(numbers(x), (Numbers{3}));
    EXPECT_EQ(linklist_isiterating(x), 0);
    EXPECT_EQ(x->iter_elem, nullptr);
    object_free(x);
}

TEST_F(ListTest, AdditionsDuringAWalk)
{
    _linklist *x = number_list({1, 2, 3});
    Numbers visited;
    walk(x, [&](void *i) {
        visited.push_back(number(i));
        if (number(i) == 1) {
            linklist_insertafterobjptr(x, item(9), item(1));  // right after the element handled: not visited
            linklist_append(x, item(8));                      // at the end while 1 is handled: visited
        }
        // By now the walk has already found that nothing follows 8, so a later append goes
        // unnoticed.
        if (number(i) == 8)
            linklist_append(x, item(7));  // appended while the last element is handled: not visited
        return 0L;
    });
    EXPECT_EQ(visited, (Numbers{1, 2, 3, 8}));
    // Being visited has no bearing on being added: 9 and 7 are in the list although the walk
    // missed them.
    EXPECT_EQ(numbers(x), (Numbers{1, 9, 2, 3, 8, 7}));
    object_free(x);
}

TEST_F(ListTest, FunallBreakStopsAtTheFirstNonzeroAnswer)
{
    _linklist *x = number_list({1, 2, 3, 4});
    // Stopping at 4, the last element, must still answer 1, to tell it from a walk that ran out. 9
    // is not in the list, so all four elements are tried and the answer is 0.
    const struct {
        long stop_at;
        long answer;
        long calls;
    } cases[] = {{2, 1, 2}, {4, 1, 4}, {9, 0, 4}};
    for (const auto &c : cases) {
        long calls = 0;
        Visit v = [&](void *i) {
            ++calls;
            return number(i) == c.stop_at ? 1L : 0L;
        };
        EXPECT_EQ(linklist_funall_break(x, visit, &v), c.answer);
        // Checked before linklist_funindex, which calls the same lambda and would raise the count.
        EXPECT_EQ(calls, c.calls);
        // Index 1 holds the number 2, so the function answers 1 only in the case that stops at 2.
        EXPECT_EQ(linklist_funindex(x, 1, visit, &v), c.stop_at == 2 ? 1 : 0);
    }
    object_free(x);
}

// A nonzero answer picks the item for removal.
long is_even_id(void *item, void *) { return id_of(item) % 2 == 0; }

TEST_F(ListTest, PruneRemovesWhatTheTestPicks)
{
    // Mode 0 frees what is picked; mode 1 takes it out of the list and leaves it to the caller.
    const struct {
        long mode;
        Ids freed;
    } cases[] = {{0, {2, 4, 6}}, {1, {}}};
    for (const auto &c : cases) {
        freed_item_ids().clear();
        _linklist *x = owning_list({1, 2, 3, 4, 5, 6});
        // Gathered before the prune, as in mode 1 these pointers are the only way left to reach
        // the items.
        std::vector<ListItem *> evens;
        for (long i : {1, 3, 5})
            evens.push_back(static_cast<ListItem *>(linklist_getindex(x, i)));
        linklist_prune(x, is_even_id, nullptr, c.mode);
        // The comparison is ordered, so the items must be freed in list order.
        EXPECT_EQ(freed_item_ids(), c.freed);
        EXPECT_EQ(linklist_getsize(x), 3);
        EXPECT_EQ(linklist_isiterating(x), 0);
        if (c.mode & 1)
            for (ListItem *e : evens)
                freeobject(&e->ob);
        object_free(x);
    }
}

TEST_F(ListTest, PruneTestMayRemoveOtherElements)
{
    _linklist *x = number_list({1, 2, 3, 4});
    Visit test = [&](void *i) {
        if (number(i) == 1) {
            EXPECT_EQ(linklist_chuckindex(x, 2), -1);  // waits for the end of the prune
        }
        return number(i) == 2 ? 1L : 0L;
    };
    linklist_prune(x, visit, &test, 0);
    // 2 goes because the test picks it, 3 because it was chucked while 1 was being tested.
    EXPECT_EQ(numbers(x), (Numbers{1, 4}));
    object_free(x);
}

TEST_F(ListTest, ClearDuringAWalk)
{
    for (bool nested : {false, true}) {
        SCOPED_TRACE(nested ? "inside a nested walk" : "inside the walk");
        freed_item_ids().clear();
        _linklist *x = owning_list({1, 2, 3, 4});
        Numbers visited;
        // Shared by both cases: called directly by the only walk, or by a walk started inside
        // another.
        auto clear_at_2 = [&](void *i) {
            visited.push_back(id_of(i));
            if (id_of(i) == 2) {
                linklist_clear(x);
                // The item being handled is freed too, so it must not be read after the clear. The
                // order of freeing is left open.
                EXPECT_THAT(freed_item_ids(), UnorderedElementsAre(1, 2, 3, 4));
                EXPECT_EQ(linklist_getsize(x), 0);
                EXPECT_EQ(x->head, nullptr);
                linklist_append(x, make_item(9));
            }
            return 0L;
        };
        // In the nested case the outer function runs for element 1 only. Were the outer walk to go
        // on to the emptied elements or to 9, visited would grow beyond 1, 2.
        walk(x, [&](void *i) {
            if (!nested)
                return clear_at_2(i);
            walk(x, clear_at_2);
            return 0L;
        });
        // The emptied elements are skipped; what was added after the clear is a new chain.
        EXPECT_EQ(visited, (Numbers{1, 2}));
        EXPECT_EQ(linklist_getsize(x), 1);
        EXPECT_EQ(id_of(linklist_getindex(x, 0)), 9);
        object_free(x);
        // The list still owns what is appended after a clear and frees it once.
        EXPECT_EQ(times_item_freed(9), 1);
    }
}

}  // namespace
}  // namespace vorl::test
