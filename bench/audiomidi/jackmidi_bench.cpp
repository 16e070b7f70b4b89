// jackmidi_bench.cpp: how long a MIDI event from JACK takes to reach the MIDI dispatch, in frames,
// against a bare JACK client, both fed by the same notes on one dummy server of the benchmark's own
// (jackd --no-realtime -d dummy -r 48000 -p 256). A sender client writes one note at the start of a
// period; its output is joined to every road at once. Ours: the driver "jackmidi" queues it into the
// MIDI manager, the scheduler's poll takes it and the dispatch's hook reads the clock; the peer: a
// client that hands the event through a juce::AbstractFifo to a thread waiting for it, which reads the
// clock. Both are read on one clock, the server's own microsecond time, from the moment the sender
// wrote the note (both roads are downstream of it in the server's graph), turned into frames at the
// server's rate: neither leans on JACK's estimate of the frame clock within a period, which a loaded
// machine stretches, and every note is timed on both roads under the same load. Counters: p50 and
// p99 of each road over 3,000 notes, their ratios, the lowest and highest ratio of five rounds of 600
// notes, which says how steady the figure is, and the notes a road lost to a period the server could
// not finish (left out of every road's figures). A third road is the floor of the manager's own: the
// bare client's thread hands the note on to one more waiting thread, the two hops the manager's road
// has by design. Two runs: the timer thread waking the thread that polls, as the application's main
// thread is woken (overdrive/0), and the timer thread polling itself (overdrive/1). Each run makes its
// own server and the manager anew; run without repetitions.
#include <benchmark/benchmark.h>
#include <jack/jack.h>
#include <jack/midiport.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <juce_audio_basics/juce_audio_basics.h>

#include "../support/jack_dummy_server.h"
#include "../support/kernel_up.h"
#include "audiomidi/sysmidi/interface_sysmidi_impl.h"
#include "audiomidi/sysmidi/sysmidi.h"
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

constexpr int rounds = 5;
constexpr int notes_per_round = 600;

using Server = vorl::bench::JackDummyServer;

// The server's clock, in microseconds, is the one both roads are read on.
using Stamp = std::atomic<jack_time_t>;
void stamp_now(Stamp &stamp) { stamp.store(jack_get_time()); }

// Each note is told apart by its key and velocity, so that a road's late reading of an earlier note
// is never taken for the current one.
int tag_of(const unsigned char *message) { return message[1] + 128 * (message[2] - 1); }

// Writes the asked-for note at the start of a period, and when it wrote it.
struct Sender {
    jack_client_t *client = nullptr;
    jack_port_t *port = nullptr;
    std::atomic<int> wanted{-1};
    Stamp sent_at{0};
    std::atomic<long> cycles{0};

    static int process(jack_nframes_t frames, void *arg)
    {
        auto *self = static_cast<Sender *>(arg);
        self->cycles.fetch_add(1);
        void *buffer = jack_port_get_buffer(self->port, frames);
        jack_midi_clear_buffer(buffer);
        if (const int tag = self->wanted.exchange(-1); tag >= 0) {
            stamp_now(self->sent_at);
            const unsigned char note[3] = {0x90, static_cast<unsigned char>(tag % 128),
                                           static_cast<unsigned char>(1 + tag / 128 % 127)};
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

// When a road read the current note.
struct Reading {
    std::atomic<int> expected{-1};
    std::atomic<bool> seen{false};
    Stamp at{0};
    void expect(int tag)
    {
        seen.store(false);
        expected.store(tag);
    }
    void mark(const unsigned char *message)
    {
        if (tag_of(message) != expected.load() || seen.load())
            return;
        stamp_now(at);
        seen.store(true);
    }
};

// Frames from the note's writing to a road's reading, at the server's rate.
double frames_between(jack_time_t began, jack_time_t read)
{
    return static_cast<double>(static_cast<int64_t>(read - began)) * Server::sample_rate / 1e6;
}

struct Figures {
    double p50 = 0;
    double p99 = 0;
};

Figures figures_of(std::vector<double> frames)
{
    std::sort(frames.begin(), frames.end());
    return {frames[frames.size() / 2], frames[std::min(frames.size() - 1, frames.size() * 99 / 100)]};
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

// Our road ends where the MIDI dispatch's hook is called.
Reading s_dispatched;
void dispatch_hook(scheduler *, midistatus *, midiportinfo *port, unsigned char *)
{
    s_dispatched.mark(port->msgstart);
}

// A thread that waits for messages handed to it and reads the clock: the floor's second hop.
struct Relay {
    std::mutex lock;
    std::condition_variable woken;
    std::vector<std::array<unsigned char, 3>> waiting;
    bool running = true;
    Reading &read;
    std::thread thread;

    explicit Relay(Reading &reading) : read(reading)
    {
        thread = std::thread([this] {
            std::unique_lock held(lock);
            while (running) {
                woken.wait(held, [&] { return !waiting.empty() || !running; });
                for (const auto &message : waiting)
                    read.mark(message.data());
                waiting.clear();
            }
        });
    }
    void hand(const unsigned char *message)
    {
        {
            std::lock_guard held(lock);
            waiting.push_back({message[0], message[1], message[2]});
        }
        woken.notify_one();
    }
    ~Relay()
    {
        {
            std::lock_guard held(lock);
            running = false;
        }
        woken.notify_one();
        thread.join();
    }
};

// The peer: a bare client, a lock-free FIFO and a thread waiting on it, which reads the clock. As the
// floor, its thread hands the message on to one more waiting thread, which reads it: the two hops
// the MIDI manager's road has by design (the driver's thread wakes the timer thread, which wakes the
// thread that polls), with nothing else of ours.
struct Bare {
    jack_client_t *client = nullptr;
    jack_port_t *port = nullptr;
    juce::AbstractFifo fifo{1024};
    std::vector<unsigned char> bytes = std::vector<unsigned char>(1024);
    std::mutex lock;
    std::condition_variable ready;
    std::atomic<bool> running{true};
    Reading read;
    std::optional<Relay> relay;
    std::thread waiter;
    std::string in_port;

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
    Bare(const Server &server, const char *name, bool relayed) : client(server.client(name))
    {
        if (!client)
            return;
        if (relayed)
            relay.emplace(read);
        port = jack_port_register(client, "in", JACK_DEFAULT_MIDI_TYPE, JackPortIsInput, 0);
        in_port = jack_port_name(port);
        waiter = std::thread([this] {
            while (running.load()) {
                std::unique_lock held(lock);
                ready.wait_for(held, std::chrono::milliseconds(100),
                               [&] { return fifo.getNumReady() > 0 || !running; });
                if (fifo.getNumReady() >= 3) {
                    unsigned char message[3];
                    const auto scope = fifo.read(3);
                    for (int n = 0; n < scope.blockSize1; ++n)
                        message[n] = bytes[static_cast<size_t>(scope.startIndex1 + n)];
                    for (int n = 0; n < scope.blockSize2; ++n)
                        message[scope.blockSize1 + n] = bytes[static_cast<size_t>(scope.startIndex2 + n)];
                    if (relay)
                        relay->hand(message);
                    else
                        read.mark(message);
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
};

// The roads every note is timed on: ours, the bare client, the floor.
constexpr int road_count = 3;
const char *const road_names[road_count] = {"ours", "bare", "floor"};

// Frames each road took for each note, in the notes' order.
using Taken = std::array<std::vector<double>, road_count>;

// Sends the notes one at a time, each once every road has read the last. A first note, not counted,
// waits for the connections to carry (a loaded machine may take seconds). A note that a road never
// reads was lost to a period the server could not finish in time on a loaded machine: it is counted
// and left out of every road's figures.
bool measure(Sender &sender, const std::array<Reading *, road_count> &roads, int notes, Taken &taken, long &lost)
{
    for (int i = -1; i < notes; ++i) {
        const int tag = (i + 1) % (128 * 127);
        for (Reading *road : roads)
            road->expect(tag);
        sender.wanted.store(tag);
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(i < 0 ? 20 : 2);
        auto all_read = [&] {
            return std::all_of(roads.begin(), roads.end(), [](const Reading *road) { return road->seen.load(); });
        };
        while (!all_read() && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        if (!all_read()) {
            std::fprintf(stderr, "note %d lost (ours %d, bare %d, floor %d) after %ld periods of the sender\n", i,
                         roads[0]->seen.load(), roads[1]->seen.load(), roads[2]->seen.load(), sender.cycles.load());
            if (i < 0)
                return false;
            ++lost;
            continue;
        }
        if (i < 0)
            continue;
        const jack_time_t began = sender.sent_at.load();
        for (int k = 0; k < road_count; ++k)
            taken[k].push_back(frames_between(began, roads[k]->at.load()));
    }
    return true;
}

// A road's p50 and p99 against another's, over all notes and the lowest and highest of the rounds.
struct Ratios {
    double lowest[2] = {1e300, 1e300};
    double highest[2] = {0, 0};
    void add(const Figures &a, const Figures &b)
    {
        const double ratio[2] = {a.p50 / b.p50, a.p99 / b.p99};
        for (int k = 0; k < 2; ++k) {
            lowest[k] = std::min(lowest[k], ratio[k]);
            highest[k] = std::max(highest[k], ratio[k]);
        }
    }
    void report(benchmark::State &state, const std::string &name, const Figures &a, const Figures &b) const
    {
        state.counters[name + "_p50"] = a.p50 / b.p50;
        state.counters[name + "_p99"] = a.p99 / b.p99;
        state.counters["round_" + name + "_p50_min"] = lowest[0];
        state.counters["round_" + name + "_p50_max"] = highest[0];
        state.counters["round_" + name + "_p99_min"] = lowest[1];
        state.counters["round_" + name + "_p99_max"] = highest[1];
    }
};

void BM_jackmidi_event_to_dispatch_vs_bare_client(benchmark::State &state)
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
    // Without overdrive the timer thread wakes the thread that polls, as the application's main thread
    // is woken; in overdrive the timer thread polls itself.
    g_vorl_preempt = state.range(0) != 0 ? 1 : 0;
    systimer_start();
    sched_set_stdin_sendinput_method(dispatch_hook);
    Bare bare(server, "bench-bare", false);
    Bare floor(server, "bench-floor", true);
    MainThreadPoll main_thread;
    for (const char *to : {"vorl:midi_in", bare.in_port.c_str(), floor.in_port.c_str()})
        jack_connect(sender.client, jack_port_name(sender.port), to);
    const std::array<Reading *, road_count> roads = {&s_dispatched, &bare.read, &floor.read};
    Taken all;
    Ratios to_bare, to_floor;
    bool whole = true;
    long lost = 0;
    for (auto _ : state) {
        for (int round = 0; round < rounds && whole; ++round) {
            Taken taken;
            whole = measure(sender, roads, notes_per_round, taken, lost);
            if (!whole || taken[0].empty())
                break;
            to_bare.add(figures_of(taken[0]), figures_of(taken[1]));
            to_floor.add(figures_of(taken[0]), figures_of(taken[2]));
            for (int k = 0; k < road_count; ++k)
                all[k].insert(all[k].end(), taken[k].begin(), taken[k].end());
        }
    }
    sched_set_stdin_sendinput_method(nullptr);
    sysmidi_stop();
    // The next run makes the manager and its JACK driver anew, a client of that run's server.
    vorl::audiomidi::free_instance();
    g_vorl_preempt = 0;
    if (!whole || all[0].empty()) {
        state.SkipWithError("the first note did not arrive on every road");
        return;
    }
    std::array<Figures, road_count> figures;
    for (int k = 0; k < road_count; ++k) {
        figures[k] = figures_of(all[k]);
        state.counters[std::string(road_names[k]) + "_p50_frames"] = figures[k].p50;
        state.counters[std::string(road_names[k]) + "_p99_frames"] = figures[k].p99;
    }
    to_bare.report(state, "ratio", figures[0], figures[1]);
    to_floor.report(state, "floor_ratio", figures[0], figures[2]);
    state.counters["notes"] = static_cast<double>(all[0].size());
    state.counters["lost"] = static_cast<double>(lost);
}
BENCHMARK(BM_jackmidi_event_to_dispatch_vs_bare_client)
    ->ArgName("overdrive")
    ->Arg(0)
    ->Arg(1)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace
