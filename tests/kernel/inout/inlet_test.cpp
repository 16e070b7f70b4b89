// Inlets: their place in the owner's chain (and the owner's store at its head), what they forward, and
// which outlets may connect to them.
#include "kernel/inout/inout_fixture.h"
#include "kernel/obex/obex_internal.h"
#include "vorl/post.h"

namespace vorl::test {
namespace {

// Builds a receiver that owns inlets, then checks the inlet chain, message forwarding and outlet
// connections against it. The chain hangs off the owner's object, and its first element also
// carries the owner's store, so tests that add, delete or relink inlets check that the store
// survives the move. Forwarding tests call the inlet entry points directly and compare the shared
// call log and the posted lines. The owner is built while the fixture is constructed, after the
// suite setup has brought objects up and before SetUp clears the logs. The parameterised suites
// below derive from this class and get the same fresh owner for each case.
class InletTest : public InoutTest {
protected:
    // The class has bang, int, float, list and anything, plus in1 and ft2, which intin(owner, 1)
    // and floatin(owner, 2) deliver to.
    vorlclass *owners = receiver_class("inletowner", M_ALL | M_NUMBERED);
    Receiver *owner = new_receiver(owners, "owner");
    std::vector<Receiver *> placed_in;  // the patcher and box the owner sits in, freed after it
    void TearDown() override
    {
        // The owner goes first because its store still points at the patcher and box, which
        // deleting an inlet reaches through that store.
        freeobject(&owner->ob);
        for (Receiver *r : placed_in)
            freeobject(&r->ob);
    }

    static long stored_value(object *x)
    {
        // Starts at 0, so a lookup that writes nothing reads as 0; the tests store 42 or 7 to tell
        // a kept store from a lost one.
        long value = 0;
        object_obex_lookuplong(x, gensym("kept"), &value);
        return value;
    }
};

TEST_F(InletTest, CountsAndIndexesFromTheOwnerItself)
{
    // The owner counts as inlet 0, so a plain receiver has one inlet with nothing on its chain.
    EXPECT_EQ(inlet_count(owner), 1);
    EXPECT_EQ(inlet_nth(owner, 0), owner);
    EXPECT_EQ(inlet_nth(owner, 1), nullptr);

    // A store kept in an obex container adds no inlet.
    object_obex_storelong(owner, gensym("kept"), 5);
    // With no real inlet to hold it, the store sits in a container at the chain's head. Counting
    // and indexing must both skip that element.
    ASSERT_TRUE(vorl::obex::is_container(owner->ob.inlets));
    EXPECT_EQ(inlet_count(owner), 1);
    EXPECT_EQ(inlet_nth(owner, 1), nullptr);

    vorlclass *closed = receiver_class("noinletowner", M_INT);
    // This takes away the implicit inlet 0, so the count drops from 1 to 0.
    class_setnoinlet(closed);
    Receiver *shut = new_receiver(closed, "shut");
    EXPECT_EQ(inlet_count(shut), 0);
    freeobject(&shut->ob);
}

TEST_F(InletTest, MadeRightToLeftTheyNumberLeftToRight)
{
    // c_inlet_new puts the new inlet at the front of the chain. Making third, second and first in
    // that order gives the chain first, second, third, at indexes 1, 2 and 3; the owner at index 0
    // brings the count to 4.
    inlet *third = c_inlet_new(owner, owner, nullptr, nullptr);
    inlet *second = c_inlet_new(owner, owner, nullptr, nullptr);
    inlet *first = c_inlet_new(owner, owner, nullptr, nullptr);
    EXPECT_EQ(inlet_count(owner), 4);
    EXPECT_EQ(inlet_nth(owner, 1), first);
    EXPECT_EQ(inlet_nth(owner, 2), second);
    EXPECT_EQ(inlet_nth(owner, 3), third);
    EXPECT_EQ(inlet_nth(owner, 4), nullptr);

    // Appending goes to the tail instead, so the numbers of the existing inlets stay as they were.
    inlet *appended = inlet_append(owner, owner, nullptr, nullptr);
    EXPECT_EQ(inlet_nth(owner, 4), appended);
    // The chain is now first, inserted, second, third, appended: second moves from index 2 to 3.
    inlet *inserted = inlet_insert_after(owner, owner, nullptr, nullptr, first);
    EXPECT_EQ(inlet_nth(owner, 2), inserted);
    EXPECT_EQ(inlet_nth(owner, 3), second);
    // A null predecessor means the front of the chain. That leaves six chained inlets, and the
    // owner makes seven.
    inlet *at_head = inlet_insert_after(owner, owner, nullptr, nullptr, nullptr);
    EXPECT_EQ(inlet_nth(owner, 1), at_head);
    EXPECT_EQ(inlet_count(owner), 7);
}

TEST_F(InletTest, TheOwnersStoreStaysAtTheHeadOfTheChain)
{
    object_obex_storelong(owner, gensym("kept"), 42);
    // This pointer is compared after each change below, which shows that the same table is handed
    // on rather than copied into a new one.
    _hashtab *store = object_obex_get(owner);
    ASSERT_TRUE(vorl::obex::is_container(owner->ob.inlets));

    // The first real inlet takes the container's place and its store.
    inlet *only = inlet_append(owner, owner, nullptr, nullptr);
    EXPECT_EQ(owner->ob.inlets, only);
    EXPECT_EQ(object_obex_get(owner), store);
    EXPECT_EQ(stored_value(&owner->ob), 42);

    // Deleting it again makes a fresh container holding the same store.
    inlet_delete(only);
    ASSERT_TRUE(vorl::obex::is_container(owner->ob.inlets));
    EXPECT_EQ(object_obex_get(owner), store);

    // Deleting the head of two moves the store to the second, which becomes the head.
    inlet *second = inlet_append(owner, owner, nullptr, nullptr);
    inlet *head = c_inlet_new(owner, owner, nullptr, nullptr);
    // Prepending moves the store too: it belongs to whichever inlet is at the head, not to the one
    // that first received it.
    EXPECT_EQ(head->obex_slot, store);
    inlet_delete(head);
    EXPECT_EQ(owner->ob.inlets, second);
    EXPECT_EQ(object_obex_get(owner), store);
    EXPECT_EQ(stored_value(&owner->ob), 42);
}

TEST_F(InletTest, RelinkingTheChainKeepsTheStoreAtItsNewHead)
{
    inlet *a = inlet_append(owner, owner, nullptr, nullptr);
    inlet *b = inlet_append(owner, owner, nullptr, nullptr);
    inlet *c = inlet_append(owner, owner, nullptr, nullptr);
    // Stored after the inlets exist, so no container is made and the store goes straight to a, the
    // current head.
    object_obex_storelong(owner, gensym("kept"), 42);
    _hashtab *store = object_obex_get(owner);
    ASSERT_EQ(a->obex_slot, store);
    // The orders are applied one after another to the same chain. The store moves from a to c,
    // stays on c while the two behind it swap, then moves from c to b. The vector is taken by
    // value because the elements of an initializer list are const.
    for (std::vector<inlet *> relinked : {std::vector{c, a, b}, std::vector{c, b, a}, std::vector{b, a, c}}) {
        inlet_chain_relink(&owner->ob, relinked.data(), relinked.size());
        for (uint64_t i = 0; i < 3; ++i)
            EXPECT_EQ(inlet_nth(owner, i + 1), relinked[i]);
        // A null past the third inlet shows that the last link was ended, leaving no cycle through
        // an old next pointer.
        EXPECT_EQ(inlet_nth(owner, 4), nullptr);
        EXPECT_EQ(relinked[0]->obex_slot, store);
        // Only the head may carry the store, so the former head's slot has to be cleared when
        // another inlet takes over.
        EXPECT_EQ(relinked[1]->obex_slot, nullptr);
        EXPECT_EQ(relinked[2]->obex_slot, nullptr);
        EXPECT_EQ(stored_value(&owner->ob), 42);
    }
}

TEST_F(InletTest, RelinkingAnInletNotYetChainedReplacesTheStoresContainer)
{
    object_obex_storelong(owner, gensym("kept"), 7);
    ASSERT_TRUE(vorl::obex::is_container(owner->ob.inlets));
    // inlet_alloc makes the inlet without linking it, so the container is still the head when the
    // relink starts.
    inlet *loose = inlet_alloc(owner, owner, nullptr, nullptr);
    inlet_chain_relink(&owner->ob, &loose, 1);
    EXPECT_EQ(owner->ob.inlets, loose);
    // The owner and loose make two; a container left on the chain would not show in this count,
    // which is why the head is compared as well.
    EXPECT_EQ(inlet_count(owner), 2);
    EXPECT_EQ(stored_value(&owner->ob), 7);
}

TEST_F(InletTest, DeletingAnInletAsksThePatcherToRemoveItsCords)
{
    Receiver *patcher = new_patcher_double();
    Receiver *box = new_receiver(owners, "box");
    // Handed to the fixture before the owner refers to them, so TearDown frees both after the
    // owner.
    placed_in = {patcher, box};
    // Puts the patcher and the box in the owner's store, which is where inlet_delete finds whom to
    // ask and about which box.
    place_in(&owner->ob, patcher, &box->ob);
    inlet_delete(intin(owner, 1));
    // The logged text says that a box was passed, that the flag was null and that the inlet itself
    // came along as the last argument.
    EXPECT_EQ(call_log(), std::vector<std::string>{"patcher freelinesconnectedto box 0 io"});
}

struct ForwardCase {
    const char *name;
    char inlet_kind;  // 'i' intin 1, 'f' floatin 2, 'u' untyped to the owner, 'l' typed "list"
    char message;     // 'b' bang, 'i' int, 'f' float, 'l' list, 'a' anything "foo"
    // Read for 'i' and 'f' messages only; 'i' casts it to an integer first.
    double value;
    const char *logged;  // what the owner gets, or null
    const char *error;   // what is posted instead, or null
};

class InletForwardTest : public InletTest, public ::testing::WithParamInterface<ForwardCase> {};

TEST_P(InletForwardTest, ForwardsOrRefuses)
{
    const ForwardCase &c = GetParam();
    // The typed inlets target in1, ft2 or list on the owner. The untyped one gets neither a type
    // nor a method name, so the message itself decides which owner method runs.
    inlet *in = c.inlet_kind == 'i'   ? intin(owner, 1)
                : c.inlet_kind == 'f' ? floatin(owner, 2)
                : c.inlet_kind == 'l' ? inlet_new(owner, "list")
                                      : inlet4(owner, owner, nullptr, nullptr);
    // Shared by the list and the anything message, hence the "1 2" at the end of both logged
    // forms.
    atom args[2] = {long_atom(1), long_atom(2)};
    // The entry points are called without an outlet, so the type check made when connecting plays
    // no part; a refusal here comes from the inlet at the time of the call.
    switch (c.message) {
    case 'b':
        inlet_bang(in);
        break;
    case 'i':
        inlet_int(in, static_cast<int64_t>(c.value));
        break;
    case 'f':
        inlet_float(in, c.value);
        break;
    case 'l':
        inlet_list(in, ps_list, 2, args);
        break;
    case 'a':
        inlet_anything(in, gensym("foo"), 2, args);
        break;
    }
    // Compares the whole log, so a refused message must leave it empty and an accepted one must
    // arrive exactly once.
    EXPECT_EQ(call_log(), c.logged ? std::vector<std::string>{c.logged} : std::vector<std::string>{});
    if (c.error)
        EXPECT_TRUE(was_posted(c.error)) << testing::PrintToString(posted_texts());
    else
        EXPECT_TRUE(posted_texts().empty()) << testing::PrintToString(posted_texts());
}

// An int inlet truncates: 3.9 gives 3 and -3.9 gives -3, where rounding down would give -4. Logged
// floats lose their trailing zeros, so the 7 sent to the float inlet is logged as "ft2 7". The
// untyped foo has no method of its own and lands in the owner's anything, which logs the selector
// it was given.
INSTANTIATE_TEST_SUITE_P(
    Cases, InletForwardTest,
    ::testing::Values(ForwardCase{"IntInletTakesAnInt", 'i', 'i', 5, "owner in1 5", nullptr},
                      ForwardCase{"IntInletTruncatesAFloat", 'i', 'f', 3.9, "owner in1 3", nullptr},
                      ForwardCase{"IntInletTruncatesTowardZero", 'i', 'f', -3.9, "owner in1 -3", nullptr},
                      ForwardCase{"FloatInletTakesAnInt", 'f', 'i', 7, "owner ft2 7", nullptr},
                      ForwardCase{"FloatInletTakesAFloat", 'f', 'f', 2.5, "owner ft2 2.5", nullptr},
                      ForwardCase{"IntInletRefusesABang", 'i', 'b', 0, nullptr, "inlet: bang: wrong message int"},
                      ForwardCase{"ListInletRefusesAnInt", 'l', 'i', 1, nullptr,
                                  "inlet: int: wrong message or type list"},
                      ForwardCase{"ListInletRefusesAFloat", 'l', 'f', 1, nullptr,
                                  "inlet: float: wrong message or type list"},
                      ForwardCase{"IntInletRefusesAList", 'i', 'l', 0, nullptr, "inlet: list: wrong message or type"},
                      ForwardCase{"IntInletRefusesAMessage", 'i', 'a', 0, nullptr, "inlet: wrong message or type"},
                      ForwardCase{"ListInletTakesAList", 'l', 'l', 0, "owner list 1 2", nullptr},
                      ForwardCase{"UntypedInletPassesABang", 'u', 'b', 0, "owner bang", nullptr},
                      ForwardCase{"UntypedInletPassesAnInt", 'u', 'i', 9, "owner int 9", nullptr},
                      ForwardCase{"UntypedInletPassesAFloat", 'u', 'f', 0.5, "owner float 0.5", nullptr},
                      ForwardCase{"UntypedInletDispatchesAList", 'u', 'l', 0, "owner list 1 2", nullptr},
                      ForwardCase{"UntypedInletDispatchesByName", 'u', 'a', 0, "owner foo 1 2", nullptr}),
    CaseName());

// A message dispatched by name to an inlet object, as an untyped walk dispatches it, that typed
// dispatch refuses: the report names the inlet's owner, which the user sees, never the inlet.
struct RefusalCase {
    const char *name;
    const char *selector;
    std::vector<AtomValue> args;
    bool exact;  // looked up without the fallback to "anything", as an exact walk does
    // An error means the owner's method was not called; a warning goes with a call that still
    // happens.
    long kind;
    const char *report;
    const char *logged;  // what the owner still gets, or null
};

class InletRefusalTest : public InletTest, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(InletRefusalTest, IsReportedOnBehalfOfTheOwner)
{
    const RefusalCase &c = GetParam();
    inlet *in = intin(owner, 1);
    std::vector<atom> args = make_atoms(c.args);
    // The exact lookup only looks: it returns null and posts the report itself, with no dispatch
    // to follow.
    if (c.exact)
        EXPECT_EQ(typedmess_lookup(in, gensym(c.selector), 1), nullptr);
    else
        typedmess(in, gensym(c.selector), static_cast<long>(args.size()), args.data());
    const auto lines = core_double().lines();
    // Asserted before lines[0] is read, and it also catches a refusal that is reported twice.
    ASSERT_EQ(lines.size(), 1u) << testing::PrintToString(posted_texts());
    // The message went to the inlet, but the line must carry the owner's object.
    EXPECT_EQ(lines[0].x, &owner->ob);
    EXPECT_EQ(lines[0].kind, c.kind);
    EXPECT_EQ(lines[0].text, c.report);
    EXPECT_EQ(call_log(), c.logged ? std::vector<std::string>{c.logged} : std::vector<std::string>{});
}

// A symbol where int wants a number and a single argument to fixfix stop the call. The surplus 5
// after 4 is only warned about, so in1 still gets 4.
INSTANTIATE_TEST_SUITE_P(
    Cases, InletRefusalTest,
    ::testing::Values(RefusalCase{"BadArguments", "int", {S("foo")}, false, POST_KIND_ERROR,
                                  "bad arguments for message \"int\"", nullptr},
                      RefusalCase{"MissingArguments", "fixfix", {L(1)}, false, POST_KIND_ERROR,
                                  "missing arguments for message \"fixfix\"", nullptr},
                      RefusalCase{"ExtraArguments", "int", {L(4), L(5)}, false, POST_KIND_WARNING,
                                  "extra arguments for message \"int\"", "owner in1 4"},
                      RefusalCase{"NotUnderstood", "foo", {}, true, POST_KIND_ERROR, "doesn't understand \"foo\"",
                                  nullptr}),
    CaseName());

TEST_F(InletTest, AMethodNameTheTargetLacksIsReportedAndLeavesNothingToCall)
{
    // The owner does have an anything method, but resolving an inlet's method name does not fall
    // back on it.
    inlet *in = inlet_new(owner, "nosuchmethod");
    EXPECT_TRUE(was_posted("doesn't understand \"nosuchmethod\""));
    // The inlet holds the do-nothing function rather than a null pointer, so the call below can go
    // through it and leave the log empty.
    EXPECT_EQ(in->method_fn, nullfn);
    inlet_anything(in, gensym("nosuchmethod"), 0, nullptr);
    EXPECT_TRUE(call_log().empty());
}

struct CheckinCase {
    const char *name;
    const char *inlet_type;   // null: untyped
    const char *outlet_type;
    // An exact outlet is accepted only where its own type fits, without the conversions a plain
    // outlet is allowed.
    bool exact;
    bool accepted;
};

class InletCheckinTest : public InletTest, public ::testing::WithParamInterface<CheckinCase> {};

TEST_P(InletCheckinTest, AcceptsTheOutletsItCanTake)
{
    const CheckinCase &c = GetParam();
    // The type name is passed twice, for both the type and the owner's method; two nulls make the
    // inlet untyped.
    inlet *in = c.inlet_type ? c_inlet_new(owner, owner, gensym(c.inlet_type), gensym(c.inlet_type))
                             : c_inlet_new(owner, owner, nullptr, nullptr);
    Receiver *sender = new_receiver(owners, "sender");
    outlet *o = outlet_new(sender, c.outlet_type);
    outlet_setexact(o, c.exact);
    // The two functions answer in opposite senses: inlet_checkin gives 0 for yes and 1 for no,
    // outlet_canadd gives 1 for yes and 0 for no.
    EXPECT_EQ(inlet_checkin(in, o, o->type), c.accepted ? 0 : 1);
    EXPECT_EQ(outlet_canadd(o, in), c.accepted ? 1 : 0);
    freeobject(&sender->ob);
}

// A float outlet fits an int inlet until it is made exact. An untyped inlet takes a plain signal
// outlet, but from an exact one it needs a matching owner method: int has one and signal does not,
// and the owner's anything does not count.
INSTANTIATE_TEST_SUITE_P(Cases, InletCheckinTest,
                         ::testing::Values(CheckinCase{"IntTakesInt", "int", "int", false, true},
                                           CheckinCase{"IntTakesFloat", "int", "float", false, true},
                                           CheckinCase{"IntTakesList", "int", "list", false, true},
                                           CheckinCase{"IntRefusesBang", "int", "bang", false, false},
                                           CheckinCase{"IntRefusesSignal", "int", "signal", false, false},
                                           CheckinCase{"FloatTakesInt", "float", "int", false, true},
                                           CheckinCase{"FloatTakesList", "float", "list", false, true},
                                           CheckinCase{"ListTakesList", "list", "list", false, true},
                                           CheckinCase{"ListRefusesInt", "list", "int", false, false},
                                           CheckinCase{"ExactIntTakesInt", "int", "int", true, true},
                                           CheckinCase{"ExactFloatRefusesInt", "int", "float", true, false},
                                           CheckinCase{"UntypedTakesAnyNonExact", nullptr, "signal", false, true},
                                           CheckinCase{"UntypedExactNeedsTheOwnersMethod", nullptr, "int", true, true},
                                           CheckinCase{"UntypedExactRefusesAMissingOne", nullptr, "signal", true,
                                                       false}),
                         CaseName());

TEST_F(InletTest, BackNodesNameTheOutletsConnectedHere)
{
    Receiver *sender = new_receiver(owners, "sender");
    outlet *a = intout(sender);
    outlet *b = intout(sender);
    inlet *in = intin(owner, 1);
    ASSERT_EQ(outlet_add(a, in), 0);
    ASSERT_EQ(outlet_add(b, in), 0);
    // New back nodes go to the front, so b's node comes before a's.
    auto *newest = static_cast<dll *>(in->sources);
    ASSERT_NE(newest, nullptr);
    // The node keeps the outlet in its method_fn field and the outlet's connection record in
    // target, so the pointer here is compared as data and not called.
    EXPECT_EQ(newest->method_fn, reinterpret_cast<method>(b));
    EXPECT_EQ(newest->target, b->connections);
    EXPECT_EQ(newest->next->method_fn, reinterpret_cast<method>(a));

    // Removing the connection from the outlet's side must also drop the matching back node and
    // leave the other in place.
    outlet_rm(b, in);
    EXPECT_EQ(static_cast<dll *>(in->sources)->method_fn, reinterpret_cast<method>(a));
    outlet_rm(a, in);
    EXPECT_EQ(in->sources, nullptr);

    // By now a has no back node here, so telling the inlet about it posts a complaint.
    inlet_notify(in, a, nullptr);
    EXPECT_TRUE(was_posted("disconnect: not in inlet"));
    EXPECT_TRUE(was_posted("inlet:"));
    freeobject(&sender->ob);
}

}  // namespace
}  // namespace vorl::test
