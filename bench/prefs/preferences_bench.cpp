// preferences_bench.cpp: the preferences file against the toolkit's juce::PropertiesFile holding the
// same 160 keys, in the same run: restoring the global object from the file against constructing a
// properties file (which loads it), and one change until it is on disk (a set, then the main thread's
// pass that writes the file) against setValue and saveIfNeeded, with its floor: the file replaced whole
// (written, synced, renamed, its folder synced), which the toolkit's save does without the folder's sync.
// The three of a change are measured in turn in each round, since the disk is shared.
#include <benchmark/benchmark.h>

#include <juce_data_structures/juce_data_structures.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "../support/kernel_up.h"
#include "../support/scratch_folder.h"
#include "files/path/path_replace.h"
#include "kernel/base/fourcc.h"
#include "kernel/oldstyle/qnew.h"
#include "prefs/preferences/preferences.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/dictionary.h"
#include "vorl/path.h"
#include "vorl/sched.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

namespace {

constexpr int kKeys = 160;

const vorl::bench::ScratchFolder &scratch()
{
    static const vorl::bench::ScratchFolder folder("vorl_preferences_bench");
    return folder;
}

std::string key(int i) { return "bench_preference_" + std::to_string(i); }

// The preferences on a global object of their own (the application's has messages this run has no
// use for), with the file holding the 160 keys written once.
object *global_up()
{
    static object *const global = [] {
        setenv("XDG_CONFIG_HOME", (scratch().path() / "config").c_str(), 1);
        setenv("VORL_LOGGING", "disabled", 1);
        vorl::bench::kernel_up();
        qnew_init();
        register_class_registration_hook("vorl", preferences_vorlclass);
        vorlclass *c = class_new("vorl", nullptr, nullptr, sizeof(object), nullptr, 0);
        run_class_registration(c);
        class_register(_common_symbols->s_nobox, c);
        auto *x = static_cast<object *>(object_alloc(c));
        _common_symbols->s_vorl->thing = x;
        for (int i = 0; i < kKeys; ++i)
            preferences_define(key(i).c_str(), "long", "Bench", nullptr, "Bench", 0, nullptr, nullptr, 0);
        for (int i = 0; i < kKeys; ++i)
            preferences_setlong(key(i).c_str(), i * 7);
        preferences_startup();
        preferences_savenow();
        return x;
    }();
    return global;
}

short settings_path()
{
    short path = 0;
    preferences_path(1, &path);
    return path;
}

juce::PropertiesFile::Options properties_options()
{
    juce::PropertiesFile::Options options;
    options.storageFormat = juce::PropertiesFile::storeAsXML;
    options.millisecondsBeforeSaving = -1;
    return options;
}

juce::File properties_file() { return juce::File((scratch().path() / "peer.settings").string()); }

void write_peer_file()
{
    static const bool written = [] {
        juce::PropertiesFile peer(properties_file(), properties_options());
        for (int i = 0; i < kKeys; ++i)
            peer.setValue(juce::String(key(i)), i * 7);
        return peer.saveIfNeeded();
    }();
    (void)written;
}

void BM_RestoreThePreferencesFile(benchmark::State &state)
{
    object *global = global_up();
    const short path = settings_path();
    for (auto _ : state) {
        _dictionary *file = nullptr;
        _dictionary *sub = nullptr;
        benchmark::DoNotOptimize(preferences_restore(global, "vorlpreferences.vorlpref", "preferences", path, &file, &sub));
        object_free(file);
    }
}
BENCHMARK(BM_RestoreThePreferencesFile);

void BM_PeerLoadAPropertiesFile(benchmark::State &state)
{
    write_peer_file();
    for (auto _ : state) {
        juce::PropertiesFile peer(properties_file(), properties_options());
        benchmark::DoNotOptimize(peer.getIntValue("bench_preference_0"));
    }
}
BENCHMARK(BM_PeerLoadAPropertiesFile);

// One change until on disk, the peer's and the floor's, measured in turn inside every round (the order
// turning from round to round), so that what the disk's other users do at a moment weighs on all three
// alike: separately run, the three differed by more from run to run than they do from each other. Ours
// is a set and the main thread's pass that writes the file; the peer's setValue and saveIfNeeded (which
// writes a temporary, syncs it and renames it); the floor is the same text as ours written whole under a
// temporary name, synced and renamed into place, then the folder synced, as every settings file of the
// application is replaced. The counters are the medians of the rounds, in microseconds, and the medians
// of the rounds' ratios.
using Clock = std::chrono::steady_clock;

double median(std::vector<double> values)
{
    std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
    return values[values.size() / 2];
}

void BM_OneChangeUntilOnDiskInTurnWithThePeerAndTheFloor(benchmark::State &state)
{
    object *global = global_up();
    write_peer_file();
    juce::PropertiesFile peer(properties_file(), properties_options());
    const short path = settings_path();
    char **text = nullptr;
    preferences_savetohandle(global, "preferences", &text, 0);
    long value = 0;
    int peer_value = 0;
    const std::array<std::function<void()>, 3> steps{
        [&] {
            preferences_setlong("bench_preference_0", ++value);
            sched_dequeue();
        },
        [&] {
            peer.setValue("bench_preference_0", ++peer_value);
            benchmark::DoNotOptimize(peer.saveIfNeeded());
        },
        [&] {
            benchmark::DoNotOptimize(
                vorl::files::write_replacing("vorlpreferences.vorlpref", path, vorl::fourcc("JSON"), text, true));
        },
    };
    std::array<std::vector<double>, 3> times;
    std::vector<double> to_peer, to_floor, floor_to_peer;
    size_t round = 0;
    for (auto _ : state) {
        std::array<double, 3> took{};
        for (size_t i = 0; i < steps.size(); ++i) {
            const size_t step = (round + i) % steps.size();
            const Clock::time_point start = Clock::now();
            steps[step]();
            took[step] = std::chrono::duration<double, std::micro>(Clock::now() - start).count();
        }
        ++round;
        for (size_t step = 0; step < steps.size(); ++step)
            times[step].push_back(took[step]);
        to_peer.push_back(took[0] / took[1]);
        to_floor.push_back(took[0] / took[2]);
        floor_to_peer.push_back(took[2] / took[1]);
    }
    sysmem_freehandle(text);
    state.counters["ours_us"] = median(times[0]);
    state.counters["peer_us"] = median(times[1]);
    state.counters["floor_us"] = median(times[2]);
    state.counters["ours_to_peer"] = median(to_peer);
    state.counters["ours_to_floor"] = median(to_floor);
    state.counters["floor_to_peer"] = median(floor_to_peer);
}
BENCHMARK(BM_OneChangeUntilOnDiskInTurnWithThePeerAndTheFloor)->Iterations(300)->Unit(benchmark::kMillisecond);

}  // namespace
