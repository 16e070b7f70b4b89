// What an object is asked about: its class and names, its patcher, and its value.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "kernel/class/class_internal.h"
#include "object_test_support.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/sysmem.h"

namespace {

using vorl::test::long_atom;

// The address is cut to unsigned before printing, so with 32-bit unsigned only its low half
// appears: 0x7f0012345678 gives "12345678". The freeing routine's message prints an unsigned long
// instead, so the two texts are not interchangeable.
std::string bad_object_text(const void *x)
{
    char text[64];
    std::snprintf(text, sizeof text, "object_class_internal: bad object %x",
                  static_cast<unsigned>(reinterpret_cast<uintptr_t>(x)));
    return text;
}

// Each call makes a new class that is not registered in any namespace, with instances that are
// nothing but the header.
object *new_object(const char *class_name)
{
    return static_cast<object *>(object_alloc(class_new(class_name, nullptr, nullptr, sizeof(object), nullptr, 0)));
}

TEST(Object, NamesOfNullValidAndBadObjects)
{
    vorl::test::objects_up();
    object *x = new_object("named");
    EXPECT_EQ(object_classname(x), gensym("named"));
    EXPECT_EQ(object_boxclassname(x, 0), gensym("named"));
    EXPECT_EQ(object_boxclassname(x, 1), gensym("named"));
    EXPECT_EQ(object_classname(nullptr), ps_);
    EXPECT_EQ(object_boxclassname(nullptr, 1), ps_);
    EXPECT_EQ(object_namespace(nullptr), ps_);
    EXPECT_EQ(object_class(nullptr), nullptr);
    // Null is answered with ps_ or a null class and no message, in contrast to the bad object
    // below.
    EXPECT_TRUE(vorl::test::posted_texts().empty());

    x->magic = 0;
    using name_fn = symbol *(*)(object *);
    // The functions take different arguments; lambdas without captures convert to one plain
    // function pointer type, so a single loop can ask them all.
    const name_fn asked[] = {[](object *o) { return object_classname(o); },
                             [](object *o) { return object_boxclassname(o, 1); },
                             [](object *o) { return object_namespace(o); }};
    for (name_fn ask : asked) {
        vorl::test::core_double().clear();
        EXPECT_EQ(ask(x), ps_);
        // Each question must post exactly one message, with the same text whichever function was
        // asked.
        EXPECT_EQ(vorl::test::posted_texts(), std::vector<std::string>{bad_object_text(x)});
    }
    // Without the right magic object_free would refuse the object and it would stay allocated.
    x->magic = OBJECT_MAGIC;
    object_free(x);
}

TEST(Object, NamespaceIsWhereTheClassWasRegistered)
{
    vorl::test::objects_up();
    const struct {
        const char *class_name;
        symbol *name_space;  // null: not registered
    } cases[] = {{"objtest_in_box", _common_symbols->s_box},
                 {"objtest_in_nobox", _common_symbols->s_nobox},
                 {"objtest_unregistered", nullptr}};
    for (const auto &c : cases) {
        object *x = new_object(c.class_name);
        // Registration belongs to the class, not the object: nothing here undoes it when the
        // object is freed, which is why these names are kept distinct.
        if (c.name_space) {
            ASSERT_EQ(class_register(c.name_space, object_class(x)), 0);
        }
        EXPECT_EQ(object_namespace(x), c.name_space ? c.name_space : ps_) << c.class_name;
        object_free(x);
    }
}

TEST(Object, TopPatcherOfAPatcherIsAskedOfTheApplication)
{
    vorl::test::objects_up();
    // The two objects are made alike except for the class name, so the name alone decides which of
    // them has its top patcher looked up.
    object *patcher = new_object("jpatcher");
    object *other = new_object("other");
    EXPECT_EQ(object_top_patcher(patcher), patcher);  // the stand-in answers the patcher itself
    EXPECT_EQ(object_top_patcher(other), nullptr);
    EXPECT_EQ(object_top_patcher(nullptr), nullptr);
    object_free(patcher);
    object_free(other);
}

TEST(Object, SendboxWithoutABoxFails)
{
    vorl::test::objects_up();
    object *x = new_object("unboxed");
    atom message = vorl::test::sym_atom("bang");
    EXPECT_EQ(object_sendbox(x, _common_symbols->s_sendbox, 1, &message), VORL_ERR_GENERIC);
    object_free(x);
}

// Holds a value to get and set, and in ext the last extra pointer that an extended method was
// handed.
struct Valued {
    object ob;
    long value;
    void *ext;
};

// Writes into the atom the caller supplies through av and allocates nothing, so *av must already
// point to storage. The return value 11 is not an error code but a mark that shows the method's
// result comes back unchanged.
long get_value(Valued *x, long *ac, atom **av)
{
    atom_setlong(*av, x->value);
    *ac = 1;
    return 11;
}

long set_value(Valued *x, long ac, atom *av)
{
    // Adding the count shows that both arguments arrived: an atom of 5 with a count of 1 stores 6.
    x->value = atom_getlong(av) + ac;
    return 12;
}

// Stores the extra pointer and adds 10 to the plain method's result, so 21 instead of 11 tells
// which method ran.
long get_value_ext(Valued *x, long *ac, atom **av, void *ext)
{
    x->ext = ext;
    return get_value(x, ac, av) + 10;
}

long set_value_ext(Valued *x, long ac, atom *av, void *ext)
{
    x->ext = ext;
    return set_value(x, ac, av) + 10;
}

Valued *new_valued(bool with_ext)
{
    vorlclass *c = class_new("valued", nullptr, nullptr, sizeof(Valued), nullptr, 0);
    class_addmethod(c, vorl::as_method(get_value), "getvalueof", AT_DIRECT, 0);
    class_addmethod(c, vorl::as_method(set_value), "setvalueof", AT_DIRECT, 0);
    // Without these two the extended calls have only the plain methods to fall back on.
    if (with_ext) {
        class_addmethod(c, vorl::as_method(get_value_ext), "getvalueof_ext", AT_DIRECT, 0);
        class_addmethod(c, vorl::as_method(set_value_ext), "setvalueof_ext", AT_DIRECT, 0);
    }
    return static_cast<Valued *>(object_alloc(c));
}

TEST(Object, ValueGoesThroughTheValueMethodsPreferringTheExtendedOnes)
{
    vorl::test::objects_up();
    int tag = 0;
    for (bool with_ext : {false, true}) {
        SCOPED_TRACE(with_ext ? "with the extended methods" : "without them");
        Valued *x = new_valued(with_ext);
        const long more = with_ext ? 10 : 0;
        atom given = long_atom(5);
        // Gives 12 through the plain method and 22 through the extended one.
        EXPECT_EQ(object_setvalueof_ext(x, 1, &given, &tag), 12 + more);
        EXPECT_EQ(x->value, 6);
        atom got{};
        atom *gotp = &got;
        long count = 1;
        EXPECT_EQ(object_getvalueof_ext(x, &count, &gotp, &tag), 11 + more);
        EXPECT_EQ(atom_getlong(&got), 6);
        // The plain methods have no parameter for the extra pointer, so it is dropped and ext
        // keeps the null from allocation.
        EXPECT_EQ(x->ext, with_ext ? &tag : nullptr);
        // The plain calls use the plain methods even when the class also has extended ones: 12 and
        // 11 in both rounds.
        EXPECT_EQ(object_setvalueof(x, 1, &given), 12);
        EXPECT_EQ(object_getvalueof(x, &count, &gotp), 11);
        object_free(x);
    }
}

TEST(Object, ValueRefusesNullPointersAndEmptyValues)
{
    vorl::test::objects_up();
    // Both kinds of value method exist here, so no refusal below can come from a missing method.
    Valued *x = new_valued(true);
    atom a = long_atom(1);
    atom *ap = &a;
    long count = 1;
    EXPECT_EQ(object_getvalueof(x, nullptr, &ap), VORL_ERR_INVALID_PTR);
    EXPECT_EQ(object_getvalueof(x, &count, nullptr), VORL_ERR_INVALID_PTR);
    EXPECT_EQ(object_getvalueof_ext(x, nullptr, &ap, nullptr), VORL_ERR_INVALID_PTR);
    EXPECT_EQ(object_setvalueof(x, 0, &a), VORL_ERR_INVALID_PTR);
    EXPECT_EQ(object_setvalueof(x, 1, nullptr), VORL_ERR_INVALID_PTR);
    EXPECT_EQ(object_setvalueof_ext(x, 0, &a, nullptr), VORL_ERR_INVALID_PTR);
    EXPECT_EQ(object_getvalueof_default(x, nullptr, &ap), VORL_ERR_INVALID_PTR);
    EXPECT_EQ(object_getvalueof_default(x, &count, nullptr), VORL_ERR_INVALID_PTR);
    // Still the zero from allocation, so none of the refused calls reached a set method, which
    // would have stored at least the count.
    EXPECT_EQ(x->value, 0);
    object_free(x);
}

TEST(Object, AnObjectWithoutAValueAnswersItsClassName)
{
    vorl::test::objects_up();
    object *x = new_object("valueless");
    symbol *expected = gensym("object (valueless)");

    // A count of 0 and a null pointer ask the call to supply the atoms itself; the caller then
    // owns the result and frees it with sysmem_freeptr.
    long count = 0;
    atom *made = nullptr;
    EXPECT_EQ(object_getvalueof(x, &count, &made), 0);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(count, 1);
    EXPECT_EQ(atom_getsym(made), expected);
    sysmem_freeptr(made);

    atom given[2] = {long_atom(1), long_atom(2)};
    atom *into = given;
    // Here the caller brings room for two atoms. The answer goes into the first one, the pointer
    // stays as it was and the count drops from 2 to 1, so there is nothing to free afterwards.
    count = 2;
    EXPECT_EQ(object_getvalueof_default(x, &count, &into), 0);
    EXPECT_EQ(into, given);
    EXPECT_EQ(count, 1);
    EXPECT_EQ(atom_getsym(&given[0]), expected);
    object_free(x);
}

}  // namespace
