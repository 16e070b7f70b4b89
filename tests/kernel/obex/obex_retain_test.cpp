// Reference counts and attribute locks, and what a box object learns of its place when it is made.
#include "obex_fixture.h"

#include <atomic>
#include <set>
#include <thread>
#include <vector>

#include "vorl/commonsyms.h"
#include "vorl/symbol.h"

namespace vorl::test {
namespace {

// Makes Held objects through the shared fixture and checks what the kernel keeps beside each one:
// the reference count in its record, the attribute lock in its store, and the patcher and box
// noted at allocation. The tests read the record and the store directly, and count real frees in
// g_held_frees. The last group works through the thing fields of shared symbols, which must be
// bound before the allocation and cleared after it.
TEST_F(ObexTest, ARetainedObjectSurvivesOneRelease)
{
    Held *x = new_held(Place::inlet);
    ASSERT_EQ(object_retain(&x->ob), 0);
    // The maker's own reference counts as one, so a retain gives 2. The first release brings it
    // back to 1 and frees nothing; the second ends it.
    EXPECT_EQ(vorl::obex::find_record(x)->retain_count, 2);
    EXPECT_EQ(object_release(&x->ob), 0);
    EXPECT_EQ(g_held_frees, 0);
    EXPECT_EQ(vorl::obex::find_record(x)->retain_count, 1);
    object_release(&x->ob);
    EXPECT_EQ(g_held_frees, 1);
}

TEST_F(ObexTest, AnObjectWhoseCountReachedZeroCannotBeRetained)
{
    Held *x = new_held(Place::offset);
    mobex *m = vorl::obex::find_record(x);
    // Zero is written by hand so that the object's memory is still there to look at. A retain must
    // then fail and leave the count at 0, not bring it back to 1.
    m->retain_count = 0;
    EXPECT_EQ(object_retain(&x->ob), -1);
    EXPECT_EQ(m->retain_count, 0);
    m->retain_count = 1;
    object_free(x);
}

TEST_F(ObexTest, TheAttributeLockIsRecursiveAndMadeOnFirstUse)
{
    Held *x = new_held(Place::offset);
    EXPECT_EQ(object_attr_unlock(x), -1);  // none yet
    EXPECT_EQ(object_attr_lock(x), 0);
    EXPECT_EQ(object_attr_lock(x), 0);
    // Two locks by one thread need two unlocks; a lock that was not recursive would have stopped
    // this thread at its second request.
    EXPECT_EQ(object_attr_unlock(x), 0);
    EXPECT_EQ(object_attr_unlock(x), 0);
    object_free(x);  // the store frees the lock
}

TEST_F(ObexTest, ThreadsAskingForTheAttributeLockAtOnceShareOne)
{
    // The lock is made once for an object, so each round needs a new object to run the race again.
    for (int round = 0; round < 20; ++round) {
        Held *x = new_held(Place::offset);
        std::atomic<bool> go{false};
        std::vector<std::thread> threads;
        // Sized before the threads start: each writes its own element, and nothing moves while
        // they run.
        std::vector<object *> locks(8);
        for (int i = 0; i < 8; ++i)
            threads.emplace_back([&, i] {
                while (!go.load())
                    std::this_thread::yield();
                object_attr_lock(x);
                object_obex_lookup(x, gensym("attr_lock"), &locks[i]);
                object_attr_unlock(x);
            });
        // Until now the threads only spin, so that they come to the first lock together.
        go = true;
        for (auto &t : threads)
            t.join();
        // Equal pointers collapse in the set. Had two threads each made a lock and seen their own,
        // the size would be 2.
        EXPECT_EQ(std::set<object *>(locks.begin(), locks.end()).size(), 1u);
        object_free(x);
    }
}

// Box objects learn the patcher and box bound while a box is made; user-interface classes are their
// own box.
struct PlaceCase {
    const char *name;
    bool fresh_box;
    bool ui;
    bool gets_box;
};

class BoxPlace : public ObexTest, public testing::WithParamInterface<PlaceCase> {};

TEST_P(BoxPlace, IsKeptInTheNewObjectsStore)
{
    const PlaceCase &param = GetParam();
    vorlclass *c = held_class(param.name, Place::offset);
    c->flags |= CLASS_FLAG_BOX | (param.ui ? CLASS_FLAG_UI : 0);
    Held *patcher = new_held(Place::offset);
    Held *box = new_held(Place::offset);
    symbol *fresh = gensym("##fresh_#B##");
    // Patcher and box were made before this binding, so neither could take the other or itself as
    // its place.
    _common_symbols->s_pound_P->thing = patcher;
    _common_symbols->s_pound_B->thing = box;
    // A bound box is not enough: with this symbol empty, the new object is expected to have no box
    // even though s_pound_B still names one.
    fresh->thing = param.fresh_box ? box : nullptr;
    auto *x = static_cast<Held *>(object_alloc(c));
    _common_symbols->s_pound_P->thing = nullptr;
    _common_symbols->s_pound_B->thing = nullptr;
    object *value = nullptr;
    object_obex_lookup(x, _common_symbols->s_pound_P, &value);
    EXPECT_EQ(value, &patcher->ob);
    object_obex_lookup(x, _common_symbols->s_pound_B, &value);
    EXPECT_EQ(value, param.gets_box ? &box->ob : nullptr);
    // The mark is gone after the allocation, also for the user-interface class that took no box
    // from it.
    EXPECT_EQ(fresh->thing, nullptr);
    for (Held *h : {x, patcher, box})
        object_free(h);
}

INSTANTIATE_TEST_SUITE_P(Obex, BoxPlace,
                         testing::Values(PlaceCase{"fresh_box", true, false, true},
                                         PlaceCase{"no_fresh_box", false, false, false},
                                         PlaceCase{"ui_class", true, true, false}),
                         CaseName());

}  // namespace
}  // namespace vorl::test
