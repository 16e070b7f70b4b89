// chunk_walk.cpp: the chunk walk of WAV and AIFF files. A header cut inside its format chunk is not
// whole: the toolkit's readers would take whatever bytes follow for the missing values.
#include "audiomidi/soundfile/chunk_walk.h"

#include <cstring>

namespace vorl::audiomidi {

namespace {

// Chunks of data this walk keeps are bounded: a marker chunk of more is not a real file's.
constexpr int64_t kMostKept = 1 << 20;

// Each byte is widened before its shift, so a high top byte cannot overflow a signed int, and the
// result does not depend on the host's byte order.
uint32_t be32(const uint8_t *b) { return uint32_t{b[0]} << 24 | uint32_t{b[1]} << 16 | uint32_t{b[2]} << 8 | b[3]; }
uint32_t le32(const uint8_t *b) { return uint32_t{b[3]} << 24 | uint32_t{b[2]} << 16 | uint32_t{b[1]} << 8 | b[0]; }
// The cast makes the value signed: bytes FF FF give -1.
int16_t be16(const uint8_t *b) { return static_cast<int16_t>(b[0] << 8 | b[1]); }

// Reads 20 bytes without checking, so walk calls it only for a chunk at least that long. Six
// single bytes come first, then seven 16-bit values at offsets 6 to 18.
AiffInstrumentData instrument_of(const uint8_t *b)
{
    AiffInstrumentData d{};
    std::memcpy(d.id, "INST", 4);
    d.size = 20;
    d.basenote = b[0];
    d.detune = b[1];
    d.lownote = b[2];
    d.highnote = b[3];
    d.lowvelocity = b[4];
    d.highvelocity = b[5];
    d.gain = be16(b + 6);
    d.sustainmode = be16(b + 8);
    d.sustainbegin = be16(b + 10);
    d.sustainend = be16(b + 12);
    d.releasemode = be16(b + 14);
    d.releasebegin = be16(b + 16);
    d.releaseend = be16(b + 18);
    return d;
}

// The marker chunk with its numbers turned to host order; empty when it does not hold its markers.
std::vector<uint8_t> markers_of(const uint8_t *b, size_t size)
{
    if (size < 2)
        return {};
    // Eight bytes for the chunk header, then as many as the data. The vector starts zeroed, so
    // bytes not copied below read as zero.
    std::vector<uint8_t> kept(8 + size);
    std::memcpy(kept.data(), "MARK", 4);
    const auto length = static_cast<uint32_t>(size);
    std::memcpy(kept.data() + 4, &length, 4);
    const uint16_t count = static_cast<uint16_t>(b[0] << 8 | b[1]);
    std::memcpy(kept.data() + 8, &count, 2);
    // Offsets count from the start of the chunk's data; the same place in the kept copy is 8
    // further on.
    size_t at = 2;
    for (uint16_t n = 0; n < count; ++n) {
        // The least a marker takes is 7 bytes: identifier 2, position 4 and the name's length
        // byte.
        if (at + 7 > size)
            return {};
        const int16_t id = be16(b + at);
        const uint32_t position = be32(b + at + 2);
        std::memcpy(kept.data() + 8 + at, &id, 2);
        std::memcpy(kept.data() + 8 + at + 2, &position, 4);
        // The length byte counts as part of the name. Four characters make 5 bytes, padded to 6,
        // so the next marker starts 12 bytes after this one.
        const size_t name = 1 + size_t{b[at + 6]};
        const size_t padded = name + (name & 1);
        if (at + 6 + name > size)
            return {};
        // The last name's pad byte may be absent from the chunk, so the copy stops at the end of
        // the data.
        std::memcpy(kept.data() + 8 + at + 6, b + at + 6, std::min(padded, size - at - 6));
        at += 6 + padded;
    }
    return kept;
}

FileChunks walk(juce::InputStream &stream, bool riff)
{
    FileChunks found;
    // Offsets below are relative to this position, so the audio need not begin at the stream's
    // first byte.
    const int64_t start = stream.getPosition();
    const int64_t size = stream.getTotalLength() - start;
    uint8_t head[12];
    if (size < 12 || stream.read(head, 12) != 12) {
        stream.setPosition(start);
        return found;
    }
    const bool known = riff ? (std::memcmp(head, "RIFF", 4) == 0 || std::memcmp(head, "RF64", 4) == 0)
                            : std::memcmp(head, "FORM", 4) == 0;
    const char *format_id = riff ? "fmt " : "COMM";
    const char *data_id = riff ? "data" : "SSND";
    bool format = false;
    // An unknown outer header skips the loop and leaves the result not whole. Each pass moves on
    // by at least 8 bytes, so even zero-length chunks cannot hold the walk in place.
    for (int64_t at = 12; known && at + 8 <= size;) {
        uint8_t chunk[8];
        stream.setPosition(start + at);
        if (stream.read(chunk, 8) != 8)
            break;
        // Held in 64 bits, so a length near 4 GB cannot overflow the sums below.
        const int64_t length = riff ? le32(chunk + 4) : be32(chunk + 4);
        const bool inside = at + 8 + length <= size;
        // Only the chunks kept are read: the others (lists, padding, broadcast data) are passed over.
        const bool kept = riff ? std::memcmp(chunk, "clm ", 4) == 0
                               : std::memcmp(chunk, "INST", 4) == 0 || std::memcmp(chunk, "MARK", 4) == 0;
        if (std::memcmp(chunk, format_id, 4) == 0) {
            format = inside;
        } else if (std::memcmp(chunk, data_id, 4) == 0) {
            // Takes what the format chunk gave so far, so a format chunk after the sample data
            // does not count. The data chunk's own length is not tested; only its start is
            // required.
            found.whole = format;
        } else if (kept && inside && length <= kMostKept) {
            // The extra byte keeps the allocation above zero for an empty chunk. A "clm " text
            // ends at its first zero byte or at the chunk's length.
            juce::HeapBlock<uint8_t> data(static_cast<size_t>(length) + 1);
            const bool read = stream.read(data.get(), static_cast<int>(length)) == static_cast<int>(length);
            if (read && !riff && std::memcmp(chunk, "INST", 4) == 0 && length >= 20)
                found.instrument = instrument_of(data.get());
            else if (read && !riff && std::memcmp(chunk, "MARK", 4) == 0)
                found.markers = markers_of(data.get(), static_cast<size_t>(length));
            else if (read && riff && std::memcmp(chunk, "clm ", 4) == 0)
                found.clm = juce::String::fromUTF8(reinterpret_cast<const char *>(data.get()),
                                                   static_cast<int>(strnlen(reinterpret_cast<const char *>(data.get()),
                                                                            static_cast<size_t>(length))));
        }
        // Chunks start at even offsets: a length of 5 moves on by 8 + 5 + 1 = 14.
        at += 8 + length + (length & 1);
    }
    stream.setPosition(start);
    return found;
}

}  // namespace

// The flag picks the byte order of lengths as well as the chunk names: little-endian for RIFF,
// big-endian for FORM.
FileChunks walk_riff_chunks(juce::InputStream &stream) { return walk(stream, true); }
FileChunks walk_form_chunks(juce::InputStream &stream) { return walk(stream, false); }

}  // namespace vorl::audiomidi
