// quickrecord_bench.cpp: quick record's own recording beside the toolkit writing the same file, in the same
// run: 10 s of a stereo recording at 44.1 kHz handed over in blocks of 64 frames, from
// "startglobalrecord" to "stopglobalrecord" through the recorder patcher's "sfrecord~", beside a
// juce::WavAudioFormat writer given the same blocks into a file of the same folder (goal: at most 1.1
// times as long). Both write 16-bit files into a scratch documents folder.
#include <benchmark/benchmark.h>

#include <juce_audio_formats/juce_audio_formats.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <vector>

#include "../support/scratch_folder.h"
#include "audiomidi/standins/audio_standins.h"
#include "kernel/core/init.h"
#include "views/controls/toolbar_quickrecord.h"
#include "views_up.h"
#include "vorl/core.h"

namespace {

constexpr int kBlock = 64;
constexpr int kFrames = 10 * static_cast<int>(vorl::audiomidi::kStandinSampleRate);

// The scratch folder the recordings go to, made once with the recorder and removed when the run ends.
const juce::File &scratch()
{
    static const vorl::bench::ScratchFolder recordings("qrbench");
    static const juce::File made = [] {
        const juce::File folder(recordings.path().string());
        setenv("XDG_DOCUMENTS_DIR", folder.getFullPathName().toRawUTF8(), 1);
        vorl_target_flags_exchange(VORL_TARGET_EDITOR);
        vorl::bench::views_up();
        audiostandins_initclass();
        toolbarquickrecord_initclass();
        vorl::views::toolbarquickrecord_controller_get();
        return folder;
    }();
    return made;
}

// The fake recording: a quiet sine on the left, its inverse on the right.
struct Samples {
    std::vector<float> left, right;
    Samples() : left(kFrames), right(kFrames)
    {
        for (int i = 0; i < kFrames; ++i) {
            left[static_cast<std::size_t>(i)] = 0.25f * static_cast<float>(std::sin(i * 0.0627));
            right[static_cast<std::size_t>(i)] = -left[static_cast<std::size_t>(i)];
        }
    }
    template <typename Write>
    void inBlocks(Write write) const
    {
        for (int at = 0; at < kFrames; at += kBlock) {
            const float *channels[] = {left.data() + at, right.data() + at};
            write(channels, std::min(kBlock, kFrames - at));
        }
    }
};

const Samples &samples()
{
    static const Samples made;
    return made;
}

void BM_QuickRecord10s(benchmark::State &state)
{
    scratch();
    t_toolbarquickrecord_controller *x = vorl::views::toolbarquickrecord_controller_get();
    if (!x || !x->recorder) {
        state.SkipWithError("no recorder");
        return;
    }
    for (auto _ : state) {
        vorl_startglobalrecord();
        samples().inBlocks([x](const float *const *channels, int frames) {
            vorl::audiomidi::sfrecord_perform(x->recorder, channels, frames);
        });
        vorl_stopglobalrecord();
    }
}
BENCHMARK(BM_QuickRecord10s)->Unit(benchmark::kMillisecond);

void BM_JuceWavWriter10s(benchmark::State &state)
{
    const juce::File file = scratch().getChildFile("peer.wav");
    for (auto _ : state) {
        file.deleteFile();
        auto stream = std::make_unique<juce::FileOutputStream>(file);
        std::unique_ptr<juce::AudioFormatWriter> writer(
            juce::WavAudioFormat().createWriterFor(stream.get(), vorl::audiomidi::kStandinSampleRate, 2, 16, {}, 0));
        if (!writer) {
            state.SkipWithError("no writer");
            return;
        }
        stream.release();
        samples().inBlocks([&writer](const float *const *channels, int frames) {
            writer->writeFromFloatArrays(channels, 2, frames);
        });
        writer.reset();
    }
}
BENCHMARK(BM_JuceWavWriter10s)->Unit(benchmark::kMillisecond);

}  // namespace
