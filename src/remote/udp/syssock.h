// syssock.h: the thin layer over the operating system's socket calls that the UDP classes use, one
// call each, so that they read the same on every system.
#pragma once

#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/types.h>

// Makes the process ignore the broken-pipe signal (once), so that writing to a closed peer gives an
// error instead of ending the process.
void syssock_init();
// A socket that is closed on exec; -1 on failure.
int syssock_socket(int domain, int type, int protocol);
int syssock_setsockopt(int fd, int level, int name, const void *value, socklen_t size);
// Binds a 16-byte IPv4 address.
int syssock_bind(int fd, const sockaddr_in *address);
uint16_t syssock_htons(uint16_t value);
uint32_t syssock_htonl(uint32_t value);
ssize_t syssock_recvfrom(int fd, void *buffer, size_t size, int flags, sockaddr_in *from);
ssize_t syssock_sendto(int fd, const void *bytes, size_t count, int flags, const sockaddr_in *to);
// Shuts the socket down both ways, then closes it.
int syssock_close(int fd);
// Lets several sockets bind the port (SO_REUSEPORT).
int syssock_reuseaddr(int fd);
// The first IPv4 address the name resolves to, written into the address: 0, or -1 when there is none.
int syssock_gethostbyname(const char *name, sockaddr_in *address);
// Sets the family and zeroes the address's padding.
void syssock_setfamily(sockaddr_in *address, int family);
void syssock_setip(sockaddr_in *address, uint32_t ip_network_order);
void syssock_setport(sockaddr_in *address, uint16_t port_network_order);
