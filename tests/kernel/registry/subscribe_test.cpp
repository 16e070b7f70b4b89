// Subscriptions: a client waits for a name and is attached when an object of the class it asks for
// is registered there.
#include "kernel/registry/registry_fixture.h"

namespace vorl::test {
namespace {

// Checks that object_subscribe leaves a standing request on a name, which attaches the client
// whenever an object of the wanted class is registered there. The client learns of it through a
// "subscribe_attach" message that carries the new server as its data, and from then on hears that
// server's notifications. The request lasts until object_unsubscribe, across the end of any one
// registration.
TEST_F(RegistryTest, ASubscriberIsAttachedWhenAMatchingObjectRegisters)
{
    Listener *client = new_listener();
    EXPECT_EQ(object_subscribe(nobox(), gensym("sub-foo"), gensym("listener"), &client->ob), nullptr);
    // Subscribing twice counts once: the ASSERT below wants a single "subscribe_attach".
    EXPECT_EQ(object_subscribe(nobox(), gensym("sub-foo"), gensym("listener"), &client->ob), nullptr);

    Listener *other = new_listener("other_listener");
    object_register(nobox(), gensym("sub-foo"), &other->ob);  // another class: not attached
    object_notify(other, gensym("ping"), nullptr);
    EXPECT_TRUE(client->heard->empty());
    object_free(other);

    Listener *server = new_listener();
    object_register(nobox(), gensym("sub-foo"), &server->ob);
    ASSERT_EQ(messages(client), std::vector<std::string>{"subscribe_attach"});
    EXPECT_EQ(client->heard->front().data, &server->ob);
    EXPECT_EQ(client->heard->front().sender, &server->ob);
    object_notify(server, gensym("ping"), nullptr);
    EXPECT_EQ(messages(client), (std::vector<std::string>{"subscribe_attach", "ping"}));
    object_free(server);

    // The subscription outlives the registration: the next object under the name is attached too.
    Listener *next = new_listener();
    object_register(nobox(), gensym("sub-foo"), &next->ob);
    EXPECT_EQ(messages(client).back(), "subscribe_attach");
    // A null class also removes the subscription made for "listener". The second call finds none
    // and returns -1. The client is detached as well, since it does not hear the still registered
    // next.
    EXPECT_EQ(object_unsubscribe(nobox(), gensym("sub-foo"), nullptr, &client->ob), 0);
    EXPECT_EQ(object_unsubscribe(nobox(), gensym("sub-foo"), nullptr, &client->ob), -1);
    object_notify(next, gensym("unheard"), nullptr);
    EXPECT_NE(messages(client).back(), "unheard");
    object_free(next);
    object_free(client);
}

TEST_F(RegistryTest, SubscribingToARegisteredNameAttachesAtOnce)
{
    Listener *server = new_listener();
    Listener *client = new_listener();
    object_register(nobox(), gensym("sub-now"), &server->ob);
    // With a null class any object under the name will do, and it is returned instead of null
    // because it is already there.
    EXPECT_EQ(object_subscribe(nobox(), gensym("sub-now"), nullptr, &client->ob), &server->ob);
    ASSERT_EQ(messages(client), std::vector<std::string>{"subscribe_attach"});
    EXPECT_EQ(client->heard->front().name, gensym("sub-now"));
    object_unsubscribe(nobox(), gensym("sub-now"), nullptr, &client->ob);
    object_free(client);
    object_free(server);
}

}  // namespace
}  // namespace vorl::test
