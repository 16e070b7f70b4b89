// jackmidi.cpp: the MIDI driver "jackmidi", an external the MIDI manager loads from the application's
// mididrivers folder. It is a JACK client "vorl" with the MIDI ports "midi_in" and "midi_out" (and any
// port made on request), each one a port of the manager of the same name. It serves only when a JACK
// server already runs: it never starts one. What arrives at an input port during a period is queued
// into the manager, stamped when the scheduler takes it; what a MIDI object sends to an output port
// goes through a ring the JACK thread empties into the next period. Links nothing of the application:
// its calls resolve against the running program.
#include <jack/jack.h>
#include <jack/midiport.h>
#include <jack/ringbuffer.h>

#include <algorithm>
#include <cstdio>
#include <mutex>
#include <new>
#include <vector>

#include "kernel/base/method_cast.h"
#include "vorl/class.h"
#include "vorl/message.h"
#include "vorl/object.h"
#include "vorl/post.h"
#include "vorl/symbol.h"
#include "vorl/sysmidi.h"

namespace {

// One message of at most three bytes waits in an output ring as its count and bytes.
constexpr size_t message_size = 4;
constexpr size_t ring_size = 16384;

struct JackPort {
    midiportinfo *port = nullptr;
    jack_port_t *jack = nullptr;
    long input = 0;
    jack_ringbuffer_t *out = nullptr;  // output ports only
    std::mutex writers;                // the ring takes one writer at a time
};

struct State {
    jack_client_t *client = nullptr;
    bool active = false;
    // The JACK thread only tries the lock: while a port is being made or removed it skips a period.
    std::mutex ports_lock;
    std::vector<JackPort *> ports;
};

struct t_jackmidi {
    sysmididriver d;
    State *state;
};

vorlclass *s_class = nullptr;

void quiet(const char *) {}
void to_stderr(const char *message) { std::fprintf(stderr, "jackmidi: %s\n", message); }

int process(jack_nframes_t frames, void *arg)
{
    auto *state = static_cast<State *>(arg);
    std::unique_lock lock(state->ports_lock, std::try_to_lock);
    if (!lock.owns_lock())
        return 0;
    for (JackPort *p : state->ports) {
        void *buffer = jack_port_get_buffer(p->jack, frames);
        if (p->input) {
            const jack_nframes_t count = jack_midi_get_event_count(buffer);
            for (jack_nframes_t i = 0; i < count; ++i) {
                jack_midi_event_t event;
                if (jack_midi_event_get(&event, buffer, i) == 0 && event.size > 0)
                    sysmidi_enqbigpacket(p->port, event.buffer, static_cast<long>(event.size), 1, 0.0);
            }
            continue;
        }
        jack_midi_clear_buffer(buffer);
        unsigned char message[message_size];
        while (jack_ringbuffer_read_space(p->out) >= message_size) {
            jack_ringbuffer_read(p->out, reinterpret_cast<char *>(message), message_size);
            jack_midi_event_write(buffer, 0, message + 1, message[0]);
        }
    }
    return 0;
}

void send(sysmididriver *d, midiportinfo *port, long count, long b1, long b2, long b3)
{
    auto *x = reinterpret_cast<t_jackmidi *>(d);
    // The port's datum is its JACK port: the output call takes no lock the JACK thread waits for.
    auto *p = port ? static_cast<JackPort *>(port->data) : nullptr;
    if (!x->state || !x->state->client || !p || p->input || !sysmidi_portenabled(port) || count < 1 || count > 3)
        return;
    const unsigned char message[message_size] = {static_cast<unsigned char>(count), static_cast<unsigned char>(b1),
                                                 static_cast<unsigned char>(b2), static_cast<unsigned char>(b3)};
    std::lock_guard writer(p->writers);
    if (jack_ringbuffer_write_space(p->out) >= message_size)
        jack_ringbuffer_write(p->out, reinterpret_cast<const char *>(message), message_size);
}

// Registers a JACK port and announces it to the manager.
void add_port(t_jackmidi *x, symbol *name, long input, long flags)
{
    State *state = x->state;
    jack_port_t *jack = jack_port_register(state->client, name->name, JACK_DEFAULT_MIDI_TYPE,
                                           input ? JackPortIsInput : JackPortIsOutput, 0);
    if (!jack) {
        object_error(&x->d.ob, "jackmidi: cannot make the JACK port %s", name->name);
        return;
    }
    auto *p = new JackPort;
    p->jack = jack;
    p->input = input;
    if (!input)
        p->out = jack_ringbuffer_create(ring_size);
    p->port = sysmidi_createport(sysmidi_uniqueid(), p, name, &x->d, input, flags);
    std::lock_guard lock(state->ports_lock);
    state->ports.push_back(p);
}

void free_port(State *state, JackPort *p)
{
    if (state->client)
        jack_port_unregister(state->client, p->jack);
    if (p->out)
        jack_ringbuffer_free(p->out);
    delete p;
}

void *jackmidi_new()
{
    auto *x = static_cast<t_jackmidi *>(object_alloc(s_class));
    if (x)
        x->state = new (std::nothrow) State;
    return x;
}

void close_client(State *state)
{
    if (!state->client)
        return;
    if (state->active)
        jack_deactivate(state->client);
    state->active = false;
    for (JackPort *p : state->ports)
        free_port(state, p);
    state->ports.clear();
    jack_client_close(state->client);
    state->client = nullptr;
}

void jackmidi_free(t_jackmidi *x)
{
    if (!x->state)
        return;
    close_client(x->state);
    delete x->state;
}

void jackmidi_info(t_jackmidi *x)
{
    x->d.name = gensym("jackmidi");
    x->d.sendfn = send;
    if (!x->state)
        return;
    // Without a running server the driver simply does not serve: nothing to report.
    jack_set_error_function(quiet);
    jack_status_t status;
    x->state->client = jack_client_open("vorl", JackNoStartServer, &status);
    jack_set_error_function(to_stderr);
    if (!x->state->client)
        return;
    jack_set_process_callback(x->state->client, process, x->state);
    x->d.available = 1;
}

void jackmidi_setup(t_jackmidi *x, void *)
{
    add_port(x, gensym("midi_in"), 1, SYSMIDI_PORT_ENABLE | SYSMIDI_PORT_SAVE);
    add_port(x, gensym("midi_out"), 0, SYSMIDI_PORT_ENABLE | SYSMIDI_PORT_SAVE);
}

void jackmidi_openports(t_jackmidi *x)
{
    State *state = x->state;
    if (!state->client || state->active)
        return;
    if (jack_activate(state->client) == 0)
        state->active = true;
    else
        object_error(&x->d.ob, "jackmidi: the JACK client cannot be activated");
}

void jackmidi_stop(t_jackmidi *x) { close_client(x->state); }

void jackmidi_create(t_jackmidi *x, symbol *s, long argc, atom *argv)
{
    if (argc < 1 || atom_gettype(argv) != AT_SYMBOL || !x->state->client)
        return;
    add_port(x, atom_getsym(argv), s == gensym("createinport") ? 1 : 0,
             SYSMIDI_PORT_ENABLE | SYSMIDI_PORT_DYNAMIC | SYSMIDI_PORT_SAVE);
}

void jackmidi_delete(t_jackmidi *x, midiportinfo *port, long, short *answer)
{
    State *state = x->state;
    JackPort *found = nullptr;
    {
        std::lock_guard lock(state->ports_lock);
        auto at = std::find_if(state->ports.begin(), state->ports.end(), [&](JackPort *p) { return p->port == port; });
        if (at == state->ports.end())
            return;
        found = *at;
        state->ports.erase(at);
    }
    free_port(state, found);
    *answer = 1;
}

}  // namespace

extern "C" void ext_main(void *)
{
    s_class = class_new("jackmidi", vorl::as_method(jackmidi_new), vorl::as_method(jackmidi_free),
                        sizeof(t_jackmidi), nullptr, 0);
    class_addmethod(s_class, vorl::as_method(jackmidi_info), "mididriverinfo", 0);
    class_addmethod(s_class, vorl::as_method(jackmidi_setup), "setup", AT_DIRECT, 0);
    class_addmethod(s_class, vorl::as_method(jackmidi_openports), "openports", 0);
    class_addmethod(s_class, vorl::as_method(jackmidi_stop), "stop", 0);
    class_addmethod(s_class, vorl::as_method(jackmidi_create), "createinport", AT_VARARGS, 0);
    class_addmethod(s_class, vorl::as_method(jackmidi_create), "createoutport", AT_VARARGS, 0);
    class_addmethod(s_class, vorl::as_method(jackmidi_delete), "deleteinport", AT_DIRECT, 0);
    class_addmethod(s_class, vorl::as_method(jackmidi_delete), "deleteoutport", AT_DIRECT, 0);
    class_register(gensym("nobox"), s_class);
}
