// sysmidi_queue.cpp: the MIDI manager's input queue. Drivers queue packets on their own threads; the
// scheduler's poll takes them one at a time. Both sides hold the global scheduler's list mutex while
// they touch the ring, as waking the timer thread asks, so the ring can be replaced while it grows.
#include <juce_core/juce_core.h>

#include <algorithm>
#include <cstring>

#include "audiomidi/sysmidi/sysmidi.h"
#include "kernel/sched/scheduler.h"
#include "kernel/sched/systimer.h"
#include "kernel/settings/kernel_settings.h"
#include "vorl/clock.h"
#include "vorl/post.h"
#include "vorl/sysmem.h"

namespace vorl::audiomidi {

namespace {

constexpr uint64_t stamp_now_flag = 0x80;

// The 32 bytes in front of each packet's data.
struct Header {
    midiportinfo *port;
    uint64_t flags;
    int64_t length;
    double time;
};
static_assert(sizeof(Header) == 32);

}  // namespace

// The toolkit's FIFO holds the positions; it counts one byte of its capacity as never free.
struct MidiQueue::Ring {
    explicit Ring(size_t capacity) : fifo(static_cast<int>(capacity)), buffer(capacity, 0) {}
    juce::AbstractFifo fifo;
    std::vector<unsigned char> buffer;
};

MidiQueue::MidiQueue() : ring_(std::make_unique<Ring>(initial_capacity)) {}
MidiQueue::~MidiQueue() = default;

size_t MidiQueue::capacity() const
{
    std::lock_guard lock(mutex_);
    return ring_->buffer.size();
}

void MidiQueue::write(const void *bytes, size_t count)
{
    int start1 = 0, size1 = 0, start2 = 0, size2 = 0;
    ring_->fifo.prepareToWrite(static_cast<int>(count), start1, size1, start2, size2);
    const auto *from = static_cast<const unsigned char *>(bytes);
    std::memcpy(ring_->buffer.data() + start1, from, static_cast<size_t>(size1));
    std::memcpy(ring_->buffer.data() + start2, from + size1, static_cast<size_t>(size2));
    ring_->fifo.finishedWrite(size1 + size2);
    ready_.store(static_cast<size_t>(ring_->fifo.getNumReady()), std::memory_order_relaxed);
}

void MidiQueue::read(void *bytes, size_t count)
{
    int start1 = 0, size1 = 0, start2 = 0, size2 = 0;
    ring_->fifo.prepareToRead(static_cast<int>(count), start1, size1, start2, size2);
    auto *to = static_cast<unsigned char *>(bytes);
    std::memcpy(to, ring_->buffer.data() + start1, static_cast<size_t>(size1));
    std::memcpy(to + size1, ring_->buffer.data() + start2, static_cast<size_t>(size2));
    ring_->fifo.finishedRead(size1 + size2);
    ready_.store(static_cast<size_t>(ring_->fifo.getNumReady()), std::memory_order_relaxed);
}

void MidiQueue::skip(size_t count)
{
    ring_->fifo.finishedRead(static_cast<int>(count));
    ready_.store(static_cast<size_t>(ring_->fifo.getNumReady()), std::memory_order_relaxed);
}

// Doubles the capacity while the ring's free space is smaller than the packet, then moves the bytes
// ready to read, in order, to the start of a ring of the new capacity; false when it would have to
// grow beyond its cap.
bool MidiQueue::grow(size_t needed)
{
    const auto ready = static_cast<size_t>(ring_->fifo.getNumReady());
    const auto free_in = [&](size_t capacity) { return capacity - 1 - ready; };
    size_t capacity = ring_->buffer.size();
    while (free_in(capacity) < needed && capacity <= max_capacity / 2)
        capacity *= 2;
    if (free_in(capacity) < needed)
        return false;
    if (capacity == ring_->buffer.size())
        return true;
    auto grown = std::make_unique<Ring>(capacity);
    read(grown->buffer.data(), ready);
    grown->fifo.finishedWrite(static_cast<int>(ready));
    ring_.swap(grown);
    ready_.store(ready, std::memory_order_relaxed);
    return true;
}

// Behind a header that cannot be trusted nothing in the ring can be: all of it goes.
void MidiQueue::empty_out()
{
    if (ring_->fifo.getNumReady() > 0)
        dropped_.fetch_add(1, std::memory_order_relaxed);
    ring_->fifo.reset();
    ready_.store(0, std::memory_order_relaxed);
}

void MidiQueue::put(midiportinfo *port, const unsigned char *data, long length, bool stamp_now, double time)
{
    if (!port || !sysmidi_portenabled(port) || length < 0 || (length > 0 && !data))
        return;
    const Header header{port, stamp_now ? stamp_now_flag : 0, length, time};
    vorl::sched::ListLock list(g_global_scheduler);
    std::lock_guard lock(mutex_);
    if (!grow(sizeof header + static_cast<size_t>(length))) {
        dropped_.fetch_add(1, std::memory_order_relaxed);
        return;
    }
    write(&header, sizeof header);
    write(data, static_cast<size_t>(length));
    systimer_signal();
}

bool MidiQueue::take(vorl::sched::MidiPacket &out, bool (*listed)(midiportinfo *port), BadHeader *bad)
{
    BadHeader unused;
    if (!bad)
        bad = &unused;
    vorl::sched::ListLock list(g_global_scheduler);
    std::lock_guard lock(mutex_);
    const auto ready = static_cast<size_t>(ring_->fifo.getNumReady());
    if (ready == 0)
        return false;
    Header header{};
    if (ready < sizeof header) {
        empty_out();
        bad->kind = BadHeader::untrusted;
        return false;
    }
    read(&header, sizeof header);
    if (header.length < 0 || !header.port || static_cast<size_t>(header.length) > ready - sizeof header) {
        empty_out();
        *bad = {header.length < 0 ? BadHeader::bad_length : BadHeader::untrusted, header.length};
        return false;
    }
    const auto length = static_cast<size_t>(header.length);
    // A port removed since (its record freed), a port without a driver, or no room for the data: the
    // packet is dropped, its length known, and the ring kept in step.
    if ((listed && !listed(header.port)) || !header.port->driver) {
        skip(length);
        dropped_.fetch_add(1, std::memory_order_relaxed);
        *bad = {BadHeader::untrusted, header.length};
        return false;
    }
    unsigned char *target = out.inline_bytes;
    if (length > sizeof out.inline_bytes) {
        out.block = static_cast<unsigned char *>(sysmem_newptr(length));
        target = out.block;
    }
    if (!target) {
        skip(length);
        dropped_.fetch_add(1, std::memory_order_relaxed);
        return false;
    }
    read(target, length);
    if (header.flags & stamp_now_flag)
        clock_getftime(&header.time);
    out.port = header.port;
    out.length = header.length;
    out.time = header.time;
    return true;
}

long MidiQueue::drops_to_report(double now)
{
    const long dropped = dropped_.load(std::memory_order_relaxed);
    if (dropped == reported_ || now - last_report_ < 1000.0)
        return 0;
    const long count = dropped - reported_;
    reported_ = dropped;
    last_report_ = now;
    return count;
}

namespace {

bool listed_input(midiportinfo *port)
{
    Manager *m = manager();
    if (!m)
        return false;
    std::shared_lock lock(m->ports_mutex);
    return std::any_of(m->inports.begin(), m->inports.end(), [&](const auto &p) { return p.get() == port; });
}

// With the debug switch on, every packet taken and every header dropped is posted.
void report_take(Manager &m, bool taken, const vorl::sched::MidiPacket &packet, const BadHeader &bad)
{
    if (taken)
        post("got data %ld bytes port %ld", static_cast<long>(packet.length),
             static_cast<long>(reinterpret_cast<intptr_t>(packet.port)));
    else if (bad.kind == BadHeader::bad_length)
        object_warn(&m.self->ob, "MIDI packet header contains bad length %ld", static_cast<long>(bad.length));
    else if (bad.kind == BadHeader::untrusted)
        object_warn(&m.self->ob, "MIDI packet header invalid");
}

}  // namespace

bool take_packet(Manager &m, vorl::sched::MidiPacket &packet)
{
    BadHeader bad;
    const bool taken = m.queue.take(packet, listed_input, &bad);
    if (vorl::kernel::kernel_settings().debug)
        report_take(m, taken, packet, bad);
    if (const long dropped = m.queue.drops_to_report(systimer_gettime()))
        post("sysmidi: %ld MIDI input packets dropped", dropped);
    return taken;
}

}  // namespace vorl::audiomidi

void sysmidi_enqbigpacket(midiportinfo *port, const unsigned char *data, long length, long stamp_now, double time)
{
    if (vorl::audiomidi::Manager *m = vorl::audiomidi::manager())
        m->queue.put(port, data, length, stamp_now != 0, time);
}

long sysmidi_haspacket()
{
    vorl::audiomidi::Manager *m = vorl::audiomidi::manager();
    return m && m->queue.has_packet() ? 1 : 0;
}
