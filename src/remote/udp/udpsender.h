// udpsender.h: a patcher's UDP sender (class "udpsender" in "nobox", made with its owner, a host symbol
// and a port): a datagram socket connected to that destination for the owner's OSC output. Freeing it
// stops sending.
#pragma once

#include "vorl/object.h"

struct _udpsender {
    object ob;
    object *owner;
    symbol *host;
    long port;
    int socket;  // -1 when the destination could not be resolved
};

// Registers the class "udpsender" in "nobox", once.
void udpsender_initclass();
