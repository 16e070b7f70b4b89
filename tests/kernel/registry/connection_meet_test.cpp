// connection_meet_test.cpp: servers and clients meeting under a name: registering in either order,
// the server class a client asks for, replacing the server, and sending to every client.
#include "connection_fixture.h"

namespace vorl::test {
namespace {

using Meet = ConnectionTest;

// With no server yet, join returns null, but it still makes the connection and binds it to the
// symbol made of the test's name and ".connect". Which side comes first decides how the client
// learns of the server: an early one by a "newserver" message, a late one by the value join
// returns.
TEST_F(Meet, ClientBeforeServerGetsNullThenHearsOfTheServer)
{
    Client *early = new_client();
    EXPECT_EQ(join(early), nullptr);
    // Asserted rather than expected, because the next check reads the class of the bound value.
    ASSERT_NE(bound(), nullptr);
    EXPECT_STREQ(object_classname(bound())->name, "connection");

    object *s = serving();
    EXPECT_EQ(calls(), (std::vector<Call>{{early, "newserver", s, nullptr}}));

    // Emptied so that the last check covers the late join alone: neither client may be sent
    // anything by it.
    calls().clear();
    Client *late = new_client();
    EXPECT_EQ(join(late), s);
    EXPECT_TRUE(calls().empty());
}

TEST_F(Meet, ClientAskingForAnotherServerClassIsRefusedAndNotAdded)
{
    // The client's wish is compared with the class of the server already there. A mismatch gives
    // -1 as a pointer, which a caller must tell apart from null, the answer when there is no
    // server yet.
    object *s = server(true);
    connection_server(s, name);
    Client *wrong = new_client();
    Client *right = new_client();
    EXPECT_EQ(join(wrong), reinterpret_cast<void *>(-1));
    // A null class symbol is refused too; it does not mean that any class will do.
    EXPECT_EQ(connection_client(wrong, name, nullptr, client_next), reinterpret_cast<void *>(-1));
    EXPECT_EQ(join(right, "conn_other_server"), s);

    // The refused client would hear this ping if it had been linked in spite of the -1.
    ping(s);
    EXPECT_EQ(receivers("ping"), std::vector<void *>{right});
}

TEST_F(Meet, ClientRegisteringTwiceIsListedOnce)
{
    object *s = serving();
    Client *a = joined();
    Client *b = joined();
    // The link lives inside the client, so adding one twice could close the list into a ring,
    // which the walk budget of 1000 steps turns into a failure. Joining again must also leave the
    // order a, b as it was.
    join(a);
    join(b);

    ping(s);
    EXPECT_EQ(receivers("ping"), (std::vector<void *>{a, b}));
}

TEST_F(Meet, NewServerIsAnnouncedAfterTheOldOneIsWithdrawn)
{
    Client *a = joined();
    Client *b = joined();
    object *first = serving();
    calls().clear();

    object *second = serving();
    // Both clients hear "freeserver" before either hears "newserver", so no client is told of the
    // second server while another still counts on the first.
    EXPECT_EQ(calls(), (std::vector<Call>{{a, "freeserver", first, nullptr},
                                          {b, "freeserver", first, nullptr},
                                          {a, "newserver", second, nullptr},
                                          {b, "newserver", second, nullptr}}));

    // The replaced server still exists as an object, but its sends no longer count as coming from
    // the server.
    calls().clear();
    ping(first);
    EXPECT_TRUE(calls().empty());
    ping(second);
    EXPECT_EQ(receivers("ping"), (std::vector<void *>{a, b}));
}

TEST_F(Meet, SendReachesEveryClientInRegistrationOrder)
{
    object *s = serving();
    Client *a = joined();
    Client *b = joined();
    Client *c = joined();
    // Its value is never read; only its address is compared, to show that the pointer is handed
    // through unchanged.
    int argument = 0;

    ping(s, &argument);
    EXPECT_EQ(calls(), (std::vector<Call>{{a, "ping", s, &argument}, {b, "ping", s, &argument},
                                          {c, "ping", s, &argument}}));
    EXPECT_TRUE(core_double().lines().empty());
}

TEST_F(Meet, ClientWithoutTheMethodIsReportedAndSkipped)
{
    object *s = serving();
    Client *a = joined();
    // It stands between a and c in the list, so c hearing the ping proves that the walk goes on
    // past a client lacking the method.
    joined(ClientKind::without_ping);
    Client *c = joined();

    ping(s);
    EXPECT_EQ(receivers("ping"), (std::vector<void *>{a, c}));
    EXPECT_TRUE(was_posted("doesn't understand \"ping\""));
}

// Senders that must reach no client.
enum class Sender { another_object, server_that_left, null_after_server_left, unknown_name };

using SendCase = ReportCase<Sender>;
using SendReachingNoOne = ConnectionCaseTest<SendCase>;

TEST_P(SendReachingNoOne, CallsNoClient)
{
    const Sender sender = GetParam().kind;
    object *s = serving();
    joined();
    if (sender == Sender::server_that_left || sender == Sender::null_after_server_left)
        connection_delete(s, name);
    // Whatever was heard or posted while the scene was set up must not count against the send.
    calls().clear();
    core_double().clear();

    switch (sender) {
    case Sender::another_object:
        // This object has the same class as the real server but was never registered, so the class
        // alone does not entitle a sender.
        ping(server());
        break;
    case Sender::server_that_left:
        ping(s);
        break;
    case Sender::null_after_server_left:
        // No server is left at this point, and a null sender must not pass for the absent one.
        ping(nullptr);
        break;
    case Sender::unknown_name:
        connection_send(s, gensym("conn_nobody_here"), gensym("ping"), nullptr);
        // Sending does not make a connection for a name nobody registered, unlike joining.
        EXPECT_EQ(bound("conn_nobody_here"), nullptr);
        break;
    }
    EXPECT_TRUE(calls().empty());
    EXPECT_EQ(posted_texts(), reports(GetParam()));
}

// A null report means that nothing may be posted, so only the null sender is told off; the others
// are ignored in silence.
INSTANTIATE_TEST_SUITE_P(Senders, SendReachingNoOne,
                         ::testing::Values(SendCase{"AnotherObject", Sender::another_object, nullptr},
                                           SendCase{"ServerThatLeft", Sender::server_that_left, nullptr},
                                           SendCase{"NullAfterTheServerLeft", Sender::null_after_server_left,
                                                    "connection_send: missing argument"},
                                           SendCase{"UnknownName", Sender::unknown_name, nullptr}),
                         CaseName());

}  // namespace
}  // namespace vorl::test
