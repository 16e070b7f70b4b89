/* connection.h: named meeting points inside the process between one server object and any number of
   client objects that do not know each other. Clients register under a name, a server announces
   itself under the same name, and the server then sends messages to every client. The connection is
   the object of the class "connection" bound to the symbol of the name followed by ".connect" (the
   name cut to 247 characters first), so nothing but the name is needed to meet.

   The clients are listed through themselves: each keeps a field holding the client that follows it,
   and hands over a walker that reaches that field. Clients answer "newserver" and "freeserver", each
   called with (client, server, 0), and every selector the server sends, called with (client, server,
   argument).

   No lock: a connection is used from one thread (the main thread in practice). A call missing its
   object or name is reported and does nothing.
   Implemented by the kernel layer. */
#ifndef VORL_CONNECTION_H
#define VORL_CONNECTION_H

#include "vorl/base.h"

VORL_BEGIN_C

/* The walker of a client list: answers the client that follows client (null at the end) and stores in
   *link the address of the field of client that holds that follower. */
typedef void *(*connection_next_fn)(void *client, void ***link);

/* A new connection bound to the connection symbol name (already ending in ".connect"), or null. */
void *connection_new(symbol *name);
/* The class's free function: unbinds the connection's symbol when it still names the connection. */
void connection_free(void *x);

/* Makes server the server of the named connection, made when missing: clients are told "freeserver"
   with the previous server, if any, then "newserver" with this one. */
void connection_server(void *server, symbol *name);
/* Registers client on the named connection, made when missing, and makes next_fn the walker of its
   list. Answers the current server, null when there is none yet, or (void *)-1 without registering
   when the server's class name is not class_name. A client already registered is not added twice. */
void *connection_client(void *client, symbol *name, symbol *class_name, connection_next_fn next_fn);
/* When server is the server of the named connection, calls the method selector of every client, in
   the order they registered, with (client, server, argument). A client without the method is
   reported and skipped. */
void connection_send(void *server, symbol *name, symbol *selector, void *argument);
/* Removes obj from the named connection. The server tells the clients "freeserver" and leaves, the
   connection staying for the next server; a server without clients frees the connection, unbinding
   its symbol. A client is unlinked from the list. */
void connection_delete(void *obj, symbol *name);

VORL_END_C

#endif
