// The registries of named values: arrays, strings and dictionaries are registered, found, copied and
// released by name the same way, each kind in its own namespace.
#include "registry_fixture.h"

#include <cstring>
#include <string>

#include "vorl/atomarray.h"
#include "vorl/dictobj.h"
#include "vorl/namedvalue.h"
#include "vorl/string_object.h"

namespace vorl::test {
namespace {

// The six calls of one kind, with a maker of an empty value of the kind and its namespace.
struct Kind {
    const char *name_space;
    object *(*make)();
    // Takes the address of the name because it may write a made-up one back. The answer is the
    // value now holding the name: the one given, an earlier holder, or null when the name is
    // refused.
    object *(*register_fn)(object *, symbol **);
    // Adds a reference to the value found, to be given back with release.
    object *(*retain)(symbol *);
    // The copy is registered under no name and belongs to the caller, who frees it with
    // object_free.
    object *(*clone)(symbol *);
    vorl_err (*release)(object *);
    symbol *(*name_of)(object *);
    vorl_err (*unregister)(object *);
};

// Lets a failing test show the namespace of its kind instead of the raw bytes of the struct.
void PrintTo(const Kind &k, std::ostream *os) { *os << k.name_space; }

_dictionary *as_dictionary(object *x) { return reinterpret_cast<_dictionary *>(x); }

// The calls for arrays and strings already work on plain objects and fit the table as they are.
// Most of those for dictionaries use their own type, so lambdas without captures, which convert to
// function pointers, do the casting.
const Kind kinds[] = {
    {"array", [] { return &atomarray_new(0, nullptr)->ob; }, arrayobj_register, arrayobj_findregistered_retain,
     arrayobj_findregistered_clone, arrayobj_release, arrayobj_namefromptr, arrayobj_unregister},
    {"string", [] { return &string_new("")->ob; }, stringobj_register, stringobj_findregistered_retain,
     stringobj_findregistered_clone, stringobj_release, stringobj_namefromptr, stringobj_unregister},
    {"dictionary", [] { return &dictionary_new()->ob; },
     [](object *x, symbol **name) { return reinterpret_cast<object *>(dictobj_register(as_dictionary(x), name)); },
     [](symbol *name) { return reinterpret_cast<object *>(dictobj_findregistered_retain(name)); },
     [](symbol *name) { return reinterpret_cast<object *>(dictobj_findregistered_clone(name)); },
     [](object *x) { return dictobj_release(as_dictionary(x)); }, dictobj_namefromptr, dictobj_unregister},
};

// True for a "u" followed by exactly nine digits: "u123456789" passes, "u12" fails on its length.
// Null is tested first, and the length before the loop, so no character past the end is read.
bool unique_shaped(const symbol *s)
{
    if (!s || std::strlen(s->name) != 10 || s->name[0] != 'u')
        return false;
    for (int i = 1; i < 10; ++i)
        if (s->name[i] < '0' || s->name[i] > '9')
            return false;
    return true;
}

class NamedValueTest : public RegistryTest, public ::testing::WithParamInterface<Kind> {};

TEST_P(NamedValueTest, NoNameOrTheEmptyNameGetsAUniqueOneWrittenBack)
{
    const Kind &k = GetParam();
    for (symbol *given : {static_cast<symbol *>(nullptr), ps_}) {
        // A fresh variable for each round, since registering writes the new name through the
        // pointer.
        symbol *name = given;
        object *x = k.make();
        ASSERT_EQ(k.register_fn(x, &name), x);
        EXPECT_TRUE(unique_shaped(name)) << (name ? name->name : "null");
        EXPECT_EQ(k.name_of(x), name);
        EXPECT_EQ(object_findregistered(gensym(k.name_space), name), x);
        // Gives back the only reference, so nothing stays registered when the test ends.
        k.release(x);
    }
}

// A client told that the value under a name is being freed (its last reference gone, its registration
// not yet) offers a new value under the name, as another thread may at that moment: the dying value
// must not be handed out as the name's holder.
TEST_P(NamedValueTest, AValueBeingFreedIsNotSharedWithANewcomer)
{
    const Kind &k = GetParam();
    symbol *name = gensym("nv-dying");
    object *dying = k.make();
    ASSERT_EQ(k.register_fn(dying, &name), dying);
    // The callback below captures nothing, so what it needs travels through the client's context
    // pointer. The client is freed before this local struct goes out of scope.
    struct Offer {
        const Kind *kind;
        symbol *name;
        bool made;
        object *answer;
    } offer{&k, name, false, nullptr};
    Listener *client = new_listener();
    client->context = &offer;
    client->on_notify = [](Listener *self, symbol *message) {
        auto *o = static_cast<Offer *>(self->context);
        // Symbols of equal text are the same pointer, so comparing addresses is enough. The flag
        // limits the callback to a single offer.
        if (message != gensym("willfree") || o->made)
            return;
        // Set before registering, so that a message arriving during that call cannot start a
        // second offer.
        o->made = true;
        // A copy, so that a name written back would not change the one in the offer.
        symbol *wanted = o->name;
        o->answer = o->kind->register_fn(o->kind->make(), &wanted);
    };
    // Attached by namespace and name, and before the release, or the client would miss "willfree".
    object_attach(gensym(k.name_space), name, &client->ob);
    k.release(dying);
    // Needed beside the next check: the answer starts as null, so without this the test would pass
    // even if the callback never ran.
    EXPECT_TRUE(offer.made);
    // Neither value is handed out: the dying one cannot be shared, and it still holds the name, so
    // the newcomer is refused.
    EXPECT_EQ(offer.answer, nullptr);
    object_free(client);
}

// The count of the first value runs 1 on registering, 2 when the newcomer is swapped for it, 3
// after retain, then 1 after two releases. The retain in the check makes it 2 again, and the last
// two releases end it.
TEST_P(NamedValueTest, ASecondValueUnderAHeldNameSharesTheFirst)
{
    const Kind &k = GetParam();
    symbol *name = gensym("nv-shared");
    object *first = k.make();
    ASSERT_EQ(k.register_fn(first, &name), first);
    symbol *again = name;
    EXPECT_EQ(k.register_fn(k.make(), &again), first) << "the newcomer is freed, the first returned";
    EXPECT_EQ(retain_count(first), 2);
    object *found = k.retain(name);
    EXPECT_EQ(found, first);
    EXPECT_EQ(retain_count(first), 3);
    k.release(found);
    k.release(first);
    EXPECT_EQ(k.retain(name), first) << "one holder is left";
    k.release(first);
    k.release(first);
    EXPECT_EQ(k.retain(name), nullptr) << "after the last release the name is free";
    object *next = k.make();
    // The name can be used again at once, this time by the new value itself.
    EXPECT_EQ(k.register_fn(next, &name), next);
    k.release(next);
}

TEST_P(NamedValueTest, ANameHeldByAnotherClassRefusesTheNewcomer)
{
    const Kind &k = GetParam();
    Listener *holder = new_listener();
    // Registers a listener directly in the kind's namespace, bypassing the kind's own call, so
    // that the name is held by something of the wrong class.
    ASSERT_EQ(object_register(gensym(k.name_space), gensym("nv-other"), &holder->ob), &holder->ob);
    symbol *name = gensym("nv-other");
    EXPECT_EQ(k.register_fn(k.make(), &name), nullptr);
    // The lookup has to check the class too; by name alone it would hand out the listener as an
    // array, string or dictionary.
    EXPECT_EQ(k.retain(name), nullptr) << "a value of another class is not found";
    EXPECT_EQ(k.clone(name), nullptr);
    object_free(&holder->ob);
}

TEST_P(NamedValueTest, ACloneIsACopyTheCallerOwns)
{
    const Kind &k = GetParam();
    symbol *name = gensym("nv-clone");
    object *x = k.make();
    k.register_fn(x, &name);
    object *copy = k.clone(name);
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, x);
    // The copies here are of empty values, so what is checked is class, ownership and
    // registration, not content.
    EXPECT_EQ(object_classname(copy), object_classname(x));
    EXPECT_EQ(k.name_of(copy), nullptr) << "the copy is not registered";
    EXPECT_EQ(retain_count(x), 1) << "the value was held only while it was copied";
    EXPECT_EQ(k.clone(gensym("nv-nothing")), nullptr);
    // The unregistered copy is freed directly, while the registered value is given back through
    // release.
    object_free(copy);
    k.release(x);
}

TEST_P(NamedValueTest, AReferenceSymbolNameIsRefused)
{
    const Kind &k = GetParam();
    symbol *name = gensym("obj:nv:refused");
    object *x = k.make();
    // The answer is the value itself, just as on success, so a caller learns of the refusal only
    // by asking for the value's name.
    EXPECT_EQ(k.register_fn(x, &name), x);
    EXPECT_EQ(k.name_of(x), nullptr) << "the value stays registered under no name";
    object_free(x);
}

// The namespaces double as test name suffixes, which gtest wants unique and made of letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Kinds, NamedValueTest, ::testing::ValuesIn(kinds),
                         [](const auto &c) { return std::string(c.param.name_space); });

// A text read as atoms by name: one symbol of its text, into the caller's atom when one is given.
TEST_F(RegistryTest, ATextIsReadAsOneSymbolIntoTheCallersAtom)
{
    symbol *name = gensym("nv_text_atoms");
    object *x = stringobj_register(&string_new("two words")->ob, &name);
    atom mine[3];
    atom *atoms = mine;
    // On entry the room in the caller's array, on return the number of atoms written: 3 goes in
    // and 1 comes out.
    long count = 3;
    char found = 0;
    EXPECT_EQ(stringobj_toatomlist(name, &count, &atoms, &found), 0);
    EXPECT_EQ(found, 1);
    ASSERT_EQ(atoms, mine) << "the caller's atoms are used";
    EXPECT_EQ(count, 1);
    // The space does not split the text; both words end up in one symbol.
    EXPECT_EQ(atom_getsym(&mine[0]), gensym("two words"));
    object_free(x);
    // The failing call must also reset the found flag, which still holds the 1 of the call before.
    EXPECT_EQ(stringobj_toatomlist(name, &count, &atoms, &found), -1) << "nothing is registered any more";
    EXPECT_EQ(found, 0);
}

}  // namespace
}  // namespace vorl::test
