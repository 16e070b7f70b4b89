// The MIDI driver "jackmidi" against a real JACK server (the dummy driver, no sound card): notes a
// JACK client sends reach a "notein" box through the scheduler's poll, a "noteout" box reaches a JACK
// client by the next period, and a disabled port lets nothing in.
#include <gtest/gtest.h>
#include <jack/jack.h>
#include <jack/midiport.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "audiomidi/sysmidi/support/manager_fixture.h"
#include "support/objects/box_probe.h"
#include "support/platform/child_process.h"
#include "support/platform/jack_server.h"
#include "vorl/sched.h"
#include "vorl/symbol.h"
#include "vorl/sysmidi.h"

namespace vorl::test {

namespace {

// A JACK client of the test's own with one MIDI port: a sender writes the notes it is given at the
// start of its next period, a receiver keeps what arrives with the number of the period it arrived in.
class TestClient {
public:
    TestClient(const char *name, bool sender) : sender_(sender)
    {
        jack_status_t status;
        client_ = jack_client_open(name, JackNoStartServer, &status);
        if (!client_)
            return;
        port_ = jack_port_register(client_, "port", JACK_DEFAULT_MIDI_TYPE, sender ? JackPortIsOutput : JackPortIsInput, 0);
        jack_set_process_callback(client_, process, this);
        jack_activate(client_);
    }
    ~TestClient()
    {
        if (client_)
            jack_client_close(client_);
    }
    explicit operator bool() const { return client_ && port_; }
    std::string port_name() const { return jack_port_name(port_); }

    // Queues a note; answers the number of the period it will go out in.
    long send(std::array<unsigned char, 3> bytes)
    {
        std::lock_guard lock(mutex_);
        pending_.push_back(bytes);
        return cycles_.load() + 1;
    }
    long cycles() const { return cycles_.load(); }
    std::vector<std::pair<std::vector<unsigned char>, long>> received()
    {
        std::lock_guard lock(mutex_);
        return received_;
    }
    // Waits (at most ten seconds) until the client has run the number of periods.
    bool wait_for_cycle(long cycle) const
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (cycles_.load() < cycle && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return cycles_.load() >= cycle;
    }

private:
    static int process(jack_nframes_t frames, void *arg)
    {
        auto *self = static_cast<TestClient *>(arg);
        void *buffer = jack_port_get_buffer(self->port_, frames);
        std::unique_lock lock(self->mutex_, std::try_to_lock);
        if (self->sender_) {
            jack_midi_clear_buffer(buffer);
            if (lock.owns_lock()) {
                for (const auto &bytes : self->pending_)
                    jack_midi_event_write(buffer, 0, bytes.data(), bytes.size());
                self->pending_.clear();
            }
        } else if (lock.owns_lock()) {
            const long period = self->cycles_.load() + 1;
            for (jack_nframes_t i = 0; i < jack_midi_get_event_count(buffer); ++i) {
                jack_midi_event_t event;
                if (jack_midi_event_get(&event, buffer, i) == 0)
                    self->received_.push_back({{event.buffer, event.buffer + event.size}, period});
            }
        }
        // A period whose lock was taken is not counted: its notes wait for the next.
        if (lock.owns_lock() || !self->sender_)
            ++self->cycles_;
        return 0;
    }

    bool sender_;
    jack_client_t *client_ = nullptr;
    jack_port_t *port_ = nullptr;
    std::mutex mutex_;
    std::vector<std::array<unsigned char, 3>> pending_;
    std::vector<std::pair<std::vector<unsigned char>, long>> received_;
    std::atomic<long> cycles_{0};
};

class JackMidi : public MidiManager {
protected:
    void SetUp() override
    {
        MidiManager::SetUp();
        server_.emplace();
        // install-deps installs the JACK server: a machine without it is a fault, not a pass.
        ASSERT_TRUE(server_->unavailable().empty()) << server_->unavailable();
        load_drivers();
        const std::vector<std::string> drivers = driver_names();
        ASSERT_NE(std::find(drivers.begin(), drivers.end(), "jackmidi"), drivers.end())
            << "the application's JACK driver, in " VORL_MIDIDRIVERS_DIR;
    }
    void TearDown() override
    {
        MidiManager::TearDown();
        server_.reset();
    }

    static void connect(const std::string &from, const std::string &to)
    {
        ASSERT_TRUE(run_program({"jack_connect", from, to}).succeeded()) << from << " -> " << to;
    }

    // Polls as the scheduler does until the probe heard the text, for at most ten seconds: what it
    // heard meanwhile, or nothing when the text never came.
    static std::optional<std::vector<std::string>> poll_until_heard(BoxProbe &probe, const std::string &text)
    {
        std::vector<std::string> heard;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (std::chrono::steady_clock::now() < deadline) {
            sched_poll(1);
            for (const std::string &line : probe.heard())
                heard.push_back(line);
            if (std::find(heard.begin(), heard.end(), text) != heard.end())
                return heard;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return std::nullopt;
    }

    std::optional<JackServer> server_;
};

TEST_F(JackMidi, ANoteFromAJackClientReachesNoteinWithItsChannelOffset)
{
    tell("portoffset innum midi_in 16");
    BoxProbe in("notein");
    ASSERT_TRUE(in);
    TestClient sender("vorl-test-sender", true);
    ASSERT_TRUE(sender);
    connect(sender.port_name(), "vorl:midi_in");
    sender.send({0x90, 60, 100});
    const auto heard = poll_until_heard(in, "0: int 60");
    ASSERT_TRUE(heard);
    EXPECT_EQ(*heard, (std::vector<std::string>{"2: int 17", "1: int 100", "0: int 60"}));
}

TEST_F(JackMidi, NoteoutReachesAJackClientByTheNextPeriod)
{
    BoxProbe out("noteout midi_out 2");
    ASSERT_TRUE(out);
    TestClient receiver("vorl-test-receiver", false);
    ASSERT_TRUE(receiver);
    connect("vorl:midi_out", receiver.port_name());
    ASSERT_TRUE(receiver.wait_for_cycle(receiver.cycles() + 2));
    out.send(100L, 1);
    const long before = receiver.cycles();
    out.send(64L);
    ASSERT_TRUE(receiver.wait_for_cycle(receiver.cycles() + 3));
    const auto received = receiver.received();
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].first, (std::vector<unsigned char>{0x91, 64, 100}));
    // It goes out in the period under way when it was sent, or, when the driver's turn in it had passed,
    // in the next: counted in periods, which a loaded machine stretches but does not skip.
    EXPECT_LE(received[0].second, before + 2);
}

TEST_F(JackMidi, ADisabledPortLetsNothingIn)
{
    BoxProbe in("notein");
    ASSERT_TRUE(in);
    TestClient sender("vorl-test-sender", true);
    ASSERT_TRUE(sender);
    connect(sender.port_name(), "vorl:midi_in");
    tell("portenable midi_in 0 0");
    const long period = sender.send({0x90, 61, 90});
    // Well after the period the note went out in, nothing was queued.
    ASSERT_TRUE(sender.wait_for_cycle(period + 8));
    sched_poll(1);
    EXPECT_EQ(sysmidi_haspacket(), 0);
    EXPECT_EQ(in.heard(), std::vector<std::string>{});
    tell("portenable midi_in 1 0");
    sender.send({0x90, 62, 90});
    EXPECT_TRUE(poll_until_heard(in, "0: int 62")) << "enabled again, it lets notes in";
}

}  // namespace

}  // namespace vorl::test
