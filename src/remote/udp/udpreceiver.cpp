// udpreceiver.cpp: the UDP receiver. Its thread waits on the socket and on a wake-up descriptor; a
// datagram goes to the clients under the clients' lock, so that a client that has left (its
// "removeclient" returned) is never called again. The table of receivers by port makes a second
// receiver on a port the first one.
#include "remote/udp/udpreceiver.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "kernel/base/method_cast.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/post.h"
#include "vorl/symbol.h"

struct udpreceiver_state {
    int socket = -1;
    int wake = -1;
    std::mutex lock;
    std::vector<std::pair<object *, udpreceiver_datagram_fn>> clients;
    std::thread thread;
};

namespace {

vorlclass *g_class = nullptr;

struct Receivers {
    std::mutex lock;
    std::map<long, _udpreceiver *> by_port;
    std::string bind_address;
};

Receivers &receivers()
{
    static Receivers made;
    return made;
}

int bound_socket(long port, const std::string &address)
{
    sockaddr_in local{};
    local.sin_family = AF_INET;
    local.sin_port = htons(static_cast<uint16_t>(port));
    local.sin_addr.s_addr = htonl(INADDR_ANY);
    if (!address.empty() && inet_pton(AF_INET, address.c_str(), &local.sin_addr) != 1)
        return -1;
    const int fd = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return -1;
    if (bind(fd, reinterpret_cast<sockaddr *>(&local), sizeof local) != 0) {
        close(fd);
        return -1;
    }
    return fd;
}

void receive_loop(udpreceiver_state *state)
{
    std::vector<char> buffer(65536);
    pollfd waits[2] = {{state->socket, POLLIN, 0}, {state->wake, POLLIN, 0}};
    for (;;) {
        if (poll(waits, 2, -1) < 0)
            continue;
        if (waits[1].revents)
            return;
        const ssize_t length = recv(state->socket, buffer.data(), buffer.size(), 0);
        if (length < 0)
            continue;
        const std::lock_guard held(state->lock);
        for (const auto &[client, fn] : state->clients)
            fn(client, buffer.data(), static_cast<long>(length));
    }
}

void *udpreceiver_new(long port, long)
{
    if (!g_class || port <= 0 || port > 65535)
        return nullptr;
    Receivers &all = receivers();
    const std::lock_guard held(all.lock);
    if (auto found = all.by_port.find(port); found != all.by_port.end())
        return found->second;
    const int fd = bound_socket(port, all.bind_address);
    if (fd < 0) {
        error("udpreceiver: cannot receive on port %ld", port);
        return nullptr;
    }
    auto *x = static_cast<_udpreceiver *>(object_alloc(g_class));
    if (!x) {
        close(fd);
        return nullptr;
    }
    x->port = port;
    x->state = new udpreceiver_state;
    x->state->socket = fd;
    x->state->wake = eventfd(0, EFD_CLOEXEC);
    x->state->thread = std::thread(receive_loop, x->state);
    all.by_port[port] = x;
    return x;
}

void udpreceiver_free(_udpreceiver *x)
{
    {
        Receivers &all = receivers();
        const std::lock_guard held(all.lock);
        all.by_port.erase(x->port);
    }
    udpreceiver_state *state = std::exchange(x->state, nullptr);
    if (!state)
        return;
    const uint64_t one = 1;
    if (write(state->wake, &one, sizeof one) != sizeof one)
        error("udpreceiver: cannot stop the receiving thread");
    state->thread.join();
    close(state->socket);
    close(state->wake);
    delete state;
}

void udpreceiver_addclient(_udpreceiver *x, object *client, method fn)
{
    if (!client || !fn)
        return;
    const std::lock_guard held(x->state->lock);
    auto &clients = x->state->clients;
    const bool known = std::any_of(clients.begin(), clients.end(), [&](const auto &c) { return c.first == client; });
    if (!known)
        clients.emplace_back(client, vorl::as_fn<udpreceiver_datagram_fn>(fn));
}

void udpreceiver_removeclient(_udpreceiver *x, object *client)
{
    bool last = false;
    {
        const std::lock_guard held(x->state->lock);
        auto &clients = x->state->clients;
        std::erase_if(clients, [&](const auto &c) { return c.first == client; });
        last = clients.empty();
    }
    if (last)
        object_free(x);
}

vorlclass *make_class()
{
    vorlclass *c = class_new("udpreceiver", vorl::as_method(udpreceiver_new), vorl::as_method(udpreceiver_free),
                             sizeof(_udpreceiver), nullptr, AT_DIRECT, 0);
    class_addmethod(c, vorl::as_method(udpreceiver_addclient), "addclient", AT_DIRECT, 0);
    class_addmethod(c, vorl::as_method(udpreceiver_removeclient), "removeclient", AT_DIRECT, 0);
    class_register(_common_symbols->s_nobox, c);
    return c;
}

}  // namespace

void udpreceiver_initclass()
{
    static vorlclass *const made = make_class();
    g_class = made;
}

long udpreceiver_count()
{
    Receivers &all = receivers();
    const std::lock_guard held(all.lock);
    return static_cast<long>(all.by_port.size());
}

void udpreceiver_setbindaddress(const char *numeric_address)
{
    Receivers &all = receivers();
    const std::lock_guard held(all.lock);
    all.bind_address = numeric_address ? numeric_address : "";
}
