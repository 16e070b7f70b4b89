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

// The input queue: packets of a 32-byte header and their data bytes in one byte ring, which only
// grows, by doubling.
class MidiQueue {
public:
    static constexpr size_t initial_capacity = 8192;

    MidiQueue();
    void put(midiportinfo *port, const unsigned char *data, long length, bool stamp_now, double time);
    bool has_packet() const { return ready_.load(std::memory_order_relaxed) > 0; }
    // The next packet into the receiver's record (its data inline up to 16 bytes, else in a block the
    // record frees); false when none waits or the packet had to be dropped.
    bool take(vorl::sched::MidiPacket &out);
    size_t capacity() const;

private:
    void write(const void *bytes, size_t count);
    void read(void *bytes, size_t count);
    void skip(size_t count);
    void grow(size_t needed);

    mutable std::mutex mutex_;
    std::vector<unsigned char> ring_;
    size_t read_ = 0;
    std::atomic<size_t> ready_{0};
};

struct Manager {
    mutable std::shared_mutex ports_mutex;
    std::vector<std::unique_ptr<midiportinfo>> inports;
    std::vector<std::unique_ptr<midiportinfo>> outports;
    std::vector<std::unique_ptr<midiportinfo>> missinginports;
    std::vector<std::unique_ptr<midiportinfo>> missingoutports;
    std::vector<sysmididriver *> drivers;
    bool portsopened = false;
    MidiQueue queue;

    std::vector<std::unique_ptr<midiportinfo>> &ports(long input) { return input ? inports : outports; }
    std::vector<std::unique_ptr<midiportinfo>> &missing(long input) { return input ? missinginports : missingoutports; }
};

// The manager, or null before it is made and after it is freed.
Manager *manager();
// Frees the manager with its ports (the quit task's work); its calls answer as without one from then on.
void free_instance();

}  // namespace vorl::audiomidi
