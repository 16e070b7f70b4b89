// soundfile_bench.cpp: the audio file object against the toolkit and sox, on one minute of stereo 24-bit
// WAV at 44,100 Hz. Reading: "readfloats" of the whole file into interleaved floats, against the toolkit's
// AudioFormatReader::read into float channels (and, as its floor, that read followed by the copy into the
// interleaved layout) and `sox in.wav -t f32 /dev/null` (a process per iteration, as a user runs it). Writing:
// "writefloats" of the minute at 24 bits with dither, against `sox -t f32 ... -b 24 out.wav dither`, and its floor:
// what the write is asked to do written as plain loops (the old file deleted, each channel de-interleaved into a buffer
// of its own, two draws of the kernel's generator and the triangular dither per sample, rounding, the 24-bit
// little-endian layout, a WAV header, all through a stream with a 32,768-byte buffer).
#include <benchmark/benchmark.h>
#include <juce_audio_formats/juce_audio_formats.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "../support/kernel_up.h"
#include "../support/quiet_program.h"
#include "../support/scratch_folder.h"
#include "audiomidi/soundfile/jsoundfile.h"
#include "audiomidi/soundfile/sample_quantizer.h"
#include "files/filetypes/filetypes.h"
#include "vorl/attribute.h"
#include "vorl/commonsyms.h"
#include "vorl/message.h"
#include "vorl/object.h"
#include "vorl/path.h"
#include "vorl/random.h"
#include "vorl/symbol.h"

namespace {

constexpr int kRate = 44100;
constexpr int64_t kFrames = int64_t{kRate} * 60;
constexpr uint32_t kWave = 0x57415645;  // 'WAVE'

void *as_word(int64_t v) { return reinterpret_cast<void *>(static_cast<intptr_t>(v)); }

// The minute of music both sides read, the floats both sides write, and the folder they lie in.
struct Material {
    vorl::bench::ScratchFolder folder{"vorl-bench-soundfile"};
    std::vector<float> samples;  // interleaved stereo
    short path = 0;

    Material()
    {
        vorl::bench::kernel_up();
        fileformat_init();
        jsoundfile_initclass();
        samples.resize(static_cast<size_t>(kFrames) * 2);
        for (int64_t i = 0; i < kFrames; ++i) {
            samples[static_cast<size_t>(2 * i)] = static_cast<float>(0.5 * std::sin(i * 0.0627));
            samples[static_cast<size_t>(2 * i + 1)] = static_cast<float>(0.4 * std::sin(i * 0.0411));
        }
        char name[VORL_PATH_CHARS] = {};
        path_frompotentialpathname((folder / "in.wav").c_str(), &path, name);
        object *x = soundfile();
        write(x, "in.wav", 24);
        object_free(x);
        std::ofstream(folder / "in.f32", std::ios::binary)
            .write(reinterpret_cast<const char *>(samples.data()), static_cast<std::streamsize>(samples.size() * 4));
    }

    static object *soundfile() { return static_cast<object *>(object_new(_common_symbols->s_nobox, gensym("jsoundfile"))); }

    long open(object *x, const char *name) const
    {
        return static_cast<long>(reinterpret_cast<intptr_t>(
            object_method(x, gensym("open"), as_word(path), const_cast<char *>(name), as_word(0), as_word(0))));
    }

    void write(object *x, const char *name, long bits) const
    {
        open(x, name);
        object_method(x, gensym("format"), as_word(kWave));
        as_fn_sr(x)(x, kRate);
        object_method(x, gensym("writefloats"), const_cast<float *>(samples.data()), as_word(kFrames), as_word(2),
                      as_word(bits), as_word(0));
    }

    static void (*as_fn_sr(object *x))(object *, double)
    {
        return reinterpret_cast<void (*)(object *, double)>(reinterpret_cast<void (*)()>(zgetfn(x, gensym("sr"))));
    }
};

Material &material()
{
    static Material made;
    return made;
}

// Runs sox with those arguments after its name: whether it succeeded.
bool run_sox(std::vector<std::string> words)
{
    words.insert(words.begin(), "sox");
    return vorl::bench::run_quietly(std::move(words)).succeeded();
}

void BM_readfloats(benchmark::State &state)
{
    Material &m = material();
    object *x = Material::soundfile();
    if (m.open(x, "in.wav") != 0)
        state.SkipWithError("the file does not open");
    std::vector<float> out(static_cast<size_t>(kFrames) * 2);
    for (auto _ : state) {
        object_method(x, gensym("readfloats"), out.data(), as_word(0), as_word(kFrames), as_word(2));
        benchmark::DoNotOptimize(out.data());
    }
    object_free(x);
    state.SetItemsProcessed(state.iterations() * kFrames);
}
BENCHMARK(BM_readfloats)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_toolkit_read_floats(benchmark::State &state)
{
    Material &m = material();
    juce::WavAudioFormat wav;
    const juce::File file(juce::String((m.folder / "in.wav").string()));
    std::unique_ptr<juce::AudioFormatReader> reader(wav.createReaderFor(file.createInputStream().release(), true));
    juce::AudioBuffer<float> out(2, static_cast<int>(kFrames));
    for (auto _ : state) {
        reader->read(out.getArrayOfWritePointers(), 2, 0, static_cast<int>(kFrames));
        benchmark::DoNotOptimize(out.getReadPointer(0));
    }
    state.SetItemsProcessed(state.iterations() * kFrames);
}
BENCHMARK(BM_toolkit_read_floats)->Unit(benchmark::kMillisecond)->UseRealTime();

// The floor of "readfloats": the toolkit's read, as above, and the one copy into the interleaved layout
// the object's callers take.
void BM_toolkit_read_then_interleave(benchmark::State &state)
{
    Material &m = material();
    juce::WavAudioFormat wav;
    const juce::File file(juce::String((m.folder / "in.wav").string()));
    std::unique_ptr<juce::AudioFormatReader> reader(wav.createReaderFor(file.createInputStream().release(), true));
    juce::AudioBuffer<float> channels(2, static_cast<int>(kFrames));
    std::vector<float> out(static_cast<size_t>(kFrames) * 2);
    for (auto _ : state) {
        reader->read(channels.getArrayOfWritePointers(), 2, 0, static_cast<int>(kFrames));
        const float *left = channels.getReadPointer(0), *right = channels.getReadPointer(1);
        for (int64_t i = 0; i < kFrames; ++i) {
            out[static_cast<size_t>(2 * i)] = left[i];
            out[static_cast<size_t>(2 * i + 1)] = right[i];
        }
        benchmark::DoNotOptimize(out.data());
    }
    state.SetItemsProcessed(state.iterations() * kFrames);
}
BENCHMARK(BM_toolkit_read_then_interleave)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_sox_read_floats(benchmark::State &state)
{
    Material &m = material();
    const std::string in = (m.folder / "in.wav").string();
    for (auto _ : state)
        if (!run_sox({in, "-t", "f32", "/dev/null"}))
            state.SkipWithError("sox failed");
    state.SetItemsProcessed(state.iterations() * kFrames);
}
BENCHMARK(BM_sox_read_floats)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_writefloats_24bit_dithered(benchmark::State &state)
{
    Material &m = material();
    object *x = Material::soundfile();
    object_attr_setlong(x, gensym("dither"), 1);
    for (auto _ : state)
        m.write(x, "out.wav", 24);
    object_free(x);
    state.SetItemsProcessed(state.iterations() * kFrames);
}
BENCHMARK(BM_writefloats_24bit_dithered)->Unit(benchmark::kMillisecond)->UseRealTime();

// The little-endian bytes of a value.
void put_le(std::string &out, uint32_t v, int bytes)
{
    for (int b = 0; b < bytes; ++b)
        out.push_back(static_cast<char>(v >> (8 * b)));
}

void write_floor_file(const std::filesystem::path &file, const std::vector<float> &samples)
{
    std::filesystem::remove(file);
    std::FILE *out = std::fopen(file.c_str(), "wb");
    if (!out)
        return;
    std::vector<char> stream_buffer(32768);
    std::setvbuf(out, stream_buffer.data(), _IOFBF, stream_buffer.size());
    const auto data_bytes = static_cast<uint32_t>(kFrames * 2 * 3);
    std::string header = "RIFF";
    put_le(header, 36 + data_bytes, 4);
    header += "WAVEfmt ";
    put_le(header, 16, 4);
    put_le(header, 1, 2);
    put_le(header, 2, 2);
    put_le(header, kRate, 4);
    put_le(header, kRate * 6, 4);
    put_le(header, 6, 2);
    put_le(header, 24, 2);
    header += "data";
    put_le(header, data_bytes, 4);
    std::fwrite(header.data(), 1, header.size(), out);
    xoshiro256_state random{};
    random_xoshiro256_seed(0, &random);
    const double lsb = 1.0 / 8388608.0;
    std::vector<int32_t> channels[2];
    for (int c = 0; c < 2; ++c) {
        channels[c].resize(static_cast<size_t>(kFrames));
        for (int64_t i = 0; i < kFrames; ++i) {
            const double r1 = random_xoshiro256_nextdouble_unipolar(&random);
            const double r2 = random_xoshiro256_nextdouble_unipolar(&random);
            const double y = samples[static_cast<size_t>(2 * i + c)] + (r1 - r2) * lsb + 0.5 * lsb;
            channels[c][static_cast<size_t>(i)] = vorl::audiomidi::SampleQuantizer::quantize(y, 0);
        }
    }
    char block[65532];
    size_t used = 0;
    for (int64_t i = 0; i < kFrames; ++i)
        for (int c = 0; c < 2; ++c) {
            const auto v = static_cast<uint32_t>(channels[c][static_cast<size_t>(i)]);
            block[used++] = static_cast<char>(v >> 8);
            block[used++] = static_cast<char>(v >> 16);
            block[used++] = static_cast<char>(v >> 24);
            if (used == sizeof block) {
                std::fwrite(block, 1, used, out);
                used = 0;
            }
        }
    std::fwrite(block, 1, used, out);
    std::fclose(out);
}

void BM_write_24bit_dithered_floor(benchmark::State &state)
{
    Material &m = material();
    for (auto _ : state)
        write_floor_file(m.folder / "floor-out.wav", m.samples);
    state.SetItemsProcessed(state.iterations() * kFrames);
}
BENCHMARK(BM_write_24bit_dithered_floor)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_sox_write_24bit_dithered(benchmark::State &state)
{
    Material &m = material();
    const std::string in = (m.folder / "in.f32").string();
    const std::string out = (m.folder / "sox-out.wav").string();
    for (auto _ : state)
        if (!run_sox({"-t", "f32", "-r", std::to_string(kRate), "-c", "2", in, "-b", "24", out, "dither"}))
            state.SkipWithError("sox failed");
    state.SetItemsProcessed(state.iterations() * kFrames);
}
BENCHMARK(BM_sox_write_24bit_dithered)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
