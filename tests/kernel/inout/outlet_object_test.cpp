// Array and string values sent by name: by reference to targets that take objects, as plain atoms to
// the others (converted once per send), and objects sent from atoms by their registered names.
#include <string>
#include <utility>
#include <vector>

#include "kernel/inout/debug_fixture.h"
#include "support/kernel/kernel_setting.h"
#include "vorl/atomarray.h"
#include "vorl/dictobj.h"
#include "vorl/namedvalue.h"
#include "vorl/oldstyle.h"
#include "vorl/registry.h"
#include "vorl/string_object.h"
#include "vorl/sysmem.h"

namespace vorl::test {
namespace {

// The static is set on the first call, so every test that asks gets the same class.
// CLASS_FLAG_BY_REFERENCE sets its instances apart from the plain receivers here: they hear "array
// value0", the name, where a plain target hears the converted atoms.
vorlclass *native_class()
{
    static vorlclass *const c = [] {
        vorlclass *made = receiver_class("nativereceiver", M_ANYTHING | M_LIST);
        made->flags |= CLASS_FLAG_BY_REFERENCE;
        return made;
    }();
    return c;
}

class OutletObjectTest : public DebugTest {
protected:
    Receiver *sender = nullptr;
    outlet *out = nullptr;
    // Objects the fixture owns. TearDown unregisters and frees them, so a test must not free what
    // it has pushed here, and must itself free an object it keeps out, as the outlet_atoms_ext
    // tests do.
    std::vector<object *> values;

    void SetUp() override
    {
        DebugTest::SetUp();
        sender = receiver("sender");
        out = outlet_new(sender, nullptr);
    }

    void TearDown() override
    {
        // One test turns this setting on. Clearing it here rather than in that test also covers a
        // test that an ASSERT has ended early, so that later tests post no cast reports.
        vorl::test::setKernelSetting(&vorl::kernel::Settings::postobjectcasts, 0);
        for (object *v : values) {
            object_unregister(v);
            freeobject(v);
        }
        DebugTest::TearDown();
    }

    // The registration gets the address of the name, so what is returned is the name as it stands
    // after the call. The array stays registered until TearDown, which is why tests pick names
    // that don't collide.
    symbol *named_array(const char *name, std::vector<atom> atoms)
    {
        _atomarray *a = atomarray_new(static_cast<long>(atoms.size()), atoms.data());
        values.push_back(&a->ob);
        symbol *s = gensym(name);
        arrayobj_register(&a->ob, &s);
        return s;
    }

    symbol *named_string(const char *name, const char *text)
    {
        _string *x = string_new(text);
        values.push_back(&x->ob);
        symbol *s = gensym(name);
        stringobj_register(&x->ob, &s);
        return s;
    }

    // The newest connection is called first, so connect({A, B}) is heard as B, then A. A failed
    // ASSERT leaves this helper but not the test that called it.
    void connect(std::initializer_list<Receiver *> targets)
    {
        for (Receiver *t : targets)
            ASSERT_EQ(outlet_add(out, t), 0);
    }
};

// Each case sends one value to a plain and a native target over the same outlet. The native one is
// connected last and so is heard first, which fixes the order of the expected log.
TEST_F(OutletObjectTest, TargetsGetTheNameOrTheValueAsAtoms)
{
    struct Case {
        const char *what;
        unsigned methods;  // of the non-native target
        bool string;
        std::vector<atom> array;
        const char *text;
        // An empty text means that no call is expected. The empty string value still makes a call,
        // without text, so its case expects "plain " with the space and not "".
        std::string plain;  // what the non-native target gets
    };
    // The numbers 0 to n-1 and the list a plain target hears of them: a cast reads up to 128 atoms
    // in place and more into a block of its own.
    const auto counting = [](long n) {
        // For n = 3 this gives the atoms 0, 1, 2 and the text "plain list 0 1 2".
        std::vector<atom> atoms;
        std::string heard = "plain list";
        for (long i = 0; i < n; ++i) {
            atoms.push_back(long_atom(i));
            heard += " " + std::to_string(i);
        }
        return std::pair{atoms, heard};
    };
    // The two sizes stand on either side of the limit: 128 atoms still fit in place, 129 are the
    // first to need the block.
    const auto [in_place, in_place_heard] = counting(128);
    const auto [own_block, own_block_heard] = counting(129);
    // The first atom decides the message: {1, 2, 3} goes out as a list, while {foo, 4} goes out as
    // the message foo with the argument 4. An array without atoms is heard as "emptyarray", and a
    // target with M_BANG alone hears nothing of a list.
    const std::vector<Case> cases = {
        {"numbers to a list object", M_LIST, false, {long_atom(1), long_atom(2), long_atom(3)}, nullptr,
         "plain list 1 2 3"},
        {"numbers to an anything object", M_ANYTHING, false, {long_atom(1)}, nullptr, "plain list 1"},
        {"numbers to an object without list", M_BANG, false, {long_atom(1)}, nullptr, ""},
        {"a message", M_ANYTHING, false, {sym_atom("foo"), long_atom(4)}, nullptr, "plain foo 4"},
        {"a string", M_ANYTHING, true, {}, "hello world", "plain hello world"},
        {"an empty array", M_ANYTHING, false, {}, nullptr, "plain emptyarray"},
        {"an empty string", M_ANYTHING, true, {}, "", "plain "},
        {"as many numbers as a cast reads in place", M_LIST, false, in_place, nullptr, in_place_heard},
        {"one number more", M_LIST, false, own_block, nullptr, own_block_heard},
    };
    int n = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        call_log().clear();
        // Values of earlier cases stay registered until TearDown, so each case takes a name of its
        // own: value0, value1 and so on. The plain class is named after it too, as its methods
        // differ from case to case.
        const std::string name = "value" + std::to_string(n++);
        symbol *s = c.string ? named_string(name.c_str(), c.text) : named_array(name.c_str(), c.array);
        Receiver *plain = receiver("plain", receiver_class(("plain" + name).c_str(), c.methods));
        Receiver *native = receiver("native", native_class());
        ASSERT_EQ(outlet_add(out, plain), 0);
        ASSERT_EQ(outlet_add(out, native), 0);
        EXPECT_EQ(c.string ? outlet_string(out, s) : outlet_array(out, s), reinterpret_cast<void *>(1));
        std::vector<std::string> expected{std::string("native ") + (c.string ? "string " : "array ") + name};
        if (!c.plain.empty())
            expected.push_back(c.plain);
        EXPECT_EQ(call_log(), expected);
        // Both targets are disconnected so that the next case's send reaches its own pair alone.
        outlet_rm(out, plain);
        outlet_rm(out, native);
    }
}

// Neither target takes objects, so both need the converted atoms. Two deliveries with a single
// posted line show that the second target was served from the first conversion.
TEST_F(OutletObjectTest, TheValueIsConvertedOnceAndTheCastReportedOnce)
{
    symbol *s = named_array("castme", {long_atom(1), long_atom(2)});
    vorlclass *lists = receiver_class("castlist", M_LIST);
    connect({receiver("A", lists), receiver("B", lists)});
    vorl::test::setKernelSetting(&vorl::kernel::Settings::postobjectcasts, 1);
    outlet_array(out, s);
    EXPECT_EQ(call_log(), (std::vector<std::string>{"B list 1 2", "A list 1 2"}));
    EXPECT_EQ(posted_texts(), std::vector<std::string>{"casting array object to list"});
}

TEST_F(OutletObjectTest, ObjectsInTheValueKeepTheirReferences)
{
    // The inner array sits as an object atom in the outer one. If a send gave up a reference it
    // did not own, the inner array would be gone after the sends, and reading its size would no
    // longer give 0.
    _atomarray *inner = atomarray_new(0, nullptr);
    values.push_back(&inner->ob);
    atom a{};
    atom_setobj(&a, &inner->ob);
    symbol *s = named_array("holder", {a});
    connect({receiver("A", receiver_class("objlist", M_LIST | M_ANYTHING))});
    outlet_array(out, s);
    outlet_array(out, s);
    EXPECT_EQ(atomarray_getsize(inner), 0) << "still alive after two sends";
}

// A list cannot carry the objects themselves to this target: the nested array arrives as a symbol
// that refers to it by name, the nested string as its text, hence "list 1 <reference> hi".
TEST_F(OutletObjectTest, NestedValuesReachPlainTargetsAsReferencesAndTexts)
{
    _atomarray *inner = atomarray_new(0, nullptr);
    values.push_back(&inner->ob);
    _string *text = string_new("hi");
    values.push_back(&text->ob);
    atom nested{};
    atom_setobj(&nested, &inner->ob);
    atom word{};
    atom_setobj(&word, &text->ob);
    symbol *s = named_array("nester", {long_atom(1), nested, word});
    connect({receiver("A", receiver_class("nestedlist", M_LIST))});
    outlet_array(out, s);
    // The test never registers the inner array, so the name found here was given to it by the
    // send. It has to be read after the send, and the expected text is built from it.
    symbol *inner_name = arrayobj_namefromptr(&inner->ob);
    ASSERT_NE(inner_name, nullptr) << "the nested array is named so that the target can resolve it";
    EXPECT_EQ(call_log(), std::vector<std::string>{std::string("A list 1 ") +
                                                   reg_object_singlesym(gensym("array"), inner_name)->name + " hi"});
    long count = 0;
    atom *atoms = nullptr;
    char found = 0;
    // On success the call returns 0, sets found to 1 and hands over a block that the caller frees
    // with sysmem_freeptr. For an unknown name it returns -1 and sets found to 0.
    ASSERT_EQ(arrayobj_toatomlist(s, &count, &atoms, &found), 0);
    EXPECT_EQ(found, 1);
    ASSERT_EQ(count, 3);
    EXPECT_EQ(atoms[1].type, AT_SYMBOL) << "no object leaves in the atoms";
    sysmem_freeptr(atoms);
    EXPECT_EQ(arrayobj_toatomlist(gensym("no_such_array_here"), &count, &atoms, &found), -1);
    EXPECT_EQ(found, 0);
}

TEST_F(OutletObjectTest, UnknownNamesAndOtherClassesSendNothingOrTheName)
{
    connect({receiver("A")});
    // A dictionary name with nothing behind it gives null and no call, whereas an unknown array
    // name is passed on as it is, as the message "array nosucharray".
    EXPECT_EQ(outlet_object(out, gensym("dictionary"), gensym("d")), nullptr);
    EXPECT_TRUE(call_log().empty());
    outlet_array(out, gensym("nosucharray"));
    EXPECT_EQ(call_log(), std::vector<std::string>{"A array nosucharray"});
}

TEST_F(OutletObjectTest, AnObjectPassingOwnerSendsArraysByAnything)
{
    // The outlet belongs to an object of the by-reference class here, not to the fixture's sender.
    // The message "array routed", sent as an ordinary anything, is then converted for a target
    // that takes lists alone.
    Receiver *passer = receiver("passer", native_class());
    outlet *o = outlet_new(passer, nullptr);
    ASSERT_EQ(outlet_add(o, receiver("A", receiver_class("routedlist", M_LIST))), 0);
    symbol *s = named_array("routed", {long_atom(9)});
    atom name = sym_atom("routed");
    outlet_anything(o, gensym("array"), 1, &name);
    EXPECT_EQ(call_log(), std::vector<std::string>{"A list 9"});
    (void)s;
}

TEST_F(OutletObjectTest, AtomsSendAnUnnamedArrayUnderANameForTheSendOnly)
{
    connect({receiver("N", native_class())});
    _atomarray *a = atomarray_new(0, nullptr);
    atom av{};
    atom_setobj(&av, &a->ob);
    // The last argument asks for objects to be sent; with 0 the same atom sends nothing. The array
    // has no name, so the send registers one beginning with "u" and drops it afterwards.
    outlet_atoms_ext(out, 1, &av, 1);
    ASSERT_EQ(call_log().size(), 1u);
    // Searching backwards from position 0 can match at the start alone, so this is a prefix test.
    // The rest of the name is generated and not compared.
    EXPECT_EQ(call_log()[0].rfind("N array u", 0), 0u) << call_log()[0];
    EXPECT_EQ(arrayobj_namefromptr(&a->ob), nullptr);

    call_log().clear();
    outlet_atoms_ext(out, 1, &av, 0);
    EXPECT_TRUE(call_log().empty()) << "objects are sent only when asked for";
    freeobject(&a->ob);
}

TEST_F(OutletObjectTest, AtomsSendAnUnnamedDictionaryUnderANameForTheSendOnly)
{
    connect({receiver("N", native_class())});
    _dictionary *d = dictionary_new();
    atom av{};
    atom_setobj(&av, &d->ob);
    // A dictionary takes the same path as an array: named for the send, heard by reference, and
    // without a name once the call has returned.
    outlet_atoms_ext(out, 1, &av, 1);
    ASSERT_EQ(call_log().size(), 1u);
    EXPECT_EQ(call_log()[0].rfind("N dictionary u", 0), 0u) << call_log()[0];
    EXPECT_EQ(dictobj_namefromptr(&d->ob), nullptr);
    freeobject(&d->ob);
}

TEST_F(OutletObjectTest, HeldWhileStoppedAsAnObjectCall)
{
    TracedPatcher *p = patcher(1);
    in(p, sender);
    Receiver *target = in(p, receiver("target"));
    Receiver *list_target = in(p, receiver("L", receiver_class("heldlist", M_LIST)));
    outlet *stop_out = outlet_new(target, nullptr);
    Receiver *stopper = in(p, receiver("stopper"));
    cord(stop_out, target, stopper, "c");
    watch(stop_out, stopper);
    ASSERT_EQ(outlet_add(out, list_target), 0);
    symbol *s = named_array("heldarray", {long_atom(4), long_atom(5)});
    // Runs while the debugger is stopped at the watched cord. The array is sent during the stop,
    // and the continue comes after it, so the send has to be held.
    core_double().set_on_pass([&](int) {
        outlet_array(out, s);
        msg_debug_continue();
    });
    g_vorl_trace = 1;
    outlet_bang(stop_out);
    EXPECT_EQ(deliveries(), std::vector<std::string>{"stopper bang"});
    // The held send is not delivered by the time outlet_bang returns, as the check above shows. It
    // goes out while the scheduler queue is run, and reaches the list target as converted atoms.
    for (int i = 0; i < 5; ++i)
        sched_dequeue();
    EXPECT_EQ(deliveries(), (std::vector<std::string>{"stopper bang", "L list 4 5"}));
}

}  // namespace
}  // namespace vorl::test
