// midifile_bench.cpp: the MIDI file object reading and writing a standard MIDI file of 10,000 events
// against the toolkit's own reader and writer (juce::MidiFile::readFrom and writeTo) on the same file.
// The object's read also turns ticks into seconds and merges the tracks into one list; its write turns
// seconds back into ticks through the tempo events, at 960 ticks per quarter note.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include <juce_audio_basics/juce_audio_basics.h>

#include "../support/kernel_up.h"
#include "../support/scratch_folder.h"
#include "vorl/commonsyms.h"
#include "vorl/message.h"
#include "vorl/midifile.h"
#include "vorl/object.h"
#include "vorl/symbol.h"

namespace {

constexpr int kEvents = 10000;

void *bench_word(int64_t v) { return reinterpret_cast<void *>(static_cast<intptr_t>(v)); }

// One type 0 file of a tempo event and 5,000 notes, written by the toolkit.
const vorl::bench::ScratchFolder &folder()
{
    static const vorl::bench::ScratchFolder scratch("vorl-bench-midifile");
    static const bool written = [] {
        juce::MidiMessageSequence track;
        juce::MidiMessage tempo = juce::MidiMessage::tempoMetaEvent(500000);
        tempo.setTimeStamp(0);
        track.addEvent(tempo);
        for (int i = 0; i < kEvents / 2; ++i) {
            track.addEvent(juce::MidiMessage::noteOn(1 + i % 16, 36 + i % 60, static_cast<juce::uint8>(100)), i * 96.0);
            track.addEvent(juce::MidiMessage::noteOff(1 + i % 16, 36 + i % 60), i * 96.0 + 48);
        }
        track.updateMatchedPairs();
        juce::MidiFile file;
        file.setTicksPerQuarterNote(960);
        file.addTrack(track);
        juce::FileOutputStream out(juce::File((scratch / "in.mid").string()));
        return out.openedOk() && file.writeTo(out, 0);
    }();
    (void)written;
    return scratch;
}

std::string in_file() { return (folder() / "in.mid").string(); }
std::string out_file() { return (folder() / "out.mid").string(); }

object *new_midifile()
{
    vorl::bench::kernel_up();
    jmidifile_initclass();
    auto *x = static_cast<object *>(object_new(_common_symbols->s_nobox, gensym("jmidifile")));
    object_method(x, gensym("includemeta"), bench_word(1));
    return x;
}

long read_into(object *x, const std::string &name)
{
    return static_cast<long>(
        reinterpret_cast<intptr_t>(object_method(x, gensym("read"), const_cast<char *>(name.c_str()), bench_word(0))));
}

void BM_jmidifile_read(benchmark::State &state)
{
    object *x = new_midifile();
    const std::string name = in_file();
    for (auto _ : state)
        benchmark::DoNotOptimize(read_into(x, name));
    state.counters["events"] = static_cast<double>(reinterpret_cast<intptr_t>(object_method(x, gensym("getnumevents"))));
    object_free(x);
}
BENCHMARK(BM_jmidifile_read)->Unit(benchmark::kMillisecond);

void BM_peer_midifile_readFrom(benchmark::State &state)
{
    const juce::File file(in_file());
    juce::MidiFile midi;
    for (auto _ : state) {
        juce::FileInputStream in(file);
        benchmark::DoNotOptimize(midi.readFrom(in, true));
    }
    state.counters["events"] = midi.getNumTracks() ? midi.getTrack(0)->getNumEvents() : 0;
}
BENCHMARK(BM_peer_midifile_readFrom)->Unit(benchmark::kMillisecond);

void BM_jmidifile_write(benchmark::State &state)
{
    object *x = new_midifile();
    read_into(x, in_file());
    const std::string name = out_file();
    for (auto _ : state)
        benchmark::DoNotOptimize(object_method(x, gensym("write"), const_cast<char *>(name.c_str()), bench_word(0),
                                               bench_word(0)));
    object_free(x);
}
BENCHMARK(BM_jmidifile_write)->Unit(benchmark::kMillisecond);

void BM_peer_midifile_writeTo(benchmark::State &state)
{
    juce::MidiFile midi;
    {
        juce::FileInputStream in{juce::File(in_file())};
        midi.readFrom(in, true);
    }
    const juce::File file(out_file());
    for (auto _ : state) {
        file.deleteFile();
        juce::FileOutputStream out(file, 16384);
        benchmark::DoNotOptimize(midi.writeTo(out, 0));
    }
}
BENCHMARK(BM_peer_midifile_writeTo)->Unit(benchmark::kMillisecond);

// The floor of the object's write: the toolkit writes only from a file of its own, so that the events,
// which stay in seconds, are copied into one in ticks before it writes. This is that copy and the write.
void BM_floor_copy_and_writeTo(benchmark::State &state)
{
    juce::MidiFile midi;
    {
        juce::FileInputStream in{juce::File(in_file())};
        midi.readFrom(in, true);
    }
    const juce::File file(out_file());
    for (auto _ : state) {
        juce::MidiFile copy;
        copy.setTicksPerQuarterNote(960);
        copy.addTrack(juce::MidiMessageSequence());
        auto *track = const_cast<juce::MidiMessageSequence *>(copy.getTrack(0));
        for (const auto *holder : *midi.getTrack(0))
            track->addEvent(holder->message);
        file.deleteFile();
        juce::FileOutputStream out(file, 16384);
        benchmark::DoNotOptimize(copy.writeTo(out, 0));
    }
}
BENCHMARK(BM_floor_copy_and_writeTo)->Unit(benchmark::kMillisecond);

}  // namespace
