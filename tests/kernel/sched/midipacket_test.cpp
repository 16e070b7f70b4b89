// MIDI packet dispatch: the calls each packet makes through the three hooks, system-exclusive data kept
// open across packets, dropped bytes, the packet's time, and packets taken by the poll.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kernel/sched/interface_sysmidi.h"
#include "kernel/sched/midipacket.h"
#include "kernel/sched/scheduler.h"
#include "sched_fixture.h"

namespace {

using vorl::test::SchedTest;
using Bytes = std::vector<unsigned char>;

// One hook call: "in1", "in2", "in3" (the MIDI-input hook's kinds), "input" or "map", with the bytes
// it was given, the status record as it stood, and the scheduler's time.
struct HookCall {
    std::string hook;
    Bytes bytes;
    int64_t kind;
    int64_t channel;
    double time;

    // The time is left out of the comparison, so an expected call can be written with four values.
    // The tests about time read that field directly.
    bool operator==(const HookCall &other) const
    {
        return hook == other.hook && bytes == other.bytes && kind == other.kind && channel == other.channel;
    }
};

// Lets gtest print a failed comparison readably: a note on comes out as "in2 [90 3c 64 ] kind 1
// channel 16". std::hex stays in force on the stream, so std::dec must follow the bytes or the
// kind and channel would print in hex too.
std::ostream &operator<<(std::ostream &out, const HookCall &c)
{
    out << c.hook << " [";
    for (unsigned char b : c.bytes)
        out << std::hex << int(b) << ' ';
    return out << std::dec << "] kind " << c.kind << " channel " << c.channel;
}

std::vector<HookCall> g_hook_calls;

// Loads the field itself, so a test can compare it exactly with the time it sent.
double now_of(scheduler *s)
{
    return std::atomic_ref(s->time).load();
}

// Bytes and status are copied during the call because the record changes as the packet goes on: in
// "sysex then note" the kind is 7 for the first calls and 1 for the last two.
void midiin(long kind, scheduler *s, midistatus *status, midiportinfo *port, unsigned char *bytes, long count)
{
    EXPECT_EQ(&port->status, status);
    // The other two hooks work out their length from msglen, so it has to agree with the count
    // given here.
    EXPECT_EQ(port->msglen, count);
    g_hook_calls.push_back({"in" + std::to_string(kind), Bytes(bytes, bytes + count), status->kind, status->channel,
                            now_of(s)});
}

// The input and mapping hooks are not told a length: they get the message's data bytes (the
// port's message length less the status byte) or the whole chunk.
void input(scheduler *s, midistatus *status, midiportinfo *port, unsigned char *bytes)
{
    const long length = status->kind == 7 ? port->msglen : port->msglen - 1;
    g_hook_calls.push_back({"input", Bytes(bytes, bytes + length), status->kind, status->channel, now_of(s)});
}

// This hook is given no scheduler, so the time is recorded as 0.0. One status byte is always taken
// off the length, which fits the note that the mapping test sends.
void mapping(midistatus *status, midiportinfo *port, unsigned char *bytes)
{
    g_hook_calls.push_back({"map", Bytes(bytes, bytes + port->msglen - 1), status->kind, status->channel, 0.0});
}

class MidiTest : public SchedTest {
protected:
    void SetUp() override
    {
        SchedTest::SetUp();
        g_hook_calls.clear();
        sched_set_midiin_sendinput_method(midiin);
        sched_set_stdin_sendinput_method(input);
        sched_set_stdin_handlemapping_method(mapping);
        port_.channeloffset = 16;
    }
    // The hooks are global: left in place, they would go on recording for whatever test runs next.
    void TearDown() override
    {
        sched_set_midiin_sendinput_method(nullptr);
        sched_set_stdin_sendinput_method(nullptr);
        sched_set_stdin_handlemapping_method(nullptr);
        SchedTest::TearDown();
    }

    // Taken by value because the dispatcher wants a writable pointer, while the packets in the
    // case table are const.
    void send(Bytes bytes, double time = 0.0)
    {
        sched_midipacket_scheduler(&port_, bytes.data(), static_cast<long>(bytes.size()), nullptr, time);
    }

    midiportinfo port_{};
};

TEST_F(MidiTest, PacketsGiveTheirCalls)
{
    // The expected channel is the port's offset plus the low four bits of the status byte: 0xC2
    // gives 16 + 2 = 18 and a lone 0xF7 gives 16 + 7 = 23. An empty list means the packet is
    // dropped. A status byte inside an open sysex first closes it with an added 0xF7, which goes
    // to in2 and in3 but not to input. A clock byte leaves the record as it was, so it shows 0, 0
    // on a fresh port and 7, 16 after a sysex.
    struct Case {
        const char *name;
        Bytes packet;
        std::vector<HookCall> calls;
    } cases[] = {
        {"note on", {0x90, 0x3C, 0x64},
         {{"in2", {0x90, 0x3C, 0x64}, 1, 16}, {"input", {0x3C, 0x64}, 1, 16}}},
        {"program change on channel 3", {0xC2, 0x05},
         {{"in2", {0xC2, 0x05}, 4, 18}, {"input", {0x05}, 4, 18}}},
        {"no status", {0x3C, 0x64}, {}},
        {"song position", {0xF2, 0x10, 0x20}, {}},
        {"clock", {0xF8}, {{"in1", {0xF8}, 0, 0}}},
        {"cut short", {0x90, 0x3C}, {}},
        {"sysex then note", {0xF0, 0x01, 0x90, 0x3C, 0x64},
         {{"in2", {0xF0, 0x01}, 7, 16},
          {"input", {0xF0, 0x01}, 7, 16},
          {"in3", {0xF0, 0x01}, 7, 16},
          {"in2", {0xF7}, 7, 16},
          {"in3", {0xF7}, 7, 16},
          {"in2", {0x90, 0x3C, 0x64}, 1, 16},
          {"input", {0x3C, 0x64}, 1, 16}}},
        {"clock inside sysex", {0xF0, 0x01, 0xF8},
         {{"in2", {0xF0, 0x01}, 7, 16},
          {"input", {0xF0, 0x01}, 7, 16},
          {"in3", {0xF0, 0x01}, 7, 16},
          {"in2", {0xF7}, 7, 16},
          {"in3", {0xF7}, 7, 16},
          {"in1", {0xF8}, 7, 16}}},
        {"lone end of sysex", {0xF7}, {{"in2", {0xF7}, 7, 23}, {"input", {0xF7}, 7, 23}, {"in3", {0xF7}, 7, 23}}},
    };
    for (const Case &k : cases) {
        g_hook_calls.clear();
        // A record left by the row before would show up in the "clock" row, which expects kind 0
        // and channel 0. The reset clears the offset too, so it is set again.
        port_ = {};
        port_.channeloffset = 16;
        send(k.packet);
        EXPECT_EQ(g_hook_calls.size(), k.calls.size()) << k.name;
        // The size check above does not end the test, so the loop stops at the shorter list.
        for (size_t i = 0; i < std::min(g_hook_calls.size(), k.calls.size()); ++i)
            EXPECT_EQ(g_hook_calls[i], k.calls[i]) << k.name << " call " << i;
        EXPECT_EQ(port_.insysex, 0) << k.name;
    }
}

TEST_F(MidiTest, SysexSplitOverTwoPacketsStaysOpenBetweenThem)
{
    send({0xF0, 0x01, 0x02});
    EXPECT_EQ(port_.insysex, 1);
    ASSERT_EQ(g_hook_calls.size(), 3u);
    EXPECT_EQ(g_hook_calls[0].bytes, (Bytes{0xF0, 0x01, 0x02}));
    EXPECT_EQ(g_hook_calls[2].hook, "in3");
    g_hook_calls.clear();
    // 0x03 has no status byte and would be dropped on a fresh port. It is taken here because the
    // port still has its sysex open, and the kind 7 and channel 16 come from the first packet.
    send({0x03, 0xF7});
    EXPECT_EQ(port_.insysex, 0);
    ASSERT_EQ(g_hook_calls.size(), 3u);
    EXPECT_EQ(g_hook_calls[0], (HookCall{"in2", {0x03, 0xF7}, 7, 16}));
    EXPECT_EQ(g_hook_calls[1], (HookCall{"input", {0x03, 0xF7}, 7, 16}));
    EXPECT_EQ(g_hook_calls[2], (HookCall{"in3", {0x03, 0xF7}, 7, 16}));
}

TEST_F(MidiTest, TheReceiversRunAtThePacketsTime)
{
    send({0x80, 0x3C, 0x00}, 1234.5);
    ASSERT_FALSE(g_hook_calls.empty());
    EXPECT_EQ(g_hook_calls[0].time, 1234.5);
    EXPECT_EQ(now_of(g_global_scheduler), 1234.5);
    sched_midipacket_scheduler(nullptr, nullptr, 0, nullptr, 99.0);  // no port: nothing, not even the time
    EXPECT_EQ(now_of(g_global_scheduler), 1234.5);
    // With a port, even an empty packet sets the time, and it may go backwards: from 1234.5 to
    // 77.0.
    sched_midipacket_scheduler(&port_, nullptr, 0, nullptr, 77.0);
    EXPECT_EQ(now_of(g_global_scheduler), 77.0);
}

TEST_F(MidiTest, HandleMappingOnlyWhenEnabled)
{
    Bytes note{0x90, 0x3C, 0x64};
    // The fifth argument turns mapping on. The map call is then the second of three, and it gets
    // the note's two data bytes.
    sched_midipacket_scheduler_impl(&port_, note.data(), 3, nullptr, 1, 0.0);
    ASSERT_EQ(g_hook_calls.size(), 3u);
    EXPECT_EQ(g_hook_calls[1], (HookCall{"map", {0x3C, 0x64}, 1, 16}));
    g_hook_calls.clear();
    send(note);
    for (const HookCall &c : g_hook_calls)
        EXPECT_NE(c.hook, "map");
}

// A MIDI manager with a driver in use and a queue of packets, for the poll.
class QueuedPackets final : public interface_sysmidi {
public:
    long usingdriver() override { return 1; }
    long haspacket() override { return waiting.empty() ? 0 : 1; }
    bool takepacket(vorl::sched::MidiPacket &packet) override
    {
        if (waiting.empty())
            return false;
        // This copies the entry; a reference to the front would dangle after the erase on the next
        // line.
        auto [bytes, time] = waiting.front();
        waiting.erase(waiting.begin());
        packet.port = &port;
        packet.time = time;
        packet.length = static_cast<long>(bytes.size());
        // A queued packet has to be short enough for inline_bytes; the ones in this test have
        // three bytes.
        std::copy(bytes.begin(), bytes.end(), packet.inline_bytes);
        return true;
    }

    std::vector<std::pair<Bytes, double>> waiting;
    midiportinfo port{};
};

TEST_F(MidiTest, ThePollTakesOnePacketPerPassAtItsTimeOrNowWhenStale)
{
    const double now = vorl::test::time_ahead(5000.0);
    QueuedPackets manager;
    manager.waiting = {{{0x90, 0x3C, 0x64}, now - 10.0}, {{0x80, 0x3C, 0x00}, now - 2000.0}};
    set_sysmidi_interface(&manager);
    sched_takepoll(1, now);
    // The manager is a local, so the global pointer to it is cleared before it goes out of scope.
    set_sysmidi_interface(nullptr);
    std::vector<double> times;
    for (const HookCall &c : g_hook_calls)
        if (c.hook == "in2")
            times.push_back(c.time);
    EXPECT_EQ(times, (std::vector<double>{now - 10.0, now}));
    EXPECT_TRUE(manager.waiting.empty());
}

}  // namespace
