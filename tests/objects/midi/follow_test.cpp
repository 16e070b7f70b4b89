// The score follower "follow" over a score held by the MIDI file object: matching played
// pitches against the notes in reach, skipped and late notes, "next", the sequencer's recording and
// playback it shares, and its creation errors.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "files/filetypes/filetypes.h"
#include "kernel/object/object_test_support.h"
#include "midiseq_events.h"
#include "objects/midi/midiseq.h"
#include "support/objects/box_probe.h"
#include "support/kernel/core_double.h"
#include "vorl/sched.h"
#include "vorl/symbol.h"

namespace {

using vorl::test::BoxProbe;
using vorl::test::MidiEvent;
using Lines = std::vector<std::string>;

// Five score notes (60 62 64 65 at 0 to 300 ms, 67 at 1000 ms) among events that are no score notes:
// a note-off and a note-on of velocity 0.
const std::vector<MidiEvent> score = {
    {0, {0x90, 60, 100}}, {50, {0x80, 60, 0}},    {100, {0x90, 62, 100}}, {150, {0x90, 62, 0}},
    {200, {0x90, 64, 100}}, {300, {0x90, 65, 100}}, {1000, {0x90, 67, 100}},
};

// Prepares the classes the follower depends on and fills its sequence directly from the table
// above, so most tests need no file. What the box sends out is read from the BoxProbe, and what it
// posts from the console double.
class FollowTest : public testing::Test {
protected:
    void SetUp() override
    {
        vorl::test::builtin_classes_up();
        // The follower keeps its score in a MIDI file object, so that class has to exist before a
        // box is made. load_score checks that the box really got one.
        jmidifile_initclass();
        // Score files are found by their types.
        static const bool types = [] {
            // The static makes this run once per process, however many tests use the fixture.
            fileformat_init();
            return true;
        }();
        (void)types;
        vorl::test::core_double().clear();
    }

    // A follower over the score, made from its box text.
    static void load_score(BoxProbe &box)
    {
        ASSERT_TRUE(box);
        // The box is treated as a t_midiseq, the sequencer it shares its score with, so the
        // sequencer's test helpers work on it directly.
        auto *seq = reinterpret_cast<t_midiseq *>(box.get());
        ASSERT_NE(seq->midifile, nullptr);
        vorl::test::set_events(seq, score);
    }

    // Returns the texts in the order they were posted and leaves out their kind. A test that cares
    // about the kind reads the lines itself.
    static Lines posted()
    {
        Lines texts;
        for (const auto &line : vorl::test::core_double().lines())
            texts.push_back(line.text);
        return texts;
    }
};

// One run on a fresh box: its creation text, the messages sent in order and all that must come
// out, each written as outlet, type and value.
struct FollowCase {
    const char *name;
    const char *text;
    std::vector<std::string> messages;  // to the left inlet
    Lines out;                          // 0: note number in the score, 1: pitch
};

class FollowCases : public FollowTest, public testing::WithParamInterface<FollowCase> {};

TEST_P(FollowCases, ReportsTheScoreNotesPassed)
{
    vorl::test::core_double().clear();
    BoxProbe box(GetParam().text);
    load_score(box);
    for (const std::string &m : GetParam().messages)
        box.send(m.c_str());
    EXPECT_EQ(box.heard(), GetParam().out);
}

// The notes count from 1: 60, 62, 64, 65, 67. After "follow 0" the pitch 64 matches note 3, so 1,
// 2 and 3 come out. The skipped 62 played afterwards is accepted without output, and 65 then gives
// 4. With -o, 72 counts as 60 and 50 as 62. Pitch 67 lies 1000 ms after the first note: the
// default window misses it, while a window of exactly 1000 includes it. "next" sends the pitch
// from outlet 1 before the number from outlet 0.
INSTANTIATE_TEST_SUITE_P(
    Following, FollowCases,
    testing::Values(
        FollowCase{"FirstNoteIsOne", "follow", {"follow 0", "int 60"}, {"0: int 0", "0: int 1"}},
        FollowCase{"ThirdNoteInsteadPassesThree", "follow", {"follow 0", "int 64"},
                   {"0: int 0", "0: int 1", "0: int 2", "0: int 3"}},
        FollowCase{"SkippedNotePlayedLateIsTaken", "follow", {"follow 0", "int 64", "int 62", "int 65"},
                   {"0: int 0", "0: int 1", "0: int 2", "0: int 3", "0: int 4"}},
        FollowCase{"WrongNoteChangesNothing", "follow", {"follow 0", "int 70", "int 60"}, {"0: int 0", "0: int 1"}},
        FollowCase{"FloatPitchIsTruncated", "follow", {"follow 0", "float 60.8"}, {"0: int 0", "0: int 1"}},
        FollowCase{"OctaveAboveCountsWithTolerance", "follow -o", {"follow 0", "int 72", "int 50"},
                   {"0: int 0", "0: int 1", "0: int 2"}},
        FollowCase{"OctaveAboveIsWrongWithout", "follow", {"follow 0", "int 72"}, {"0: int 0"}},
        FollowCase{"FollowSkipsNotes", "follow", {"follow 3", "int 65"}, {"0: int 3", "0: int 4"}},
        FollowCase{"NotesBeyondTheWindowAreOutOfReach", "follow", {"follow 0", "int 67"}, {"0: int 0"}},
        FollowCase{"AWiderWindowReachesThem", "follow score 2 1000", {"follow 0", "int 67"},
                   {"0: int 0", "0: int 1", "0: int 2", "0: int 3", "0: int 4", "0: int 5"}},
        FollowCase{"AHugeWindowIsTheWidestNotAWrappedOne", "follow score 2 100000", {"follow 0", "int 67"},
                   {"0: int 0", "0: int 1", "0: int 2", "0: int 3", "0: int 4", "0: int 5"}},
        FollowCase{"NoLookAheadOnlyTheExpectedNote", "follow score -3 0", {"follow 0", "int 62", "int 60"},
                   {"0: int 0", "0: int 1"}},
        FollowCase{"NothingBeforeFollow", "follow", {"int 60"}, {}},
        FollowCase{"NextPlaysTheExpectedPitch", "follow", {"follow 0", "next", "next", "int 64"},
                   {"0: int 0", "1: int 60", "0: int 1", "1: int 62", "0: int 2", "0: int 3"}}),
    vorl::test::CaseName{});

TEST_F(FollowTest, NextAtTheEndPostsEndOfScoreAndKeepsTheCount)
{
    BoxProbe box("follow");
    load_score(box);
    box.send("follow 4");
    // Each call of heard returns only what came out since the call before, so the later
    // expectations do not repeat this 4.
    EXPECT_EQ(box.heard(), (Lines{"0: int 4"}));
    box.send("next");
    EXPECT_EQ(box.heard(), (Lines{"1: int 67", "0: int 5"}));
    vorl::test::core_double().clear();
    // With all five notes passed there is no pitch to send. The count 5 is still repeated, and the
    // console says why nothing moved.
    box.send("next");
    EXPECT_EQ(box.heard(), (Lines{"0: int 5"}));
    EXPECT_EQ(posted(), (Lines{"end of score"}));
}

TEST_F(FollowTest, AdvancingPastTheEndPostsStillEndOfScore)
{
    BoxProbe box("follow");
    load_score(box);
    // Six is one more than the score holds, so the count stops at 5. The wording differs from the
    // one for "next", which posts "end of score".
    box.send("follow 6");
    EXPECT_EQ(box.heard(), (Lines{"0: int 5"}));
    EXPECT_EQ(posted(), (Lines{"still end of score"}));
}

TEST_F(FollowTest, NextNeedsFollowing)
{
    BoxProbe box("follow");
    load_score(box);
    // Without "follow" no note is expected, so the message is refused with an error and nothing
    // leaves either outlet.
    box.send("next");
    EXPECT_TRUE(box.heard().empty());
    ASSERT_EQ(vorl::test::core_double().lines().size(), 1u);
    EXPECT_EQ(vorl::test::core_double().lines()[0].text, "next: need to turn on follow");
    EXPECT_EQ(vorl::test::core_double().lines()[0].kind, 1);
}

TEST_F(FollowTest, WhileRecordingPlayedPitchesBecomeNoteOnsOfVelocitySixty)
{
    BoxProbe box("follow");
    load_score(box);
    box.send("record");
    // The long is sent as an int message directly, without going through box text.
    box.send(60L);
    box.send(190L);
    box.send("stop");
    // Sent after "stop", so it must not be recorded. Following was never turned on, so it gives no
    // output either.
    box.send(64L);
    EXPECT_TRUE(box.heard().empty());
    const auto events = vorl::test::events_of(reinterpret_cast<t_midiseq *>(box.get()));
    ASSERT_EQ(events.size(), 2u) << "record emptied the score; stop ended the recording";
    EXPECT_EQ(events[0].bytes, (std::vector<unsigned char>{0x90, 60, 60}));
    // A data byte has seven bits, so the pitch is masked: 190 is 128 + 62 and is stored as 62.
    EXPECT_EQ(events[1].bytes, (std::vector<unsigned char>{0x90, 190 & 127, 60}));
}

TEST_F(FollowTest, TheSequencerMessagesActOnTheScore)
{
    struct Act {
        std::vector<std::string> messages;
        Lines console;
    };
    // Each line gives the time in brackets and then the bytes in decimal: 144 is 0x90, a note-on,
    // and 128 is 0x80, a note-off.
    const Lines printed = {"midiseq:",        "(0) 144 60 100",   "(50) 128 60 0",  "(100) 144 62 100",
                           "(150) 144 62 0",  "(200) 144 64 100", "(300) 144 65 100", "(1000) 144 67 100"};
    // "delay 500" moves the first event from 0 to 500 and all others by the same amount, so the
    // last goes from 1000 to 1500 and the gaps stay. A negative time is refused. "record" empties
    // the sequence, so a "print" or "delay" after it has nothing to work on.
    const Act acts[] = {
        {{"print"}, printed},
        {{"record", "stop", "print"}, {"no sequence"}},
        {{"delay 500", "print"},
         {"midiseq:", "(500) 144 60 100", "(550) 128 60 0", "(600) 144 62 100", "(650) 144 62 0", "(700) 144 64 100",
          "(800) 144 65 100", "(1500) 144 67 100"}},
        {{"delay -5"}, {"cannot set delay before time 0"}},
        {{"record", "delay 5"}, {"empty"}},
    };
    // Each act gets its own box, since "record" and "delay" change the score for good. The console
    // is cleared after loading, so only the replies to the messages are compared.
    for (const Act &a : acts) {
        BoxProbe box("follow");
        load_score(box);
        vorl::test::core_double().clear();
        for (const std::string &m : a.messages)
            box.send(m.c_str());
        EXPECT_EQ(posted(), a.console) << a.messages.front();
        EXPECT_TRUE(box.heard().empty());
    }
}

TEST_F(FollowTest, AppendRecordsAfterTheLastEvent)
{
    BoxProbe box("follow");
    load_score(box);
    box.send("append");
    box.send(70L);
    box.send("stop");
    const auto events = vorl::test::events_of(reinterpret_cast<t_midiseq *>(box.get()));
    ASSERT_EQ(events.size(), score.size() + 1);
    // Only a lower bound is checked, because the exact time depends on how long after "append" the
    // pitch arrives. It must not come before the last score event at 1000 ms.
    EXPECT_GE(events.back().time, 1000.0);
    EXPECT_EQ(events.back().bytes, (std::vector<unsigned char>{0x90, 70, 60}));
}

TEST_F(FollowTest, PlaybackSendsThePitchesOfTheNoteOns)
{
    BoxProbe box("follow");
    load_score(box);
    box.send("bang");
    scheduler *s = scheduler_fromobject(box.get());
    double now = 0;
    scheduler_gettime(s, &now);
    // Each pass runs far beyond the end of the score. Eight passes are enough for the seven events
    // even if a pass plays just one of them and sets the clock for the next.
    for (int pass = 0; pass < 8; ++pass)
        scheduler_run(s, now + 1e6);
    // Seven events give six pitches: 62 comes twice, for its note-on and for the one of velocity
    // 0, and only the real note-off of 60 is left out.
    EXPECT_EQ(box.heard(), (Lines{"1: int 60", "1: int 62", "1: int 62", "1: int 64", "1: int 65", "1: int 67"}))
        << "every note-on status sends its pitch, velocity 0 too; a note-off sends none";
}

TEST_F(FollowTest, AScoreFileNamedAtCreationIsReadAsText)
{
    const std::string text = std::string("follow ") + VORL_TEST_DATA_DIR + "/objects/midi/follow_score.txt";
    BoxProbe box(text.c_str());
    ASSERT_TRUE(box);
    // The console names the file without its folder, although the box was given the full path.
    EXPECT_EQ(posted(), (Lines{"reading follow_score.txt"}));
    // The file holds the same events as the table, so the matching below gives the same numbers as
    // with a score set directly.
    EXPECT_EQ(vorl::test::events_of(reinterpret_cast<t_midiseq *>(box.get())), score);
    box.send("follow 0");
    box.send(64L);
    EXPECT_EQ(box.heard(), (Lines{"0: int 0", "0: int 1", "0: int 2", "0: int 3"}));
}

TEST_F(FollowTest, ATextScoreEndsAtAMessageWithoutItsSemicolon)
{
    const std::string text = std::string("follow ") + VORL_TEST_DATA_DIR + "/objects/midi/follow_score_truncated.txt";
    BoxProbe box(text.c_str());
    ASSERT_TRUE(box);
    EXPECT_EQ(posted(), (Lines{"reading follow_score_truncated.txt", "bad MIDI file (truncated)"}));
    // The event read before the broken message is kept, and the box is still made around this
    // shorter score.
    EXPECT_EQ(vorl::test::events_of(reinterpret_cast<t_midiseq *>(box.get())), (std::vector<MidiEvent>{{0, {0x90, 60, 100}}}))
        << "a byte that is no integer ends its event early";
}

TEST_F(FollowTest, CreationErrorsLeaveTheObjectMade)
{
    struct Made {
        const char *text;
        Lines errors;
    };
    // The box name counts as the first argument and -o is not counted: in the second case
    // missing.mid is the second and x the third, while in the last case 2 is the third and y the
    // fourth. A failed read does not stop the checking, so both complaints appear, the file's
    // first.
    const Made cases[] = {
        {"follow 5", {"bad filename"}},
        {"follow -o missing.mid x", {"couldn't read missing.mid", "third arg needs an integer"}},
        {"follow missing.mid 2 y", {"couldn't read missing.mid", "fourth arg needs an integer"}},
    };
    for (const Made &m : cases) {
        vorl::test::core_double().clear();
        BoxProbe box(m.text);
        EXPECT_TRUE(box) << m.text;
        EXPECT_EQ(posted(), m.errors) << m.text;
    }
}

}  // namespace
