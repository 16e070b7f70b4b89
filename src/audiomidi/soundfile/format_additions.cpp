// format_additions.cpp: the free functions over the additions of our formats, answering for the
// toolkit's formats, writers and readers as those without them.
#include "audiomidi/soundfile/format_additions.h"

#include <algorithm>
#include <cstring>

namespace vorl::audiomidi {

// Answers for formats, writers and readers by casting each to the matching addition interface; a
// class without it gives false or null. Two functions work on data instead. marker_position
// searches a marker chunk in the host-order layout that markers_of in chunk_walk.cpp builds, and
// read_some_if_not_all fills float channels from any reader, piece by piece.
bool can_loop_record(const juce::AudioFormat &format)
{
    const auto *ours = dynamic_cast<const FormatAdditions *>(&format);
    return ours && ours->canLoopRecord();
}

juce::AudioFormatWriter *create_writer_for_float(juce::AudioFormat &format, juce::OutputStream *stream, double rate,
                                                 unsigned channels, int bits, bool floating)
{
    auto *ours = dynamic_cast<FormatAdditions *>(&format);
    return ours ? ours->createWriterForFloat(stream, rate, channels, bits, {}, 0, floating) : nullptr;
}

bool reset_write_position(juce::AudioFormatWriter &writer)
{
    auto *ours = dynamic_cast<ResettableWriter *>(&writer);
    return ours && ours->resetWritePosition();
}

const ChunkDataReader *chunk_data(const juce::AudioFormatReader &reader)
{
    return dynamic_cast<const ChunkDataReader *>(&reader);
}

const AiffInstrumentData *instrument_data(const juce::AudioFormatReader &reader)
{
    const ChunkDataReader *chunks = chunk_data(reader);
    return chunks ? chunks->getInstrumentData() : nullptr;
}

int64_t marker_position(const uint8_t *marker, size_t size, long id)
{
    constexpr size_t kHeader = 8;
    if (!marker || size < kHeader + 2)
        return 0;
    uint16_t count = 0;
    std::memcpy(&count, marker + kHeader, 2);
    size_t at = kHeader + 2;
    // The size bounds the search as well as the count, so a chunk shorter than its count promises
    // ends it early.
    for (uint16_t n = 0; n < count && at + 7 <= size; ++n) {
        int16_t ident = 0;
        uint32_t position = 0;
        std::memcpy(&ident, marker + at, 2);
        std::memcpy(&position, marker + at + 2, 4);
        // The first match wins. Identifiers are signed 16-bit values, so an id outside -32768 to
        // 32767 matches nothing.
        if (ident == id)
            return position;
        const size_t name = 1 + marker[at + 6];
        at += 6 + name + (name & 1);
    }
    // A marker that lies at position 0 gives the same answer as no marker.
    return 0;
}

bool read_some_if_not_all(juce::AudioFormatReader &reader, float *const *channels, int count, int64_t first,
                          int64_t frames, int64_t *framesread, bool copies)
{
    // The toolkit reads at most an int's worth of frames at a time.
    constexpr int64_t kPiece = int64_t{1} << 28;
    // One over 2 to the power 31: the integer 1073741824 becomes 0.5.
    constexpr float kScale = 1.0f / 2147483648.0f;
    std::vector<int *> at(static_cast<size_t>(std::max(count, 0)));
    for (int64_t done = 0; done < frames;) {
        const int n = static_cast<int>(std::min(kPiece, frames - done));
        // The reader writes through int pointers into the float buffers themselves. Null channels
        // stay null and are passed over in the conversion.
        for (int c = 0; c < count; ++c)
            at[static_cast<size_t>(c)] = channels[c] ? reinterpret_cast<int *>(channels[c] + done) : nullptr;
        if (!reader.read(at.data(), count, first + done, n, copies))
            return false;
        // A floating-point reader has already left floats in the buffers, and scaling them as
        // integers would ruin them. The conversion works in place because both types take 4 bytes.
        if (!reader.usesFloatingPointData)
            for (int c = 0; c < count; ++c)
                if (int *p = at[static_cast<size_t>(c)])
                    juce::FloatVectorOperations::convertFixedToFloat(reinterpret_cast<float *>(p), p, kScale, n);
        done += n;
    }
    // For a file of 1,000 frames, 256 frames from frame 900 report 100, and a start past the end
    // reports 0. A failed read returns earlier and leaves the value untouched.
    if (framesread)
        *framesread = std::clamp<int64_t>(reader.lengthInSamples - first, 0, frames);
    return true;
}

}  // namespace vorl::audiomidi
