// jsoundfile_write.cpp: writing audio files with the audio file object: preparing a writer for the
// object's file in the type it was given, the write step (floats unchanged for float writers, else
// quantized, optionally dithered), whole writes in chunks, headerless PCM, the asynchronous write
// request and rewinding for loop recording.
#include <algorithm>
#include <cstring>
#include <memory>
#include <new>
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
#include "vorl/post.h"
#include "vorl/sndfile.h"
#include "vorl/symbol.h"

namespace vorl::audiomidi {

namespace {

// Creates audio files from interleaved float samples. jsoundfile_preparewrite replaces the
// object's file and leaves a writer in x->writer; jsoundfile_writestep splits the samples into
// channel buffers and feeds that writer; deleting the writer ends the file. The whole-file calls
// run these stages in one go, while the message interface also offers them singly, so that blocks
// can be streamed through the callback. A step without a prepared writer fails.
constexpr int kStreamBuffer = 32768;
constexpr long kMostChannels = 1024;
// The frames handed to a writer at once: the toolkit counts them in an int.
constexpr int64_t kMostWriterFrames = int64_t{1} << 24;

juce::String file_name(const t_jsoundfile *x) { return x->file ? x->file->getFileName() : juce::String("jsoundfile"); }

void post_reset_failure() { error("jsoundfile: could not reset write position"); }

// The writer of a type for a stream: the raw and AIFF formats with the floating-point flag, the others
// by their table entry.
juce::AudioFormatWriter *writer_for(uint32_t type, juce::OutputStream *stream, double rate, long channels, int bits,
                                    bool floating, juce::AudioFormat **format)
{
    const auto count = static_cast<unsigned>(channels);
    if (type == kTypeData) {
        *format = &raw_sound_format();
        return raw_sound_format().createWriterForFloat(stream, rate, count, bits, {}, 0, floating);
    }
    *format = sound_format_of_type(type);
    if (!*format)
        return nullptr;
    if (type == kTypeAiff)
        return create_writer_for_float(**format, stream, rate, count, bits, floating);
    return (*format)->createWriterFor(stream, rate, count, bits, {}, type == kTypeWf64 ? 1 : 0);
}

long jsoundfile_preparetowrite(t_jsoundfile *x, long channels, long bits, unsigned char floating)
{
    return jsoundfile_preparewrite(x, channels, bits, floating != 0, x->samplerate);
}

// Deleting the writer also deletes the stream it owns. Writers derived from PcmFileWriter put the
// final length in their header only then, so the file is incomplete until this runs.
long jsoundfile_finishwriting(t_jsoundfile *x)
{
    delete std::exchange(x->writer, nullptr);
    return 0;
}

long jsoundfile_writefloats(t_jsoundfile *x, const float *samples, uint64_t frames, long channels, long bits,
                            unsigned char floating)
{
    if (jsoundfile_preparewrite(x, channels, bits, floating != 0, x->samplerate) != 0 || !x->writer)
        return 0;
    // Preparation has already refused channel counts below 1, so this never divides by zero. The
    // cap keeps frames times channels within int64_t.
    const auto n = static_cast<int64_t>(std::min<uint64_t>(frames, INT64_MAX / static_cast<uint64_t>(channels)));
    const int64_t chunk = write_chunk_frames(n, bits, channels);
    for (int64_t done = 0; done < n && samples; done += chunk) {
        const int64_t these = std::min(chunk, n - done);
        if (jsoundfile_writestep(x, samples + done * channels, these * channels, channels) != 0)
            break;
    }
    return jsoundfile_finishwriting(x);
}

long jsoundfile_writeraw(t_jsoundfile *x, short path, const char *name, const t_jsoundfile_rwraw_data *d)
{
    if (!d || d->channels == 0 || d->channels > kMostChannels)
        return -1;
    x->opened = 0;
    jsoundfile_close(x);
    char native[VORL_PATH_CHARS] = {};
    if (!name || path >= 0 || path_toabsolutesystempath(path, name, native) != 0)
        return -1;
    x->file = new juce::File(juce::String::fromUTF8(native));
    const auto [bits, floating] = raw_sample_type(d->sampletype);
    // writer_for picks the format from x->filetype, so the raw type is put there just for the
    // preparation. The asked type returns before the result is tested, which restores it on
    // failure too.
    const uint32_t asked = std::exchange(x->filetype, kTypeData);
    const long prepared = jsoundfile_preparewrite(x, static_cast<long>(d->channels), bits, floating, d->samplerate);
    x->filetype = asked;
    if (prepared != 0)
        return -1;
    // The raw writer starts out big-endian and writes no header, so the byte order can still be
    // chosen here; a change after the first write would mix both orders in one file.
    if (auto *raw = dynamic_cast<Q38RawAudioFormatWriter *>(x->writer))
        raw->littleendian = d->littleendian != 0;
    if (d->samples && d->count > 0)
        jsoundfile_writestep(x, d->samples, d->count, static_cast<long>(d->channels));
    jsoundfile_close(x);
    return 0;
}

void jsoundfile_resetwriteposition(t_jsoundfile *x)
{
    if (x->writer && !reset_write_position(*x->writer))
        post_reset_failure();
}

long jsoundfile_writestatus(t_jsoundfile *x) { return x->writer ? 1 : 0; }
long jsoundfile_writeformatcanloop(t_jsoundfile *x) { return x->writecanloop; }

long jsoundfile_writecallback(t_jsoundfile *x, _asyncfile_params *p)
{
    if (!p)
        return 0;
    // A nonzero userdata3 asks for a rewind to the start of the data before this block. Unlike in
    // jsoundfile_resetwriteposition, a missing writer counts as a failed rewind. The failure is
    // only posted, and the write step still runs.
    if (p->userdata3 && x->writecanloop && !(x->writer && reset_write_position(*x->writer)))
        post_reset_failure();
    jsoundfile_writestep(x, static_cast<const float *>(p->buffer), p->requestcount, jsoundfile_requestchannels(p));
    p->donecount = p->requestcount;
    p->result = 0;
    return 0;
}

}  // namespace

long jsoundfile_preparewrite(t_jsoundfile *x, long channels, long bits, bool floating, double rate)
{
    if (!x->file)
        return -1;
    // The old writer goes first because its destructor may still write to the file. The file is
    // then deleted because juce::FileOutputStream opens an existing one at its end, and new data
    // would follow the old.
    delete std::exchange(x->writer, nullptr);
    x->file->deleteFile();
    auto stream = std::make_unique<juce::FileOutputStream>(*x->file, kStreamBuffer);
    if (!stream->openedOk()) {
        error("jsoundfile_writefloats: could not create output stream. check permissions of output directory.");
        return -1;
    }
    const int depth = bits == 0 ? 24 : static_cast<int>(bits);
    juce::AudioFormat *format = nullptr;
    juce::AudioFormatWriter *writer = nullptr;
    if (channels > 0 && channels <= kMostChannels)
        writer = writer_for(x->filetype, stream.get(), rate, channels, depth, floating, &format);
    // The unique_ptr still owns the stream here, so this return closes it.
    if (!writer) {
        error("jsoundfile_writefloats: bogus format specified");
        return -1;
    }
    stream.release();  // the writer owns it now
    x->writer = writer;
    x->writefloat = floating ? 1 : 0;
    x->writecanloop = can_loop_record(*format) ? 1 : 0;
    return 0;
}

long jsoundfile_writestep(t_jsoundfile *x, const float *samples, int64_t count, long channels)
{
    // The count is of samples over all channels, and an incomplete last frame is dropped: 7
    // samples in 2 channels make 3 frames.
    const int64_t frames = channels > 0 ? count / channels : 0;
    bool written = x->writer && samples;
    if (written && frames > 0) {
        juce::AudioFormatWriter &writer = *x->writer;
        // The writer reads one pointer for each of its own channels, so the table must reach that
        // far even when fewer are supplied. A mono block for a stereo raw writer gives {buffer,
        // null}, and the null channel is written as zeros.
        const int slots = std::max(static_cast<int>(channels), writer.getNumChannels());
        // The writer is asked because writer_for hands the floating flag only to the raw and AIFF
        // formats.
        const bool floating = writer.isFloatingPoint();
        SampleQuantizer quantizer(writer.getBitsPerSample(), floating ? 0 : x->dither, x->quantization);
        try {
            // The channel buffers are written before they are read: no need to clear them first.
            const auto length = static_cast<size_t>(std::min(frames, kMostWriterFrames));
            std::vector<std::unique_ptr<int32_t[]>> converted(static_cast<size_t>(channels));
            for (auto &buffer : converted)
                buffer = std::make_unique_for_overwrite<int32_t[]>(length);
            std::vector<const int *> at(static_cast<size_t>(slots), nullptr);
            // 20,000,000 frames take two passes, of 16,777,216 and 3,222,784, through the same
            // buffers.
            for (int64_t done = 0; written && done < frames; done += kMostWriterFrames) {
                const int64_t n = std::min(kMostWriterFrames, frames - done);
                for (long c = 0; c < channels; ++c) {
                    int32_t *out = converted[static_cast<size_t>(c)].get();
                    const float *in = samples + done * channels + c;
                    if (floating) {
                        // Float writers take their samples through int pointers, so the bits are
                        // copied, not the number: 0.5f arrives as 0x3F000000, where a conversion
                        // to int would give 0.
                        for (int64_t i = 0; i < n; ++i)
                            std::memcpy(out + i, in + i * channels, sizeof(float));
                    } else {
                        quantizer.convert(in, channels, out, n);
                    }
                    at[static_cast<size_t>(c)] = out;
                }
                written = writer.write(at.data(), static_cast<int>(n));
            }
        } catch (const std::bad_alloc &) {
            written = false;
        }
    }
    if (!written) {
        error("%s: error writing file", file_name(x).toRawUTF8());
        return -1;
    }
    return 0;
}

void jsoundfile_addwritemethods(vorlclass *c)
{
    // Functions in the unnamed namespace can't be called by name from other source files; they are
    // reached through these message names, so renaming one breaks its callers.
    const auto add = [c](auto fn, const char *name) { class_addmethod(c, as_method(fn), name, AT_DIRECT, 0); };
    add(jsoundfile_preparetowrite, "preparetowrite");
    add(jsoundfile_writefloats, "writefloats");
    add(jsoundfile_finishwriting, "finishwriting");
    add(jsoundfile_writeraw, "writeraw");
    add(jsoundfile_resetwriteposition, "resetwriteposition");
    add(jsoundfile_writestatus, "writestatus");
    add(jsoundfile_writeformatcanloop, "writeformatcanloop");
    add(jsoundfile_writecallback, "writecallback");
}

}  // namespace vorl::audiomidi
