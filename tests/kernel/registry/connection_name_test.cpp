// connection_name_test.cpp: the connection behind a name: the symbol it is bound to (long names cut),
// a symbol bound to something else, freeing a connection, and calls missing an argument.
#include <string>

#include "connection_fixture.h"
#include "vorl/commonsyms.h"

namespace vorl::test {
namespace {

// Two names, one used by the client and one by the server, and whether registering the server
// under its name should reach that client.
struct LongNameCase {
    const char *name;
    std::string client_name;
    std::string server_name;
    bool meet;
};

using LongNames = ConnectionCaseTest<LongNameCase>;

// Only the first 247 characters of a name count.
TEST_P(LongNames, MeetWhenTheirFirst247CharactersAreEqual)
{
    // The fixture's own name is not used for registering here; both sides go by the names of the
    // case.
    const LongNameCase &c = GetParam();
    Client *x = new_client();
    // Null is right in every case, as the client comes first and no server can be there yet.
    EXPECT_EQ(connection_client(x, gensym(c.client_name.c_str()), gensym("conn_server"), client_next), nullptr);
    object *s = server();
    connection_server(s, gensym(c.server_name.c_str()));
    EXPECT_EQ(receivers("newserver"), c.meet ? std::vector<void *>{x} : std::vector<void *>{});

    // The symbol is made from the cut name plus ".connect": 247 and 8 characters, 255 in all. For
    // a shorter name substr returns it whole, so the same check serves the "Short" case.
    EXPECT_NE(bound(c.client_name.substr(0, 247)), nullptr);
}

// The cases sit on both sides of the limit. With 247 equal letters, the "x" and "y" that follow
// are the 248th characters and are dropped, so the two meet; with 246 equal letters they are the
// 247th, still count, and keep the two apart.
INSTANTIATE_TEST_SUITE_P(
    Names, LongNames,
    ::testing::Values(LongNameCase{"DifferingAfter247", std::string(247, 'a') + "x", std::string(247, 'a') + "y", true},
                      LongNameCase{"Exactly247AndLonger", std::string(247, 'b'), std::string(247, 'b') + "tail", true},
                      LongNameCase{"DifferingAt247", std::string(246, 'c') + "x", std::string(246, 'c') + "y", false},
                      LongNameCase{"Short", "conn_short", "conn_short_other", false}),
    CaseName());

using Binding = ConnectionTest;

// A symbol's value may belong to someone else. Sending and deleting must leave such a value alone,
// while registering takes the symbol over and puts a new connection there.
TEST_F(Binding, ValueOfAnotherKindIsNoConnectionAndIsReplacedByRegistering)
{
    // Spelled the same way as in bound(), so both reach the same symbol.
    symbol *connection_symbol = gensym((std::string(name->name) + ".connect").c_str());
    object *other = server();
    connection_symbol->thing = other;

    // The bound object is itself the sender, yet nothing may treat it as a connection; the check
    // below sees that it is still in place.
    connection_send(other, name, gensym("ping"), nullptr);
    connection_delete(other, name);
    EXPECT_EQ(bound(), other);

    // Bound values are read as far as an object header to tell whether they are objects.
    int64_t not_an_object[4] = {};
    connection_symbol->thing = &not_an_object;
    connection_delete(other, name);
    EXPECT_EQ(bound(), &not_an_object);

    // Null is the answer of a fresh connection without a server, so nothing of the old value was
    // taken for one.
    EXPECT_EQ(join(new_client()), nullptr);
    ASSERT_NE(bound(), &not_an_object);
    EXPECT_STREQ(object_classname(bound())->name, "connection");
}

// Making a connection binds it at once, even over an earlier one, which lives on unbound. Freeing
// must therefore compare the symbol's value with the connection being freed before clearing it.
TEST_F(Binding, FreeingUnbindsOnlyItsOwnSymbol)
{
    symbol *connection_symbol = gensym((std::string(name->name) + ".connect").c_str());
    void *first = connection_new(connection_symbol);
    void *second = connection_new(connection_symbol);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(bound(), second);

    // Clearing the symbol without that comparison would cut off the second connection here.
    object_free(first);
    EXPECT_EQ(bound(), second);
    object_free(second);
    EXPECT_EQ(bound(), nullptr);
    EXPECT_EQ(connection_new(nullptr), nullptr);
}

TEST_F(Binding, ClassIsRegisteredInNoboxWithTheSmallHeader)
{
    // The join leaves a connection bound, whose class is compared below with the one found by
    // name.
    join(new_client());
    vorlclass *c = class_getifloaded(_common_symbols->s_nobox, gensym("connection"));
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->small_header, 1);
    EXPECT_EQ(object_class(bound()), c);
}

// Calls missing their object, name, walker or selector.
enum class Missing {
    server_without_object,
    server_without_name,
    client_without_object,
    client_without_walker,
    send_without_selector,
    delete_without_object
};

using MissingCase = ReportCase<Missing>;
using MissingArgument = ConnectionCaseTest<MissingCase>;

// Each call lacks one thing it needs. It must post its one line, leave the symbol's value as it
// was and send nothing to the client.
TEST_P(MissingArgument, IsReportedAndChangesNothing)
{
    const Missing missing = GetParam().kind;
    object *s = server();
    Client *x = new_client();
    // These two calls get a working server and client, so that the missing argument is the only
    // thing that can stop them. The registering calls start with nothing bound instead.
    if (missing == Missing::send_without_selector || missing == Missing::delete_without_object) {
        connection_server(s, name);
        join(x);
    }
    // Null for the registering calls, which makes the later comparison prove that a refused
    // registration leaves no empty connection behind.
    void *connection = bound();
    calls().clear();
    core_double().clear();

    switch (missing) {
    case Missing::server_without_object:
        connection_server(nullptr, name);
        break;
    case Missing::server_without_name:
        connection_server(s, nullptr);
        break;
    case Missing::client_without_object:
        // A missing argument answers null, not the -1 given for a wrong server class.
        EXPECT_EQ(connection_client(nullptr, name, gensym("conn_server"), client_next), nullptr);
        break;
    case Missing::client_without_walker:
        EXPECT_EQ(connection_client(x, name, gensym("conn_server"), nullptr), nullptr);
        break;
    case Missing::send_without_selector:
        connection_send(s, name, nullptr, nullptr);
        break;
    case Missing::delete_without_object:
        connection_delete(nullptr, name);
        break;
    }
    EXPECT_EQ(posted_texts(), reports(GetParam()));
    EXPECT_EQ(bound(), connection);
    EXPECT_TRUE(calls().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Calls, MissingArgument,
    ::testing::Values(
        MissingCase{"ServerWithoutObject", Missing::server_without_object, "connection_server: missing argument"},
        MissingCase{"ServerWithoutName", Missing::server_without_name, "connection_server: missing argument"},
        MissingCase{"ClientWithoutObject", Missing::client_without_object, "connection_client: missing argument"},
        MissingCase{"ClientWithoutWalker", Missing::client_without_walker, "connection_client: missing argument"},
        MissingCase{"SendWithoutSelector", Missing::send_without_selector, "connection_send: missing argument"},
        MissingCase{"DeleteWithoutObject", Missing::delete_without_object, "connection_delete: missing argument"}),
    CaseName());

}  // namespace
}  // namespace vorl::test
