// sysmidi_queue.cpp: the MIDI manager's input queue. Drivers queue packets on their own threads; the
// scheduler's poll takes them one at a time. Both sides hold the global scheduler's list mutex while
// they touch the ring, as waking the timer thread asks, so the ring can be replaced while it grows.
#include <algorithm>
#include <cstring>

#include "audiomidi/sysmidi/sysmidi.h"
#include "kernel/sched/scheduler.h"
#include "kernel/sched/systimer.h"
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

MidiQueue::MidiQueue() : ring_(initial_capacity, 0) {}

size_t MidiQueue::capacity() const
{
    std::lock_guard lock(mutex_);
    return ring_.size();
}

void MidiQueue::write(const void *bytes, size_t count)
{
    const size_t at = (read_ + ready_.load(std::memory_order_relaxed)) % ring_.size();
    const size_t first = std::min(count, ring_.size() - at);
    std::memcpy(ring_.data() + at, bytes, first);
    std::memcpy(ring_.data(), static_cast<const unsigned char *>(bytes) + first, count - first);
    ready_.fetch_add(count, std::memory_order_relaxed);
}

void MidiQueue::read(void *bytes, size_t count)
{
    const size_t first = std::min(count, ring_.size() - read_);
    std::memcpy(bytes, ring_.data() + read_, first);
    std::memcpy(static_cast<unsigned char *>(bytes) + first, ring_.data(), count - first);
    skip(count);
}

void MidiQueue::skip(size_t count)
{
    read_ = (read_ + count) % ring_.size();
    ready_.fetch_sub(count, std::memory_order_relaxed);
}

// Doubles the ring until the packet fits, keeping the bytes ready to read, in order, at its start;
// false when it would have to grow beyond its cap.
bool MidiQueue::grow(size_t needed)
{
    const size_t ready = ready_.load(std::memory_order_relaxed);
    size_t capacity = ring_.size();
    while (capacity - ready < needed && capacity <= max_capacity / 2)
        capacity *= 2;
    if (capacity - ready < needed)
        return false;
    if (capacity == ring_.size())
        return true;
    std::vector<unsigned char> grown(capacity, 0);
    const size_t first = std::min(ready, ring_.size() - read_);
    std::memcpy(grown.data(), ring_.data() + read_, first);
    std::memcpy(grown.data() + first, ring_.data(), ready - first);
    ring_.swap(grown);
    read_ = 0;
    return true;
}

// Behind a header that cannot be trusted nothing in the ring can be: all of it goes.
void MidiQueue::empty_out()
{
    if (ready_.load(std::memory_order_relaxed) > 0)
        dropped_.fetch_add(1, std::memory_order_relaxed);
    read_ = 0;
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

bool MidiQueue::take(vorl::sched::MidiPacket &out, bool (*listed)(midiportinfo *port))
{
    vorl::sched::ListLock list(g_global_scheduler);
    std::lock_guard lock(mutex_);
    const size_t ready = ready_.load(std::memory_order_relaxed);
    if (ready == 0)
        return false;
    Header header{};
    if (ready < sizeof header) {
        empty_out();
        return false;
    }
    read(&header, sizeof header);
    if (header.length < 0 || !header.port || static_cast<size_t>(header.length) > ready - sizeof header) {
        empty_out();
        return false;
    }
    const auto length = static_cast<size_t>(header.length);
    // A port removed since (its record freed), a port without a driver, or no room for the data: the
    // packet is dropped, its length known, and the ring kept in step.
    if ((listed && !listed(header.port)) || !header.port->driver) {
        skip(length);
        dropped_.fetch_add(1, std::memory_order_relaxed);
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

}  // namespace

bool take_packet(Manager &m, vorl::sched::MidiPacket &packet)
{
    const bool taken = m.queue.take(packet, listed_input);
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
