// namedpipeconnection.cpp: the named-pipe connection and wrapper classes over juce::NamedPipe.
#include "remote/protocol/namedpipeconnection.h"

#include <pthread.h>
#include <sys/stat.h>

#include <juce_core/juce_core.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "kernel/base/method_cast.h"
#include "platform/socket_folder.h"
#include "remote/protocol/connection_messages.h"
#include "remote/protocol/remote_limits.h"
#include "remote/protocol/tcpconnection.h"
#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/message.h"
#include "vorl/symbol.h"

// A pipe name is one channel: its listener makes the next pipe only once the client it handed the last
// one to has let it go, so that two readers never share the pipe's bytes.
struct namedpipe_turn {
    std::mutex lock;
    std::condition_variable freed;
    bool taken = false;

    void give_back()
    {
        {
            std::lock_guard held(lock);
            taken = false;
        }
        freed.notify_all();
    }
};

struct namedpipe_state {
    // Held by a client made by a listener until its pipe goes.
    std::shared_ptr<namedpipe_turn> turn;
    // The turn is shared because a client made by this listener keeps it through its own turn
    // field, and can give it back even after the listener object is gone.
    std::shared_ptr<namedpipe_turn> own_turn = std::make_shared<namedpipe_turn>();
    std::unique_ptr<juce::NamedPipe> pipe;
    std::mutex pipe_lock;  // the pipe pointer, while the listener thread replaces it
    std::thread listener;
    std::atomic<bool> stop{false};
    object *handler = nullptr;
    symbol *name = nullptr;
    // The byte whose arrival told the listener that a client had come. It is part of the client's
    // data, so the next read has to give it out first.
    char peeked = 0;
    bool has_peeked = false;
};

struct _namedpipeconnection {
    object ob;
    namedpipe_state *state;
    // When nonzero, the listener thread calls the handler itself; when zero, it starts a detached
    // thread for each client.
    char handleimmediate;
};

struct _namedpipewrapper {
    object ob;
    juce::NamedPipe *pipe;
};

namespace {

vorlclass *g_pipeconnection_class = nullptr;
vorlclass *g_pipewrapper_class = nullptr;

// The pipe's path in the per-user socket folder, or "" when the folder cannot be used or the name is empty.
std::string pipe_path(symbol *name)
{
    if (!name || !name->name[0] || !vorl::platform::prepare_socket_folder(vorl::platform::socket_folder()).empty())
        return {};
    // createLegalFileName drops characters such as slashes, so the name stays a single file name
    // within the folder.
    return vorl::remote::remote_socket_path(juce::File::createLegalFileName(name->name).toStdString());
}

// Makes (or reuses) the pipe of the name, its two files kept to their owner.
bool pipe_create(juce::NamedPipe &pipe, symbol *name)
{
    const std::string path = pipe_path(name);
    if (path.empty() || !pipe.createNewPipe(path, false))
        return false;
    chmod((path + "_in").c_str(), 0600);
    chmod((path + "_out").c_str(), 0600);
    return true;
}

bool pipe_open(juce::NamedPipe &pipe, symbol *name)
{
    const std::string path = pipe_path(name);
    return !path.empty() && pipe.openExisting(path);
}

_namedpipeconnection *pipeconnection_make()
{
    auto *x = static_cast<_namedpipeconnection *>(object_alloc(g_pipeconnection_class));
    if (x)
        x->state = new namedpipe_state;
    return x;
}

void *pipeconnection_new() { return pipeconnection_make(); }

// The flag goes up before the close, so that the listener, once its read returns, ends its loop
// instead of making another pipe. The lock is let go before the join, because the listener thread
// takes it too and would otherwise never finish.
void pipeconnection_stop_listener(_namedpipeconnection *x)
{
    namedpipe_state &state = *x->state;
    if (!state.listener.joinable())
        return;
    state.stop.store(true, std::memory_order_release);
    {
        std::lock_guard held(state.pipe_lock);
        if (state.pipe)
            state.pipe->close();
    }
    state.listener.join();
}

// The pipe must be destroyed before the turn is given back. A pipe that was created here deletes
// its files as it goes, and a listener already let on could by then have made its next pipe on the
// same paths.
void pipeconnection_release_turn(namedpipe_state &state)
{
    state.pipe.reset();
    if (state.turn)
        state.turn->give_back();
    state.turn.reset();
}

void pipeconnection_free(_namedpipeconnection *x)
{
    // The listener thread works on this object and its state, so it has to be joined before either
    // goes.
    pipeconnection_stop_listener(x);
    pipeconnection_release_turn(*x->state);
    delete x->state;
    x->state = nullptr;
}

long pipeconnection_connect(_namedpipeconnection *x, symbol *name)
{
    namedpipe_state &state = *x->state;
    // While a listener runs, the pipe pointer is the one its thread replaces, so connecting is
    // refused.
    if (state.listener.joinable())
        return -1;
    state.pipe = std::make_unique<juce::NamedPipe>();
    if (pipe_open(*state.pipe, name))
        return 0;
    state.pipe.reset();
    return -1;
}

long pipeconnection_disconnect(_namedpipeconnection *x)
{
    namedpipe_state &state = *x->state;
    if (!state.pipe)
        return -1;
    state.pipe->close();
    pipeconnection_release_turn(state);
    return 0;
}

long pipeconnection_isconnected(_namedpipeconnection *x)
{
    return x->state->pipe && x->state->pipe->isOpen() ? 1 : 0;
}

long pipeconnection_write(_namedpipeconnection *x, const char *bytes, long length)
{
    namedpipe_state &state = *x->state;
    if (!state.pipe || length < 0 || (!bytes && length))
        return -1;
    return state.pipe->write(bytes, static_cast<int>(length), -1);
}

long pipeconnection_read_within(_namedpipeconnection *x, char *bytes, long length, int timeout_ms)
{
    namedpipe_state &state = *x->state;
    if (!bytes || length <= 0 || !state.pipe)
        return 0;
    // The peeked byte comes first. The rest is then waited for only 1 ms, whatever time-out was
    // asked, so that a client which sent a single byte does not hold up the caller. If 3 more
    // bytes are read the result is 4; if none come or the read fails it is 1, as the peeked byte
    // still counts.
    if (state.has_peeked) {
        bytes[0] = state.peeked;
        state.has_peeked = false;
        if (length == 1)
            return 1;
        const int more = state.pipe->read(bytes + 1, static_cast<int>(length - 1), 1);
        return more > 0 ? more + 1 : 1;
    }
    return state.pipe->read(bytes, static_cast<int>(length), timeout_ms);
}

long pipeconnection_read(_namedpipeconnection *x, char *bytes, long length)
{
    return pipeconnection_read_within(x, bytes, length, -1);
}

long pipeconnection_readline(_namedpipeconnection *x, char **line, long *length)
{
    // A line is read byte by byte through read_within, so the peeked byte becomes its first
    // character, and nothing past what read_remote_line asks for is taken from the pipe.
    return vorl::remote::read_remote_line(
        [x](char *byte) { return pipeconnection_read_within(x, byte, 1, -1) == 1 ? 1L : -1L; }, line, length);
}

// A pipe has no end of stream its reader would see: the wait for the client is bounded as the server's
// reads are.
void pipeconnection_waitforclientdisconnect(_namedpipeconnection *x)
{
    char byte = 0;
    // Bytes that still arrive are dropped, and each one starts the time-out afresh.
    while (pipeconnection_read_within(x, &byte, 1, vorl::remote::kServerReadTimeoutMs) == 1) {
    }
}

void pipeconnection_hand_over(object *handler, _namedpipeconnection *client)
{
    object_method(handler, gensym("handleconnection"), client);
}

void pipeconnection_listen(_namedpipeconnection *x)
{
    pthread_setname_np(pthread_self(), "namedpipe_listen");
    namedpipe_state &state = *x->state;
    const std::shared_ptr<namedpipe_turn> turn = state.own_turn;
    while (!state.stop.load(std::memory_order_acquire)) {
        // The pipe no client came on goes first: destroying it deletes the files the next one is made on.
        {
            std::lock_guard held(state.pipe_lock);
            state.pipe.reset();
        }
        {
            std::unique_lock held(turn->lock);
            // pipeconnection_stop_listener does not signal freed, so the wait is cut into slices
            // of 50 ms, after each of which the stop flag is looked at again.
            while (turn->taken && !state.stop.load(std::memory_order_acquire))
                turn->freed.wait_for(held, std::chrono::milliseconds(50));
        }
        if (state.stop.load(std::memory_order_acquire))
            break;
        auto pipe = std::make_unique<juce::NamedPipe>();
        // A failed attempt is tried again after a short sleep, until it works or the listener is
        // stopped; the sleep keeps the loop from spinning.
        if (!pipe_create(*pipe, state.name)) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            continue;
        }
        _namedpipeconnection *client = pipeconnection_make();
        if (!client)
            break;
        client->state->handler = state.handler;
        // The read below waits without pipe_lock, because pipeconnection_stop_listener needs that
        // lock to close the pipe and so end the wait. The raw pointer stays at hand once
        // state.pipe has taken the ownership.
        juce::NamedPipe *waiting = pipe.get();
        {
            std::lock_guard held(state.pipe_lock);
            // The flag is looked at again under the lock. A stop that came before the pipe was
            // stored found nothing to close, and without this test the read below would wait with
            // nobody left to end it. A stop that comes later finds the stored pipe and closes it.
            if (state.stop.load(std::memory_order_acquire)) {
                object_free(client);
                break;
            }
            state.pipe = std::move(pipe);
        }
        // A named pipe has no accept, so the first byte read is what shows that a client has come.
        char byte = 0;
        const bool arrived = waiting->read(&byte, 1, -1) == 1 && !state.stop.load(std::memory_order_acquire);
        if (!arrived) {
            object_free(client);
            continue;
        }
        {
            // From here the pipe belongs to the client, and a later stop of the listener finds no
            // pipe to close, so the conversation goes on.
            std::lock_guard held(state.pipe_lock);
            client->state->pipe = std::move(state.pipe);
        }
        client->state->peeked = byte;
        client->state->has_peeked = true;
        {
            // The turn is marked as taken and tied to the client before the hand-over. The handler
            // may free the client at once, perhaps on another thread; marking it afterwards would
            // undo that release and keep the next pipe from being made.
            std::lock_guard held(turn->lock);
            turn->taken = true;
        }
        client->state->turn = turn;
        // The handler is copied so that the detached thread needs only its own two pointers and
        // does not touch the listener object, which may be freed while it runs.
        object *handler = state.handler;
        if (x->handleimmediate) {
            // Until the handler returns, no further pipe is made, and stopping the listener waits
            // for it as well.
            pipeconnection_hand_over(handler, client);
            continue;
        }
        try {
            std::thread([handler, client] {
                pthread_setname_np(pthread_self(), "namedpipe_conn");
                pipeconnection_hand_over(handler, client);
            }).detach();
        } catch (const std::system_error &) {
            // Freeing the client also gives its turn back, so the loop can go on to the next pipe.
            object_free(client);
        }
    }
}

long pipeconnection_startlistening(_namedpipeconnection *x, symbol *, long ac, atom *av)
{
    // A listener already running is stopped even when the new arguments turn out to be wrong. It
    // must be joined before name, handler and stop change, since its thread reads them.
    pipeconnection_stop_listener(x);
    namedpipe_state &state = *x->state;
    // The path is tried here so that an unusable name or folder is reported to the caller at once,
    // instead of being retried without end by the listener thread.
    if (ac < 2 || !av || atom_gettype(av) != AT_SYMBOL || pipe_path(atom_getsym(av)).empty())
        return -1;
    state.name = atom_getsym(av);
    state.handler = static_cast<object *>(atom_getobj(av + 1));
    state.stop.store(false, std::memory_order_release);
    try {
        state.listener = std::thread(pipeconnection_listen, x);
    } catch (const std::system_error &) {
        return -1;
    }
    return 0;
}

long pipeconnection_stoplistening(_namedpipeconnection *x)
{
    pipeconnection_stop_listener(x);
    x->state->pipe.reset();
    return 0;
}

void *pipewrapper_new()
{
    auto *x = static_cast<_namedpipewrapper *>(object_alloc(g_pipewrapper_class));
    if (x)
        x->pipe = new juce::NamedPipe;
    return x;
}

void pipewrapper_free(_namedpipewrapper *x) { delete x->pipe; }

long pipewrapper_createnewpipe(_namedpipewrapper *x, symbol *name)
{
    x->pipe->close();
    return pipe_create(*x->pipe, name) ? 0 : -1;
}

long pipewrapper_openexisting(_namedpipewrapper *x, symbol *name) { return pipe_open(*x->pipe, name) ? 0 : -1; }

long pipewrapper_isopen(_namedpipewrapper *x) { return x->pipe->isOpen() ? 1 : 0; }

long pipewrapper_close(_namedpipewrapper *x)
{
    if (!x->pipe->isOpen())
        return -1;
    x->pipe->close();
    return 0;
}

long pipewrapper_write(_namedpipewrapper *x, const char *bytes, long length, long timeout_ms)
{
    if (!bytes || length < 0)
        return -1;
    return x->pipe->write(bytes, static_cast<int>(length), static_cast<int>(timeout_ms));
}

long pipewrapper_read(_namedpipewrapper *x, char *bytes, long length, long timeout_ms)
{
    if (!bytes || length <= 0 || !x->pipe->isOpen())
        return -1;
    return x->pipe->read(bytes, static_cast<int>(length), static_cast<int>(timeout_ms));
}

long pipewrapper_readline(_namedpipewrapper *x, char **line, long *length, long timeout_ms)
{
    // Unlike the connection's readline, this one keeps a time-out apart from a failure: 1 is a
    // byte, 0 means that none came in time and -1 that the read failed.
    const auto read_byte = [x, timeout_ms](char *byte) -> long {
        const int got = x->pipe->read(byte, 1, static_cast<int>(timeout_ms));
        return got == 1 ? 1 : got == 0 ? 0 : -1;
    };
    return vorl::remote::read_remote_line(read_byte, line, length, true);
}

vorlclass *make_pipeconnection_class()
{
    using vorl::as_method;
    vorlclass *c = class_new("namedpipeconnection", as_method(pipeconnection_new), as_method(pipeconnection_free),
                             sizeof(_namedpipeconnection), nullptr, 0);
    // The methods are given by position, so their order must follow the fields of
    // connection_methods; a swapped pair would still compile, as they all have the type method.
    vorl::remote::add_connection_messages(
        c, {as_method(pipeconnection_connect), as_method(pipeconnection_disconnect),
            as_method(pipeconnection_startlistening), as_method(pipeconnection_stoplistening),
            as_method(pipeconnection_isconnected), as_method(pipeconnection_write), as_method(pipeconnection_read),
            as_method(pipeconnection_readline), as_method(pipeconnection_waitforclientdisconnect)});
    class_addattr(c, static_cast<object *>(attr_offset_new("handleimmediate", _common_symbols->s_char, 0, nullptr,
                                                           nullptr, offsetof(_namedpipeconnection, handleimmediate))));
    class_register(_common_symbols->s_nobox, c);
    return c;
}

vorlclass *make_pipewrapper_class()
{
    using vorl::as_method;
    vorlclass *c = class_new("namedpipewrapper", as_method(pipewrapper_new), as_method(pipewrapper_free),
                             sizeof(_namedpipewrapper), nullptr, 0);
    const vorl::remote::named_method methods[] = {
        {as_method(pipewrapper_createnewpipe), "createnewpipe"}, {as_method(pipewrapper_openexisting), "openexisting"},
        {as_method(pipewrapper_isopen), "isopen"},               {as_method(pipewrapper_close), "close"},
        {as_method(pipewrapper_write), "write"},                 {as_method(pipewrapper_read), "read"},
        {as_method(pipewrapper_readline), "readline"}};
    vorl::remote::add_direct_methods(c, methods);
    class_register(_common_symbols->s_nobox, c);
    return c;
}

}  // namespace

void namedpipe_initclasses()
{
    // Function statics make and register each class once; a repeated call only stores the same two
    // pointers again.
    static vorlclass *const connection = make_pipeconnection_class();
    static vorlclass *const wrapper = make_pipewrapper_class();
    g_pipeconnection_class = connection;
    g_pipewrapper_class = wrapper;
}
