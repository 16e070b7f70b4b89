// quorvel.cpp: the OSCQuery server's object, its serving thread and the main thread's answers. One
// connection is served at a time: a request is read (within a deadline, at most kLargestRequest bytes),
// handed to the main thread, and the thread waits for its answer, so that the sources are only ever
// asked on the main thread.
#include "remote/oscquery/quorvel.h"

#include <arpa/inet.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <memory>
#include <optional>
#include <mutex>
#include <string>
#include <thread>

#include "kernel/base/method_cast.h"
#include "patcher/services/jpatcher_osc.h"
#include "remote/udp/syssock.h"
#include "remote/udp/udpreceiver.h"
#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/dictionary.h"
#include "vorl/hashtab.h"
#include "vorl/jsonwriter.h"
#include "vorl/message.h"
#include "vorl/post.h"
#include "vorl/qelem.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

namespace vorl::remote::oscquery {

// The limit is checked after each chunk is added, so a head of exactly 8192 bytes passes, while
// one of 8193 is refused even if its blank line has come.
constexpr size_t kLargestRequest = 8192;
constexpr auto kReadPatience = std::chrono::seconds(2);
constexpr auto kAnswerPatience = std::chrono::seconds(5);

// A path waiting for the main thread's answer.
struct Request {
    std::string path;
    std::string body;
    bool answered = false;
};

// The lock guards pending, stopping and the body and answered flag of a queued request. The
// descriptors and the qelem are set in quorvel_new before a serving thread exists and outlive it,
// so the thread reads them without the lock.
struct ServerState {
    int listener = -1;
    int wake = -1;
    std::thread thread;
    std::mutex lock;
    std::condition_variable answered;
    // Shared with the waiting thread, which may give up on a request the main thread is answering.
    std::deque<std::shared_ptr<Request>> pending;
    bool stopping = false;
    qelem *answer = nullptr;
};

}  // namespace vorl::remote::oscquery

using vorl::remote::oscquery::Request;
using vorl::remote::oscquery::ServerState;
using vorl::remote::oscquery::kAnswerPatience;
using vorl::remote::oscquery::kLargestRequest;
using vorl::remote::oscquery::kReadPatience;

struct _quorvel {
    object ob;
    long port;     // the port served, 0 when it could not be had
    long enabled;  // serving
    ServerState *state;
};

namespace {

vorlclass *g_quorvel_class = nullptr;

// The JSON of what the sources put under the path.
std::string answer_for(const std::string &path)
{
    static symbol *const oscquery = gensym("oscquery");
    _dictionary *result = dictionary_new();
    if (_hashtab *sources = jpatcher_oscquery_sources()) {
        long count = 0;
        symbol **keys = nullptr;
        hashtab_getkeys(sources, &count, &keys);
        for (long i = 0; i < count; ++i) {
            object *source = nullptr;
            if (hashtab_lookup(sources, keys[i], &source) == 0 && source)
                object_method(source, oscquery, result, nullptr, nullptr, path.c_str(), static_cast<long>(path.size()));
        }
        sysmem_freeptr(keys);
    }
    // This stays the answer when the writer cannot be made or gives no text, so the client still
    // gets valid JSON with its 200.
    std::string json = "{}";
    t_jsonwriter *writer = jsonwriter_new();
    char **text = nullptr;
    if (writer) {
        object_attr_setlong(writer, gensym("format"), 0);
        if (jsonwriter_writedictionary(writer, &result->ob) == VORL_ERR_NONE &&
            jsonwriter_getoutput(writer, &text) == VORL_ERR_NONE && text && *text)
            json = *text;
        object_free(writer);
    }
    object_free(result);
    return json;
}

// The main thread answers every waiting request.
void answer_pending(_quorvel *x)
{
    ServerState *s = x->state;
    // The loop empties the queue, so it does not matter how often the qelem was set for it; a call
    // that finds nothing waiting just returns.
    for (;;) {
        std::shared_ptr<Request> request;
        {
            std::lock_guard hold(s->lock);
            if (s->pending.empty())
                return;
            request = s->pending.front();
            s->pending.pop_front();
        }
        // The sources are asked without the lock, so that the serving thread can meanwhile time
        // out, remove its request or see stopping. If it gave up, the shared pointer still keeps
        // the request alive for the lines below, and the answer is dropped with it.
        std::string body = answer_for(request->path);
        {
            std::lock_guard hold(s->lock);
            request->body = std::move(body);
            request->answered = true;
        }
        s->answered.notify_all();
    }
}

void send_all(int fd, const std::string &bytes)
{
    for (size_t sent = 0; sent < bytes.size();) {
        // send may take only part of the bytes, so the loop goes on from where it stopped.
        // MSG_NOSIGNAL turns a client that hung up into an error here instead of a SIGPIPE, whose
        // default action ends the process.
        const ssize_t n = send(fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (n <= 0)
            return;
        sent += static_cast<size_t>(n);
    }
}

void respond(int fd, const char *status, const std::string &body, const char *type = "application/json")
{
    send_all(fd, std::string("HTTP/1.1 ") + status + "\r\nContent-Type: " + type +
                     "\r\nContent-Length: " + std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" + body);
}

// The request's head, read until its blank line within the patience and the size limit; "" when it
// did not come whole.
std::string read_head(int fd)
{
    std::string head;
    const auto deadline = std::chrono::steady_clock::now() + kReadPatience;
    char chunk[1024];
    while (head.find("\r\n\r\n") == std::string::npos) {
        // The time left is worked out again for each chunk, so a client that sends a byte now and
        // then still gets 2 seconds in all. Less than a whole millisecond rounds down to 0 and
        // counts as over.
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        pollfd ready{fd, POLLIN, 0};
        if (left.count() <= 0 || poll(&ready, 1, static_cast<int>(left.count())) <= 0)
            return "";
        const ssize_t n = recv(fd, chunk, sizeof chunk, 0);
        if (n <= 0)
            return "";
        head.append(chunk, static_cast<size_t>(n));
        // A single zero byte marks this case for serve_one. A whole head has at least the four
        // bytes of its blank line, so the two cannot be confused.
        if (head.size() > kLargestRequest)
            return std::string(1, '\0');  // too large
    }
    return head;
}

// Hands the path to the main thread and waits for its answer; empty when none came in time.
std::optional<std::string> ask_main_thread(ServerState *s, const std::string &path)
{
    auto request = std::make_shared<Request>(Request{path, {}, false});
    std::unique_lock hold(s->lock);
    // The main thread may already be waiting in join and could not answer, so nothing is queued
    // once stopping is set.
    if (s->stopping)
        return std::nullopt;
    s->pending.push_back(request);
    qelem_set(s->answer);
    // wait_for lets go of the lock while it sleeps, which answer_pending needs to take the
    // request. The stopping test ends the wait early: when the main thread is in stop_serving, it
    // waits for this thread and cannot answer it.
    s->answered.wait_for(hold, kAnswerPatience, [&] { return request->answered || s->stopping; });
    if (!request->answered) {
        std::erase(s->pending, request);
        return std::nullopt;
    }
    return std::move(request->body);
}

void serve_one(ServerState *s, int fd)
{
    const std::string head = read_head(fd);
    if (head.empty())
        return;
    if (head.size() == 1 && head[0] == '\0') {
        respond(fd, "413 Request Entity Too Large", "", "text/plain");
        return;
    }
    const size_t method_end = head.find(' ');
    const size_t path_end = method_end == std::string::npos ? std::string::npos : head.find(' ', method_end + 1);
    if (path_end == std::string::npos) {
        respond(fd, "400 Bad Request", "", "text/plain");
        return;
    }
    if (head.compare(0, method_end, "GET") != 0) {
        respond(fd, "405 Method Not Allowed", "", "text/plain");
        return;
    }
    // For "GET /foo?VALUE HTTP/1.1", method_end is 3 and path_end 14, so the path is the 10
    // characters "/foo?VALUE", cut to "/foo". Without a question mark find gives npos and substr
    // keeps the whole path.
    std::string path = head.substr(method_end + 1, path_end - method_end - 1);
    path = path.substr(0, path.find('?'));
    if (path.empty() || path[0] != '/') {
        respond(fd, "400 Bad Request", "", "text/plain");
        return;
    }
    if (const auto body = ask_main_thread(s, path))
        respond(fd, "200 OK", *body);
    else
        respond(fd, "503 Service Unavailable", "", "text/plain");
}

void serve(ServerState *s)
{
    pollfd waits[2] = {{s->listener, POLLIN, 0}, {s->wake, POLLIN, 0}};
    for (;;) {
        if (poll(waits, 2, -1) < 0)
            continue;
        // The wake descriptor is looked at before the listener, so a stop wins over waiting
        // clients. Its count is not read here, so a stop signalled during serve_one is still seen
        // by the next poll.
        if (waits[1].revents)
            return;
        const int fd = accept4(s->listener, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0)
            continue;
        serve_one(s, fd);
        close(fd);
    }
}

// A listening socket on the receivers' address and the port, or -1.
int listen_on(long port)
{
    const int fd = syssock_socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0)
        return -1;
    const int one = 1;
    syssock_setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    sockaddr_in local{};
    syssock_setfamily(&local, AF_INET);
    syssock_setport(&local, syssock_htons(static_cast<uint16_t>(port)));
    if (inet_pton(AF_INET, udpreceiver_bindaddress().c_str(), &local.sin_addr) != 1 || syssock_bind(fd, &local) != 0 ||
        listen(fd, 8) != 0) {
        close(fd);
        return -1;
    }
    return fd;
}

// Does nothing when no thread runs, so it can be called again. The flag and the notify end a wait
// for the main thread's answer, and the eventfd ends the poll; a client whose head is still being
// read can delay the join by up to kReadPatience.
void stop_serving(_quorvel *x)
{
    ServerState *s = x->state;
    if (!s->thread.joinable())
        return;
    {
        std::lock_guard hold(s->lock);
        s->stopping = true;
    }
    s->answered.notify_all();
    const uint64_t one = 1;
    if (write(s->wake, &one, sizeof one) != sizeof one)
        object_error(&x->ob, "cannot stop the OSCQuery server");
    s->thread.join();
    // The thread leaves the count in the eventfd; undrained, it would make the next serving thread
    // return after its first poll.
    uint64_t drained = 0;
    if (read(s->wake, &drained, sizeof drained) < 0)
        drained = 0;
    std::lock_guard hold(s->lock);
    s->stopping = false;
    x->enabled = 0;
}

void quorvel_oscqueryenable(_quorvel *x, long on)
{
    ServerState *s = x->state;
    if (!on) {
        stop_serving(x);
        return;
    }
    // Assigning to a std::thread that is still joinable ends the process, so a second enable
    // changes nothing. Without a listener there is nothing to serve.
    if (s->thread.joinable() || s->listener < 0)
        return;
    s->thread = std::thread([s] {
        pthread_setname_np(pthread_self(), "oscquery");
        serve(s);
    });
    x->enabled = 1;
}

void *quorvel_new(symbol *, long argc, atom *argv)
{
    const long port = argc > 0 && atom_gettype(argv) == AT_LONG ? atom_getlong(argv) : 0;
    auto *x = static_cast<_quorvel *>(object_alloc(g_quorvel_class));
    if (!x)
        return nullptr;
    syssock_init();
    x->state = new ServerState;
    x->state->wake = eventfd(0, EFD_CLOEXEC);
    x->state->answer = qelem_new(x, vorl::as_method(answer_pending));
    // Port 0 would let the system pick one, so it is not passed on. A missing or out-of-range port
    // or a failed bind leaves the listener at -1, and the object is still made.
    x->state->listener = port > 0 && port < 65536 ? listen_on(port) : -1;
    x->port = x->state->listener >= 0 ? port : 0;
    return x;
}

// The thread is joined first because it uses the qelem, both descriptors and the state, which may
// go only after that.
void quorvel_free(_quorvel *x)
{
    stop_serving(x);
    qelem_free(x->state->answer);
    if (x->state->listener >= 0)
        close(x->state->listener);
    if (x->state->wake >= 0)
        close(x->state->wake);
    delete x->state;
}

}  // namespace

void quorvel_initclass()
{
    if (g_quorvel_class)
        return;
    using vorl::as_method;
    vorlclass *c = class_new("quorvel", as_method(quorvel_new), as_method(quorvel_free), sizeof(_quorvel), nullptr,
                             AT_VARARGS, 0);
    class_addmethod(c, as_method(quorvel_oscqueryenable), "oscqueryenable", AT_LONG, 0);
    class_addattr(c, static_cast<object *>(attr_offset_new("port", _common_symbols->s_long, ATTR_NOSET_USER,
                                                           nullptr, nullptr, offsetof(_quorvel, port))));
    class_register(_common_symbols->s_nobox, c);
    g_quorvel_class = c;
}
