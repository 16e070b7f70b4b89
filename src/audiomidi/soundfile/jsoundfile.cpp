// jsoundfile.cpp: the audio file object "jsoundfile": opening a file (through the process's formats, or
// as headerless PCM), its properties and AIFF instrument and marker data, reading frames as interleaved
// floats, the formats it can write, the asynchronous read request, and closing. Writing, playback and
// rewriting are in the files beside this one.
#include "audiomidi/soundfile/jsoundfile.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <new>
#include <utility>
#include <vector>

#include "audiomidi/soundfile/format_additions.h"
#include "audiomidi/soundfile/raw_format.h"
#include "audiomidi/soundfile/sound_formats.h"
#include "kernel/base/method_cast.h"
#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/path.h"
#include "vorl/post.h"
#include "vorl/sndfile.h"
#include "vorl/symbol.h"
#include "vorl/sysfile.h"
#include "vorl/sysmem.h"

namespace vorl::audiomidi {

namespace {

// Implements an audio file object that opens a file through a known format or as headerless
// samples, answers for its properties and reads frames as interleaved floats. Both ways of opening
// run begin_open, make a reader and end in finish_open, or in fail_open when a step fails. The
// property and reading methods share that reader and cope with its absence. jsoundfile_close
// undoes an open and also serves reopening and freeing. The class pointer below is set by
// jsoundfile_initclass, which must run before jsoundfile_new.
vorlclass *s_jsoundfile_class = nullptr;

// Channels beyond this are no real file's, and a descriptor that asks for them is refused.
constexpr uint32_t kMostRawChannels = 1024;

// The file named by a folder and name: on disk for a folder below zero, else read whole through the
// path system (which reaches into collectives). False when neither works.
bool locate_file(t_jsoundfile *x, short path, const char *name)
{
    if (!name)
        return false;
    if (path < 0) {
        char native[VORL_PATH_CHARS] = {};
        if (path_toabsolutesystempath(path, name, native) != 0)
            return false;
        // Whether the file exists is not tested here: a missing one still counts as located, so
        // fail_open can keep its name for writing.
        x->file = new juce::File(juce::String::fromUTF8(native));
        return true;
    }
    sysfile_handle handle = nullptr;
    if (path_opensysfile(name, path, &handle, READ_PERM) != 0 || !handle)
        return false;
    char *data = nullptr;
    const bool read = sysfile_readtoptr(handle, &data) == 0;
    // Closed before the result is looked at, so a failed read does not leave the handle open.
    sysfile_close(handle);
    if (!read)
        return false;
    // The object owns this memory until jsoundfile_close frees it. After a successful search
    // either file or filedata is set, not both, and the functions below choose by file.
    x->filedata = data;
    return true;
}

int64_t data_size(const t_jsoundfile *x)
{
    return x->file ? x->file->getSize() : static_cast<int64_t>(sysmem_ptrsize(x->filedata));
}

juce::InputStream *data_stream(const t_jsoundfile *x)
{
    // The caller owns the stream. It is null when the file on disk cannot be opened.
    if (x->file)
        return x->file->createInputStream().release();
    // False means the bytes are not copied, so filedata must outlive the stream and the reader
    // that holds it.
    return new juce::MemoryInputStream(x->filedata, sysmem_ptrsize(x->filedata), false);
}

void take_instrument(t_jsoundfile *x)
{
    const AiffInstrumentData *inst = instrument_data(*x->reader);
    if (inst) {
        x->sustainloopmode = inst->sustainmode;
        x->sustainloopstart = inst->sustainbegin;
        x->sustainloopend = inst->sustainend;
        x->releaseloopmode = inst->releasemode;
        x->releaseloopstart = inst->releasebegin;
        x->releaseloopend = inst->releaseend;
        x->basepitch = inst->basenote;
        x->detune = inst->detune;
        x->lowpitch = inst->lownote;
        x->highpitch = inst->highnote;
        x->lowvelocity = inst->lowvelocity;
        x->highvelocity = inst->highvelocity;
        x->gain = inst->gain;
    }
    const ChunkDataReader *chunks = chunk_data(*x->reader);
    // Borrowed from the reader, not owned: the pointer must be cleared when the reader is deleted,
    // as jsoundfile_close does.
    x->markers = chunks ? chunks->getMarkerData() : nullptr;
}

// A failed open: the object closed, but a file on disk stays named, so that it can be written.
long fail_open(t_jsoundfile *x)
{
    // Taken out of the object first, because jsoundfile_close would delete it.
    juce::File *named = std::exchange(x->file, nullptr);
    jsoundfile_close(x);
    x->file = named;
    return -1;
}

// The open steps after the reader is made.
long finish_open(t_jsoundfile *x, long channels, long blocksize)
{
    // jsoundfile_openraw passes a block size of 0 and so goes without this step.
    if (blocksize != 0)
        jsoundfile_makechain(x, channels, blocksize);
    const uint32_t type = sound_format_type(x->reader->getFormatName());
    // sound_format_type gives 0 for a format name it has no type for.
    x->filetype = type ? type : kTypeUnknown;
    if (x->filetype == kTypeData) {
        // Headerless data does not state its length, so the frames are worked out from the size.
        // With 1,000 bytes, offset 40, 2 channels and 16 bits: 960 / 2 / 2 = 240 frames.
        auto *raw = dynamic_cast<Q38RawAudioFormatReader *>(x->reader);
        const int64_t offset = raw ? raw->dataoffset : 0;
        const int64_t width = x->reader->bitsPerSample / 8;
        const int64_t count = x->reader->numChannels;
        // An offset past the end leaves no frames.
        int64_t frames = count && width ? std::max<int64_t>(0, data_size(x) - offset) / count / width : 0;
        // A limit of 0 means none. A limit can shorten the file but not lengthen it past its data.
        if (raw && raw->framelimit != 0)
            frames = std::min(frames, raw->framelimit);
        x->reader->lengthInSamples = frames;
    } else if (x->filetype == kTypeAiff) {
        take_instrument(x);
    }
    x->opened = 1;
    // The handle is kept for the asynchronous reads and released by jsoundfile_close.
    asyncfile_create(nullptr, 0, 0, 0, &x->asynchandle, 0);
    return 0;
}

// The common start of opening: the object closed, the file found.
bool begin_open(t_jsoundfile *x, short path, const char *name)
{
    x->opened = 0;
    // Playback is stopped before jsoundfile_close deletes the transport.
    if (x->transport)
        x->transport->stop();
    jsoundfile_close(x);
    return locate_file(x, path, name);
}

long jsoundfile_openraw(t_jsoundfile *x, short path, const char *name, const t_jsoundfile_rwraw_data *d)
{
    // Refused before begin_open, so a bad descriptor leaves the file that is already open
    // untouched. Later failures come after it has been closed.
    if (!d || d->channels == 0 || d->channels > kMostRawChannels) {
        error("jsoundfile: raw files need 1 to %u channels", kMostRawChannels);
        return -1;
    }
    if (!begin_open(x, path, name))
        return fail_open(x);
    juce::InputStream *stream = data_stream(x);
    if (!stream)
        return fail_open(x);
    auto *raw = new Q38RawAudioFormatReader(stream);
    const auto [bits, floating] = raw_sample_type(d->sampletype);
    // There is no header to read these from. They must be in place before finish_open, which
    // computes the length from the bits, channels, offset and limit.
    raw->sampleRate = d->samplerate;
    raw->numChannels = d->channels;
    raw->bitsPerSample = static_cast<unsigned>(bits);
    raw->usesFloatingPointData = floating;
    raw->littleendian = d->littleendian != 0;
    raw->dataoffset = d->offset;
    raw->framelimit = d->count;
    x->reader = raw;
    return finish_open(x, 0, 0);
}

void jsoundfile_sr(t_jsoundfile *x, double rate)
{
    // Only the stated rate changes; no samples are converted. The object's own copy drops any
    // fraction and is what jsoundfile_getsr answers when no reader is open.
    if (x->reader)
        x->reader->sampleRate = rate;
    x->samplerate = static_cast<int32_t>(rate);
}

long jsoundfile_getsr(t_jsoundfile *x) { return x->reader ? static_cast<long>(x->reader->sampleRate) : x->samplerate; }
void jsoundfile_format(t_jsoundfile *x, uint32_t type) { x->filetype = type; }
long jsoundfile_getformat(t_jsoundfile *x) { return static_cast<long>(x->filetype); }

void jsoundfile_channelcount(t_jsoundfile *x, long channels)
{
    // Overwrites the reader's own count, which jsoundfile_readfloats then takes as the file's when
    // it decides whether to mix.
    if (x->reader)
        x->reader->numChannels = static_cast<unsigned>(channels);
}

long jsoundfile_getchannelcount(t_jsoundfile *x) { return x->reader ? static_cast<long>(x->reader->numChannels) : 0; }
long jsoundfile_getlength(t_jsoundfile *x) { return x->reader ? static_cast<long>(x->reader->lengthInSamples) : 0; }

void jsoundfile_getlength64(t_jsoundfile *x, uint64_t *length)
{
    if (length)
        *length = x->reader ? static_cast<uint64_t>(x->reader->lengthInSamples) : 0;
}

void jsoundfile_bitspersample(t_jsoundfile *x, long bits)
{
    if (x->reader)
        x->reader->bitsPerSample = static_cast<unsigned>(bits);
}

long jsoundfile_getbitspersample(t_jsoundfile *x) { return x->reader ? static_cast<long>(x->reader->bitsPerSample) : 0; }

void jsoundfile_isfloatdata(t_jsoundfile *x, unsigned char floating)
{
    // read_some_if_not_all goes by this flag when it decides whether the samples still need
    // scaling from integers.
    if (x->reader)
        x->reader->usesFloatingPointData = floating != 0;
}

long jsoundfile_getisfloatdata(t_jsoundfile *x) { return x->reader && x->reader->usesFloatingPointData ? 1 : 0; }

// One getter for the instrument fields: each member pointer given makes a separate function, which
// make_jsoundfile_class registers under its own name. It returns the stored field without looking
// at the reader.
template <int32_t t_jsoundfile::*Field>
long jsoundfile_getinstrument(t_jsoundfile *x)
{
    return x->*Field;
}

long jsoundfile_searchmarkers(t_jsoundfile *x, long id)
{
    if (!x->reader || !x->markers)
        return 0;
    // The object keeps only the pointer, so the size is asked of the reader that owns the chunk; a
    // size of 0 makes the search answer 0.
    const ChunkDataReader *chunks = chunk_data(*x->reader);
    return static_cast<long>(marker_position(x->markers, chunks ? chunks->getMarkerDataSize() : 0, id));
}

long jsoundfile_getclmstring(t_jsoundfile *x, char **text)
{
    if (!text)
        return -1;
    *text = nullptr;
    if (!x->reader)
        return -1;
    const juce::String clm = x->reader->metadataValues.getValue("clm ", {});
    // An empty text is treated like a missing one.
    if (clm.isEmpty())
        return -1;
    // Points into clm, which must therefore live until the copy below is made.
    const char *utf8 = clm.toRawUTF8();
    // One more for the closing zero: "abc" takes 4 bytes. The copy belongs to the caller
    // afterwards.
    const size_t bytes = std::strlen(utf8) + 1;
    *text = static_cast<char *>(sysmem_newptr(bytes));
    if (!*text)
        return -1;
    std::memcpy(*text, utf8, bytes);
    return 0;
}

// Float buffers of count channels of n frames each; empty when they cannot be had.
std::vector<std::vector<float>> channel_buffers(int64_t count, int64_t frames)
{
    int64_t total = 0;
    // The product is checked before anything is allocated, first for overflow and then against the
    // number of floats that memory could address.
    if (count <= 0 || frames <= 0 || __builtin_mul_overflow(count, frames, &total) ||
        total > static_cast<int64_t>(SIZE_MAX / sizeof(float)))
        return {};
    // Running out of memory becomes an empty result, so the exception does not pass out through
    // the method call.
    try {
        return std::vector<std::vector<float>>(static_cast<size_t>(count), std::vector<float>(static_cast<size_t>(frames)));
    } catch (const std::bad_alloc &) {
        return {};
    }
}

void jsoundfile_readfloats(t_jsoundfile *x, float *d, uint64_t first, uint64_t frames, long channels)
{
    if (!x->reader || !d || channels <= 0 || frames == 0)
        return;
    // Larger values would turn negative in the signed 64-bit positions used below.
    if (first > static_cast<uint64_t>(INT64_MAX) || frames > static_cast<uint64_t>(INT64_MAX)) {
        cpost("jsoundfile fail\n");
        return;
    }
    const long filechannels = static_cast<long>(x->reader->numChannels);
    // One channel asked of a file with several gets their average, so all the file's channels are
    // read. Otherwise as many are read as were asked, and a mono file read as one channel needs no
    // mixing.
    const bool mix = channels == 1 && filechannels >= 2;
    const long reading = mix ? filechannels : channels;
    const auto n = static_cast<int64_t>(frames);
    // Read a block at a time into channel buffers that stay in the cache, and laid out from there: a
    // whole file's worth of them would be fresh memory to clear and a second pass through it.
    constexpr int64_t kBlock = 4096;
    // Sized to the smaller of the request and a block: 100 frames take buffers of 100, while
    // 10,000 frames go through in blocks of 4,096, 4,096 and 1,808.
    auto buffers = channel_buffers(reading, std::min(n, kBlock));
    std::vector<float *> at;
    // These pointers hold for the whole loop because the buffers are not resized after this.
    for (auto &b : buffers)
        at.push_back(b.data());
    for (int64_t done = 0; done < n;) {
        const int64_t block = std::min(n - done, kBlock);
        // Copies of the last channel are wanted only when not mixing, where more channels may be
        // asked than the file has. On a failure the blocks already laid out stay in d and the rest
        // is not written.
        if (buffers.empty() || !read_some_if_not_all(*x->reader, at.data(), static_cast<int>(reading),
                                                     static_cast<int64_t>(first) + done, block, nullptr, !mix)) {
            cpost("jsoundfile fail\n");
            return;
        }
        if (mix) {
            for (int64_t i = 0; i < block; ++i) {
                // Summed in double and divided by the channel count, so the mix cannot be louder
                // than its loudest channel: 0.5 and -0.25 give 0.125.
                double sum = 0;
                for (long c = 0; c < filechannels; ++c)
                    sum += at[static_cast<size_t>(c)][i];
                d[done + i] = static_cast<float>(sum / static_cast<double>(filechannels));
            }
        } else {
            // The output is interleaved, so an offset in frames is multiplied by the channels:
            // with 2 channels, frame 4,096 starts at float 8,192.
            float *out = d + done * channels;
            for (int64_t i = 0; i < block; ++i)
                for (long c = 0; c < channels; ++c)
                    out[i * channels + c] = at[static_cast<size_t>(c)][i];
        }
        done += block;
    }
}

void jsoundfile_getwriteabletypes(t_jsoundfile *, uint32_t **types, symbol ***names, long *count, char *allocated)
{
    constexpr int kMostEntries = 100;
    juce::AudioFormatManager &formats = sound_formats();
    std::vector<std::pair<uint32_t, symbol *>> found;
    for (int i = 0; i < formats.getNumKnownFormats() && found.size() < kMostEntries; ++i) {
        juce::AudioFormat *format = formats.getKnownFormat(i);
        const juce::String name = format->getFormatName();
        // Matched on part of the name in either case, so a format with one of these texts anywhere
        // in its name is left out of the list.
        if (name.containsIgnoreCase("MP3") || name.containsIgnoreCase("Core"))
            continue;
        const juce::StringArray extensions = format->getFileExtensions();
        // Only the first extension is reported, or an empty symbol for a format that lists none.
        found.emplace_back(sound_format_type(name), gensym(extensions.isEmpty() ? "" : extensions[0].toRawUTF8()));
    }
    // The two arrays run in parallel, with entry i of each describing the same format. Either may
    // be declined with a null pointer, and one that cannot be allocated is passed over in the loop
    // below.
    if (types)
        *types = static_cast<uint32_t *>(sysmem_newptr(found.size() * sizeof(uint32_t)));
    if (names)
        *names = static_cast<symbol **>(sysmem_newptr(found.size() * sizeof(symbol *)));
    for (size_t i = 0; i < found.size(); ++i) {
        if (types && *types)
            (*types)[i] = found[i].first;
        if (names && *names)
            (*names)[i] = found[i].second;
    }
    if (count)
        *count = static_cast<long>(found.size());
    if (allocated)
        *allocated = 1;
}

long jsoundfile_readcallback(t_jsoundfile *x, _asyncfile_params *p)
{
    if (!p)
        return 0;
    // The request's position and count are taken as frames, not bytes, and its buffer must hold
    // that many frames of floats for the request's channels.
    jsoundfile_readfloats(x, static_cast<float *>(p->buffer), static_cast<uint64_t>(p->position),
                          static_cast<uint64_t>(p->requestcount), jsoundfile_requestchannels(p));
    // Frames past the end of the file count as done, since they are delivered as zeros.
    p->donecount = p->requestcount;
    p->result = 0;
    return 0;
}

void *jsoundfile_new()
{
    auto *x = static_cast<t_jsoundfile *>(object_alloc(s_jsoundfile_class));
    if (!x)
        return nullptr;
    sound_formats();
    // The type before a file is opened; finish_open or the "format" method replaces it. The
    // pointer fields are not set here, yet jsoundfile_close tests and deletes them, so they rely
    // on object_alloc giving cleared memory.
    x->filetype = kTypeFlac;
    x->dither = 0;
    x->quantization = 0;
    return x;
}

void jsoundfile_free(t_jsoundfile *x) { jsoundfile_close(x); }

vorlclass *make_jsoundfile_class()
{
    vorlclass *c = class_new("jsoundfile", as_method(jsoundfile_new), as_method(jsoundfile_free),
                             sizeof(t_jsoundfile), nullptr, 0);
    // as_method drops the function's signature, so a caller must pass exactly the argument types
    // the function declares.
    const auto add = [c](auto fn, const char *name) { class_addmethod(c, as_method(fn), name, AT_DIRECT, 0); };
    add(jsoundfile_open_file, "open");
    add(jsoundfile_openraw, "openraw");
    add(jsoundfile_close, "close");
    add(jsoundfile_sr, "sr");
    add(jsoundfile_getsr, "getsr");
    add(jsoundfile_format, "format");
    add(jsoundfile_getformat, "getformat");
    add(jsoundfile_channelcount, "channelcount");
    add(jsoundfile_getchannelcount, "getchannelcount");
    add(jsoundfile_getlength, "getlength");
    add(jsoundfile_getlength64, "getlength64");
    add(jsoundfile_bitspersample, "bitspersample");
    add(jsoundfile_getbitspersample, "getbitspersample");
    add(jsoundfile_isfloatdata, "isfloatdata");
    add(jsoundfile_getisfloatdata, "getisfloatdata");
    add(jsoundfile_getinstrument<&t_jsoundfile::sustainloopmode>, "getsustainloopmode");
    add(jsoundfile_getinstrument<&t_jsoundfile::sustainloopstart>, "getsustainloopstart");
    add(jsoundfile_getinstrument<&t_jsoundfile::sustainloopend>, "getsustainloopend");
    add(jsoundfile_getinstrument<&t_jsoundfile::releaseloopmode>, "getreleaseloopmode");
    add(jsoundfile_getinstrument<&t_jsoundfile::releaseloopstart>, "getreleaseloopstart");
    add(jsoundfile_getinstrument<&t_jsoundfile::releaseloopend>, "getreleaseloopend");
    add(jsoundfile_getinstrument<&t_jsoundfile::basepitch>, "getbasepitch");
    add(jsoundfile_getinstrument<&t_jsoundfile::detune>, "getdetune");
    add(jsoundfile_getinstrument<&t_jsoundfile::lowpitch>, "getlowpitch");
    add(jsoundfile_getinstrument<&t_jsoundfile::highpitch>, "gethighpitch");
    add(jsoundfile_getinstrument<&t_jsoundfile::lowvelocity>, "getlowvelocity");
    add(jsoundfile_getinstrument<&t_jsoundfile::highvelocity>, "gethighvelocity");
    add(jsoundfile_getinstrument<&t_jsoundfile::gain>, "getgain");
    add(jsoundfile_searchmarkers, "searchmarkers");
    add(jsoundfile_getclmstring, "getclmstring");
    add(jsoundfile_readfloats, "readfloats");
    add(jsoundfile_getwriteabletypes, "getwriteabletypes");
    add(jsoundfile_readcallback, "readcallback");
    // The writing, playback and rewriting methods join the same class here, before it is
    // registered.
    jsoundfile_addwritemethods(c);
    jsoundfile_addplaybackmethods(c);
    jsoundfile_addrewritemethods(c);
    // With no getter or setter given, the attribute is tied to the field by its byte offset, so
    // the type symbol must agree with the field's type in the struct.
    const auto attribute = [c](const char *name, symbol *type, long offset) {
        class_addattr(c, static_cast<object *>(attr_offset_new(name, type, 0, nullptr, nullptr, offset)));
    };
    attribute("forcefloat", _common_symbols->s_char, offsetof(t_jsoundfile, forcefloat));
    attribute("dither", _common_symbols->s_long, offsetof(t_jsoundfile, dither));
    attribute("quantization", _common_symbols->s_long, offsetof(t_jsoundfile, quantization));
    class_register(_common_symbols->s_nobox, c);
    return c;
}

}  // namespace

long jsoundfile_open_file(t_jsoundfile *x, short path, const char *name, long channels, long blocksize)
{
    if (!begin_open(x, path, name))
        return fail_open(x);
    // The existence test stops a missing file here, before a reader is tried. Data read through
    // the path system is wrapped without a copy, as in data_stream.
    if (x->file)
        x->reader = x->file->existsAsFile() ? sound_formats().createReaderFor(*x->file) : nullptr;
    else
        x->reader = sound_formats().createReaderFor(
            std::make_unique<juce::MemoryInputStream>(x->filedata, sysmem_ptrsize(x->filedata), false));
    // A reader without channels has nothing to deliver and is treated as no reader. The exchange
    // leaves the pointer null, so the test below catches both cases.
    if (x->reader && x->reader->numChannels == 0)
        delete std::exchange(x->reader, nullptr);
    if (!x->reader)
        return fail_open(x);
    return finish_open(x, channels, blocksize);
}

void jsoundfile_close(t_jsoundfile *x)
{
    // Goes first, before the reader that its requests read through is deleted.
    if (x->asynchandle)
        asyncfile_close(std::exchange(x->asynchandle, nullptr));
    // The playback objects are deleted before the reader, so that nothing is left holding a
    // deleted source. Each pointer is nulled as it is taken, which makes a second close harmless.
    delete std::exchange(x->resampler, nullptr);
    delete std::exchange(x->transport, nullptr);
    delete std::exchange(x->readersource, nullptr);
    delete std::exchange(x->reader, nullptr);
    delete std::exchange(x->writer, nullptr);
    delete std::exchange(x->file, nullptr);
    delete std::exchange(x->playbuffer, nullptr);
    delete std::exchange(x->playinfo, nullptr);
    // The marker chunk went with the reader above.
    x->markers = nullptr;
    // Freed after the reader, whose memory stream reads these bytes in place.
    if (x->filedata)
        sysmem_freeptr(std::exchange(x->filedata, nullptr));
}

}  // namespace vorl::audiomidi

void jsoundfile_initclass()
{
    // The static builds and registers the class once, however often this is called; later calls
    // store the same pointer again.
    static vorlclass *const made = vorl::audiomidi::make_jsoundfile_class();
    vorl::audiomidi::s_jsoundfile_class = made;
}
