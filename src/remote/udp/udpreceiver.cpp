// udpreceiver.cpp: the UDP receiver. Its thread waits on the socket and on a wake-up descriptor; a
// datagram goes to the clients under the clients' lock, so that a client that has left (its
// "removeclient" returned) is never called again. The table of receivers by port makes a second
// receiver on a port the first one.
#include "remote/udp/udpreceiver.h"

#include <arpa/inet.h>
#include <poll.h>
#include <pthread.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "kernel/base/method_cast.h"
#include "remote/udp/syssock.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/obex.h"
#include "vorl/post.h"
#include "vorl/symbol.h"

// Receives datagrams on one thread per running receiver and hands each to the listed clients.
// Making a receiver looks its port up in the shared table, and a new one opens its socket and
// starts its thread through receiver_netset. stop ends that thread and closes the socket but keeps
// the clients, so netset can start it again. The table and the bind address share one lock, while
// each receiver's client list has its own. Removing the last client frees the receiver.
constexpr size_t kReceiveBuffer = 65536;

struct udpreceiver_state {
    int socket = -1;
    // An event descriptor that lives as long as the state, across stops and restarts; writing to
    // it makes the thread's poll return.
    int wake = -1;
    // True from a successful bind until stop; the receiving thread does not look at it.
    bool running = false;
    std::mutex lock;  // the clients
    std::vector<_udpclient *> clients;
    // 65536 bytes exceed the largest UDP datagram, whose length field has 16 bits, so none is cut
    // short.
    std::vector<char> buffer = std::vector<char>(kReceiveBuffer);
    sockaddr_in local{};
    sockaddr_in sender{};
    std::thread thread;
};

namespace {

vorlclass *g_receiver_class = nullptr;

struct Receivers {
    // Guards both the table and the bind address.
    std::mutex lock;
    std::map<long, _udpreceiver *> by_port;
    std::string bind_address = "127.0.0.1";
};

Receivers &receivers()
{
    static Receivers made;
    return made;
}

void receive_loop(_udpreceiver *x)
{
    pthread_setname_np(pthread_self(), "udpreceiver");
    udpreceiver_state *state = x->state;
    pollfd waits[2] = {{state->socket, POLLIN, 0}, {state->wake, POLLIN, 0}};
    for (;;) {
        // There is no timeout, so an idle thread sleeps until a datagram or the wake-up arrives;
        // an interrupted poll is simply repeated.
        if (poll(waits, 2, -1) < 0)
            continue;
        // The wake-up is tested before the socket, so a stop is not held up by datagrams still
        // queued.
        if (waits[1].revents)
            return;
        const ssize_t length = syssock_recvfrom(state->socket, state->buffer.data(), state->buffer.size(), 0, &state->sender);
        if (length < 0)
            continue;
        // The buffer is made to fit, so the copy normally does not grow it. An empty datagram is
        // delivered too, with length 0 and a null buffer.
        _udpdatagram *datagram = udpdatagram_new(length);
        if (!datagram)
            continue;
        udpdatagram_copyto(datagram, state->buffer.data(), static_cast<long>(length));
        {
            // The callbacks run with this lock held, and the mutex is not recursive: a callback
            // must not add or remove clients on the same receiver, and a slow one delays other
            // threads that do.
            const std::lock_guard held(state->lock);
            for (_udpclient *client : state->clients)
                client->callback(client->client, datagram);
        }
        object_release(&datagram->ob);
    }
}

// Does nothing when the receiver is not running, so shutdown followed by free is fine. It waits
// for the thread, and must therefore not be called from a client's callback.
void stop(_udpreceiver *x)
{
    udpreceiver_state *state = x->state;
    if (!state->running)
        return;
    state->running = false;
    // An event descriptor takes its count as exactly 8 bytes.
    const uint64_t one = 1;
    if (write(state->wake, &one, sizeof one) != sizeof one)
        object_error(&x->ob, "cannot stop the receiving thread");
    state->thread.join();
    // Reading sets the count back to 0. Otherwise a thread started by a later netset would find
    // the descriptor readable and return at once.
    uint64_t drained = 0;
    if (read(state->wake, &drained, sizeof drained) < 0)
        drained = 0;
    // The socket is closed only after the join, so the thread cannot be polling a descriptor
    // number that has been reused.
    syssock_close(state->socket);
    state->socket = -1;
}

// Returns 1 when the receiver runs, including when it already did, -1 without a socket and -2 when
// the bind fails. After a failure running is still false, so the call can be repeated.
long receiver_netset(_udpreceiver *x)
{
    udpreceiver_state *state = x->state;
    if (state->running)
        return 1;
    syssock_setfamily(&state->local, AF_INET);
    syssock_setport(&state->local, syssock_htons(static_cast<uint16_t>(x->port)));
    {
        Receivers &all = receivers();
        const std::lock_guard held(all.lock);
        // inet_pton accepts only dotted numbers: a text such as "localhost" fails here and the
        // loopback address is used instead.
        if (inet_pton(AF_INET, all.bind_address.c_str(), &state->local.sin_addr) != 1)
            syssock_setip(&state->local, syssock_htonl(INADDR_LOOPBACK));
    }
    state->socket = syssock_socket(AF_INET, SOCK_DGRAM, 0);
    if (state->socket < 0) {
        object_error(&x->ob, "socket method unsuccessful");
        return -1;
    }
    // The option has to be set before the bind to have an effect on it.
    syssock_reuseaddr(state->socket);
    if (!x->quiet)
        object_post(&x->ob, "binding to port %ld", x->port);
    if (syssock_bind(state->socket, &state->local) != 0) {
        object_error(&x->ob, "bind to port %ld unsuccessful.", x->port);
        object_post(&x->ob, "there is probably something already bound to this port.");
        syssock_close(state->socket);
        state->socket = -1;
        return -2;
    }
    state->running = true;
    state->thread = std::thread(receive_loop, x);
    return 1;
}

void *receiver_new(long port, long quiet)
{
    // The port is later narrowed to 16 bits, where 65536 would become 0, which bind takes as a
    // request for any free port.
    if (!g_receiver_class || port <= 0 || port > 65535)
        return nullptr;
    Receivers &all = receivers();
    {
        const std::lock_guard held(all.lock);
        if (auto found = all.by_port.find(port); found != all.by_port.end())
            return found->second;
    }
    auto *x = static_cast<_udpreceiver *>(object_alloc(g_receiver_class));
    if (!x)
        return nullptr;
    x->port = port;
    x->quiet = quiet ? 1 : 0;
    x->state = new udpreceiver_state;
    x->state->wake = eventfd(0, EFD_CLOEXEC);
    // The result is not checked: a receiver that could not bind is still listed and returned, and
    // can be started later with netset.
    receiver_netset(x);
    const std::lock_guard held(all.lock);
    all.by_port[port] = x;
    return x;
}

void receiver_free(_udpreceiver *x)
{
    {
        Receivers &all = receivers();
        const std::lock_guard held(all.lock);
        // The entry is erased only if it is this receiver, and before the teardown, so that a
        // lookup no longer finds an object being freed.
        if (auto found = all.by_port.find(x->port); found != all.by_port.end() && found->second == x)
            all.by_port.erase(found);
    }
    if (!x->state)
        return;
    // The thread must have ended before the records and the state it uses go; after this the list
    // needs no lock.
    stop(x);
    for (_udpclient *client : x->state->clients)
        object_free(&client->ob);
    close(x->state->wake);
    delete x->state;
    x->state = nullptr;
}

// A client already listed keeps its one record: it is handed each datagram once.
long receiver_addclient(_udpreceiver *x, object *client, method callback)
{
    if (!client || !callback)
        return -1;
    const std::lock_guard held(x->state->lock);
    auto &clients = x->state->clients;
    // Only the client object is compared, so adding it again with another callback keeps the first
    // callback.
    const auto known = std::find_if(clients.begin(), clients.end(), [&](_udpclient *c) { return c->client == client; });
    // The result is the record's position in the list, which can shift when an earlier client is
    // removed.
    if (known != clients.end())
        return known - clients.begin();
    _udpclient *record = udpclient_new(client, vorl::as_fn<udpclient_callback>(callback));
    if (!record)
        return -1;
    clients.push_back(record);
    return static_cast<long>(clients.size()) - 1;
}

long receiver_removeclient(_udpreceiver *x, object *client)
{
    bool last = false;
    {
        // Taking the lock waits out a delivery in progress, so the record is not freed while the
        // thread is using it.
        const std::lock_guard held(x->state->lock);
        auto &clients = x->state->clients;
        const auto found = std::find_if(clients.begin(), clients.end(), [&](_udpclient *c) { return c->client == client; });
        if (found != clients.end()) {
            object_free(&(*found)->ob);
            clients.erase(found);
        }
        last = clients.empty();
    }
    // The free comes after the lock is released: it joins the thread, which may need that lock to
    // finish a delivery, and it destroys the mutex itself. The caller must not use the receiver
    // after removing its last client.
    if (last)
        object_free(&x->ob);
    return 0;
}

void receiver_shutdown(_udpreceiver *x) { stop(x); }

vorlclass *make_receiver_class()
{
    using vorl::as_method;
    vorlclass *c = class_new("udpreceiver", as_method(receiver_new), as_method(receiver_free), sizeof(_udpreceiver),
                             nullptr, AT_DIRECT, 0);
    class_addmethod(c, as_method(receiver_addclient), "addclient", AT_DIRECT, 0);
    class_addmethod(c, as_method(receiver_removeclient), "removeclient", AT_DIRECT, 0);
    class_addmethod(c, as_method(receiver_shutdown), "shutdown", AT_DIRECT, 0);
    class_addmethod(c, as_method(receiver_netset), "netset", AT_DIRECT, 0);
    class_register(_common_symbols->s_nobox, c);
    return c;
}

}  // namespace

void udpreceiver_initclass()
{
    static vorlclass *const made = make_receiver_class();
    g_receiver_class = made;
}

// Counts the receivers in the table, including those stopped or never bound.
long udpreceiver_count()
{
    Receivers &all = receivers();
    const std::lock_guard held(all.lock);
    return static_cast<long>(all.by_port.size());
}

// Takes effect at the next netset; receivers already bound keep their address. Null or empty text
// restores the loopback address.
void udpreceiver_setbindaddress(const char *numeric_address)
{
    Receivers &all = receivers();
    const std::lock_guard held(all.lock);
    all.bind_address = numeric_address && *numeric_address ? numeric_address : "127.0.0.1";
}

std::string udpreceiver_bindaddress()
{
    Receivers &all = receivers();
    const std::lock_guard held(all.lock);
    // The copy is made while the lock is held, so a later change does not touch the caller's
    // string.
    return all.bind_address;
}
