// udpsender.h: a patcher's UDP sender (class "udpsender" in "nobox", made with its owner, a host symbol
// and a port): datagrams queued from any thread ("enqueue_dgram", which hands the datagram over) go out
// on the sender's own thread, oldest first, to the first IPv4 address of the host. A full queue drops
// instead of waiting. "setport", "sethost" and "setmaxqueuesize" restart the thread toward the new
// destination; "setmaxpacketsize" (at most 65,536) sizes the socket's send buffer before the next
// datagram. A host that does not resolve makes no sender.
#pragma once

#include <netinet/in.h>

#include "remote/udp/udpdatagram.h"
#include "vorl/object.h"

struct udpsender_state;

struct _udpsender {
    object ob;
    object *owner;  // speaks for the sender's errors
    int socket;
    sockaddr_in destination;
    long port;
    symbol *host;
    long dropped;         // datagrams dropped since the last restart
    long maxqueuesize;    // 512 in a new sender
    long maxpacketsize;   // 5,096 in a new sender
    udpsender_state *state;
};

void udpsender_initclass();
// The send buffer the thread sets for a maximum packet size: twice the size, at least 512 bytes, and
// 65,536 bytes from 32,768 on.
int udpsender_sendbuffersize(long maxpacketsize);
