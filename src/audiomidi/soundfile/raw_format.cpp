// raw_format.cpp: reading and writing headerless PCM. Samples convert as the toolkit converts AIFF
// samples, in the reader's byte order; written samples are the top bits of the 32-bit values handed in.
#include "audiomidi/soundfile/raw_format.h"

#include <algorithm>
#include <cstring>

#include "audiomidi/soundfile/pcm_file_writers.h"

namespace vorl::audiomidi {

namespace {

// Moves headerless interleaved PCM between a stream and the toolkit's channel buffers. Since the
// bytes don't describe themselves, a reader starts with placeholder properties that its user must
// set before reading, and a writer's byte order must be set before its first write. Reads pass
// through a scratch buffer that convert decodes one batch at a time; writes go to write_laid_out,
// which the WAV and AIFF writers share.
constexpr int kScratchBytes = 5760;
const char *const kRawName = "Q38 Raw file";

bool raw_bit_depth(int bits) { return bits == 8 || bits == 16 || bits == 24 || bits == 32; }

}  // namespace

std::pair<int, bool> raw_sample_type(symbol *type)
{
    // Symbols are compared by pointer, which relies on gensym giving the same symbol for the same
    // name. Any other pointer, null included, falls through to 32-bit floats.
    if (type == gensym("int8"))
        return {8, false};
    if (type == gensym("int16"))
        return {16, false};
    if (type == gensym("int24"))
        return {24, false};
    if (type == gensym("int32"))
        return {32, false};
    return {32, true};
}

Q38RawAudioFormat::Q38RawAudioFormat() : juce::AudioFormat(kRawName, juce::StringArray{".data", ".raw"}) {}

juce::Array<int> Q38RawAudioFormat::getPossibleSampleRates()
{
    return {22050, 32000, 44100, 48000, 88200, 96000, 176400, 192000};
}

juce::Array<int> Q38RawAudioFormat::getPossibleBitDepths() { return {8, 16, 24, 32}; }

juce::AudioFormatReader *Q38RawAudioFormat::createReaderFor(juce::InputStream *stream, bool)
{
    // The reader takes ownership of the stream. Opening has no failure path, so the flag about
    // deleting the stream goes unused.
    return new Q38RawAudioFormatReader(stream);
}

juce::AudioFormatWriter *Q38RawAudioFormat::createWriterFor(juce::OutputStream *stream, double rate,
                                                            unsigned channels, int bits,
                                                            const juce::StringPairArray &metadata, int quality)
{
    // This route gives integer samples even at 32 bits; float output has to be asked for through
    // createWriterForFloat.
    return createWriterForFloat(stream, rate, channels, bits, metadata, quality, false);
}

juce::AudioFormatWriter *Q38RawAudioFormat::createWriterForFloat(juce::OutputStream *stream, double rate,
                                                                 unsigned channels, int bits,
                                                                 const juce::StringPairArray &, int, bool floating)
{
    // On refusal the stream still belongs to the caller. The rate is not checked against the list
    // of possible rates.
    if (!stream || !raw_bit_depth(bits))
        return nullptr;
    return new Q38RawAudioFormatWriter(stream, rate, channels, bits, floating);
}

Q38RawAudioFormatReader::Q38RawAudioFormatReader(juce::InputStream *stream) : juce::AudioFormatReader(stream, kRawName)
{
    sampleRate = 44100;
    bitsPerSample = 32;
    numChannels = 1;
    lengthInSamples = 0;
    usesFloatingPointData = false;
}

bool Q38RawAudioFormatReader::readSamples(int *const *channels, int count, int offset, juce::int64 first, int frames)
{
    if (first + frames > lengthInSamples) {
        // The whole requested range is cleared before the count is cut to what exists. With a
        // length of 100, a read of 20 frames from 90 clears 20, then overwrites the first 10; a
        // read from 150 leaves only zeros.
        for (int c = 0; c < count; ++c)
            if (channels[c])
                std::fill_n(channels[c] + offset, frames, 0);
        frames = static_cast<int>(std::max<int64_t>(0, lengthInSamples - first));
    }
    const int framebytes = static_cast<int>(bitsPerSample * numChannels / 8);
    if (frames <= 0 || framebytes <= 0 || !input)
        return true;
    // A frame larger than the fixed buffer would read no frame at all, and never end.
    if (scratch_.size() < static_cast<size_t>(std::max(kScratchBytes, framebytes)))
        scratch_.resize(static_cast<size_t>(std::max(kScratchBytes, framebytes)));
    // Only whole frames are read per pass. 24-bit stereo has 6 bytes a frame, so 5,760 bytes hold
    // 960 frames, and 1,000 frames take passes of 960 and 40.
    const int perpass = static_cast<int>(scratch_.size()) / framebytes;
    input->setPosition(dataoffset + first * framebytes);
    while (frames > 0) {
        const int n = std::min(perpass, frames);
        const int wanted = n * framebytes;
        const int got = std::max(0, input->read(scratch_.data(), wanted));
        // A short or failed read becomes zeros, so old scratch contents are never decoded as
        // samples. Clamping the result to 0 keeps a negative return from moving the start of the
        // fill before the buffer.
        if (got < wanted)
            std::memset(scratch_.data() + got, 0, static_cast<size_t>(wanted - got));
        if (littleendian)
            convert<juce::AudioData::LittleEndian>(channels, offset, count, n);
        else
            convert<juce::AudioData::BigEndian>(channels, offset, count, n);
        offset += n;
        frames -= n;
    }
    return true;
}

// Integers end up in the top bits of the 32-bit result: 16-bit 0x4000 becomes 0x40000000. Floats
// keep their bit pattern in the int buffers. ReadHelper skips null destinations and clears those
// beyond the source channels.
template <class Endianness>
void Q38RawAudioFormatReader::convert(int *const *channels, int offset, int count, int frames) const
{
    using namespace juce;
    const void *data = scratch_.data();
    const int sources = static_cast<int>(numChannels);
    switch (bitsPerSample) {
    case 8: ReadHelper<AudioData::Int32, AudioData::Int8, Endianness>::read(channels, offset, count, data, sources, frames); break;
    case 16: ReadHelper<AudioData::Int32, AudioData::Int16, Endianness>::read(channels, offset, count, data, sources, frames); break;
    case 24: ReadHelper<AudioData::Int32, AudioData::Int24, Endianness>::read(channels, offset, count, data, sources, frames); break;
    default:
        if (usesFloatingPointData)
            ReadHelper<AudioData::Float32, AudioData::Float32, Endianness>::read(channels, offset, count, data, sources, frames);
        else
            ReadHelper<AudioData::Int32, AudioData::Int32, Endianness>::read(channels, offset, count, data, sources, frames);
    }
}

Q38RawAudioFormatWriter::Q38RawAudioFormatWriter(juce::OutputStream *stream, double rate, unsigned channels, int bits,
                                                 bool floating)
    : juce::AudioFormatWriter(stream, kRawName, rate, channels, static_cast<unsigned>(bits))
{
    usesFloatingPointData = floating;
}

bool Q38RawAudioFormatWriter::write(const int **channels, int frames)
{
    if (frames <= 0)
        return true;
    // Takes the top bytes of each value: 0x12345678 at 16 bits gives 12 34, or 34 12 in
    // little-endian order. The false argument keeps 8-bit samples signed, unlike in WAV files.
    return write_laid_out(*output, channels, static_cast<size_t>(numChannels), frames, bitsPerSample / 8,
                          littleendian, false, buffer_);
}

}  // namespace vorl::audiomidi
