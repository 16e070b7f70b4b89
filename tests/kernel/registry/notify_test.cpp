// Attach and notify: who hears a notification and in what order, clients that leave while they are
// told, the end of a registration, and clients tables that grow.
#include "kernel/registry/registry_fixture.h"

#include <atomic>
#include <thread>

namespace vorl::test {
namespace {

// Checks how object_notify carries a message from a registered object to the clients attached to
// it. A test typically registers a Listener as server, attaches other Listeners under the same
// name, notifies, and then reads the heard vectors that the fixture's notify method fills. The
// later tests end a registration from either side, grow the clients table and change it from a
// second thread. Freeing a registered server sends messages of its own to the clients still
// attached, so what they heard is checked before the server goes, unless those messages are the
// point of the test.
symbol *msg(const char *text) { return gensym(text); }

TEST_F(RegistryTest, AnAttachedClientHearsEachNotificationOnce)
{
    Listener *server = new_listener();
    Listener *client = new_listener();
    object_register(nobox(), gensym("notify-foo"), &server->ob);
    EXPECT_EQ(object_attach(nobox(), gensym("notify-foo"), &client->ob), &server->ob);
    // The return value is the same as for the first attach, so it does not show whether the client
    // was new. That there is still one entry shows below, where one notification is heard once.
    EXPECT_EQ(object_attach(nobox(), gensym("notify-foo"), &client->ob), &server->ob);  // no second attach
    int data = 0;
    EXPECT_EQ(object_notify(server, msg("changed"), &data), 0);
    // Stops the test here on a wrong count, because front() on an empty vector is undefined.
    ASSERT_EQ(client->heard->size(), 1u);
    const Heard &h = client->heard->front();
    EXPECT_EQ(h.receiver, &client->ob);
    EXPECT_EQ(h.name, gensym("notify-foo"));
    EXPECT_EQ(h.message, msg("changed"));
    EXPECT_EQ(h.sender, &server->ob);
    EXPECT_EQ(h.data, &data);
    // The sender hears nothing itself, as it was never attached to its own name.
    EXPECT_TRUE(server->heard->empty());
    object_free(client);
    object_free(server);
}

TEST_F(RegistryTest, AServerAttachedToItselfHearsItsOwnNotifications)
{
    Listener *server = new_listener();
    object_register(nobox(), gensym("notify-self"), &server->ob);
    EXPECT_EQ(object_attach(nobox(), gensym("notify-self"), &server->ob), &server->ob);
    object_notify(server, msg("one"), nullptr);
    // Detaching ends only the attachment. The server is still registered when "two" is sent, but
    // has no client left to hear it.
    EXPECT_EQ(object_detach(nobox(), gensym("notify-self"), &server->ob), 0);
    object_notify(server, msg("two"), nullptr);
    EXPECT_EQ(messages(server), std::vector<std::string>{"one"});
    object_free(server);
}

TEST_F(RegistryTest, AnObjectInABoxIsHeardByItsClientsThenByTheBoxs)
{
    Listener *inner = new_listener();
    Listener *box_object = new_listener();
    // The flag is set on the class, which new_listener keeps in a static and gives to every
    // "listener" of the process. It has to be cleared again before the ASSERT below, which could
    // leave the test early and let later tests run with it.
    object_class(inner)->flags |= CLASS_FLAG_BOX;
    std::vector<std::string> order;
    Listener *inner_client = new_listener();
    Listener *box_client = new_listener();
    object_register(nobox(), gensym("notify-inner"), &inner->ob);
    object_register(nobox(), gensym("notify-box"), &box_object->ob);
    object_attach(nobox(), gensym("notify-inner"), &inner_client->ob);
    object_attach(nobox(), gensym("notify-box"), &box_client->ob);
    // Links the inner object to its box. The notification sent from inner reaches the clients of
    // box_object through this entry.
    object_obex_store(inner, _common_symbols->s_pound_B, &box_object->ob);
    object_notify(inner, msg("attr_modified"), nullptr);
    object_class(inner)->flags &= ~static_cast<uint64_t>(CLASS_FLAG_BOX);
    EXPECT_EQ(messages(inner_client), std::vector<std::string>{"attr_modified"});
    ASSERT_EQ(messages(box_client), std::vector<std::string>{"attr_modified"});
    // The box's clients see the box as sender, not the inner object that was notified.
    EXPECT_EQ(box_client->heard->front().sender, &box_object->ob);
    for (Listener *x : {inner_client, box_client, inner, box_object})
        object_free(x);
}

// Runs inside listener_notify, so the client is detached while object_notify is still telling the
// others. The name is fixed, so it works only for clients attached under "notify-leave", as
// attached_clients does.
void detach_self(Listener *x, symbol *) { object_detach(nobox(), gensym("notify-leave"), &x->ob); }

// Detaches every other client of the list in its context.
void detach_others(Listener *x, symbol *)
{
    // The context must point to a vector of Listener pointers that stays alive for as long as
    // notifications are sent. Clients that are already detached are simply detached again, and the
    // result is ignored.
    for (Listener *other : *static_cast<std::vector<Listener *> *>(x->context))
        if (other != x)
            object_detach(nobox(), gensym("notify-leave"), &other->ob);
}

std::vector<Listener *> attached_clients(Listener *server, size_t count)
{
    object_register(nobox(), gensym("notify-leave"), &server->ob);
    std::vector<Listener *> clients;
    for (size_t i = 0; i < count; ++i) {
        clients.push_back(new_listener());
        object_attach(nobox(), gensym("notify-leave"), &clients.back()->ob);
    }
    return clients;
}

TEST_F(RegistryTest, AClientThatDetachesItselfWhileToldIsNotToldAgain)
{
    Listener *server = new_listener();
    std::vector<Listener *> clients = attached_clients(server, 3);
    clients[1]->on_notify = detach_self;
    // listener_notify records the message before it calls on_notify, so clients[1] still has
    // "first" in its list although it detaches during that very call.
    object_notify(server, gensym("first"), nullptr);
    object_notify(server, gensym("second"), nullptr);
    EXPECT_EQ(messages(clients[0]).size(), 2u);
    EXPECT_EQ(messages(clients[1]), std::vector<std::string>{"first"});
    // The client attached after the one that left is told both times, so a removal in the middle
    // of a round makes nobody miss a turn.
    EXPECT_EQ(messages(clients[2]).size(), 2u);
    for (Listener *c : clients)
        object_free(c);
    object_free(server);
}

TEST_F(RegistryTest, ClientsDetachedByAnotherWhileItIsToldAreNotTold)
{
    Listener *server = new_listener();
    std::vector<Listener *> clients = attached_clients(server, 5);
    for (Listener *c : clients) {
        // Each client gets the same callback because the test does not assume which of them is
        // told first.
        c->on_notify = detach_others;
        c->context = &clients;
    }
    object_notify(server, gensym("first"), nullptr);
    object_notify(server, gensym("second"), nullptr);
    size_t told = 0;
    for (Listener *c : clients) {
        if (c->heard->empty())
            continue;
        ++told;
        EXPECT_EQ(messages(c), (std::vector<std::string>{"first", "second"}));
    }
    // Of the five clients, the first one told removes the other four, so it alone hears "first"
    // and, in the next round, "second".
    EXPECT_EQ(told, 1u);  // whoever was told first detached all the others before their turn
    EXPECT_EQ(registration(&server->ob)->client_count, 1);
    for (Listener *c : clients)
        object_free(c);
    object_free(server);
}

TEST_F(RegistryTest, TheEndOfARegistrationIsHeardAndForgotten)
{
    Listener *server = new_listener();
    Listener *client = new_listener();
    object_register(nobox(), gensym("notify-end"), &server->ob);
    object_attach(nobox(), gensym("notify-end"), &client->ob);
    // The attachment is held on both sides: the server's registration has its clients, and the
    // client's own record has its servers. Ending it has to update both.
    EXPECT_EQ(vorl::obex::find_record(client)->server_count, 1);
    object_free(server);
    EXPECT_EQ(messages(client), (std::vector<std::string>{"willfree", "free"}));
    EXPECT_EQ(vorl::obex::find_record(client)->server_count, 0);
    // When the last server goes, the array pointer becomes null as well, not just the count zero.
    EXPECT_EQ(vorl::obex::find_record(client)->servers, nullptr);
    object_free(client);
}

TEST_F(RegistryTest, AClientFreedWhileAttachedLeavesEveryServer)
{
    Listener *first = new_listener();
    Listener *second = new_listener();
    Listener *client = new_listener();
    object_register(nobox(), gensym("notify-s1"), &first->ob);
    object_register(nobox(), gensym("notify-s2"), &second->ob);
    object_attach(nobox(), gensym("notify-s1"), &client->ob);
    object_attach(nobox(), gensym("notify-s2"), &client->ob);
    EXPECT_EQ(vorl::obex::find_record(client)->server_count, 2);
    object_free(client);
    EXPECT_EQ(registration(&first->ob)->client_count, 0);
    EXPECT_EQ(registration(&second->ob)->client_count, 0);
    // The registration outlives its last client, so this walks a clients table with no one in it.
    object_notify(first, msg("after"), nullptr);  // nobody left to tell
    object_free(first);
    object_free(second);
}

TEST_F(RegistryTest, AttachingByAddressNeedsARegistration)
{
    Listener *server = new_listener();
    Listener *client = new_listener();
    core_double().clear();
    EXPECT_EQ(object_attach_byptr(&client->ob, &server->ob), -1);
    EXPECT_TRUE(was_posted("object_attach_byptr: listener is not registered. trying to attach listener"));
    // Detaching fails in the same way as attaching while the server has no registration.
    EXPECT_EQ(object_detach_byptr(&client->ob, &server->ob), -1);
    // Registers the server under a generated name in the given namespace and attaches the client
    // in one call, which is why the name is then of the unique form.
    EXPECT_EQ(object_attach_byptr_register(&client->ob, &server->ob, nobox()), 0);
    EXPECT_EQ(symbol_is_unique(registration(&server->ob)->name), 1);
    object_notify(server, msg("hello"), nullptr);
    EXPECT_EQ(object_detach_byptr(&client->ob, &server->ob), 0);
    object_notify(server, msg("bye"), nullptr);
    EXPECT_EQ(messages(client), std::vector<std::string>{"hello"});
    object_free(client);
    object_free(server);
}

TEST_F(RegistryTest, ClientsTablesGrowPastTwoHundredAndTwoThousandClients)
{
    Listener *server = new_listener();
    object_register(nobox(), gensym("notify-many"), &server->ob);
    std::vector<Listener *> clients;
    // Takes the total wanted, not the number to add, so attach(202) after attach(201) adds a
    // single client.
    const auto attach = [&](size_t upto) {
        while (clients.size() < upto) {
            clients.push_back(new_listener());
            object_attach(nobox(), gensym("notify-many"), &clients.back()->ob);
        }
    };
    attach(201);
    EXPECT_EQ(registration(&server->ob)->clients->slotcount, 13);
    // The table grows when a client is added to more than 200: the 201st still fits in 13 slots,
    // the 202nd moves everything to 131. In the same way the 2002nd brings 1381.
    attach(202);
    EXPECT_EQ(registration(&server->ob)->clients->slotcount, 131);
    attach(2001);
    EXPECT_EQ(registration(&server->ob)->clients->slotcount, 131);
    attach(2002);
    EXPECT_EQ(registration(&server->ob)->clients->slotcount, 1381);
    object_notify(server, msg("all"), nullptr);
    for (Listener *c : clients)
        EXPECT_EQ(c->heard->size(), 1u);
    object_free(server);
    for (Listener *c : clients)
        object_free(c);
}

TEST_F(RegistryTest, NotifyingWhileAnotherThreadAttachesAndDetaches)
{
    Listener *server = new_listener();
    object_register(nobox(), gensym("notify-race"), &server->ob);
    std::vector<Listener *> clients;
    // The clients are all made before the thread starts, so both threads only read this vector
    // while they run side by side.
    for (int i = 0; i < 2500; ++i)
        clients.push_back(new_listener());
    std::atomic<bool> done{false};
    std::thread changer([&] {
        for (Listener *c : clients)
            object_attach(nobox(), gensym("notify-race"), &c->ob);  // grows the table twice
        for (size_t i = 0; i < clients.size(); i += 2)
            object_detach(nobox(), gensym("notify-race"), &clients[i]->ob);
        done = true;
    });
    // How often this runs depends on timing, and it may be not at all, so the number of ticks
    // heard is not checked.
    while (!done.load())
        object_notify(server, msg("tick"), nullptr);
    // "last" must come after the join. Only then is the set of attached clients settled and the
    // outcome the same in each run.
    changer.join();
    object_notify(server, msg("last"), nullptr);
    for (size_t i = 0; i < clients.size(); ++i) {
        const auto heard = messages(clients[i]);
        // Even indices were detached, odd ones stayed: client 0 ends on "tick" or heard nothing,
        // client 1 must end on "last". The test for empty guards back().
        EXPECT_EQ(!heard.empty() && heard.back() == "last", i % 2 == 1) << i;
    }
    for (Listener *c : clients)
        object_free(c);
    object_free(server);
}

}  // namespace
}  // namespace vorl::test
