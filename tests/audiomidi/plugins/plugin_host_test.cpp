// The plug-in host object over VorlTestGain in both formats: format names, the scan caches, blocks with
// MIDI, gain and buses, parameters by name and index, and the play head's position from a sync record.
#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <cstring>
#include <fstream>
#include <sstream>
#include <thread>

#include "audiomidi/plugins/plugin_perform.h"
#include "kernel/base/method_cast.h"
#include "audiomidi/plugins/wrapper_interface.h"
#include "plugin_fixture.h"
#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/lockfreequeue.h"

namespace vorl::test {
namespace {

using audiomidi::QueuedMidiEvent;

// Reads in binary so that two readings of the cache compare byte for byte. A file that cannot be
// opened gives an empty string, which the searches for the list's marks then report.
std::string file_text(const std::filesystem::path &file)
{
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Queues of the engine's sizes for the MIDI events, the system-exclusive events and the output.
struct EngineQueues {
    // The struct owns the three queues and its destructor frees them, so it is handed on by
    // reference: a copy would free the same queues a second time.
    lockfreequeue *midi = lockfreequeue_new(64, sizeof(QueuedMidiEvent));
    lockfreequeue *sysex = lockfreequeue_new(8, sizeof(audiomidi::QueuedSysexEvent));
    lockfreequeue *out = lockfreequeue_new(64, sizeof(QueuedMidiEvent));
    ~EngineQueues()
    {
        lockfreequeue_free(midi);
        lockfreequeue_free(sysex);
        lockfreequeue_free(out);
    }
    // Pops until the queue reports something other than done, so the output is empty afterwards
    // and a second call gives no events. The struct may be const because only what its pointers
    // lead to changes.
    std::vector<QueuedMidiEvent> drain() const
    {
        std::vector<QueuedMidiEvent> events;
        QueuedMidiEvent e;
        while (lockfreequeue_pop(out, &e) == LOCKFREEQUEUE_DONE)
            events.push_back(e);
        return events;
    }
};

// Two channels of 64 frames, each sample 1.
struct Block {
    std::array<std::array<float, 64>, 2> samples{};
    // Takes the addresses of the arrays in samples, so samples must stay declared first, and a
    // copied block would still point into the one it was copied from.
    std::array<float *, 2> channels{samples[0].data(), samples[1].data()};
    Block()
    {
        for (auto &channel : samples)
            channel.fill(1.0f);
    }
    // The same channel pointers serve as input and output, so the result replaces the ones in
    // samples. The counts are long literals to match the perform method's long arguments.
    void perform(_jpluginwrapper *x, const EngineQueues &q)
    {
        EngineDouble::call(&x->header, "perform", channels.data(), 2L, 64L, q.midi, q.sysex, q.out);
    }
};

// Runs each TEST_P below once for each format in test_plugin_formats().
class PluginHostFormats : public PluginHost, public testing::WithParamInterface<TestPluginFormat> {};

TEST_F(PluginHost, FormatNamesIgnoreCaseAndUnknownOnesAreTheOwnersErrors)
{
    // Entry 0 is the VST3 plug-in and entry 1 the LV2 one; the tests that need one certain format
    // rely on that order.
    const TestPluginFormat vst3 = test_plugin_formats()[0];
    _jpluginwrapper *x = make("vst3", vst3);
    ASSERT_NE(x, nullptr);
    // The name was given in lower case and comes back in the format's own spelling.
    EXPECT_STREQ(x->formatname->name, "VST3");
    EXPECT_STREQ(x->title->name, vst3.identifier.c_str());
    for (const char *name : {"nosuch", "AudioUnit", "VST"}) {
        // Cleared for each name, so that exactly one posted line can be demanded of each failed
        // creation.
        core_double().clear();
        EXPECT_EQ(make(name, vst3), nullptr) << name;
        const std::vector<PostedLine> lines = core_double().lines();
        ASSERT_EQ(lines.size(), 1u) << name;
        EXPECT_EQ(lines[0].text, std::string(name) + ": not a valid plug-in format");
        EXPECT_EQ(lines[0].x, engine.global()) << "posted as the owner's error";
    }
    core_double().clear();
    const std::string missing = (scratch.path() / "Missing.vst3").string();
    // The identifier is the full path of a bundle that does not exist, while the error names the
    // plug-in by the short name it was asked for.
    EXPECT_EQ(make_named("VST3", "Missing.vst3", 0, missing.c_str()), nullptr);
    // Stops here when nothing was posted, since back() on an empty vector is undefined.
    ASSERT_FALSE(errors().empty());
    EXPECT_EQ(errors().back(), "Missing.vst3: plugin file not found");
}

TEST_P(PluginHostFormats, TheFirstCreationWritesTheCacheTheSecondReadsItAndADeletedOneIsWrittenAgain)
{
    const std::filesystem::path cache = cache_file(GetParam().format);
    ASSERT_NE(make(GetParam().format, GetParam()), nullptr);
    ASSERT_TRUE(std::filesystem::exists(cache));
    const std::string written = file_text(cache);
    EXPECT_NE(written.find("<KNOWNPLUGINS>"), std::string::npos) << written;
    EXPECT_NE(written.find("name=\"VorlTestGain\""), std::string::npos) << written;
    const auto when = std::filesystem::last_write_time(cache);
    // Sets the file's time back by an hour, so a rewrite shows even where the file system's clock
    // is too coarse to tell two quick writes apart. The text alone would not show it, because a
    // fresh scan could write the same list.
    std::filesystem::last_write_time(cache, when - std::chrono::hours(1));
    ASSERT_NE(make(GetParam().format, GetParam()), nullptr);
    EXPECT_EQ(std::filesystem::last_write_time(cache), when - std::chrono::hours(1)) << "found, not written again";
    EXPECT_EQ(file_text(cache), written);
    // With the cache gone the next creation has to scan, though the same program has already made
    // this plug-in twice.
    std::filesystem::remove(cache);
    ASSERT_NE(make(GetParam().format, GetParam()), nullptr);
    EXPECT_TRUE(std::filesystem::exists(cache)) << "scanned and written again";
}

TEST_P(PluginHostFormats, GainHalvesInPlaceOnlyOncePrepared)
{
    _jpluginwrapper *x = make(GetParam().format, GetParam());
    ASSERT_NE(x, nullptr);
    EXPECT_EQ(x->parametercount, 2) << "the gain and the bypass";
    const EngineQueues q;
    // A note-on for key 60 at velocity 100, at frame 3 of the block. It is there to show whether
    // an unprepared object takes events from the queue.
    const QueuedMidiEvent note{{0x90, 60, 100}, 0, 3};
    lockfreequeue_push(q.midi, &note);
    // Set before prepare on purpose: the value has to outlast prepare, because the block after it
    // is expected at 0.5.
    set_gain(x, 0.5);
    Block before;
    before.perform(x, q);
    EXPECT_EQ(before.samples[0][10], 1.0f) << "untouched before prepare";
    EXPECT_FALSE(lockfreequeue_isempty(q.midi)) << "nothing taken before prepare";
    // The sample rate is 48,000 and the largest block 64 frames, the length that Block hands over.
    EngineDouble::call(&x->header, "prepare", 48000L, 64L, 0L);
    Block block;
    block.perform(x, q);
    // Both channels are checked over their whole length. The assertion ends the test at the first
    // wrong sample instead of reporting up to 128 of them.
    for (const auto &channel : block.samples)
        for (float sample : channel)
            ASSERT_FLOAT_EQ(sample, 0.5f);
    EXPECT_DOUBLE_EQ(gain_of(x), 0.5);
}

TEST_P(PluginHostFormats, ParametersByNameAndIndexAndTheMainBusTakesTheMostChannelsItCan)
{
    _jpluginwrapper *x = make(GetParam().format, GetParam());
    ASSERT_NE(x, nullptr);
    const long gain = gain_index(x);
    // A negative index means the parameter was not found, and the calls below would then ask about
    // the wrong one.
    ASSERT_GE(gain, 0);
    EXPECT_EQ(EngineDouble::call(&x->header, "getparameterindex", gensym("gain")), -1) << "names match exactly";
    EXPECT_EQ(EngineDouble::call(&x->header, "getparameterindex", gensym("No Such")), -1);
    // Indices run from 0 to the count less one, so the count itself is the first index past the
    // end; it is answered with 1 and not with an error.
    EXPECT_EQ(EngineDouble::call(&x->header, "getparameterautomatable", long(x->parametercount)), 1) << "past the end";
    EXPECT_EQ(EngineDouble::call(&x->header, "getparameterautomatable", gain), 1);
    // Starts as "x" so that the empty name expected below proves the call wrote to the buffer for
    // an index out of range.
    char name[32] = "x";
    EngineDouble::call(&x->header, "getparametername", long(x->parametercount) + 2, name, 32L);
    EXPECT_STREQ(name, "");
    EngineDouble::call(&x->header, "getparametername", gain, name, 32L);
    EXPECT_STREQ(name, "Gain");
    double value = -1;
    // An index of -1 is refused with -1, even though the text itself is a good number.
    EXPECT_EQ(EngineDouble::call(&x->header, "getparametervalue_fromtext", -1L, "0.5", &value), -1);
    EXPECT_EQ(object_attr_getlong(x, gensym("nummainoutputs")), 2);
    // The request for 3 outputs succeeds with 0, and the attribute then reads 2: a count the bus
    // cannot take is lowered, not refused.
    EXPECT_EQ(object_attr_setlong(x, gensym("numoutputs"), 3), 0);
    EXPECT_EQ(object_attr_getlong(x, gensym("numoutputs")), 2) << "the most the bus takes below 3";
    EXPECT_EQ(object_attr_setvalueof(x, gensym("numoutputs"), 0, nullptr), -1) << "a value must be given";
}

// The name function puts the format into each test's name, so a failure tells which format it came
// from. Test names must be unique and of letters, digits and underscores, which a new format's
// name has to respect.
INSTANTIATE_TEST_SUITE_P(Formats, PluginHostFormats, testing::ValuesIn(test_plugin_formats()),
                         test_plugin_format_name);

// LV2 carries every MIDI byte the event has (VST3 carries notes only).
TEST_F(PluginHost, MidiEventsReachThePluginAtTheirLengthsAndComeBackAtTheirPositions)
{
    _jpluginwrapper *x = make("LV2", test_plugin_formats()[1]);
    ASSERT_NE(x, nullptr);
    // Without prepare the block would leave the events in the queue and nothing would come back.
    EngineDouble::call(&x->header, "prepare", 48000L, 64L, 0L);
    const EngineQueues q;
    // Bytes past an event's length are not part of it and must not come back.
    const QueuedMidiEvent sent[] = {{{0xC3, 5, 0x55}, 0, 4}, {{0xFA, 0x66, 0x77}, 0, 9}, {{0x90, 60, 100}, 0, 20}};
    for (const QueuedMidiEvent &e : sent)
        lockfreequeue_push(q.midi, &e);
    Block block;
    block.perform(x, q);
    const std::vector<QueuedMidiEvent> echoed = q.drain();
    // Must hold before the loop below indexes three events.
    ASSERT_EQ(echoed.size(), 3u);
    // A program change (0xC3) has two bytes, so its third, sent as 0x55, comes back as 0. A start
    // message (0xFA) has one, so 0x66 and 0x77 both come back as 0. A note-on uses all three.
    const struct {
        std::array<uint8_t, 3> bytes;
        int32_t position;
    } expected[] = {{{0xC3, 5, 0}, 4}, {{0xFA, 0, 0}, 9}, {{0x90, 60, 100}, 20}};
    for (size_t i = 0; i < 3; ++i) {
        // Both sides are std::array here because built-in arrays would be compared by address and
        // not by content.
        EXPECT_EQ(std::to_array(echoed[i].bytes), expected[i].bytes) << i;
        EXPECT_EQ(echoed[i].reserved, 0) << i;
        EXPECT_EQ(echoed[i].position, expected[i].position) << i;
    }
    EXPECT_TRUE(lockfreequeue_isempty(q.midi));
}

TEST(PluginPlayHead, PositionFromTheTransportsRecord)
{
    // The flags say which fields of the record hold. All the others are zero here, and
    // position_from_sync must not hand those zeros on.
    itm_syncinfo tempo_only{};
    tempo_only.flags = ITM_SYNC_TEMPO;
    tempo_only.tempo = 90;
    itm_syncinfo full{};
    full.flags = ITM_SYNC_TEMPO | ITM_SYNC_TIMESIGNATURE | ITM_SYNC_POSITION | ITM_SYNC_RUNNING;
    full.tempo = 60;
    full.numerator = 3;
    full.denominator = 8;
    full.quarters = 10.5;
    full.beat = 2;
    full.beatfraction = 0.5;
    full.running = 1;
    const auto plain = audiomidi::position_from_sync(&tempo_only, 48000, false);
    ASSERT_TRUE(plain.hasValue());
    EXPECT_EQ(*plain->getBpm(), 90.0);
    // Without the time signature flag the answer is 4/4, not the 0/0 that stands in the record.
    EXPECT_EQ(plain->getTimeSignature()->numerator, 4);
    EXPECT_EQ(plain->getTimeSignature()->denominator, 4);
    // Without the position flag the musical and sample positions are absent, which a plug-in can
    // tell apart from a position of zero.
    EXPECT_FALSE(plain->getPpqPosition().hasValue());
    EXPECT_FALSE(plain->getTimeInSamples().hasValue());
    EXPECT_FALSE(plain->getIsPlaying());
    const auto moving = audiomidi::position_from_sync(&full, 48000, false);
    ASSERT_TRUE(moving.hasValue());
    EXPECT_EQ(moving->getTimeSignature()->numerator, 3);
    EXPECT_EQ(moving->getTimeSignature()->denominator, 8);
    EXPECT_DOUBLE_EQ(*moving->getPpqPosition(), 10.5);
    EXPECT_DOUBLE_EQ(*moving->getPpqPositionOfLastBarStart(), 9.0);
    // At 60 beats a minute a quarter lasts one second, so 10.5 quarters are 10.5 seconds, and at
    // 48,000 Hz that is 504,000 samples.
    EXPECT_DOUBLE_EQ(*moving->getTimeInSeconds(), 10.5);
    EXPECT_EQ(*moving->getTimeInSamples(), 504000);
    EXPECT_TRUE(moving->getIsPlaying());
    full.running = 0;
    // With the last argument true the position counts as playing although the record says running
    // is 0.
    EXPECT_TRUE(audiomidi::position_from_sync(&full, 48000, true)->getIsPlaying()) << "the older transport plays";
    // No record gives no position at all, not a default one.
    EXPECT_FALSE(audiomidi::position_from_sync(nullptr, 48000, false).hasValue());
}

// The plug-in's play head asks the owner's "timeupdate" for the transport's record.
TEST_F(PluginHost, ThePlayHeadReadsTheOwnersTransport)
{
    _jpluginwrapper *x = make("VST3", test_plugin_formats()[0]);
    ASSERT_NE(x, nullptr);
    juce::AudioPlayHead *head = audiomidi::wrapped_plugin(x)->getPlayHead();
    ASSERT_NE(head, nullptr);
    EXPECT_FALSE(head->getPosition().hasValue()) << "an owner without a transport record";
    // Static because the method below is a lambda without captures, which can reach only objects
    // of static lifetime, and because the play head reads through the pointer it returns.
    static itm_syncinfo record{};
    record.flags = ITM_SYNC_TEMPO;
    record.tempo = 90;
    // The unary plus turns the lambda into a plain function pointer for as_method. The play head
    // in hand finds the method at its next call, so the owner is asked anew and not once at
    // creation.
    object_addmethod(engine.global(), as_method(+[](object *) -> void * { return &record; }), "timeupdate", 0);
    const auto position = head->getPosition();
    ASSERT_TRUE(position.hasValue());
    EXPECT_EQ(*position->getBpm(), 90.0);
    EXPECT_EQ(position->getTimeSignature()->numerator, 4);
    EXPECT_FALSE(position->getPpqPosition().hasValue());
    // Taken away before the test ends, so the owner is without a transport again when the fixture
    // frees its objects.
    object_deletemethod(engine.global(), gensym("timeupdate"));
}

// The engine's thread runs blocks while the object's freeing runs: it waits for the block in hand, and
// a block that starts once it began does nothing (the engine stops calling before the object's memory
// goes, which object_free then releases; running the freeing again there finds nothing left).
TEST_F(PluginHost, FreedWhileTheEnginesThreadPerforms)
{
    for (const TestPluginFormat &format : test_plugin_formats()) {
        _jpluginwrapper *x = make(format.format, format);
        ASSERT_NE(x, nullptr);
        // Prepared so that the blocks do real work in the plug-in; otherwise the freeing would
        // have no processing to wait for.
        EngineDouble::call(&x->header, "prepare", 48000L, 64L, 0L);
        std::atomic<bool> stop{false};
        std::atomic<long> blocks{0};
        // Queues and samples belong to the thread, so the host object is what the two threads
        // share besides the two atomics.
        std::thread engine_thread([&] {
            const EngineQueues q;
            Block block;
            // Looked up once before the loop, so that no lookup by name runs beside the freeing.
            const method perform = object_getmethod(x, gensym("perform"));
            while (!stop.load()) {
                as_fn<void *(*)(void *, float **, long, long, void *, void *, void *)>(perform)(
                    x, block.channels.data(), 2, 64, q.midi, q.sysex, q.out);
                blocks.fetch_add(1);
            }
        });
        // Twenty finished blocks show that the thread is well into its loop before the freeing
        // starts.
        while (blocks.load() < 20)
            std::this_thread::yield();
        // Calls the class's free function directly and not object_free: the plug-in goes, but the
        // object's memory stays, so the thread may go on calling perform.
        as_fn<void (*)(void *)>(audiomidi::jpluginwrapper_class()->free_fn)(x);
        EXPECT_EQ(x->plugin, nullptr);
        const long at_free = blocks.load();
        // The count is read after the freeing, and at most one block can have been in hand by
        // then, so twenty more prove that later calls return without a plug-in.
        while (blocks.load() < at_free + 20)
            std::this_thread::yield();
        stop = true;
        // The thread must have ended before free_made, which releases the memory that perform
        // still reads.
        engine_thread.join();
        free_made(x);
    }
}

}  // namespace
}  // namespace vorl::test
