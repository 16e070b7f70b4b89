// tcpconnection.h: the connection class "tcpconnection" in "nobox", which carries remote messages.
// It connects to and listens on local stream sockets in the per-user socket folder (or at a path of
// its own, with "wantsprefix" 0), and on TCP when given a host and port, or a port. A listener hands
// every accepted connection, a new "tcpconnection" the receiver owns, to its handler as
// "handleconnection", on a thread of its own per connection (at most 32 at once) unless
// "handleimmediate" is 1. TCP listeners bind 127.0.0.1. Driven by message name only: "connect",
// "disconnect", "startlistening", "stoplistening", "isconnected", "write", "read", "readline",
// "waitforclientdisconnect".
#pragma once

#include <string>

#include "vorl/object.h"

void tcpconnection_initclass();

namespace vorl::remote {

// The path of a socket name in the per-user socket folder.
std::string remote_socket_path(const std::string &name);

}  // namespace vorl::remote
