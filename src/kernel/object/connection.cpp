// connection.cpp: servers and clients meeting at a connection: registering, sending to every client
// and leaving. The client list lives in the clients themselves and is walked with the walker the
// clients gave.
#include "kernel/object/connection_internal.h"
#include "vorl/message.h"
#include "vorl/post.h"
#include "vorl/symbol.h"

using vorl::connection::find;
using vorl::connection::record;

namespace {

symbol *newserver_symbol()
{
    static symbol *const s = gensym("newserver");
    return s;
}

symbol *freeserver_symbol()
{
    static symbol *const s = gensym("freeserver");
    return s;
}

// The named connection for a caller given its name and whatever else it needs (else reported), or
// null; with make, made when missing.
record *connection_for(const char *caller, symbol *name, bool others_given, bool make)
{
    if (!name || !others_given) {
        object_error(nullptr, "%s: missing argument", caller);
        return nullptr;
    }
    return find(name, make);
}

// Calls every client's method selector with (client, server, argument), in list order; a client
// without it is reported by getfn and skipped. Each follower is read before its client is called, so
// that a client may leave the connection, and be freed, from inside the call.
void tell_clients(const record &c, symbol *selector, void *server, void *argument)
{
    const connection_next_fn next_fn = c.next_fn;
    if (!next_fn)
        return;
    void **link = nullptr;
    for (void *client = c.first_client; client;) {
        void *follower = next_fn(client, &link);
        getfn(client, selector)(client, server, argument);
        client = follower;
    }
}

// The link that holds client (the first-client field or the follower field of the client before it);
// for a client not in the list, the link at its end, which holds null.
void **link_to(record &c, void *client)
{
    void **link = &c.first_client;
    while (*link && *link != client)
        c.next_fn(*link, &link);
    return link;
}

// Appends the client unless it is listed already: a second link to it would close the list into a
// ring. Its own follower field is cleared, as it may still name the follower it had before it left.
void append_client(record &c, void *client)
{
    void **link = link_to(c, client);
    if (*link)
        return;
    *link = client;
    c.next_fn(client, &link);
    *link = nullptr;
}

// Unlinks a listed client. Only listed objects are handed to the walker, which reads them with the
// clients' layout.
void remove_client(record &c, void *client)
{
    if (!c.next_fn)
        return;
    void **link = link_to(c, client);
    if (!*link)
        return;
    void **follower_link = nullptr;
    *link = c.next_fn(client, &follower_link);
}

}  // namespace

void connection_server(void *server, symbol *name)
{
    record *c = connection_for("connection_server", name, server != nullptr, true);
    if (!c)
        return;
    // The connection is up to date before any client is called, since a client may use it from there.
    void *previous = c->server;
    c->server = server;
    if (previous)
        tell_clients(*c, freeserver_symbol(), previous, nullptr);
    tell_clients(*c, newserver_symbol(), server, nullptr);
}

void *connection_client(void *client, symbol *name, symbol *class_name, connection_next_fn next_fn)
{
    record *c = connection_for("connection_client", name, client && next_fn, true);
    if (!c)
        return nullptr;
    if (c->server && object_classname(c->server) != class_name)
        return reinterpret_cast<void *>(-1);
    c->next_fn = next_fn;
    append_client(*c, client);
    return c->server;
}

void connection_send(void *server, symbol *name, symbol *selector, void *argument)
{
    record *c = connection_for("connection_send", name, server && selector, false);
    if (c && c->server == server)
        tell_clients(*c, selector, server, argument);
}

void connection_delete(void *obj, symbol *name)
{
    record *c = connection_for("connection_delete", name, obj != nullptr, false);
    if (!c)
        return;
    if (obj != c->server) {
        remove_client(*c, obj);
    } else if (c->first_client) {
        c->server = nullptr;
        tell_clients(*c, freeserver_symbol(), obj, nullptr);
    } else {
        freeobject(reinterpret_cast<object *>(c));
    }
}
