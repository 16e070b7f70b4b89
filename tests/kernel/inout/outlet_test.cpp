// Outlets: their chain, connection order, the connection check and its reports, monitors, change
// notices and the cache of the last message.
#include <algorithm>
#include <atomic>
#include <deque>
#include <string>
#include <thread>

#include "kernel/inout/inout_fixture.h"
#include "kernel/inout/send_state.h"
#include "vorl/post.h"

namespace vorl::test {
namespace {

// Holds one sender and the receivers a test makes. Outlets are made on the sender unless a test
// needs another owner, and call_log() shows what reached the receivers, in order.
class OutletTest : public InoutTest {
protected:
    // Declared before sender, because members are initialised in the order of their declaration
    // and sender is made from this class.
    vorlclass *all = receiver_class("outletreceiver", M_ALL);
    Receiver *sender = new_receiver(all, "sender");
    // What receiver() makes is freed from here in TearDown. A test can push an object of its own
    // to have it freed after the sender.
    std::vector<Receiver *> made;

    Receiver *receiver(const char *name, vorlclass *c = nullptr)
    {
        made.push_back(new_receiver(c ? c : all, name));
        return made.back();
    }
    void TearDown() override
    {
        // The sender is freed first, while the receivers it is connected to or placed in still
        // exist.
        freeobject(&sender->ob);
        for (Receiver *r : made)
            freeobject(&r->ob);
    }
};

TEST_F(OutletTest, TheNewestConnectionIsCalledFirst)
{
    outlet *o = intout(sender);
    Receiver *t1 = receiver("T1"), *t2 = receiver("T2"), *t3 = receiver("T3");
    for (Receiver *t : {t1, t2, t3})
        ASSERT_EQ(outlet_add(o, t), 0);
    outlet_int(o, 7);
    EXPECT_EQ(call_log(), (std::vector<std::string>{"T3 int 7", "T2 int 7", "T1 int 7"}));
    // Positions count in the order of sending, so the newest connection has 0. An object that is
    // not connected gives -1.
    EXPECT_EQ(outlet_getorder(o, t3), 0);
    EXPECT_EQ(outlet_getorder(o, t2), 1);
    EXPECT_EQ(outlet_getorder(o, t1), 2);
    EXPECT_EQ(outlet_getorder(o, sender), -1);
    EXPECT_EQ(outlet_get(o), t3);
    EXPECT_TRUE(outlet_hasmultipleconnections(o));

    outlet_rm(o, t2);
    call_log().clear();
    outlet_int(o, 8);
    EXPECT_EQ(call_log(), (std::vector<std::string>{"T3 int 8", "T1 int 8"}));
    // Removing a target a second time changes nothing in the list and is reported by a post.
    outlet_rm(o, t2);
    EXPECT_TRUE(was_posted("outlet_rm: wasn't in table"));
}

// Receivers ordered by name, "a" first; equal names keep their order.
long name_goes_first(void *a, void *b, void *)
{
    // The comparison is strict: for equal names it gives 0 both ways round, which is how the sort
    // sees that they may keep their order. Names compare as text, so "0" goes before "a".
    return std::string(static_cast<Receiver *>(a)->name) < static_cast<Receiver *>(b)->name ? 1 : 0;
}

TEST_F(OutletTest, ConnectionsAreSortedAndTheNewestIsPlacedAmongThemInOrder)
{
    outlet *o = intout(sender);
    Receiver *c = receiver("c"), *a = receiver("a"), *d = receiver("d");
    for (Receiver *t : {c, a, d})
        ASSERT_EQ(outlet_add(o, t), 0);
    // Connecting c, a, d leaves the list as d, a, c, since the newest stands in front. Sorting
    // makes it a, c, d.
    outlet_sortconnections(o, name_goes_first, nullptr);
    outlet_int(o, 1);
    EXPECT_EQ(call_log(), (std::vector<std::string>{"a int 1", "c int 1", "d int 1"}));
    struct Case {
        const char *name;
        std::vector<std::string> order;
    };
    // Each newest connection joins at the front and is moved to its place.
    const Case cases[] = {{"b", {"a", "b", "c", "d"}}, {"e", {"a", "b", "c", "d", "e"}}, {"0", {"0", "a", "b", "c", "d", "e"}}};
    // The cases build on one another, as the connections stay: "b" moves into the middle, "e" to
    // the end, and "0" is already in its place at the front.
    for (const Case &k : cases) {
        Receiver *r = receiver(k.name);
        ASSERT_EQ(outlet_add(o, r), 0);
        outlet_placenewestconnection(o, name_goes_first, nullptr);
        call_log().clear();
        outlet_int(o, 2);
        std::vector<std::string> want;
        for (const std::string &name : k.order)
            want.push_back(name + " int 2");
        EXPECT_EQ(call_log(), want) << k.name;
    }
    Receiver *again = receiver("c");
    ASSERT_EQ(outlet_add(o, again), 0);
    outlet_placenewestconnection(o, name_goes_first, nullptr);
    // The list is now 0, a, b, c, c, d, e. The new "c" has position 3 and pushes the older one to
    // 4.
    EXPECT_EQ(outlet_getorder(o, again), 3) << "a new connection goes before those equal to it";
    EXPECT_EQ(outlet_getorder(o, c), 4);
}

// The send order as the list holds it.
std::vector<Receiver *> send_order(outlet *o)
{
    // Walks the nodes themselves, so a test can compare targets by address, which the log of a
    // send, with names alone, does not allow.
    std::vector<Receiver *> order;
    for (dll *node = o->connections; node; node = node->next)
        order.push_back(static_cast<Receiver *>(node->target));
    return order;
}

// Sorting leaves a list already in order (or too short to be out of it) as it is and otherwise gives the
// stable order, wherever the first node out of place stands.
TEST_F(OutletTest, SortingGivesTheStableOrderWhereverTheFirstNodeOutOfPlaceStands)
{
    struct Case {
        std::vector<const char *> connected;  // in the order they are added: the newest is sent first
        std::vector<std::string> sent;
    };
    // The pairs cover a list in order from the start, and first misplaced nodes near the front and
    // at the end. Connecting a, d, c, b gives the list b, c, d, a, where the last node alone is
    // out of place; connecting c, b, a, b gives b, a, b, c, where it is the second.
    const Case cases[] = {
        {{}, {}},
        {{"a"}, {"a"}},
        {{"b", "a"}, {"a", "b"}},
        {{"a", "b"}, {"a", "b"}},
        {{"d", "c", "b", "a"}, {"a", "b", "c", "d"}},
        {{"a", "d", "c", "b"}, {"a", "b", "c", "d"}},
        {{"c", "b", "a", "b"}, {"a", "b", "b", "c"}},
        {{"b", "b", "a"}, {"a", "b", "b"}},
    };
    for (const Case &k : cases) {
        // A new outlet for each case, so that connections of earlier cases don't take part.
        outlet *o = outlet_append(sender, nullptr, nullptr);
        std::vector<Receiver *> equal_order;
        for (const char *name : k.connected) {
            ASSERT_EQ(outlet_add(o, receiver(name)), 0);
            // The new receiver goes in at the front, just as the outlet puts its newest connection
            // first, so equal_order is the list before the sort.
            equal_order.insert(equal_order.begin(), made.back());
        }
        outlet_sortconnections(o, name_goes_first, nullptr);
        std::vector<std::string> sent;
        for (Receiver *r : send_order(o))
            sent.push_back(r->name);
        EXPECT_EQ(sent, k.sent) << k.connected.size() << " connected, first " << (k.connected.empty() ? "" : k.connected[0]);
        // Two receivers named "b" look alike in sent. Comparing addresses with a std::stable_sort
        // of the same starting order shows whether they have changed places.
        std::vector<Receiver *> stable = equal_order;
        std::stable_sort(stable.begin(), stable.end(), [](Receiver *a, Receiver *b) { return name_goes_first(a, b, nullptr) != 0; });
        EXPECT_EQ(send_order(o), stable) << "equal targets keep their order";
        // The positions the outlet reports have to agree with the list after the sort, not with
        // the order in which the targets were connected.
        for (Receiver *r : send_order(o))
            EXPECT_EQ(outlet_getorder(o, r), std::find(stable.begin(), stable.end(), r) - stable.begin());
    }
}

// A wide fan-out built, thinned and re-sorted keeps the order a plain stable placement gives, and every
// connection stays found by its target (a second connection refused) until it is removed.
TEST_F(OutletTest, AWideFanOutKeepsTheOrderOfAStablePlacementThroughAddsRemovalsAndSorts)
{
    outlet *o = intout(sender);
    // A deque leaves its strings where they are when it grows at the end, so the c_str() pointers
    // given to the receivers stay valid. A vector could move the strings.
    std::deque<std::string> names;
    // The expected send order, kept beside the outlet: each add, removal and sort is done to both,
    // and the two are compared at the end.
    std::vector<Receiver *> model;
    auto strictly_first = [](Receiver *a, Receiver *b) {
        return name_goes_first(a, b, nullptr) && !name_goes_first(b, a, nullptr);
    };
    for (int i = 0; i < 600; ++i) {
        // Names repeat, so that equal targets show that their order is kept.
        names.push_back(std::to_string(100 + (i * 37) % 150));
        // 37 and 150 have no common factor, so 150 rounds go through all the names from "100" to
        // "249", and 600 rounds use each of them four times. With three digits throughout, text
        // order is also number order.
        Receiver *r = receiver(names.back().c_str());
        ASSERT_EQ(outlet_add(o, r), 0);
        outlet_placenewestconnection(o, name_goes_first, nullptr);
        // Finds the first entry that does not go strictly before r. The newcomer is put there, and
        // so ahead of the entries with the same name, as outlet_placenewestconnection does.
        const auto place = std::partition_point(model.begin(), model.end(), [&](Receiver *m) { return strictly_first(m, r); });
        model.insert(place, r);
        if (i % 5 == 4) {
            // Every fifth round removes one entry, from changing places in the list. At i = 4 the
            // model holds five and 52 % 5 = 2 picks the third. Over the whole run 120 of the 600
            // are removed.
            Receiver *gone = model[static_cast<size_t>(i * 13) % model.size()];
            outlet_rm(o, gone);
            model.erase(std::find(model.begin(), model.end(), gone));
            EXPECT_EQ(outlet_canadd(o, gone), 1) << "a removed connection is not found any more";
        }
        if (i == 300) {
            // Connected again one by one, which reverses the list, then sorted: later placements
            // follow the sorted list.
            for (Receiver *m : model) {
                outlet_rm(o, m);
                ASSERT_EQ(outlet_add(o, m), 0);
            }
            // Each target taken off and added again goes to the front, so the one handled last
            // ends up first and the whole list is reversed.
            std::reverse(model.begin(), model.end());
            ASSERT_EQ(send_order(o), model);
            outlet_sortconnections(o, name_goes_first, nullptr);
            // Names that are equal now stand in the reverse of their former order, and a stable
            // sort has to keep them that way in the outlet and the model alike.
            std::stable_sort(model.begin(), model.end(), strictly_first);
        }
    }
    EXPECT_EQ(send_order(o), model);
    for (Receiver *m : model) {
        ASSERT_EQ(outlet_canadd(o, m), 0);
        EXPECT_EQ(outlet_add(o, m), 1);
    }
}

TEST_F(OutletTest, RelinkingTheChainRenumbersTheOutletsAndKeepsTheirConnections)
{
    outlet *a = outlet_append(sender, nullptr, nullptr);
    outlet *b = outlet_append(sender, nullptr, nullptr);
    outlet *c = outlet_append(sender, nullptr, nullptr);
    Receiver *t = receiver("T");
    ASSERT_EQ(outlet_add(b, t), 0);
    outlet *order[] = {b, c, a};
    // The outlets were appended as a, b, c, and the array puts them in the order b, c, a. T was
    // connected to b, so the bang sent from number 0 reaches it only if the connection moved along
    // with its outlet.
    outlet_chain_relink(&sender->ob, order, 3);
    EXPECT_EQ(outlet_count(sender), 3);
    for (int64_t i = 0; i < 3; ++i)
        EXPECT_EQ(outlet_nth(sender, i), order[i]);
    outlet_bang(outlet_nth(sender, 0));
    EXPECT_EQ(call_log(), (std::vector<std::string>{"T bang"}));
}

TEST_F(OutletTest, ConnectingTheSameTargetTwiceIsRefused)
{
    outlet *o = intout(sender);
    Receiver *t = receiver("T");
    EXPECT_EQ(outlet_add(o, t), 0);
    EXPECT_EQ(outlet_add(o, t), 1);
    EXPECT_TRUE(was_posted("outlet already connected"));
    // The two results read in opposite ways: outlet_add gives 0 when it has connected and 1 when
    // it refuses, while outlet_canadd gives 1 for a target that can be added and 0 for one that
    // can't.
    EXPECT_EQ(outlet_canadd(o, t), 0);
}

struct ConnectCase {
    const char *name;
    const char *type;  // the outlet's type, null for untyped
    // Set, it narrows what a typed outlet accepts: a list outlet connects to a target that has
    // just the anything method when this is false, and refuses it when true.
    bool exact;
    unsigned methods;  // of the target
    bool accepted;
};

class OutletConnectTest : public OutletTest, public ::testing::WithParamInterface<ConnectCase> {};

// Without a check of its own a target is taken on its methods, and a refusal of that kind says nothing.
TEST_P(OutletConnectTest, TakesTargetsOnTheirMethods)
{
    const ConnectCase &c = GetParam();
    outlet *o = outlet_new(sender, c.type);
    outlet_setexact(o, c.exact);
    Receiver *t = receiver("T", receiver_class("connecttarget", c.methods));
    EXPECT_EQ(outlet_add(o, t), c.accepted ? 0 : 1);
    EXPECT_TRUE(posted_texts().empty());
}

// Being accepted does not mean that the target has the method of the outlet's type: an int outlet
// connects to a target with float alone. Signal and bang are stricter, as the one refuses a target
// with int and float and the other a target with int.
INSTANTIATE_TEST_SUITE_P(Cases, OutletConnectTest,
                         ::testing::Values(ConnectCase{"UntypedTakesAnything", nullptr, false, 0, true},
                                           ConnectCase{"IntIntoFloatOnly", "int", false, M_FLOAT, true},
                                           ConnectCase{"ListIntoIntOnly", "list", false, M_INT, true},
                                           ConnectCase{"ListIntoAnythingOnly", "list", false, M_ANYTHING, true},
                                           ConnectCase{"ExactListIntoAnythingOnly", "list", true, M_ANYTHING, false},
                                           ConnectCase{"SignalIntoNumbers", "signal", false, M_INT | M_FLOAT, false},
                                           ConnectCase{"BangIntoBang", "bang", true, M_BANG, true},
                                           ConnectCase{"BangIntoIntOnly", "bang", false, M_INT, false}),
                         CaseName());

TEST_F(OutletTest, ATypedConnectionWithoutTheMethodCallsNothing)
{
    outlet *o = intout(sender);
    Receiver *t = receiver("T", receiver_class("floatonly", M_FLOAT));
    ASSERT_EQ(outlet_add(o, t), 0);
    // A typed outlet looks the method up when it connects. A target without it gets nullfn, a
    // function that does nothing, so the send needs no check and the message is dropped without a
    // post.
    EXPECT_EQ(o->connections->method_fn, nullfn);
    outlet_int(o, 1);
    EXPECT_TRUE(call_log().empty());
    EXPECT_TRUE(posted_texts().empty());
}

TEST_F(OutletTest, RetypingAnOutletLooksTheMethodsOfItsConnectionsUpAnew)
{
    outlet *o = intout(sender);
    Receiver *t = receiver("T", receiver_class("floatonly", M_FLOAT));
    ASSERT_EQ(outlet_add(o, t), 0);
    // The connection was made while the type was int and held nullfn. The new type has to replace
    // the stored method, or the float 2.5 would be dropped as well.
    outlet_settype(o, gensym("float"));
    EXPECT_EQ(o->type, gensym("float"));
    outlet_float(o, 2.5);
    EXPECT_EQ(call_log(), (std::vector<std::string>{"T float 2.5"}));
    outlet_settype(o, nullptr);
    EXPECT_EQ(o->connections->method_fn, nullptr) << "untyped outlets look methods up as they send";
}

TEST_F(OutletTest, ARefusalByAnInletNamesBothClasses)
{
    outlet *o = outlet_new(sender, "signal");
    Receiver *owner = receiver("owner", receiver_class("inletholder", M_ALL | M_NUMBERED));
    inlet *in = intin(owner, 1);
    EXPECT_EQ(outlet_add(o, in), 1);
    // The refusal is the error; the line naming the type is a post of its own, naming no object.
    EXPECT_EQ(posted_lines(), (std::vector<Posted>{
                                  {"can't connect (outletreceiver) to (inletholder)", POST_KIND_ERROR, &sender->ob},
                                  {"(doesn't match \"signal\")", POST_KIND_POST, nullptr}}));
    // A refused connection must leave no trace in the inlet, whose sources list what is connected
    // to it.
    EXPECT_EQ(in->sources, nullptr);
}

// outlet_new puts its outlet at the head, outlet_append at the tail. The chain grows from right to
// left, right, then to left, right, appended, and last middle goes in behind left. Numbers outside
// 0 to 3 give null.
TEST_F(OutletTest, TheChainNumbersFromItsHead)
{
    outlet *right = outlet_new(sender, nullptr);
    outlet *left = outlet_new(sender, nullptr);
    outlet *appended = outlet_append(sender, nullptr, ps_int);
    outlet *middle = outlet_insert_after(sender, nullptr, ps_float, left);
    EXPECT_EQ(outlet_count(sender), 4);
    EXPECT_EQ(outlet_nth(sender, 0), left);
    EXPECT_EQ(outlet_nth(sender, 1), middle);
    EXPECT_EQ(outlet_nth(sender, 2), right);
    EXPECT_EQ(outlet_nth(sender, 3), appended);
    EXPECT_EQ(outlet_nth(sender, 4), nullptr);
    EXPECT_EQ(outlet_nth(sender, -1), nullptr);
}

TEST_F(OutletTest, ADisabledOutletSendsNothing)
{
    outlet *o = intout(sender);
    ASSERT_EQ(outlet_add(o, receiver("T")), 0);
    // outlet_enable returns the flags as they are after the change, so the result can be tested
    // directly. A send from a disabled outlet returns null, and one that goes out after enabling
    // does not.
    EXPECT_EQ(outlet_enable(o, 0) & OUTLET_FLAG_DISABLED, OUTLET_FLAG_DISABLED);
    EXPECT_EQ(outlet_int(o, 1), nullptr);
    EXPECT_TRUE(call_log().empty());
    EXPECT_EQ(outlet_enable(o, 1) & OUTLET_FLAG_DISABLED, 0);
    EXPECT_NE(outlet_int(o, 2), nullptr);
    EXPECT_EQ(call_log(), std::vector<std::string>{"T int 2"});
}

// Sends learn that an outlet is disabled from a count of the disabled outlets before they read its
// flags: whatever other outlets do meanwhile (disabled and enabled again, freed while disabled,
// enabled without having been disabled), a disabled outlet stays refused, with or without
// connections, and every send out of the others goes.
TEST_F(OutletTest, ADisabledOutletStaysRefusedWhateverOtherOutletsAreDisabledEnabledOrFreed)
{
    // What is done to the other outlet. Where free_it occurs it has to be the last step, as the
    // outlet is gone after it; the checks below look at the last step alone.
    enum Step { disable, enable, free_it };
    const struct {
        const char *name;
        std::vector<Step> other;
    } cases[] = {
        {"another disabled, then enabled", {disable, enable}},
        {"another disabled, then freed", {disable, free_it}},
        {"another enabled without being disabled", {enable}},
        {"another freed without being disabled", {free_it}},
        {"another disabled twice, then enabled", {disable, disable, enable}},
        {"another disabled twice, then freed", {disable, disable, free_it}},
    };
    // The cases with a repeated or missing disable matter for the count: an enable that lowered it
    // without a disable before it would bring it to 0 while o is still disabled, and o's sends
    // would get through.
    for (const bool connected : {false, true}) {
        for (const auto &c : cases) {
            SCOPED_TRACE(std::string(c.name) + (connected ? ", connected" : ""));
            outlet *o = intout(receiver("owner"));
            if (connected) {
                ASSERT_EQ(outlet_add(o, receiver("O")), 0);
            }
            // Disabled before the other outlet is touched, so the count includes o during all the
            // steps.
            outlet_enable(o, 0);
            outlet *other = intout(receiver("other owner"));
            ASSERT_EQ(outlet_add(other, receiver("T")), 0);
            call_log().clear();
            for (Step step : c.other) {
                if (step == free_it)
                    freeobject(reinterpret_cast<object *>(other));
                else
                    outlet_enable(other, step == enable ? 1 : 0);
            }
            for (int twice = 0; twice < 2; ++twice) {  // the second send finds this thread's gate open
                EXPECT_EQ(outlet_int(o, 1), nullptr);
                if (c.other.back() != free_it) {
                    EXPECT_NE(outlet_int(other, 2), nullptr);
                }
            }
            // Each of the two sends from the other outlet reaches T once, which makes 2 calls. A
            // call more would have come from o, the outlet that must stay silent.
            const size_t other_calls = c.other.back() == free_it ? 0 : 2;
            EXPECT_EQ(call_log().size(), other_calls);
            // Enabled again so that the next case starts without a disabled outlet left over from
            // this one.
            outlet_enable(o, 1);
        }
    }
}

TEST_F(OutletTest, FreeingAnOutletRemovesItsConnectionsFromTheInletsTheyReach)
{
    Receiver *owner = receiver("owner", receiver_class("inletholder2", M_ALL | M_NUMBERED));
    inlet *in = intin(owner, 1);
    outlet *o = intout(sender);
    ASSERT_EQ(outlet_add(o, in), 0);
    ASSERT_EQ(outlet_add(o, receiver("T")), 0);
    freeobject(reinterpret_cast<object *>(o));
    // The inlet keeps its own list of the connections that reach it. Freeing the outlet has to
    // take its entry out there too, or the inlet would be left pointing to a connection that no
    // longer exists.
    EXPECT_EQ(in->sources, nullptr);
    EXPECT_EQ(outlet_count(sender), 0);
}

TEST_F(OutletTest, DeletingAnOutletAsksThePatcherToRemoveItsCords)
{
    Receiver *box = receiver("box");
    Receiver *patcher = new_patcher_double();
    made.push_back(patcher);  // freed after the sender placed in it
    // The request names the box and the number of the outlet, so the sender needs a patcher and a
    // box before the outlet is deleted. Number 0 in the expected text is the sender's one outlet.
    place_in(&sender->ob, patcher, &box->ob);
    outlet_delete(intout(sender));
    EXPECT_EQ(call_log(), std::vector<std::string>{"patcher freelinesconnectedto box 0 io"});
    EXPECT_EQ(outlet_count(sender), 0);
}

// A monitor takes "monitor" with the message; it stands for the debugger's patch-cord taps.
void *monitor_message(Receiver *x, symbol *s, long ac, atom *av) { return rec_message(x, s, ac, av); }

// The class has no method but "monitor", so what such an object logs is a report and never a
// message sent to it as a target. It is made once and shared by the tests.
vorlclass *monitor_class()
{
    static vorlclass *const monitors = [] {
        vorlclass *c = class_new("monitordouble", nullptr, nullptr, sizeof(Receiver), nullptr, 0);
        class_addmethod(c, as_method(monitor_message), "monitor", AT_DIRECT, 0);
        return c;
    }();
    return monitors;
}

TEST_F(OutletTest, AMonitoredConnectionReportsEachMessageToItsMonitor)
{
    Receiver *monitor = receiver("monitor", monitor_class());
    outlet *o = intout(sender);
    Receiver *t = receiver("T");
    ASSERT_EQ(outlet_add(o, t), 0);
    // The monitor belongs to the connection with t, not to the whole outlet. It is told before the
    // target is called, so its line comes first in the log.
    outlet_addmonitor(o, &monitor->ob, t, ps_monitor, 0x1);
    outlet_int(o, 4);
    EXPECT_EQ(call_log(), (std::vector<std::string>{"monitor int 4", "T int 4"}));

    outlet_removemonitor(o, t, ps_monitor, 0x1);
    call_log().clear();
    outlet_int(o, 5);
    EXPECT_EQ(call_log(), std::vector<std::string>{"T int 5"});
}

// A target that, when called, puts a monitor on the connection from the same outlet to another target.
struct LateWatch {
    outlet *out = nullptr;
    Receiver *monitor = nullptr;
    Receiver *watched = nullptr;
};
// The int method is called with its object and the number alone, so the test passes it the outlet,
// the monitor and the watched target through this shared state. While out is null, the method just
// records.
LateWatch &late_watch()
{
    static LateWatch w;
    return w;
}
void *watch_later_int(Receiver *x, int64_t n)
{
    // Recorded first, so that "A int 4" stands in the log ahead of what the new monitor hears.
    rec_int(x, n);
    if (late_watch().out)
        outlet_addmonitor(late_watch().out, &late_watch().monitor->ob, late_watch().watched, ps_monitor, 0x1);
    return nullptr;
}

// A is called before B and puts the monitor on B's connection when the send of 4 has already
// begun. The report "monitor int 4" shows that the send looks for a monitor as it comes to each
// connection, not once at the start.
TEST_F(OutletTest, AMonitorPutOnALaterConnectionDuringASendHearsItsMessage)
{
    static vorlclass *const watching = [] {
        vorlclass *c = class_new("watchingdouble", nullptr, nullptr, sizeof(Receiver), nullptr, 0);
        class_addmethod(c, as_method(watch_later_int), "int", AT_LONG, 0);
        return c;
    }();
    outlet *o = intout(sender);
    Receiver *later = receiver("B");
    Receiver *first = receiver("A", watching);
    ASSERT_EQ(outlet_add(o, later), 0);
    ASSERT_EQ(outlet_add(o, first), 0);  // the newest: called first
    outlet_int(o, 3);  // leaves the gate open: the next send takes the ordinary path
    ASSERT_NE(vorl::inout::t_send.gate.load(), vorl::inout::gate_closed);
    late_watch() = {o, receiver("monitor", monitor_class()), later};
    outlet_int(o, 4);
    EXPECT_EQ(call_log(), (std::vector<std::string>{"A int 3", "B int 3", "A int 4", "monitor int 4", "B int 4"}));
    outlet_removemonitor(o, later, ps_monitor, 0x1);
    // The state outlives the test, while the outlet and receivers it points to do not.
    late_watch() = {};
}

TEST_F(OutletTest, RegisteringAMonitorAgainReplacesItOrChangesOnlyItsFlags)
{
    Receiver *first = receiver("first", monitor_class());
    Receiver *second = receiver("second", monitor_class());
    Receiver *deaf = receiver("deaf");  // has no "monitor" method
    outlet *o = intout(sender);
    Receiver *t = receiver("T");
    ASSERT_EQ(outlet_add(o, t), 0);
    struct Step {
        Receiver *monitor;  // null: remove with the flags
        uint64_t flags;
        std::vector<std::string> heard;
    };
    // The steps share one connection, so each starts from the monitor the one before it has left.
    // Flag 0x1 asks for the reports; 0x2 without it gives none. A monitor lacking the method is
    // passed over, and the target still gets its message.
    const Step steps[] = {
        {first, 0x1, {"first int 1", "T int 1"}},
        {first, 0x3, {"first int 2", "T int 2"}},  // the same monitor with new flags
        {second, 0x1, {"second int 3", "T int 3"}},
        {second, 0x2, {"T int 4"}},  // a watchpoint alone tells nothing
        {deaf, 0x1, {"T int 5"}},
        {first, 0x1, {"first int 6", "T int 6"}},
        {nullptr, 0x1, {"T int 7"}},
        {second, 0x1, {"second int 8", "T int 8"}},
        {nullptr, 0x2, {"T int 9"}},  // removing clears the monitor whatever the flags
    };
    int64_t n = 0;
    for (const Step &step : steps) {
        if (step.monitor)
            outlet_addmonitor(o, &step.monitor->ob, t, ps_monitor, step.flags);
        else
            outlet_removemonitor(o, t, ps_monitor, step.flags);
        call_log().clear();
        // The number counts the steps, so the texts of step k expect k, and a line left over from
        // another step would show.
        outlet_int(o, ++n);
        EXPECT_EQ(call_log(), step.heard) << "step " << n;
    }
    outlet_addmonitor(o, &first->ob, sender, ps_monitor, 0x1);  // not connected: nothing happens
    call_log().clear();
    outlet_int(o, 10);
    EXPECT_EQ(call_log(), std::vector<std::string>{"T int 10"});
}

// A target and monitor that only count what reaches them, from any thread.
struct Counter {
    object ob;
    int64_t ints;
    int64_t told;
};

// The fields are plain integers, and std::atomic_ref makes the addition atomic, as the calls come
// from the sending thread while the test's thread is also at work.
void *count_int(Counter *x, int64_t) { return reinterpret_cast<void *>(std::atomic_ref(x->ints).fetch_add(1)); }
void *count_told(Counter *x, symbol *, long, atom *)
{
    return reinterpret_cast<void *>(std::atomic_ref(x->told).fetch_add(1));
}

TEST_F(OutletTest, MonitorsComeAndGoWhileAnotherThreadSends)
{
    static vorlclass *const counters = [] {
        vorlclass *c = class_new("countingdouble", nullptr, nullptr, sizeof(Counter), nullptr, 0);
        class_addmethod(c, as_method(count_int), "int", AT_LONG, 0);
        class_addmethod(c, as_method(count_told), "monitor", AT_DIRECT, 0);
        return c;
    }();
    auto *target = static_cast<Counter *>(object_alloc(counters));
    auto *first = static_cast<Counter *>(object_alloc(counters));
    auto *second = static_cast<Counter *>(object_alloc(counters));
    outlet *o = intout(sender);
    ASSERT_EQ(outlet_add(o, target), 0);
    constexpr int64_t kSends = 20000;
    std::atomic<bool> done{false};
    std::thread sending([&] {
        for (int64_t i = 0; i < kSends; ++i)
            outlet_int(o, i);
        done = true;
    });
    // Registers a monitor, changes its flags, replaces it and removes it for as long as the other
    // thread sends. Each round ends with the removal, so no monitor is left when the loop is over.
    while (!done) {
        outlet_addmonitor(o, &first->ob, target, ps_monitor, 0x1);
        outlet_addmonitor(o, &first->ob, target, ps_monitor, 0x3);
        outlet_addmonitor(o, &second->ob, target, ps_monitor, 0x1);
        outlet_removemonitor(o, target, ps_monitor, 0x1);
    }
    sending.join();
    // The target must get every message, whatever happens to the monitors. How many reports there
    // are depends on timing, but a message is reported to one monitor at most, so both counts
    // together can't exceed the sends.
    EXPECT_EQ(std::atomic_ref(target->ints).load(), kSends);
    EXPECT_LE(std::atomic_ref(first->told).load() + std::atomic_ref(second->told).load(), kSends);

    // A plain read will do from here on, as the sending thread has been joined. The send that
    // follows checks that monitoring still works after all the changes.
    const int64_t before = first->told;
    outlet_addmonitor(o, &first->ob, target, ps_monitor, 0x1);
    outlet_int(o, 0);
    EXPECT_EQ(first->told, before + 1);
    // These objects are not in made, so the test frees them itself. The connection goes first, so
    // that the outlet no longer refers to the target when it is freed.
    outlet_rm(o, target);
    for (Counter *c : {target, first, second})
        freeobject(&c->ob);
}

// Records the notice as a bang under the owner's name, so the log tells which owner was notified.
void *note_userconnect(Receiver *x, outlet *) { return rec_bang(x); }

TEST_F(OutletTest, ChangeNoticesReachTheOwnersOfTheOutletsFeedingAChain)
{
    vorlclass *noticed = receiver_class("connectnoticed", M_ALL);
    class_addmethod(noticed, as_method(note_userconnect), "userconnect", AT_DIRECT, 0);
    Receiver *feeder = receiver("feeder", noticed);
    Receiver *middle = receiver("middle", noticed);
    outlet *feeding = outlet_new(feeder, nullptr);
    outlet *through = outlet_new(middle, nullptr);
    // The inlet passes on what it gets to through, and inlet_chain records it in that outlet. A
    // notice for through can then be followed back over the inlet to feeding, which is why feeder
    // is heard twice and middle not at all.
    inlet *in = inlet4(middle, through, nullptr, nullptr);
    inlet_chain(in);
    ASSERT_EQ(through->chained_inlet, in);
    ASSERT_EQ(outlet_add(feeding, in), 0);

    outlet_notify(feeding);
    outlet_notify(through);
    EXPECT_EQ(call_log(), (std::vector<std::string>{"feeder bang", "feeder bang"}));

    // What reaches the chained inlet is sent on by the outlet it targets.
    ASSERT_EQ(outlet_add(through, receiver("T")), 0);
    call_log().clear();
    outlet_int(feeding, 3);
    EXPECT_EQ(call_log(), std::vector<std::string>{"T int 3"});
}

TEST_F(OutletTest, TheCacheKeepsTheFirstTenAtomsOfTheLastMessage)
{
    outlet *o = listout(sender);
    ASSERT_EQ(outlet_add(o, receiver("T")), 0);
    std::vector<atom> twelve;
    for (int i = 0; i < 12; ++i)
        twelve.push_back(long_atom(i));
    // Twelve atoms are given and ten kept, 0 to 9, so the query below returns nonzero to say that
    // the message was cut.
    outlet_cache(o, ps_list, 12, twelve.data());

    symbol *s = nullptr;
    long ac = 0;
    atom *av = nullptr;
    uint64_t sends = 0;
    // With a count of 0 and a null pointer the call provides the atoms in a block of its own,
    // which the caller frees. With an array passed in, the count tells how many fit and comes back
    // as the number written.
    EXPECT_NE(outlet_cache_getdata(o, &s, &ac, &av, &sends), 0);
    EXPECT_EQ(s, ps_list);
    ASSERT_EQ(ac, 10);
    EXPECT_EQ(av[9].value.longval, 9);
    EXPECT_EQ(sends, 1u);
    sysmem_freeptr(av);

    // A shorter caller array gets as many as fit; a short message clears the cut flag.
    atom three[3];
    ac = 3;
    av = three;
    outlet_cache(o, ps_int, 1, twelve.data() + 5);
    EXPECT_EQ(outlet_cache_getdata(o, &s, &ac, &av, &sends), 0);
    EXPECT_EQ(ac, 1);
    EXPECT_EQ(three[0].value.longval, 5);
    EXPECT_EQ(sends, 2u);

    // Clearing forgets the selector and the atom but not the number of messages, which stays at 2.
    outlet_cache_clear(o);
    EXPECT_EQ(o->last_selector, nullptr);
    EXPECT_EQ(o->last_atom.type, AT_NONE);
    EXPECT_EQ(o->send_count, 2u);
    ac = 0;
    av = nullptr;
    outlet_cache_getdata(o, &s, &ac, &av, &sends);
    EXPECT_EQ(ac, 0) << "a cleared one-atom message leaves no atom behind";
    EXPECT_EQ(av, nullptr);
}

// A probing cord watches the outlet: it hears of each cached message (selector and atoms, the rest
// being the outlet's to send) until it drops itself; another object cannot drop it.
TEST_F(OutletTest, TheWatcherHearsOfEachCachedMessageUntilItDropsItself)
{
    vorlclass *watching = receiver_class("outletwatcher", 0);
    // "setdata" is the message by which a watcher hears of the cached one. The class is made
    // without receiver methods, so its log lines come from here.
    class_addmethod(watching, as_method(rec_message), "setdata", AT_DIRECT, 0);
    outlet *o = intout(sender);
    ASSERT_EQ(outlet_add(o, receiver("T")), 0);
    Receiver *watcher = receiver("W", watching);
    Receiver *other = receiver("X", watching);
    outlet_setwatcher(o, &watcher->ob);
    atom one = long_atom(1);
    outlet_cache(o, ps_int, 1, &one);
    // Of the three messages, the second still reaches W after X's attempt to drop it, and the
    // third comes after W has dropped itself, hence two lines.
    outlet_dropwatcher(o, &other->ob);
    outlet_cache(o, ps_int, 1, &one);
    outlet_dropwatcher(o, &watcher->ob);
    outlet_cache(o, ps_int, 1, &one);
    EXPECT_EQ(call_log(), (std::vector<std::string>{"W int 1", "W int 1"}));
}

TEST_F(OutletTest, AnOutletWithoutConnectionsCachesNothing)
{
    outlet *o = intout(sender);
    atom one = long_atom(1);
    // Without a connection the call returns with nothing stored and nothing counted, which is why
    // the other tests of the cache connect a receiver first.
    outlet_cache(o, ps_int, 1, &one);
    EXPECT_EQ(o->send_count, 0u);
    EXPECT_EQ(o->last_selector, nullptr);
}

}  // namespace
}  // namespace vorl::test
