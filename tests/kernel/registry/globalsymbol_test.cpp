// Global symbols, weak pointers and deletion watchers: referring before and after binding, the
// notifications referrers hear, and what is left once an object is freed.
#include "kernel/registry/registry_internal.h"
#include "kernel/registry/registry_fixture.h"
#include "vorl/globalsymbol.h"

namespace vorl::test {
namespace {

// Both classes are set up after the base fixture and again before each test, so the two init calls
// have to bear being repeated in one process.
class GlobalSymbols : public RegistryTest {
protected:
    void SetUp() override
    {
        RegistryTest::SetUp();
        globalsymbol_initclass();
        weakptr_initclass();
    }
};

// Follows one referrer through binding, replacing, notifying and unbinding. It takes three
// references on the way, each of which has to be given back at the end.
TEST_F(GlobalSymbols, AReferrerHearsOfBindingsAndGetsTheBoundObject)
{
    Listener *referrer = new_listener();
    // Null says that nothing is bound, but the referrer is attached all the same, which is why it
    // hears of the binding that follows.
    EXPECT_EQ(globalsymbol_reference(&referrer->ob, "gs-foo", "listener"), nullptr);
    Listener *first = new_listener();
    EXPECT_EQ(globalsymbol_bind(&first->ob, "gs-foo"), 0);
    // Asserted because the next lines read the last entry heard, which needs the list not to be
    // empty.
    ASSERT_EQ(messages(referrer), std::vector<std::string>{"globalsymbol_binding"});
    EXPECT_EQ(referrer->heard->back().data, &first->ob);
    // The message comes under the name the record is registered by, a unique symbol and not
    // "gs-foo", so a referrer cannot recognise the global name from it.
    EXPECT_EQ(symbol_is_unique(referrer->heard->back().name), 1);
    EXPECT_EQ(globalsymbol_reference(&referrer->ob, "gs-foo", "listener"), &first->ob);

    // A second object of the kind replaces the first.
    Listener *second = new_listener();
    // No unbind is needed first, since both objects are of the same class; the referrer is simply
    // told of the new object.
    EXPECT_EQ(globalsymbol_bind(&second->ob, "gs-foo"), 0);
    EXPECT_EQ(referrer->heard->back().data, &second->ob);
    globalsymbol_notify(&second->ob, "gs-foo", gensym("custom"), nullptr);
    EXPECT_EQ(messages(referrer).back(), "custom");
    globalsymbol_unbind(&second->ob, "gs-foo");
    EXPECT_EQ(messages(referrer).back(), "globalsymbol_unbinding");
    EXPECT_EQ(globalsymbol_reference(&referrer->ob, "gs-foo", "listener"), nullptr);

    // The first reference given back detaches the referrer, which was attached once.
    globalsymbol_dereference(&referrer->ob, "gs-foo", "listener");
    globalsymbol_bind(&first->ob, "gs-foo");
    // The last message is still the earlier unbinding, so the new binding did not reach the
    // detached referrer.
    EXPECT_EQ(messages(referrer).back(), "globalsymbol_unbinding");
    globalsymbol_unbind(&first->ob, "gs-foo");
    // Three references were taken and one has been given back above, which leaves these two.
    for (int i = 0; i < 2; ++i)
        globalsymbol_dereference(&referrer->ob, "gs-foo", "listener");
    for (Listener *x : {referrer, first, second})
        object_free(x);
}

// The record is an object of its own, registered in the nobox namespace under a unique name. The
// name and class given to it are the pair referrers look it up by.
TEST_F(GlobalSymbols, ARecordMadeByTheKernelIsRegisteredAndFoundUnderItsKey)
{
    Listener *bound = new_listener();
    globalsymbol *g = globalsymbol_new(gensym("gs-made"), gensym("listener"), &bound->ob);
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(globalsymbol_getname(g), gensym("gs-made"));
    symbol *name_space = nullptr;
    symbol *name = nullptr;
    ASSERT_EQ(object_findregisteredbyptr(&name_space, &name, reinterpret_cast<object *>(g)), 0);
    EXPECT_EQ(name_space, nobox());
    EXPECT_EQ(symbol_is_unique(name), 1);

    // Referrers find the bound object under the pair, and hear "free" when the record goes.
    Listener *referrer = new_listener();
    EXPECT_EQ(globalsymbol_reference(&referrer->ob, "gs-made", "listener"), &bound->ob);
    // Only the record goes; the object bound to it lives on and is freed separately below.
    object_free(reinterpret_cast<object *>(g));
    EXPECT_EQ(messages(referrer), (std::vector<std::string>{"willfree", "free"}));
    // The pair no longer leads to the bound object, although that object still exists. The
    // dereference after it matches this reference.
    EXPECT_EQ(globalsymbol_reference(&referrer->ob, "gs-made", "listener"), nullptr);
    globalsymbol_dereference(&referrer->ob, "gs-made", "listener");
    object_free(referrer);
    object_free(bound);
}

// The key joins name and class with an underscore, so different pairs can give the same one:
// "gs-a_other" with "listener" and "gs-a" with "other_listener". The clash must be refused, not
// taken for a replacement.
TEST_F(GlobalSymbols, BindingRefusesEmptyNamesAndKeysOfAnotherKind)
{
    Listener *x = new_listener();
    EXPECT_EQ(globalsymbol_bind(&x->ob, ""), -1);
    EXPECT_EQ(globalsymbol_bind(&x->ob, "gs-a_other"), 0);  // key "gs-a_other_listener"
    Listener *y = new_listener("other_listener");
    // Drops earlier lines, so that the report looked for can only come from the refused bind.
    core_double().clear();
    EXPECT_EQ(globalsymbol_bind(&y->ob, "gs-a"), -1);  // key "gs-a_other_listener" too
    EXPECT_TRUE(was_posted("gs-a: already bound to a listener"));
    globalsymbol_unbind(&x->ob, "gs-a_other");
    object_free(x);
    object_free(y);
}

// Giving back the sole reference ends the record, and a later reference under the same pair must
// attach the referrer to the one that replaces it.
TEST_F(GlobalSymbols, ADereferencedRecordIsMadeAnewByTheNextReference)
{
    Listener *referrer = new_listener();
    globalsymbol_reference(&referrer->ob, "gs-again", "listener");
    globalsymbol_dereference(&referrer->ob, "gs-again", "listener");
    // Counted after the dereference, so that messages from the old record cannot make the later
    // comparison pass.
    const size_t heard = referrer->heard->size();
    EXPECT_EQ(globalsymbol_reference(&referrer->ob, "gs-again", "listener"), nullptr);
    Listener *bound = new_listener();
    globalsymbol_bind(&bound->ob, "gs-again");
    EXPECT_GT(referrer->heard->size(), heard);  // attached to the new record
    globalsymbol_unbind(&bound->ob, "gs-again");
    globalsymbol_dereference(&referrer->ob, "gs-again", "listener");
    object_free(bound);
    object_free(referrer);
}

TEST_F(GlobalSymbols, AWeakPointerForgetsAFreedTarget)
{
    Listener *target = new_listener();
    weakptr *w = weakptr_new(&target->ob);
    EXPECT_EQ(weakptr_get(w), &target->ob);
    EXPECT_EQ(weakptr_lock(w), &target->ob);
    // One reference is the maker's and one the lock's; weakptr_get before it added none. The
    // unlock brings the count back to 1, so that the free below really ends the target.
    EXPECT_EQ(retain_count(&target->ob), 2);
    weakptr_unlock(w);
    object_free(target);
    EXPECT_EQ(g_listener_frees, 1);
    EXPECT_EQ(weakptr_get(w), nullptr);
    // Locking a forgotten target gives null as well, so a caller has to check the answer before
    // using it.
    EXPECT_EQ(weakptr_lock(w), nullptr);
    object_free(w);
}

TEST_F(GlobalSymbols, AWeakPointerFreedFirstLeavesItsTarget)
{
    Listener *target = new_listener();
    weakptr *w = weakptr_new(&target->ob);
    object_free(w);
    // The weak pointer watches as a client of its target's registration. Freed first, it must take
    // itself off that list, or the target would later notify a freed object.
    EXPECT_EQ(registration(&target->ob)->client_count, 0);
    object_free(target);
    EXPECT_EQ(g_listener_frees, 1);
}

TEST_F(GlobalSymbols, ADeletionWatcherTellsWhetherItsObjectWasFreed)
{
    // A watcher made without an object answers 1, as if its object were already gone.
    objectdeletionwatcher *none = objectdeletionwatcher_new(nullptr);
    EXPECT_EQ(objectdeletionwatcher_wasobjectdeleted(none), 1);
    Listener *x = new_listener();
    objectdeletionwatcher *w = objectdeletionwatcher_new(&x->ob);
    EXPECT_EQ(objectdeletionwatcher_wasobjectdeleted(w), 0);
    object_free(x);
    EXPECT_EQ(objectdeletionwatcher_wasobjectdeleted(w), 1);
    object_free(w);
    object_free(none);

    Listener *kept = new_listener();
    objectdeletionwatcher *early = objectdeletionwatcher_new(&kept->ob);
    // The watcher goes before its object here, and must leave no client behind in the
    // registration.
    object_free(early);
    EXPECT_EQ(registration(&kept->ob)->client_count, 0);
    object_free(kept);
}

}  // namespace
}  // namespace vorl::test
