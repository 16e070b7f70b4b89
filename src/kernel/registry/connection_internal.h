// connection_internal.h: the connection record and finding the connection that a name stands for,
// shared by the class's own file and the server and client functions.
#pragma once

#include <cstdint>

#include "vorl/connection.h"
#include "vorl/object.h"

namespace vorl::connection {

// A connection: the two-word header of its small-header class, then its own fields.
struct record {
    messlist *method_ptr;
    int64_t magic;
    symbol *name;                // the connection symbol it is bound to (the name and ".connect")
    void *server;                // or null
    void *first_client;          // or null; the rest are reached through next_fn
    connection_next_fn next_fn;  // the walker given by the most recent client, or null
};

// The connection bound to the symbol of name and ".connect", or null. With make, a connection is made
// when there is none, replacing whatever else the symbol was bound to; null when it cannot be made.
record *find(symbol *name, bool make);

}  // namespace vorl::connection
