// Proxies: the inlet number an owner reads while a message passes, restored around nested messages and
// around the owner's own sends.
#include <thread>

#include "kernel/inout/inout_fixture.h"
#include "kernel/inout/proxy.h"

namespace vorl::test {
namespace {

// Logs the number it reads, from proxy_getinlet and from its own variable; the value 5 also makes it
// send 0 out of its outlet (connected back to itself) and 6 sends into its neighbour.
Receiver *g_neighbour = nullptr;
void *owner_int(Receiver *x, int64_t n)
{
    log_call(x, "int " + std::to_string(n) + " inlet " + std::to_string(proxy_getinlet(&x->ob)) + " stuffed " +
                    std::to_string(x->inlet));
    if (n == 5 && x->out) {
        outlet_int(x->out, 0);
        log_call(x, "after inlet " + std::to_string(proxy_getinlet(&x->ob)));
    }
    if (n == 6 && g_neighbour) {
        inlet_int(static_cast<inlet *>(inlet_nth(g_neighbour, 1)), 7);
        log_call(x, "after inlet " + std::to_string(proxy_getinlet(&x->ob)));
    }
    return nullptr;
}

void *mapped(Receiver *x, symbol *s, long ac, atom *av) { return rec_message(x, gensym(("m " + std::string(s->name)).c_str()), ac, av); }

class ProxyTest : public InoutTest {
protected:
    static vorlclass *owners()
    {
        static vorlclass *const c = [] {
            vorlclass *made = class_new("proxyowner", nullptr, nullptr, sizeof(Receiver), nullptr, 0);
            class_addmethod(made, as_method(owner_int), "int", AT_LONG, 0);
            class_addmethod(made, as_method(rec_message), "anything", AT_VARARGS, 0);
            class_addmethod(made, as_method(mapped), "m", AT_VARARGS, 0);
            return made;
        }();
        return c;
    }
    Receiver *owner = new_receiver(owners(), "owner");
    void *p1 = proxy_new(owner, 1, &owner->inlet);
    void *p2 = proxy_append(owner, 2, &owner->inlet);
    std::vector<Receiver *> made;

    void TearDown() override
    {
        g_neighbour = nullptr;
        proxy_delete(p2);
        proxy_delete(p1);
        freeobject(&owner->ob);
        for (Receiver *r : made)
            freeobject(&r->ob);
    }
    inlet *nth(Receiver *r, uint64_t n) { return static_cast<inlet *>(inlet_nth(r, n)); }
};

TEST_F(ProxyTest, TheOwnerReadsTheNumberOfTheInletAMessageCameIn)
{
    EXPECT_TRUE(object_class(owner)->flags & CLASS_FLAG_HAS_PROXIES);
    ASSERT_EQ(inlet_count(owner), 3);
    owner->inlet = 99;
    inlet_int(nth(owner, 2), 4);
    inlet_int(nth(owner, 1), 4);
    EXPECT_EQ(call_log(), (std::vector<std::string>{"owner int 4 inlet 2 stuffed 2", "owner int 4 inlet 1 stuffed 1"}));
    EXPECT_EQ(owner->inlet, 99);
    EXPECT_EQ(proxy_getinlet(&owner->ob), 0);
}

TEST_F(ProxyTest, ASendBackIntoTheLeftInletReadsZeroThenTheProxyAgain)
{
    owner->out = intout(owner);
    ASSERT_EQ(outlet_add(owner->out, owner), 0);
    inlet_int(nth(owner, 2), 5);
    EXPECT_EQ(call_log(), (std::vector<std::string>{"owner int 5 inlet 2 stuffed 2", "owner int 0 inlet 0 stuffed 2",
                                                    "owner after inlet 2"}));
}

TEST_F(ProxyTest, AnotherObjectsProxySeesItsOwnNumber)
{
    Receiver *neighbour = new_receiver(owners(), "neighbour");
    made.push_back(neighbour);
    void *theirs = proxy_new(neighbour, 1, &neighbour->inlet);
    g_neighbour = neighbour;
    inlet_int(nth(owner, 2), 6);
    EXPECT_EQ(call_log(), (std::vector<std::string>{"owner int 6 inlet 2 stuffed 2",
                                                    "neighbour int 7 inlet 1 stuffed 1", "owner after inlet 2"}));
    proxy_delete(theirs);
}

TEST_F(ProxyTest, MissingMethodsAreReportedOrDispatchedByName)
{
    inlet_bang(nth(owner, 1));
    ASSERT_EQ(core_double().lines().size(), 1u);
    EXPECT_EQ(core_double().lines()[0].x, &owner->ob);
    EXPECT_EQ(core_double().lines()[0].text, "doesn't understand \"bang\"");
    atom args[2] = {long_atom(1), long_atom(2)};
    inlet_anything(nth(owner, 1), gensym("foo"), 2, args);
    inlet_list(nth(owner, 1), ps_list, 2, args);
    vorl::call_method(p1, gensym("anythingmap"), gensym("m"));
    inlet_anything(nth(owner, 1), gensym("foo"), 2, args);
    EXPECT_EQ(call_log(), (std::vector<std::string>{"owner foo 1 2", "owner list 1 2", "owner m foo 1 2"}));
}

TEST_F(ProxyTest, MessagesRefusedOnTheWayInAreReportedOnBehalfOfTheOwner)
{
    // "bang 1" by name: the inlet warns of the extra argument, then the proxy finds no "bang".
    atom one = long_atom(1);
    typedmess(nth(owner, 2), ps_bang, 1, &one);
    const auto lines = core_double().lines();
    ASSERT_EQ(lines.size(), 2u) << testing::PrintToString(posted_texts());
    for (const PostedLine &line : lines)
        EXPECT_EQ(line.x, &owner->ob) << line.text;
    EXPECT_EQ(lines[0].text, "extra arguments for message \"bang\"");
    EXPECT_EQ(lines[1].text, "doesn't understand \"bang\"");
}

TEST_F(ProxyTest, AProxyInletTakesWhatItsOwnerTakes)
{
    Receiver *sender = new_receiver(receiver_class("proxysender", 0), "sender");
    made.push_back(sender);
    EXPECT_EQ(outlet_canadd(intout(sender), nth(owner, 1)), 1);
    EXPECT_EQ(outlet_canadd(outlet_new(sender, "signal"), nth(owner, 1)), 1);  // through "anything"
    outlet *exact = outlet_new(sender, "signal");
    outlet_setexact(exact, 1);
    EXPECT_EQ(outlet_add(exact, nth(owner, 1)), 1);
    EXPECT_TRUE(was_posted("can't connect (proxysender) to (proxyowner)"));
}

TEST_F(ProxyTest, InletsCanBeHandedBetweenProxyAndOwner)
{
    inlet *in = proxy_getinletptr(p1);
    EXPECT_EQ(in->target, p1);
    EXPECT_EQ(proxy_setinletptr(p1, nullptr), in);
    EXPECT_EQ(in->target, &owner->ob);
    inlet_int(in, 3);
    EXPECT_EQ(call_log(), std::vector<std::string>{"owner int 3 inlet 0 stuffed 0"});
    void *again = proxy_new_forinlet(owner, 1, &owner->inlet, in);
    EXPECT_EQ(in->target, again);
    proxy_setinletptr(p1, nullptr);
    freeobject(static_cast<object *>(p1));
    p1 = again;
}

// The first proxy of an instance marks the owner's class while other threads make, give proxies to and
// free instances of the same class (and so read its flags).
TEST_F(InoutTest, OwnersOnSeveralThreadsMarkTheirClassWhenTheFirstProxyIsMade)
{
    vorlclass *c = class_new("proxyowner_threads", nullptr, nullptr, sizeof(Receiver), nullptr, 0);
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([c] {
            for (int i = 0; i < 50; ++i) {
                auto *x = static_cast<Receiver *>(object_alloc(c));
                void *p = proxy_new(x, 1, &x->inlet);
                proxy_delete(p);
                freeobject(&x->ob);
            }
        });
    for (std::thread &t : threads)
        t.join();
    EXPECT_TRUE(c->flags & CLASS_FLAG_HAS_PROXIES);
}

}  // namespace
}  // namespace vorl::test
