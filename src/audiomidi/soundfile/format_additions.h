// format_additions.h: what the audio file object asks of audio formats beyond the toolkit's interface,
// offered by the formats of our own (WAV, AIFF, raw PCM): whether a format records loops, a writer of
// 32-bit float samples, writers that go back to the start of their sample data, the instrument and
// marker chunks of AIFF files, and a read into floats that says how many frames the file held. The
// toolkit's other formats answer through the free functions as formats without these operations.
#pragma once

#include <cstdint>
#include <vector>

#include <juce_audio_formats/juce_audio_formats.h>

namespace vorl::audiomidi {

// A format's own operations beyond the toolkit's.
class FormatAdditions {
public:
    virtual ~FormatAdditions() = default;
    // Whether a file being written can be rewound to record a loop over itself.
    virtual bool canLoopRecord() const { return false; }
    // createWriterFor with a floating-point flag: set, the writer stores 32-bit float samples. None
    // where the format has no such writer.
    virtual juce::AudioFormatWriter *createWriterForFloat(juce::OutputStream *stream, double rate, unsigned channels,
                                                          int bits, const juce::StringPairArray &metadata,
                                                          int quality, bool floating)
    {
        (void)stream, (void)rate, (void)channels, (void)bits, (void)metadata, (void)quality, (void)floating;
        return nullptr;
    }
};

// A writer that can go back to the start of its sample data, keeping the longest length written for
// the file's header.
class ResettableWriter {
public:
    virtual ~ResettableWriter() = default;
    virtual bool resetWritePosition() = 0;
};

// An AIFF file's 'INST' chunk as it is kept: the chunk header, then the data with its 16-bit fields in
// host order.
struct AiffInstrumentData {
    char id[4];
    uint32_t size;
    uint8_t basenote, detune, lownote, highnote, lowvelocity, highvelocity;
    int16_t gain;
    int16_t sustainmode, sustainbegin, sustainend;
    int16_t releasemode, releasebegin, releaseend;
};
static_assert(sizeof(AiffInstrumentData) == 28);

// A reader that keeps chunks of its file: an AIFF file's instrument chunk and its 'MARK' chunk (the
// chunk header, a 16-bit count, then per marker a 16-bit identifier, a 32-bit position, both in host
// order, and a counted name padded to an even length).
class ChunkDataReader {
public:
    virtual ~ChunkDataReader() = default;
    virtual const AiffInstrumentData *getInstrumentData() const { return nullptr; }
    virtual const uint8_t *getMarkerData() const { return nullptr; }
    virtual size_t getMarkerDataSize() const { return 0; }
};

bool can_loop_record(const juce::AudioFormat &format);
juce::AudioFormatWriter *create_writer_for_float(juce::AudioFormat &format, juce::OutputStream *stream, double rate,
                                                 unsigned channels, int bits, bool floating);
// False for a writer that cannot go back (the toolkit's own).
bool reset_write_position(juce::AudioFormatWriter &writer);
const AiffInstrumentData *instrument_data(const juce::AudioFormatReader &reader);
const ChunkDataReader *chunk_data(const juce::AudioFormatReader &reader);
// The position of the marker with that identifier in a 'MARK' chunk as kept above; 0 when none has it.
int64_t marker_position(const uint8_t *marker, size_t size, long id);

// Reads frames of the file from a first frame into float channels, as many as given (the missing ones
// copies of the file's last channel, or zeros), integer samples scaled by 2 to the power -31; frames
// past the end are zeros. *framesread (when given) receives the frames the file held. False when the
// reader fails.
bool read_some_if_not_all(juce::AudioFormatReader &reader, float *const *channels, int count, int64_t first,
                          int64_t frames, int64_t *framesread, bool copies);

}  // namespace vorl::audiomidi
