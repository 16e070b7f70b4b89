// Headerless PCM: samples of every depth and byte order read into 32-bit integers and written from them,
// reads past the end, lengths from the data size, offset and frame limit, refusals, the defaults of data
// no other format takes, and raw files that sox reads as we wrote them.
#include <climits>
#include <memory>

#include "audiomidi/soundfile/raw_format.h"
#include "audiomidi/soundfile/sound_formats.h"
#include "soundfile_fixture.h"
#include "vorl/sndfile.h"

namespace {

using vorl::audiomidi::Q38RawAudioFormat;
using vorl::audiomidi::Q38RawAudioFormatReader;
using vorl::audiomidi::Q38RawAudioFormatWriter;
using vorl::test::SoundBytes;
using vorl::test::sound_word;

// Reads frames of a raw stream: one vector of 32-bit values per channel.
std::vector<std::vector<int>> raw_read(const SoundBytes &bytes, unsigned channels, unsigned bits, bool little,
                                       bool floating, int64_t length, int64_t first, int frames)
{
    // The reader takes ownership of the stream and deletes it. The stream refers to the bytes
    // without copying them, so they must outlive the reader, as the caller's vector does here.
    auto *stream = new juce::MemoryInputStream(bytes.data(), bytes.size(), false);
    Q38RawAudioFormatReader reader(stream);
    // Raw data has no header to describe it, so the layout is set on the reader by hand before the
    // first read.
    reader.numChannels = channels;
    reader.bitsPerSample = bits;
    reader.littleendian = little;
    reader.usesFloatingPointData = floating;
    reader.lengthInSamples = length;
    // The filling of 77 makes any frame the reader skips stand out, which matters where zeros are
    // expected past the end.
    std::vector<std::vector<int>> out(channels, std::vector<int>(static_cast<size_t>(frames), 77));
    std::vector<int *> at;
    for (auto &c : out)
        at.push_back(c.data());
    EXPECT_TRUE(reader.readSamples(at.data(), static_cast<int>(channels), 0, first, frames));
    return out;
}

TEST(RawFormat, SamplesOfEveryDepthAndByteOrderReadAsLeftAlignedIntegers)
{
    // For float data the integers returned are the bit patterns of the floats, not converted
    // values, so the expected number is the pattern of 1.0f, copied with memcpy to avoid an
    // aliasing cast.
    float one = 1.0f;
    uint32_t onebits = 0;
    std::memcpy(&onebits, &one, 4);
    struct Case {
        const char *what;
        SoundBytes bytes;
        unsigned channels, bits;
        bool little, floating;
        std::vector<std::vector<int>> expected;
    };
    // Each sample lands in the top bits with zeros below. The bytes 34 12 in little-endian order
    // are 0x1234 and read as 0x12340000, which is 0x1234 * 65536; FE FF is -2 and reads as -2 *
    // 65536, so the sign survives. Stereo bytes alternate between channels, hence one value in
    // each of two vectors.
    const std::vector<Case> cases = {
        {"16-bit little-endian stereo", {0x34, 0x12, 0xFE, 0xFF}, 2, 16, true, false, {{0x1234 * 65536}, {-2 * 65536}}},
        {"16-bit big-endian stereo", {0x12, 0x34, 0xFF, 0xFE}, 2, 16, false, false, {{0x1234 * 65536}, {-2 * 65536}}},
        {"8-bit", {0x7F, 0x80}, 1, 8, false, false, {{0x7F << 24, INT_MIN}}},
        {"24-bit big-endian", {0x12, 0x34, 0x56}, 1, 24, false, false, {{0x12345600}}},
        {"24-bit little-endian", {0x56, 0x34, 0x12}, 1, 24, true, false, {{0x12345600}}},
        {"32-bit big-endian", {0x80, 0, 0, 1}, 1, 32, false, false, {{INT_MIN + 1}}},
        {"32-bit float little-endian", {uint8_t(onebits), uint8_t(onebits >> 8), uint8_t(onebits >> 16), uint8_t(onebits >> 24)},
         1, 32, true, true, {{static_cast<int>(onebits)}}},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.what);
        const auto frames = static_cast<int>(k.expected[0].size());
        EXPECT_EQ(raw_read(k.bytes, k.channels, k.bits, k.little, k.floating, frames, 0, frames), k.expected);
    }
}

TEST(RawFormat, AReadPastTheEndFillsWhatTheFileHoldsAndZerosTheRest)
{
    // Frame i holds the value i + 1, so every frame shows where it came from and none of them is
    // zero.
    SoundBytes bytes;
    for (int v = 1; v <= 120; ++v)
        bytes.insert(bytes.end(), {0, static_cast<unsigned char>(v)});
    // Reading 100 frames from frame 90 of 120 leaves 30 real ones, with values 91 to 120, and 70
    // that must be zeroed. The read still reports success.
    const auto out = raw_read(bytes, 1, 16, false, false, 120, 90, 100);
    for (int i = 0; i < 30; ++i)
        EXPECT_EQ(out[0][static_cast<size_t>(i)], (91 + i) * 65536) << i;
    for (int i = 30; i < 100; ++i)
        EXPECT_EQ(out[0][static_cast<size_t>(i)], 0) << i;
}

TEST(RawFormat, AFrameLargerThanTheConversionBufferStillReads)
{
    constexpr unsigned kChannels = 2000;  // 8,000 bytes a frame
    SoundBytes bytes(kChannels * 4 * 3, 0);
    // Frame 2 starts at byte 2 * 8000 = 16000, and the fourth byte of a big-endian sample is its
    // lowest, so setting byte 16003 gives the value 5. Finding it in frame 2 proves the reader
    // stepped over two whole frames correctly.
    bytes[kChannels * 4 * 2 + 3] = 5;     // the last frame's first sample, big-endian
    const auto out = raw_read(bytes, kChannels, 32, false, false, 3, 0, 3);
    EXPECT_EQ(out[0], (std::vector<int>{0, 0, 5}));
}

TEST(RawFormat, WritingKeepsTheTopBitsInTheWritersByteOrder)
{
    struct Case {
        const char *what;
        std::vector<int> values;
        int bits;
        bool little, floating;
        SoundBytes expected;
    };
    // Narrower depths drop the low bits: 0x12345678 at 24 bits keeps 12 34 56 and loses 78. Float
    // samples arrive as bit patterns and must pass through unchanged, so 0x3F800000, which is
    // 1.0f, is written as the same four bytes.
    const std::vector<Case> cases = {
        {"8-bit from the extremes", {INT_MAX, INT_MIN}, 8, false, false, {0x7F, 0x80}},
        {"24-bit big-endian", {0x12345678}, 24, false, false, {0x12, 0x34, 0x56}},
        {"24-bit little-endian", {0x12345678}, 24, true, false, {0x56, 0x34, 0x12}},
        {"16-bit big-endian", {-2 * 65536}, 16, false, false, {0xFF, 0xFE}},
        {"32-bit little-endian", {0x01020304}, 32, true, false, {4, 3, 2, 1}},
        {"32-bit float big-endian", {0x3F800000}, 32, false, true, {0x3F, 0x80, 0, 0}},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.what);
        juce::MemoryBlock written;
        Q38RawAudioFormat format;
        // On success the writer owns the new stream and deletes it together with itself.
        std::unique_ptr<juce::AudioFormatWriter> writer(format.createWriterForFloat(
            new juce::MemoryOutputStream(written, false), 44100, 1, k.bits, {}, 0, k.floating));
        ASSERT_NE(writer, nullptr);
        // The factory call has no argument for byte order, so it is set on the writer, and this
        // has to happen before the first write. The cast to a reference throws if the format
        // returned another kind of writer.
        dynamic_cast<Q38RawAudioFormatWriter &>(*writer).littleendian = k.little;
        const int *channels[] = {k.values.data()};
        ASSERT_TRUE(writer->write(channels, static_cast<int>(k.values.size())));
        // The writer is destroyed before the block is examined, because the memory stream trims
        // the block to the bytes actually written only when it is flushed or destroyed.
        writer.reset();
        EXPECT_EQ(SoundBytes(static_cast<const unsigned char *>(written.getData()),
                             static_cast<const unsigned char *>(written.getData()) + written.getSize()),
                  k.expected);
    }
}

TEST(RawFormat, TheFloatWriterRefusesOddDepthsAndAMissingStream)
{
    Q38RawAudioFormat format;
    juce::MemoryBlock written;
    auto *stream = new juce::MemoryOutputStream(written, false);
    EXPECT_EQ(format.createWriterForFloat(stream, 44100, 1, 12, {}, 0, false), nullptr);
    // A refused request leaves the stream with the caller, so the test deletes it; had the format
    // deleted it too, this would be a double free.
    delete stream;
    EXPECT_EQ(format.createWriterForFloat(nullptr, 44100, 1, 16, {}, 0, false), nullptr);
    EXPECT_EQ(format.getFormatName(), "Q38 Raw file");
    EXPECT_EQ(format.getFileExtensions(), (juce::StringArray{".data", ".raw"}));
    EXPECT_FALSE(vorl::audiomidi::can_loop_record(format));
}

class RawFiles : public vorl::test::SoundFileTest {
protected:
    long open_raw(t_jsoundfile *x, const std::string &name, t_jsoundfile_rwraw_data &d)
    {
        return static_cast<long>(call(x, "openraw", sound_word(path_), const_cast<char *>(name.c_str()), &d));
    }
};

TEST_F(RawFiles, DataNoOtherFormatTakesOpensAsOneChannelOf32BitBigEndianIntegers)
{
    // The text begins with no signature the other formats look for, so the search through the
    // registered formats ends at the raw one.
    const std::string junk = "no audio format starts like this, so the raw format takes it";
    std::unique_ptr<juce::AudioFormatReader> reader(vorl::audiomidi::sound_formats().createReaderFor(
        std::make_unique<juce::MemoryInputStream>(junk.data(), junk.size(), false)));
    ASSERT_NE(reader, nullptr);
    EXPECT_EQ(reader->getFormatName(), "Q38 Raw file");
    EXPECT_EQ(reader->numChannels, 1u);
    EXPECT_EQ(reader->bitsPerSample, 32u);
    // With no header to read, these values are the raw format's own defaults.
    EXPECT_EQ(reader->sampleRate, 44100);
    EXPECT_FALSE(reader->usesFloatingPointData);
    EXPECT_FALSE(dynamic_cast<Q38RawAudioFormatReader &>(*reader).littleendian);
}

TEST_F(RawFiles, TheLengthComesFromTheDataSizeOffsetChannelsAndLimit)
{
    write_bytes("thousand.raw", SoundBytes(1000, 0));
    struct Case {
        uint32_t channels;
        const char *type;
        int64_t limit, offset;
        long answer;
        long frames;
    };
    // The length is the bytes after the offset divided by the frame size, rounded down: (1000 -
    // 40) / (2 * 2) = 240, and 999 / 3 = 333. A nonzero limit caps it, here 240 to 100. An offset
    // past the end still opens, with no frames, while 0 or 1025 channels are refused.
    const std::vector<Case> cases = {
        {2, "int16", 0, 40, 0, 240},    {2, "int16", 100, 40, 0, 100}, {1, "int24", 0, 1, 0, 333},
        {1, "float32", 0, 0, 0, 250},   {1, "int16", 0, 2000, 0, 0},   {0, "int16", 0, 0, -1, 0},
        {1025, "int16", 0, 0, -1, 0},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(std::to_string(k.channels) + " " + k.type + " offset " + std::to_string(k.offset));
        t_jsoundfile *x = make();
        // The fifth value is the frame limit when opening, where 0 means no limit, and the sixth
        // is the byte offset at which the samples begin.
        t_jsoundfile_rwraw_data d{44100, k.channels, gensym(k.type), 0, k.limit, k.offset, nullptr};
        EXPECT_EQ(open_raw(x, "thousand.raw", d), k.answer);
        EXPECT_EQ(call(x, "getlength"), k.frames);
        // A refused open leaves no file whose format could be asked for.
        if (k.answer == 0) {
            EXPECT_EQ(call(x, "getformat"), vorl::test::sound_type("DATA"));
        }
    }
}

TEST_F(RawFiles, RawFilesWeWriteAreWhatSoxReadsAndWhatWeReadBack)
{
    std::vector<float> samples;
    // The values run from -0.5 to 31/64 in steps of 1/64, which is 512 steps of 1/32768. Even 16
    // bits hold them exactly, so the comparisons below need no tolerance.
    for (int i = 0; i < 64; ++i)
        samples.push_back(static_cast<float>(i - 32) / 64.0f);
    struct Case {
        const char *type;
        char little;
        std::vector<std::string> sox;
    };
    // The sox arguments repeat the rate, channels, encoding, depth and byte order that a header
    // would otherwise supply; they must agree with the descriptor built from the same case.
    const std::vector<Case> cases = {
        {"int16", 1, {"-t", "raw", "-r", "48000", "-c", "2", "-e", "signed", "-b", "16", "-L"}},
        {"int24", 0, {"-t", "raw", "-r", "48000", "-c", "2", "-e", "signed", "-b", "24", "-B"}},
        {"float32", 0, {"-t", "raw", "-r", "48000", "-c", "2", "-e", "floating-point", "-b", "32", "-B"}},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.type);
        t_jsoundfile *x = make();
        // When writing, the fifth value counts samples over all channels, so 64 here makes 32
        // stereo frames.
        t_jsoundfile_rwraw_data d{48000, 2, gensym(k.type), k.little, static_cast<int64_t>(samples.size()), 0,
                                  samples.data()};
        const std::string name = std::string(k.type) + ".raw";
        ASSERT_EQ(call(x, "writeraw", sound_word(path_), const_cast<char *>(name.c_str()), &d), 0);
        // The fourth character tells the types apart: '1' in int16 gives 2 bytes, '2' in int24
        // gives 3, and the 'a' of float32 falls through to 4.
        EXPECT_EQ(std::filesystem::file_size(at(name)), samples.size() * (k.type[3] == '1' ? 2 : k.type[3] == '2' ? 3 : 4));
        EXPECT_EQ(sox_floats(name, k.sox), samples);
        // The same descriptor is used for reading, so the count is cleared to open the file
        // without a limit.
        d.count = 0;
        ASSERT_EQ(open_raw(x, name, d), 0);
        EXPECT_EQ(call(x, "getlength"), 32);
        EXPECT_EQ(read_floats(x, 0, 32, 2), samples);
    }
}

}  // namespace
