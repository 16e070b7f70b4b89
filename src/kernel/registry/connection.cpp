// connection.cpp: in-process connections: the class "connection", servers and clients meeting
// at a connection, registering, sending to every client and leaving. The client list lives in the clients
// themselves and is walked with the walker the clients gave.
#include <atomic>
#include <cstddef>
#include <cstdio>

#include "kernel/base/method_cast.h"
#include "kernel/containers/hashtab_internal.h"
#include "kernel/registry/connection_internal.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/message.h"
#include "vorl/post.h"
#include "vorl/symbol.h"

// The class "connection", making and freeing connection objects, and finding
// the connection bound to a name. The binding is the connection symbol's thing, which other threads
// may read, so it is read and written atomically although a connection itself is used from one
// thread.
using vorl::connection::record;

static_assert(offsetof(record, name) == 2 * sizeof(void *), "the fields follow the two-word header");

namespace {

vorlclass *connection_class()
{
    static vorlclass *const c = [] {
        vorlclass *made = class_new("connection", vorl::as_method(connection_new), vorl::as_method(connection_free),
                                    sizeof(record), nullptr, 0);
        if (made) {
            made->small_header = 1;
            class_register(_common_symbols->s_nobox, made);
        }
        return made;
    }();
    return c;
}

std::atomic_ref<void *> bound_value(symbol *s) { return std::atomic_ref<void *>(s->thing); }

// The name's text cut to 247 characters, then ".connect": at most 255 characters.
symbol *connection_symbol(symbol *name)
{
    char text[256];
    std::snprintf(text, sizeof text, "%.247s.connect", name->name);
    return gensym(text);
}

}  // namespace

void *connection_new(symbol *name)
{
    if (!name)
        return nullptr;
    auto *x = static_cast<record *>(object_alloc(connection_class()));
    if (!x)
        return nullptr;
    x->name = name;
    bound_value(name).store(x, std::memory_order_release);
    return x;
}

void connection_free(void *x)
{
    // A symbol bound to something else since is left as it is.
    void *bound = x;
    if (auto *c = static_cast<record *>(x); c && c->name)
        bound_value(c->name).compare_exchange_strong(bound, nullptr, std::memory_order_relaxed);
}

namespace vorl::connection {

record *find(symbol *name, bool make)
{
    vorlclass *c = connection_class();
    symbol *s = connection_symbol(name);
    if (!s)
        return nullptr;
    void *thing = bound_value(s).load(std::memory_order_acquire);
    if (vorl::hashtab::is_object(thing) && object_class(thing) == c)
        return static_cast<record *>(thing);
    return make ? static_cast<record *>(connection_new(s)) : nullptr;
}

}  // namespace vorl::connection

// Servers and clients meeting at a connection: registering, sending to every client
// and leaving. The client list lives in the clients themselves and is walked with the walker the
// clients gave.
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
