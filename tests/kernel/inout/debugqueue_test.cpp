// The debug queue: sends held while the debugger is stopped, the per-outlet limit, the pending
// counts told to boxes, dropping held calls, and their replay through the send loops.
#include "kernel/inout/debug_fixture.h"

namespace vorl::test {
namespace {

// Fills the debug queue, then checks its size, the pending counts told to boxes and what is
// delivered on replay. Some tests send through outlets while the debugger is stopped at a
// watchpoint; others add calls to the queue directly, with no stop. Replay goes through the
// main-thread queue in drain or through debugqueue_pop. The queue is one shared instance and the
// base TearDown expects it empty, so a test has to replay or drop whatever it holds.
class DebugQueueTest : public DebugTest {
public:
    TracedPatcher *p = nullptr;
    PendingBox *b = nullptr;
    Receiver *held_sender = nullptr;
    Receiver *t = nullptr;
    outlet *o = nullptr;   // held_sender's int outlet, to t
    outlet *o2 = nullptr;  // held_sender's second outlet, to t

    void SetUp() override
    {
        DebugTest::SetUp();
        p = patcher(1);
        b = box();
        // The sender sits in both a patcher and a box: the box is what gets told the pending
        // counts, and clearing by box or by patcher finds its calls through these links.
        held_sender = in(p, receiver("held"), b);
        t = in(p, receiver("T"));
        o2 = outlet_new(held_sender, nullptr);
        o = intout(held_sender);
        EXPECT_EQ(outlet_add(o, t), 0);
        EXPECT_EQ(outlet_add(o2, t), 0);
    }

    // Stops the debugger at a watchpoint and runs fn while it is stopped, then lets it go on.
    template <typename Fn>
    void while_stopped(Fn fn)
    {
        Receiver *sender = in(p, receiver("sender"));
        Receiver *target = in(p, receiver("target"));
        outlet *out = outlet_new(sender, nullptr);
        cord(out, sender, target, "c");
        watch(out, target);
        // The pass callback may run more than once; the flag limits fn to the first pass, while
        // each pass tells the debugger to go on.
        bool done = false;
        core_double().set_on_pass([&](int) {
            if (!done)
                fn();
            done = true;
            msg_debug_continue();
        });
        // Tracing is switched on after the connection and its watchpoint are in place, so the bang
        // is the send that stops.
        g_vorl_trace = 1;
        outlet_bang(out);
        // If the debugger never stopped, fn would not have run and the caller's checks would mean
        // little. ASSERT_EQ leaves only this function, not the test that called it.
        ASSERT_EQ(core_double().runs(), 1);
    }

    // Serves the main-thread queue until the held calls have replayed.
    void drain()
    {
        // The bound of 20 rounds lets a queue that never empties fail a check instead of hanging
        // the test.
        for (int i = 0; i < 20 && debugqueue_size(); ++i)
            sched_dequeue();
        // One more round serves work still scheduled after the last held call has left the queue.
        sched_dequeue();
    }

    std::vector<long> counts_told() const
    {
        std::vector<long> counts;
        for (auto [from, n] : pending_log())
            counts.push_back(n);
        return counts;
    }
};

TEST_F(DebugQueueTest, SendsWhileStoppedAreHeldAndReplayedOneAtATimeInOrder)
{
    atom args[2] = {long_atom(1), long_atom(2)};
    void *results[3] = {};
    while_stopped([&] {
        results[0] = outlet_int(o, 5);
        results[1] = outlet_list(o2, ps_list, 2, args);
        results[2] = outlet_anything_exact(o2, gensym("foo"), 1, args);
        EXPECT_EQ(debugqueue_size(), 3);
    });
    // A held send answers 1 at once, although its target has not been reached yet.
    for (void *r : results)
        EXPECT_EQ(r, reinterpret_cast<void *>(1));
    EXPECT_EQ(deliveries(), std::vector<std::string>{"target bang"}) << "nothing held has run yet";
    // Counts are kept per outlet: o reports 1, and o2 reports 1 and then 2.
    EXPECT_EQ(pending_log(), (std::vector<std::pair<outlet *, long>>{{o, 1}, {o2, 1}, {o2, 2}}));

    pending_log().clear();
    drain();
    // The exact call replays exactly: T takes "foo" only through "anything", so it gets nothing.
    EXPECT_EQ(deliveries(), (std::vector<std::string>{"target bang", "T int 5", "T list 1 2"}));
    // Each replay tells the box how many calls remain for that outlet. The exact call delivers
    // nothing, yet still brings o2 from 1 down to 0.
    EXPECT_EQ(pending_log(), (std::vector<std::pair<outlet *, long>>{{o, 0}, {o2, 1}, {o2, 0}}));
}

TEST_F(DebugQueueTest, AnOutletWithoutConnectionsHoldsNothingAndOverridesAreNeverHeld)
{
    outlet *lonely = outlet_new(held_sender, nullptr);
    while_stopped([&] {
        // With no connection there is nothing to hold, but the answer is the same 1 that a held
        // send gives.
        EXPECT_EQ(outlet_bang(lonely), reinterpret_cast<void *>(1));
        outlet_anything_direct(o2, gensym("direct"), 0, nullptr);
        EXPECT_EQ(debugqueue_size(), 0);
    });
    // "T direct" comes first because it ran during the stop, while the stopped bang reached its
    // target only after the debugger went on.
    EXPECT_EQ(deliveries(), (std::vector<std::string>{"T direct", "target bang"}));
}

TEST_F(DebugQueueTest, TheLimitDropsTheOldestCallOnlyWhenItIsTheOutletsOwn)
{
    struct Case {
        const char *name;
        std::vector<outlet *DebugQueueTest::*> sends;
        std::vector<long> told;
        long held;
    };
    // With a limit of 2, the third call from o drops the oldest when that is also from o: the
    // count stays at 2 and two calls are held. In the second case the oldest is from o2, so
    // nothing is dropped, o climbs to 3 and four calls are held.
    const std::vector<Case> cases = {
        {"one outlet", {&DebugQueueTest::o, &DebugQueueTest::o, &DebugQueueTest::o}, {1, 2, 2}, 2},
        {"oldest is another's",
         {&DebugQueueTest::o2, &DebugQueueTest::o, &DebugQueueTest::o, &DebugQueueTest::o},
         {1, 1, 2, 3},
         4},
    };
    debugqueue_seteventcount(2);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        pending_log().clear();
        for (outlet *DebugQueueTest::*which : c.sends)
            debugqueue_addoutlet(s_debugqueue_instance, this->*which, ps_int, 0, nullptr, 0);
        EXPECT_EQ(counts_told(), c.told);
        EXPECT_EQ(debugqueue_size(), c.held);
        // Empties the queue so that the next case starts from nothing, whatever this one held.
        call_method(debugqueue_getinstance(), gensym("clear"), p);
    }
}

TEST_F(DebugQueueTest, AWalkWithTheCountingFunctionCountsOneOutletsCalls)
{
    for (outlet *from : {o, o2, o, o})
        debugqueue_addoutlet(s_debugqueue_instance, from, ps_int, 0, nullptr, 0);
    for (auto [from, held] : std::vector<std::pair<outlet *, int64_t>>{{o, 3}, {o2, 1}, {nullptr, 0}}) {
        // The walk adds to a count that starts at 0 and matches on the given outlet. Of the four
        // calls, three are from o and one from o2; a null outlet matches none.
        debugqueue_counter counter{0, from};
        linklist_funall(s_debugqueue_instance->calls, debugqueue_count, &counter);
        EXPECT_EQ(counter.count, held);
        EXPECT_EQ(counter.x, from);
    }
    call_method(debugqueue_getinstance(), gensym("clear"), p);
}

TEST_F(DebugQueueTest, TheLimitIsClippedToNoneOrAHundred)
{
    const std::vector<std::pair<int64_t, int64_t>> cases = {{500, 100}, {-3, 0}, {0, 0}, {100, 100}, {7, 7}};
    for (auto [given, kept] : cases) {
        debugqueue_seteventcount(given);
        // Starts at a value no case expects, so a limit that was never written fails the
        // comparison.
        int64_t limit = -1;
        call_method(debugqueue_getinstance(), gensym("geteventcount"), &limit);
        EXPECT_EQ(limit, kept) << given;
    }
}

TEST_F(DebugQueueTest, DroppingByOutletBoxOrPatcher)
{
    // Placed in a patcher and a box of its own, so that clearing p or b must leave its calls
    // alone.
    Receiver *elsewhere = in(patcher(1), receiver("elsewhere"), box());
    outlet *other = outlet_new(elsewhere, nullptr);
    auto hold_three = [&] {
        for (outlet *from : {o, o2, other})
            debugqueue_addoutlet(s_debugqueue_instance, from, ps_bang, 0, nullptr, 0);
    };
    hold_three();
    call_method(debugqueue_getinstance(), gensym("chuck"), o);
    EXPECT_EQ(debugqueue_size(), 2);
    // o's call is already gone, so this drops the one from o2, whose sender sits in b, and leaves
    // the one from the other patcher.
    call_method(debugqueue_getinstance(), gensym("clearbox"), b);
    EXPECT_EQ(debugqueue_size(), 1);

    call_method(debugqueue_getinstance(), gensym("chuck"), other);
    hold_three();
    pending_log().clear();
    call_method(debugqueue_getinstance(), gensym("clear"), p);
    EXPECT_EQ(debugqueue_size(), 1);
    EXPECT_EQ(pending_log(), (std::vector<std::pair<outlet *, long>>{{o, 0}, {o2, 0}}))
        << "each dropped call's box is told";
    // This call survived the clearing of p, and has to be dropped here for the empty-queue check
    // in TearDown.
    call_method(debugqueue_getinstance(), gensym("chuck"), other);
}

TEST_F(DebugQueueTest, FreeingAnOutletDropsItsHeldCalls)
{
    Receiver *doomed = in(p, receiver("doomed"));
    outlet *going = outlet_new(doomed, nullptr);
    ASSERT_EQ(outlet_add(going, t), 0);
    debugqueue_addoutlet(s_debugqueue_instance, going, ps_bang, 0, nullptr, 0);
    debugqueue_addoutlet(s_debugqueue_instance, o, ps_int, 0, nullptr, 0);
    // Two calls are held at this point; deleting the outlet takes its own with it and leaves the
    // one from o.
    outlet_delete(going);
    EXPECT_EQ(debugqueue_size(), 1);
    debugqueue_pop(s_debugqueue_instance);
    // The queue is already empty here, and the log must still show a single delivery. That
    // delivery is 0 because an "int" held with no atoms replays as 0.
    debugqueue_pop(s_debugqueue_instance);
    EXPECT_EQ(call_log(), std::vector<std::string>{"T int 0"});
}

TEST_F(DebugQueueTest, HeldCallsReplayInTheFormTheyWereSent)
{
    // With only an "anything" method, this receiver tells the two forms apart: "bar" sent exactly
    // gives nothing, and sent normally gives "A bar 1".
    vorlclass *anything_only = receiver_class("dq_anythingonly", M_ANYTHING);
    Receiver *picky = in(p, receiver("A", anything_only));
    outlet *to_picky = outlet_new(held_sender, nullptr);
    ASSERT_EQ(outlet_add(to_picky, picky), 0);
    struct Case {
        // Null stands for to_picky, which is a local of the test and so cannot be named by a
        // pointer to a member.
        outlet *DebugQueueTest::*from;
        const char *selector;
        std::vector<atom> atoms;
        int64_t exact;
        std::vector<std::string> log;
        const char *warning;
    };
    outlet *DebugQueueTest::*const to_t = &DebugQueueTest::o2;
    // Atoms are converted to suit the selector at replay: the symbol "12" becomes 12, -2.7 is cut
    // to -2, and "foo" gives 0 with a warning.
    const std::vector<Case> cases = {
        {to_t, "int", {sym_atom("12")}, 0, {"T int 12"}, nullptr},
        {to_t, "int", {float_atom(-2.7)}, 0, {"T int -2"}, nullptr},
        {to_t, "int", {sym_atom("foo")}, 0, {"T int 0"}, "foo: bad number"},
        {to_t, "int", {}, 0, {"T int 0"}, nullptr},
        {to_t, "float", {long_atom(3)}, 0, {"T float 3"}, nullptr},
        {to_t, "float", {sym_atom("2.5")}, 0, {"T float 2.5"}, nullptr},
        {to_t, "list", {long_atom(1), sym_atom("x")}, 0, {"T list 1 x"}, nullptr},
        {to_t, "bang", {}, 0, {"T bang"}, nullptr},
        {nullptr, "bar", {long_atom(1)}, 1, {}, nullptr},
        {nullptr, "bar", {long_atom(1)}, 0, {"A bar 1"}, nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.selector) + (c.exact ? " exact" : ""));
        call_log().clear();
        core_double().clear();
        std::vector<atom> atoms = c.atoms;
        outlet *from = c.from ? this->*c.from : to_picky;
        debugqueue_addoutlet(s_debugqueue_instance, from, gensym(c.selector), static_cast<int64_t>(atoms.size()),
                             atoms.data(), c.exact);
        debugqueue_pop(s_debugqueue_instance);
        EXPECT_EQ(call_log(), c.log);
        if (c.warning) {
            EXPECT_TRUE(was_posted(c.warning));
        }
    }
}

}  // namespace
}  // namespace vorl::test
