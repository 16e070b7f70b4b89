// alsaseq.cpp: the MIDI driver "alsaseq", an external the MIDI manager loads from the application's
// mididrivers folder, serving the operating system's MIDI through ALSA's sequencer: a sequencer client
// "vorl" with the ports "alsa_in" and "alsa_out" (and any port made on request), which other clients
// and devices are joined to (aconnect). It serves where the sequencer opens. Links nothing of the
// application: its calls resolve against the running program.
#include <poll.h>
#include <unistd.h>

#include <memory>
#include <new>

#include "audiomidi/sysmidi/drivers/alsaseq_core.h"
#include "kernel/base/method_cast.h"
#include "vorl/class.h"
#include "vorl/message.h"
#include "vorl/object.h"
#include "vorl/symbol.h"
#include "vorl/sysmidi.h"

namespace {

// Empty on purpose: open installs it around snd_seq_open so that ALSA prints nothing when the
// sequencer is missing.
void quiet(const char *, int, const char *, int, const char *, ...) {}

// ALSA's sequencer, opened for both directions; next_event waits on its descriptors and a pipe that
// wake() writes to.
class AlsaSequencer final : public vorl::alsaseq::Sequencer {
public:
    // Returns null when the sequencer cannot be opened, which alsaseq_info takes as "do not
    // serve".
    static std::unique_ptr<AlsaSequencer> open()
    {
        snd_seq_t *handle = nullptr;
        // A machine without a sequencer is no error of ours: the driver simply does not serve.
        snd_lib_error_set_handler(quiet);
        // Non-blocking mode matters to next_event: with no event pending, snd_seq_event_input
        // returns an error at once instead of waiting, so all waiting happens in poll, where
        // wake() can end it.
        const int opened = snd_seq_open(&handle, "default", SND_SEQ_OPEN_DUPLEX, SND_SEQ_NONBLOCK);
        // Null puts ALSA's own error handler back for the whole process.
        snd_lib_error_set_handler(nullptr);
        if (opened < 0)
            return nullptr;
        snd_seq_set_client_name(handle, "vorl");
        // The constructor is private, so std::make_unique could not reach it.
        return std::unique_ptr<AlsaSequencer>(new AlsaSequencer(handle));
    }
    ~AlsaSequencer() override
    {
        snd_seq_close(seq_);
        close(wake_[0]);
        close(wake_[1]);
    }
    int make_port(const char *name, bool input) override
    {
        // Capabilities are named from the other client's side: our input port is one that others
        // write to, so "alsa_in" gets WRITE and SUBS_WRITE, while "alsa_out" gets READ and
        // SUBS_READ.
        const unsigned caps = input ? SND_SEQ_PORT_CAP_WRITE | SND_SEQ_PORT_CAP_SUBS_WRITE
                                    : SND_SEQ_PORT_CAP_READ | SND_SEQ_PORT_CAP_SUBS_READ;
        return snd_seq_create_simple_port(seq_, name, caps, SND_SEQ_PORT_TYPE_MIDI_GENERIC | SND_SEQ_PORT_TYPE_APPLICATION);
    }
    void remove_port(int port) override { snd_seq_delete_simple_port(seq_, port); }
    snd_seq_event_t *next_event(int timeout_ms) override
    {
        snd_seq_event_t *event = nullptr;
        // Ask the library before polling: one read from the kernel may fetch several events, and
        // those already buffered in the library would not make the descriptors readable again.
        if (snd_seq_event_input(seq_, &event) >= 0 && event)
            return event;
        const int count = snd_seq_poll_descriptors_count(seq_, POLLIN);
        // One slot more than ALSA needs; the last, fds[count], watches the read end of the wake
        // pipe.
        std::unique_ptr<pollfd[]> fds(new pollfd[static_cast<size_t>(count) + 1]);
        snd_seq_poll_descriptors(seq_, fds.get(), static_cast<unsigned>(count), POLLIN);
        fds[count] = {wake_[0], POLLIN, 0};
        // Zero is a timeout and a negative result an error or an interrupted wait; the caller sees
        // null for both and simply calls again.
        if (poll(fds.get(), static_cast<nfds_t>(count) + 1, timeout_ms) <= 0)
            return nullptr;
        // A wake takes precedence over events that became ready in the same poll; they stay queued
        // for the next call. The byte is read off so that one wake ends one wait.
        if (fds[count].revents & POLLIN) {
            char drained;
            (void)!read(wake_[0], &drained, 1);
            return nullptr;
        }
        return snd_seq_event_input(seq_, &event) >= 0 ? event : nullptr;
    }
    void send(snd_seq_event_t &event, int from_port) override
    {
        // The event carries its source port, is addressed to that port's subscribers and bypasses
        // any queue. Output is direct too, so no later drain call is needed.
        snd_seq_ev_set_source(&event, from_port);
        snd_seq_ev_set_subs(&event);
        snd_seq_ev_set_direct(&event);
        snd_seq_event_output_direct(seq_, &event);
    }
    void wake() override { (void)!write(wake_[1], "w", 1); }

private:
    explicit AlsaSequencer(snd_seq_t *seq) : seq_(seq)
    {
        if (pipe(wake_) != 0)
            wake_[0] = wake_[1] = -1;
    }

    snd_seq_t *seq_;
    // Read end, then write end; both stay -1 when pipe() fails. poll skips negative descriptors,
    // so waits then end only by an event or the timeout.
    int wake_[2] = {-1, -1};
};

// The manager's driver record must come first: send casts a sysmididriver pointer straight back to
// the whole object.
struct t_alsaseq {
    sysmididriver d;
    // Owned by the object: made in alsaseq_info, deleted in alsaseq_free.
    vorl::alsaseq::Core *core;
};

vorlclass *s_class = nullptr;

void send(sysmididriver *d, midiportinfo *port, long count, long b1, long b2, long b3)
{
    auto *x = reinterpret_cast<t_alsaseq *>(d);
    if (x->core)
        x->core->send(port, count, b1, b2, b3);
}

void *alsaseq_new()
{
    return object_alloc(s_class);
}

// Deleting the core joins the reading thread before the sequencer handle is closed, so no thread
// is left waiting on it.
void alsaseq_free(t_alsaseq *x) { delete x->core; }

// Fills in the driver record. Name and send function are set even when the sequencer does not
// open; available becomes 1 only once a core exists.
void alsaseq_info(t_alsaseq *x)
{
    x->d.name = gensym("alsaseq");
    x->d.sendfn = send;
    std::unique_ptr<AlsaSequencer> sequencer = AlsaSequencer::open();
    if (!sequencer)
        return;
    x->core = new (std::nothrow) vorl::alsaseq::Core(std::move(sequencer));
    x->d.available = x->core ? 1 : 0;
}

// Makes the two standing ports. Unlike those from alsaseq_create they lack the DYNAMIC flag.
void alsaseq_setup(t_alsaseq *x, void *)
{
    x->core->add_port(&x->d, gensym("alsa_in"), 1, SYSMIDI_PORT_ENABLE | SYSMIDI_PORT_SAVE);
    x->core->add_port(&x->d, gensym("alsa_out"), 0, SYSMIDI_PORT_ENABLE | SYSMIDI_PORT_SAVE);
}

void alsaseq_openports(t_alsaseq *x) { x->core->start(); }

void alsaseq_stop(t_alsaseq *x) { x->core->stop(); }

// Serves both create messages, telling them apart by the selector: "createinport" makes an input,
// anything else an output. A missing or non-symbol first argument makes no port.
void alsaseq_create(t_alsaseq *x, symbol *s, long argc, atom *argv)
{
    if (argc >= 1 && atom_gettype(argv) == AT_SYMBOL)
        x->core->add_port(&x->d, atom_getsym(argv), s == gensym("createinport") ? 1 : 0,
                          SYSMIDI_PORT_ENABLE | SYSMIDI_PORT_DYNAMIC | SYSMIDI_PORT_SAVE);
}

void alsaseq_delete(t_alsaseq *x, midiportinfo *port, long, short *answer)
{
    x->core->remove_port(port);
    *answer = 1;
}

}  // namespace

extern "C" void ext_main(void *)
{
    s_class = class_new("alsaseq", vorl::as_method(alsaseq_new), vorl::as_method(alsaseq_free),
                        sizeof(t_alsaseq), nullptr, 0);
    class_addmethod(s_class, vorl::as_method(alsaseq_info), "mididriverinfo", 0);
    class_addmethod(s_class, vorl::as_method(alsaseq_setup), "setup", AT_DIRECT, 0);
    class_addmethod(s_class, vorl::as_method(alsaseq_openports), "openports", 0);
    class_addmethod(s_class, vorl::as_method(alsaseq_stop), "stop", 0);
    class_addmethod(s_class, vorl::as_method(alsaseq_create), "createinport", AT_VARARGS, 0);
    class_addmethod(s_class, vorl::as_method(alsaseq_create), "createoutport", AT_VARARGS, 0);
    class_addmethod(s_class, vorl::as_method(alsaseq_delete), "deleteinport", AT_DIRECT, 0);
    class_addmethod(s_class, vorl::as_method(alsaseq_delete), "deleteoutport", AT_DIRECT, 0);
    class_register(gensym("nobox"), s_class);
}
