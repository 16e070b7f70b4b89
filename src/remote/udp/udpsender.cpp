// udpsender.cpp: the UDP sender. The destination is resolved once, when the sender is made; a host that
// does not resolve leaves the sender without a socket (and says so on the console), so that nothing is
// sent anywhere unintended.
#include "remote/udp/udpsender.h"

#include <netdb.h>
#include <sys/socket.h>
#include <unistd.h>

#include <string>

#include "kernel/base/method_cast.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/post.h"
#include "vorl/symbol.h"

namespace {

vorlclass *g_class = nullptr;

int connected_socket(const char *host, long port)
{
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_DGRAM;
    hints.ai_flags = AI_NUMERICSERV;
    addrinfo *found = nullptr;
    const std::string service = std::to_string(port);
    if (getaddrinfo(host, service.c_str(), &hints, &found) != 0 || !found)
        return -1;
    int fd = -1;
    for (addrinfo *at = found; at && fd < 0; at = at->ai_next) {
        fd = socket(at->ai_family, at->ai_socktype | SOCK_CLOEXEC, at->ai_protocol);
        if (fd >= 0 && connect(fd, at->ai_addr, at->ai_addrlen) != 0) {
            close(fd);
            fd = -1;
        }
    }
    freeaddrinfo(found);
    return fd;
}

void *udpsender_new(object *owner, symbol *host, long port)
{
    if (!g_class || !host || port <= 0 || port > 65535)
        return nullptr;
    auto *x = static_cast<_udpsender *>(object_alloc(g_class));
    if (!x)
        return nullptr;
    x->owner = owner;
    x->host = host;
    x->port = port;
    x->socket = connected_socket(host->name, port);
    if (x->socket < 0)
        object_error(&x->ob, "cannot send to %s:%ld", host->name, port);
    return x;
}

void udpsender_free(_udpsender *x)
{
    if (x->socket >= 0)
        close(x->socket);
}

vorlclass *make_class()
{
    vorlclass *c = class_new("udpsender", vorl::as_method(udpsender_new), vorl::as_method(udpsender_free),
                             sizeof(_udpsender), nullptr, AT_DIRECT, 0);
    class_register(_common_symbols->s_nobox, c);
    return c;
}

}  // namespace

void udpsender_initclass()
{
    static vorlclass *const made = make_class();
    g_class = made;
}
