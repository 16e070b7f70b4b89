// connection_delete_test.cpp: leaving a connection: the server with and without clients, clients
// unlinked from any place in the list, rejoining afterwards, and a client that leaves from inside a
// call.
#include "connection_fixture.h"

namespace vorl::test {
namespace {

using Delete = ConnectionTest;

TEST_F(Delete, ServerLeavingClientsBehindTellsThemAndKeepsTheConnection)
{
    Client *a = joined();
    Client *b = joined();
    object *s = serving();
    void *connection = bound();
    calls().clear();

    connection_delete(s, name);
    EXPECT_EQ(calls(), (std::vector<Call>{{a, "freeserver", s, nullptr}, {b, "freeserver", s, nullptr}}));
    EXPECT_EQ(bound(), connection);

    // The next server finds the clients waiting and withdraws no one.
    calls().clear();
    object *next = serving();
    EXPECT_EQ(calls(), (std::vector<Call>{{a, "newserver", next, nullptr}, {b, "newserver", next, nullptr}}));
    EXPECT_EQ(bound(), connection);
}

TEST_F(Delete, ServerLeavingWithoutClientsFreesTheConnection)
{
    object *s = serving();
    ASSERT_NE(bound(), nullptr);
    connection_delete(s, name);
    EXPECT_EQ(bound(), nullptr);

    // After its clients have gone too.
    Client *a = joined();
    connection_server(s, name);
    connection_delete(a, name);
    connection_delete(s, name);
    EXPECT_EQ(bound(), nullptr);
}

struct UnlinkCase {
    const char *name;
    int leaving;  // index among the three listed clients, or 3 for a client never listed
    std::vector<int> staying;
};

using Unlink = ConnectionCaseTest<UnlinkCase>;

TEST_P(Unlink, LeavesTheOthersLinkedInOrder)
{
    object *s = serving();
    std::vector<Client *> clients{joined(), joined(), joined(), new_client()};

    connection_delete(clients[GetParam().leaving], name);
    ping(s);
    std::vector<void *> expected;
    for (int i : GetParam().staying)
        expected.push_back(clients[i]);
    EXPECT_EQ(receivers("ping"), expected);
}

INSTANTIATE_TEST_SUITE_P(Places, Unlink,
                         ::testing::Values(UnlinkCase{"First", 0, {1, 2}}, UnlinkCase{"Middle", 1, {0, 2}},
                                           UnlinkCase{"Last", 2, {0, 1}}, UnlinkCase{"NeverListed", 3, {0, 1, 2}}),
                         CaseName());

// A client that left from the middle still holds its old follower; rejoining must not link the list
// into a ring.
TEST_F(Delete, ClientRejoiningAfterLeavingIsAppendedOnce)
{
    object *s = serving();
    Client *a = joined();
    Client *b = joined();
    Client *c = joined();

    connection_delete(b, name);
    EXPECT_EQ(join(b), s);
    ping(s);
    EXPECT_EQ(receivers("ping"), (std::vector<void *>{a, c, b}));
}

TEST_F(Delete, ClientLeavingInsideItsCallDoesNotStopTheOthers)
{
    Client *a = joined();
    Client *leaver = joined(ClientKind::leaver);
    Client *c = joined();
    object *s = serving();
    calls().clear();

    connection_delete(s, name);
    EXPECT_EQ(receivers("freeserver"), (std::vector<void *>{a, leaver, c}));

    calls().clear();
    serving();
    EXPECT_EQ(receivers("newserver"), (std::vector<void *>{a, c}));
}

TEST_F(Delete, NothingHappensOnANameWithoutConnection)
{
    connection_delete(server(), name);
    EXPECT_EQ(bound(), nullptr);
    EXPECT_TRUE(core_double().lines().empty());
}

}  // namespace
}  // namespace vorl::test
