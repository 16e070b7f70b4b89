// midipacket.cpp: splitting MIDI packets into messages for the receivers. There is no running status:
// data bytes outside a system-exclusive message are dropped, as are system common messages and channel
// messages cut short by the end of their packet (the hooks never read past the packet's bytes).
#include "kernel/sched/midipacket.h"

#include <atomic>

#include "kernel/sched/scheduler.h"
#include "vorl/sysmem.h"

namespace {

constexpr unsigned char sysex_start = 0xF0;
constexpr unsigned char sysex_end = 0xF7;
constexpr unsigned char realtime_first = 0xF8;

std::atomic<sched_midiin_method> s_midiin{nullptr};
std::atomic<sched_stdin_method> s_stdin{nullptr};
std::atomic<sched_mapping_method> s_mapping{nullptr};

bool is_status(unsigned char byte) { return byte >= 0x80; }

// The parser's walk over one packet of one port.
class Dispatch {
public:
    Dispatch(midiportinfo *port, unsigned char *bytes, long count, scheduler *s, bool mapping)
        : port_(port), bytes_(bytes), count_(count), s_(s), mapping_(mapping)
    {
    }

    void run()
    {
        long i = 0;
        while (i < count_) {
            const unsigned char byte = bytes_[i];
            port_->msgstart = bytes_ + i;
            port_->msglen = 0;
            if (is_status(byte) && port_->insysex && byte != sysex_end)
                close_open_sysex();  // the same byte is examined again
            else if (!is_status(byte) && !port_->insysex)
                i = next_status(i + 1);
            else if (!is_status(byte))
                i = sysex_chunk(i);  // data of the open system-exclusive message
            else if (byte >= realtime_first)
                i = realtime(i);
            else if (byte > sysex_start && byte < sysex_end)
                i = next_status(i + 1);  // system common: dropped with its data
            else if (byte < sysex_start)
                i = channel_message(i);
            else
                i = sysex_chunk(i);
        }
    }

private:
    void midiin(long kind, unsigned char *bytes, long count)
    {
        if (auto hook = s_midiin.load(std::memory_order_acquire))
            hook(kind, s_, &port_->status, port_, bytes, count);
    }

    void input(unsigned char *bytes)
    {
        if (auto hook = s_stdin.load(std::memory_order_acquire))
            hook(s_, &port_->status, port_, bytes);
    }

    void set_status(int64_t kind, int64_t channel_nibble)
    {
        port_->status.kind = kind;
        port_->status.channel = port_->channeloffset + channel_nibble;
    }

    long next_status(long i) const
    {
        while (i < count_ && !is_status(bytes_[i]))
            ++i;
        return i;
    }

    void close_open_sysex()
    {
        unsigned char end = sysex_end;
        port_->msgstart = &end;
        port_->msglen = 1;
        midiin(2, &end, 1);
        midiin(3, &end, 1);
        port_->insysex = 0;
        port_->msgstart = nullptr;  // the made-up byte does not outlive this call
    }

    long realtime(long i)
    {
        unsigned char copy = bytes_[i];
        port_->msglen = 1;
        midiin(1, &copy, 1);
        return i + 1;
    }

    long channel_message(long i)
    {
        const unsigned char status = bytes_[i];
        const long length = status >= 0xC0 && status <= 0xDF ? 2 : 3;
        if (i + length > count_)
            return count_;  // cut short: dropped
        port_->msglen = length;
        set_status((status >> 4) & 7, status & 0x0F);
        midiin(2, bytes_ + i, length);
        unsigned char *data = bytes_ + i + 1;
        if (mapping_ && !port_->insysex)
            if (auto hook = s_mapping.load(std::memory_order_acquire))
                hook(&port_->status, port_, data);
        input(data);
        return i + length;
    }

    long sysex_chunk(long i)
    {
        const unsigned char first = bytes_[i];
        long end = i + 1;
        if (first != sysex_end) {
            while (end < count_ && !is_status(bytes_[end]))
                ++end;
            if (end < count_ && bytes_[end] == sysex_end)
                ++end;
        }
        const long length = end - i;
        port_->msglen = length;
        // Set before the first hook, as for channel messages, so that every hook sees the chunk's status.
        set_status(7, first == sysex_end && !port_->insysex ? (sysex_end & 0x0F) : 0);
        midiin(2, bytes_ + i, length);
        port_->insysex = 1;
        input(bytes_ + i);
        midiin(3, bytes_ + i, length);
        if (bytes_[end - 1] == sysex_end)
            port_->insysex = 0;
        return end;
    }

    midiportinfo *port_;
    unsigned char *bytes_;
    long count_;
    scheduler *s_;
    bool mapping_;
};

}  // namespace

void sched_set_midiin_sendinput_method(sched_midiin_method hook) { s_midiin.store(hook, std::memory_order_release); }
void sched_set_stdin_sendinput_method(sched_stdin_method hook) { s_stdin.store(hook, std::memory_order_release); }
void sched_set_stdin_handlemapping_method(sched_mapping_method hook)
{
    s_mapping.store(hook, std::memory_order_release);
}

void sched_midipacket_scheduler_impl(midiportinfo *port, unsigned char *bytes, long count, scheduler *s,
                                     long enable, double time)
{
    if (!s)
        s = g_global_scheduler;
    if (!port)
        return;
    scheduler_settime(s, time);  // everything the receivers send carries the packet's time
    if (count <= 0 || !bytes)
        return;
    Dispatch(port, bytes, count, s, enable != 0).run();
}

void sched_midipacket_scheduler(midiportinfo *port, unsigned char *bytes, long count, scheduler *s, double time)
{
    sched_midipacket_scheduler_impl(port, bytes, count, s, 0, time);
}

namespace vorl::sched {

MidiPacket::~MidiPacket() { sysmem_freeptr(block); }

}  // namespace vorl::sched
