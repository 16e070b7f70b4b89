// udpsender.cpp: the UDP sender, its queue and its thread. The queue's lock guards the queue and the
// running flag; the thread sleeps on the condition while there is nothing to send, so a stopped
// sender keeps what waits until it runs again. Drops are posted on the main thread, at most once a
// second, so that a flood of drops cannot flood the console as well.
#include "remote/udp/udpsender.h"

#include <pthread.h>

#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#include "kernel/base/method_cast.h"
#include "remote/udp/syssock.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/post.h"
#include "vorl/qelem.h"
#include "vorl/symbol.h"

// What the queuing threads and the sending thread share. The deque owns the datagrams in it:
// whoever takes one out must free it, and sender_free frees those left over.
struct udpsender_state {
    std::mutex lock;  // the queue, the running flag and the drop report
    std::condition_variable wake;
    std::deque<_udpdatagram *> queue;
    bool running = false;
    std::thread thread;
    std::chrono::steady_clock::time_point last_drop_post{};
};

namespace {

vorlclass *g_sender_class = nullptr;

constexpr long kLargestPacket = 65536;
constexpr auto kDropPostInterval = std::chrono::seconds(1);

// Errors are reported for the owner when there is one, else for the sender itself.
object *speaker(_udpsender *x) { return x->owner ? x->owner : &x->ob; }

// `applied` is the maximum packet size when the thread was started: a size set before the thread
// first runs is applied too.
void send_loop(_udpsender *x, long applied)
{
    pthread_setname_np(pthread_self(), "udpsender");
    udpsender_state *state = x->state;
    for (;;) {
        _udpdatagram *datagram = nullptr;
        {
            // The lock is held just to take one datagram. The send happens after this block, so a
            // slow socket does not hold up the threads that queue.
            std::unique_lock held(state->lock);
            state->wake.wait(held, [&] { return !state->running || !state->queue.empty(); });
            // Tested before the queue is touched, so a stop wins over waiting datagrams: they stay
            // queued for the next thread.
            if (!state->running)
                return;
            datagram = state->queue.front();
            state->queue.pop_front();
        }
        // The buffer is set from this thread between two sends, and just when the size has
        // changed. Going from 5096 to 8000 makes one call with 16000 bytes, then `applied` is 8000
        // and later datagrams skip the step.
        if (const long wanted = __atomic_load_n(&x->maxpacketsize, __ATOMIC_RELAXED); wanted != applied) {
            const int size = udpsender_sendbuffersize(wanted);
            syssock_setsockopt(x->socket, SOL_SOCKET, SO_SNDBUF, &size, sizeof size);
            applied = wanted;
        }
        // A datagram without bytes is not sent, but it is freed below like the others.
        if (datagram->buffer && datagram->length > 0)
            syssock_sendto(x->socket, datagram->buffer, static_cast<size_t>(datagram->length), 0, &x->destination);
        object_free(&datagram->ob);
    }
}

// Ends the thread and waits for it, including a send in progress. After this returns, the socket
// can be closed and the queue handled without the thread using either.
void stop_thread(_udpsender *x)
{
    udpsender_state *state = x->state;
    {
        // Changing the flag under the lock keeps the thread from missing the wake-up between
        // testing its condition and falling asleep.
        const std::lock_guard held(state->lock);
        state->running = false;
    }
    state->wake.notify_all();
    // Not joinable when no thread was started or it was joined already, so stopping twice does no
    // harm. Joining also matters for the restart: assigning to a std::thread that is still
    // joinable ends the process.
    if (state->thread.joinable())
        state->thread.join();
}

// Read by the sending thread before each datagram.
long sender_getmaxpacketsize(_udpsender *x) { return __atomic_load_n(&x->maxpacketsize, __ATOMIC_RELAXED); }

// Stops the thread first: a running thread is never replaced.
long sender_netset(_udpsender *x)
{
    stop_thread(x);
    // Closed after the join, since the old thread sends through this descriptor.
    if (x->socket >= 0)
        syssock_close(x->socket);
    x->socket = syssock_socket(AF_INET, SOCK_DGRAM, 0);
    // On a failure here or below the running flag stays false and there is no thread: queued
    // datagrams wait until a later netset succeeds.
    if (x->socket < 0) {
        object_error(speaker(x), "socket method unsuccessful");
        return -1;
    }
    syssock_setfamily(&x->destination, AF_INET);
    syssock_setport(&x->destination, syssock_htons(static_cast<uint16_t>(x->port)));
    if (syssock_gethostbyname(x->host ? x->host->name : nullptr, &x->destination) != 0) {
        object_error(speaker(x), "unable to resolve host %s.", x->host ? x->host->name : "");
        return -3;
    }
    // Without this option the system refuses to send to a broadcast address.
    const int on = 1;
    syssock_setsockopt(x->socket, SOL_SOCKET, SO_BROADCAST, &on, sizeof on);
    // The flag must be true before the new thread tests it, or the thread would return at once.
    // The thread blocks on this lock until the function ends.
    const std::lock_guard held(x->state->lock);
    x->dropped = 0;
    x->state->running = true;
    x->state->thread = std::thread(send_loop, x, sender_getmaxpacketsize(x));
    return 0;
}

void sender_free(_udpsender *x)
{
    // There is nothing to release before sender_new has made the state, or once it has been
    // released.
    if (!x->state)
        return;
    stop_thread(x);
    if (x->socket >= 0)
        syssock_close(x->socket);
    // The deque holds plain pointers, so deleting the state would not free the datagrams that were
    // not sent.
    for (_udpdatagram *waiting : x->state->queue)
        object_free(&waiting->ob);
    delete x->state;
    x->state = nullptr;
}

void *sender_new(object *owner, symbol *host, long port)
{
    // Null until udpsender_initclass has run.
    if (!g_sender_class)
        return nullptr;
    if (port < 1 || port > 65535) {
        object_error(owner, "port must be greater than 0 and less than 65536");
        return nullptr;
    }
    auto *x = static_cast<_udpsender *>(object_alloc(g_sender_class));
    if (!x)
        return nullptr;
    x->owner = owner;
    x->host = host;
    x->port = port;
    // Set before netset, which closes any descriptor from 0 up: 0 would be taken for an open
    // socket.
    x->socket = -1;
    x->dropped = 0;
    x->maxqueuesize = 512;
    x->maxpacketsize = 5096;
    x->state = new udpsender_state;
    // Freeing the object runs sender_free, which closes the socket if one was opened and deletes
    // the state.
    if (sender_netset(x) != 0) {
        object_free(&x->ob);
        return nullptr;
    }
    return x;
}

void sender_setport(_udpsender *x, long port)
{
    // A refused port leaves the running thread and its destination as they are.
    if (port < 1 || port > 65535) {
        object_error(speaker(x), "port must be greater than 0 and less than 65536");
        return;
    }
    x->port = port;
    sender_netset(x);
}

void sender_sethost(_udpsender *x, symbol *host)
{
    if (!host)
        return;
    x->host = host;
    sender_netset(x);
}

// Counts of 0 or less are ignored. A restart follows, which also sets the drop count back to 0.
void sender_setmaxqueuesize(_udpsender *x, long count)
{
    if (count <= 0)
        return;
    {
        // Read by whoever queues, from any thread.
        const std::lock_guard held(x->state->lock);
        x->maxqueuesize = count;
    }
    sender_netset(x);
}

// No restart: the value is stored atomically because the sending thread reads it without the lock.
// There is no lower limit here; udpsender_sendbuffersize turns small sizes into 512 bytes.
void sender_setmaxpacketsize(_udpsender *x, long size)
{
    __atomic_store_n(&x->maxpacketsize, size > kLargestPacket ? kLargestPacket : size, __ATOMIC_RELAXED);
}

void post_drop(_udpsender *x, symbol *, short, atom *argv)
{
    object_post(&x->ob, "Dropped packet. Total dropped packets:%ld", atom_getlong(argv));
}

// Takes over the datagram whether it is queued or dropped, so the caller must not use it
// afterwards.
void sender_enqueue(_udpsender *x, _udpdatagram *datagram)
{
    if (!datagram)
        return;
    udpsender_state *state = x->state;
    std::unique_lock held(state->lock);
    if (static_cast<long>(state->queue.size()) > x->maxqueuesize) {
        const long dropped = ++x->dropped;
        const auto now = std::chrono::steady_clock::now();
        // With drops at 0, 0.4 and 1.2 seconds, the first and the third are reported, and the
        // third report gives a total of 3: the silent one is counted too.
        const bool report = now - state->last_drop_post >= kDropPostInterval;
        if (report)
            state->last_drop_post = now;
        // Released before freeing and posting, so neither happens while the sending thread waits
        // for the lock.
        held.unlock();
        object_free(&datagram->ob);
        if (report) {
            atom total;
            atom_setlong(&total, dropped);
            defer_low(x, vorl::as_method(post_drop), nullptr, 1, &total);
        }
        return;
    }
    state->queue.push_back(datagram);
    // Unlocked before the notify, so the woken thread does not run straight into a held lock.
    held.unlock();
    state->wake.notify_one();
}

vorlclass *make_sender_class()
{
    using vorl::as_method;
    vorlclass *c = class_new("udpsender", as_method(sender_new), as_method(sender_free), sizeof(_udpsender), nullptr,
                             AT_DIRECT, 0);
    class_addmethod(c, as_method(sender_setport), "setport", AT_DIRECT, 0);
    class_addmethod(c, as_method(sender_sethost), "sethost", AT_DIRECT, 0);
    class_addmethod(c, as_method(sender_setmaxqueuesize), "setmaxqueuesize", AT_DIRECT, 0);
    class_addmethod(c, as_method(sender_setmaxpacketsize), "setmaxpacketsize", AT_DIRECT, 0);
    class_addmethod(c, as_method(sender_getmaxpacketsize), "getmaxpacketsize", AT_DIRECT, 0);
    class_addmethod(c, as_method(sender_enqueue), "enqueue_dgram", AT_DIRECT, 0);
    class_addmethod(c, as_method(sender_netset), "netset", AT_DIRECT, 0);
    class_register(_common_symbols->s_nobox, c);
    return c;
}

}  // namespace

void udpsender_initclass()
{
    // The static makes the class on the first call; further calls reuse it and do not register it
    // twice.
    static vorlclass *const made = make_sender_class();
    g_sender_class = made;
}

int udpsender_sendbuffersize(long maxpacketsize)
{
    // 200 gives 512, 5096 gives 10192 and 32768 gives 65536. Handling the large sizes first keeps
    // the doubled value well within an int.
    if (maxpacketsize >= 32768)
        return 65536;
    return static_cast<int>(maxpacketsize * 2 < 512 ? 512 : maxpacketsize * 2);
}
