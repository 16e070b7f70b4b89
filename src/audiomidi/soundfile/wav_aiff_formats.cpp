// wav_aiff_formats.cpp: the WAV and AIFF formats. A reader is the toolkit's reader inside one of ours
// that also holds what the chunk walk found.
#include "audiomidi/soundfile/wav_aiff_formats.h"

#include <memory>

#include "audiomidi/soundfile/chunk_walk.h"
#include "audiomidi/soundfile/pcm_file_writers.h"

namespace vorl::audiomidi {

namespace {

// Opens and writes WAV and AIFF files by wrapping the toolkit's readers and supplying separate
// writers. To open a file, the chunk walk runs over the stream first; if it found a whole header,
// the toolkit's own reader is made on the same stream, and both go into a ChunkedReader, which
// passes sample reads on and answers for instrument and marker data from the walk. The writer
// functions check their arguments and return null for what they can't write, leaving the stream
// with the caller.
bool pcm_bit_depth(int bits) { return bits == 8 || bits == 16 || bits == 24 || bits == 32; }

class ChunkedReader : public juce::AudioFormatReader, public ChunkDataReader {
public:
    // The base gets no stream because the inner reader owns it, and two owners would delete it
    // twice. The format name is read before inner is moved from, as the base is initialized ahead
    // of the members.
    ChunkedReader(std::unique_ptr<juce::AudioFormatReader> inner, FileChunks chunks)
        : juce::AudioFormatReader(nullptr, inner->getFormatName()), inner_(std::move(inner)),
          chunks_(std::move(chunks))
    {
        // Callers read these public fields straight from the reader, so they are copied from the
        // inner one; left out, they would describe an empty file.
        sampleRate = inner_->sampleRate;
        bitsPerSample = inner_->bitsPerSample;
        lengthInSamples = inner_->lengthInSamples;
        numChannels = inner_->numChannels;
        usesFloatingPointData = inner_->usesFloatingPointData;
        metadataValues = inner_->metadataValues;
        if (chunks_.clm.isNotEmpty())
            metadataValues.set("clm ", chunks_.clm);
    }

    bool readSamples(int *const *channels, int count, int offset, juce::int64 first, int frames) override
    {
        // The inner reader is never asked for more channels than it has: a request for 4 from a
        // stereo file asks it for 2.
        return inner_->readSamples(channels, std::min(count, static_cast<int>(inner_->numChannels)), offset, first,
                                   frames);
    }
    juce::AudioChannelSet getChannelLayout() override { return inner_->getChannelLayout(); }

    const AiffInstrumentData *getInstrumentData() const override
    {
        // Points into this reader, so it is valid only while the reader lives; the marker data
        // below is the same.
        return chunks_.instrument ? &*chunks_.instrument : nullptr;
    }
    const uint8_t *getMarkerData() const override { return chunks_.markers.empty() ? nullptr : chunks_.markers.data(); }
    size_t getMarkerDataSize() const override { return chunks_.markers.size(); }

private:
    std::unique_ptr<juce::AudioFormatReader> inner_;
    FileChunks chunks_;
};

// The toolkit's reader over the stream, once the walk found a whole header.
template <class Toolkit>
juce::AudioFormatReader *chunked_reader(Toolkit &format, juce::InputStream *stream, bool deleteStreamIfOpeningFails,
                                        FileChunks chunks)
{
    if (!chunks.whole) {
        // Keeps the toolkit's rule for a failed opening: the stream is deleted only if the caller
        // asked for that, and otherwise stays the caller's.
        if (deleteStreamIfOpeningFails)
            delete stream;
        return nullptr;
    }
    // The qualified name calls the toolkit's version directly. A plain virtual call would come
    // back to the override that called this function, and recurse without end.
    std::unique_ptr<juce::AudioFormatReader> inner(format.Toolkit::createReaderFor(stream, deleteStreamIfOpeningFails));
    if (!inner)
        return nullptr;
    return new ChunkedReader(std::move(inner), std::move(chunks));
}

}  // namespace

juce::AudioFormatReader *Q38WavAudioFormat::createReaderFor(juce::InputStream *stream, bool deleteStreamIfOpeningFails)
{
    if (!stream)
        return nullptr;
    return chunked_reader<juce::WavAudioFormat>(*this, stream, deleteStreamIfOpeningFails, walk_riff_chunks(*stream));
}

juce::AudioFormatWriter *Q38WavAudioFormat::createWriterFor(juce::OutputStream *stream, double rate, unsigned channels,
                                                            int bits, const juce::StringPairArray &, int)
{
    if (!stream || channels == 0 || !pcm_bit_depth(bits))
        return nullptr;
    return new WavFileWriter(stream, rate, channels, bits);
}

juce::AudioFormatWriter *Q38WavAudioFormat::createWriterFor(juce::OutputStream *stream, double rate,
                                                            const juce::AudioChannelSet &layout, int bits,
                                                            const juce::StringPairArray &metadata, int quality)
{
    // Only the number of channels is taken from the layout; which speaker each one feeds is not
    // passed on.
    return createWriterFor(stream, rate, static_cast<unsigned>(layout.size()), bits, metadata, quality);
}

juce::Array<int> Q38AiffAudioFormat::getPossibleBitDepths() { return {8, 16, 24, 32}; }

juce::AudioFormatReader *Q38AiffAudioFormat::createReaderFor(juce::InputStream *stream, bool deleteStreamIfOpeningFails)
{
    if (!stream)
        return nullptr;
    return chunked_reader<juce::AiffAudioFormat>(*this, stream, deleteStreamIfOpeningFails, walk_form_chunks(*stream));
}

juce::AudioFormatWriter *Q38AiffAudioFormat::createWriterFor(juce::OutputStream *stream, double rate,
                                                             unsigned channels, int bits,
                                                             const juce::StringPairArray &metadata, int quality)
{
    return createWriterForFloat(stream, rate, channels, bits, metadata, quality, false);
}

juce::AudioFormatWriter *Q38AiffAudioFormat::createWriterForFloat(juce::OutputStream *stream, double rate,
                                                                  unsigned channels, int bits,
                                                                  const juce::StringPairArray &, int, bool floating)
{
    // The depth test is for integer samples alone, so 20 bits gives null; with floating set, the
    // depth goes to the writer as it is.
    if (!stream || channels == 0 || (!floating && !pcm_bit_depth(bits)))
        return nullptr;
    return new AiffFileWriter(stream, rate, channels, bits, floating);
}

}  // namespace vorl::audiomidi
