// vorlserver.cpp: the server object, its connections' hand-over to the main thread and the main
// thread's serving of them, also while it waits for a response of its own.
#include "remote/server/vorlserver.h"

#include <pthread.h>

#include <algorithm>
#include <condition_variable>
#include <cstdio>
#include <deque>
#include <mutex>
#include <thread>

#include "kernel/base/method_cast.h"
#include "logging/vorllog.h"
#include "remote/server/server_requests.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/core.h"
#include "vorl/message.h"
#include "vorl/qelem.h"
#include "vorl/remote.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"
#include "vorl/sysprocess.h"
#include "vorl/systhread.h"

struct _vorlserver {
    object ob;
    object *listener;
    qelem *service;
};

namespace {

vorlclass *g_vorlserver_class = nullptr;
_vorlserver *g_server = nullptr;

// The pending list and the wake-up of a main thread that waits for a response, shared by the
// connection threads, the reader threads and the main thread.
struct ServerQueue {
    std::mutex lock;
    std::condition_variable wake;
    std::deque<_vorlservercontext *> pending;
    // Cleared when the server ends: a request that arrives afterwards is refused.
    bool serving = false;
};

ServerQueue &server_queue()
{
    static ServerQueue made;
    return made;
}

// Takes the oldest pending context (with only_unflagged, the oldest without the main-pass flag).
_vorlservercontext *server_take(bool only_unflagged)
{
    ServerQueue &queue = server_queue();
    std::lock_guard held(queue.lock);
    const auto found = std::find_if(queue.pending.begin(), queue.pending.end(), [only_unflagged](auto *context) {
        return !only_unflagged || !(vorl::remote::servercontext_flags(context) & REMOTE_FLAG_MAINPASS_ONLY);
    });
    if (found == queue.pending.end())
        return nullptr;
    _vorlservercontext *context = *found;
    queue.pending.erase(found);
    return context;
}

void vorlserver_serviceconnections(bool fromread)
{
    while (_vorlservercontext *context = server_take(fromread))
        vorl::remote::servercontext_execute(context);
}

void vorlserver_service(_vorlserver *) { vorlserver_serviceconnections(false); }

void *vorlserver_new()
{
    auto *x = static_cast<_vorlserver *>(object_alloc(g_vorlserver_class));
    if (x)
        x->service = qelem_new(x, vorl::as_method(vorlserver_service));
    return x;
}

void vorlserver_free(_vorlserver *x)
{
    if (x->listener) {
        object_method(x->listener, gensym("stoplistening"));
        object_free(x->listener);
    }
    qelem_free(x->service);
}

// On the connection's own thread: the request is read, handed to the main thread and waited for; the
// connection is closed once the client has read its response and closed its end.
void vorlserver_handleconnection(_vorlserver *x, object *connection)
{
    symbol *selector = nullptr;
    long count = 0;
    atom *atoms = nullptr;
    int64_t flags = 0;
    long contentlength = 0;
    char *content = nullptr;
    if (vorlremote_readmessage(connection, &selector, &count, &atoms, &flags, &contentlength, &content) != 0) {
        if (atoms)
            sysmem_freeptr(atoms);
        if (content)
            sysmem_freeptr(content);
        object_free(connection);
        return;
    }
    _vorlservercontext *context =
        vorl::remote::servercontext_new(connection, selector, count, atoms, flags, contentlength, content);
    if (!context) {
        object_free(connection);
        return;
    }
    {
        ServerQueue &queue = server_queue();
        std::unique_lock held(queue.lock);
        if (!queue.serving) {
            held.unlock();
            object_free(context);
            return;
        }
        queue.pending.push_back(context);
        qelem_set(x->service);
    }
    server_queue().wake.notify_all();
    vorl::remote::servercontext_wait(context);
    object_method(connection, gensym("waitforclientdisconnect"));
    object_method(connection, gensym("disconnect"));
    vorl::remote::servercontext_release(context);
}

// At quit: requests still waiting are let go unanswered (their connection threads end), then the
// server stops listening, which deletes its socket.
void *vorlserver_quit(void *)
{
    std::deque<_vorlservercontext *> abandoned;
    {
        ServerQueue &queue = server_queue();
        std::lock_guard held(queue.lock);
        queue.serving = false;
        abandoned.swap(queue.pending);
    }
    for (_vorlservercontext *context : abandoned)
        vorl::remote::servercontext_abandon(context);
    if (g_server) {
        object_free(g_server);
        g_server = nullptr;
    }
    return nullptr;
}

// On the main thread, once the start-up has run: listens on the socket named after this process.
void vorlserver_listen(_vorlserver *x, symbol *, long, atom *)
{
    if (x != g_server || !x->listener)
        return;
    symbol *name = vorlserver_getremoteurl(sysprocess_getcurrentid());
    atom arguments[2];
    atom_setsym(arguments, name);
    atom_setobj(arguments + 1, x);
    if (reinterpret_cast<long>(object_method(x->listener, gensym("startlistening"), gensym("startlistening"),
                                             reinterpret_cast<void *>(2L), arguments)) != 0)
        vorllogger_log(nullptr, VORLLOG_ERROR, "remote: the server cannot listen on %s", name->name);
}

vorlclass *make_vorlserver_class()
{
    using vorl::as_method;
    vorlclass *c = class_new("vorlserver", as_method(vorlserver_new), as_method(vorlserver_free), sizeof(_vorlserver),
                             nullptr, 0);
    class_addmethod(c, as_method(vorlserver_handleconnection), "handleconnection", AT_DIRECT, 0);
    class_register(_common_symbols->s_nobox, c);
    return c;
}

// A main-thread read: its outputs, its result and whether it is done (under the server queue's lock).
struct MainThreadRead {
    object *connection;
    symbol **selector;
    long *count;
    atom **atoms;
    int64_t *flags;
    long *contentlength;
    char **content;
    long result = -1;
    bool done = false;
};

long read_on_main_thread(MainThreadRead &read)
{
    ServerQueue &queue = server_queue();
    std::thread reader;
    try {
        reader = std::thread([&read, &queue] {
            pthread_setname_np(pthread_self(), "remote_reader");
            const long result = vorlremote_doreadmessage(read.connection, read.selector, read.count, read.atoms,
                                                         read.flags, read.contentlength, read.content);
            {
                std::lock_guard held(queue.lock);
                read.result = result;
                read.done = true;
            }
            queue.wake.notify_all();
        });
    } catch (const std::system_error &) {
        return -1;
    }
    const auto ready = [&read, &queue] {
        return read.done || std::any_of(queue.pending.begin(), queue.pending.end(), [](auto *context) {
                   return !(vorl::remote::servercontext_flags(context) & REMOTE_FLAG_MAINPASS_ONLY);
               });
    };
    for (;;) {
        if (g_server)
            vorlserver_serviceconnections(true);
        std::unique_lock held(queue.lock);
        queue.wake.wait(held, ready);
        if (read.done)
            break;
    }
    reader.join();
    return read.result;
}

}  // namespace

long vorlremote_readmessage(object *connection, symbol **selector, long *count, atom **atoms, int64_t *flags,
                            long *contentlength, char **content)
{
    static std::atomic<int> calls{0};
    const int call = ++calls;
    const bool main = systhread_ismainthread();
    vorlremote_cpost(0, main ? "vorlremote_readmessage in(%d): called on main thread\n"
                             : "vorlremote_readmessage in(%d): called on secondary thread\n",
                     call);
    long result;
    if (main) {
        MainThreadRead read{connection, selector, count, atoms, flags, contentlength, content};
        result = read_on_main_thread(read);
    } else {
        result = vorlremote_doreadmessage(connection, selector, count, atoms, flags, contentlength, content);
    }
    vorlremote_cpost(0, "vorlremote_readmessage out(%d): err=%d s=%s argc=%d flags=%d contentlength=%d\n", call,
                     static_cast<int>(result), selector && *selector ? (*selector)->name : "(null)",
                     count ? static_cast<int>(*count) : 0, flags ? static_cast<int>(*flags) : 0,
                     contentlength ? static_cast<int>(*contentlength) : 0);
    return result;
}

symbol *vorlserver_getremoteurl(long pid)
{
    char name[64];
    std::snprintf(name, sizeof name, "%s_%ld", "vorl_9.0.5", pid);
    return gensym(name);
}

namespace vorl::remote {

bool vorlserver_running() { return g_server != nullptr; }

void vorlserver_start()
{
    static vorlclass *const made = make_vorlserver_class();
    g_vorlserver_class = made;
    vorl::remote::servercontext_initclasses();
    if (g_server)
        return;
    g_server = static_cast<_vorlserver *>(vorlserver_new());
    if (!g_server)
        return;
    {
        std::lock_guard held(server_queue().lock);
        server_queue().serving = true;
    }
    quittask_install(vorlserver_quit, nullptr);
    g_server->listener = static_cast<object *>(object_new(_common_symbols->s_nobox, gensym("tcpconnection")));
    if (!g_server->listener)
        return;
    defer_low(g_server, vorl::as_method(vorlserver_listen), nullptr, 0, nullptr);
}

}  // namespace vorl::remote
