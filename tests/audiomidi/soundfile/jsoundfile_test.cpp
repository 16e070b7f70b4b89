// The audio file object as the audio engine drives it: files that sox writes read back sample for
// sample, files we write read by sox with our rate, channels and frames, AIFF loops and markers, the WAV
// "clm " text, channel mixing and repetition, quantizing and dither, chunked writes, the formats it can
// write, asynchronous requests, and files it cannot open.
#include <algorithm>
#include <cmath>
#include <set>

#include "audiomidi/soundfile/sample_quantizer.h"
#include "soundfile_fixture.h"
#include "vorl/asyncfile.h"
#include "vorl/attribute.h"
#include "vorl/sndfile.h"
#include "vorl/sysmem.h"

namespace {

using vorl::audiomidi::SampleQuantizer;
using vorl::audiomidi::write_chunk_frames;
using vorl::test::sound_type;
using vorl::test::sound_word;
using vorl::test::SoundBytes;

// Appends the low n bytes of v, highest first: 100 in 4 bytes becomes 0, 0, 0, 100. n must be at
// most 4, since a shift by 32 bits or more is undefined.
void append_be(SoundBytes &b, uint32_t v, int n)
{
    for (int i = n - 1; i >= 0; --i)
        b.push_back(static_cast<unsigned char>(v >> (8 * i)));
}
// The same with the lowest byte first: 44,100 in 4 bytes becomes 0x44, 0xAC, 0, 0.
void append_le(SoundBytes &b, uint32_t v, int n)
{
    for (int i = 0; i < n; ++i)
        b.push_back(static_cast<unsigned char>(v >> (8 * i)));
}
// Adds neither a length nor an ending zero; a caller that needs a length byte pushes it first.
void append_chars(SoundBytes &b, const std::string &t) { b.insert(b.end(), t.begin(), t.end()); }
// The id must have exactly four characters. The size written is that of the data without its
// padding: 3 bytes of data give a size of 3, yet 4 bytes follow, because the next chunk must begin
// at an even position.
void append_chunk(SoundBytes &b, const char *id, const SoundBytes &data, bool big)
{
    append_chars(b, id);
    big ? append_be(b, static_cast<uint32_t>(data.size()), 4) : append_le(b, static_cast<uint32_t>(data.size()), 4);
    b.insert(b.end(), data.begin(), data.end());
    if (data.size() & 1)
        b.push_back(0);
}

// A mono 16-bit AIFF file of 100 frames at 44,100 Hz with two markers and a sustain loop between them.
SoundBytes aiff_with_loops()
{
    // The common chunk in the order AIFF lays down: channels, frames, bits, then the rate.
    SoundBytes comm;
    append_be(comm, 1, 2);
    append_be(comm, 100, 4);
    append_be(comm, 16, 2);
    // The exponent 0x400E less the bias of 16,383 is 15, and the top 16 bits of the mantissa are
    // 0xAC44, which is 44,100, so 2 to the 15th puts the point right after them.
    for (int v : {0x40, 0x0E, 0xAC, 0x44, 0, 0, 0, 0, 0, 0})  // 44,100 as an 80-bit extended number
        comm.push_back(static_cast<unsigned char>(v));
    SoundBytes mark;
    // The number of markers comes first. Each marker is then an identifier in 2 bytes, a frame
    // position in 4 and a name behind its length byte.
    append_be(mark, 2, 2);
    append_be(mark, 1, 2);
    append_be(mark, 10, 4);
    mark.push_back(3);
    append_chars(mark, "beg");  // count and name: 4 bytes, even
    append_be(mark, 2, 2);
    append_be(mark, 90, 4);
    mark.push_back(4);
    append_chars(mark, "end1");
    mark.push_back(0);  // padded to even
    // Base note 60, detune 0xFB, keys 0 to 127, velocities 1 to 127 and a gain of 0xFFFD, which is
    // -3. The sustain loop has mode 1 and runs from marker 1 to marker 2; the release loop is all
    // zero. Loops name identifiers from the marker chunk, so the two must be changed together.
    const SoundBytes inst = {60, 0xFB, 0, 127, 1, 127, 0xFF, 0xFD, 0, 1, 0, 1, 0, 2, 0, 0, 0, 0, 0, 0};
    // Eight zero bytes for the offset and block size that stand before the samples.
    SoundBytes ssnd(8, 0);
    // Frame i holds 100 times i, at most 9,900, so a value read back tells which frame it came
    // from.
    for (int i = 0; i < 100; ++i)
        append_be(ssnd, static_cast<uint32_t>(i * 100), 2);
    SoundBytes body;
    append_chars(body, "AIFF");
    append_chunk(body, "COMM", comm, true);
    append_chunk(body, "MARK", mark, true);
    append_chunk(body, "INST", inst, true);
    append_chunk(body, "SSND", ssnd, true);
    SoundBytes file;
    // The outer chunk's size counts the form type "AIFF" as well, which is why that goes into the
    // body.
    append_chunk(file, "FORM", body, true);
    return file;
}

// A mono 16-bit WAV file of 4 frames, with a "clm " chunk of that text when it is not empty.
SoundBytes wav_with_text(const std::string &text)
{
    SoundBytes fmt;
    // Format 1, plain PCM, and one channel.
    for (uint32_t v : {1u, 1u})
        append_le(fmt, v, 2);
    append_le(fmt, 44100, 4);
    // Bytes per second: 44,100 frames of 2 bytes each. The two fields after it are the 2 bytes of
    // a frame and the 16 bits of a sample.
    append_le(fmt, 88200, 4);
    append_le(fmt, 2, 2);
    append_le(fmt, 16, 2);
    SoundBytes body;
    append_chars(body, "WAVE");
    append_chunk(body, "fmt ", fmt, false);
    if (!text.empty())
        append_chunk(body, "clm ", SoundBytes(text.begin(), text.end()), false);
    // Eight zero bytes are the 4 frames. This chunk comes after the text, so a reader has to pass
    // the text to reach the samples.
    append_chunk(body, "data", SoundBytes(8, 0), false);
    SoundBytes file;
    append_chunk(file, "RIFF", body, false);
    return file;
}

// Interleaved test samples that every depth keeps exactly: multiples of 1/256 in [-1, 1).
std::vector<float> exact_samples(int frames, int channels)
{
    std::vector<float> s;
    // 37 shares no factor with 512, so the values run through all 512 multiples before they
    // repeat. They start at -1 and then -219/256, and neighbours differ enough that swapped
    // channels or shifted frames would show.
    for (int i = 0; i < frames * channels; ++i)
        s.push_back(static_cast<float>((i * 37) % 512 - 256) / 256.0f);
    return s;
}

// Whether integer samples of that depth hold the floats written to within one step: full scale is
// 2,147,483,647, one short of the depth's power of two, so positive values can come back one step lower.
bool within_a_step(const float *read, const float *written, size_t count, long bits)
{
    // One step is 2 to the power of 1 less the bits: 1/32768 for 16 bits. Bits of 0 ask for exact
    // equality.
    const double step = bits == 0 ? 0 : std::ldexp(1.0, 1 - static_cast<int>(bits));
    for (size_t i = 0; i < count; ++i)
        if (std::abs(double(read[i]) - double(written[i])) > step)
            return false;
    return true;
}

// Gives the shared fixture a short suite name for this file.
class SoundFile : public vorl::test::SoundFileTest {};

TEST_F(SoundFile, AiffLoopsNameMarkersWhosePositionsTheMarkerSearchGives)
{
    t_jsoundfile *x = make();
    write_bytes("loops.aif", aiff_with_loops());
    sox({"-n", "-r", "44100", "-b", "16", at("first.wav"), "synth", "0.01", "sine", "440"});
    // The WAV file is opened first on the same object, so the loop values below must come from the
    // AIFF file opened over it.
    ASSERT_EQ(open(x, "first.wav"), 0);
    EXPECT_EQ(call(x, "getsustainloopstart"), 0) << "a WAV file has no instrument data";
    ASSERT_EQ(open(x, "loops.aif"), 0);
    EXPECT_EQ(call(x, "getformat"), sound_type("AIFF"));
    EXPECT_EQ(call(x, "getlength"), 100);
    struct Case {
        const char *method;
        intptr_t value;
    };
    // The detune byte 0xFB is given unsigned, as 251 and not -5, while the gain keeps its sign and
    // is -3.
    for (const Case &k : {Case{"getsustainloopmode", 1}, Case{"getsustainloopstart", 1}, Case{"getsustainloopend", 2},
                          Case{"getreleaseloopmode", 0}, Case{"getbasepitch", 60}, Case{"getdetune", 251},
                          Case{"getlowpitch", 0}, Case{"gethighpitch", 127}, Case{"getlowvelocity", 1},
                          Case{"gethighvelocity", 127}, Case{"getgain", -3}}) {
        SCOPED_TRACE(k.method);
        EXPECT_EQ(call(x, k.method), k.value);
    }
    // The loop methods give marker identifiers, here 1 and 2, and not frames; the marker search
    // turns an identifier into its frame, 10 or 90.
    const intptr_t start = call(x, "getsustainloopstart");
    const intptr_t end = call(x, "getsustainloopend");
    EXPECT_EQ(call(x, "searchmarkers", sound_word(start)), 10);
    EXPECT_EQ(call(x, "searchmarkers", sound_word(end)), 90);
    EXPECT_EQ(call(x, "searchmarkers", sound_word(7)), 0) << "no marker has that identifier";
    // Frame 10 was written as 1,000, and 16-bit samples are scaled by 32,768.
    EXPECT_EQ(read_floats(x, 10, 1, 1)[0], 1000.0f / 32768.0f);
}

TEST_F(SoundFile, AWavFileGivesItsClmTextAsANewBlock)
{
    t_jsoundfile *x = make();
    write_bytes("text.wav", wav_with_text("loop 0 4 # notes"));
    write_bytes("plain.wav", wav_with_text(""));
    char *text = nullptr;
    EXPECT_EQ(call(x, "getclmstring", &text), -1) << "nothing open";
    ASSERT_EQ(open(x, "text.wav"), 0);
    ASSERT_EQ(call(x, "getclmstring", &text), 0);
    EXPECT_STREQ(text, "loop 0 4 # notes");
    // The text is a new block that the caller frees. The pointer still holds the old address when
    // the next call is made, so the null expected below must have been written by that call.
    sysmem_freeptr(text);
    ASSERT_EQ(open(x, "plain.wav"), 0);
    // A file without the chunk gives -1, the same answer as an object with nothing open.
    EXPECT_EQ(call(x, "getclmstring", &text), -1);
    EXPECT_EQ(text, nullptr);
}

TEST_F(SoundFile, FilesSoxWritesReadBackSampleForSample)
{
    struct Case {
        const char *name;
        std::vector<std::string> format;
        long channels;
    };
    // Covers integer and floating-point samples, one to three channels and both spellings of the
    // AIFF extension.
    const std::vector<Case> cases = {
        {"s16.wav", {"-b", "16"}, 2},           {"s24.wav", {"-b", "24"}, 2},
        {"u8.wav", {"-b", "8"}, 1},             {"f32.wav", {"-e", "floating-point", "-b", "32"}, 2},
        {"s16.aiff", {"-b", "16"}, 3},          {"s24.aif", {"-b", "24"}, 1},
        {"s16.flac", {"-b", "16"}, 2},          {"s24.flac", {"-b", "24"}, 1},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.name);
        std::vector<std::string> args = {"-n", "-r", "32000", "-c", std::to_string(k.channels)};
        args.insert(args.end(), k.format.begin(), k.format.end());
        for (const char *a : {"synth", "0.05", "sine", "300", "sine", "500", "sine", "700", "gain", "-3"})
            args.push_back(a);
        // The file name must stand after the format options and before "synth", because sox takes
        // what follows the output file as effects. Five arguments come before the options, so with
        // "-b 16" the name goes in at index 7.
        args.insert(args.begin() + 5 + static_cast<long>(k.format.size()), at(k.name));
        sox(args);
        // A new object for each file, so nothing of the one before can show in the answers.
        t_jsoundfile *x = make();
        ASSERT_EQ(open(x, k.name), 0);
        EXPECT_EQ(call(x, "getsr"), 32000);
        EXPECT_EQ(call(x, "getchannelcount"), k.channels);
        const std::vector<float> expected = sox_floats(k.name);
        // 0.05 seconds at 32,000 Hz are 1,600 frames.
        ASSERT_EQ(expected.size(), 1600u * static_cast<size_t>(k.channels));
        EXPECT_EQ(call(x, "getlength"), 1600);
        // Compared without a tolerance: our reader and sox must give identical floats.
        EXPECT_EQ(read_floats(x, 0, 1600, k.channels), expected);
    }
}

TEST_F(SoundFile, OneChannelOfSeveralIsTheirMeanAndMoreChannelsRepeatTheLast)
{
    sox({"-n", "-r", "44100", "-c", "2", "-b", "16", at("stereo.wav"), "synth", "0.01", "sine", "440", "sine", "660"});
    t_jsoundfile *x = make();
    ASSERT_EQ(open(x, "stereo.wav"), 0);
    // 0.01 seconds at 44,100 Hz are 441 frames, so all three readings cover the whole file.
    const std::vector<float> both = read_floats(x, 0, 441, 2);
    const std::vector<float> mixed = read_floats(x, 0, 441, 1);
    const std::vector<float> four = read_floats(x, 0, 441, 4);
    for (size_t i = 0; i < 441; ++i) {
        const float left = both[2 * i], right = both[2 * i + 1];
        // The sum and the halving are done in double and rounded to float once. A mean taken in
        // float could differ in its last bit and fail this exact comparison.
        EXPECT_EQ(mixed[i], static_cast<float>((double(left) + double(right)) / 2)) << i;
        EXPECT_EQ(four[4 * i], left) << i;
        EXPECT_EQ(four[4 * i + 1], right) << i;
        // Channels 2 and 3 have no counterpart in the file and repeat the right one, the last the
        // file has.
        EXPECT_EQ(four[4 * i + 2], right) << i;
        EXPECT_EQ(four[4 * i + 3], right) << i;
    }
}

TEST_F(SoundFile, AReadOfThousandsOfFramesFromWithinIsWhatSoxReadsThenZerosPastTheEnd)
{
    sox({"-n", "-r", "44100", "-c", "2", "-b", "16", at("long.wav"), "synth", "0.25", "sine", "440", "sine", "660"});
    const std::vector<float> decoded = sox_floats("long.wav");
    // 0.25 seconds at 44,100 Hz are 11,025 frames.
    ASSERT_EQ(decoded.size(), 2u * 11025);
    t_jsoundfile *x = make();
    ASSERT_EQ(open(x, "long.wav"), 0);
    // From frame 3,001 the file holds 8,024 more, so a read of 10,000 frames runs 1,976 past the
    // end.
    constexpr size_t kFirst = 3001, kFrames = 10000, kHeld = 11025 - kFirst;
    // Filled with zeros first, so the frames past the end are expected as silence without further
    // work.
    std::vector<float> both(2 * kFrames, 0.0f), mixed(kFrames, 0.0f);
    for (size_t i = 0; i < kHeld; ++i) {
        both[2 * i] = decoded[2 * (kFirst + i)];
        both[2 * i + 1] = decoded[2 * (kFirst + i) + 1];
        mixed[i] = static_cast<float>((double(both[2 * i]) + double(both[2 * i + 1])) / 2);
    }
    // The same stretch is read twice, as stereo and mixed to one channel, so the second read must
    // find its own start again.
    EXPECT_EQ(read_floats(x, kFirst, kFrames, 2), both);
    EXPECT_EQ(read_floats(x, kFirst, kFrames, 1), mixed);
}

TEST_F(SoundFile, EveryFileWeWriteIsWhatSoxReadsWithOurRateChannelsAndFrames)
{
    struct Case {
        const char *name, *type;
        long bits;
        bool floating;
        const char *soxbits, *encoding;
    };
    // At 32 bits a WAV file is floating point even though floating is not asked for, while a
    // 32-bit AIFF file stays integer unless it is. 8-bit WAV samples are unsigned.
    const std::vector<Case> cases = {
        {"w16.wav", "WAVE", 16, false, "16", "Signed Integer PCM"},
        {"w24.wav", "WAVE", 24, false, "24", "Signed Integer PCM"},
        {"w32f.wav", "WAVE", 32, false, "32", "Floating Point PCM"},
        {"w8.wav", "WAVE", 8, false, "8", "Unsigned Integer PCM"},
        {"a16.aif", "AIFF", 16, false, "16", "Signed Integer PCM"},
        {"a24.aif", "AIFF", 24, false, "24", "Signed Integer PCM"},
        {"a32.aif", "AIFF", 32, false, "32", "Signed Integer PCM"},
        {"af.aif", "AIFF", 32, true, "32", "Floating Point PCM"},
        {"f16.flac", "FLAC", 16, false, "16", "FLAC"},
        {"f24.flac", "FLAC", 24, false, "24", "FLAC"},
    };
    // Three channels, so that a layout fixed for mono or stereo would show.
    const std::vector<float> samples = exact_samples(777, 3);
    for (const Case &k : cases) {
        SCOPED_TRACE(k.name);
        t_jsoundfile *x = make();
        ASSERT_EQ(write_floats(x, k.name, sound_type(k.type), samples, 3, k.bits, k.floating, 48000), 0);
        // Checked before sox looks at the file, since its frame count is reliable only once the
        // file is finished.
        EXPECT_EQ(call(x, "writestatus"), 0) << "the file is finished";
        EXPECT_EQ(soxi(k.name, "-r"), "48000");
        EXPECT_EQ(soxi(k.name, "-c"), "3");
        EXPECT_EQ(soxi(k.name, "-s"), "777");
        EXPECT_EQ(soxi(k.name, "-b"), k.soxbits);
        EXPECT_EQ(soxi(k.name, "-e"), k.encoding);
        const std::vector<float> read = sox_floats(k.name);
        ASSERT_EQ(read.size(), samples.size());
        // Floating-point and 32-bit files must match exactly. A 32-bit integer is finer than a
        // float's 24 significant bits, so the missing unit of full scale rounds away: 255/256 is
        // stored as 2,139,095,039, which as a float is 2,139,095,040, again 255/256. The other
        // depths may be one step off.
        EXPECT_TRUE(within_a_step(read.data(), samples.data(), samples.size(), k.floating || k.bits == 32 ? 0 : k.bits));
        // Opened on the object that wrote it, which must change from writing to reading; what it
        // reads is compared with what sox read and not with the samples written.
        ASSERT_EQ(open(x, k.name), 0);
        EXPECT_EQ(read_floats(x, 0, 777, 3), read);
    }
}

TEST_F(SoundFile, QuantizingRoundsToTheNearestOrDownAndClampsAtFullScale)
{
    // Quantization 0 rounds to the nearest and takes ties to the even number; 1 rounds down.
    struct Case {
        double value;
        int64_t quantization;
        int32_t expected;
    };
    // Values beyond full scale stop at 2,147,483,647 on either side, so -1 gives -2,147,483,647
    // and the lowest 32-bit number does not occur. The small values are ties: 2.5 goes to 2 and
    // 3.5 to 4.
    for (const Case &k : std::vector<Case>{{1.0, 0, 2147483647},
                                           {2.0, 0, 2147483647},
                                           {-1.0, 0, -2147483647},
                                           {-3.0, 1, -2147483647},
                                           {0.5, 0, 1073741824},  // 1,073,741,823.5 to even
                                           {0.5, 1, 1073741823},
                                           {-0.5, 0, -1073741824},  // -1,073,741,823.5 to even
                                           {2.5 / 2147483647.0, 0, 2},
                                           {3.5 / 2147483647.0, 0, 4},
                                           {-2.5 / 2147483647.0, 0, -2},
                                           {0.0, 0, 0}}) {
        SCOPED_TRACE(std::to_string(k.value) + " quantization " + std::to_string(k.quantization));
        EXPECT_EQ(SampleQuantizer::quantize(k.value, k.quantization), k.expected);
    }
}

TEST_F(SoundFile, DitherStaysWithinItsStepsAndDiffersFromCallToCall)
{
    // Silence, so that what comes out is the dither alone.
    const std::vector<float> zeros(20000, 0.0f);
    std::vector<int32_t> first(zeros.size()), second(zeros.size());
    SampleQuantizer(16, 1, 0).convert(zeros.data(), 1, first.data(), static_cast<int64_t>(zeros.size()));
    SampleQuantizer(16, 1, 0).convert(zeros.data(), 1, second.data(), static_cast<int64_t>(zeros.size()));
    // One 16-bit step is 65,536 in these 32-bit numbers, so the bounds lie half a step below zero
    // and one and a half steps above it.
    for (int32_t v : first) {
        EXPECT_GT(v, -32768);
        EXPECT_LT(v, 98304);
    }
    EXPECT_NE(first, second) << "every call seeds afresh";
    // More than a thousand different values show that the dither is much finer than a 16-bit step
    // and not a choice between a few levels.
    EXPECT_GT(std::set<int32_t>(first.begin(), first.end()).size(), 1000u);

    // Through a file: 16-bit samples of dithered silence are -1, 0 or 1 steps, not all the same.
    t_jsoundfile *x = make();
    // Set before the writing starts, so that the whole file is written with it.
    object_attr_setlong(x, gensym("dither"), 1);
    ASSERT_EQ(write_floats(x, "dithered.wav", sound_type("WAVE"), zeros, 1, 16), 0);
    const std::vector<float> read = sox_floats("dithered.wav");
    ASSERT_EQ(read.size(), zeros.size());
    std::set<float> values(read.begin(), read.end());
    // Without dither the silence would give the single value 0.
    EXPECT_GT(values.size(), 1u);
    for (float v : values)
        EXPECT_TRUE(v == 0 || v == 1.0f / 32768 || v == -1.0f / 32768) << v;
}

TEST_F(SoundFile, LongWritesGoInChunksOfAtMost16MiBOfFileData)
{
    EXPECT_EQ(write_chunk_frames(10, 16, 2), 10) << "10 frames of FLAC: one chunk";
    // The arguments are frames, bits and channels. A frame of 8 channels at 24 bits is 24 bytes,
    // and 16,777,216 divided by 24, rounded down, is 699,050 frames.
    EXPECT_EQ(write_chunk_frames(1000000, 24, 8), 699050);
    // With 0 bits the count is not cut, and the million frames stay one chunk.
    EXPECT_EQ(write_chunk_frames(1000000, 0, 8), 1000000);
    t_jsoundfile *x = make();
    // A write much shorter than a chunk must also keep its exact length in the file.
    ASSERT_EQ(write_floats(x, "ten.flac", sound_type("FLAC"), exact_samples(10, 2), 2, 16), 0);
    EXPECT_EQ(soxi("ten.flac", "-s"), "10");

    // 24,000,000 bytes of file data, so two chunks: one of 699,050 frames and one of 300,950.
    const std::vector<float> samples = exact_samples(1000000, 8);
    ASSERT_EQ(write_floats(x, "million.wav", sound_type("WAVE"), samples, 8, 24), 0);
    EXPECT_EQ(soxi("million.wav", "-s"), "1000000");
    EXPECT_EQ(soxi("million.wav", "-c"), "8");
    ASSERT_EQ(open(x, "million.wav"), 0);
    const std::vector<float> across = read_floats(x, 699049, 2, 8);  // the last frame of a chunk, the next
    // The two frames have 8 samples each, hence 16. A frame lost or doubled where the chunks meet
    // would shift the second one.
    EXPECT_TRUE(within_a_step(across.data(), samples.data() + 699049 * 8, 16, 24));
    const std::vector<float> last = read_floats(x, 999999, 1, 8);
    // The very last frame shows that the shorter second chunk was written to its end.
    EXPECT_TRUE(within_a_step(last.data(), samples.data() + samples.size() - 8, 8, 24));
}

TEST_F(SoundFile, ZeroBitsWrite24BitSamplesAndFormatsWithoutATypeAreRefused)
{
    t_jsoundfile *x = make();
    ASSERT_EQ(write_floats(x, "deep.wav", sound_type("WAVE"), exact_samples(5, 1), 1, 0), 0);
    EXPECT_EQ(soxi("deep.wav", "-b"), "24");
    // The result is not checked because no such file exists; the call is there to give the object
    // its file name, so that the refusal below comes from the type and not from a missing name.
    open(x, "nowhere.xyz");
    call(x, "format", sound_word(sound_type("XYZ ")));
    EXPECT_EQ(call(x, "preparetowrite", sound_word(1), sound_word(16), sound_word(0)), -1);
    // A refused start leaves the same status as a finished file, so the status alone does not tell
    // that the start failed.
    EXPECT_EQ(call(x, "writestatus"), 0);
    t_jsoundfile *unnamed = make();
    EXPECT_EQ(call(unnamed, "preparetowrite", sound_word(1), sound_word(16), sound_word(0)), -1) << "no file named";
}

TEST_F(SoundFile, TheWritableTypesNeverListMp3OrCoreFormats)
{
    t_jsoundfile *x = make();
    uint32_t *types = nullptr;
    symbol **names = nullptr;
    long count = 0;
    char allocated = 0;
    call(x, "getwriteabletypes", &types, &names, &count, &allocated);
    // A 1 says that both arrays were allocated for the caller, who has to free them, as the end of
    // this test does.
    EXPECT_EQ(allocated, 1);
    std::vector<std::pair<uint32_t, std::string>> listed;
    for (long i = 0; i < count; ++i)
        listed.emplace_back(types[i], names[i]->name);
    // Compared as one ordered list, so a new type, a changed extension or another order fails
    // here. The pairs tie each type to the extension at the same index.
    EXPECT_EQ(listed, (std::vector<std::pair<uint32_t, std::string>>{{sound_type("WAVE"), ".wav"},
                                                                       {sound_type("AIFF"), ".aiff"},
                                                                       {sound_type("FLAC"), ".flac"},
                                                                       {sound_type("OggS"), ".ogg"},
                                                                       {sound_type("DATA"), ".data"}}));
    for (const auto &[type, name] : listed) {
        EXPECT_EQ(juce::String(name).containsIgnoreCase("mp3"), false);
        EXPECT_EQ(juce::String(name).containsIgnoreCase("core"), false);
    }
    // Frees the two arrays but not the names, which are symbols.
    sysmem_freeptr(types);
    sysmem_freeptr(names);
}

TEST_F(SoundFile, AsynchronousRequestsReadAndWriteOnTheFileThreadAndRewindToRecordLoops)
{
    sox({"-n", "-r", "44100", "-c", "2", "-b", "16", at("source.wav"), "synth", "0.01", "sine", "440", "sine", "660"});
    t_jsoundfile *reader = make();
    ASSERT_EQ(open(reader, "source.wav"), 0);
    // Room for 100 frames of 2 channels; the channel count travels in userdata2.
    std::vector<float> buffer(100 * 2);
    _asyncfile_params p{};
    // Waiting makes the call return after the request is done, so the result, the count and the
    // buffer can be read at once without a callback.
    p.flags = ASYNCFILE_FLAG_WAIT;
    p.target = &reader->ob;
    p.method = gensym("readcallback");
    p.buffer = buffer.data();
    p.position = 50;
    p.requestcount = 100;
    p.userdata2 = sound_word(2);
    // A value that the request would not give, so that the 0 below proves it was written.
    p.result = -7;
    ASSERT_EQ(asyncfile_object_method(&p), 0);
    EXPECT_EQ(p.result, 0);
    EXPECT_EQ(p.donecount, 100);
    // The request must give what a direct read at frame 50 gives, so both ways of reading agree on
    // position and layout.
    EXPECT_EQ(buffer, read_floats(reader, 50, 100, 2));

    t_jsoundfile *writer = make();
    // The file does not exist yet, so this names it for the writing and the result is left
    // unchecked.
    open(writer, "loop.wav");
    call(writer, "format", sound_word(sound_type("WAVE")));
    set_rate(writer, 44100);
    ASSERT_EQ(call(writer, "preparetowrite", sound_word(1), sound_word(16), sound_word(0)), 0);
    EXPECT_EQ(call(writer, "writeformatcanloop"), 1);
    // Both values fall on whole 16-bit steps, 8,192 and -16,384, so they can be compared exactly
    // after the round trip.
    const std::vector<float> first(100, 0.25f), again(40, -0.5f);
    // Clears the fields left from the reading, so that its position and its userdata are not
    // carried into the writing.
    p = {};
    p.flags = ASYNCFILE_FLAG_WAIT;
    p.target = &writer->ob;
    p.method = gensym("writecallback");
    p.userdata2 = sound_word(1);
    // The record has one buffer pointer for both directions, hence the cast; a write request takes
    // its samples from it.
    p.buffer = const_cast<float *>(first.data());
    p.requestcount = 100;
    ASSERT_EQ(asyncfile_object_method(&p), 0);
    p.buffer = const_cast<float *>(again.data());
    p.requestcount = 40;
    p.userdata3 = sound_word(1);  // the loop starts over
    ASSERT_EQ(asyncfile_object_method(&p), 0);
    EXPECT_EQ(p.result, 0);
    // Must come before soxi and sox look at the file, since the frame count is settled only when
    // the writing is finished.
    EXPECT_EQ(call(writer, "finishwriting"), 0);
    EXPECT_EQ(soxi("loop.wav", "-s"), "100") << "the longest length stays";
    const std::vector<float> read = sox_floats("loop.wav");
    ASSERT_EQ(read.size(), 100u);
    // The 40 frames of the second pass replaced the first 40 of the first pass, and the samples
    // from frame 40 to 99 are still those of the first.
    EXPECT_EQ(read[0], -0.5f);
    EXPECT_EQ(read[39], -0.5f);
    EXPECT_EQ(read[40], 0.25f);
    EXPECT_EQ(read[99], 0.25f);
}

TEST_F(SoundFile, FilesThatCannotBeOpenedLeaveTheObjectClosedAndTheRecordAlone)
{
    // A WAV file that breaks off after 7 bytes, before its size field is complete. With the empty
    // and the missing file it covers three ways for an opening to fail.
    write_bytes("junk.wav", SoundBytes{'R', 'I', 'F', 'F', 1, 2, 3});
    write_bytes("empty.aif", SoundBytes{});
    t_jsoundfile *x = make();
    for (const char *name : {"junk.wav", "empty.aif", "missing.wav"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(open(x, name), -1);
        // The same object is used for all three names, and after each failure it must answer as
        // one with nothing open.
        EXPECT_EQ(call(x, "getlength"), 0);
        EXPECT_EQ(call(x, "getchannelcount"), 0);
        t_sndfile_info info{};
        // A mark no file here would give; it must survive, because a failed call leaves the
        // caller's record untouched.
        info.channels = 99;
        EXPECT_EQ(sndfile_info(name, path_, sound_type("WAVE"), &info), -1);
        EXPECT_EQ(info.channels, 99);
    }
    EXPECT_EQ(sndfile_writeheader(), -1);
}

TEST_F(SoundFile, TheInformationRecordCountsBytesOfSamplesAndFrames)
{
    sox({"-n", "-r", "22050", "-c", "3", "-b", "24", at("three.wav"), "synth", "0.1", "sine", "440"});
    t_sndfile_info info;
    // Filled with a pattern so that a field the call forgets keeps 0x5a bytes and fails its check,
    // above all the three that must be zero.
    std::memset(&info, 0x5a, sizeof info);
    // The type is passed as 0, so it has to be found from the file's name.
    ASSERT_EQ(sndfile_info("three.wav", path_, 0, &info), 0);
    EXPECT_EQ(info.type, sound_type("WAVE")) << "looked up from the name";
    EXPECT_EQ(info.samplerate, 22050);
    EXPECT_EQ(info.channels, 3);
    // 0.1 seconds at 22,050 Hz are 2,205 frames. With 3 channels of 3 bytes a frame is 9 bytes, so
    // the samples take 19,845 bytes in all.
    EXPECT_EQ(info.frames, 2205);
    EXPECT_EQ(info.bytespersample, 3);
    EXPECT_EQ(info.bytesperframe, 9);
    EXPECT_EQ(info.bytecount, 2205 * 9);
    EXPECT_EQ(info.zero2 | info.zero3 | info.zero4, 0);
    // The offsets pin the layout of the two records, so a field added, moved or resized before one
    // of these fails here.
    EXPECT_EQ(offsetof(t_sndfile_info, bytesperframe), 200u);
    EXPECT_EQ(offsetof(t_sndfile_info, zero4), 208u);
    EXPECT_EQ(offsetof(t_jsoundfile_rwraw_data, samples), 48u);
    EXPECT_EQ(offsetof(t_jsoundfile_rwraw_data, offset), 40u);
    EXPECT_EQ(offsetof(t_jsoundfile_rwraw_data, littleendian), 24u);
}

}  // namespace
