// loopback_port.cpp: binding to port 0 of the loopback address and reading back what was given.
#include "support/platform/loopback_port.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace vorl::test {

long loopback_udp_port(int *kept)
{
    const int fd = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    sockaddr_in local{};
    local.sin_family = AF_INET;
    local.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof local;
    if (fd < 0 || bind(fd, reinterpret_cast<sockaddr *>(&local), sizeof local) != 0 ||
        getsockname(fd, reinterpret_cast<sockaddr *>(&local), &size) != 0)
        ADD_FAILURE() << "no UDP port on 127.0.0.1";
    if (kept)
        *kept = fd;
    else if (fd >= 0)
        close(fd);
    return ntohs(local.sin_port);
}

}  // namespace vorl::test
