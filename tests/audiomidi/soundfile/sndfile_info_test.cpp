// Reading audio file headers: what WAV and AIFF files of several shapes report, and that files cut short
// anywhere in their header, files that are no audio and missing files give an error without harm.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "kernel/core/init.h"
#include "support/platform/scratch_folder.h"
#include "vorl/path.h"
#include "vorl/sndfile.h"

namespace {

using Bytes = std::vector<unsigned char>;

// The four characters are packed with the first in the highest byte, so 'W' (0x57) leads. The same
// packing is used for the type passed to sndfile_info and for the type it reports back.
constexpr uint32_t kWave = 0x57415645;  // "WAVE"
constexpr uint32_t kAiff = 0x41494646;  // "AIFF"

// Appends the low n bytes of v, lowest first, as WAV stores numbers: 44100 (0xAC44) over 4 bytes
// becomes 44 AC 00 00. n must not exceed 4, because a shift of 32 or more on a 32-bit value is
// undefined.
void put_le(Bytes &b, uint32_t v, int n)
{
    for (int i = 0; i < n; ++i)
        b.push_back(static_cast<unsigned char>(v >> (8 * i)));
}

// The AIFF counterpart, highest byte first: 44100 over 4 bytes becomes 00 00 AC 44. The same limit
// of 4 on n applies.
void put_be(Bytes &b, uint32_t v, int n)
{
    for (int i = n - 1; i >= 0; --i)
        b.push_back(static_cast<unsigned char>(v >> (8 * i)));
}

// The terminating null is left out, so a chunk name takes exactly its four bytes.
void put_text(Bytes &b, const char *t) { b.insert(b.end(), t, t + std::strlen(t)); }

// Builds a 44-byte header followed by silent samples. The header length matters to the cut-short
// test, which counts on 44.
Bytes wav(int channels, int rate, int bits, int frames)
{
    // Bytes in one frame over all channels: 4 for 16-bit stereo, 3 for 24-bit mono.
    const int block = channels * bits / 8;
    const uint32_t data = static_cast<uint32_t>(block * frames);
    Bytes b;
    put_text(b, "RIFF");
    // The RIFF size leaves out its own first 8 bytes, hence 44 - 8 = 36 plus the samples: 436 for
    // 100 frames of 16-bit stereo.
    put_le(b, 36 + data, 4);
    put_text(b, "WAVEfmt ");
    // 16 is the length of the format fields that follow, and the 1 after it marks plain PCM.
    put_le(b, 16, 4);
    put_le(b, 1, 2);
    put_le(b, static_cast<uint32_t>(channels), 2);
    put_le(b, static_cast<uint32_t>(rate), 4);
    put_le(b, static_cast<uint32_t>(rate * block), 4);
    put_le(b, static_cast<uint32_t>(block), 2);
    put_le(b, static_cast<uint32_t>(bits), 2);
    put_text(b, "data");
    put_le(b, data, 4);
    b.resize(b.size() + data, 0);
    return b;
}

// The sample rate as the 80-bit extended number AIFF keeps it in (whole numbers only).
void put_extended(Bytes &b, uint32_t rate)
{
    // Starts at 31, the weight of the top bit of a 32-bit mantissa, and drops by one for each
    // shift that brings the highest set bit up there. 44100 needs 16 shifts, which gives exponent
    // 15 and mantissa 0xAC440000. The rate must not be 0, since the loop ends only when it finds a
    // set bit.
    int exponent = 31;
    uint32_t mantissa = rate;
    while (!(mantissa & 0x80000000u)) {
        mantissa <<= 1;
        --exponent;
    }
    // The exponent is stored with a bias of 16383, so 44100 gets 16398 (0x400E). The low half of
    // the 64-bit mantissa is zero, because a 32-bit rate fits wholly in the upper half.
    put_be(b, static_cast<uint32_t>(16383 + exponent), 2);
    put_be(b, mantissa, 4);
    put_be(b, 0, 4);
}

Bytes aiff(int channels, int rate, int bits, int frames)
{
    const uint32_t data = static_cast<uint32_t>(channels * bits / 8 * frames);
    Bytes b;
    put_text(b, "FORM");
    // The parts counted are "AIFF" (4), the whole COMM chunk (8 + 18) and the SSND chunk up to its
    // samples (8 + 8). With the 8 bytes of FORM and its size, the samples start at byte 54.
    put_be(b, 4 + 26 + 16 + data, 4);
    put_text(b, "AIFFCOMM");
    put_be(b, 18, 4);
    put_be(b, static_cast<uint32_t>(channels), 2);
    put_be(b, static_cast<uint32_t>(frames), 4);
    put_be(b, static_cast<uint32_t>(bits), 2);
    put_extended(b, static_cast<uint32_t>(rate));
    put_text(b, "SSND");
    // The 8 covers the offset and block size fields, both written as zero before the samples.
    put_be(b, 8 + data, 4);
    put_be(b, 0, 4);
    put_be(b, 0, 4);
    b.resize(b.size() + data, 0);
    return b;
}

class SoundFileInfo : public testing::Test {
protected:
    void SetUp() override
    {
        obex_init();  // the class namespaces, for the audio file object that reads the file
    }

    // Writes the bytes to the file and reads its header: the answer, the record filled.
    short info_of(const std::string &name, const Bytes &bytes, t_sndfile_info &info, uint32_t type = 0)
    {
        const std::filesystem::path file = scratch_.path() / name;
        // The stream is a temporary, closed at the end of this statement, so the bytes are on disk
        // before the header is read.
        std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char *>(bytes.data()),
                                                    static_cast<std::streamsize>(bytes.size()));
        short path = 0;
        char filename[512] = {};
        // A path that can't be resolved gives -99, apart from the 0 and -1 the tests compare with.
        if (path_frompathname(file.c_str(), &path, filename) != 0)
            return -99;
        return sndfile_info(filename, path, type, &info);
    }

    vorl::test::ScratchFolder scratch_{"audiomidi"};
};

TEST_F(SoundFileInfo, WavAndAiffHeadersGiveRateChannelsFramesAndSampleSize)
{
    struct Case {
        const char *name;
        Bytes bytes;
        uint32_t type;
        int32_t rate, channels;
        int64_t frames, bytespersample;
    };
    const std::vector<Case> cases = {
        {"stereo.wav", wav(2, 44100, 16, 100), kWave, 44100, 2, 100, 2},
        {"mono24.wav", wav(1, 48000, 24, 7), kWave, 48000, 1, 7, 3},
        {"six.aif", aiff(6, 96000, 16, 10), kAiff, 96000, 6, 10, 2},
        {"mono.aiff", aiff(1, 22050, 8, 3), kAiff, 22050, 1, 3, 1},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.name);
        t_sndfile_info info;
        // The filler makes any checked field that is left unwritten show up, including zero0 and
        // zero1, which have to be set to zero by the call.
        std::memset(&info, 0x5a, sizeof info);
        ASSERT_EQ(info_of(k.name, k.bytes, info, k.type), 0);
        EXPECT_EQ(info.samplerate, k.rate);
        EXPECT_EQ(info.channels, k.channels);
        EXPECT_EQ(info.frames, k.frames);
        EXPECT_EQ(info.bytespersample, k.bytespersample);
        EXPECT_EQ(info.bytecount, k.frames * k.channels * k.bytespersample);
        EXPECT_STREQ(info.name, k.name);
        EXPECT_EQ(info.type, k.type);
        EXPECT_EQ(info.zero0, 0u);
        EXPECT_EQ(info.zero1, 0u);
    }
}

TEST_F(SoundFileInfo, TheRecordKeepsItsExportedLayout)
{
    EXPECT_EQ(offsetof(t_sndfile_info, samplerate), 0u);
    EXPECT_EQ(offsetof(t_sndfile_info, bytecount), 8u);
    EXPECT_EQ(offsetof(t_sndfile_info, bytespersample), 16u);
    EXPECT_EQ(offsetof(t_sndfile_info, type), 24u);
    EXPECT_EQ(offsetof(t_sndfile_info, zero0), 28u);
    EXPECT_EQ(offsetof(t_sndfile_info, name), 36u);
    EXPECT_EQ(offsetof(t_sndfile_info, zero1), 164u);
    EXPECT_EQ(offsetof(t_sndfile_info, channels), 168u);
    EXPECT_EQ(offsetof(t_sndfile_info, frames), 176u);
}

// Every length of each header, and a few bytes into the samples: an error that leaves the record
// alone, or the header's own values once the header is whole; never a crash.
TEST_F(SoundFileInfo, FilesCutShortAnywhereAreRefusedOrReadSoberly)
{
    struct Source {
        const char *suffix;
        Bytes bytes;
        size_t header;
    };
    for (const Source &s : {Source{".wav", wav(2, 44100, 16, 64), 44}, Source{".aif", aiff(2, 44100, 16, 64), 54}}) {
        // Runs from an empty file to 8 bytes of samples, which are two frames of 16-bit stereo.
        for (size_t cut = 0; cut <= s.header + 8; ++cut) {
            SCOPED_TRACE(std::string(s.suffix) + " cut at " + std::to_string(cut));
            t_sndfile_info info;
            std::memset(&info, 0, sizeof info);
            const Bytes shortened(s.bytes.begin(), s.bytes.begin() + static_cast<std::ptrdiff_t>(cut));
            // kWave is passed for the AIFF source too, and the whole AIFF file below must still be
            // accepted with it.
            const short answer = info_of("cut" + std::to_string(cut) + s.suffix, shortened, info, kWave);
            if (answer == 0) {
                EXPECT_EQ(info.channels, 2);
                EXPECT_EQ(info.samplerate, 44100);
                // The header promises 64 frames, but a shortened file may be reported with fewer.
                EXPECT_LE(info.frames, 64);
            } else {
                EXPECT_EQ(info.channels, 0) << "a refused file leaves the record alone";
            }
        }
        // Without this check, a reader that refused every file would pass the loop above.
        t_sndfile_info info{};
        EXPECT_EQ(info_of(std::string("whole") + s.suffix, s.bytes, info, kWave), 0);
    }
}

TEST_F(SoundFileInfo, MissingAndNonAudioFilesAreErrors)
{
    t_sndfile_info info{};
    Bytes text;
    // Starts with the right four letters but has " not" at byte 8, where "WAVE" belongs, so the
    // first chunk name alone must not be enough.
    put_text(text, "RIFF but not really a sound file at all");
    EXPECT_EQ(info_of("notes.wav", text, info, kWave), -1);
    std::ofstream(scratch_.path() / "here.txt") << "x";
    short path = 0;
    char filename[512] = {};
    // The folder's path number is taken from a file that exists, so the next call fails for the
    // missing name and not for a bad folder.
    ASSERT_EQ(path_frompathname((scratch_.path() / "here.txt").c_str(), &path, filename), 0);
    EXPECT_NE(sndfile_info("missing.wav", path, kWave, &info), 0);
    EXPECT_EQ(sndfile_info(nullptr, path, kWave, &info), -1);
    EXPECT_EQ(sndfile_info("missing.wav", path, kWave, nullptr), -1);
    EXPECT_EQ(info.channels, 0);
}

}  // namespace
