// Sends: the typed and untyped walks, lists spread over inlets, connections removed during a send,
// and the stack guard that unwinds a runaway chain and disables its patcher until the error is
// dismissed.
#include "kernel/inout/inout_fixture.h"
#include "kernel/inout/outlet_list_long.h"
#include "kernel/inout/send.h"
#include "kernel/inout/send_state.h"
#include "kernel/inout/msg_stack.h"
#include "vorl/post.h"
#include "vorl/sched.h"

#include <pthread.h>

#include <algorithm>
#include <functional>
#include <thread>

namespace vorl::test {
namespace {

// Runs fn on a thread of its own with a stack of the given size. Runaway sends run there: a stack of
// a megabyte already nests thousands of sends, and the thread sanitizer cannot follow the hundred
// thousand an eight-megabyte stack would hold.
template <typename Fn>
void on_thread_with_stack(size_t bytes, Fn fn)
{
    pthread_attr_t attr;
    pthread_attr_init(&attr);
    pthread_attr_setstacksize(&attr, bytes);
    pthread_t thread;
    auto run = [](void *arg) -> void * {
        (*static_cast<Fn *>(arg))();
        return nullptr;
    };
    ASSERT_EQ(pthread_create(&thread, &attr, run, &fn), 0);
    pthread_join(thread, nullptr);
    pthread_attr_destroy(&attr);
}

constexpr size_t small_stack = 1024 * 1024;

class SendTest : public InoutTest {
protected:
    vorlclass *all = receiver_class("sendreceiver", M_ALL);
    std::vector<Receiver *> made;

    Receiver *receiver(const char *name, vorlclass *c = nullptr)
    {
        made.push_back(new_receiver(c ? c : all, name));
        return made.back();
    }
    Receiver *relay(const char *name = "relay")
    {
        made.push_back(new_relay(name));
        return made.back();
    }
    Receiver *patcher = nullptr;

    // Senders are made before their targets, so freeing in order of making disconnects each target
    // before it goes; the patcher they sit in goes last.
    void TearDown() override
    {
        for (Receiver *r : made)
            freeobject(&r->ob);
        if (patcher)
            freeobject(&patcher->ob);
        EXPECT_EQ(vorl::inout::s_outlet_insideoverflow.load(), 0);
    }
};

TEST_F(SendTest, EachKindOfMessageReachesItsMethod)
{
    Receiver *sender = receiver("sender");
    Receiver *t = receiver("T");
    outlet *untyped = outlet_new(sender, nullptr);
    ASSERT_EQ(outlet_add(untyped, t), 0);
    atom args[2] = {long_atom(1), float_atom(2.5)};
    EXPECT_NE(outlet_bang(untyped), nullptr);
    outlet_int(untyped, 3);
    outlet_float(untyped, 0.25);
    outlet_list(untyped, ps_list, 2, args);
    outlet_anything(untyped, gensym("foo"), 2, args);
    outlet_anything(untyped, ps_list, 2, args);
    outlet_atoms(untyped, 1, args);
    EXPECT_EQ(call_log(), (std::vector<std::string>{"T bang", "T int 3", "T float 0.25", "T list 1 2.5", "T foo 1 2.5",
                                                    "T list 1 2.5", "T int 1"}));
}

TEST_F(SendTest, AnUntypedWalkLooksTheMessageUpExactly)
{
    Receiver *sender = receiver("sender");
    Receiver *t = receiver("T", receiver_class("anythingonly", M_ANYTHING));
    outlet *untyped = outlet_new(sender, nullptr);
    ASSERT_EQ(outlet_add(untyped, t), 0);
    outlet_int(untyped, 1);
    EXPECT_TRUE(call_log().empty());
    EXPECT_TRUE(was_posted("doesn't understand \"int\""));

    // Whole messages fall back to "anything", unless the send is exact.
    outlet_anything(untyped, gensym("foo"), 0, nullptr);
    EXPECT_EQ(call_log(), std::vector<std::string>{"T foo"});
    outlet_anything_exact(untyped, gensym("bar"), 0, nullptr);
    EXPECT_EQ(call_log(), std::vector<std::string>{"T foo"});
}

TEST_F(SendTest, AFloatThroughAnIntOutletIsLookedUpPerTarget)
{
    Receiver *sender = receiver("sender");
    outlet *o = intout(sender);
    ASSERT_EQ(outlet_add(o, receiver("T")), 0);
    outlet_float(o, 1.5);
    outlet_int(o, 2);
    EXPECT_EQ(call_log(), (std::vector<std::string>{"T float 1.5", "T int 2"}));
}

TEST_F(SendTest, AListIsSpreadOverTheInletsOfAnObjectWithoutAListMethod)
{
    Receiver *sender = receiver("sender");
    Receiver *t = receiver("T", receiver_class("numbersonly", M_INT | M_FLOAT));
    c_inlet_new(t, t, ps_int, gensym("int"));
    c_inlet_new(t, t, ps_float, gensym("float"));
    c_inlet_new(t, t, ps_int, gensym("int"));
    atom args[4] = {long_atom(1), float_atom(2.5), sym_atom("foo"), long_atom(4)};
    outlet *o = listout(sender);
    ASSERT_EQ(outlet_add(o, t), 0);
    outlet_list(o, ps_list, 4, args);
    EXPECT_EQ(call_log(), (std::vector<std::string>{"T int 2", "T int 4", "T int 1"}));
}

// The atoms a logged call carried: its words after the receiver's name and the selector.
long logged_atoms(const std::string &call)
{
    return static_cast<long>(std::count(call.begin(), call.end(), ' ')) - 1;
}

TEST_F(SendTest, ALongListReachesAListMethodWholeAndAnInletCutToWhatItsCountHolds)
{
    Receiver *sender = receiver("sender");
    Receiver *whole = receiver("W");
    Receiver *behind = receiver("B");
    c_inlet_new(behind, behind, nullptr, nullptr);
    outlet *o = outlet_new(sender, nullptr);
    ASSERT_EQ(outlet_add(o, whole), 0);
    ASSERT_EQ(outlet_add(o, inlet_nth(behind, 1)), 0);
    std::vector<atom> atoms(40000, long_atom(7));
    atoms.back() = long_atom(9);
    EXPECT_NE(outlet_list_long(o, ps_list, static_cast<long>(atoms.size()), atoms.data()), nullptr);
    const std::vector<std::string> log = call_log();
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0].substr(0, 9), "B list 7 ");
    EXPECT_EQ(logged_atoms(log[0]), 32767);
    EXPECT_EQ(log[1].substr(0, 9), "W list 7 ");
    EXPECT_EQ(logged_atoms(log[1]), 40000);
    EXPECT_EQ(log[1].substr(log[1].size() - 2), " 9");
}

// A target that cuts connections of the outlet that is calling it, while it is being called.
struct Cutter {
    Receiver r;
    outlet *from;
    void *cut[2];
};

void *cut_connections(Cutter *x, symbol *s, long ac, atom *av)
{
    rec_message(&x->r, s, ac, av);
    for (void *target : x->cut)
        if (target)
            outlet_rm(x->from, target);
    return nullptr;
}

vorlclass *cutter_class()
{
    static vorlclass *const cutters = [] {
        vorlclass *k = class_new("cutter", nullptr, nullptr, sizeof(Cutter), nullptr, 0);
        class_addmethod(k, as_method(cut_connections), "anything", AT_VARARGS, 0);
        class_addmethod(k, as_method(cut_connections), "list", AT_VARARGS, 0);
        return k;
    }();
    return cutters;
}

struct CutCase {
    const char *name;
    bool by_name;     // outlet_anything, which takes the next connection before each call
    bool cut_self;
    bool cut_next;
    std::vector<std::string> reached;
};

class SendCutTest : public SendTest, public ::testing::WithParamInterface<CutCase> {};

TEST_P(SendCutTest, ACutConnectionIsNotCalledAndIsFreedOnlyAfterTheSend)
{
    const CutCase &c = GetParam();
    Receiver *sender = receiver("sender");
    outlet *o = outlet_new(sender, nullptr);
    Receiver *oldest = receiver("C");
    Receiver *middle = receiver("B");
    auto *cutter = reinterpret_cast<Cutter *>(receiver("A", cutter_class()));
    cutter->from = o;
    cutter->cut[0] = c.cut_self ? cutter : nullptr;
    cutter->cut[1] = c.cut_next ? middle : nullptr;
    for (Receiver *t : {oldest, middle, &cutter->r})
        ASSERT_EQ(outlet_add(o, t), 0);

    atom one = long_atom(1);
    if (c.by_name)
        outlet_anything(o, gensym("go"), 1, &one);
    else
        outlet_list(o, ps_list, 1, &one);
    EXPECT_EQ(call_log(), c.reached);
    EXPECT_EQ(vorl::inout::t_send.retired, nullptr);
    EXPECT_EQ(outlet_getorder(o, cutter) == -1, c.cut_self);
    EXPECT_EQ(outlet_getorder(o, middle) == -1, c.cut_next);
    EXPECT_NE(outlet_getorder(o, oldest), -1);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SendCutTest,
    ::testing::Values(CutCase{"ListCutsItself", false, true, false, {"A list 1", "B list 1", "C list 1"}},
                      CutCase{"ListCutsTheNext", false, false, true, {"A list 1", "C list 1"}},
                      CutCase{"ListCutsBoth", false, true, true, {"A list 1", "C list 1"}},
                      CutCase{"ByNameCutsItself", true, true, false, {"A go 1", "B go 1", "C go 1"}},
                      CutCase{"ByNameCutsTheNext", true, false, true, {"A go 1", "C go 1"}},
                      CutCase{"ByNameCutsBoth", true, true, true, {"A go 1", "C go 1"}}),
    CaseName());

// The send state is the thread's own: each thread starts with none (no depth, its guard not yet
// placed), and what its sends leave for later, connections cut during a send, is freed before the
// thread can end. The leak checker sees anything a thread would take with it.
TEST_F(SendTest, EachThreadStartsItsOwnSendStateAndLeavesNothingBehind)
{
    Receiver *sender = receiver("sender");
    outlet *o = outlet_new(sender, nullptr);
    for (const char *name : {"A", "B"}) {
        auto *cutter = reinterpret_cast<Cutter *>(receiver(name, cutter_class()));
        cutter->from = o;
        cutter->cut[0] = cutter;
        cutter->cut[1] = nullptr;
        ASSERT_EQ(outlet_add(o, cutter), 0);
        on_thread_with_stack(small_stack, [&] {
            EXPECT_EQ(vorl::inout::t_send.depth, 0);
            EXPECT_EQ(vorl::inout::t_send.stack_limit, UINTPTR_MAX);
            atom one = long_atom(1);
            EXPECT_NE(outlet_list(o, ps_list, 1, &one), nullptr);
            EXPECT_EQ(vorl::inout::t_send.depth, 0);
            EXPECT_NE(vorl::inout::t_send.stack_limit, UINTPTR_MAX);
            EXPECT_EQ(vorl::inout::t_send.retired, nullptr);
        });
        EXPECT_EQ(outlet_getorder(o, cutter), -1);
    }
    EXPECT_EQ(call_log(), (std::vector<std::string>{"A list 1", "B list 1"}));
}

// Every send on a null outlet answers 0 and calls nobody, whatever its selector, also the selectors
// that a non-null outlet would route to another wrapper, and also while debugging is on.
TEST_F(SendTest, EverySendOnANullOutletAnswersZero)
{
    atom one = sym_atom("named");
    atom two[2] = {long_atom(1), long_atom(2)};
    symbol *foo = gensym("foo"), *array = gensym("array"), *string = gensym("string");
    const struct {
        const char *name;
        std::function<void *()> send;
    } cases[] = {
        {"bang", [] { return outlet_bang(nullptr); }},
        {"int", [] { return outlet_int(nullptr, 1); }},
        {"float", [] { return outlet_float(nullptr, 1.5); }},
        {"list", [&] { return outlet_list(nullptr, ps_list, 2, two); }},
        {"anything", [&] { return outlet_anything(nullptr, foo, 2, two); }},
        {"anything list", [&] { return outlet_anything(nullptr, ps_list, 2, two); }},
        {"anything array", [&] { return outlet_anything(nullptr, array, 1, &one); }},
        {"anything string", [&] { return outlet_anything(nullptr, string, 1, &one); }},
        {"anything exact", [&] { return outlet_anything_exact(nullptr, foo, 2, two); }},
        {"anything direct string", [&] { return outlet_anything_direct(nullptr, string, 1, &one); }},
        {"object", [&] { return outlet_object(nullptr, array, one.value.sym); }},
        {"array", [&] { return outlet_array(nullptr, one.value.sym); }},
        {"string", [&] { return outlet_string(nullptr, one.value.sym); }},
        {"real bang", [] { return real_outlet_bang(nullptr); }},
        {"real int", [] { return real_outlet_int(nullptr, 1); }},
        {"real float", [] { return real_outlet_float(nullptr, 1.5); }},
        {"real fixfix", [] { return real_outlet_fixfix(nullptr, 1, 2); }},
        {"real list", [&] { return real_outlet_list(nullptr, ps_list, 2, two); }},
        {"real anything array", [&] { return real_outlet_anything(nullptr, array, 1, &one); }},
        {"real anything string", [&] { return real_outlet_anything(nullptr, string, 1, &one); }},
        {"real anything exact", [&] { return real_outlet_anything_exact(nullptr, foo, 0, nullptr); }},
        {"real object", [&] { return real_outlet_object(nullptr, string, one.value.sym); }},
    };
    for (int64_t trace : {0, 1}) {
        g_vorl_trace = trace;
        for (const auto &c : cases) {
            SCOPED_TRACE(std::string(c.name) + (trace ? " traced" : ""));
            EXPECT_EQ(c.send(), nullptr);
        }
    }
    g_vorl_trace = 0;
    EXPECT_TRUE(call_log().empty());
    EXPECT_TRUE(posted_texts().empty());
}

// A send answers whether it walked its outlet's connections: a disabled outlet answers 0 and calls
// nobody, connected or not, whatever type it declares; any other answers 1, also without connections.
TEST_F(SendTest, ASendAnswersWhetherItWalked)
{
    const struct {
        const char *type;
        bool disabled;
        bool connected;
    } cases[] = {
        {"bang", false, false}, {"bang", false, true}, {"bang", true, false}, {"bang", true, true},
        {"int", false, false},  {"int", false, true},  {"int", true, false},  {"int", true, true},
        {nullptr, false, false}, {nullptr, false, true}, {nullptr, true, false}, {nullptr, true, true},
    };
    Receiver *sender = receiver("sender");
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.type ? c.type : "untyped") + (c.disabled ? " disabled" : "") +
                     (c.connected ? " connected" : ""));
        call_log().clear();
        outlet *o = outlet_new(sender, c.type);
        if (c.connected) {
            ASSERT_EQ(outlet_add(o, receiver("T")), 0);
        }
        if (c.disabled)
            outlet_enable(o, 0);
        for (int twice = 0; twice < 2; ++twice) {  // the second send finds this thread's gate open
            EXPECT_EQ(outlet_bang(o) != nullptr, !c.disabled);
            EXPECT_EQ(outlet_int(o, 1) != nullptr, !c.disabled);
        }
        EXPECT_EQ(call_log().size(), c.connected && !c.disabled ? 4u : 0u);
    }
}

// A list receiver that logs the selector of the send on top of the message stack as it is called.
void *log_stack_top(Receiver *x, symbol *, long, atom *)
{
    msg_stack_node *top = msg_stack_current()->top;
    log_call(x, std::string("under ") + (top && top->message ? top->message->name : "nothing"));
    return nullptr;
}

TEST_F(SendTest, AListSendIsRecordedOnTheMessageStackUnderItsOwnSelector)
{
    vorlclass *c = class_new("stacklooker", nullptr, nullptr, sizeof(Receiver), nullptr, 0);
    class_addmethod(c, as_method(log_stack_top), "list", AT_VARARGS, 0);
    Receiver *sender = receiver("sender");
    outlet *o = outlet_new(sender, nullptr);
    ASSERT_EQ(outlet_add(o, receiver("T", c)), 0);
    atom two[2] = {long_atom(1), long_atom(2)};
    g_vorl_trace = 1;
    real_outlet_list(o, gensym("pair"), 2, two);
    outlet_list(o, gensym("pair"), 2, two);
    outlet_list(o, nullptr, 2, two);
    g_vorl_trace = 0;
    EXPECT_EQ(call_log(), (std::vector<std::string>{"T under pair", "T under pair", "T under list"}));
    EXPECT_EQ(msg_stack_current()->top, nullptr);
}

void *rec_fixfix(Receiver *x, int64_t a, int64_t b)
{
    log_call(x, "fixfix " + std::to_string(a) + " " + std::to_string(b));
    return nullptr;
}

// An untyped outlet finds each target's "fixfix" with getfn: a target without it is told it does not
// understand, a corrupt one is reported as a bug, and the walk goes on past both.
TEST_F(SendTest, AnUntypedFixfixWalkFindsEachMethodWithGetfn)
{
    vorlclass *c = class_new("fixfixtaker", nullptr, nullptr, sizeof(Receiver), nullptr, 0);
    class_addmethod(c, as_method(rec_fixfix), "fixfix", AT_LONG, AT_LONG, 0);
    Receiver *sender = receiver("sender");
    outlet *o = outlet_new(sender, nullptr);
    Receiver *taker = receiver("taker", c), *other = receiver("other"), *corrupt = receiver("corrupt");
    for (Receiver *t : {taker, corrupt, other})
        ASSERT_EQ(outlet_add(o, t), 0);
    corrupt->ob.magic = 0;
    EXPECT_NE(real_outlet_fixfix(o, 3, 4), nullptr);
    corrupt->ob.magic = OBJECT_MAGIC;
    EXPECT_EQ(call_log(), std::vector<std::string>{"taker fixfix 3 4"});
    EXPECT_EQ(posted_lines(), (std::vector<Posted>{{"doesn't understand \"fixfix\"", POST_KIND_ERROR, &other->ob},
                                                   {"getfn (fixfix): corrupt object", POST_KIND_BUG, nullptr}}));
}

// Ordinary sends test only their thread's gate: a rare state begun on any thread closes the gate of
// every thread that sends, the next send takes the full path, and the gate opens again once no rare
// state holds.
TEST_F(SendTest, ARareStateBegunOnAnotherThreadClosesEveryGate)
{
    using vorl::inout::gate_closed;
    using vorl::inout::t_send;
    Receiver *sender = relay("sender");
    ASSERT_EQ(outlet_add(sender->out, receiver("T")), 0);
    outlet_int(sender->out, 1);
    outlet_int(sender->out, 2);
    EXPECT_NE(t_send.gate.load(), gate_closed);

    std::thread([] { g_vorl_trace = 1; }).join();
    EXPECT_EQ(t_send.gate.load(), gate_closed);
    outlet_int(sender->out, 3);
    EXPECT_EQ(t_send.gate.load(), gate_closed) << "the full send finds the debugger on";

    std::thread([] { g_vorl_trace = 0; }).join();
    outlet_int(sender->out, 4);
    EXPECT_NE(t_send.gate.load(), gate_closed);
    std::thread([] { g_outlet_cache = true; }).join();
    EXPECT_EQ(t_send.gate.load(), gate_closed);
    g_outlet_cache = false;
    outlet_int(sender->out, 5);
    EXPECT_NE(t_send.gate.load(), gate_closed);
    EXPECT_EQ(call_log(), (std::vector<std::string>{"T int 1", "T int 2", "T int 3", "T int 4", "T int 5"}));
}

// A disabled outlet and a connection that tells a monitor of each message keep every gate closed,
// so that sends read the flags of both on their full path; the gates open again once the last of them
// ends, however it ends. A watchpoint without the monitor bit is not watched by the sends.
TEST_F(SendTest, DisabledOutletsAndWatchedConnectionsKeepTheGatesClosedUntilTheLastEnds)
{
    using vorl::inout::gate_closed;
    using vorl::inout::t_send;
    struct Case {
        const char *name;
        bool closes;
        std::function<void(Receiver *other, Receiver *watched_target)> begin, end;
    };
    Receiver *monitor = receiver("monitor");
    const auto watch = [monitor](Receiver *other, Receiver *t, uint64_t flags) {
        outlet_addmonitor(other->out, &monitor->ob, t, gensym("monitor"), flags);
    };
    const std::vector<Case> cases = {
        {"an outlet disabled, then enabled", true, [](Receiver *o, Receiver *) { outlet_enable(o->out, 0); },
         [](Receiver *o, Receiver *) { outlet_enable(o->out, 1); }},
        {"an outlet disabled twice, then enabled", true,
         [](Receiver *o, Receiver *) {
             outlet_enable(o->out, 0);
             outlet_enable(o->out, 0);
         },
         [](Receiver *o, Receiver *) { outlet_enable(o->out, 1); }},
        {"an outlet disabled, then freed", true, [](Receiver *o, Receiver *) { outlet_enable(o->out, 0); },
         [](Receiver *o, Receiver *) { outlet_delete(o->out); o->out = nullptr; }},
        {"a connection watched, then its monitor removed", true,
         [watch](Receiver *o, Receiver *t) { watch(o, t, 0x1); },
         [](Receiver *o, Receiver *t) { outlet_removemonitor(o->out, t, gensym("monitor"), 0x1); }},
        {"a connection watched twice, then only a watchpoint", true,
         [watch](Receiver *o, Receiver *t) {
             watch(o, t, 0x1);
             watch(o, t, 0x3);
         },
         [watch](Receiver *o, Receiver *t) { watch(o, t, 0x2); }},
        {"a connection watched, then cut", true, [watch](Receiver *o, Receiver *t) { watch(o, t, 0x1); },
         [](Receiver *o, Receiver *t) { outlet_rm(o->out, t); }},
        {"a watchpoint alone", false, [watch](Receiver *o, Receiver *t) { watch(o, t, 0x2); },
         [](Receiver *o, Receiver *t) { outlet_removemonitor(o->out, t, gensym("monitor"), 0x2); }},
    };
    Receiver *sender = relay("sender");
    ASSERT_EQ(outlet_add(sender->out, receiver("T")), 0);
    int64_t n = 0;
    std::vector<std::string> expected;
    const auto send = [&] {
        outlet_int(sender->out, ++n);
        expected.push_back("T int " + std::to_string(n));
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Receiver *other = relay("other");
        Receiver *watched = receiver("W");
        ASSERT_EQ(outlet_add(other->out, watched), 0);
        send();
        EXPECT_NE(t_send.gate.load(), gate_closed);
        c.begin(other, watched);
        send();
        EXPECT_EQ(t_send.gate.load() == gate_closed, c.closes);
        c.end(other, watched);
        send();
        EXPECT_NE(t_send.gate.load(), gate_closed);
    }
    EXPECT_EQ(call_log(), expected);
}

// A send made while its thread ends, after the thread's state has left the list of gates, still
// arrives, and takes the full path: it would not hear of a rare state any more.
struct SendsWhenTheThreadEnds {
    outlet *out = nullptr;
    std::atomic<uintptr_t> *gate_after = nullptr;
    ~SendsWhenTheThreadEnds()
    {
        outlet_int(out, 9);
        gate_after->store(vorl::inout::t_send.gate.load());
    }
};

TEST_F(SendTest, ASendWhileItsThreadEndsTakesTheFullPath)
{
    Receiver *sender = relay("sender");
    ASSERT_EQ(outlet_add(sender->out, receiver("T")), 0);
    std::atomic<uintptr_t> gate_after{0};
    std::thread([&] {
        // Made before the thread's first send, so destroyed after the thread's listing.
        static thread_local SendsWhenTheThreadEnds ender;
        ender.out = sender->out;
        ender.gate_after = &gate_after;
        outlet_int(sender->out, 1);
        outlet_int(sender->out, 2);
        EXPECT_NE(vorl::inout::t_send.gate.load(), vorl::inout::gate_closed);
    }).join();
    EXPECT_EQ(gate_after.load(), vorl::inout::gate_closed);
    EXPECT_EQ(call_log(), (std::vector<std::string>{"T int 1", "T int 2", "T int 9"}));
}

TEST_F(SendTest, AChainOfTenThousandRelaysSendsThroughOnTheMainThread)
{
    std::vector<Receiver *> chain;
    for (int i = 0; i < 10000; ++i)
        chain.push_back(relay());
    for (size_t i = 0; i + 1 < chain.size(); ++i)
        ASSERT_EQ(outlet_add(chain[i]->out, chain[i + 1]), 0);
    ASSERT_EQ(outlet_add(chain.back()->out, receiver("end")), 0);
    EXPECT_NE(outlet_int(chain.front()->out, 1), nullptr);
    EXPECT_EQ(call_log(), std::vector<std::string>{"end int 1"});
    EXPECT_EQ(vorl::inout::t_send.overflow, 0);
    EXPECT_TRUE(core_double().obtrusive_errors().empty());
}

TEST_F(SendTest, AnEndlessSelfSendDisablesItsPatcherUntilTheErrorIsDismissed)
{
    patcher = new_patcher_double();
    Receiver *loop = relay("loop");
    place_in(&loop->ob, patcher, nullptr);
    ASSERT_EQ(outlet_add(loop->out, loop), 0);
    Receiver *neighbour = relay("neighbour");
    place_in(&neighbour->ob, patcher, nullptr);
    ASSERT_EQ(outlet_add(neighbour->out, receiver("T")), 0);

    on_thread_with_stack(small_stack, [&] {
        EXPECT_NE(outlet_int(loop->out, 1), nullptr);
        EXPECT_EQ(vorl::inout::t_send.depth, 0);
    });
    EXPECT_EQ(object_patcher_outletsdisabled(loop), 1);
    EXPECT_EQ(outlet_int(neighbour->out, 2), nullptr);
    EXPECT_TRUE(call_log().empty());
    // One console line on the object where the loop was cut, whether or not a window shows the error.
    long overflow_lines = 0;
    for (const auto &line : core_double().lines())
        if (line.text == "stack overflow -- outlets are disabled until this message is cleared") {
            ++overflow_lines;
            EXPECT_EQ(line.x, &loop->ob);
            EXPECT_EQ(line.kind, 1);
        }
    EXPECT_EQ(overflow_lines, 1);

    sched_dequeue();
    auto errors = core_double().obtrusive_errors();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].patcher, &patcher->ob);
    EXPECT_EQ(errors[0].owner, &loop->ob);
    EXPECT_EQ(errors[0].text, "stack overflow -- outlets are disabled until this message is cleared");

    vorl::call_method(errors[0].listener, gensym("errordismissed"));
    EXPECT_EQ(object_patcher_outletsdisabled(loop), 0);
    EXPECT_NE(outlet_int(neighbour->out, 3), nullptr);
    EXPECT_EQ(call_log(), std::vector<std::string>{"T int 3"});
    outlet_rm(loop->out, loop);
}

TEST_F(SendTest, AnObjectOutsideAnyPatcherUnwindsAndDisablesNothing)
{
    Receiver *loop = relay("loop");
    ASSERT_EQ(outlet_add(loop->out, loop), 0);
    on_thread_with_stack(small_stack, [&] {
        EXPECT_NE(outlet_int(loop->out, 1), nullptr);
        EXPECT_EQ(vorl::inout::t_send.overflow, 0);
    });
    sched_dequeue();
    EXPECT_TRUE(core_double().obtrusive_errors().empty());
    outlet_rm(loop->out, loop);

    Receiver *after = relay("after");
    ASSERT_EQ(outlet_add(after->out, receiver("T")), 0);
    outlet_int(after->out, 4);
    EXPECT_EQ(call_log(), std::vector<std::string>{"T int 4"});
}

// Recurses until the frame is below floor, then sends into a loop that never ends by itself.
void *send_deep_in_the_stack(Receiver *loop, const char *floor)
{
    volatile char pad[4096];
    pad[0] = 1;
    const char *here = static_cast<const char *>(__builtin_frame_address(0));
    void *result = here > floor ? send_deep_in_the_stack(loop, floor) : outlet_int(loop->out, 1);
    pad[1] = pad[0];  // keeps the frame in use across the call
    return result;
}

// The lowest address of the calling thread's stack.
const char *stack_end()
{
    pthread_attr_t attr;
    void *low = nullptr;
    size_t size = 0;
    pthread_getattr_np(pthread_self(), &attr);
    pthread_attr_getstack(&attr, &low, &size);
    pthread_attr_destroy(&attr);
    return static_cast<const char *>(low);
}

// The guard knows the thread's own stack, so a first send made deep in a small stack still stops in
// time.
TEST_F(SendTest, TheGuardHoldsOnAThreadWhoseFirstSendIsDeepInItsStack)
{
    Receiver *loop = relay("loop");
    ASSERT_EQ(outlet_add(loop->out, loop), 0);
    on_thread_with_stack(2 * small_stack, [&] {
        EXPECT_NE(send_deep_in_the_stack(loop, stack_end() + 512 * 1024), nullptr);
        EXPECT_EQ(vorl::inout::t_send.overflow, 0);
    });
    outlet_rm(loop->out, loop);
}

}  // namespace
}  // namespace vorl::test
