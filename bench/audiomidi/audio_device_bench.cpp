// audio_device_bench.cpp: the audio device object "jaudiowrapper" on a JACK dummy server of the
// benchmark's own (48 kHz, 256 frames), against the toolkit used bare on the same device of the same
// type, in one run:
// - BM_callbacks_jaudiowrapper / BM_callbacks_bare_callback: 30 s of callbacks into a function that notes
//   the time, ours through the object's device callback and the engine's function, the peer a bare
//   juce::AudioIODeviceCallback on the device. Counters: jitter_p99_us, the 99th percentile of how far
//   the time from one callback to the next strays from the period (5.333 ms), and cost_us, the audio
//   thread's CPU time from one callback to the next (JACK's cycle, the toolkit's and ours).
// - BM_first_callback_jaudiowrapper / BM_first_callback_devicemanager: from nothing open to the first
//   callback, ours as the engine goes (make the object, "createdevice", rate, size, "start"), the peer
//   juce::AudioDeviceManager (the JACK type, a setup of the same devices, rate, size and channels, a
//   callback added). BM_first_callback_floor: the toolkit calls that the object's sequence is made of,
//   without the object (a scan, the default device made at creation, the asked device made, opened and
//   started).
#include <benchmark/benchmark.h>
#include <time.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <memory>
#include <thread>
#include <vector>

#include <juce_audio_devices/juce_audio_devices.h>

#include "../support/jack_dummy_server.h"
#include "../support/kernel_up.h"
#include "audiomidi/device/jaudiowrapper.h"
#include "kernel/base/method_call.h"
#include "vorl/symbol.h"

namespace {

using vorl::bench::JackDummyServer;

constexpr double kPeriodUs = 1e6 * JackDummyServer::period / JackDummyServer::sample_rate;
constexpr auto kCallbackRun = std::chrono::seconds(30);

int64_t now_ns()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

int64_t thread_cpu_ns()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return int64_t{t.tv_sec} * 1000000000 + t.tv_nsec;
}

// The times of each callback, in room made before the run.
struct Timings {
    std::vector<int64_t> wall, cpu;
    std::atomic<size_t> count{0};
    explicit Timings(size_t room) : wall(room), cpu(room) {}
    void note()
    {
        const size_t at = count.load(std::memory_order_relaxed);
        if (at < wall.size()) {
            wall[at] = now_ns();
            cpu[at] = thread_cpu_ns();
            count.store(at + 1, std::memory_order_release);
        }
    }
    // The 99th percentile of the strays from the period and the mean CPU time per callback, in µs; the
    // first second is left out, while the server's clients settle.
    void report(benchmark::State &state) const
    {
        const size_t n = count.load(std::memory_order_acquire);
        const size_t first = std::min(n, static_cast<size_t>(1e6 / kPeriodUs));
        std::vector<double> strays;
        double cpu_total = 0;
        for (size_t i = first + 1; i < n; ++i) {
            strays.push_back(std::fabs((wall[i] - wall[i - 1]) / 1e3 - kPeriodUs));
            cpu_total += (cpu[i] - cpu[i - 1]) / 1e3;
        }
        if (strays.empty()) {
            state.SkipWithError("no callbacks");
            return;
        }
        std::sort(strays.begin(), strays.end());
        state.counters["jitter_p99_us"] = strays[static_cast<size_t>(0.99 * static_cast<double>(strays.size() - 1))];
        state.counters["cost_us"] = cpu_total / static_cast<double>(strays.size());
        state.counters["callbacks"] = static_cast<double>(n);
    }
};

size_t room_for(std::chrono::seconds run) { return static_cast<size_t>(run.count() * 1e6 / kPeriodUs * 1.2) + 100; }

void note_engine(object *owner, const float *const *, int64_t, float *const *, int64_t, int64_t)
{
    reinterpret_cast<Timings *>(owner)->note();
}

template <class... Args>
void ask(object *x, const char *method, Args... args)
{
    vorl::call_method(x, gensym(method), args...);
}

// A device object on the server's "system" devices at its rate and size, its engine function noting into
// the timings; started.
object *start_object(Timings &timings)
{
    auto *x = static_cast<object *>(object_new(gensym("nobox"), gensym("jaudiowrapper"),
                                               reinterpret_cast<object *>(&timings), gensym("JACK")));
    ask(x, "setiocallback", static_cast<vorl::audiomidi::engine_iocallback>(note_engine));
    ask(x, "createdevice", gensym("system"), gensym("system"));
    ask(x, "setsamplerate", static_cast<long>(JackDummyServer::sample_rate));
    ask(x, "setvectorsize", static_cast<long>(JackDummyServer::period));
    ask(x, "start");
    return x;
}

struct BareCallback : juce::AudioIODeviceCallback {
    Timings &timings;
    explicit BareCallback(Timings &t) : timings(t) {}
    void audioDeviceIOCallbackWithContext(const float *const *, int, float *const *, int, int,
                                          const juce::AudioIODeviceCallbackContext &) override
    {
        timings.note();
    }
    void audioDeviceAboutToStart(juce::AudioIODevice *) override {}
    void audioDeviceStopped() override {}
};

// The toolkit's JACK type, scanned.
std::unique_ptr<juce::AudioIODeviceType> jack_type()
{
    juce::AudioDeviceManager manager;
    juce::OwnedArray<juce::AudioIODeviceType> types;
    manager.createAudioDeviceTypes(types);
    for (int i = 0; i < types.size(); ++i)
        if (types[i]->getTypeName() == "JACK") {
            std::unique_ptr<juce::AudioIODeviceType> type(types.removeAndReturn(i));
            type->scanForDevices();
            return type;
        }
    return nullptr;
}

juce::BigInteger two_channels()
{
    juce::BigInteger channels;
    channels.setRange(0, 2, true);
    return channels;
}

bool wait_for_first(const Timings &timings)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (timings.count.load(std::memory_order_acquire) == 0)
        if (std::chrono::steady_clock::now() > deadline)
            return false;
    return true;
}

void set_up()
{
    vorl::bench::kernel_up();
    jaudiowrapper_initclass();
}

void BM_callbacks_jaudiowrapper(benchmark::State &state)
{
    set_up();
    JackDummyServer server;
    if (!server.up()) {
        state.SkipWithError("no JACK server");
        return;
    }
    Timings timings(room_for(kCallbackRun));
    for (auto _ : state) {
        object *x = start_object(timings);
        std::this_thread::sleep_for(kCallbackRun);
        ask(x, "stop");
        object_free(x);
    }
    timings.report(state);
}

void BM_callbacks_bare_callback(benchmark::State &state)
{
    JackDummyServer server;
    if (!server.up()) {
        state.SkipWithError("no JACK server");
        return;
    }
    Timings timings(room_for(kCallbackRun));
    BareCallback callback(timings);
    for (auto _ : state) {
        std::unique_ptr<juce::AudioIODeviceType> type = jack_type();
        std::unique_ptr<juce::AudioIODevice> device(type->createDevice("system", "system"));
        device->open(two_channels(), two_channels(), JackDummyServer::sample_rate, JackDummyServer::period);
        device->start(&callback);
        std::this_thread::sleep_for(kCallbackRun);
        device->stop();
        device->close();
    }
    timings.report(state);
}

// Each iteration from nothing open to the first callback; the closing is not timed.
template <class Opener>
void time_first_callbacks(benchmark::State &state, Opener open)
{
    JackDummyServer server;
    if (!server.up()) {
        state.SkipWithError("no JACK server");
        return;
    }
    for (auto _ : state) {
        Timings timings(1);
        const auto from = std::chrono::steady_clock::now();
        auto opened = open(timings);
        if (!wait_for_first(timings)) {
            state.SkipWithError("no first callback");
            return;
        }
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - from).count());
        opened.reset();
    }
}

void BM_first_callback_jaudiowrapper(benchmark::State &state)
{
    set_up();
    time_first_callbacks(state, [](Timings &timings) {
        auto freed = [](object *x) {
            ask(x, "stop");
            object_free(x);
        };
        return std::unique_ptr<object, decltype(freed)>(start_object(timings), freed);
    });
}

void BM_first_callback_devicemanager(benchmark::State &state)
{
    struct Opened {
        BareCallback callback;
        juce::AudioDeviceManager manager;
        explicit Opened(Timings &t) : callback(t) {}
        ~Opened() { manager.closeAudioDevice(); }
    };
    time_first_callbacks(state, [](Timings &timings) {
        auto opened = std::make_unique<Opened>(timings);
        opened->manager.getAvailableDeviceTypes();  // the manager makes its types when first asked
        opened->manager.setCurrentAudioDeviceType("JACK", false);
        juce::AudioDeviceManager::AudioDeviceSetup setup;
        setup.outputDeviceName = setup.inputDeviceName = "system";
        setup.sampleRate = JackDummyServer::sample_rate;
        setup.bufferSize = JackDummyServer::period;
        setup.inputChannels = setup.outputChannels = two_channels();
        setup.useDefaultInputChannels = setup.useDefaultOutputChannels = false;
        opened->manager.setAudioDeviceSetup(setup, false);
        opened->manager.addAudioCallback(&opened->callback);
        return opened;
    });
}

void BM_first_callback_floor(benchmark::State &state)
{
    struct Opened {
        BareCallback callback;
        std::unique_ptr<juce::AudioIODeviceType> type;
        std::unique_ptr<juce::AudioIODevice> device;
        explicit Opened(Timings &t) : callback(t) {}
    };
    time_first_callbacks(state, [](Timings &timings) {
        auto opened = std::make_unique<Opened>(timings);
        opened->type = jack_type();
        opened->device.reset(opened->type->createDevice("system", "system"));
        opened->device.reset(opened->type->createDevice("system", "system"));
        opened->device->open(two_channels(), two_channels(), JackDummyServer::sample_rate, JackDummyServer::period);
        opened->device->start(&opened->callback);
        return opened;
    });
}

}  // namespace

BENCHMARK(BM_callbacks_jaudiowrapper)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_callbacks_bare_callback)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_first_callback_jaudiowrapper)->Iterations(10)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_first_callback_devicemanager)->Iterations(10)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_first_callback_floor)->Iterations(10)->UseManualTime()->Unit(benchmark::kMillisecond);
