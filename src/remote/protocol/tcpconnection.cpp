// tcpconnection.cpp: the "tcpconnection" class over a local stream socket or the toolkit's TCP socket,
// and its listener thread.
#include "remote/protocol/tcpconnection.h"

#include <pthread.h>

#include <juce_core/juce_core.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

#include "kernel/base/method_cast.h"
#include "logging/vorllog.h"
#include "platform/socket_folder.h"
#include "remote/protocol/connection_messages.h"
#include "remote/protocol/local_stream_socket.h"
#include "remote/protocol/remote_limits.h"
#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/message.h"
#include "vorl/remote.h"
#include "vorl/symbol.h"
#include "vorl/systhread.h"

namespace vorl::remote {

// The connections a listener serves at once: its listener thread waits for a free place before it
// accepts the next one, so that the clients beyond the bound wait in the listen queue.
struct TcpConnectionPlaces {
    std::mutex lock;
    std::condition_variable freed;
    int taken = 0;

    bool take(const std::atomic<bool> &stop)
    {
        std::unique_lock held(lock);
        while (taken >= kMostConnectionThreads && !stop.load(std::memory_order_acquire))
            freed.wait_for(held, std::chrono::milliseconds(50));
        if (stop.load(std::memory_order_acquire))
            return false;
        ++taken;
        return true;
    }
    void give_back()
    {
        {
            std::lock_guard held(lock);
            --taken;
        }
        freed.notify_one();
    }
};

}  // namespace vorl::remote

struct tcpconnection_state {
    std::unique_ptr<vorl::net::LocalStreamSocket> local;
    std::unique_ptr<juce::StreamingSocket> tcp;
    std::thread listener;
    std::atomic<bool> stop{false};
    object *handler = nullptr;
    // Shared with the connection threads, which may outlive the listener.
    std::shared_ptr<vorl::remote::TcpConnectionPlaces> places = std::make_shared<vorl::remote::TcpConnectionPlaces>();
};

struct _tcpconnection {
    object ob;
    tcpconnection_state *state;
    char handleimmediate;
    char wantsprefix;
};

namespace {

vorlclass *g_tcpconnection_class = nullptr;

_tcpconnection *tcpconnection_make()
{
    auto *x = static_cast<_tcpconnection *>(object_alloc(g_tcpconnection_class));
    if (!x)
        return nullptr;
    x->state = new tcpconnection_state;
    x->handleimmediate = 0;
    x->wantsprefix = 1;
    return x;
}

void *tcpconnection_new() { return tcpconnection_make(); }

void tcpconnection_stop_listener(_tcpconnection *x)
{
    tcpconnection_state &state = *x->state;
    if (!state.listener.joinable())
        return;
    state.stop.store(true, std::memory_order_release);
    if (state.local)
        state.local->stop();
    if (state.tcp)
        state.tcp->close();
    state.places->freed.notify_all();
    state.listener.join();
}

void tcpconnection_close(tcpconnection_state &state)
{
    if (state.local)
        state.local->close();
    if (state.tcp)
        state.tcp->close();
    state.local.reset();
    state.tcp.reset();
}

void tcpconnection_free(_tcpconnection *x)
{
    tcpconnection_stop_listener(x);
    tcpconnection_close(*x->state);
    delete x->state;
    x->state = nullptr;
}

// The text of an address without its scheme, at most 2,047 bytes.
std::string tcp_address_text(const char *address)
{
    std::string text = address ? address : "";
    if (const size_t scheme = text.find("://"); scheme != std::string::npos)
        text.erase(0, scheme + 3);
    if (text.size() > 2047)
        text.resize(2047);
    return text;
}

// Whether the per-user socket folder may hold sockets; logged when it may not.
bool tcp_folder_usable()
{
    const std::string folder = vorl::platform::socket_folder();
    const std::string why = vorl::platform::prepare_socket_folder(folder);
    if (!why.empty())
        vorllogger_log(nullptr, VORLLOG_ERROR, "remote: the socket folder %s cannot be used: %s", folder.c_str(),
                       why.c_str());
    return why.empty();
}

std::string tcp_path_of(_tcpconnection *x, const std::string &name)
{
    return x->wantsprefix ? vorl::remote::remote_socket_path(name) : name;
}

long tcpconnection_connect(_tcpconnection *x, symbol *address)
{
    tcpconnection_state &state = *x->state;
    if (!address || state.listener.joinable())
        return -1;
    tcpconnection_close(state);
    const std::string text = tcp_address_text(address->name);
    if (const size_t colon = text.find(':'); colon != std::string::npos) {
        state.tcp = std::make_unique<juce::StreamingSocket>();
        const int port = juce::String(text.substr(colon + 1)).getIntValue();
        return state.tcp->connect(juce::String(text.substr(0, colon)), port, 100) ? 0 : -1;
    }
    if (x->wantsprefix && !tcp_folder_usable())
        return -1;
    state.local = std::make_unique<vorl::net::LocalStreamSocket>();
    vorlremote_cpost(0, "tcpconnection_connect: calling connect\n");
    const bool made = state.local->connect(tcp_path_of(x, text), 100);
    vorlremote_cpost(0, made ? "tcpconnection_connect: succeeded\n" : "tcpconnection_connect: failed!\n");
    return made ? 0 : -1;
}

long tcpconnection_disconnect(_tcpconnection *x)
{
    tcpconnection_state &state = *x->state;
    if (!state.local && !state.tcp)
        return -1;
    tcpconnection_close(state);
    return 0;
}

long tcpconnection_isconnected(_tcpconnection *x)
{
    const tcpconnection_state &state = *x->state;
    return (state.local && state.local->connected()) || (state.tcp && state.tcp->isConnected()) ? 1 : 0;
}

long tcpconnection_write(_tcpconnection *x, const char *bytes, long length)
{
    tcpconnection_state &state = *x->state;
    if (length < 0 || (!bytes && length))
        return -1;
    if (state.local)
        return state.local->write(bytes, static_cast<size_t>(length));
    if (state.tcp)
        return state.tcp->write(bytes, static_cast<int>(length));
    return -1;
}

long tcpconnection_read(_tcpconnection *x, char *bytes, long length)
{
    tcpconnection_state &state = *x->state;
    if (length < 0 || (!bytes && length))
        return -1;
    if (state.local)
        return state.local->read_all(bytes, static_cast<size_t>(length));
    if (state.tcp) {
        if (state.tcp->waitUntilReady(true, -1) != 1)
            return -1;
        const int got = state.tcp->read(bytes, static_cast<int>(length), true);
        return got == length ? got : -1;
    }
    return -1;
}

long tcpconnection_readline(_tcpconnection *x, char **line, long *length)
{
    return vorl::remote::read_remote_line([x](char *byte) { return tcpconnection_read(x, byte, 1) == 1 ? 1L : -1L; },
                                          line, length);
}

void tcpconnection_waitforclientdisconnect(_tcpconnection *x)
{
    char byte = 0;
    while (tcpconnection_read(x, &byte, 1) == 1) {
    }
}

// Hands the accepted connection to the listener's handler, which owns it from then on.
void tcpconnection_hand_over(object *handler, _tcpconnection *accepted)
{
    object_method(handler, gensym("handleconnection"), accepted);
}

void tcpconnection_listen(_tcpconnection *x)
{
    pthread_setname_np(pthread_self(), "tcp_listener");
    tcpconnection_state &state = *x->state;
    const std::shared_ptr<vorl::remote::TcpConnectionPlaces> places = state.places;
    while (!state.stop.load(std::memory_order_acquire)) {
        if (!places->take(state.stop))
            break;
        std::unique_ptr<vorl::net::LocalStreamSocket> local;
        std::unique_ptr<juce::StreamingSocket> tcp;
        if (state.local)
            local = state.local->wait_for_next_connection();
        else if (state.tcp)
            tcp.reset(state.tcp->waitForNextConnection());
        vorlremote_cpost(0, "tcpconnection_listenthread: returned %p from waitForNextConnection\n",
                         local ? static_cast<void *>(local.get()) : static_cast<void *>(tcp.get()));
        if (!local && !tcp) {
            places->give_back();
            if (!state.stop.load(std::memory_order_acquire))
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            continue;
        }
        _tcpconnection *accepted = tcpconnection_make();
        if (!accepted) {
            places->give_back();
            continue;
        }
        if (local)
            local->set_read_timeout(vorl::remote::kServerReadTimeoutMs);
        accepted->state->local = std::move(local);
        accepted->state->tcp = std::move(tcp);
        accepted->state->handler = state.handler;
        accepted->wantsprefix = 0;
        object *handler = state.handler;
        if (x->handleimmediate) {
            vorlremote_cpost(0, "tcpconnection_listenthread: calling handleconnection\n");
            tcpconnection_hand_over(handler, accepted);
            places->give_back();
            continue;
        }
        vorlremote_cpost(0, "tcpconnection_listenthread: calling systhread_create\n");
        try {
            std::thread([handler, accepted, places] {
                pthread_setname_np(pthread_self(), "tcp_connection");
                tcpconnection_hand_over(handler, accepted);
                places->give_back();
            }).detach();
        } catch (const std::system_error &failure) {
            vorlremote_cpost(0, "tcpconnection_listenthread: systhread_create returned error %x\n", failure.code().value());
            object_free(accepted);
            places->give_back();
        }
    }
}

long tcpconnection_startlistening(_tcpconnection *x, symbol *, long ac, atom *av)
{
    tcpconnection_stop_listener(x);
    tcpconnection_state &state = *x->state;
    tcpconnection_close(state);
    if (ac < 2 || !av)
        return -1;
    state.stop.store(false, std::memory_order_release);
    state.handler = static_cast<object *>(atom_getobj(av + 1));
    symbol *name = atom_gettype(av) == AT_SYMBOL ? atom_getsym(av) : nullptr;
    bool listening = false;
    if (name && name->name[0]) {
        if (!x->wantsprefix || tcp_folder_usable()) {
            state.local = std::make_unique<vorl::net::LocalStreamSocket>();
            listening = state.local->create_listener(tcp_path_of(x, name->name));
        }
    } else {
        // Ports are served on this machine only.
        state.tcp = std::make_unique<juce::StreamingSocket>();
        listening = state.tcp->createListener(static_cast<int>(atom_getlong(av)), "127.0.0.1");
    }
    if (!listening) {
        tcpconnection_close(state);
        return -1;
    }
    try {
        state.listener = std::thread(tcpconnection_listen, x);
    } catch (const std::system_error &) {
        tcpconnection_close(state);
        return -1;
    }
    return 0;
}

long tcpconnection_stoplistening(_tcpconnection *x)
{
    tcpconnection_stop_listener(x);
    tcpconnection_close(*x->state);
    return 0;
}

vorlclass *make_tcpconnection_class()
{
    using vorl::as_method;
    vorlclass *c = class_new("tcpconnection", as_method(tcpconnection_new), as_method(tcpconnection_free),
                             sizeof(_tcpconnection), nullptr, 0);
    vorl::remote::add_connection_messages(
        c, {as_method(tcpconnection_connect), as_method(tcpconnection_disconnect),
            as_method(tcpconnection_startlistening), as_method(tcpconnection_stoplistening),
            as_method(tcpconnection_isconnected), as_method(tcpconnection_write), as_method(tcpconnection_read),
            as_method(tcpconnection_readline), as_method(tcpconnection_waitforclientdisconnect)});
    class_addattr(c, static_cast<object *>(attr_offset_new("handleimmediate", _common_symbols->s_char, 0, nullptr,
                                                           nullptr, offsetof(_tcpconnection, handleimmediate))));
    class_addattr(c, static_cast<object *>(attr_offset_new("wantsprefix", _common_symbols->s_char, 0, nullptr, nullptr,
                                                           offsetof(_tcpconnection, wantsprefix))));
    class_register(_common_symbols->s_nobox, c);
    return c;
}

}  // namespace

void tcpconnection_initclass()
{
    static vorlclass *const made = make_tcpconnection_class();
    g_tcpconnection_class = made;
}

namespace vorl::remote {

std::string remote_socket_path(const std::string &name) { return vorl::platform::socket_folder() + "/" + name; }

}  // namespace vorl::remote
