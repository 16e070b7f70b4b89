// alsaseq_core.h: the working of the MIDI driver "alsaseq" over a sequencer layer: ALSA's sequencer
// in the driver, a made-up one in the tests. The driver's ports are ports of a sequencer client; a
// thread of its own reads what the sequencer delivers to them and queues it into the MIDI manager as
// MIDI bytes, and what a MIDI object sends to one of its output ports goes out as a sequencer event.
// Events and bytes are translated by ALSA's MIDI event coder: channel messages, song position and
// select, clock and the other real-time and common messages; a long system-exclusive message arrives
// from the sequencer in several events, each passed on as a packet of its own, which the manager's
// dispatch keeps open across packets until its end byte.
#pragma once

#include <alsa/asoundlib.h>

#include <atomic>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "vorl/sysmidi.h"

namespace vorl::alsaseq {

// What the driver needs of a sequencer.
class Sequencer {
public:
    virtual ~Sequencer() = default;
    // A port of our client that others write to (input) or read from: its number, or -1.
    virtual int make_port(const char *name, bool input) = 0;
    virtual void remove_port(int port) = 0;
    // The next event delivered to our ports, waiting at most the time; null when none came or the
    // sequencer was woken. The event stays the sequencer's until the next call.
    virtual snd_seq_event_t *next_event(int timeout_ms) = 0;
    // Sends the event from one of our ports to its subscribers at once.
    virtual void send(snd_seq_event_t &event, int from_port) = 0;
    // Makes a waiting next_event return.
    virtual void wake() = 0;
};

// The bytes of sequencer events and the events of bytes.
class Translator {
public:
    Translator();
    ~Translator();
    Translator(const Translator &) = delete;
    Translator &operator=(const Translator &) = delete;
    // The MIDI bytes of the event into out (replacing its contents): false when it is no MIDI message.
    bool to_bytes(const snd_seq_event_t &event, std::vector<unsigned char> &out);
    // The event of one message of 1 to 3 bytes: false when they are no whole message.
    bool to_event(const unsigned char *bytes, long count, snd_seq_event_t &event);

private:
    snd_midi_event_t *decoder_ = nullptr;
    snd_midi_event_t *encoder_ = nullptr;
};

// The driver's state beside its object: its sequencer, its ports and the reading thread.
class Core {
public:
    explicit Core(std::unique_ptr<Sequencer> sequencer);
    ~Core();
    // Makes a sequencer port and announces it to the manager as a port of the driver, with the flags.
    midiportinfo *add_port(sysmididriver *driver, symbol *name, long input, long flags);
    // Removes the port from the sequencer (the manager removes its record).
    void remove_port(midiportinfo *port);
    // Starts the reading thread (once).
    void start();
    // Stops the thread and forgets the sequencer's ports.
    void stop();
    // The output entry's work: one message to the port's subscribers.
    void send(midiportinfo *port, long count, long b1, long b2, long b3);

private:
    void read_loop();

    struct Port {
        int number;
        midiportinfo *port;
    };

    std::unique_ptr<Sequencer> sequencer_;
    std::mutex ports_lock_;
    std::vector<Port> ports_;
    Translator reading_;
    Translator writing_;
    std::mutex writing_lock_;
    std::thread reader_;
    std::atomic<bool> running_{false};
};

}  // namespace vorl::alsaseq
