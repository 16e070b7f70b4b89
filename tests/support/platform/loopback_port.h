// loopback_port.h: a UDP or TCP port of 127.0.0.1 that the system picks, for tests that talk to themselves or
// to a peer over the loopback interface.
#pragma once

namespace vorl::test {

// The port of a UDP socket bound to 127.0.0.1:0; the socket stays open in *kept when it is given (the
// port stays taken), else it is closed (the port is free a moment later). Fails the test when no
// port can be had.
long loopback_udp_port(int *kept = nullptr);
long loopback_tcp_port(int *kept = nullptr);

}  // namespace vorl::test
