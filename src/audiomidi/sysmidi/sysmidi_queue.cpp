// sysmidi_queue.cpp: the MIDI manager's input queue. Drivers queue packets on their own threads; the
// scheduler's poll takes them one at a time. Both sides hold the global scheduler's list mutex while
// they touch the ring, as waking the timer thread asks, so the ring can be replaced while it grows.
#include <algorithm>
#include <cstring>

#include "audiomidi/sysmidi/sysmidi.h"
#include "kernel/sched/scheduler.h"
#include "kernel/sched/systimer.h"
#include "vorl/clock.h"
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

// Doubles the ring until the packet fits, keeping the bytes ready to read, in order, at its start.
void MidiQueue::grow(size_t needed)
{
    const size_t ready = ready_.load(std::memory_order_relaxed);
    size_t capacity = ring_.size();
    while (capacity - ready < needed)
        capacity *= 2;
    if (capacity == ring_.size())
        return;
    std::vector<unsigned char> grown(capacity, 0);
    const size_t first = std::min(ready, ring_.size() - read_);
    std::memcpy(grown.data(), ring_.data() + read_, first);
    std::memcpy(grown.data() + first, ring_.data(), ready - first);
    ring_.swap(grown);
    read_ = 0;
}

void MidiQueue::put(midiportinfo *port, const unsigned char *data, long length, bool stamp_now, double time)
{
    if (!port || !port->enable || length < 0 || (length > 0 && !data))
        return;
    const Header header{port, stamp_now ? stamp_now_flag : 0, length, time};
    vorl::sched::ListLock list(g_global_scheduler);
    std::lock_guard lock(mutex_);
    grow(sizeof header + static_cast<size_t>(length));
    write(&header, sizeof header);
    write(data, static_cast<size_t>(length));
    systimer_signal();
}

bool MidiQueue::take(vorl::sched::MidiPacket &out)
{
    vorl::sched::ListLock list(g_global_scheduler);
    std::lock_guard lock(mutex_);
    if (ready_.load(std::memory_order_relaxed) < sizeof(Header))
        return false;
    Header header{};
    read(&header, sizeof header);
    const auto length = static_cast<size_t>(header.length);
    unsigned char *target = out.inline_bytes;
    if (length > sizeof out.inline_bytes) {
        out.block = static_cast<unsigned char *>(sysmem_newptr(length));
        target = out.block;
    }
    // A port without a driver, or no room for the data: the packet is dropped and the ring kept in step.
    if (!target || !header.port->driver) {
        skip(length);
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
