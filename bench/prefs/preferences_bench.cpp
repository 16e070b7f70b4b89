// preferences_bench.cpp: the preferences file against the toolkit's juce::PropertiesFile holding the
// same 160 keys, in the same run: restoring the global object from the file against constructing a
// properties file (which loads it), and one change until it is on disk (a set, then the main thread's
// pass that writes the file) against setValue and saveIfNeeded, with its floor: the file replaced whole
// (written, synced, renamed, its folder synced), which the toolkit's save does without the folder's sync.
#include <benchmark/benchmark.h>

#include <juce_data_structures/juce_data_structures.h>

#include <cstdlib>
#include <string>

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

void BM_OneChangeUntilOnDisk(benchmark::State &state)
{
    global_up();
    long value = 0;
    for (auto _ : state) {
        preferences_setlong("bench_preference_0", ++value);
        sched_dequeue();
    }
}
BENCHMARK(BM_OneChangeUntilOnDisk);

// The floor of a change: the same text written whole under a temporary name, synced and renamed into
// place, as every settings file of the application is replaced.
void BM_FloorReplaceTheFileWhole(benchmark::State &state)
{
    object *global = global_up();
    const short path = settings_path();
    char **text = nullptr;
    preferences_savetohandle(global, "preferences", &text, 0);
    for (auto _ : state)
        benchmark::DoNotOptimize(vorl::files::write_replacing("vorlpreferences.vorlpref", path, vorl::fourcc("JSON"), text, true));
    sysmem_freehandle(text);
}
BENCHMARK(BM_FloorReplaceTheFileWhole);

void BM_PeerSetValueAndSave(benchmark::State &state)
{
    write_peer_file();
    juce::PropertiesFile peer(properties_file(), properties_options());
    int value = 0;
    for (auto _ : state) {
        peer.setValue("bench_preference_0", ++value);
        benchmark::DoNotOptimize(peer.saveIfNeeded());
    }
}
BENCHMARK(BM_PeerSetValueAndSave);

}  // namespace
