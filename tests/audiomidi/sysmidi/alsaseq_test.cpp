// The MIDI driver "alsaseq": its working over a made-up sequencer, whose events become the packets the
// manager queues (notes, controllers, bends, clock, a system-exclusive message split over two events)
// and to which a MIDI object's output goes as events.
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "audiomidi/sysmidi/drivers/alsaseq_core.h"
#include "audiomidi/sysmidi/support/manager_fixture.h"
#include "kernel/sched/interface_sysmidi.h"
#include "kernel/sched/midipacket.h"
#include "vorl/class.h"
#include "vorl/symbol.h"
#include "vorl/sysmidi.h"

namespace vorl::test {

namespace {

using Bytes = std::vector<unsigned char>;

// A sequencer whose events the test hands in and whose sends it reads back.
class FakeSequencer final : public vorl::alsaseq::Sequencer {
public:
    // Held through a shared pointer because the core owns the sequencer itself, while the test
    // still needs to reach the queues. The events, the sent list and the woken flag are used from
    // the test's thread and the reading thread, so they are touched under the lock.
    struct Shared {
        std::mutex lock;
        std::condition_variable arrived;
        std::deque<snd_seq_event_t> events;
        std::vector<Bytes> sysex;  // the data the queued system-exclusive events point at
        std::vector<std::pair<snd_seq_event_t, int>> sent;
        int next_port = 0;
        bool woken = false;
    };
    explicit FakeSequencer(std::shared_ptr<Shared> shared) : shared_(std::move(shared)) {}
    // Ports are numbered 0, 1, 2 in the order they are asked for.
    int make_port(const char *, bool) override { return shared_->next_port++; }
    void remove_port(int) override {}
    // Waits for an event, a wake or the timeout, whichever comes first, and gives null when no
    // event is queued. The pointer returned stays valid only until the next call, which overwrites
    // current_.
    snd_seq_event_t *next_event(int timeout_ms) override
    {
        std::unique_lock lock(shared_->lock);
        // Testing the flag as well as the queue means that a wake sent before the wait begins is
        // not lost.
        shared_->arrived.wait_for(lock, std::chrono::milliseconds(timeout_ms),
                                  [&] { return !shared_->events.empty() || shared_->woken; });
        shared_->woken = false;
        if (shared_->events.empty())
            return nullptr;
        // Copied out first, because pop_front destroys the queued event.
        current_ = shared_->events.front();
        shared_->events.pop_front();
        return &current_;
    }
    void send(snd_seq_event_t &event, int from_port) override
    {
        std::lock_guard lock(shared_->lock);
        shared_->sent.push_back({event, from_port});
    }
    void wake() override
    {
        // Setting the flag under the lock prevents it from slipping in between the waiter's check
        // and its sleep, where the notice would be missed.
        std::lock_guard lock(shared_->lock);
        shared_->woken = true;
        shared_->arrived.notify_all();
    }

private:
    std::shared_ptr<Shared> shared_;
    snd_seq_event_t current_{};
};

struct t_testdriver {
    // Must come first: test_send receives a pointer to this member and casts it back to the whole
    // struct.
    sysmididriver d;
    vorl::alsaseq::Core *core;
};

// The manager calls a plain function with the driver it belongs to; this passes the bytes on to
// the core kept beside that driver.
void test_send(sysmididriver *d, midiportinfo *port, long count, long b1, long b2, long b3)
{
    reinterpret_cast<t_testdriver *>(d)->core->send(port, count, b1, b2, b3);
}

// Clearing wipes the whole event, so the destination and the fields set by fill have to come after
// it. fill is a plain function pointer, which is why the lambdas given to it capture nothing.
snd_seq_event_t event_to(int port, void (*fill)(snd_seq_event_t &))
{
    snd_seq_event_t event;
    snd_seq_ev_clear(&event);
    event.dest.port = static_cast<unsigned char>(port);
    fill(event);
    return event;
}

class AlsaSeq : public MidiManager {
protected:
    void SetUp() override
    {
        MidiManager::SetUp();
        // Made once and reused by every test of this fixture, while the driver object is new each
        // time.
        static vorlclass *const c =
            class_new("alsaseq_test_driver", nullptr, nullptr, sizeof(t_testdriver), nullptr, 0);
        driver_ = static_cast<t_testdriver *>(object_alloc(c));
        driver_->d.name = gensym("alsaseq");
        driver_->d.available = 1;
        driver_->d.sendfn = test_send;
        core_ = std::make_unique<vorl::alsaseq::Core>(std::make_unique<FakeSequencer>(shared_));
        driver_->core = core_.get();
        // The driver is complete, with its core set, before the manager learns of it. The ports
        // follow, and the reading starts last, so that no event is read before its port exists.
        sysmidi_adddriver(&driver_->d);
        in_ = core_->add_port(&driver_->d, gensym("alsa_in"), 1, SYSMIDI_PORT_ENABLE);
        out_ = core_->add_port(&driver_->d, gensym("alsa_out"), 0, SYSMIDI_PORT_ENABLE);
        core_->start();
    }
    void TearDown() override
    {
        // The reading is stopped first so that no packet arrives while the manager is being taken
        // down. The core is destroyed last, because the driver holds a bare pointer to it.
        core_->stop();
        MidiManager::TearDown();
        core_.reset();
    }
    void deliver(snd_seq_event_t event)
    {
        std::lock_guard lock(shared_->lock);
        shared_->events.push_back(event);
        shared_->arrived.notify_all();
    }
    // The next packet the manager queued, waiting at most ten seconds for the reading thread.
    static Bytes next_packet()
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (std::chrono::steady_clock::now() < deadline) {
            vorl::sched::MidiPacket packet;
            // Each packet taken leaves the queue, so repeated calls walk through them in order.
            // When the time runs out the result is empty, which matches none of the expected
            // packets, so the test fails instead of hanging.
            if (interface_sysmidi_takepacket(packet))
                return Bytes(packet.bytes(), packet.bytes() + packet.length);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return {};
    }

    std::shared_ptr<FakeSequencer::Shared> shared_ = std::make_shared<FakeSequencer::Shared>();
    std::unique_ptr<vorl::alsaseq::Core> core_;
    t_testdriver *driver_ = nullptr;
    midiportinfo *in_ = nullptr;
    midiportinfo *out_ = nullptr;
};

TEST_F(AlsaSeq, SequencerEventsBecomeTheirMidiBytes)
{
    ASSERT_NE(in_, nullptr);
    // data1 holds the sequencer's number for the port, which is what an event's destination is
    // compared with.
    const int port = static_cast<int>(in_->data1);
    struct Case {
        const char *what;
        void (*fill)(snd_seq_event_t &);
        Bytes bytes;
    };
    // The channel goes into the low half of the status byte: a note on for channel 2 is 0x90 + 2 =
    // 0x92. A bend of 0 is the centre, 8192 in 14 bits, sent as low 7 bits 0 and high 7 bits 64.
    const Case cases[] = {
        {"note on", [](snd_seq_event_t &e) { snd_seq_ev_set_noteon(&e, 2, 60, 100); }, {0x92, 60, 100}},
        {"note off", [](snd_seq_event_t &e) { snd_seq_ev_set_noteoff(&e, 0, 60, 0); }, {0x80, 60, 0}},
        {"controller", [](snd_seq_event_t &e) { snd_seq_ev_set_controller(&e, 1, 7, 99); }, {0xB1, 7, 99}},
        {"program", [](snd_seq_event_t &e) { snd_seq_ev_set_pgmchange(&e, 0, 5); }, {0xC0, 5}},
        {"bend", [](snd_seq_event_t &e) { snd_seq_ev_set_pitchbend(&e, 0, 0); }, {0xE0, 0, 64}},
        {"clock", [](snd_seq_event_t &e) { e.type = SND_SEQ_EVENT_CLOCK; }, {0xF8}},
        {"start", [](snd_seq_event_t &e) { e.type = SND_SEQ_EVENT_START; }, {0xFA}},
    };
    for (const Case &c : cases) {
        deliver(event_to(port, c.fill));
        EXPECT_EQ(next_packet(), c.bytes) << c.what;
    }
    // A long system-exclusive message comes in pieces, each one a packet, in order.
    static const Bytes first{0xF0, 0x7E, 0x01, 0x02};
    // Static because the event stores only a pointer to these bytes, which must still be there
    // when the reading thread gets to them.
    static const Bytes second{0x03, 0x04, 0xF7};
    for (const Bytes *piece : {&first, &second}) {
        snd_seq_event_t event;
        snd_seq_ev_clear(&event);
        event.dest.port = static_cast<unsigned char>(port);
        snd_seq_ev_set_sysex(&event, static_cast<unsigned>(piece->size()), const_cast<unsigned char *>(piece->data()));
        deliver(event);
    }
    EXPECT_EQ(next_packet(), first);
    // The second piece starts with no status byte and has to come through unchanged.
    EXPECT_EQ(next_packet(), second);
    // An event for a port that is not the driver's, and one that is no MIDI message, queue nothing.
    deliver(event_to(port + 7, [](snd_seq_event_t &e) { snd_seq_ev_set_noteon(&e, 0, 61, 1); }));
    deliver(event_to(port, [](snd_seq_event_t &e) { e.type = SND_SEQ_EVENT_PORT_SUBSCRIBED; }));
    // A valid note sent last proves the silence without waiting for it: had either event before it
    // been queued, that packet would come out first.
    deliver(event_to(port, [](snd_seq_event_t &e) { snd_seq_ev_set_noteon(&e, 0, 62, 1); }));
    EXPECT_EQ(next_packet(), (Bytes{0x90, 62, 1}));
}

TEST_F(AlsaSeq, OutputGoesOutAsSequencerEventsFromItsPort)
{
    ASSERT_NE(out_, nullptr);
    sysmidi_sendbytes(out_, 3, 0x93, 64, 90);
    sysmidi_sendbytes(out_, 1, 0xF8, 0, 0);
    // A program change has a single data byte, so a count of 2 makes it whole, while the same
    // count falls short for the note below.
    sysmidi_sendbytes(out_, 2, 0xC1, 9, 0);
    sysmidi_sendbytes(out_, 2, 0x93, 64, 0) /* not a whole message */;
    // With the port disabled, the start byte that follows must be dropped. Of the five sends, only
    // the note, the clock and the program change remain.
    out_->enable = 0;
    sysmidi_sendbytes(out_, 1, 0xFA, 0, 0);
    // The reading thread is still running and shares this state, so the lock is held while the
    // list is examined. Nothing waits here, so the sends must have reached the sequencer before
    // sysmidi_sendbytes returned.
    std::lock_guard lock(shared_->lock);
    ASSERT_EQ(shared_->sent.size(), 3u);
    const auto &[note, from] = shared_->sent[0];
    EXPECT_EQ(from, out_->data1);
    EXPECT_EQ(note.type, SND_SEQ_EVENT_NOTEON);
    // The low half of 0x93 is the channel, 3; the high half made it a note on.
    EXPECT_EQ(note.data.note.channel, 3);
    EXPECT_EQ(note.data.note.note, 64);
    EXPECT_EQ(note.data.note.velocity, 90);
    EXPECT_EQ(shared_->sent[1].first.type, SND_SEQ_EVENT_CLOCK);
    EXPECT_EQ(shared_->sent[2].first.type, SND_SEQ_EVENT_PGMCHANGE);
    EXPECT_EQ(shared_->sent[2].first.data.control.value, 9);
}

}  // namespace

}  // namespace vorl::test
