// Grabbing the output of connected objects, and calls by class through outlets.
#include "kernel/inout/debug_fixture.h"

namespace vorl::test {
namespace {

// An emitter answers "bang" with 1 out of its left outlet and 2 out of its right one.
struct Emitter {
    // Stands first so that the address of an Emitter is also that of its Receiver and its object,
    // which the casts and outlet calls below rely on.
    Receiver r;
    outlet *left;
    outlet *right;
};

// Left is sent before right, which fixes the order of the log lines the tests expect.
void *emitter_bang(Emitter *x)
{
    outlet_int(x->left, 1);
    outlet_int(x->right, 2);
    return nullptr;
}

vorlclass *emitter_class()
{
    static vorlclass *const c = [] {
        vorlclass *made = class_new("emitter", nullptr, nullptr, sizeof(Emitter), nullptr, 0);
        class_addmethod(made, as_method(emitter_bang), "bang", 0);
        return made;
    }();
    return c;
}

// Registered as AT_DIRECT, so the two pointers arrive as passed and are printed as integers: 3 and
// 4 log "hello 3 4".
void *target_hello(Receiver *x, void *a, void *b)
{
    log_call(x, "hello " + std::to_string(reinterpret_cast<intptr_t>(a)) + " " +
                    std::to_string(reinterpret_cast<intptr_t>(b)));
    return nullptr;
}

// Builds the graph the tests share: f leads to F, and the emitter's outlets lead to TL and TR. The
// outlet x is left unconnected, so each test decides how, or whether, it reaches the emitter.
class GrabTest : public DebugTest {
protected:
    Emitter *t = nullptr;
    Receiver *grabber = nullptr;
    outlet *f = nullptr;  // the grabber's left outlet
    outlet *x = nullptr;  // its right outlet, connected to the emitter

    void SetUp() override
    {
        DebugTest::SetUp();
        // Made in the order of the cords, so that each sender is freed before its targets.
        grabber = receiver("grabber");
        // Outlets are made from right to left, here and for the emitter; swapping the two lines
        // would change which of the emitter's outlets pairs with f.
        x = outlet_new(grabber, nullptr);
        f = outlet_new(grabber, nullptr);
        ASSERT_EQ(outlet_add(f, receiver("F")), 0);
        t = reinterpret_cast<Emitter *>(object_alloc(emitter_class()));
        // Added to the list by hand because keep expects an ob member directly in the type, and
        // here it lies inside r.
        made.push_back(&t->r.ob);
        t->r.name = "T";
        t->right = intout(t);
        t->left = intout(t);
        ASSERT_EQ(outlet_add(t->left, receiver("TL")), 0);
        ASSERT_EQ(outlet_add(t->right, receiver("TR")), 0);
    }
};

TEST_F(GrabTest, TheGrabbedObjectsOutputComesBackUntilTheGrabbingOutlet)
{
    ASSERT_EQ(outlet_add(x, &t->r), 0);
    // The emitter's left outlet pairs with f, so its 1 goes to F and not to TL. The right one
    // pairs with x, the outlet doing the grabbing, where the redirection ends, so its 2 still goes
    // to TR.
    EXPECT_EQ(outlet_substmess(x, f, ps_bang, 0, nullptr), reinterpret_cast<void *>(1));
    EXPECT_EQ(call_log(), (std::vector<std::string>{"F int 1", "TR int 2"}));

    call_log().clear();
    // A plain bang after the grab shows that the redirection lasted only for that one message.
    call_method(&t->r, ps_bang);
    EXPECT_EQ(call_log(), (std::vector<std::string>{"TL int 1", "TR int 2"})) << "own connections again";
    EXPECT_EQ(t->left->type, ps_int) << "and own type";
}

TEST_F(GrabTest, AnObjectReachedThroughAnInletIsGrabbedAsItsOwner)
{
    // The inlet belongs to the emitter, so although x connects to the inlet, it is the emitter's
    // outlets that are redirected.
    inlet *right = c_inlet_new(&t->r, &t->r, nullptr, nullptr);
    ASSERT_EQ(outlet_add(x, right), 0);
    outlet_substmess(x, f, ps_bang, 0, nullptr);
    EXPECT_EQ(call_log(), (std::vector<std::string>{"F int 1", "TR int 2"}));

    call_log().clear();
    outlet_substmess(x, f, gensym("nonsense"), 0, nullptr);
    EXPECT_TRUE(call_log().empty());
    EXPECT_TRUE(was_posted("doesn't understand \"nonsense\""));
    // The message before this one was not understood; the emitter's own connections must be back
    // in that case too.
    call_method(&t->r, ps_bang);
    EXPECT_EQ(call_log(), (std::vector<std::string>{"TL int 1", "TR int 2"}));
}

TEST_F(GrabTest, FanningOutGrabsTheTargetsOfEachOutletReached)
{
    // A destination whose connections are the outlets of its receivers.
    Receiver *receiver_box = receiver("receiver");
    outlet *receiver_out = outlet_new(receiver_box, nullptr);
    ASSERT_EQ(outlet_add(receiver_out, &t->r), 0);
    Receiver *destination = receiver("destination");
    outlet *y = outlet_new(destination, nullptr);
    // The connection of y is itself an outlet, so the message takes two steps: from y to
    // receiver_out, and from there to the emitter.
    ASSERT_EQ(outlet_add(y, receiver_out), 0);
    outlet_fanmess(y, f, ps_bang, 0, nullptr);
    // Pairing goes on past the grabber's own right outlet here, which leads nowhere.
    EXPECT_EQ(call_log(), std::vector<std::string>{"F int 1"});
    // These links run from later-made objects to earlier ones, against the order SetUp keeps. They
    // are undone here because TearDown frees in order of making, and would free the targets first.
    outlet_rm(y, receiver_out);
    outlet_rm(receiver_out, &t->r);
}

TEST_F(GrabTest, CallsByClassReachOnlyOwnersOfConnectedInlets)
{
    vorlclass *c = class_new("hellotarget", nullptr, nullptr, sizeof(Receiver), nullptr, 0);
    class_addmethod(c, as_method(target_hello), "hello", AT_DIRECT, 0);
    class_addmethod(c, as_method(rec_bang), "bang", 0);
    Receiver *through_inlet = receiver("viainlet", c);
    Receiver *direct = receiver("direct", c);
    Receiver *other = receiver("other");
    c_inlet_new(other, other, nullptr, nullptr);
    outlet *o = outlet_new(grabber, nullptr);
    ASSERT_EQ(outlet_add(o, c_inlet_new(through_inlet, through_inlet, nullptr, nullptr)), 0);
    ASSERT_EQ(outlet_add(o, direct), 0);
    ASSERT_EQ(outlet_add(o, static_cast<inlet *>(other->ob.inlets)), 0);
    // Three connections, one call: "viainlet" has the right class and is reached through an inlet,
    // "direct" has the class but no inlet, and "other" has an inlet but another class.
    outlet_msg(o, gensym("hellotarget"), gensym("hello"), reinterpret_cast<void *>(3), reinterpret_cast<void *>(4));
    EXPECT_EQ(call_log(), std::vector<std::string>{"viainlet hello 3 4"});
    // A null class name or a null outlet calls nothing, so the log stays at its one line.
    outlet_msg(o, nullptr, gensym("hello"), nullptr, nullptr);
    outlet_msg(nullptr, gensym("hellotarget"), gensym("hello"), nullptr, nullptr);
    EXPECT_EQ(call_log().size(), 1u);
}

}  // namespace
}  // namespace vorl::test
