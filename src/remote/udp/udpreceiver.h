// udpreceiver.h: the UDP receiver of a port (class "udpreceiver" in "nobox", made with the port and 1).
// There is at most one receiver per port: making one for a port that has one gives that one. Its
// thread receives on the port and hands each datagram to every client's function ("addclient" client,
// function; "removeclient" client). The receiver frees itself when its last client leaves.
#pragma once

#include "vorl/object.h"

// How a client is handed a datagram, on the receiver's thread.
using udpreceiver_datagram_fn = void (*)(object *client, const char *bytes, long length);

struct udpreceiver_state;

struct _udpreceiver {
    object ob;
    long port;
    udpreceiver_state *state;
};

// Registers the class "udpreceiver" in "nobox", once.
void udpreceiver_initclass();
// The number of receivers in existence.
long udpreceiver_count();
// The local address receivers bind to from now on: every address by default; tests keep to "127.0.0.1".
void udpreceiver_setbindaddress(const char *numeric_address);
