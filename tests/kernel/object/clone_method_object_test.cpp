// Tests of method objects as objects of their own: registered with their messages, called through
// the entry they hold, and cloned with their attributes.
#include <vector>

#include "clone_support.h"
#include "kernel/class/class_internal.h"
#include "kernel/base/method_call.h"
#include "vorl/message.h"

namespace {

using namespace vorl::test;

// Registers a recording function as a method and reaches it by each route a method object offers:
// its entry with typed atoms, its bare function pointer, and the object a class gives for one of
// its methods. Every call lands in one shared list, which the tests that count calls clear first.
// The last test clones a method object and checks that name, function and types carry over while
// entry and attributes become the copy's own.
struct Call {
    void *receiver;
    long number;
    double amount;
};

// The recorder is a plain function with no room for a pointer to the test, so its results go to a
// list that lives as long as the program and keeps calls from one test to the next.
std::vector<Call> &calls()
{
    static std::vector<Call> made;
    return made;
}

// The receiver is stored as an address and not read, so any pointer will do as one. The parameters
// must match the AT_LONG, AT_FLOAT list it is registered with.
void *record_call(void *x, long number, double amount)
{
    calls().push_back({x, number, amount});
    return nullptr;
}

TEST_F(CloneTest, TheMethodObjectClassAnswersItsFiveMessagesByDirectCall)
{
    vorlclass *c = class_findbyname(_common_symbols->s_nobox, gensym("method_object"));
    ASSERT_NE(c, nullptr);
    for (const char *name : {"object_clone", "getname", "setname", "getmesslist", "setmesslist"}) {
        messlist *m = class_lookup_entry(c, gensym(name));
        ASSERT_NE(m, nullptr) << name;
        // The type list starts with AT_DIRECT, so these messages take their arguments as passed,
        // not as atoms; the calls below rely on that.
        EXPECT_EQ(m->type[0], AT_DIRECT) << name;
    }
    object *x = method_object_new(vorl::as_method(record_call), "poke", AT_LONG, AT_FLOAT, 0);
    EXPECT_EQ(vorl::call_method(x, gensym("getname")), gensym("poke"));
    // The rename goes through the message and is read back through the plain function, so both
    // must work on the same name.
    vorl::call_method(x, gensym("setname"), gensym("prod"));
    EXPECT_EQ(method_object_getname(x), gensym("prod"));
    EXPECT_EQ(vorl::call_method(x, gensym("getmesslist")), method_object_getmesslist(x));
    object_free(x);
}

TEST_F(CloneTest, AMethodObjectIsCalledThroughItsEntry)
{
    calls().clear();
    object *x = method_object_new(vorl::as_method(record_call), "poke", AT_LONG, AT_FLOAT, 0);
    ASSERT_NE(x, nullptr);
    int receiver = 0;
    // Typed: the atoms are checked and converted against the entry's types (a long given for the float).
    std::vector<atom> args{long_atom(3), long_atom(2)};
    // The entry carries both the function and its types, which is all typedmess_fun needs; the
    // receiver here is only an int and has no class to look in.
    messlist *entry = method_object_getmesslist(x);
    typedmess_fun(&receiver, entry, entry->sym, long(args.size()), args.data());
    // Direct: the function as it is.
    vorl::as_fn<void *(*)(void *, long, double)>(method_object_getmethod(x))(&receiver, 5, 0.5);
    // The typed call comes first: its atoms 3 and 2 arrive as 3 and 2.0. The direct call follows
    // with 5 and 0.5.
    ASSERT_EQ(calls().size(), 2u);
    EXPECT_EQ(calls()[0].receiver, &receiver);
    EXPECT_EQ(calls()[0].number, 3);
    EXPECT_DOUBLE_EQ(calls()[0].amount, 2.0);
    EXPECT_EQ(calls()[1].number, 5);
    EXPECT_DOUBLE_EQ(calls()[1].amount, 0.5);
    object_free(x);
}

TEST_F(CloneTest, AClassMethodIsCalledThroughItsMethodObject)
{
    calls().clear();
    vorlclass *c = plain_class("mobtest_owner", false);
    class_addmethod(c, vorl::as_method(record_call), "poke", AT_LONG, AT_FLOAT, 0);
    Plain *owner = new_plain(c);
    object *m = class_getmethod_object(c, gensym("poke"));
    ASSERT_TRUE(is_method_object(m));
    std::vector<atom> args{long_atom(9), float_atom(1.5)};
    // The receiver is the class's instance, not the method object, which only supplies the entry.
    typedmess_fun(owner, method_object_getmesslist(m), gensym("poke"), long(args.size()), args.data());
    ASSERT_EQ(calls().size(), 1u);
    EXPECT_EQ(calls()[0].receiver, owner);
    EXPECT_EQ(calls()[0].number, 9);
    object_free(owner);
}

TEST_F(CloneTest, AMethodObjectsCloneHoldsTheEntryAndClonesOfItsAttributes)
{
    object *x = method_object_new(vorl::as_method(record_call), "poke", AT_LONG, AT_FLOAT, 0);
    add_long_attribute(x, "weight", 3);
    auto *copy = static_cast<object *>(object_clone(x));
    ASSERT_TRUE(is_method_object(copy));
    EXPECT_NE(copy, x);
    EXPECT_EQ(method_object_getname(copy), gensym("poke"));
    EXPECT_EQ(method_object_getmethod(copy), vorl::as_method(record_call));
    EXPECT_EQ(method_object_getmesslist(copy)->type[1], AT_FLOAT);
    // An entry of its own lets either object be freed without taking the other's away.
    EXPECT_NE(method_object_getmesslist(copy), method_object_getmesslist(x));
    EXPECT_EQ(object_attr_getlong(copy, gensym("weight")), 3);
    // Changing the copy to 4 must leave the source at 3, which shows the attribute was cloned and
    // not shared.
    object_attr_setlong(copy, gensym("weight"), 4);
    EXPECT_EQ(object_attr_getlong(x, gensym("weight")), 3);
    object_free(x);
    object_free(copy);
    EXPECT_FALSE(is_method_object(nullptr));
}

}  // namespace
