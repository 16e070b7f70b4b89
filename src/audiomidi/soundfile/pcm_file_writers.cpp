// pcm_file_writers.cpp: the WAV and AIFF writers. The header is written when the writer is made and
// again, with the lengths, when it is deleted; its size never changes, so the data stays in place.
#include "audiomidi/soundfile/pcm_file_writers.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace vorl::audiomidi {

namespace {

// The 80-bit extended number AIFF keeps its sample rate in.
void write_extended(juce::OutputStream &out, double value)
{
    uint8_t b[10] = {};
    if (value > 0) {
        int exponent = 0;
        const double mantissa = std::frexp(value, &exponent);  // in [0.5, 1)
        const auto bits = static_cast<uint64_t>(std::ldexp(mantissa, 64));
        const int biased = exponent - 1 + 16383;
        b[0] = static_cast<uint8_t>(biased >> 8);
        b[1] = static_cast<uint8_t>(biased);
        for (int i = 0; i < 8; ++i)
            b[2 + i] = static_cast<uint8_t>(bits >> (56 - 8 * i));
    }
    out.write(b, 10);
}

void write_id(juce::OutputStream &out, const char *id) { out.write(id, 4); }

}  // namespace

namespace {

// The frames laid out and written at once: a buffer of about 64 KiB stays in the cache, where laying out a
// whole write at once touched as many fresh pages as the file has bytes.
constexpr size_t kBlockBytes = 65536;

// Lays out frames first..first+frames of the channels, each sample the top Width bytes of its value.
template <size_t Width, bool LittleEndian>
void lay_out_block(const int *const *channels, size_t count, size_t first, size_t frames, bool unsigned8, char *out)
{
    const size_t stride = count * Width;
    for (size_t c = 0; c < count; ++c) {
        const int *samples = channels[c] ? channels[c] + first : nullptr;
        char *at = out + c * Width;
        for (size_t i = 0; i < frames; ++i, at += stride) {
            uint32_t v = samples ? static_cast<uint32_t>(samples[i]) : 0;
            if (Width == 1 && unsigned8)
                v += 0x80000000u;
            for (size_t b = 0; b < Width; ++b) {
                const size_t significance = LittleEndian ? Width - 1 - b : b;
                at[b] = static_cast<char>(v >> (24 - 8 * significance));
            }
        }
    }
}

using BlockLayout = void (*)(const int *const *, size_t, size_t, size_t, bool, char *);

template <bool LittleEndian>
BlockLayout block_layout(size_t width)
{
    switch (width) {
    case 1: return lay_out_block<1, LittleEndian>;
    case 2: return lay_out_block<2, LittleEndian>;
    case 3: return lay_out_block<3, LittleEndian>;
    case 4: return lay_out_block<4, LittleEndian>;
    default: return nullptr;
    }
}

}  // namespace

bool write_laid_out(juce::OutputStream &out, const int *const *channels, size_t count, int frames, size_t width,
                    bool littleendian, bool unsigned8, std::vector<char> &buffer)
{
    const BlockLayout lay_out = littleendian ? block_layout<true>(width) : block_layout<false>(width);
    if (!lay_out || count == 0)
        return false;
    const size_t framebytes = count * width;
    const size_t block = std::max<size_t>(1, kBlockBytes / framebytes);
    if (buffer.size() < block * framebytes)
        buffer.resize(block * framebytes);
    const auto total = static_cast<size_t>(std::max(frames, 0));
    for (size_t first = 0; first < total; first += block) {
        const size_t these = std::min(block, total - first);
        lay_out(channels, count, first, these, unsigned8, buffer.data());
        if (!out.write(buffer.data(), these * framebytes))
            return false;
    }
    return true;
}

PcmFileWriter::PcmFileWriter(juce::OutputStream *stream, const juce::String &format, double rate, unsigned channels,
                             int bits, bool floating, bool littleendian, bool unsigned8)
    : juce::AudioFormatWriter(stream, format, rate, channels, static_cast<unsigned>(bits)),
      littleendian_(littleendian), unsigned8_(unsigned8)
{
    usesFloatingPointData = floating;
}

PcmFileWriter::~PcmFileWriter() = default;

void PcmFileWriter::begin()
{
    headerstart_ = output->getPosition();
    writeHeader(*output, 0);
    datastart_ = output->getPosition();
}

void PcmFileWriter::finish()
{
    if (!output)
        return;
    if (longest_ & 1) {
        output->setPosition(datastart_ + static_cast<int64_t>(longest_));
        output->writeByte(0);
    }
    output->setPosition(headerstart_);
    writeHeader(*output, longest_);
    // The stream hands its buffered bytes to the file when it is deleted, right after this. Its flush
    // would also force the file to the disk (the file stream syncs on flush), which took as long as the
    // whole write; the toolkit's own writers leave that to the system as well.
}

bool PcmFileWriter::write(const int **channels, int frames)
{
    if (frames <= 0)
        return !failed_;
    const size_t width = bitsPerSample / 8;
    const size_t count = numChannels;
    const size_t bytes = static_cast<size_t>(frames) * count * width;
    if (failed_ || position_ + bytes > mostDataBytes())
        return false;
    if (!write_laid_out(*output, channels, count, frames, width, littleendian_, unsigned8_, buffer_)) {
        failed_ = true;
        return false;
    }
    position_ += bytes;
    longest_ = std::max(longest_, position_);
    return true;
}

bool PcmFileWriter::resetWritePosition()
{
    if (failed_ || !output->setPosition(datastart_))
        return false;
    position_ = 0;
    return true;
}

WavFileWriter::WavFileWriter(juce::OutputStream *stream, double rate, unsigned channels, int bits)
    : PcmFileWriter(stream, "WAV file", rate, channels, bits, bits == 32, true, true)
{
    begin();
}

WavFileWriter::~WavFileWriter()
{
    finish();
}

void WavFileWriter::writeHeader(juce::OutputStream &out, uint64_t databytes)
{
    // Float samples take the float tag with an empty extension and a count of frames, as readers expect
    // of every tag but plain PCM; PCM of more than two channels or more than 16 bits the extensible form.
    const bool floating = usesFloatingPointData;
    const bool extensible = !floating && (numChannels > 2 || bitsPerSample > 16);
    const uint32_t fmtbytes = extensible ? 40 : floating ? 18 : 16;
    const uint32_t factbytes = floating ? 12 : 0;
    const uint32_t block = numChannels * bitsPerSample / 8;
    write_id(out, "RIFF");
    out.writeInt(static_cast<int>(4 + 8 + fmtbytes + factbytes + 8 + databytes + (databytes & 1)));
    write_id(out, "WAVE");
    write_id(out, "fmt ");
    out.writeInt(static_cast<int>(fmtbytes));
    out.writeShort(static_cast<short>(extensible ? 0xFFFE : floating ? 3 : 1));
    out.writeShort(static_cast<short>(numChannels));
    out.writeInt(static_cast<int>(sampleRate));
    out.writeInt(static_cast<int>(static_cast<uint32_t>(sampleRate) * block));
    out.writeShort(static_cast<short>(block));
    out.writeShort(static_cast<short>(bitsPerSample));
    if (floating)
        out.writeShort(0);
    if (extensible) {
        out.writeShort(22);
        out.writeShort(static_cast<short>(bitsPerSample));
        const uint32_t mask = numChannels == 1   ? 0x4
                              : numChannels == 2 ? 0x3
                              : numChannels <= 18 ? (1u << numChannels) - 1
                                                  : 0;
        out.writeInt(static_cast<int>(mask));
        // The PCM sub-format's identifier.
        static const uint8_t pcm[16] = {0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x10, 0x00,
                                        0x80, 0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};
        out.write(pcm, sizeof pcm);
    }
    if (floating) {
        write_id(out, "fact");
        out.writeInt(4);
        out.writeInt(static_cast<int>(block ? databytes / block : 0));
    }
    write_id(out, "data");
    out.writeInt(static_cast<int>(databytes));
}

AiffFileWriter::AiffFileWriter(juce::OutputStream *stream, double rate, unsigned channels, int bits, bool floating)
    : PcmFileWriter(stream, "AIFF file", rate, channels, floating ? 32 : bits, floating, false, false)
{
    begin();
}

AiffFileWriter::~AiffFileWriter()
{
    finish();
}

void AiffFileWriter::writeHeader(juce::OutputStream &out, uint64_t databytes)
{
    static const char kFloatName[] = "32-bit floating point";
    constexpr uint32_t kNameBytes = sizeof kFloatName;  // its count byte and characters: even
    static_assert(kNameBytes % 2 == 0);
    const bool floating = usesFloatingPointData;
    const uint32_t commbytes = floating ? 18 + 4 + kNameBytes : 18;
    const uint32_t block = numChannels * bitsPerSample / 8;
    write_id(out, "FORM");
    out.writeIntBigEndian(static_cast<int>(4 + (floating ? 12 : 0) + 8 + commbytes + 16 + databytes + (databytes & 1)));
    write_id(out, floating ? "AIFC" : "AIFF");
    if (floating) {
        write_id(out, "FVER");
        out.writeIntBigEndian(4);
        out.writeIntBigEndian(static_cast<int>(0xA2805140u));
    }
    write_id(out, "COMM");
    out.writeIntBigEndian(static_cast<int>(commbytes));
    out.writeShortBigEndian(static_cast<short>(numChannels));
    out.writeIntBigEndian(static_cast<int>(block ? databytes / block : 0));
    out.writeShortBigEndian(static_cast<short>(bitsPerSample));
    write_extended(out, sampleRate);
    if (floating) {
        write_id(out, "fl32");
        out.writeByte(static_cast<char>(kNameBytes - 1));
        out.write(kFloatName, kNameBytes - 1);
    }
    write_id(out, "SSND");
    out.writeIntBigEndian(static_cast<int>(8 + databytes));
    out.writeIntBigEndian(0);
    out.writeIntBigEndian(0);
}

}  // namespace vorl::audiomidi
