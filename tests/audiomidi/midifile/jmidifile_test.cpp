// The MIDI file object: reading type 0 and type 1 files put together byte by byte, with and without
// their meta events; the edits of the event times; events built from recorded bytes; and writing at
// 960 ticks per quarter note, judged by the toolkit's reader and by `file`.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "midifile_fixture.h"
#include "support/kernel/case_name.h"

namespace {

using testing::HasSubstr;
using vorl::test::MidiBytes;
using vorl::test::MidiFileTest;
using vorl::test::TimedEvent;
using vorl::test::TrackEvent;

// The number counts microseconds per quarter note, so 60,000,000 / 500,000 gives 120 beats per
// minute. At 480 ticks per quarter note, 480 ticks then last 500 ms.
const MidiBytes tempo_120 = vorl::test::tempo_meta(500000);
const MidiBytes tempo_60 = vorl::test::tempo_meta(1000000);

// A type 1 file of three tracks at 480 ticks per quarter note: the tempo track (tempo 120, 4/4, its name),
// a note on channel 1 from 0 to 500 ms and one on channel 2 from 250 to 500 ms.
MidiBytes three_track_file()
{
    using namespace vorl::test;
    MidiBytes file = header_chunk(1, 3, 480);
    append(file, track_chunk({{0, tempo_120}, {0, time_signature_meta}, {0, track_name_meta}, {0, end_of_track}}));
    append(file, track_chunk({{0, {0x90, 60, 100}}, {480, {0x80, 60, 0}}, {0, end_of_track}}));
    // Each delta counts from the event before it in the same track, so the note-off falls on tick
    // 240 + 240 = 480, the same moment as the one on channel 1.
    append(file, track_chunk({{240, {0x91, 64, 80}}, {240, {0x81, 64, 0}}, {0, end_of_track}}));
    return file;
}

// A type 0 file at 480 ticks per quarter note: the tempo 120, 4/4 and a name, then a note from 0 to 500 ms.
MidiBytes one_track_file()
{
    using namespace vorl::test;
    MidiBytes file = header_chunk(0, 1, 480);
    append(file, track_chunk({{0, tempo_120},
                              {0, time_signature_meta},
                              {0, track_name_meta},
                              {0, {0x90, 60, 100}},
                              {480, {0x80, 60, 0}},
                              {0, end_of_track}}));
    return file;
}

bool is_meta(const TimedEvent &e) { return !e.bytes.empty() && e.bytes[0] == 0xFF; }
// The size check comes first because a lone 0xFF byte has no type byte to look at.
bool is_end_of_track(const TimedEvent &e) { return e.bytes.size() >= 2 && e.bytes[0] == 0xFF && e.bytes[1] == 0x2F; }

// Works on its own copy, so the caller's list keeps its end-of-track events. They are left out of
// comparisons because their number follows the tracks: a merged list of three tracks holds three,
// a type 0 file has one.
std::vector<TimedEvent> without_end_of_track(std::vector<TimedEvent> events)
{
    std::erase_if(events, is_end_of_track);
    return events;
}

class JmidifileTest : public MidiFileTest {
protected:
    // Every track of the written file, read back by the toolkit and merged, holds the object's events
    // one for one (times within the tick rounding), end-of-track events aside.
    void expect_reads_back(object *x, const std::string &name)
    {
        // An ASSERT that fails in here ends only this helper; the calling test goes on with its
        // next line.
        juce::MidiFile file;
        ASSERT_TRUE(toolkit_read(name, file)) << name;
        EXPECT_EQ(file.getTimeFormat(), 960);
        // The toolkit's reading has its times in ticks. This turns them into seconds by the file's
        // own tempo events, and the loop below makes milliseconds of them to match the object's
        // times.
        file.convertTimestampTicksToSeconds();
        juce::MidiMessageSequence merged;
        for (int t = 0; t < file.getNumTracks(); ++t)
            merged.addSequence(*file.getTrack(t), 0);
        std::vector<TimedEvent> read;
        for (const auto *holder : merged) {
            const juce::MidiMessage &m = holder->message;
            read.push_back({m.getTimeStamp() * 1000, MidiBytes(m.getRawData(), m.getRawData() + m.getRawDataSize())});
        }
        const std::vector<TimedEvent> ours = without_end_of_track(events(x));
        read = without_end_of_track(read);
        // The loop below indexes both lists by the same number, so unequal sizes have to stop
        // here. Events are paired by position, which also checks the order of those at equal
        // times.
        ASSERT_EQ(read.size(), ours.size()) << name;
        for (size_t i = 0; i < ours.size(); ++i) {
            EXPECT_EQ(read[i].bytes, ours[i].bytes) << name << " event " << i;
            // Rounding to a tick moves an event by half a tick at most. At 960 ticks per quarter
            // note that is 0.26 ms at tempo 120 and 0.52 ms at tempo 60, so 0.6 ms covers both; a
            // slower tempo in a test file would need more room.
            EXPECT_NEAR(read[i].time, ours[i].time, 0.6) << name << " event " << i;
        }
    }

    // The first time in ticks of a message with that status byte in the toolkit's reading of the file.
    int ticks_of(const std::string &name, unsigned char status)
    {
        // Tracks are searched one after the other, so in a file of several tracks the match is the
        // first by track, not the earliest in time. The whole status byte counts, channel
        // included: 0x90 finds note-ons of channel 1 only. Times stay in ticks because nothing
        // converts them here.
        juce::MidiFile file;
        EXPECT_TRUE(toolkit_read(name, file));
        for (int t = 0; t < file.getNumTracks(); ++t)
            for (const auto *holder : *file.getTrack(t))
                if (holder->message.getRawData()[0] == status)
                    return static_cast<int>(std::lround(holder->message.getTimeStamp()));
        // No tick is negative, so -1 cannot be mistaken for a time.
        return -1;
    }
};

TEST_F(JmidifileTest, ReadingKeepsTheMetaEventsOnlyWhenAsked)
{
    write_bytes("one.mid", one_track_file());
    // The note-off lies 480 ticks after the note-on, one quarter note at tempo 120, hence 500 ms.
    const std::vector<TimedEvent> notes = {{0, {0x90, 60, 100}}, {500, {0x80, 60, 0}}};

    object *plain = make(false);
    ASSERT_EQ(read(plain, "one.mid"), 0);
    EXPECT_EQ(events(plain), notes) << "no tempo, signature, name or end of track is left";
    // Starting from a value that is no expected answer shows that the failing call itself stores
    // 0.
    double tempo = -5;
    EXPECT_EQ(call(plain, "getfirsttempoevent", &tempo), -1);
    EXPECT_EQ(tempo, 0.0);

    object *full = make(true);
    ASSERT_EQ(read(full, "one.mid"), 0);
    std::vector<TimedEvent> all = events(full);
    // The four are the tempo, the time signature, the name and the end of track.
    EXPECT_EQ(std::count_if(all.begin(), all.end(), is_meta), 4);
    EXPECT_EQ(all.front(), (TimedEvent{0, tempo_120}));
    std::erase_if(all, is_meta);
    EXPECT_EQ(all, notes);
    EXPECT_EQ(call(full, "getfirsttempoevent", &tempo), 0);
    EXPECT_DOUBLE_EQ(tempo, 120.0) << "500,000 microseconds per quarter note";
}

TEST_F(JmidifileTest, AFileWithoutTempoReportsNone)
{
    using namespace vorl::test;
    MidiBytes file = header_chunk(0, 1, 96);
    append(file, track_chunk({{0, {0xC0, 5}}, {0, end_of_track}}));
    write_bytes("plain.mid", file);
    write_bytes("one.mid", one_track_file());
    object *x = make(true);
    // This file has a tempo, so a value that outlived the second read would show up in the answer
    // below.
    ASSERT_EQ(read(x, "one.mid"), 0);
    ASSERT_EQ(read(x, "plain.mid"), 0);
    double tempo = -5;
    EXPECT_EQ(call(x, "getfirsttempoevent", &tempo), -1) << "the tempo of the file read before is gone";
    EXPECT_EQ(tempo, 0.0);
}

TEST_F(JmidifileTest, AMultitrackFileIsKeptForType1WritingUntilAType0FileIsRead)
{
    write_bytes("three.mid", three_track_file());
    write_bytes("one.mid", one_track_file());
    object *x = make(true);
    ASSERT_EQ(read(x, "three.mid"), 0);
    // The tempo track brings 4 events and the two note tracks 3 each: 4 + 3 + 3 = 10.
    EXPECT_EQ(call(x, "getnumevents"), 10) << "all tracks merged into one list, their ends of track too";
    ASSERT_EQ(write(x, "kept.mid", 1), 0);
    juce::MidiFile kept;
    int format = -1;
    ASSERT_TRUE(toolkit_read("kept.mid", kept, &format));
    EXPECT_EQ(format, 1);
    EXPECT_EQ(kept.getNumTracks(), 3);
    EXPECT_THAT(file_says("kept.mid"), HasSubstr("Standard MIDI data (format 1)"));
    expect_reads_back(x, "kept.mid");

    ASSERT_EQ(read(x, "one.mid"), 0);
    // The object still holds the events just read, yet the type 1 file comes out with no tracks.
    // The write reports success all the same, so its result alone does not tell that events were
    // written.
    ASSERT_EQ(write(x, "dropped.mid", 1), 0);
    juce::MidiFile dropped;
    ASSERT_TRUE(toolkit_read("dropped.mid", dropped, &format));
    EXPECT_EQ(format, 1);
    EXPECT_EQ(dropped.getNumTracks(), 0) << "type 1 takes its tracks from the kept file and the recording only";
}

TEST_F(JmidifileTest, Type1WritingJoinsTheRecordingToTheTracksOfItsChannels)
{
    write_bytes("three.mid", three_track_file());
    object *x = make(true);
    ASSERT_EQ(read(x, "three.mid"), 0);
    // The three bytes make one note-on for channel 1 at 100 ms, which lies between the note-on and
    // note-off already in that channel's track.
    for (unsigned char b : {0x90, 72, 90})
        add_byte(x, 100, b);
    // The low four bits of the status byte hold the channel counted from 0, so 0x94 is channel 5.
    for (unsigned char b : {0x94, 48, 90})
        add_byte(x, 200, b);
    ASSERT_EQ(write(x, "joined.mid", 1), 0);
    juce::MidiFile file;
    ASSERT_TRUE(toolkit_read("joined.mid", file));
    ASSERT_EQ(file.getNumTracks(), 4) << "channel 5 is on no track: it gets one at the end";
    std::vector<int> pitches_of_track_1;
    for (const auto *holder : *file.getTrack(1))
        if (holder->message.isNoteOn())
            pitches_of_track_1.push_back(holder->message.getNoteNumber());
    // Track 0 holds nothing but meta events and so has no channel, which makes track 1 the first
    // match. Pitch 60 starts at 0 ms and 72 at 100 ms, so this order also shows that the recording
    // was merged by time.
    EXPECT_EQ(pitches_of_track_1, (std::vector<int>{60, 72})) << "channel 1 joins the first track with channel 1";
    EXPECT_EQ(file.getTrack(3)->getEventPointer(0)->message.getNoteNumber(), 48);
    expect_reads_back(x, "joined.mid");
}

// One edit and its outcome: the method named by message gets value, must return result (0 when
// done, -1 when refused) and must leave the two events at times.
struct EditCase {
    const char *name;
    const char *message;
    double value;
    double first;  // ms of the first of two events, the second 250 ms later
    long result;
    std::vector<double> times;
};

class JmidifileEdits : public JmidifileTest, public testing::WithParamInterface<EditCase> {};

TEST_P(JmidifileEdits, MoveTheEventTimes)
{
    const EditCase &c = GetParam();
    object *x = make();
    // Each time is given to three bytes in a row, which complete one note-on, so the object ends
    // up with exactly two events.
    for (double t : {c.first, c.first + 250})
        for (unsigned char b : {0x90, 60, 100})
            add_byte(x, t, b);
    // These methods take a double, which object_method's pointer arguments cannot carry, so the
    // call goes through call_double.
    EXPECT_EQ(call_double(x, c.message, c.value), c.result);
    std::vector<double> times;
    for (const TimedEvent &e : events(x))
        times.push_back(e.time);
    ASSERT_EQ(times.size(), c.times.size());
    for (size_t i = 0; i < times.size(); ++i)
        EXPECT_NEAR(times[i], c.times[i], 1e-9);
}

// A delay adds its value to each time and is refused as a whole if the first would fall below
// zero: 50 - 100 = -50 leaves both events alone. An initial delay sets the first event's time and
// moves the rest by the same amount: 1000 for a first event at 250 is a shift of 750, so 500
// becomes 1250. Scaling multiplies each time, so the gap of 250 grows to 500.
INSTANTIATE_TEST_SUITE_P(
    Edits, JmidifileEdits,
    testing::Values(EditCase{"DelayBeforeZeroIsRefused", "delayevents", -100, 50, -1, {50, 300}},
                    EditCase{"DelayMovesAllLater", "delayevents", 100, 50, 0, {150, 400}},
                    EditCase{"DelayToZeroIsAllowed", "delayevents", -50, 50, 0, {0, 250}},
                    EditCase{"NoDelayIsRefused", "delayevents", 0, 50, -1, {50, 300}},
                    EditCase{"InitialDelayZeroMovesTheFirstToZero", "setinitialdelay", 0, 250, 0, {0, 250}},
                    EditCase{"InitialDelayLater", "setinitialdelay", 1000, 250, 0, {1000, 1250}},
                    EditCase{"NegativeInitialDelayIsRefused", "setinitialdelay", -1, 250, -1, {250, 500}},
                    EditCase{"ScaleDoubles", "scaleevents", 2, 250, 0, {500, 1000}}),
    vorl::test::CaseName{});

TEST_F(JmidifileTest, EditsNeedEvents)
{
    object *x = make();
    EXPECT_EQ(call_double(x, "delayevents", 10), -1);
    EXPECT_EQ(call_double(x, "setinitialdelay", 10), -1);
    EXPECT_EQ(call(x, "getnumevents"), 0);
    _midifile_event e{};
    EXPECT_EQ(call(x, "getevent", vorl::test::midi_word(0), &e), -1);
    // One program change is now in the list, so index 0 is the only valid one and 1 is just past
    // the end.
    for (unsigned char b : {0xC0, 1})
        add_byte(x, 5, b);
    EXPECT_EQ(call(x, "getevent", vorl::test::midi_word(1), &e), -1);
    // The index is valid here; the call is refused for its null destination alone.
    EXPECT_EQ(call(x, "getevent", vorl::test::midi_word(0), nullptr), -1);
    EXPECT_EQ(call(x, "clear"), 0);
    EXPECT_EQ(call(x, "getnumevents"), 0);
    // The same message returned -1 on the fresh object above. An object emptied by clear therefore
    // answers differently from one that never held an event.
    EXPECT_EQ(call_double(x, "setinitialdelay", 10), 0) << "an empty list stays empty";
}

// One stream of bytes, the return value expected for each byte in turn, and the events the object
// must hold afterwards.
struct ByteCase {
    const char *name;
    MidiBytes bytes;
    std::vector<long> results;
    std::vector<MidiBytes> events;
};

class JmidifileBytes : public JmidifileTest, public testing::WithParamInterface<ByteCase> {};

TEST_P(JmidifileBytes, CompleteMessages)
{
    const ByteCase &c = GetParam();
    object *x = make();
    std::vector<long> results;
    double time = 0;
    // Time moves on by 10 ms with each byte, so the bytes of one message never share a time.
    for (unsigned char b : c.bytes)
        results.push_back(add_byte(x, time += 10, b));
    EXPECT_EQ(results, c.results);
    std::vector<MidiBytes> made;
    for (const TimedEvent &e : events(x))
        made.push_back(e.bytes);
    EXPECT_EQ(made, c.events);
}

// A byte that completes nothing returns 0; one that completes a message returns a count, 3 for a
// note-on. With running status, 61 and 101 follow without a new status byte and return 0. Only the
// next data byte, 62, brings out their event, with 0x90 put in front, and it returns 2 although
// the event has three bytes.
INSTANTIATE_TEST_SUITE_P(
    Bytes, JmidifileBytes,
    testing::Values(
        ByteCase{"NoteOnOnTheThirdByte", {0x90, 60, 100}, {0, 0, 3}, {{0x90, 60, 100}}},
        ByteCase{"SysexOnItsEnd", {0xF0, 0x7E, 0xF7}, {0, 0, 3}, {{0xF0, 0x7E, 0xF7}}},
        ByteCase{"ProgramChangeOnTheSecond", {0xC0, 5}, {0, 2}, {{0xC0, 5}}},
        ByteCase{"RunningStatusNeedsThreeDataBytes",
                 {0x90, 60, 100, 61, 101, 62},
                 {0, 0, 3, 0, 0, 2},
                 {{0x90, 60, 100}, {0x90, 61, 101}}},
        ByteCase{"BytesBeforeAStatusAreDropped", {60, 0x90, 60, 100}, {0, 0, 0, 3}, {{0x90, 60, 100}}},
        ByteCase{"ANewStatusEndsAnUnfinishedMessage", {0x90, 60, 0xC0, 5}, {0, 0, 0, 2}, {{0xC0, 5}}},
        ByteCase{"ASystemByteCompletesAtOnce", {0xF8}, {1}, {{0xF8}}}),
    vorl::test::CaseName{});

TEST_F(JmidifileTest, AnEventTakesTheTimeOfItsLastByte)
{
    object *x = make();
    add_byte(x, 10, 0x90);
    add_byte(x, 20, 60);
    add_byte(x, 35.5, 100);
    ASSERT_EQ(events(x).size(), 1u);
    EXPECT_DOUBLE_EQ(events(x)[0].time, 35.5);
}

TEST_F(JmidifileTest, ARecordedSysexStopsGrowingAtOneMebibyte)
{
    object *x = make();
    // The method is looked up once because over a million calls follow, and finding it by name for
    // each byte would be needless work.
    method add = object_method_direct_getmethod(x, gensym("addbyte"));
    const auto byte = [&](unsigned char b) {
        _midifile_byte r{1, b};
        return reinterpret_cast<intptr_t>(vorl::as_fn<void *(*)(object *, _midifile_byte *)>(add)(x, &r));
    };
    byte(0xF0);
    // With the start byte this offers 1,049,577 bytes, over a thousand more than the 1,048,576 an
    // event may hold, so the limit is passed well before the end byte.
    for (int i = 0; i < (1 << 20) + 1000; ++i)
        byte(0x11);
    EXPECT_EQ(byte(0xF7), 1 << 20) << "the end byte is still taken";
    const std::vector<TimedEvent> made = events(x);
    ASSERT_EQ(made.size(), 1u);
    // The limit counts the whole event: the start byte, 1,048,574 data bytes and the end byte.
    EXPECT_EQ(made[0].bytes.size(), size_t{1} << 20);
    EXPECT_EQ(made[0].bytes.back(), 0xF7);
}

TEST_F(JmidifileTest, ATempoChangeRulesTheGapIntoTheEventAfterIt)
{
    using namespace vorl::test;
    struct Case {
        const char *name;
        std::vector<TrackEvent> track;  // at 480 ticks per quarter note
        int ticks;                      // of the note-off once written at 960
    };
    // Both files put 1 s between the notes: 480 ticks are one quarter note at tempo 60, and 960
    // ticks are two at tempo 120, which holds until a file sets another. Written at 960 ticks per
    // quarter note, one quarter gives 960 and two give 1920.
    const Case cases[] = {
        // The note-off comes 1 s after the note-on; the change to 60 beats per minute lies between them.
        {"ChangeBefore", {{0, {0x90, 60, 100}}, {0, tempo_60}, {480, {0x80, 60, 0}}, {0, end_of_track}}, 960},
        // The change lies at the note-off's own time: the 120 beats per minute before it rule the gap.
        {"ChangeAt", {{0, {0x90, 60, 100}}, {960, {0x80, 60, 0}}, {0, tempo_60}, {0, end_of_track}}, 1920},
    };
    for (const Case &c : cases) {
        MidiBytes file = header_chunk(0, 1, 480);
        append(file, track_chunk(c.track));
        const std::string in = std::string(c.name) + ".mid";
        const std::string out = std::string(c.name) + "-out.mid";
        write_bytes(in, file);
        object *x = make(true);
        ASSERT_EQ(read(x, in), 0) << c.name;
        ASSERT_EQ(events(x)[0].time, 0.0);
        // In ChangeAt the last event is the tempo change, not the note-off, but the two share one
        // time, so the gap is the same.
        ASSERT_NEAR(without_end_of_track(events(x)).back().time - events(x)[0].time, 1000, 1e-6) << c.name;
        ASSERT_EQ(write(x, out, 0), 0) << c.name;
        EXPECT_EQ(ticks_of(out, 0x90), 0) << c.name;
        EXPECT_EQ(ticks_of(out, 0x80), c.ticks) << c.name;
    }
}

TEST_F(JmidifileTest, Type0OfRecordedBytesIsOneTrackAt960)
{
    object *x = make();
    for (unsigned char b : {0x90, 60, 100})
        add_byte(x, 0, b);
    for (unsigned char b : {0x80, 60, 0})
        add_byte(x, 1000, b);
    ASSERT_EQ(write(x, "rec.mid", 0), 0);
    juce::MidiFile file;
    int format = -1;
    ASSERT_TRUE(toolkit_read("rec.mid", file, &format));
    EXPECT_EQ(format, 0);
    EXPECT_EQ(file.getNumTracks(), 1);
    EXPECT_EQ(file.getTimeFormat(), 960);
    EXPECT_EQ(ticks_of("rec.mid", 0x80), 1920) << "1 s at the 120 beats per minute of a file without tempo";
    EXPECT_THAT(file_says("rec.mid"), HasSubstr("Standard MIDI data (format 0)"));
    expect_reads_back(x, "rec.mid");

    // Reading its own file gives the same events back.
    object *again = make(false);
    ASSERT_EQ(read(again, "rec.mid"), 0);
    // Times are compared exactly here. That works because 0 and 1000 ms fall on whole ticks; a
    // time such as 100.1 ms, at 192.192 ticks, would come back rounded.
    EXPECT_EQ(events(again), events(x));

    // Writing again replaces the file.
    for (unsigned char b : {0xC0, 7})
        add_byte(x, 2000, b);
    // Three events are expected now, so an old file left in place, with its two, would fail the
    // comparison.
    ASSERT_EQ(write(x, "rec.mid", 0), 0);
    expect_reads_back(x, "rec.mid");
    EXPECT_EQ(write(x, "", 0), -1) << "no name";
}

TEST_F(JmidifileTest, Type0OfAReadFileReadsBack)
{
    write_bytes("three.mid", three_track_file());
    object *x = make(true);
    ASSERT_EQ(read(x, "three.mid"), 0);
    // The temporary string made by at() lives until the end of the whole call expression, so its
    // pointer is valid while the method runs.
    ASSERT_EQ(call(x, "write", const_cast<char *>(at("flat.mid").c_str()), vorl::test::midi_word(0),
                   vorl::test::midi_word(0)),
              0)
        << "a full name with no folder identifier";
    EXPECT_THAT(file_says("flat.mid"), HasSubstr("Standard MIDI data (format 0)"));
    // Of the 10 events, the three ends of track are set aside and 7 are compared.
    expect_reads_back(x, "flat.mid");
}

TEST_F(JmidifileTest, HostileFilesAreRefusedOrReadWithoutTheirBrokenEvents)
{
    using namespace vorl::test;
    const MidiBytes note_on = {0x90, 60, 100};
    // The body goes in as raw bytes with its true length in front, so a case can hold broken
    // events that track_chunk could not build from whole ones.
    const auto one_track = [](const MidiBytes &body) {
        MidiBytes file = header_chunk(0, 1, 480);
        append(file, {'M', 'T', 'r', 'k'});
        append(file, be32(static_cast<uint32_t>(body.size())));
        append(file, body);
        return file;
    };
    struct Case {
        const char *name;
        MidiBytes file;
        long result;
        std::vector<MidiBytes> events;  // when read
    };
    MidiBytes truncated = one_track({0x00, 0x90, 60, 100, 0x00, 0xFF, 0x2F, 0x00});
    // The chunk still announces 8 bytes but 5 are left. The note is among them, yet the file is
    // refused as a whole.
    truncated.resize(truncated.size() - 3);
    MidiBytes past_end = header_chunk(0, 1, 480);
    append(past_end, {'M', 'T', 'r', 'k', 0x7F, 0xFF, 0xFF, 0xFF, 0x00, 0x90, 60, 100});
    const Case cases[] = {
        // The track chunk's last bytes are missing.
        {"TruncatedChunk", truncated, -1, {}},
        // The track chunk claims 2 GiB.
        {"ChunkLengthPastTheEnd", past_end, -1, {}},
        // A note, then a text meta event whose length (256 MiB, four bytes) runs past the track's end.
        {"MetaPastTheEnd", one_track({0x00, 0x90, 60, 100, 0x00, 0xFF, 0x01, 0xFF, 0xFF, 0xFF, 0x7F, 'a', 'b'}), 0,
         {note_on}},
        // A note, then a text meta event of 2 GiB: a length of five bytes, which no reader takes.
        {"MetaOfTwoGibibytes", one_track({0x00, 0x90, 60, 100, 0x00, 0xFF, 0x01, 0x88, 0x80, 0x80, 0x80, 0x00}), 0,
         {note_on}},
        // A system-exclusive message of five bytes of which two are there, and no end byte: it gets one.
        {"SysexWithoutItsEnd", one_track({0x00, 0x90, 60, 100, 0x00, 0xF0, 0x05, 0x7E, 0x01}), 0,
         {note_on, {0xF0, 0x7E, 0x01, 0xF7}}},
    };
    for (const Case &c : cases) {
        write_bytes("hostile.mid", c.file);
        // Each case gets a fresh object, so a refused file must leave an empty list.
        object *x = make(true);
        EXPECT_EQ(read(x, "hostile.mid"), c.result) << c.name;
        std::vector<MidiBytes> read_events;
        for (const TimedEvent &e : without_end_of_track(events(x)))
            read_events.push_back(e.bytes);
        EXPECT_EQ(read_events, c.events) << c.name;
        // What was kept from a damaged file has to make a well-formed one: it is written and read
        // back by the toolkit.
        if (c.result == 0) {
            EXPECT_EQ(write(x, "again.mid", 0), 0) << c.name;
            expect_reads_back(x, "again.mid");
        }
    }
}

TEST_F(JmidifileTest, WhatCannotBeReadOrWrittenIsRefused)
{
    write_bytes("one.mid", one_track_file());
    write_bytes("text.mid", MidiBytes{'h', 'e', 'l', 'l', 'o'});
    object *x = make(false);
    EXPECT_EQ(write(x, "nothing.mid", 0), -1) << "no events";
    // A refused write must not leave an empty file behind.
    EXPECT_FALSE(std::filesystem::exists(at("nothing.mid")));
    ASSERT_EQ(read(x, "one.mid"), 0);
    // The events are saved before the failing reads, because a refused read has to leave the
    // earlier contents in place.
    const std::vector<TimedEvent> before = events(x);
    EXPECT_EQ(read(x, "missing.mid"), -1);
    EXPECT_EQ(read(x, "text.mid"), -1);
    EXPECT_EQ(read(x, "a/b.mid"), -1) << "a relative path without a folder identifier";
    EXPECT_EQ(call(x, "read", const_cast<char *>(at("missing.mid").c_str()), vorl::test::midi_word(0)), -1);
    EXPECT_EQ(events(x), before) << "nothing changed";
    EXPECT_EQ(call(x, "write", const_cast<char *>(at("no/such/folder.mid").c_str()), vorl::test::midi_word(0),
                   vorl::test::midi_word(0)),
              -1);
    EXPECT_EQ(write(x, "no/such/folder.mid", 0), -1) << "no folder is made for the file";
    EXPECT_FALSE(std::filesystem::exists(at("no")));
    EXPECT_EQ(call(x, "write", nullptr, vorl::test::midi_word(path_), vorl::test::midi_word(0)), -1);
}

}  // namespace
