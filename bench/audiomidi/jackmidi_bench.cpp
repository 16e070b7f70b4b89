// jackmidi_bench.cpp: how long a MIDI event from JACK takes to reach the MIDI dispatch, in frames of
// JACK's clock, against a bare JACK client. A sender client of a dummy server of the benchmark's own
// (jackd --no-realtime -d dummy -r 48000 -p 256) writes one note at the start of a period; ours: the
// driver "jackmidi" queues it into the MIDI manager, the timer thread's poll takes it and the
// dispatch's hook reads JACK's frame clock; the peer: a client that hands the event through a
// juce::AbstractFifo to a thread waiting for it, which reads the clock. Counters: p50 and p99 of the
// frames from the period's start to the reading, over 200 notes each. Each runs once per process (the
// driver stays a client of the first server): run without repetitions.
#include <benchmark/benchmark.h>
#include <jack/jack.h>
#include <jack/midiport.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <juce_audio_basics/juce_audio_basics.h>

#include "../support/jack_dummy_server.h"
#include "../support/kernel_up.h"
#include "audiomidi/sysmidi/interface_sysmidi_impl.h"
#include "files/filetypes/filetypes.h"
#include "kernel/sched/interface_sysmidi.h"
#include "kernel/sched/qelem.h"
#include "kernel/sched/scheduler.h"
#include "kernel/sched/systimer.h"
#include "vorl/midipacket.h"
#include "vorl/sched.h"
#include "vorl/symbol.h"
#include "vorl/sysmidi.h"

namespace {

constexpr int notes = 200;

using Server = vorl::bench::JackDummyServer;

// Writes a note at the start of a period when asked, and remembers that period's first frame.
struct Sender {
    jack_client_t *client = nullptr;
    jack_port_t *port = nullptr;
    std::atomic<bool> wanted{false};
    std::atomic<jack_nframes_t> sent_at{0};
    std::atomic<long> cycles{0};

    static int process(jack_nframes_t frames, void *arg)
    {
        auto *self = static_cast<Sender *>(arg);
        self->cycles.fetch_add(1);
        void *buffer = jack_port_get_buffer(self->port, frames);
        jack_midi_clear_buffer(buffer);
        if (self->wanted.exchange(false)) {
            const unsigned char note[3] = {0x90, 60, 100};
            self->sent_at.store(jack_last_frame_time(self->client));
            jack_midi_event_write(buffer, 0, note, 3);
        }
        return 0;
    }
    explicit Sender(const Server &server) : client(server.client("bench-sender"))
    {
        if (!client)
            return;
        port = jack_port_register(client, "out", JACK_DEFAULT_MIDI_TYPE, JackPortIsOutput, 0);
        jack_set_process_callback(client, process, this);
        jack_activate(client);
    }
    ~Sender()
    {
        if (client)
            jack_client_close(client);
    }
};

// Sends the notes one at a time, each once the last has been read: the frames each took. A first note,
// not counted, waits for the connection to carry (a loaded machine may take seconds).
template <class Reading>
std::vector<double> measure(Sender &sender, Reading &read)
{
    std::vector<double> frames;
    for (int i = -1; i < notes; ++i) {
        read.reset();
        sender.wanted.store(true);
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(i < 0 ? 20 : 2);
        while (!read.done() && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        if (!read.done()) {
            std::fprintf(stderr, "note %d lost after %ld periods of the sender\n", i, sender.cycles.load());
            break;
        }
        if (i >= 0)
            frames.push_back(static_cast<double>(static_cast<int32_t>(read.at() - sender.sent_at.load())));
    }
    std::sort(frames.begin(), frames.end());
    return frames;
}

void report(benchmark::State &state, const std::vector<double> &frames)
{
    if (frames.empty()) {
        state.SkipWithError("no note arrived");
        return;
    }
    state.counters["p50_frames"] = frames[frames.size() / 2];
    state.counters["p99_frames"] = frames[std::min(frames.size() - 1, frames.size() * 99 / 100)];
    state.counters["received"] = static_cast<double>(frames.size());
}

// The application's main thread as far as MIDI goes: the timer thread's wake-up makes it poll.
struct MainThreadPoll {
    static inline std::mutex lock;
    static inline std::condition_variable woken;
    static inline bool wanted = false;
    static inline std::atomic<bool> running{false};
    std::thread thread;

    static void trigger()
    {
        std::lock_guard held(lock);
        wanted = true;
        woken.notify_one();
    }
    MainThreadPoll()
    {
        running.store(true);
        sched_set_triggerschedpollmethod(trigger);
        thread = std::thread([] {
            while (running.load()) {
                {
                    std::unique_lock held(lock);
                    woken.wait_for(held, std::chrono::milliseconds(100), [] { return wanted; });
                    wanted = false;
                }
                sched_poll(1);
            }
        });
    }
    ~MainThreadPoll()
    {
        running.store(false);
        trigger();
        thread.join();
        sched_set_triggerschedpollmethod(nullptr);
    }
};

// Our road: the dispatch's hook reads the sender's clock.
struct Dispatched {
    static inline jack_client_t *clock = nullptr;
    static inline std::atomic<bool> seen{false};
    static inline std::atomic<jack_nframes_t> frame{0};
    static void hook(scheduler *, midistatus *, midiportinfo *, unsigned char *)
    {
        frame.store(jack_frame_time(clock));
        seen.store(true);
    }
    void reset() { seen.store(false); }
    bool done() const { return seen.load(); }
    jack_nframes_t at() const { return frame.load(); }
};

void BM_jackmidi_event_to_dispatch(benchmark::State &state)
{
    Server server;
    Sender sender(server);
    if (!sender.client) {
        state.SkipWithError("no jackd");
        return;
    }
    vorl::bench::kernel_up();
    fileformat_init();
    if (!g_global_scheduler)
        sched_init();
    set_sysmidi_interface(&vorl::audiomidi::sysmidi_interface());
    sysmidi_createinstance();
    sysmidi_initdrivers();
    if (!sysmidi_nametoport(gensym("midi_in"), 1)) {
        state.SkipWithError("the driver jackmidi did not load");
        return;
    }
    sysmidi_openports(nullptr);
    systimer_start();
    Dispatched::clock = sender.client;
    sched_set_stdin_sendinput_method(Dispatched::hook);
    MainThreadPoll main_thread;
    jack_connect(sender.client, jack_port_name(sender.port), "vorl:midi_in");
    Dispatched read;
    std::vector<double> frames;
    for (auto _ : state)
        frames = measure(sender, read);
    sched_set_stdin_sendinput_method(nullptr);
    sysmidi_stop();
    report(state, frames);
}
BENCHMARK(BM_jackmidi_event_to_dispatch)->Iterations(1)->Unit(benchmark::kMillisecond);

// The peer: a bare client, a lock-free FIFO and a thread waiting on it.
struct Bare {
    jack_client_t *client = nullptr;
    jack_client_t *clock = nullptr;
    jack_port_t *port = nullptr;
    juce::AbstractFifo fifo{1024};
    std::vector<unsigned char> bytes = std::vector<unsigned char>(1024);
    std::mutex lock;
    std::condition_variable ready;
    std::atomic<bool> running{true};
    std::atomic<bool> seen{false};
    std::atomic<jack_nframes_t> frame{0};
    std::thread waiter;

    static int process(jack_nframes_t frames, void *arg)
    {
        auto *self = static_cast<Bare *>(arg);
        void *buffer = jack_port_get_buffer(self->port, frames);
        for (jack_nframes_t i = 0; i < jack_midi_get_event_count(buffer); ++i) {
            jack_midi_event_t event;
            if (jack_midi_event_get(&event, buffer, i) != 0)
                continue;
            const auto scope = self->fifo.write(static_cast<int>(event.size));
            for (int n = 0; n < scope.blockSize1; ++n)
                self->bytes[static_cast<size_t>(scope.startIndex1 + n)] = event.buffer[n];
            for (int n = 0; n < scope.blockSize2; ++n)
                self->bytes[static_cast<size_t>(scope.startIndex2 + n)] = event.buffer[scope.blockSize1 + n];
        }
        self->ready.notify_one();
        return 0;
    }
    Bare(const Server &server, jack_client_t *sender_clock) : client(server.client("bench-bare")), clock(sender_clock)
    {
        if (!client)
            return;
        port = jack_port_register(client, "in", JACK_DEFAULT_MIDI_TYPE, JackPortIsInput, 0);
        waiter = std::thread([this] {
            while (running.load()) {
                std::unique_lock held(lock);
                ready.wait_for(held, std::chrono::milliseconds(100), [&] { return fifo.getNumReady() > 0 || !running; });
                if (fifo.getNumReady() >= 3) {
                    const auto scope = fifo.read(3);
                    (void)scope;
                    frame.store(jack_frame_time(clock));
                    seen.store(true);
                }
            }
        });
        jack_set_process_callback(client, process, this);
        jack_activate(client);
    }
    ~Bare()
    {
        running.store(false);
        ready.notify_one();
        if (waiter.joinable())
            waiter.join();
        if (client)
            jack_client_close(client);
    }
    void reset() { seen.store(false); }
    bool done() const { return seen.load(); }
    jack_nframes_t at() const { return frame.load(); }
};

void BM_peer_bare_jack_client(benchmark::State &state)
{
    Server server;
    Sender sender(server);
    if (!sender.client) {
        state.SkipWithError("no jackd");
        return;
    }
    Bare bare(server, sender.client);
    jack_connect(sender.client, jack_port_name(sender.port), "bench-bare:in");
    std::vector<double> frames;
    for (auto _ : state)
        frames = measure(sender, bare);
    report(state, frames);
}
BENCHMARK(BM_peer_bare_jack_client)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
