// pcm_file_writers.h: writers of WAV and AIFF files of our own, which can go back to the start of their
// sample data to record a loop over what they wrote, keeping the longest length for the header. WAV
// files take 8, 16 and 24-bit integers and 32-bit floats (as the toolkit's WAV writer does); AIFF files
// 8 to 32-bit integers, and 32-bit floats as AIFF-C. The sample data's bytes are laid out as the raw
// writer lays out its own.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include <juce_audio_formats/juce_audio_formats.h>

#include "audiomidi/soundfile/format_additions.h"

namespace vorl::audiomidi {

// Writes the frames of the channels (a null channel as zeros) interleaved to the stream, each sample the
// top width (1 to 4) bytes of its 32-bit value in the byte order, 8-bit samples made unsigned where asked,
// laid out a block at a time in the buffer: whether every byte was written.
bool write_laid_out(juce::OutputStream &out, const int *const *channels, size_t count, int frames, size_t width,
                    bool littleendian, bool unsigned8, std::vector<char> &buffer);

class PcmFileWriter : public juce::AudioFormatWriter, public ResettableWriter {
public:
    ~PcmFileWriter() override;

    bool write(const int **channels, int frames) override;
    bool resetWritePosition() override;

protected:
    PcmFileWriter(juce::OutputStream *stream, const juce::String &format, double rate, unsigned channels, int bits,
                  bool floating, bool littleendian, bool unsigned8);
    // Writes the header for that many bytes of sample data, at the stream's position.
    virtual void writeHeader(juce::OutputStream &out, uint64_t databytes) = 0;
    // The most sample data bytes the header can count.
    virtual uint64_t mostDataBytes() const = 0;
    // Writes the header for no data yet; the derived writer's constructor calls it.
    void begin();
    // Completes the header with the longest length written; the derived writer's destructor calls it,
    // while its header is still its own.
    void finish();

private:

    bool littleendian_;
    bool unsigned8_;
    int64_t headerstart_ = 0;
    int64_t datastart_ = 0;
    uint64_t position_ = 0;  // bytes of sample data before the write position
    uint64_t longest_ = 0;
    bool failed_ = false;
    std::vector<char> buffer_;
};

class WavFileWriter : public PcmFileWriter {
public:
    WavFileWriter(juce::OutputStream *stream, double rate, unsigned channels, int bits);
    ~WavFileWriter() override;

protected:
    void writeHeader(juce::OutputStream &out, uint64_t databytes) override;
    uint64_t mostDataBytes() const override { return 0xFFFFFFFFull - 100; }
};

class AiffFileWriter : public PcmFileWriter {
public:
    // Floating: 32-bit float samples in an AIFF-C file, whatever the bits.
    AiffFileWriter(juce::OutputStream *stream, double rate, unsigned channels, int bits, bool floating);
    ~AiffFileWriter() override;

protected:
    void writeHeader(juce::OutputStream &out, uint64_t databytes) override;
    uint64_t mostDataBytes() const override { return 0xFFFFFFFFull - 100; }
};

}  // namespace vorl::audiomidi
