// Registering objects by name: sharing a name within a class, refusals, numbered and unique names,
// and finding objects again by name, address or single symbol.
#include "registry_fixture.h"

#include <cstdio>
#include <set>

#include "vorl/attribute.h"
#include "vorl/message.h"
#include "vorl/post.h"
#include "vorl/sysmem.h"

namespace vorl::test {
namespace {

// Checks how objects get and lose names in the registry, and how they are found again by name,
// address or single symbol. Each registration is counted: registering again under the same name
// raises the count, and object_unregister or object_free lowers it until the name is free.
// Refusals differ in whether the object passed in is released, and g_listener_frees, which SetUp
// sets to zero, shows which case occurred. After a call that released its object, the test must
// not touch that pointer again.
TEST_F(RegistryTest, AnotherObjectOfTheSameClassSharesTheName)
{
    Listener *a = new_listener();
    Listener *b = new_listener();
    ASSERT_EQ(object_register(nobox(), gensym("reg-share"), &a->ob), &a->ob);
    // The caller gets back a, the object already there, and has to go on with that one in place of
    // b.
    EXPECT_EQ(object_register(nobox(), gensym("reg-share"), &b->ob), &a->ob);
    EXPECT_EQ(g_listener_frees, 1);  // b was released
    EXPECT_EQ(registration(&a->ob)->refcount, 2);
    EXPECT_EQ(retain_count(&a->ob), 2);

    Listener *client = new_listener();
    object_attach(nobox(), gensym("reg-share"), &client->ob);
    // The count goes from 2 to 1, so the name stays and the result is -1. Only the call that
    // brings it to 0 ends the registration and returns 0.
    EXPECT_EQ(object_unregister(&a->ob), -1);
    EXPECT_EQ(object_findregistered(nobox(), gensym("reg-share")), &a->ob);
    EXPECT_EQ(object_unregister(&a->ob), 0);
    EXPECT_EQ(object_findregistered(nobox(), gensym("reg-share")), nullptr);
    EXPECT_EQ(registration(&a->ob), nullptr);
    // Unregistering sends "free" alone. The "willfree" before it comes when the registered object
    // itself is freed.
    EXPECT_EQ(messages(client), std::vector<std::string>{"free"});
    object_free(client);
    object_free(a);
}

TEST_F(RegistryTest, ARegistrationReadsItsCountAsTheAttributeRefcount)
{
    // A registration is itself an object, of the class "reg_object" in nobox, so its count can be
    // read like any attribute.
    void *attr = class_attr_get(class_findbyname(nobox(), gensym("reg_object")), gensym("refcount"));
    ASSERT_NE(attr, nullptr);
    EXPECT_EQ(object_method(attr, _common_symbols->s_gettype), _common_symbols->s_long);
    // The comparison is exact, so a further flag on the attribute would fail it. The two flags
    // close it to the user, yet object_attr_getlong still reads it from code.
    EXPECT_EQ(reinterpret_cast<long>(object_method(attr, _common_symbols->s_getflags)),
              ATTR_NOGET_USER | ATTR_NOSET_USER);

    Listener *a = new_listener();
    object_register(nobox(), gensym("reg-refcount"), &a->ob);
    // This is the registration's own object, not the registered one. It may be read only while the
    // count is at least 1, so nothing uses it after the last object_free.
    object *r = &registration(&a->ob)->ob;
    EXPECT_EQ(&object_findregistered_regob(nobox(), gensym("reg-refcount"))->ob, r);
    EXPECT_EQ(object_attr_getlong(r, gensym("refcount")), 1);
    object_register(nobox(), gensym("reg-refcount"), &a->ob);
    EXPECT_EQ(object_attr_getlong(r, gensym("refcount")), 2);
    EXPECT_EQ(object_attr_usercanget(r, gensym("refcount")), 0);
    EXPECT_EQ(object_attr_usercanset(r, gensym("refcount")), 0);
    object_free(a);
    EXPECT_EQ(object_attr_getlong(r, gensym("refcount")), 1);
    object_free(a);
}

TEST_F(RegistryTest, AnObjectOfAnotherClassIsRefusedAndReleased)
{
    Listener *a = new_listener();
    Listener *b = new_listener("other_listener");
    object_register(nobox(), gensym("reg-class"), &a->ob);
    EXPECT_EQ(object_register(nobox(), gensym("reg-class"), &b->ob), nullptr);
    // The one free is b's, so b must not be freed at the end. The count of a's registration stays
    // at 1.
    EXPECT_EQ(g_listener_frees, 1);
    EXPECT_EQ(object_findregistered(nobox(), gensym("reg-class")), &a->ob);
    EXPECT_EQ(registration(&a->ob)->refcount, 1);
    object_free(a);
    EXPECT_EQ(object_findregistered(nobox(), gensym("reg-class")), nullptr);
}

TEST_F(RegistryTest, RegisteringTheSameNameAgainRaisesBothCounts)
{
    Listener *a = new_listener();
    object_register(nobox(), gensym("reg-again"), &a->ob);
    EXPECT_EQ(object_register(nobox(), gensym("reg-again"), &a->ob), &a->ob);
    EXPECT_EQ(registration(&a->ob)->refcount, 2);
    // Registering takes a reference on the object together with the one on the name, so both
    // counts stand at 2.
    EXPECT_EQ(retain_count(&a->ob), 2);
    object_free(a);  // one reference and one registration go together
    EXPECT_EQ(g_listener_frees, 0);
    EXPECT_EQ(registration(&a->ob)->refcount, 1);
    object_free(a);
    EXPECT_EQ(g_listener_frees, 1);
}

TEST_F(RegistryTest, AnObjectRegisteredInOneNamespaceIsRefusedInAnother)
{
    Listener *a = new_listener();
    object_register(nobox(), gensym("reg-space"), &a->ob);
    core_double().clear();
    // Returns null as for a class mismatch, but here the object is not released: it still has its
    // registration in nobox, and the test frees it itself.
    EXPECT_EQ(object_register(box(), gensym("reg-space"), &a->ob), nullptr);
    EXPECT_TRUE(was_posted("object_register: object already registered in box, cannot reregister in nobox"));
    EXPECT_EQ(object_findregistered(nobox(), gensym("reg-space")), &a->ob);
    EXPECT_EQ(object_findregistered(box(), gensym("reg-space")), nullptr);
    EXPECT_EQ(g_listener_frees, 0);
    object_free(a);
}

TEST_F(RegistryTest, ASingleSymbolNameIsRefused)
{
    Listener *a = new_listener();
    core_double().clear();
    // The object comes back although it was not registered, so a result that is not null does not
    // prove that a registration exists.
    EXPECT_EQ(object_register(nobox(), gensym("obj:nobox:x"), &a->ob), &a->ob);
    EXPECT_TRUE(was_posted(
        "object_register: trying to register object using single symbol registered object syntax obj:nobox:x"));
    EXPECT_EQ(registration(&a->ob), nullptr);
    object_free(a);
}

TEST_F(RegistryTest, RegisteringUnderANewNameMovesTheRegistration)
{
    Listener *a = new_listener();
    object_register(nobox(), gensym("reg-old"), &a->ob);
    // An object has one registration at a time, so taking the new name gives up the old one.
    EXPECT_EQ(object_register(nobox(), gensym("reg-new"), &a->ob), &a->ob);
    EXPECT_EQ(object_findregistered(nobox(), gensym("reg-old")), nullptr);
    EXPECT_EQ(object_findregistered(nobox(), gensym("reg-new")), &a->ob);
    object_free(a);
}

TEST_F(RegistryTest, TheEmptyNameUnregisters)
{
    Listener *a = new_listener();
    object_register(nobox(), gensym("reg-empty"), &a->ob);
    // The object is returned as after a normal registration, although it has none afterwards.
    EXPECT_EQ(object_register(nobox(), ps_, &a->ob), &a->ob);
    EXPECT_EQ(object_findregistered(nobox(), gensym("reg-empty")), nullptr);
    object_free(a);
}

TEST_F(RegistryTest, AnObjectBeingFreedIsNotRegistered)
{
    Listener *a = new_listener();
    // Makes sure the object has a record, since the flag is set on what find_record returns.
    object_obex_enforce(a);
    vorl::obex::set_flags(vorl::obex::find_record(a), MOBEX_BEING_FREED);
    EXPECT_EQ(object_register(nobox(), gensym("reg-dying"), &a->ob), nullptr);
    // Taken off again so that the object_free below starts from an object not yet being freed. The
    // refused registration did not release it.
    vorl::obex::clear_flags(vorl::obex::find_record(a), MOBEX_BEING_FREED);
    object_free(a);
}

// object_register_unique takes the first free numbered name from the base of the name asked for.
struct UniqueCase {
    // Serves as the namespace too, so the "x" of one case cannot collide with the "x" of another.
    const char *name;
    // Names that other listeners hold before the call.
    std::vector<const char *> taken;
    const char *asked;
    const char *expected;
};

class RegisterUnique : public RegistryTest, public testing::WithParamInterface<UniqueCase> {};

// A free name is taken as asked. Otherwise a number in brackets is cut off and counting starts at
// 1: with "x[3]" taken, asking for "x[3]" gives "x[1]", and the bare "x" is not tried although it
// is free. With "x", "x[1]" and "x[2]" taken, "x" gives "x[3]".
TEST_P(RegisterUnique, TakesTheFirstFreeNumberedName)
{
    const UniqueCase &param = GetParam();
    std::vector<Listener *> holders;
    for (const char *name : param.taken) {
        holders.push_back(new_listener());
        object_register(gensym(param.name), gensym(name), &holders.back()->ob);
    }
    Listener *x = new_listener();
    EXPECT_EQ(object_register_unique(gensym(param.name), gensym(param.asked), &x->ob), gensym(param.expected));
    EXPECT_EQ(object_findregistered(gensym(param.name), gensym(param.expected)), &x->ob);
    object_free(x);
    for (Listener *h : holders)
        object_free(h);
}

INSTANTIATE_TEST_SUITE_P(Registry, RegisterUnique,
                         testing::Values(UniqueCase{"free", {}, "x", "x"}, UniqueCase{"plain", {"x"}, "x", "x[1]"},
                                         UniqueCase{"numbered", {"x[3]"}, "x[3]", "x[1]"},
                                         UniqueCase{"numbered_two", {"x[3]", "x[1]"}, "x[3]", "x[2]"},
                                         UniqueCase{"gap", {"x", "x[1]", "x[2]"}, "x", "x[3]"}),
                         CaseName());

TEST_F(RegistryTest, ASingleSymbolFindsItsObjectOnlyInItsOwnNamespace)
{
    Listener *a = new_listener();
    object_register(nobox(), gensym("reg-single"), &a->ob);
    EXPECT_EQ(reg_object_singlesym(nobox(), gensym("reg-single")), gensym("obj:nobox:reg-single"));
    EXPECT_EQ(reg_object_singlesymbyptr(&a->ob), gensym("obj:nobox:reg-single"));
    EXPECT_EQ(object_findregistered(nobox(), gensym("obj:nobox:reg-single")), &a->ob);
    core_double().clear();
    // The namespace argument has to agree with the one written in the symbol. The object exists,
    // but a lookup through box returns null and posts the reason.
    EXPECT_EQ(object_findregistered(box(), gensym("obj:nobox:reg-single")), nullptr);
    EXPECT_TRUE(was_posted("object_findregistered: looking for single sym registered object obj:nobox:reg-single in "
                           "namespace:box, but found in nobox"));

    symbol *name_space = nullptr;
    symbol *name = nullptr;
    object *found = nullptr;
    EXPECT_EQ(reg_object_singlesym_split_resolve(gensym("obj:nobox:reg-single"), &name_space, &name, &found), 0);
    EXPECT_EQ(name_space, nobox());
    EXPECT_EQ(name, gensym("reg-single"));
    EXPECT_EQ(found, &a->ob);
    // In turn: a name nobody holds, no name part, no prefix, and a namespace where the name is not
    // registered.
    for (const char *text : {"obj:nobox:reg-none", "obj:nobox", "reg-single", "obj:box:reg-single"}) {
        EXPECT_EQ(reg_object_singlesym_split_resolve(gensym(text), &name_space, &name, &found), -1) << text;
        // On the first pass this still held a from the successful call above, so the check shows
        // that a failure resets it.
        EXPECT_EQ(found, nullptr);
    }
    EXPECT_EQ(reg_object_singlesym(nobox(), gensym("reg-none")), nullptr);
    object_free(a);
}

TEST_F(RegistryTest, AnObjectTellsWhereItIsRegistered)
{
    Listener *a = new_listener();
    symbol *name_space = nullptr;
    symbol *name = nullptr;
    EXPECT_EQ(object_findregisteredbyptr(&name_space, &name, &a->ob), -1);
    EXPECT_EQ(object_findregisteredbyptr(&name_space, nullptr, &a->ob), -1);
    // A namespace of its own, so that the list of names below holds exactly this one.
    object_register(gensym("reg-names"), gensym("one"), &a->ob);
    EXPECT_EQ(object_findregisteredbyptr(&name_space, &name, &a->ob), 0);
    EXPECT_EQ(name_space, gensym("reg-names"));
    EXPECT_EQ(name, gensym("one"));
    long count = 0;
    symbol **names = nullptr;
    EXPECT_EQ(object_register_getnames(gensym("reg-names"), &count, &names), 0);
    ASSERT_EQ(count, 1);
    EXPECT_EQ(names[0], gensym("one"));
    // The array belongs to the caller and is released here. The symbols in it are not.
    sysmem_freeptr(names);
    object_free(a);
}

TEST_F(RegistryTest, UniqueNamesHaveTheirFormAndComeBackOnlyAfterTenThousand)
{
    // The form is "u" and exactly nine digits: eight or ten digits, another first letter or a
    // letter among the digits all give 0.
    struct Form {
        const char *text;
        long unique;
    };
    for (const Form &f : {Form{"u123456789", 1}, Form{"u000000000", 1}, Form{"u12345678", 0}, Form{"u1234567890", 0},
                          Form{"x123456789", 0}, Form{"u12345678a", 0}, Form{"", 0}})
        EXPECT_EQ(symbol_is_unique(gensym(f.text)), f.unique) << f.text;
    EXPECT_EQ(symbol_is_unique(nullptr), 0);

    std::vector<Listener *> listeners;
    // One more than ten thousand, so that once all are released the oldest is allowed to come
    // back. A null name makes object_register generate one.
    for (int i = 0; i < 10001; ++i) {
        listeners.push_back(new_listener());
        object_register(nobox(), nullptr, &listeners.back()->ob);
    }
    // Read before the objects are freed, because the registration goes with its object. The symbol
    // itself is still compared afterwards.
    symbol *oldest = registration(&listeners.front()->ob)->name;
    EXPECT_EQ(symbol_is_unique(oldest), 1);
    std::set<symbol *> ours;
    for (Listener *x : listeners) {
        ours.insert(registration(&x->ob)->name);
        object_free(x);  // 10001 names go back to the pool
    }
    // The pool is the process's: names released before this test come back first, then ours, oldest
    // first, and only while more than ten thousand wait.
    symbol *s = symbol_unique();
    // The bound ends the loop even if the oldest name never comes back, and the check after it
    // then fails.
    for (int earlier = 0; s != oldest && earlier < 10001; ++earlier) {
        // Any name of ours that came before the oldest would mean the pool does not give them back
        // in the order of release.
        EXPECT_EQ(ours.count(s), 0u) << s->name;
        s = symbol_unique();
    }
    EXPECT_EQ(s, oldest);
    EXPECT_NE(symbol_unique(), oldest);
}

}  // namespace
}  // namespace vorl::test
