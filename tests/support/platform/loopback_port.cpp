// loopback_port.cpp: binding to port 0 of the loopback address and reading back what was given.
#include "support/platform/loopback_port.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace vorl::test {
namespace {

// Binds a socket to port 0 of the loopback address, so that the system picks a free port, and
// reads the choice back with getsockname. A failure is recorded in the running test without
// leaving the function: after a failed bind the result is 0.
long loopback_port(int type, const char *kind, int *kept)
{
    const int fd = socket(AF_INET, type | SOCK_CLOEXEC, 0);
    sockaddr_in local{};
    local.sin_family = AF_INET;
    local.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof local;
    if (fd < 0 || bind(fd, reinterpret_cast<sockaddr *>(&local), sizeof local) != 0 ||
        getsockname(fd, reinterpret_cast<sockaddr *>(&local), &size) != 0)
        ADD_FAILURE() << "no " << kind << " port on 127.0.0.1";
    // With kept given, the caller owns the descriptor and must close it; it is -1 when no socket
    // could be made.
    if (kept)
        *kept = fd;
    else if (fd >= 0)
        close(fd);
    return ntohs(local.sin_port);
}

}  // namespace

long loopback_udp_port(int *kept) { return loopback_port(SOCK_DGRAM, "UDP", kept); }
long loopback_tcp_port(int *kept) { return loopback_port(SOCK_STREAM, "TCP", kept); }

}  // namespace vorl::test
