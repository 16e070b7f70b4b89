// raw_format.h: headerless PCM files, "Q38 Raw file": interleaved frames of signed integer or float
// samples in either byte order, after a number of leading bytes. Nothing about the data is in the file,
// so rate, channels, sample type, byte order, data offset and frame limit are set from outside; the
// sample types are named as the raw messages name them.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include <juce_audio_formats/juce_audio_formats.h>

#include "audiomidi/soundfile/format_additions.h"
#include "vorl/symbol.h"

namespace vorl::audiomidi {

// The bits per sample of a raw file's sample type ("int8", "int16", "int24", "int32", any other 32-bit
// floats), and whether its samples are floats.
std::pair<int, bool> raw_sample_type(symbol *type);

class Q38RawAudioFormat : public juce::AudioFormat, public FormatAdditions {
public:
    Q38RawAudioFormat();

    juce::Array<int> getPossibleSampleRates() override;
    juce::Array<int> getPossibleBitDepths() override;
    bool canDoStereo() override { return true; }
    bool canDoMono() override { return true; }
    bool isCompressed() override { return false; }
    // Always a reader with the defaults: there is nothing in the data to check.
    juce::AudioFormatReader *createReaderFor(juce::InputStream *stream, bool deleteStreamIfOpeningFails) override;
    juce::AudioFormatWriter *createWriterFor(juce::OutputStream *stream, double rate, unsigned channels, int bits,
                                             const juce::StringPairArray &metadata, int quality) override;
    using juce::AudioFormat::createWriterFor;
    // None for a null stream or a bit depth the format has not; big-endian.
    juce::AudioFormatWriter *createWriterForFloat(juce::OutputStream *stream, double rate, unsigned channels,
                                                  int bits, const juce::StringPairArray &metadata, int quality,
                                                  bool floating) override;
};

class Q38RawAudioFormatReader : public juce::AudioFormatReader {
public:
    // 1 channel of 32-bit big-endian integers at 44,100 Hz, no frames until the length is set.
    explicit Q38RawAudioFormatReader(juce::InputStream *stream);

    bool readSamples(int *const *channels, int count, int offset, juce::int64 first, int frames) override;

    int64_t dataoffset = 0;   // bytes before the first frame
    int64_t framelimit = 0;   // the most frames to use, 0 for no limit
    bool littleendian = false;

private:
    // Converts the frames in the scratch buffer into the channels from the offset, as the toolkit
    // converts AIFF samples of that byte order.
    template <class Endianness>
    void convert(int *const *channels, int offset, int count, int frames) const;

    // The bytes of the frames being converted: 5,760, or one frame where a frame is larger.
    std::vector<char> scratch_;
};

class Q38RawAudioFormatWriter : public juce::AudioFormatWriter {
public:
    Q38RawAudioFormatWriter(juce::OutputStream *stream, double rate, unsigned channels, int bits, bool floating);

    bool write(const int **channels, int frames) override;

    bool littleendian = false;

private:
    std::vector<char> buffer_;
};

}  // namespace vorl::audiomidi
