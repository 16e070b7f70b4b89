// plugin_bench.cpp: the plug-in host object over the test plug-in VorlTestGain, in each of its formats
// (argument 0 VST3, 1 LV2). A block: "perform" of 2 channels of 64 frames, as the engine calls it (its
// method's function, with empty MIDI queues), against the toolkit's AudioPluginInstance::processBlock
// called directly on the same instance with a buffer over the same channels and a cleared MIDI buffer;
// both allocate nothing. Creation from the scan cache: the object made in "nobox" and freed, its type
// found in the cache, against the toolkit's AudioPluginFormatManager::createPluginInstance with the
// same description and the instance deleted, and the floor of that creation that also asks whether the
// plug-in has an editor, as the host object must.
#include <benchmark/benchmark.h>
#include <juce_audio_processors/juce_audio_processors.h>
#include <stdlib.h>

#include <array>
#include <filesystem>
#include <memory>
#include <string>

#include "../kernel/alloc_count.h"
#include "../support/kernel_up.h"
#include "../support/scratch_folder.h"
#include "audiomidi/plugins/jpluginwrapper.h"
#include "audiomidi/plugins/plugin_formats.h"
#include "audiomidi/plugins/scan_cache.h"
#include "kernel/base/method_call.h"
#include "kernel/base/method_cast.h"
#include "kernel/core/init.h"
#include "vorl/commonsyms.h"
#include "vorl/lockfreequeue.h"
#include "vorl/message.h"
#include "vorl/object.h"
#include "vorl/path.h"

namespace {

struct BenchPlugin {
    const char *format;
    std::string name;
    short path = 0;
    std::string identifier;
};

// The toolkit, the class and a settings folder of the run's own (for the scan caches), once.
struct PluginHostUp {
    vorl::bench::ScratchFolder settings{"vorl-bench-plugins"};
    std::unique_ptr<juce::ScopedJuceInitialiser_GUI> toolkit;
    std::array<BenchPlugin, 2> plugins;

    PluginHostUp()
    {
        vorl::bench::kernel_up();
        ::setenv("XDG_CONFIG_HOME", settings.path().c_str(), 1);
        toolkit = std::make_unique<juce::ScopedJuceInitialiser_GUI>();
        jpluginwrapper_initclass();
        const std::filesystem::path vst3 = std::filesystem::weakly_canonical(VORL_TEST_PLUGIN_VST3);
        const std::filesystem::path lv2 = std::filesystem::weakly_canonical(VORL_TEST_PLUGIN_LV2);
        plugins = {BenchPlugin{"VST3", vst3.filename().string(), 0, vst3.string()},
                   BenchPlugin{"LV2", lv2.filename().string(), 0, "https://vorl.invalid/plugins/VorlTestGain"}};
        char name[VORL_PATH_CHARS];
        path_frompathname(vst3.parent_path().c_str(), &plugins[0].path, name);
        path_frompathname(lv2.parent_path().c_str(), &plugins[1].path, name);
    }
};

PluginHostUp &host_up()
{
    static PluginHostUp up;
    return up;
}

object *make_host(const BenchPlugin &p)
{
    return static_cast<object *>(object_new_imp(_common_symbols->s_nobox, gensym("jpluginwrapper"),
                                                gensym(p.format), const_cast<char *>(p.name.c_str()),
                                                vorl::as_word(static_cast<long>(p.path)), nullptr,
                                                const_cast<char *>(p.identifier.c_str()), nullptr, nullptr,
                                                nullptr));
}

struct Channels {
    std::array<std::array<float, 64>, 2> samples{};
    std::array<float *, 2> pointers{samples[0].data(), samples[1].data()};
};

using PerformFn = void *(*)(void *, float **, long, long, lockfreequeue *, lockfreequeue *, lockfreequeue *);

// The host of the benchmark's plug-in (its argument), prepared for blocks of 64 at 48 kHz; null, with
// the benchmark skipped, when there is none.
object *prepared_host(benchmark::State &state)
{
    object *x = make_host(host_up().plugins[static_cast<size_t>(state.range(0))]);
    if (!x) {
        state.SkipWithError("no plug-in");
        return nullptr;
    }
    vorl::call_method(x, gensym("prepare"), 48000L, 64L, 0L);
    return x;
}

void BM_PluginPerform(benchmark::State &state)
{
    object *x = prepared_host(state);
    if (!x)
        return;
    lockfreequeue *midi = lockfreequeue_new(64, 8), *sysex = lockfreequeue_new(8, 256), *out = lockfreequeue_new(64, 8);
    const auto perform = vorl::as_fn<PerformFn>(object_getmethod(x, gensym("perform")));
    Channels c;
    perform(x, c.pointers.data(), 2, 64, midi, sysex, out);
    vorl::bench::AllocationCount allocations;
    for (auto _ : state) {
        perform(x, c.pointers.data(), 2, 64, midi, sysex, out);
        benchmark::DoNotOptimize(c.samples[0][0]);
    }
    allocations.report(state);
    object_free(x);
    lockfreequeue_free(midi);
    lockfreequeue_free(sysex);
    lockfreequeue_free(out);
}
BENCHMARK(BM_PluginPerform)->Arg(0)->Arg(1);

void BM_PeerProcessBlockDirect(benchmark::State &state)
{
    object *x = prepared_host(state);
    if (!x)
        return;
    juce::AudioPluginInstance *plugin = vorl::audiomidi::wrapped_plugin(reinterpret_cast<_jpluginwrapper *>(x));
    Channels c;
    juce::MidiBuffer midi;
    midi.ensureSize(4096);
    juce::AudioBuffer<float> buffer(c.pointers.data(), 2, 64);
    plugin->processBlock(buffer, midi);
    vorl::bench::AllocationCount allocations;
    for (auto _ : state) {
        juce::AudioBuffer<float> block(c.pointers.data(), 2, 64);
        midi.clear();
        plugin->processBlock(block, midi);
        benchmark::DoNotOptimize(c.samples[0][0]);
    }
    allocations.report(state);
    object_free(x);
}
BENCHMARK(BM_PeerProcessBlockDirect)->Arg(0)->Arg(1);

void BM_PluginCreateFromCache(benchmark::State &state)
{
    const BenchPlugin &p = host_up().plugins[static_cast<size_t>(state.range(0))];
    object_free(make_host(p));  // the first creation scans and writes the cache
    for (auto _ : state) {
        object *x = make_host(p);
        if (!x) {
            state.SkipWithError("no plug-in");
            return;
        }
        object_free(x);
    }
}
BENCHMARK(BM_PluginCreateFromCache)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Without the ask, or with the one question the host asks at creation that costs more than the rest:
// whether the plug-in has an editor, which the toolkit's VST3 host answers by having the plug-in make its
// editor's view (the floor of a creation that reads what the host object reads).
void peer_create(benchmark::State &state, bool ask_editor)
{
    const BenchPlugin &p = host_up().plugins[static_cast<size_t>(state.range(0))];
    object_free(make_host(p));
    juce::AudioPluginFormat *format = vorl::audiomidi::plugin_format_named(p.format);
    const std::unique_ptr<juce::PluginDescription> type =
        vorl::audiomidi::scan_cache_lookup(*format, juce::String(p.identifier), juce::String(p.name), 0);
    if (!type) {
        state.SkipWithError("not in the cache");
        return;
    }
    for (auto _ : state) {
        juce::String error;
        std::unique_ptr<juce::AudioPluginInstance> instance =
            vorl::audiomidi::plugin_format_manager().createPluginInstance(*type, 44100.0, 256, error);
        if (!instance) {
            state.SkipWithError(error.toRawUTF8());
            return;
        }
        if (ask_editor)
            benchmark::DoNotOptimize(instance->hasEditor());
    }
}

void BM_PeerCreatePluginInstance(benchmark::State &state) { peer_create(state, false); }
BENCHMARK(BM_PeerCreatePluginInstance)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_PeerCreateFloorAskingForTheEditor(benchmark::State &state) { peer_create(state, true); }
BENCHMARK(BM_PeerCreateFloorAskingForTheEditor)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
