// The sequencer box "seq" over the real MIDI file object: playback at speeds and tempos in the
// scheduler's logical time, the external clock, recording and appending, its text and MIDI files (read
// from files put together byte by byte, written files judged by `file`), the meta output and "print".
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "files/filetypes/filetypes.h"
#include "midiseq_events.h"
#include "support/kernel/case_name.h"
#include "support/kernel/class_stand_in.h"
#include "support/kernel/core_double.h"
#include "support/kernel/main_queue.h"
#include "support/objects/box_probe.h"
#include "support/platform/child_process.h"
#include "support/platform/scratch_folder.h"
#include "kernel/base/fourcc.h"
#include "kernel/base/method_cast.h"
#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/clock.h"
#include "vorl/path.h"
#include "vorl/sched.h"

namespace {

using testing::HasSubstr;
using vorl::test::BoxProbe;
using vorl::test::MidiEvent;
using Lines = std::vector<std::string>;
using Bytes = std::vector<unsigned char>;

// Plays, records, reads and writes sequences through a "seq" box and compares what leaves it with
// exact logical times. A test queues its actions with at(), each on a clock of the scheduler s_,
// then run() steps that scheduler a millisecond at a time and gathers the output as Heard entries.
// Actions must be queued before the run that covers their time, and successive runs in one test
// move forward only. File messages are deferred, so send_deferred() drains the main queue before a
// result is looked at. Console lines gather in the core double until posted() takes them.
struct Heard {
    double time;
    std::string what;
    bool operator==(const Heard &) const = default;
};

void PrintTo(const Heard &h, std::ostream *os) { *os << "(" << h.time << " " << h.what << ")"; }

// A standard MIDI file of one track at 480 ticks per quarter note: the header chunk ("MThd", length 6,
// format 0, one track, the division), then the track chunk ("MTrk", its length, the events as delta
// times and bytes).
Bytes one_track_midi(const std::vector<std::pair<uint32_t, Bytes>> &events)
{
    // The body is built first because the track header needs its length in bytes. The end of track
    // is not added here, so the caller lists it as the last event.
    Bytes body;
    for (const auto &[delta, bytes] : events) {
        // The delta as a variable-length number: seven bits a byte, most significant first.
        Bytes number{static_cast<unsigned char>(delta & 0x7F)};
        // The lowest seven bits are already in place; each higher group goes in front with its top
        // bit set, meaning more bytes follow. A delta of 480 is 3 x 128 + 96, so it becomes 0x83
        // 0x60, while a delta of 0 stays the single byte 0.
        for (uint32_t v = delta >> 7; v != 0; v >>= 7)
            number.insert(number.begin(), static_cast<unsigned char>((v & 0x7F) | 0x80));
        body.insert(body.end(), number.begin(), number.end());
        body.insert(body.end(), bytes.begin(), bytes.end());
    }
    // The division bytes 0x01 0xE0 are 480, high byte first, so an event's delta of 480 is one
    // quarter note.
    Bytes file = {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 0, 0, 1, 0x01, 0xE0, 'M', 'T', 'r', 'k'};
    const auto size = static_cast<uint32_t>(body.size());
    for (int shift : {24, 16, 8, 0})
        file.push_back(static_cast<unsigned char>(size >> shift));
    file.insert(file.end(), body.begin(), body.end());
    return file;
}

// Tempo meta events: 0xFF 0x51, three data bytes of microseconds per quarter note.
const Bytes tempo_100 = {0xFF, 0x51, 0x03, 0x09, 0x27, 0xC0};  // 600,000
// 0x07A120 is 500,000 microseconds a quarter note, and 60,000,000 / 500,000 gives 120 beats per
// minute.
const Bytes tempo_120 = {0xFF, 0x51, 0x03, 0x07, 0xA1, 0x20};  // 500,000
const Bytes end_of_track = {0xFF, 0x2F, 0x00};

// Every time a test gives is an offset in milliseconds from now_, so it does not matter where the
// scheduler's clock stands when the test begins.
class SeqTest : public testing::Test {
protected:
    void SetUp() override
    {
        vorl::test::builtin_classes_up();
        jmidifile_initclass();
        // SetUp runs for each test, but the static initializer calls fileformat_init once in the
        // process.
        static const bool types = [] {
            fileformat_init();
            return true;
        }();
        (void)types;
        // Drops console lines left by an earlier test, which would otherwise turn up in the first
        // posted().
        vorl::test::core_double().clear();
        // While a scheduler of its own clock list exists, a run of the global scheduler on a timer thread
        // answers its logical time to whoever asks inside it, not the time carried forward by the real
        // clock.
        own_list_ = scheduler_new();
        scheduler_chaintoglobal(own_list_, 0);
        s_ = scheduler_fromobject(nullptr);
        scheduler_gettime(s_, &now_);
    }
    void TearDown() override
    {
        // The clocks hold bare pointers to the Action objects, so they are freed here, while
        // actions_ still owns those objects. A clock that has not fired by now never will.
        for (auto &a : actions_)
            clock_free(a->clock);
        object_free(own_list_);
    }

    std::string at(const std::string &name) const { return (scratch_.path() / name).string(); }

    void write_file(const std::string &name, const Bytes &bytes) const
    {
        // Binary mode keeps bytes such as 10 and 13 as they are. The stream is a temporary, closed
        // at the end of the statement, so the file is complete before a box reads it.
        std::ofstream(at(name), std::ios::binary)
            .write(reinterpret_cast<const char *>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    void write_text(const std::string &name, const std::string &text) const { std::ofstream(at(name)) << text; }
    std::string read_text(const std::string &name) const
    {
        // A file that cannot be opened reads as an empty string, so a missing file shows up as a
        // failed comparison of the text.
        std::ifstream in(at(name));
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    // Does what fn does at ms after the start of the test, inside the scheduler's run, whose logical
    // time is then exactly that.
    void at(double ms, std::function<void()> fn)
    {
        // The Action lives on the heap because the clock keeps its address, which has to stay the
        // same when actions_ grows.
        auto action = std::make_unique<Action>();
        action->fn = std::move(fn);
        action->clock = clock_new_withscheduler(action.get(), vorl::as_method(fire), s_);
        clock_fset(action->clock, now_ + ms);
        actions_.push_back(std::move(action));
    }
    void at(double ms, BoxProbe &box, const std::string &message)
    {
        // The message is copied into the closure, but the box is held by reference: it has to live
        // until the run that fires this action is over.
        at(ms, [&box, message] { box.send(message.c_str()); });
    }

    // Runs the scheduler millisecond by millisecond from..to (after the start of the test): what left
    // the box, with when. The runs are a thread's of their own, which they mark as the timer's, as the
    // scheduler's own thread is.
    std::vector<Heard> run(BoxProbe &box, double from, double to)
    {
        // Both ends are included, and output carries the time of the step it was heard in.
        // Something due at 250.4 is therefore reported at 251, so gaps are compared exactly only
        // where the events fall on whole milliseconds.
        std::vector<Heard> out;
        std::thread timer([&] {
            for (double t = from; t <= to; t += 1) {
                scheduler_run(s_, now_ + t);
                for (const std::string &h : box.heard())
                    out.push_back({t, h});
            }
        });
        // The thread writes to out by reference, so it has to finish before out is returned.
        timer.join();
        return out;
    }

    // Records the events with the scheduler at their times after offset, and stops at the last.
    void record(BoxProbe &box, const std::vector<MidiEvent> &events, double offset = 0)
    {
        // The order of queuing matters: "record" shares its time with an event at 0, and "stop"
        // shares its time with the last event. Clocks due together have to fire in the order they
        // were set, or the first bytes come before the recording and the last ones after it. The
        // list must not be empty, since its last event gives the end.
        at(offset, box, "record");
        for (const MidiEvent &e : events)
            at(offset + e.time, [&box, e] {
                // The box gets one integer message for each byte, as from a MIDI input, and has to
                // put the events together itself.
                for (unsigned char b : e.bytes)
                    box.send(static_cast<long>(b));
            });
        at(offset + events.back().time, box, "stop");
        run(box, offset, offset + events.back().time);
    }

    void send_deferred(BoxProbe &box, const std::string &message)
    {
        // A failed ASSERT leaves only this helper, so the calling test goes on.
        box.send(message.c_str());
        ASSERT_TRUE(vorl::test::drain_main_queue());
    }

    // Hands over the console lines and empties the store, so each call sees just what came since
    // the last one. Tests also call it for that effect alone, to discard lines they do not check.
    static Lines posted()
    {
        Lines texts;
        for (const auto &line : vorl::test::core_double().lines())
            texts.push_back(line.text);
        vorl::test::core_double().clear();
        return texts;
    }

    static t_midiseq *seq(BoxProbe &box) { return reinterpret_cast<t_midiseq *>(box.get()); }

    struct Action {
        std::function<void()> fn;
        vorlclock *clock = nullptr;
    };
    // The clock calls this with the pointer it was made with, which is the Action itself.
    static void fire(Action *a) { a->fn(); }

    vorl::test::ScratchFolder scratch_{"objects"};
    std::vector<std::unique_ptr<Action>> actions_;
    scheduler *own_list_ = nullptr;
    scheduler *s_ = nullptr;
    double now_ = 0;
};

// The 500 ms between these events is the base of the gaps in the speed cases below.
const std::vector<MidiEvent> two_notes = {{0, {0x90, 60, 100}}, {500, {0x80, 60, 0}}};

// The argument of "start" is a speed where 1024 is the recorded one. The gap follows as 500 x 1024
// / speed: 2048 gives 250 ms and 512 gives 1000 ms.
struct SpeedCase {
    const char *name;
    const char *start;
    double gap;  // ms between the two events played
};

class SeqSpeeds : public SeqTest, public testing::WithParamInterface<SpeedCase> {};

TEST_P(SeqSpeeds, PlayTheRecordingInTheSchedulersTime)
{
    BoxProbe box("seq");
    ASSERT_TRUE(box);
    record(box, two_notes);
    vorl::test::expect_events_near(vorl::test::events_of(seq(box)), two_notes);
    // The recording has run the scheduler up to 500, so playback is set at a later time that no
    // run has passed.
    at(1000, box, GetParam().start);
    const double gap = GetParam().gap;
    // The window is twice the gap, so the closing bang has room to arrive, and stray output after
    // it would be caught too.
    std::vector<Heard> heard = run(box, 1000, 1000 + 2 * gap);
    ASSERT_FALSE(heard.empty());
    const double first = heard.front().time;
    EXPECT_LE(first, 1001) << "the first event is due at once";
    // Times are made relative to the first event, which lets playback begin a step late without
    // changing the expected list.
    for (Heard &h : heard)
        h.time -= first;
    // Each byte leaves as its own integer, and the bang comes in the same step as the last event,
    // after its bytes.
    EXPECT_EQ(heard, (std::vector<Heard>{{0, "0: int 144"}, {0, "0: int 60"}, {0, "0: int 100"}, {gap, "0: int 128"},
                                         {gap, "0: int 60"}, {gap, "0: int 0"}, {gap, "1: bang"}}));
}

INSTANTIATE_TEST_SUITE_P(Speeds, SeqSpeeds,
                         testing::Values(SpeedCase{"TwiceTheSpeed", "start 2048", 250},
                                         SpeedCase{"HalfTheSpeed", "start 512", 1000},
                                         SpeedCase{"RecordedSpeed", "start", 500},
                                         SpeedCase{"BangIsRecordedSpeed", "bang", 500},
                                         SpeedCase{"SpeedsBelowOneAreTheRecordedOne", "start 0", 500}),
                         vorl::test::CaseName{});

TEST_F(SeqTest, TheTempoOfAFileRulesUnlessOverridden)
{
    // A note of 480 ticks, 600 ms at the file's 100 beats per minute.
    write_file("tempo100.mid",
               one_track_midi({{0, tempo_100}, {0, {0x90, 60, 100}}, {480, {0x80, 60, 0}}, {0, end_of_track}}));

    struct Case {
        std::vector<std::string> before;
        // The gap follows from the tempo in force while playing: 600 ms at 100 beats per minute
        // becomes 600 x 100 / 200 = 300 ms when 200 overrides it.
        double gap;
        // The tempo attribute as it reads after the messages and before playback, so 50 is seen
        // here even in the case where the file's 100 then rules the gap.
        double tempo;
    };
    const Case cases[] = {
        {{}, 600, 100},
        {{"overridetempo 1", "tempo 200"}, 300, 200},
        // Without the override the file's own tempo event takes over as it plays.
        {{"tempo 50"}, 600, 50},
    };
    for (const Case &c : cases) {
        BoxProbe box("seq");
        send_deferred(box, "read " + at("tempo100.mid"));
        // Reading the file is enough to set the sequence tempo; nothing has been played yet.
        EXPECT_DOUBLE_EQ(object_attr_getfloat(box.get(), gensym("sequencetempo")), 100);
        for (const std::string &m : c.before)
            box.send(m.c_str());
        EXPECT_DOUBLE_EQ(object_attr_getfloat(box.get(), gensym("tempo")), c.tempo);
        // The pointer difference is the index of the case, so the cases start at 0, 10000 and
        // 20000. The scheduler's time does not go back between them, and each run, at most 1200 ms
        // long, ends well before the next start.
        const double start = 10000.0 * (&c - cases);
        at(start, box, "start");
        std::vector<double> note_times;
        for (const Heard &h : run(box, start, start + 2 * c.gap))
            if (h.what == "0: int 144" || h.what == "0: int 128")
                note_times.push_back(h.time);
        ASSERT_EQ(note_times.size(), 2u);
        EXPECT_EQ(note_times[1] - note_times[0], c.gap) << testing::PrintToString(c.before);
    }
}

TEST_F(SeqTest, AnExternalClockPlaysAt24PulsesAQuarterNote)
{
    BoxProbe box("seq");
    // The events are put in directly and not recorded, so the second stands at exactly 1000 ms.
    vorl::test::set_events(seq(box), {{0, {0x90, 60, 100}}, {1000, {0x80, 60, 0}}});
    at(0, box, "start -1");
    EXPECT_TRUE(run(box, 0, 100).empty()) << "the clock waits for ticks";
    // The pulses run from 200 to 1380. The second note is due on the fiftieth, at 1180, so sixty
    // leave a margin.
    for (int pulse = 0; pulse < 60; ++pulse)
        at(200 + 20 * pulse, box, "tick");
    std::vector<double> note_times;
    // This run begins at 101 because the one before it has already covered 0 to 100.
    for (const Heard &h : run(box, 101, 1500))
        if (h.what == "0: int 144" || h.what == "0: int 128")
            note_times.push_back(h.time - 200);
    // 120 x 20.83333333 / 20 beats per minute: 1000 ms of the sequence in 48 pulses of 20 ms.
    ASSERT_EQ(note_times.size(), 2u);
    EXPECT_EQ(note_times[0], 20) << "the first pulse only counts";
    // At 120 beats per minute 1000 ms is two quarter notes, or 48 pulses, and 48 x 20 is 960 ms.
    EXPECT_EQ(note_times[1] - note_times[0], 960);
}

TEST_F(SeqTest, AppendRecordsAfterTheLastEvent)
{
    BoxProbe box("seq");
    record(box, {{0, {0x90, 60, 100}}, {3000, {0x80, 60, 0}}});
    // The new event's time is the last event's time plus the wait since "append": 3000 + (10200 -
    // 10000) = 3200. The idle time between the two recordings does not count.
    at(10000, box, "append");
    at(10200, [&box] {
        for (long b : {0x90, 62, 90})
            box.send(b);
        box.send("stop");
    });
    run(box, 10000, 10200);
    vorl::test::expect_events_near(vorl::test::events_of(seq(box)),
                                   {{0, {0x90, 60, 100}}, {3000, {0x80, 60, 0}}, {3200, {0x90, 62, 90}}});
}

TEST_F(SeqTest, RecordingSkipsActiveSensingAndClosesAnOpenSysex)
{
    BoxProbe box("seq");
    // Everything is sent with no scheduler step in between, so the event's time is exactly 0 and
    // can be compared without a tolerance.
    box.send("record");
    for (long b : {0xFE, 0xF0, 0x7E, 0x01})
        box.send(b);
    box.send("stop");
    EXPECT_EQ(posted(), (Lines{"incomplete sysex"}));
    // 0xFE leaves no trace, and "stop" closes the sysex that was still open by adding 0xF7, so the
    // record never holds an event without its end.
    EXPECT_EQ(vorl::test::events_of(seq(box)), (std::vector<MidiEvent>{{0, {0xF0, 0x7E, 0x01, 0xF7}}}));
}

TEST_F(SeqTest, TextFilesAreReadMessageByMessage)
{
    struct Case {
        const char *text;
        std::vector<MidiEvent> events;
        Lines console;
    };
    // A semicolon ends each event. Text that stops without one loses that last event and posts a
    // line, whereas an event with a word among its numbers is dropped without a word on the
    // console. The events before it are kept in both cases.
    const Case cases[] = {
        {"0 144 60 100;\n", {{0, {144, 60, 100}}}, {"reading score.txt"}},
        {"0 144 60 100;\n500 128 60", {{0, {144, 60, 100}}}, {"reading score.txt", "bad MIDI file (truncated)"}},
        {"0 144 60 100;\n250 192 x 7;\n", {{0, {144, 60, 100}}}, {"reading score.txt"}},
    };
    for (const Case &c : cases) {
        write_text("score.txt", c.text);
        BoxProbe box("seq");
        // Drops what making the box may have posted, so the comparison sees the lines of the read
        // alone.
        posted();
        send_deferred(box, "read " + at("score.txt"));
        EXPECT_EQ(vorl::test::events_of(seq(box)), c.events) << c.text;
        EXPECT_EQ(posted(), c.console) << c.text;
    }
}

TEST_F(SeqTest, WriteChoosesTheFileTypeByTheName)
{
    BoxProbe box("seq");
    record(box, two_notes);
    posted();
    send_deferred(box, "write " + at("x.txt"));
    EXPECT_EQ(posted(), (Lines{"writing: x.txt"}));
    EXPECT_EQ(read_text("x.txt"), "0 144 60 100;\n500 128 60 0;\n");
    // The number after the name picks the MIDI file format, here 1. The next write gives none and
    // gets format 0, and its name without an ending gets ".mid" added, which is why "z" itself
    // must not exist.
    send_deferred(box, "write " + at("y.mid") + " 1");
    send_deferred(box, "write " + at("z"));
    const auto says = [this](const std::string &name) {
        // An outside program judges the files, so an error shared by the box's own writer and
        // reader cannot hide. The program `file` has to be installed where the tests run.
        const vorl::test::ProgramRun r = vorl::test::run_program({"file", "-b", at(name)});
        EXPECT_TRUE(r.succeeded());
        return r.output;
    };
    EXPECT_THAT(says("y.mid"), HasSubstr("Standard MIDI data (format 1)"));
    EXPECT_THAT(says("z.mid"), HasSubstr("Standard MIDI data (format 0)"));
    EXPECT_FALSE(std::filesystem::exists(at("z")));

    // What was written reads back.
    std::vector<MidiEvent> with_end = two_notes;
    // Read back from a MIDI file, the end of track is an event of its own, at the time of the last
    // note. The text file has no such line, so it returns just the two notes.
    with_end.push_back({500, {0xFF, 0x2F, 0x00}});
    const std::pair<const char *, std::vector<MidiEvent>> written[] = {{"x.txt", two_notes}, {"z.mid", with_end}};
    for (const auto &[name, events] : written) {
        BoxProbe again("seq");
        send_deferred(again, std::string("read ") + at(name));
        SCOPED_TRACE(name);
        vorl::test::expect_events_near(vorl::test::events_of(seq(again)), events);
    }
    posted();
    // The folder does not exist, and the failure has to show as a console line.
    send_deferred(box, "write " + at("no/such/w.mid"));
    EXPECT_THAT(posted(), testing::Contains(HasSubstr("can't create")));
}

TEST_F(SeqTest, MetaEventsLeaveTheRightOutlet)
{
    const Bytes name = {0xFF, 0x03, 0x04, 'l', 'e', 'a', 'd'};
    const Bytes signature = {0xFF, 0x58, 0x04, 0x04, 0x02, 0x18, 0x08};
    write_file("meta.mid", one_track_midi({{0, tempo_120}, {0, name}, {0, signature}, {0, {0x90, 60, 100}},
                                           {0, end_of_track}}));
    BoxProbe box("seq");
    send_deferred(box, "read " + at("meta.mid"));
    at(0, box, "start");
    // The times are dropped, since all the events stand at 0; what is checked is the order, which
    // has to be the order in the file.
    Lines heard;
    for (const Heard &h : run(box, 0, 5))
        heard.push_back(h.what);
    EXPECT_EQ(heard, (Lines{"2: meta tempo 120.", "2: meta sequenceortrackname lead", "2: meta timesignature 4 2 24 8",
                            "0: int 144", "0: int 60", "0: int 100", "1: bang"}))
        << "an end of track of three bytes sends nothing";
}

struct MetaCase {
    const char *name;
    Bytes event;
    std::string heard;
};

class SeqMeta : public SeqTest, public testing::WithParamInterface<MetaCase> {};

TEST_P(SeqMeta, NamesTheTypeAndItsValues)
{
    BoxProbe box("seq");
    // A copy, because the event structure takes a pointer to bytes it may change and the parameter
    // is const. The structure only points into this vector, which therefore has to outlive the
    // call.
    Bytes event = GetParam().event;
    _midifile_event e{0, static_cast<int64_t>(event.size()), event.data()};
    midiseq_sendmeta(seq(box), e);
    EXPECT_EQ(box.heard(), (Lines{GetParam().heard}));
}

// Builds a meta event whose length always takes three bytes, which holds for counts below
// 2,097,152. For 3000 they are 0x80 0x97 0x38: 0 x 16384 + 23 x 128 + 56.
Bytes long_meta(unsigned char type, size_t count, unsigned char fill)
{
    // The length 0x3FFF and more as three bytes of a variable-length number.
    Bytes e = {0xFF, type, static_cast<unsigned char>(0x80 | (count >> 14)),
               static_cast<unsigned char>(0x80 | ((count >> 7) & 0x7F)), static_cast<unsigned char>(count & 0x7F)};
    e.insert(e.end(), count, fill);
    return e;
}

std::string repeated(const std::string &word, size_t n)
{
    std::string out;
    for (size_t i = 0; i < n; ++i)
        out += word;
    return out;
}

// Numbers are read as unsigned bytes, so 0xFD is 253, and a sequence number joins two bytes: 1 x
// 256 + 2 = 258. A length that is cut off, runs past the event's end or takes five bytes leaves
// the type name alone, with no values. A tempo of zero also sends just its name, as no beats per
// minute can be worked out from it. The long cases check that output stops at a limit instead of
// growing with the event.
INSTANTIATE_TEST_SUITE_P(
    Metas, SeqMeta,
    testing::Values(
        MetaCase{"Text", {0xFF, 0x01, 0x05, 'h', 'e', 'l', 'l', 'o'}, "2: meta text hello"},
        MetaCase{"Marker", {0xFF, 0x06, 0x02, 'A', '1'}, "2: meta marker A1"},
        MetaCase{"UnknownText", {0xFF, 0x09, 0x02, 'a', 'b'}, "2: meta unknown ab"},
        MetaCase{"SequenceNumber", {0xFF, 0x00, 0x02, 0x01, 0x02}, "2: meta sequencenumber 258"},
        MetaCase{"ChannelPrefix", {0xFF, 0x20, 0x01, 0x05}, "2: meta midichannelprefix 5"},
        MetaCase{"KeySignature", {0xFF, 0x59, 0x02, 0xFD, 0x00}, "2: meta keysignature 253 0"},
        MetaCase{"UnknownIntegers", {0xFF, 0x60, 0x02, 0x01, 0x02}, "2: meta unknown 1 2"},
        MetaCase{"Tempo", {0xFF, 0x51, 0x03, 0x07, 0xA1, 0x20}, "2: meta tempo 120."},
        MetaCase{"EmptyIsTheNameAlone", {0xFF, 0x7F, 0x00, 0x00}, "2: meta sequencerspecific"},
        MetaCase{"CountPastTheEnd", {0xFF, 0x01, 0x10, 'a'}, "2: meta text"},
        MetaCase{"CountCutOff", {0xFF, 0x01, 0x81, 0x80}, "2: meta text"},
        MetaCase{"CountOfFiveBytesIsRefused", {0xFF, 0x01, 0x80, 0x80, 0x80, 0x80, 0x01, 'a'}, "2: meta text"},
        MetaCase{"TempoOfZeroIsNone", {0xFF, 0x51, 0x03, 0x00, 0x00, 0x00}, "2: meta tempo"},
        MetaCase{"TextIsCutAt1023Bytes", long_meta(0x01, 3000, 'x'), "2: meta text " + std::string(1023, 'x')},
        MetaCase{"ValuesAreCutAt2047", long_meta(0x7F, 3000, 7), "2: meta sequencerspecific" + repeated(" 7", 2047)}),
    vorl::test::CaseName{});

TEST_F(SeqTest, ATempoEventSetsTheSequenceTempo)
{
    Bytes event = {0xFF, 0x51, 0x03, 0x09, 0x27, 0xC0};  // 100 beats per minute
    _midifile_event e{0, static_cast<int64_t>(event.size()), event.data()};
    BoxProbe plain("seq");
    midiseq_sendmeta(seq(plain), e);
    EXPECT_DOUBLE_EQ(seq(plain)->sequencetempo, 100);
    EXPECT_DOUBLE_EQ(seq(plain)->tempo, 100);
    // The scale is 1024 x tempo / sequencetempo: 1024 here, where the tempo follows the event, and
    // 1024 x 200 / 100 = 2048 below, where the overriding tempo stays at 200.
    EXPECT_DOUBLE_EQ(seq(plain)->scale, 1024);
    BoxProbe overriding("seq @overridetempo 1 @tempo 200");
    midiseq_sendmeta(seq(overriding), e);
    EXPECT_DOUBLE_EQ(seq(overriding)->sequencetempo, 100);
    EXPECT_DOUBLE_EQ(seq(overriding)->tempo, 200);
    EXPECT_DOUBLE_EQ(seq(overriding)->scale, 2048);
}

TEST_F(SeqTest, PrintShowsTheFirstSixteenEvents)
{
    BoxProbe box("seq");
    box.send("print");
    EXPECT_EQ(posted(), (Lines{"no sequence"}));
    std::vector<MidiEvent> twenty;
    // Twenty events are more than the sixteen printed, which brings out the ellipsis. Key and time
    // both grow with the index, so a line tells which event it shows.
    for (int i = 0; i < 20; ++i)
        twenty.push_back({10.0 * i, {0x90, static_cast<unsigned char>(40 + i), 100}});
    vorl::test::set_events(seq(box), twenty);
    box.send("print");
    const Lines lines = posted();
    ASSERT_EQ(lines.size(), 18u) << "the heading, 16 events and the ellipsis";
    EXPECT_EQ(lines.front(), "midiseq:");
    EXPECT_EQ(lines[1], "(0) 144 40 100");
    EXPECT_EQ(lines[16], "(150) 144 55 100");
    EXPECT_EQ(lines.back(), "...");
}

TEST_F(SeqTest, TheEditsOfTheEventTimes)
{
    struct Case {
        std::vector<std::string> messages;
        std::vector<double> times;
        Lines console;
    };
    // Both delay messages move all events together, so 500 becomes 750 when the first goes to 250,
    // while "hook 2" multiplies the times. A value that would put the first event before 0 is
    // refused whole: the times stay as they were and a line says why. On a cleared record the
    // edits only post "empty".
    const Case cases[] = {
        {{"addeventdelay 100"}, {100, 600}, {}},
        {{"addeventdelay 0"}, {0, 500}, {}},
        {{"addeventdelay -1"}, {0, 500}, {"first event delayed before time 0"}},
        {{"delay 250"}, {250, 750}, {}},
        {{"delay -1"}, {0, 500}, {"cannot set delay before time 0"}},
        {{"hook 2"}, {0, 1000}, {}},
        {{"clear", "addeventdelay 5"}, {}, {"empty"}},
        {{"clear", "delay 5"}, {}, {"empty"}},
    };
    for (const Case &c : cases) {
        BoxProbe box("seq");
        vorl::test::set_events(seq(box), two_notes);
        posted();
        for (const std::string &m : c.messages)
            box.send(m.c_str());
        std::vector<double> times;
        for (const MidiEvent &e : vorl::test::events_of(seq(box)))
            times.push_back(e.time);
        EXPECT_EQ(times, c.times) << c.messages.front();
        EXPECT_EQ(posted(), c.console) << c.messages.front();
    }
}

TEST_F(SeqTest, CreationReadsTheNamedFileThenTakesTheAttributes)
{
    write_text("made.txt", "0 144 60 100;\n");
    {
        // The text file holds no tempo, and the attribute typed after the name has to be in force
        // once the box is made.
        BoxProbe box(("seq " + at("made.txt") + " @tempo 90").c_str());
        ASSERT_TRUE(box);
        EXPECT_EQ(vorl::test::events_of(seq(box)), (std::vector<MidiEvent>{{0, {144, 60, 100}}}));
        EXPECT_DOUBLE_EQ(object_attr_getfloat(box.get(), gensym("tempo")), 90);
    }
    posted();
    // A file that is not found does not stop the box from being made; it comes up with an empty
    // sequence and the default tempo of 120.
    BoxProbe missing("seq missing.mid");
    EXPECT_TRUE(missing);
    EXPECT_EQ(posted(), (Lines{"could not locate missing.mid"}));
    missing.send("read missing.mid");
    ASSERT_TRUE(vorl::test::drain_main_queue());
    EXPECT_EQ(posted(), (Lines{"could not locate missing.mid"}));
    EXPECT_EQ(object_attr_usercanset(missing.get(), gensym("sequencetempo")), 0) << "the sequencer's to set";
    EXPECT_DOUBLE_EQ(object_attr_getfloat(missing.get(), gensym("sequencetempo")), 120);
}

// A stand-in of the text editor window: what it was given to insert.
struct JedStandIn {
    // The object header has to come first, because the same pointer is used as an object and as
    // this type.
    object ob;
};
// The insert method is a plain function called by the box's code, so the text reaches the test
// through this static string.
std::string &inserted_text()
{
    static std::string text;
    return text;
}
// The windows made, which the test frees (the application's own are freed with their windows).
std::vector<object *> &jed_stand_ins()
{
    static std::vector<object *> made;
    return made;
}
void *jed_stand_in_new()
{
    auto *x = static_cast<object *>(object_alloc(class_findbyname(_common_symbols->s_nobox, gensym("jed"))));
    jed_stand_ins().push_back(x);
    return x;
}
long jed_stand_in_inserttext(JedStandIn *, const char *text, symbol *encoding)
{
    // Text and encoding are joined by a bar so that one string can show both, as in the check for
    // the ending "|utf-8".
    inserted_text() = std::string(text) + "|" + encoding->name;
    return 0;
}

TEST_F(SeqTest, WithoutANameTheFileDialogsChoose)
{
    auto &core = vorl::test::core_double();
    BoxProbe box("seq");
    record(box, two_notes);
    char leaf[VORL_PATH_CHARS] = {};
    short folder = 0;
    // Turns the scratch folder into the folder number a dialog answers with. The file "any" need
    // not exist; only its folder is wanted.
    ASSERT_EQ(path_frompotentialpathname(at("any").c_str(), &folder, leaf), 0);

    core.set_dialog_choice(vorl::test::DialogChoice{"chosen.txt", folder, vorl::fourcc("TEXT")});
    send_deferred(box, "write");
    ASSERT_FALSE(core.dialog_requests().empty());
    EXPECT_EQ(core.dialog_requests().back().kind, "save");
    EXPECT_EQ(core.dialog_requests().back().proposed, "Untitled.mid");
    EXPECT_EQ(core.dialog_requests().back().types, (std::vector<uint32_t>{vorl::fourcc("Midi"), vorl::fourcc("TEXT")}));
    EXPECT_EQ(read_text("chosen.txt"), "0 144 60 100;\n500 128 60 0;\n");

    core.set_dialog_choice(vorl::test::DialogChoice{"chosen.mid", folder, vorl::fourcc("Midi")});
    send_deferred(box, "write");
    ASSERT_TRUE(std::filesystem::exists(at("chosen.mid")));

    BoxProbe reader("seq");
    core.set_dialog_choice(vorl::test::DialogChoice{"chosen.txt", folder, vorl::fourcc("TEXT")});
    send_deferred(reader, "read");
    vorl::test::expect_events_near(vorl::test::events_of(seq(reader)), two_notes);

    // The byte dump of the chosen MIDI file, eight bytes to a line, in a new text window.
    static vorlclass *const jed = [] {
        vorlclass *c = class_new("jed", vorl::as_method(jed_stand_in_new), nullptr, sizeof(JedStandIn), nullptr, 0);
        class_addmethod(c, vorl::as_method(jed_stand_in_inserttext), "inserttext", AT_DIRECT, 0);
        return c;
    }();
    ASSERT_EQ(vorl::test::stand_in_class(_common_symbols->s_nobox, jed), 0);
    inserted_text().clear();
    core.set_dialog_choice(vorl::test::DialogChoice{"chosen.mid", folder, vorl::fourcc("Midi")});
    send_deferred(box, "dump");
    // The first four numbers are the letters "MThd". The division reads 3 192, which is 3 x 256 +
    // 192 = 960 ticks a quarter note in a file the box writes.
    EXPECT_THAT(inserted_text(), testing::StartsWith("77 84 104 100 0 0 0 6 \n0 0 0 1 3 192 77 84 \n"));
    EXPECT_THAT(inserted_text(), testing::EndsWith("|utf-8"));
    EXPECT_EQ(jed_stand_ins().size(), 1u);
    for (object *made : jed_stand_ins())
        object_free(made);
    jed_stand_ins().clear();
    posted();
    // No choice stands for a cancelled dialog.
    core.set_dialog_choice(std::nullopt);
    send_deferred(box, "dump");
    EXPECT_TRUE(posted().empty()) << "a cancelled dialog does nothing";
}

TEST_F(SeqTest, AssistanceNamesTheInletAndOutlets)
{
    // In each entry the first number is 1 for an inlet and 2 for an outlet, and the second is its
    // index from the left, starting at 0.
    vorl::test::expect_assist_texts({
        {"seq", 1, 0, " MIDI Data In, Many Other Messages"},
        {"seq", 2, 0, " MIDI Data Out When Playing"},
        {"seq", 2, 1, " bang When Sequence Done"},
        {"seq", 2, 2, " MIDI Meta Messages When Playing"},
    });
}

}  // namespace
