// udpreceiver.h: the UDP receiver of a port (class "udpreceiver" in "nobox", made with the port and a
// quiet flag). There is at most one receiver per port in the process: making one for a port that has
// one gives that one. Its thread ("udpreceiver") receives on the port and hands each datagram to
// every client ("addclient" client, callback: the index; "removeclient" client), in the order they
// were added; the receiver frees itself when its last client leaves. "shutdown" stops receiving,
// "netset" binds again (1 listening, -1 no socket, -2 the bind failed). A receiver whose bind failed
// stays the port's receiver, without thread, until a "netset" succeeds.
#pragma once

#include <string>

#include "remote/udp/udpclient.h"
#include "vorl/object.h"

struct udpreceiver_state;

struct _udpreceiver {
    object ob;
    long port;
    char quiet;  // 1: no "binding to port" post
    udpreceiver_state *state;
};

void udpreceiver_initclass();
// The number of receivers in existence.
long udpreceiver_count();
// The local address receivers bind to from now on: 127.0.0.1 by default, so that only programs of
// this machine reach a patcher's parameters; "0.0.0.0" (or any numeric address) widens it.
void udpreceiver_setbindaddress(const char *numeric_address);
// The address they bind to; the OSCQuery server binds to it too.
std::string udpreceiver_bindaddress();
