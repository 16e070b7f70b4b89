// connection_fixture.h: what the connection tests share: client objects that keep their list link in
// themselves and note every call they receive, server objects of two classes, and a connection name
// of each test's own.
#pragma once

#include <gtest/gtest.h>

#include <atomic>
#include <concepts>
#include <ostream>
#include <string>
#include <vector>

#include "kernel/core/init.h"
#include "support/kernel/case_name.h"
#include "support/kernel/core_double.h"
#include "vorl/class.h"
#include "vorl/connection.h"
#include "vorl/post.h"
#include "vorl/symbol.h"

namespace vorl::test {

// A client: its follower in the connection's list, and the name it registered under.
struct Client {
    object ob;
    void *next;
    symbol *connection;
};

// One call a client received.
struct Call {
    void *client;
    std::string selector;
    void *server;
    void *argument;

    bool operator==(const Call &) const = default;
};

inline std::vector<Call> &calls()
{
    static std::vector<Call> received;
    return received;
}

// Steps the walker may take in one test: a list closed into a ring fails the test instead of
// hanging it.
inline long &walk_budget()
{
    static long budget = 0;
    return budget;
}

inline void *client_next(void *client, void ***link)
{
    auto *x = static_cast<Client *>(client);
    *link = &x->next;
    if (--walk_budget() < 0) {
        ADD_FAILURE() << "the client list runs in a ring";
        return nullptr;
    }
    return x->next;
}

template <class Fn>
method as_method(Fn fn)
{
    return reinterpret_cast<method>(reinterpret_cast<void (*)()>(fn));
}

inline void note(Client *x, const char *selector, void *server, void *argument)
{
    calls().push_back({x, selector, server, argument});
}

inline void client_newserver(Client *x, void *server, void *argument) { note(x, "newserver", server, argument); }
inline void client_freeserver(Client *x, void *server, void *argument) { note(x, "freeserver", server, argument); }
inline void client_ping(Client *x, void *server, void *argument) { note(x, "ping", server, argument); }

// Leaves the connection and frees itself when its server goes.
inline void leaver_freeserver(Client *x, void *server, void *argument)
{
    note(x, "freeserver", server, argument);
    connection_delete(x, x->connection);
    object_free(x);
}

// Clients of three kinds: answering "newserver", "freeserver" and "ping"; without "ping"; leaving when
// the server goes.
enum class ClientKind { full, without_ping, leaver };

inline vorlclass *client_class(ClientKind kind)
{
    auto make = [](const char *name, method freeserver, bool ping) {
        vorlclass *c = class_new(name, nullptr, nullptr, sizeof(Client), nullptr, 0);
        class_addmethod(c, as_method(client_newserver), "newserver", AT_DIRECT, 0);
        class_addmethod(c, freeserver, "freeserver", AT_DIRECT, 0);
        if (ping)
            class_addmethod(c, as_method(client_ping), "ping", AT_DIRECT, 0);
        return c;
    };
    static vorlclass *const full = make("conn_client", as_method(client_freeserver), true);
    static vorlclass *const without_ping = make("conn_client_without_ping", as_method(client_freeserver), false);
    static vorlclass *const leaver = make("conn_client_leaver", as_method(leaver_freeserver), true);
    return kind == ClientKind::full ? full : kind == ClientKind::without_ping ? without_ping : leaver;
}

// Servers of two classes, "conn_server" and "conn_other_server", so that a client can ask for the
// wrong one.
inline object *new_server(bool other_class = false)
{
    auto make = [](const char *name) { return class_new(name, nullptr, nullptr, sizeof(object), nullptr, 0); };
    static vorlclass *const server_class = make("conn_server");
    static vorlclass *const other_server_class = make("conn_other_server");
    return static_cast<object *>(object_alloc(other_class ? other_server_class : server_class));
}

// Cases of parameterised tests carry a name, by which they are shown and their tests named.
template <class Case>
concept NamedCase = requires(const Case &c) {
    { c.name } -> std::convertible_to<const char *>;
};

// A case that names what a test does and the one line it then reports, if any.
template <class Kind>
struct ReportCase {
    const char *name;
    Kind kind;
    const char *report;
};

// The lines a case expects posted.
template <class Kind>
std::vector<std::string> reports(const ReportCase<Kind> &c)
{
    return c.report ? std::vector<std::string>{c.report} : std::vector<std::string>{};
}

template <NamedCase Case>
void PrintTo(const Case &c, std::ostream *os)
{
    *os << c.name;
}

class ConnectionTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { obex_init(); }

    void SetUp() override
    {
        core_double().clear();
        calls().clear();
        walk_budget() = 1000;
        name = gensym(::testing::UnitTest::GetInstance()->current_test_info()->name());
    }

    void TearDown() override
    {
        for (object *x : made)
            object_free(x);
    }

    // A client of this test, registered under its name for the server class "conn_server"; freed at
    // the end of the test unless it frees itself.
    Client *new_client(ClientKind kind = ClientKind::full)
    {
        auto *x = static_cast<Client *>(object_alloc(client_class(kind)));
        x->connection = name;
        if (kind != ClientKind::leaver)
            made.push_back(&x->ob);
        return x;
    }

    void *join(Client *x, const char *server_class = "conn_server")
    {
        return connection_client(x, name, gensym(server_class), client_next);
    }

    object *server(bool other_class = false)
    {
        object *x = new_server(other_class);
        made.push_back(x);
        return x;
    }

    // A server of the class "conn_server" registered under this test's name.
    object *serving()
    {
        object *x = server();
        connection_server(x, name);
        return x;
    }

    // A new client registered under this test's name.
    Client *joined(ClientKind kind = ClientKind::full)
    {
        Client *x = new_client(kind);
        join(x);
        return x;
    }

    // The value bound to the connection symbol of a name.
    static void *bound(const std::string &text)
    {
        return std::atomic_ref<void *>(gensym((text + ".connect").c_str())->thing).load();
    }
    void *bound() const { return bound(name->name); }

    // The clients that received the selector, in order.
    static std::vector<void *> receivers(const std::string &selector)
    {
        std::vector<void *> found;
        for (const Call &call : calls())
            if (call.selector == selector)
                found.push_back(call.client);
        return found;
    }

    void ping(void *from, void *argument = nullptr) { connection_send(from, name, gensym("ping"), argument); }

    symbol *name = nullptr;
    std::vector<object *> made;
};

// A connection test run once for each of a table of cases.
template <NamedCase Case>
class ConnectionCaseTest : public ConnectionTest, public ::testing::WithParamInterface<Case> {};

}  // namespace vorl::test
