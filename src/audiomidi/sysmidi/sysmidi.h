// sysmidi.h (audiomidi): the MIDI manager's state shared by its port lists and its input queue.
#pragma once

#include <atomic>
#include <memory>
#include <mutex>
#include <shared_mutex>
#include <vector>

#include "kernel/sched/midipacket.h"
#include "vorl/sysmidi.h"

namespace vorl::audiomidi {

// What was wrong with the header of a packet the queue dropped, for the debug switch's warnings: its
// length negative, or the header otherwise not to be trusted (no port, a port removed or without a
// driver, a length beyond the bytes queued).
struct BadHeader {
    enum Kind { fine, bad_length, untrusted } kind = fine;
    int64_t length = 0;
};

// The input queue: packets of a 32-byte header and their data bytes in one byte ring, the toolkit's
// FIFO keeping its read and write positions over a buffer of the same capacity, which only grows, by
// doubling.
class MidiQueue {
public:
    static constexpr size_t initial_capacity = 8192;
    // A stuck consumer must not take the machine's memory: beyond this the queue drops packets.
    static constexpr size_t max_capacity = 4 << 20;

    MidiQueue();
    ~MidiQueue();
    void put(midiportinfo *port, const unsigned char *data, long length, bool stamp_now, double time);
    bool has_packet() const { return ready_.load(std::memory_order_relaxed) > 0; }
    // The next packet into the receiver's record (its data inline up to 16 bytes, else in a block the
    // record frees); false when none waits or the packet had to be dropped. A packet whose port the
    // test does not know (removed since it was queued) is dropped unread.
    bool take(vorl::sched::MidiPacket &out, bool (*listed)(midiportinfo *port) = nullptr, BadHeader *bad = nullptr);
    size_t capacity() const;
    // Packets dropped since the queue was made (full, or behind a header that could not be trusted).
    long dropped() const { return dropped_.load(std::memory_order_relaxed); }
    // The drops not reported yet, when the last report is a second old (at now, in ms), else 0; the
    // consumer's side only.
    long drops_to_report(double now);

private:
    void write(const void *bytes, size_t count);
    void read(void *bytes, size_t count);
    void skip(size_t count);
    bool grow(size_t needed);
    void empty_out();

    struct Ring;
    mutable std::mutex mutex_;
    std::unique_ptr<Ring> ring_;
    // The bytes ready to read, as the ring counts them, for the hint read without the lock while the
    // ring may be replaced.
    std::atomic<size_t> ready_{0};
    std::atomic<long> dropped_{0};
    long reported_ = 0;
    double last_report_ = -1e300;
};

struct t_sysmidi;

// A direction's port records in list order, the manager's own.
using PortList = std::vector<std::unique_ptr<midiportinfo>>;

struct Manager {
    t_sysmidi *self = nullptr;  // the object of the class "sysmidi" bound to "#SM"
    mutable std::shared_mutex ports_mutex;
    PortList inports;
    PortList outports;
    PortList missinginports;
    PortList missingoutports;
    std::vector<sysmididriver *> drivers;  // owned: freed with the manager
    bool portsopened = false;
    MidiQueue queue;

    PortList &ports(long input) { return input ? inports : outports; }
    PortList &missing(long input) { return input ? missinginports : missingoutports; }
};

// The driver that serves the operating system's MIDI (on Linux ALSA's sequencer): the driver of a port
// made on request that names none, and the one whose older preferences file "vorlmidiprefs.txt" is read
// when it has no file of its own.
inline constexpr const char *default_driver = "alsaseq";

// The object of the class "sysmidi": its header, then the state it owns.
struct t_sysmidi {
    object ob;
    Manager *state;
};

// The manager, or null before it is made and after it is freed.
Manager *manager();
// Frees the manager's port records, the output ports' mappings no longer counted.
void release_ports(Manager &m);
// The live port of exactly that name (never a missing record), or null.
midiportinfo *port_named(symbol *name, long input);
// Sends the manager a hook message with a port and its direction (1 input, 0 output).
void send_hook(symbol *hook, midiportinfo *port, long input);
// The next packet of the manager's queue whose port is still one of its input ports, posting the
// drops at most once a second.
bool take_packet(Manager &m, vorl::sched::MidiPacket &packet);
// Reads the driver's preferences file with "#MD" bound to it (adding a driver does).
void read_driver_prefs(sysmididriver *driver);
// The driver whose method of that name exists (method_false is no method).
bool has_method(void *x, symbol *name);
// The manager's input or output port list, ports marked deleted included (what "getinports" and
// "getoutports" answer, for the MIDI setup's rows); null for no manager.
PortList *sysmidi_getinports(void *manager);
PortList *sysmidi_getoutports(void *manager);
// Frees the manager with its ports (the quit task's work); its calls answer as without one from then on.
void free_instance();

}  // namespace vorl::audiomidi
