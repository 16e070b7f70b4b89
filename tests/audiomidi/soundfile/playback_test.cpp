// Playing an open file block by block as the engine's audio thread does: zeros without a playback
// chain, the write position's walk through the playback buffer, the file's samples at the unchanged
// speed, the finished callback (once, after the end, a stop or a pause, and never again for a resume),
// speed changes, position, and blocks longer than what is left of the buffer.
#include "soundfile_fixture.h"

namespace {

using vorl::test::sound_type;
using vorl::test::sound_word;

// A plain function pointer carries no state of its own, so the count and the owner live at file
// scope.
int s_fired = 0;
object *s_fired_owner = nullptr;
void count_done(object *owner)
{
    ++s_fired;
    s_fired_owner = owner;
}

class Playback : public vorl::test::SoundFileTest {
protected:
    void SetUp() override
    {
        // The statics outlive each test, so they are cleared here; a count left by an earlier test
        // would break the checks for exactly one callback.
        SoundFileTest::SetUp();
        s_fired = 0;
        s_fired_owner = nullptr;
    }

    // A mono file of that many frames, frame i holding i / 32768.
    void ramp_file(const std::string &name, int frames)
    {
        std::vector<float> samples;
        // The remainder keeps values below 1.0, so a frame past 32767 starts the ramp again from
        // zero.
        for (int i = 0; i < frames; ++i)
            samples.push_back(static_cast<float>(i % 32768) / 32768.0f);
        t_jsoundfile *w = make();
        ASSERT_EQ(write_floats(w, name, sound_type("WAVE"), samples, 1, 32), 0);
    }

    // With prepared left at 0 the object is prepared after the open, using the block size. A
    // nonzero value prepares it with that size before the open instead, so both orders of the two
    // calls are exercised.
    t_jsoundfile *player(const std::string &name, long channels, long blocksize, uint32_t prepared = 0)
    {
        t_jsoundfile *x = make();
        const double rate = 44100;
        if (prepared)
            call(x, "preparetoplay", sound_word(prepared), &rate);
        EXPECT_EQ(open(x, name, channels, blocksize), 0);
        if (!prepared)
            call(x, "preparetoplay", sound_word(blocksize), &rate);
        // The object's own address goes along as the owner, which lets a test check that
        // count_done receives it back.
        call(x, "setcallback", &x->ob, count_done);
        return x;
    }

    // Renders one block into outputs of that many channels.
    std::vector<std::vector<double>> render(t_jsoundfile *x, unsigned long channels, unsigned long frames)
    {
        // The 9.0 filling lies outside the range of audio samples, so an output the call leaves
        // untouched can't pass for silence or for file data.
        std::vector<std::vector<double>> out(channels, std::vector<double>(frames, 9.0));
        std::vector<double *> at;
        for (auto &c : out)
            at.push_back(c.data());
        call(x, "playsamples", sound_word(static_cast<int64_t>(channels)), sound_word(static_cast<int64_t>(frames)),
             at.data());
        return out;
    }
};

TEST_F(Playback, AFileOpenedWithoutABlockSizeRendersZeros)
{
    ramp_file("ramp.wav", 1000);
    t_jsoundfile *x = make();
    ASSERT_EQ(open(x, "ramp.wav"), 0);
    call(x, "start");
    for (const auto &channel : render(x, 3, 64))
        EXPECT_EQ(channel, std::vector<double>(64, 0.0));
    EXPECT_EQ(s_fired, 0);
}

TEST_F(Playback, TheWritePositionWalksThroughThePlaybackBufferAndWrapsToItsStart)
{
    ramp_file("ramp.wav", 5000);
    struct Case {
        unsigned long block;
        std::vector<int> starts;
    };
    // The buffer holds 512 frames. Blocks of 64 advance the position by 64 and the eighth, 448 +
    // 64 = 512, brings it back to 0; a block of 512 fills the buffer at once, so it reads 0 after
    // every render.
    for (const Case &k : {Case{64, {64, 128, 192, 256, 320, 384, 448, 0, 64}}, Case{512, {0, 0, 0}}}) {
        SCOPED_TRACE(k.block);
        t_jsoundfile *x = player("ramp.wav", 1, 512);
        EXPECT_EQ(x->playinfo->startSample, 0);
        call(x, "start");
        for (int expected : k.starts) {
            render(x, 1, k.block);
            EXPECT_EQ(x->playinfo->startSample, expected);
        }
    }
}

TEST_F(Playback, AtTheFileSpeedTheFileSamplesComeOutInOrder)
{
    ramp_file("ramp.wav", 1000);
    t_jsoundfile *x = player("ramp.wav", 1, 256, 256);
    call(x, "start");
    std::vector<double> heard;
    // Four blocks of 256 make 1024 frames, 24 more than the file holds, so the last block covers
    // both the end of the ramp and the zeros after it.
    for (int block = 0; block < 4; ++block) {
        const auto out = render(x, 1, 256);
        heard.insert(heard.end(), out[0].begin(), out[0].end());
    }
    for (int i = 0; i < 1000; ++i)
        EXPECT_NEAR(heard[static_cast<size_t>(i)], i / 32768.0, 1e-6) << i;
    for (size_t i = 1000; i < heard.size(); ++i)
        EXPECT_EQ(heard[i], 0.0) << i;
    double position = -1;
    call(x, "getposition", &position);
    // The 1000 frames last about 0.023 seconds at 44100 Hz, so a position near 1.0 is a fraction
    // of the file and not a time.
    EXPECT_NEAR(position, 1.0, 0.01);
}

// A mono file played into three outputs leaves silence, not the outputs' last contents, on the other two.
TEST_F(Playback, OutputsPastTheFilesChannelsAreSilent)
{
    ramp_file("ramp.wav", 1000);
    t_jsoundfile *x = player("ramp.wav", 1, 256, 256);
    call(x, "start");
    const auto out = render(x, 3, 256);
    // Frame 100 is compared because frame 0 of the ramp is itself zero and would match silence.
    EXPECT_NEAR(out[0][100], 100 / 32768.0, 1e-6);
    EXPECT_EQ(out[1], std::vector<double>(256, 0.0));
    EXPECT_EQ(out[2], std::vector<double>(256, 0.0));
}

TEST_F(Playback, TheCallbackFiresOnceAfterTheEndAStopOrAPauseAndNotForAResume)
{
    ramp_file("short.wav", 300);
    t_jsoundfile *x = player("short.wav", 1, 64);
    call(x, "start");
    EXPECT_EQ(x->started, 1);
    // The fifth block, frames 256 to 319, runs over the end at 300. The other fifteen would show a
    // callback that repeats.
    for (int block = 0; block < 20; ++block)
        render(x, 1, 64);
    EXPECT_EQ(s_fired, 1) << "the end of a file that does not loop";
    EXPECT_EQ(s_fired_owner, &x->ob);
    EXPECT_EQ(x->started, 0);

    for (const char *halt : {"stop", "pause"}) {
        SCOPED_TRACE(halt);
        s_fired = 0;
        // The file has ended or been halted before each pass, so this start also has to set it
        // playing again.
        call(x, "start");
        render(x, 1, 64);
        EXPECT_EQ(s_fired, 0) << "still playing";
        call(x, halt);
        // The count is read after one more block, since the halt is followed by a render before
        // the callback is expected.
        render(x, 1, 64);
        EXPECT_EQ(s_fired, 1);
        call(x, "resume");
        // These 1280 frames run well past the end of the file, so even reaching the end after a
        // resume must leave the count at 1.
        for (int block = 0; block < 20; ++block)
            render(x, 1, 64);
        EXPECT_EQ(s_fired, 1) << "a resume plays on without another callback";
    }
}

TEST_F(Playback, LoopingPlaysOnPastTheEnd)
{
    ramp_file("short.wav", 300);
    t_jsoundfile *x = player("short.wav", 1, 64);
    call(x, "loop", sound_word(1));
    call(x, "start");
    // 40 blocks are 2560 frames, more than eight passes over the 300 in the file.
    for (int block = 0; block < 40; ++block)
        render(x, 1, 64);
    EXPECT_EQ(s_fired, 0);
    EXPECT_TRUE(x->transport->isPlaying());
}

TEST_F(Playback, ANegativeSpeedKeepsTheRatioBefore)
{
    ramp_file("ramp.wav", 1000);
    t_jsoundfile *x = player("ramp.wav", 1, 64);
    struct Case {
        double asked, kept;
    };
    // One player serves all the cases, so their order matters: -1.0 must leave the 2.0 set just
    // before it. Zero is not negative and is taken as asked.
    for (const Case &k : {Case{2.0, 2.0}, Case{-1.0, 2.0}, Case{0.5, 0.5}, Case{0.0, 0.0}}) {
        SCOPED_TRACE(k.asked);
        call(x, "speed", &k.asked);
        EXPECT_EQ(x->resampler->getResamplingRatio(), k.kept);
    }
}

TEST_F(Playback, ABlockLongerThanTheRestOfTheBufferRendersWhatFits)
{
    ramp_file("ramp.wav", 1000);
    t_jsoundfile *x = player("ramp.wav", 1, 128);
    call(x, "start");
    render(x, 1, 96);
    const auto out = render(x, 1, 64);  // 32 fit before the buffer's end
    // The position returns to 0, not to the 32 that carrying the excess over (96 + 64 - 128) would
    // give.
    EXPECT_EQ(x->playinfo->startSample, 0);
    for (int i = 32; i < 64; ++i)
        EXPECT_EQ(out[0][static_cast<size_t>(i)], 0.0) << i;
    // The last frame that fits must hold sound, otherwise a block of nothing but zeros would pass.
    EXPECT_NE(out[0][31], 0.0);
}

}  // namespace
