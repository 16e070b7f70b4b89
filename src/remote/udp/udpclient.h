// udpclient.h: a receiver's client record (class "udpclient" in "nobox", made with the client object
// and its callback): who is handed each datagram, and how.
#pragma once

#include "remote/udp/udpdatagram.h"

// How a client is handed a datagram, on the receiver's thread. The receiver releases the datagram
// after its clients: a client that keeps it retains it (object_retain).
using udpclient_callback = void (*)(object *client, _udpdatagram *datagram);

struct _udpclient {
    object ob;
    object *client;
    udpclient_callback callback;
};

void udpclient_initclass();
_udpclient *udpclient_new(object *client, udpclient_callback callback);
