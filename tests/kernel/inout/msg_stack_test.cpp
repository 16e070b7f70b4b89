// The message stack and the step debugger: what traced sends record, where the debugger stops, and
// how stepping, continuing, auto-continuing and aborting end a stop.
#include <map>
#include <thread>

#include "kernel/inout/debug_fixture.h"
#include "vorl/notify.h"
#include "vorl/registry.h"

namespace vorl::test {
namespace {

// What a receiver saw of its thread's message stack when it was called.
struct Seen {
    // -1 means that no looker has been called yet, while 0 means one was called and found its
    // thread's stack empty.
    long size = -1;
    long argc = -1;
    object *src = nullptr;
    object *dst = nullptr;
    long outletnum = -1;
};

Seen &seen()
{
    // One instance serves all threads. MsgStackTest resets it before each test; a DebuggerTest
    // that reads it must first cause a looker to be called.
    static Seen s;
    return s;
}

void record_stack()
{
    // This is the calling thread's stack, so the recording has to happen inside the receiver's
    // method and on the thread that made the send.
    msg_stack *x = msg_stack_current();
    Seen &s = seen();
    s.size = x->base ? msg_stack_node_getsize(x->base) : 0;
    // With an empty stack the size becomes 0 and the other fields keep what they held.
    if (x->top) {
        s.argc = x->top->argc;
        s.src = x->top->src;
        s.dst = x->top->dst;
        s.outletnum = x->top->outletnum;
    }
}

void *look_at_stack(Receiver *, symbol *, long, atom *)
{
    // The arguments are ignored: the node on the stack is what the tests examine.
    record_stack();
    return nullptr;
}

// An int method gets its number directly rather than as a selector with atoms, so it needs a
// signature of its own.
void *look_at_stack_int(Receiver *, int64_t)
{
    record_stack();
    return nullptr;
}

vorlclass *looker_class()
{
    static vorlclass *const c = [] {
        vorlclass *made = class_new("stacklooker", nullptr, nullptr, sizeof(Receiver), nullptr, 0);
        class_addmethod(made, as_method(look_at_stack), "list", AT_VARARGS, 0);
        class_addmethod(made, as_method(look_at_stack), "anything", AT_VARARGS, 0);
        class_addmethod(made, as_method(look_at_stack_int), "int", AT_LONG, 0);
        return made;
    }();
    return c;
}

class MsgStackTest : public DebugTest {
protected:
    void SetUp() override
    {
        // The base setup runs first, then the previous test's record is wiped.
        DebugTest::SetUp();
        seen() = Seen{};
    }
};

TEST_F(MsgStackTest, ATracedSendRecordsItsSenderOutletTargetAndAtMost256Arguments)
{
    Receiver *sender = receiver("sender");
    // Made first of three, this outlet has ordinal 2: as with inlets, the one made last is
    // numbered 0.
    outlet *third = outlet_new(sender, nullptr);
    outlet_new(sender, nullptr);
    outlet_new(sender, nullptr);
    Receiver *looker = receiver("looker", looker_class());
    // The send goes to an extra inlet of the looker, so the stack has an inlet to resolve to its
    // owner.
    inlet *right = c_inlet_new(looker, looker, nullptr, nullptr);
    ASSERT_EQ(outlet_add(third, right), 0);
    EXPECT_EQ(outlet_ordinal(third), 2);

    // Each atom holds its own index, so the value kept at position 255 shows that the first
    // arguments are kept when 300 are cut down.
    std::vector<atom> many(300);
    for (size_t i = 0; i < many.size(); ++i)
        many[i] = long_atom(static_cast<int64_t>(i));
    g_vorl_trace = 1;
    outlet_list(third, ps_list, 300, many.data());
    // These values were read while the send was in progress; the check on top below shows the
    // stack after it.
    EXPECT_EQ(seen().size, 1);
    EXPECT_EQ(seen().argc, MSG_STACK_MAXARGS);
    EXPECT_EQ(seen().src, &sender->ob);
    EXPECT_EQ(seen().dst, &looker->ob) << "an inlet is recorded as its owner";
    EXPECT_EQ(seen().outletnum, 2);
    EXPECT_EQ(msg_stack_current()->top, nullptr) << "the node goes when the send ends";

    // Pushed by hand because the node of a real send is gone once the send returns, and its
    // arguments with it.
    msg_stack_node *node = msg_stack_push(msg_stack_current(), nullptr, ps_list, 300, many.data());
    EXPECT_EQ(node->argc, MSG_STACK_MAXARGS);
    EXPECT_EQ(node->argv[255].value.longval, 255);
    // No send will pop the node pushed above, so the stack is emptied here before another test
    // uses it.
    msg_stack_obliterate(msg_stack_current());
}

TEST_F(MsgStackTest, NestedSendsStackUpAndNothingIsRecordedWithDebuggingOff)
{
    Receiver *a = relay("a");
    Receiver *b = relay("b");
    Receiver *looker = receiver("looker", looker_class());
    ASSERT_EQ(outlet_add(a->out, b), 0);
    ASSERT_EQ(outlet_add(b->out, looker), 0);

    // Starts at a's outlet, so a itself is not called. The 0 shows that the looker ran, since a
    // looker that was not reached would leave -1.
    outlet_int(a->out, 1);
    EXPECT_EQ(seen().size, 0);

    g_vorl_trace = 1;
    outlet_int(a->out, 1);
    // One node is for a to b and one for b to the looker. The top one is the innermost send, so
    // its source is b.
    EXPECT_EQ(seen().size, 2);
    EXPECT_EQ(seen().src, &b->ob);
    EXPECT_EQ(msg_stack_contains_object(&a->ob), 0) << "the stack is empty again";
}

// A watcher of a stack logs the notifications it gets.
struct Watcher {
    object ob;
    std::vector<std::string> heard;
};

long watcher_notify(Watcher *x, symbol *, symbol *message, object *, void *)
{
    // Only the message name is kept, which is enough to check the order of the notifications.
    x->heard.push_back(message->name);
    return 0;
}

TEST_F(MsgStackTest, WatchersAreToldOfEveryChangeAndOfTheEnd)
{
    static vorlclass *const c = [] {
        vorlclass *watcher_class = class_new("stackwatcher", nullptr, nullptr, sizeof(Watcher), nullptr, 0);
        class_addmethod(watcher_class, as_method(watcher_notify), "notify", AT_DIRECT, 0);
        return watcher_class;
    }();
    auto *w = static_cast<Watcher *>(object_alloc(c));
    // object_alloc does not run C++ constructors, so the vector is built in place before a
    // notification can reach it.
    new (&w->heard) std::vector<std::string>;
    msg_stack *x = msg_stack_current();
    object_attach_byptr(&w->ob, &x->ob);
    // Attaching brings the notifications; addclient separately tells the stack that it is being
    // watched.
    call_method(x, gensym("addclient"));
    Receiver *sender = receiver("sender");
    outlet *o = outlet_new(sender, nullptr);
    ASSERT_EQ(outlet_add(o, receiver("T")), 0);
    auto registered = [] {
        long count = 0;
        symbol **names = nullptr;
        object_register_getnames(gensym("stack"), &count, &names);
        // The name array is allocated by the call that fills it, and the caller has to free it.
        sysmem_freeptr(names);
        return count;
    };
    // Compared with a count taken beforehand, not with zero, so names already registered do not
    // matter.
    const long before = registered();
    g_vorl_trace = 1;
    outlet_bang(o);
    EXPECT_EQ(registered(), before) << "the node registered while watched is gone with it";
    EXPECT_EQ(w->heard, (std::vector<std::string>{"modified", "modified", "zero"}))
        << "the target was set, the node removed, and the stack emptied";
    // The watcher is withdrawn and detached before it is freed, so the stack is not left notifying
    // a dead object.
    call_method(x, gensym("removeclient"));
    object_detach_byptr(&w->ob, &x->ob);
    // Destroyed by hand, matching the placement new, because freeobject does not run C++
    // destructors.
    w->heard.~vector();
    freeobject(&w->ob);
}

// A chain sender -> r1 -> r2 -> sink in a patcher.
class DebuggerTest : public DebugTest {
protected:
    TracedPatcher *p = nullptr;
    Receiver *sender = nullptr, *r1 = nullptr, *r2 = nullptr, *sink = nullptr;
    outlet *out = nullptr;
    Cord *c1 = nullptr, *c2 = nullptr, *c3 = nullptr;

    // The argument is the patcher's tracing mode: the tests use 1 to stop at watchpoints or steps,
    // and 2 to stop at every dispatch.
    void make_chain(char tracing)
    {
        p = patcher(tracing);
        sender = in(p, receiver("sender"));
        r1 = in(p, relay("r1"));
        r2 = in(p, relay("r2"));
        sink = in(p, receiver("sink"));
        // The sender is a plain receiver and needs an outlet made for it; the relays come with
        // theirs.
        out = intout(sender);
        // cord both connects the outlet and makes the cord object that the debugger looks for when
        // it decides whether to stop.
        c1 = cord(out, sender, r1, "c1");
        c2 = cord(r1->out, r1, r2, "c2");
        c3 = cord(r2->out, r2, sink, "c3");
    }
};

TEST_F(DebuggerTest, SteppingStopsOnlyAtAWatchpointBeforeItsCordDispatches)
{
    make_chain(1);
    g_vorl_trace = 1;
    outlet_int(out, 7);
    EXPECT_EQ(core_double().runs(), 0) << "no watchpoint, no stop";
    EXPECT_EQ(deliveries(), std::vector<std::string>{"sink int 7"});

    call_log().clear();
    // The watchpoint is on the middle connection, so r1 has already run when the send stops and r2
    // has not.
    watch(r1->out, r2);
    std::vector<std::string> at_stop;
    object *stopped_at = nullptr;
    // The callback runs while the send is stopped, and it has to end the stop itself, here by
    // continuing.
    core_double().set_on_pass([&](int) {
        at_stop = deliveries();
        stopped_at = msg_stack_current()->top->dst;
        msg_debug_continue();
    });
    outlet_int(out, 8);
    EXPECT_EQ(core_double().runs(), 1);
    EXPECT_TRUE(at_stop.empty()) << "r2 was not called yet";
    EXPECT_EQ(stopped_at, &r2->ob);
    EXPECT_EQ(deliveries(), std::vector<std::string>{"sink int 8"});
    // The object revealed is r1, which sent the message, not the r2 it was about to reach.
    EXPECT_EQ(core_double().revealed(), std::vector<object *>{&r1->ob});
    const std::vector<std::string> pulses{"cord c2 pulsate 1", "cord c2 pulsate 0"};
    std::vector<std::string> cord_lines;
    // The log mixes cord messages with the receivers' calls, so the cord lines are picked out by
    // prefix: the pulse goes on at the stop and off when it ends.
    for (const std::string &line : call_log())
        if (line.rfind("cord ", 0) == 0)
            cord_lines.push_back(line);
    EXPECT_EQ(cord_lines, pulses);
}

TEST_F(DebuggerTest, TheStoppedNodeDescribesItselfThroughItsAttributes)
{
    make_chain(1);
    watch(r1->out, r2);
    g_vorl_trace = 1;
    std::map<std::string, std::string> shown;
    core_double().set_on_pass([&](int) {
        // The top node is the stopped dispatch from r1 to r2; it exists only during the stop, so
        // its attributes have to be read here.
        msg_stack_node *node = msg_stack_current()->top;
        for (const char *name : {"classsym", "messagesym", "arguments", "patchersym", "breakpoint", "senderclasssym"}) {
            atom value[4];
            // Goes in as the room in value, four atoms, and is then read as the number of atoms to
            // print.
            long ac = 4;
            atom *av = value;
            ASSERT_EQ(object_attr_getvalueof(node, gensym(name), &ac, &av), 0) << name;
            std::string text;
            for (long i = 0; i < ac; ++i)
                text += (i ? " " : "") + atom_text(av[i]);
            shown[name] = text;
        }
        msg_debug_continue();
    });
    outlet_int(out, 8);
    // Both ends of the stopped cord are relays, hence relay for the target's class and the
    // sender's class alike.
    const std::map<std::string, std::string> expected = {
        {"classsym", "relay"}, {"messagesym", "int"},   {"arguments", "8"},
        {"patchersym", ""},    {"breakpoint", ""},      {"senderclasssym", "relay"},
    };
    EXPECT_EQ(shown, expected);
}

TEST_F(DebuggerTest, AfterAStepTheDebuggerStopsAtTheVeryNextDispatch)
{
    make_chain(1);
    g_vorl_trace = 1;
    std::vector<object *> stops;
    core_double().set_on_pass([&](int) {
        stops.push_back(msg_stack_current()->top->dst);
        // The stop is counted before the test, so the first two step and the third, at the sink,
        // continues.
        if (stops.size() < 3)
            msg_debug_step();
        else
            msg_debug_continue();
    });
    // Set before the send, since no watchpoint exists to cause the first stop.
    msg_debug_pause();  // the next dispatch breaks
    outlet_int(out, 1);
    EXPECT_EQ(stops, (std::vector<object *>{&r1->ob, &r2->ob, &sink->ob}));
    EXPECT_EQ(deliveries(), std::vector<std::string>{"sink int 1"});
}

TEST_F(DebuggerTest, AutoContinueFinishesTheSendAndSwitchesDebuggingOff)
{
    make_chain(1);
    watch(out, r1);
    g_vorl_trace = 1;
    long depth_at_stop = 0;
    core_double().set_on_pass([&](int) {
        depth_at_stop = msg_stack_node_getsize(msg_stack_current()->base);
        msg_debug_autocontinue();
    });
    // Set before the send starts, so it lies ahead of the first stop and would cause a second one
    // if the send were merely continued.
    watch(r2->out, sink);
    outlet_int(out, 3);
    EXPECT_EQ(core_double().runs(), 1) << "the later watchpoint is passed by";
    // The stop is on the first cord, so only the send from sender to r1 is on the stack.
    EXPECT_EQ(depth_at_stop, 1);
    EXPECT_EQ(deliveries(), std::vector<std::string>{"sink int 3"});
    EXPECT_EQ(g_vorl_trace.load(), 0);
}

TEST_F(DebuggerTest, AbortUnwindsADeepChainAndTheNextSendRunsNormally)
{
    // sender -> r1 -> r2 -> sink, and every outlet also feeds a side receiver through an older
    // connection, called after the chain returns: an abort at the deepest cord skips them all.
    p = patcher(1);
    sender = in(p, receiver("sender"));
    r1 = in(p, relay("r1"));
    r2 = in(p, relay("r2"));
    sink = in(p, receiver("sink"));
    out = intout(sender);
    // The side connections are made before the cords because an outlet serves its newest
    // connection first, which leaves each of them waiting until the chain has returned.
    ASSERT_EQ(outlet_add(out, in(p, receiver("side0"))), 0);
    ASSERT_EQ(outlet_add(r1->out, in(p, receiver("side1"))), 0);
    ASSERT_EQ(outlet_add(r2->out, in(p, receiver("side2"))), 0);
    cord(out, sender, r1, "c1");
    cord(r1->out, r1, r2, "c2");
    cord(r2->out, r2, sink, "c3");
    watch(r2->out, sink);
    g_vorl_trace = 1;
    core_double().set_on_pass([&](int) { msg_debug_abort(); });
    outlet_int(out, 5);
    EXPECT_EQ(core_double().runs(), 1);
    EXPECT_TRUE(deliveries().empty());
    // A request left set would abort the next send as well.
    EXPECT_EQ(s_msg_debug_wantabort.load(), 0) << "cleared once the stack emptied";

    // The watchpoint is still there, so the second send stops too, and this time is let go on.
    core_double().set_on_pass([&](int) { msg_debug_continue(); });
    outlet_int(out, 6);
    // The deepest target comes first, then each relay's side receiver as the calls return: side2,
    // side1, side0.
    EXPECT_EQ(deliveries(), (std::vector<std::string>{"sink int 6", "side2 int 6", "side1 int 6", "side0 int 6"}));
}

TEST_F(DebuggerTest, RemovingTheStoppedConnectionAbortsTheTracedSend)
{
    make_chain(1);
    watch(r1->out, r2);
    g_vorl_trace = 1;
    core_double().set_on_pass([&](int) {
        // Takes away the very connection whose dispatch is waiting. Continuing afterwards must not
        // deliver to r2.
        outlet_rm(r1->out, r2);
        msg_debug_continue();
    });
    outlet_int(out, 1);
    EXPECT_TRUE(deliveries().empty());
    outlet_int(out, 2);
    EXPECT_TRUE(deliveries().empty()) << "r1 reaches nobody now";
    // The second send finds no connection at the watchpoint, so the single run is the one from the
    // first send.
    EXPECT_EQ(core_double().runs(), 1);
}

TEST_F(DebuggerTest, NoCordNoStop)
{
    make_chain(1);
    watch(r1->out, r2);
    // Only the cord object goes; the outlet stays connected, which is why the sink still gets its
    // int.
    freeobject(&c2->ob);
    // The table of cords is keyed by source and destination, and must not go on listing the freed
    // one.
    cords().erase({&r1->ob, &r2->ob});
    g_vorl_trace = 1;
    outlet_int(out, 1);
    EXPECT_EQ(core_double().runs(), 0);
    EXPECT_EQ(deliveries(), std::vector<std::string>{"sink int 1"});
}

TEST_F(DebuggerTest, IllustrationStopsAtEveryDispatch)
{
    // Mode 2 needs neither a watchpoint nor a pause: the three cords of the chain give three
    // stops.
    make_chain(2);
    g_vorl_trace = 1;
    int stops = 0;
    core_double().set_on_pass([&](int) {
        ++stops;
        msg_debug_step();
    });
    outlet_int(out, 1);
    EXPECT_EQ(stops, 3);
    EXPECT_EQ(deliveries(), std::vector<std::string>{"sink int 1"});
}

TEST_F(DebuggerTest, SendsOffTheMainThreadAreRecordedButNeverStop)
{
    make_chain(1);
    // This watchpoint would stop the same send on the main thread, so zero runs comes from the
    // thread and not from a lack of reasons to stop.
    watch(r1->out, r2);
    // r2 passes its int on to a looker, whose method reads this thread's stack.
    Receiver *looker = in(p, receiver("looker", looker_class()));
    outlet_rm(r2->out, sink);
    ASSERT_EQ(outlet_add(r2->out, looker), 0);
    g_vorl_trace = 1;
    // Joined before anything is checked, so the looker's record is complete when it is read here.
    std::thread([&] { outlet_int(out, 4); }).join();
    EXPECT_EQ(core_double().runs(), 0);
    EXPECT_EQ(seen().size, 3) << "sender, r1 and r2 sends were on the other thread's stack";
}

}  // namespace
}  // namespace vorl::test
