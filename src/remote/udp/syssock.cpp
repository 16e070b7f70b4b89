// syssock.cpp: the socket calls, over POSIX. Names resolve through getaddrinfo, IPv4 only.
#include "remote/udp/syssock.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <signal.h>
#include <unistd.h>

#include <cstring>
#include <mutex>

// Wraps the POSIX socket calls with the address type fixed to sockaddr_in, so callers need no
// casts and no address sizes. Apart from a once-flag it keeps no state: a caller owns the
// descriptor it gets and gives it back through syssock_close. An address is filled in steps,
// family, IP and port, with the last two already in network byte order, before it is bound or sent
// to.
void syssock_init()
{
    static std::once_flag once;
    std::call_once(once, [] { signal(SIGPIPE, SIG_IGN); });
}

int syssock_socket(int domain, int type, int protocol) { return socket(domain, type | SOCK_CLOEXEC, protocol); }

int syssock_setsockopt(int fd, int level, int name, const void *value, socklen_t size)
{
    return setsockopt(fd, level, name, value, size);
}

int syssock_bind(int fd, const sockaddr_in *address)
{
    return bind(fd, reinterpret_cast<const sockaddr *>(address), sizeof *address);
}

uint16_t syssock_htons(uint16_t value) { return htons(value); }
uint32_t syssock_htonl(uint32_t value) { return htonl(value); }

ssize_t syssock_recvfrom(int fd, void *buffer, size_t size, int flags, sockaddr_in *from)
{
    // recvfrom reads this as the room available and overwrites it, so it must be set before each
    // call.
    socklen_t length = sizeof *from;
    return recvfrom(fd, buffer, size, flags, reinterpret_cast<sockaddr *>(from), &length);
}

ssize_t syssock_sendto(int fd, const void *bytes, size_t count, int flags, const sockaddr_in *to)
{
    return sendto(fd, bytes, count, flags, reinterpret_cast<const sockaddr *>(to), sizeof *to);
}

int syssock_close(int fd)
{
    // The result of shutdown is ignored, so a socket that was not connected is still closed and
    // the caller sees only close's result.
    shutdown(fd, SHUT_RDWR);
    return close(fd);
}

int syssock_reuseaddr(int fd)
{
    const int on = 1;
    return setsockopt(fd, SOL_SOCKET, SO_REUSEPORT, &on, sizeof on);
}

int syssock_gethostbyname(const char *name, sockaddr_in *address)
{
    addrinfo hints{};
    hints.ai_family = AF_INET;
    // Naming one socket type keeps getaddrinfo from listing the same address once per type.
    hints.ai_socktype = SOCK_DGRAM;
    addrinfo *found = nullptr;
    if (!name || getaddrinfo(name, nullptr, &hints, &found) != 0 || !found)
        return -1;
    // Only the IP is copied, so the family and port the caller has set stay as they were.
    address->sin_addr = reinterpret_cast<const sockaddr_in *>(found->ai_addr)->sin_addr;
    freeaddrinfo(found);
    return 0;
}

void syssock_setfamily(sockaddr_in *address, int family)
{
    std::memset(address->sin_zero, 0, sizeof address->sin_zero);
    address->sin_family = static_cast<sa_family_t>(family);
}

void syssock_setip(sockaddr_in *address, uint32_t ip_network_order) { address->sin_addr.s_addr = ip_network_order; }
void syssock_setport(sockaddr_in *address, uint16_t port_network_order) { address->sin_port = port_network_order; }
