// wav_aiff_formats.h: the WAV and AIFF formats the audio file object registers in place of the
// toolkit's: the toolkit's readers behind our chunk walk (a header cut short opens nothing; AIFF
// instrument and marker chunks and the WAV "clm " text are kept), our writers, which can go back to the
// start of their data and so record loops, and for AIFF a writer of 32-bit float samples.
#pragma once

#include <juce_audio_formats/juce_audio_formats.h>

#include "audiomidi/soundfile/format_additions.h"

namespace vorl::audiomidi {

class Q38WavAudioFormat : public juce::WavAudioFormat, public FormatAdditions {
public:
    bool canLoopRecord() const override { return true; }
    juce::AudioFormatReader *createReaderFor(juce::InputStream *stream, bool deleteStreamIfOpeningFails) override;
    juce::AudioFormatWriter *createWriterFor(juce::OutputStream *stream, double rate, unsigned channels, int bits,
                                             const juce::StringPairArray &metadata, int quality) override;
    juce::AudioFormatWriter *createWriterFor(juce::OutputStream *stream, double rate,
                                             const juce::AudioChannelSet &layout, int bits,
                                             const juce::StringPairArray &metadata, int quality) override;
};

class Q38AiffAudioFormat : public juce::AiffAudioFormat, public FormatAdditions {
public:
    bool canLoopRecord() const override { return true; }
    juce::Array<int> getPossibleBitDepths() override;
    juce::AudioFormatReader *createReaderFor(juce::InputStream *stream, bool deleteStreamIfOpeningFails) override;
    juce::AudioFormatWriter *createWriterFor(juce::OutputStream *stream, double rate, unsigned channels, int bits,
                                             const juce::StringPairArray &metadata, int quality) override;
    using juce::AudioFormat::createWriterFor;
    juce::AudioFormatWriter *createWriterForFloat(juce::OutputStream *stream, double rate, unsigned channels,
                                                  int bits, const juce::StringPairArray &metadata, int quality,
                                                  bool floating) override;
};

}  // namespace vorl::audiomidi
