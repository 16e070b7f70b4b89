// jsoundfile_rewrite.cpp: rewriting a file in place, rotated to begin at a frame ("rewriteloop") or with a
// linear fade-in and fade-out ("applyramps"). The new content goes to a file of the same name in the
// temporary folder, which replaces the named file only once it is complete and reads back whole; any
// failure leaves the named file as it was.
#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

#include "audiomidi/soundfile/format_additions.h"
#include "audiomidi/soundfile/jsoundfile.h"
#include "audiomidi/soundfile/raw_format.h"
#include "audiomidi/soundfile/sample_quantizer.h"
#include "audiomidi/soundfile/sound_formats.h"
#include "kernel/base/method_cast.h"
#include "vorl/class.h"
#include "vorl/path.h"

namespace vorl::audiomidi {

namespace {

constexpr int kBlock = 4096;
constexpr int kStreamBuffer = 32768;

// The temporary file and its writer, copying the open file's channels, depth and rate.
struct Rewrite {
    juce::File temporary;
    std::unique_ptr<juce::AudioFormatWriter> writer;
    int64_t frames = 0;  // the source's length
    bool failed = false;
};

bool begin_rewrite(t_jsoundfile *x, short path, const char *name, Rewrite &r)
{
    if (jsoundfile_open_file(x, path, name, 0, 0) != 0)
        return false;
    char native[VORL_PATH_CHARS] = {};
    if (path_toabsolutesystempath(path_tempfolder(), name, native) != 0)
        return false;
    r.temporary = juce::File(juce::String::fromUTF8(native));
    auto stream = std::make_unique<juce::FileOutputStream>(r.temporary, kStreamBuffer);
    if (!stream->openedOk() || !stream->setPosition(0) || stream->truncate().failed())
        return false;
    const juce::AudioFormatReader &reader = *x->reader;
    const auto channels = reader.numChannels;
    const int bits = static_cast<int>(reader.bitsPerSample);
    const double rate = reader.sampleRate;
    juce::AudioFormatWriter *writer = nullptr;
    if (x->filetype == kTypeData) {
        writer = raw_sound_format().createWriterForFloat(stream.get(), rate, channels, bits, {}, 0,
                                                         reader.usesFloatingPointData);
    } else if (juce::AudioFormat *format = sound_format_of_type(x->filetype)) {
        writer = x->filetype == kTypeAiff
                     ? create_writer_for_float(*format, stream.get(), rate, channels, bits, reader.usesFloatingPointData)
                     : format->createWriterFor(stream.get(), rate, channels, bits, {}, x->filetype == kTypeWf64 ? 1 : 0);
    }
    if (!writer)
        return false;
    stream.release();  // the writer owns it now
    r.writer.reset(writer);
    r.frames = reader.lengthInSamples;
    return true;
}

// Completes the temporary file and puts it in place of the named one: 0, or -1 with the named file
// untouched. The temporary must read back with the length written.
long end_rewrite(t_jsoundfile *x, short path, const char *name, Rewrite &r)
{
    const uint32_t type = x->filetype;
    const auto channels = x->reader ? static_cast<int64_t>(x->reader->numChannels) : 0;
    const auto width = x->reader ? static_cast<int64_t>(x->reader->bitsPerSample / 8) : 0;
    delete std::exchange(x->reader, nullptr);
    r.writer.reset();
    bool whole = !r.failed && r.temporary.existsAsFile();
    if (whole && type == kTypeData) {
        whole = r.temporary.getSize() == r.frames * channels * width;
    } else if (whole) {
        std::unique_ptr<juce::AudioFormatReader> back(sound_formats().createReaderFor(r.temporary));
        whole = back && back->lengthInSamples == r.frames;
    }
    jsoundfile_close(x);
    if (whole) {
        // The writers leave the syncing to the system; a file that takes the place of the user's own must
        // be on the disk first (the file stream syncs on flush, and opening it keeps what it holds).
        juce::FileOutputStream sync(r.temporary);
        whole = sync.openedOk() && (sync.flush(), sync.getStatus().wasOk());
    }
    if (!whole || path_movefile(path_tempfolder(), name, path, name) != 0) {
        r.temporary.deleteFile();
        return -1;
    }
    return 0;
}

long fail_rewrite(t_jsoundfile *x, Rewrite &r)
{
    r.writer.reset();
    if (r.temporary != juce::File())
        r.temporary.deleteFile();
    jsoundfile_close(x);
    return -1;
}

long jsoundfile_rewriteloop(t_jsoundfile *x, const char *name, short path, int64_t position)
{
    Rewrite r;
    if (!begin_rewrite(x, path, name, r))
        return fail_rewrite(x, r);
    // A position past the end names no frame to begin at.
    if (position < 0 || position > r.frames)
        return fail_rewrite(x, r);
    const int channels = static_cast<int>(x->reader->numChannels);
    std::vector<std::vector<int>> buffers(static_cast<size_t>(channels), std::vector<int>(kBlock));
    std::vector<int *> at;
    for (auto &b : buffers)
        at.push_back(b.data());
    const auto copy = [&](int64_t from, int64_t to) {
        for (int64_t v = from; v < to && !r.failed; v += kBlock) {
            const int n = static_cast<int>(std::min<int64_t>(kBlock, to - v));
            r.failed = !x->reader->read(at.data(), channels, v, n, false) ||
                       !r.writer->write(const_cast<const int **>(at.data()), n);
        }
    };
    copy(position, r.frames);
    copy(0, position);
    return end_rewrite(x, path, name, r);
}

long jsoundfile_applyramps(t_jsoundfile *x, const char *name, short path, double fadein, double fadeout)
{
    Rewrite r;
    if (!begin_rewrite(x, path, name, r))
        return fail_rewrite(x, r);
    const int64_t length = r.frames;
    if (length == 0)
        return fail_rewrite(x, r);
    const double rate = x->reader->sampleRate;
    const double fi = fadein * rate * 0.001;
    const double fo = fadeout * rate * 0.001;
    // Fades longer than the file end at its ends: the file keeps its length.
    const int64_t end1 = std::clamp<int64_t>(static_cast<int64_t>(fi), 0, length);
    const int64_t end2 = std::clamp<int64_t>(length - static_cast<int64_t>(fo), end1, length);
    const int channels = static_cast<int>(x->reader->numChannels);
    const bool floating = x->reader->usesFloatingPointData;
    std::vector<std::vector<float>> buffers(static_cast<size_t>(channels), std::vector<float>(kBlock));
    std::vector<float *> at;
    std::vector<const int *> written;
    for (auto &b : buffers) {
        at.push_back(b.data());
        written.push_back(reinterpret_cast<const int *>(b.data()));
    }
    int phase = fi != 0 ? 1 : 2;
    double gain = 0;
    double step = fi != 0 ? 1 / fi : 0;
    for (int64_t v = 0; !r.failed;) {
        const int64_t end = phase == 1 ? end1 : phase == 2 ? end2 : length;
        const int n = static_cast<int>(std::clamp<int64_t>(end - v, 0, kBlock));
        const bool reached = v + kBlock >= end;
        r.failed = !read_some_if_not_all(*x->reader, at.data(), channels, v, n, nullptr, false);
        if (phase != 2)
            for (int i = 0; i < n; ++i, gain += step)
                for (int c = 0; c < channels; ++c)
                    at[static_cast<size_t>(c)][i] = static_cast<float>(at[static_cast<size_t>(c)][i] * gain);
        bool finished = false;
        if (reached) {
            if (phase == 1) {
                phase = 2;
            } else if (phase == 2 && fo != 0) {
                phase = 3;
                gain = 1;
                step = -1 / fo;
            } else {
                finished = true;
            }
        }
        if (!r.failed && n > 0) {
            if (floating) {
                r.failed = !r.writer->write(written.data(), n);
            } else {
                for (int c = 0; c < channels; ++c) {
                    float *samples = at[static_cast<size_t>(c)];
                    auto *ints = reinterpret_cast<int *>(samples);
                    for (int i = 0; i < n; ++i)
                        ints[i] = SampleQuantizer::quantize(samples[i], x->quantization);
                }
                r.failed = !r.writer->write(written.data(), n);
            }
        }
        v += n;
        if (finished)
            break;
    }
    return end_rewrite(x, path, name, r);
}

}  // namespace

void jsoundfile_addrewritemethods(vorlclass *c)
{
    class_addmethod(c, as_method(jsoundfile_rewriteloop), "rewriteloop", AT_DIRECT, 0);
    class_addmethod(c, as_method(jsoundfile_applyramps), "applyramps", AT_DIRECT, 0);
}

}  // namespace vorl::audiomidi
