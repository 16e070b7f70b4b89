// Rewriting files in place: rotated to begin at a frame, with fades in and out, for each kind of file;
// an empty file, a position past the end and a temporary file that cannot be written or completed all
// fail and leave the named file as it was.
#include <filesystem>
#include <unistd.h>

#include "soundfile_fixture.h"

namespace {

using vorl::test::sound_type;
using vorl::test::sound_word;
using vorl::test::SoundBytes;

class Rewriting : public vorl::test::SoundFileTest {
protected:
    // Writes frames of channels whose samples are (frame times channels plus channel) steps of 1/32768.
    void counting_file(const std::string &name, const char *type, int frames, int channels, long bits,
                       double rate = 44100)
    {
        std::vector<float> samples;
        // Whole steps of 1/32768 are exact at 16 bits and above, so files can be compared for
        // equality. The largest case has 20000 samples, below the 32768 at which values would
        // repeat, so a misplaced block can't go unnoticed.
        for (int i = 0; i < frames * channels; ++i)
            samples.push_back(static_cast<float>(i % 32768) / 32768.0f);
        t_jsoundfile *w = make();
        ASSERT_EQ(write_floats(w, name, sound_type(type), samples, channels, bits, false, rate), 0);
    }
    long rewriteloop(t_jsoundfile *x, const std::string &name, int64_t position)
    {
        return static_cast<long>(call(x, "rewriteloop", const_cast<char *>(name.c_str()), sound_word(path_), sound_word(position)));
    }
    long applyramps(t_jsoundfile *x, const std::string &name, double in, double out)
    {
        // The fade times, in milliseconds, are passed by value as doubles, so the call goes
        // through a pointer with the method's exact signature.
        return call_direct<long (*)(t_jsoundfile *, const char *, long, double, double)>(x, "applyramps", name.c_str(),
                                                                                         static_cast<long>(path_), in, out);
    }
    // The rewrite uses a file of the same name in the temporary folder. Knowing this path lets the
    // tests check that it is gone afterwards, or put an obstacle there beforehand.
    std::string temporary(const std::string &name) const
    {
        char native[VORL_PATH_CHARS] = {};
        path_toabsolutesystempath(path_tempfolder(), name.c_str(), native);
        return native;
    }
};

TEST_F(Rewriting, ALoopRotatesTheFileToBeginAtItsFrame)
{
    struct Case {
        const char *name, *type;
        int frames, channels;
        long bits;
        int64_t position;
    };
    // Position 3 of 10 gives frames 3 to 9 followed by 0 to 2. Position 0, and a position equal to
    // the length (50 of 50), are both valid and leave the order unchanged.
    const std::vector<Case> cases = {
        {"ten.wav", "WAVE", 10, 1, 32, 3},       {"stereo.wav", "WAVE", 10000, 2, 16, 5000},
        {"ten.aif", "AIFF", 10, 1, 24, 7},       {"start.flac", "FLAC", 100, 2, 16, 0},
        {"whole.aif", "AIFF", 50, 1, 16, 50},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.name);
        counting_file(k.name, k.type, k.frames, k.channels, k.bits);
        // Both the before and after samples come from sox, so a mistake shared by our own reader
        // and writer can't hide.
        const std::vector<float> before = sox_floats(k.name);
        t_jsoundfile *x = make();
        ASSERT_EQ(rewriteloop(x, k.name, k.position), 0);
        EXPECT_EQ(call(x, "getlength"), 0) << "closed when done";
        const std::vector<float> after = sox_floats(k.name);
        ASSERT_EQ(after.size(), before.size());
        // The position counts frames, but the sox samples are interleaved: frame 5000 of the
        // stereo file starts at sample 10000.
        const auto split = static_cast<size_t>(k.position * k.channels);
        std::vector<float> rotated(before.begin() + static_cast<long>(split), before.end());
        rotated.insert(rotated.end(), before.begin(), before.begin() + static_cast<long>(split));
        EXPECT_EQ(after, rotated);
        EXPECT_EQ(soxi(k.name, "-r"), "44100");
        EXPECT_FALSE(std::filesystem::exists(temporary(k.name)));
    }
}

TEST_F(Rewriting, ARawFileIsRewrittenAsBigEndianWords)
{
    SoundBytes bytes;
    // Each group of four bytes is one big-endian 32-bit frame, the layout assumed for data without
    // a header, so position 4 counts words and not bytes.
    for (unsigned char v = 0; v < 10; ++v)
        bytes.insert(bytes.end(), {0, 0, 0, v});
    write_bytes("words.raw", bytes);
    t_jsoundfile *x = make();
    ASSERT_EQ(rewriteloop(x, "words.raw", 4), 0);
    SoundBytes expected;
    for (unsigned char v : {4, 5, 6, 7, 8, 9, 0, 1, 2, 3})
        expected.insert(expected.end(), {0, 0, 0, v});
    EXPECT_EQ(read_bytes("words.raw"), expected);
}

TEST_F(Rewriting, RampsOfNothingLeaveTheSamplesWithinOneStep)
{
    counting_file("plain.wav", "WAVE", 5000, 2, 16);
    const std::vector<float> before = sox_floats("plain.wav");
    t_jsoundfile *x = make();
    ASSERT_EQ(applyramps(x, "plain.wav", 0, 0), 0);
    const std::vector<float> after = sox_floats("plain.wav");
    ASSERT_EQ(after.size(), before.size());
    // Even without a fade the samples pass through the ramp processing, so a difference of one
    // 16-bit step is allowed.
    for (size_t i = 0; i < after.size(); ++i)
        ASSERT_NEAR(after[i], before[i], 1.0 / 32768) << i;
}

TEST_F(Rewriting, AFadeInOf4096FramesScalesFrameKByKOver4096AndAFadeOutRunsDownToTheEnd)
{
    // At 8,000 Hz a fade of 512 ms is 4,096 frames: the first block ends the fade-in.
    t_jsoundfile *w = make();
    ASSERT_EQ(write_floats(w, "ones.wav", sound_type("WAVE"), std::vector<float>(10000, 0.5f), 1, 32, false, 8000), 0);
    t_jsoundfile *x = make();
    ASSERT_EQ(applyramps(x, "ones.wav", 512, 0), 0);
    std::vector<float> after = sox_floats("ones.wav");
    ASSERT_EQ(after.size(), 10000u);
    // Frame 0 becomes silent and frame 2048 is halved to 0.25. Dividing by 4096, a power of two,
    // is exact in a float, which allows a strict comparison.
    for (int k = 0; k < 4096; ++k)
        ASSERT_EQ(after[static_cast<size_t>(k)], static_cast<float>(k / 4096.0 * 0.5)) << k;
    // The first frame after the fade must already be at full level, with no gain carried over into
    // the next block.
    for (size_t k = 4096; k < after.size(); ++k)
        ASSERT_EQ(after[k], 0.5f) << k;

    // This works on the file faded in above. That fade ended at frame 4096 and this one begins at
    // 10000 - 2000 = 8000, so the two don't overlap.
    ASSERT_EQ(applyramps(x, "ones.wav", 0, 250), 0);  // 2,000 frames
    after = sox_floats("ones.wav");
    ASSERT_EQ(after.size(), 10000u);
    EXPECT_EQ(after[7999], 0.5f);
    // The fade starts at full level at frame 8000 and reaches 0.25 at frame 9000. The last frame
    // is 0.5 / 2000 = 0.00025, not quite zero.
    for (int j = 0; j < 2000; ++j)
        ASSERT_NEAR(after[static_cast<size_t>(8000 + j)], 0.5 * (1.0 - j / 2000.0), 1e-6) << j;
}

TEST_F(Rewriting, FailuresLeaveTheNamedFileAsItWas)
{
    counting_file("kept.wav", "WAVE", 100, 1, 16);
    counting_file("empty.wav", "WAVE", 0, 1, 16);
    // Whole files are compared byte for byte, so a changed header would be noticed as well as
    // changed samples.
    const SoundBytes kept = read_bytes("kept.wav");
    const SoundBytes empty = read_bytes("empty.wav");
    // One object goes through all the failures, so each of them must leave it ready for the next
    // call.
    t_jsoundfile *x = make();
    EXPECT_EQ(applyramps(x, "empty.wav", 10, 10), -1) << "an empty file";
    EXPECT_EQ(read_bytes("empty.wav"), empty);
    // The file has 100 frames, so 101 is the first position refused; 100 itself would be accepted.
    EXPECT_EQ(rewriteloop(x, "kept.wav", 101), -1) << "past the end";
    EXPECT_EQ(rewriteloop(x, "kept.wav", -1), -1);
    EXPECT_EQ(rewriteloop(x, "missing.wav", 0), -1);
    EXPECT_EQ(call(x, "getlength"), 0) << "closed";

    // A temporary file that takes no bytes (the full device) is never complete; one that is a folder
    // cannot be opened.
    for (int rewrite = 0; rewrite < 2; ++rewrite) {
        SCOPED_TRACE(rewrite ? "applyramps" : "rewriteloop");
        // The link must be cleared between passes, since creating it fails if the path exists.
        // Removing it deletes only the link and not the device it points to.
        std::filesystem::remove_all(temporary("kept.wav"));
        // Opening /dev/full succeeds but writing to it fails for lack of space, so the failure
        // comes while the temporary file is being written.
        std::filesystem::create_symlink("/dev/full", temporary("kept.wav"));
        EXPECT_EQ(rewrite ? applyramps(x, "kept.wav", 1, 1) : rewriteloop(x, "kept.wav", 50), -1);
    }
    std::filesystem::remove_all(temporary("kept.wav"));
    std::filesystem::create_directories(temporary("kept.wav"));
    EXPECT_EQ(rewriteloop(x, "kept.wav", 50), -1);
    // The folder has to go before the last rewrite, which needs this path for its own temporary
    // file.
    std::filesystem::remove_all(temporary("kept.wav"));
    // This one comparison covers every failed attempt above, since any of them could have altered
    // the file.
    EXPECT_EQ(read_bytes("kept.wav"), kept);
    EXPECT_EQ(rewriteloop(x, "kept.wav", 50), 0) << "and the object can rewrite again";
}

}  // namespace
