/* notify.h: clients attached to registered objects (servers) hear the servers' notifications through
   their "notify" method: (client, the server's registered name, message, server, data). Clients may
   subscribe to a name before anything is registered under it. The kernel notifies "willfree" when an
   object's freeing begins and "free" when its registration ends.
   Implemented by the kernel layer. */
#ifndef VORL_NOTIFY_H
#define VORL_NOTIFY_H

#include "vorl/object.h"

VORL_BEGIN_C

/* Sends the message with the data to the object's clients (and to itself when it asked to be, and to
   the box that holds it): 0, or -1 for a null or invalid sender. */
vorl_err object_notify(void *x, symbol *message, void *data);
/* What one client is told. */
typedef struct notify_args {
    symbol *message;
    symbol *name;
    object *sender;
    void *data;
} notify_args;
/* Calls the client's notify method with the record: its answer, 0 when it has none. */
vorl_err object_obex_notify_fn(object *client, notify_args *args);

/* Attaches the client to the object registered under the name: that object, or null. Attaching an
   object to its own registration makes it hear its own notifications. */
object *object_attach(symbol *name_space, symbol *name, object *client);
/* 0, or -1 for a null client, no such registration, or a server that never had clients. */
vorl_err object_detach(symbol *name_space, symbol *name, object *client);
/* The same by the server's address: 0, or -1 when it is not registered (attaching reports it). */
vorl_err object_attach_byptr(object *client, object *server);
vorl_err object_detach_byptr(object *client, object *server);
/* Registers the server under a unique name in the namespace first when it is not registered yet. */
vorl_err object_attach_byptr_register(object *client, object *server, symbol *name_space);
/* The client's own list of the servers it is attached to. */
void object_attach_addserver(object *client, object *server);
void object_detach_removeserver(object *client, object *server);
/* Makes the object hear its own notifications (flag non-zero) or stop: 0, or -1 when it cannot have
   an extension store. */
vorl_err object_obex_autostimulate_set(object *x, long flag);

/* Subscribes the client to a name before or after something is registered under it; a class name
   (null or empty: any) filters later registrations. The server when attached at once, else null (also
   when the client already subscribes). */
object *object_subscribe(symbol *name_space, symbol *name, symbol *class_name, object *client);
/* 0, or -1 when the client does not subscribe to the name. */
vorl_err object_unsubscribe(symbol *name_space, symbol *name, symbol *class_name, object *client);

/* 1 when the object's class name is the symbol (a null or invalid object has the empty name); 0 for
   a null symbol. */
long object_classname_compare(void *x, symbol *name);

VORL_END_C

#endif
