// The stand-in audio objects: "sfrecord~" takes its channel count and ramps as arguments, accepts the four
// sample types and refuses others, writes nothing without an opened file or once stopped, reports the
// elapsed time through its left outlet every 10 ms of recording, and records every message; "dsp" answers
// its sample rate and starts with audio off; "dac~" records what it is told. A mixer owner's "audiopower"
// runs the engine's preferred device (the first device type with an output device) with silence, and its
// "started" follows the engine's audio on and off.
#include <gtest/gtest.h>

#include <chrono>
#include <cstddef>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "audiomidi/device/jaudiowrapper.h"
#include "audiomidi/mixer/mixer_standins.h"
#include "audiomidi/standins/audio_standins.h"
#include "kernel/base/method_cast.h"
#include "kernel/core/init.h"
#include "kernel/oldstyle/qnew.h"
#include "support/audiomidi/fake_device_type.h"
#include "vorl/atomformat.h"
#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/command.h"
#include "vorl/commonsyms.h"
#include "vorl/inlet.h"
#include "vorl/message.h"
#include "vorl/obex.h"
#include "vorl/outlet.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"
#include "vorl/typedcall.h"

namespace {

using vorl::audiomidi::sfrecord_perform;
using vorl::audiomidi::standin_clear;
using vorl::audiomidi::standin_messages;

// Notes the numbers it is sent, as the recorder's outlet sends them.
struct t_heard {
    // Has to stay the first member, since the allocated block is handed around as a plain object
    // pointer.
    object ob;
};
// One list serves every listener, as heard_float ignores which object received the number. SetUp
// empties it so that tests don't see each other's values.
std::vector<double> s_numbers;
void heard_float(t_heard *, double f) { s_numbers.push_back(f); }

object *new_heard()
{
    // The static initializer registers the class on the first call only; later calls just allocate
    // another object of it.
    static vorlclass *const c = [] {
        vorlclass *made = class_new("standin_test_heard", nullptr, nullptr, sizeof(t_heard), nullptr, 0);
        class_addmethod(made, vorl::as_method(heard_float), "float", AT_FLOAT, 0);
        class_register(_common_symbols->s_nobox, made);
        return made;
    }();
    return static_cast<object *>(object_alloc(c));
}

// Creates an object as if its text had been typed into a box: the first atom is the class name and
// the rest are arguments. "sfrecord~ 2" parses to two atoms, so the object is created with argc 1
// and the atom 2.
object *make_box(const char *text)
{
    long argc = 0;
    atom *argv = nullptr;
    atom_setparse(&argc, &argv, text);
    const char *name = atom_getsym(argv)->name;
    object *x = object_new_typed(_common_symbols->s_box, gensym(name), argc - 1, argv + 1);
    // The arguments passed above point into this array, so it can be freed only after the object
    // is made.
    sysmem_freeptr(argv);
    return x;
}

class Standins : public testing::Test {
protected:
    void SetUp() override
    {
        obex_init();  // the class namespaces
        qnew_init();  // boxes are made through it
        audiostandins_initclass();
        // The process id keeps test runs going on at the same time out of each other's folder.
        folder = std::filesystem::temp_directory_path() / ("standins-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
        s_numbers.clear();
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    std::filesystem::path folder;
};

TEST_F(Standins, TheRecorderTakesItsChannelsAndRampsAndRefusesUnknownSampleTypes)
{
    object *x = make_box("sfrecord~ 2 @beginramp 20 @endramp 10");
    ASSERT_NE(x, nullptr);
    EXPECT_EQ(inlet_count(x), 2);
    EXPECT_EQ(outlet_count(x), 1);
    EXPECT_EQ(object_attr_getlong(x, gensym("beginramp")), 20);
    EXPECT_EQ(object_attr_getlong(x, gensym("endramp")), 10);
    // "int8" is the type outside the accepted four. It still appears in the log, which keeps
    // messages whether or not they are accepted.
    for (const char *type : {"int16", "int24", "int32", "float32", "int8"})
        object_method_sym(x, gensym("samptype"), gensym(type), nullptr);
    EXPECT_EQ(standin_messages(x), (std::vector<std::string>{"samptype int16", "samptype int24", "samptype int32",
                                                             "samptype float32", "samptype int8"}));
    object_free(x);
    EXPECT_TRUE(standin_messages(x).empty()) << "forgotten with the object";
}

TEST_F(Standins, TheRecorderWritesOnlyWhileRecordingAnOpenedFileAndReportsEvery10Ms)
{
    object *x = make_box("sfrecord~ 2");
    object *heard = new_heard();
    outlet_add(outlet_nth(x, 0), heard);
    std::vector<float> left(441, 0.5f), right(441, -0.5f);  // 10 ms
    // Samples are passed as one array per channel, not interleaved.
    const float *channels[] = {left.data(), right.data()};

    object_method_long(x, _common_symbols->s_int, 1, nullptr);  // no file: refused
    // Neither a start with no file nor an open with a relative name may leave the recorder
    // running, so the block that follows must report no time.
    object_method_sym(x, gensym("open"), gensym("relative.wav"), nullptr);
    sfrecord_perform(x, channels, 441);
    EXPECT_TRUE(s_numbers.empty());

    const std::string path = (folder / "take one.wav").string();
    object_method_sym(x, gensym("open"), gensym(path.c_str()), nullptr);
    sfrecord_perform(x, channels, 441);
    EXPECT_TRUE(s_numbers.empty()) << "opened, not started";
    object_method_long(x, _common_symbols->s_int, 1, nullptr);
    // 220 frames fall one short of half the 441 needed twice over; the next block of 221 completes
    // the first 10 ms, so the count has to carry over between blocks.
    sfrecord_perform(x, channels, 220);
    EXPECT_TRUE(s_numbers.empty()) << "less than 10 ms so far";
    sfrecord_perform(x, channels, 221);
    sfrecord_perform(x, channels, 441);
    // The values are the total time so far, not the length of each block: 441 frames give 10 and
    // 882 give 20.
    EXPECT_EQ(s_numbers, (std::vector<double>{10, 20}));
    object_method_long(x, _common_symbols->s_int, 0, nullptr);
    // Taken after the stop, when the file is complete. The samples alone are 882 * 2 channels * 2
    // bytes = 3528 bytes, and the header comes on top, hence a lower bound.
    const auto size = std::filesystem::file_size(path);
    EXPECT_GE(size, 882u * 4) << "two 16-bit channels of 882 frames";
    sfrecord_perform(x, channels, 441);
    EXPECT_EQ(std::filesystem::file_size(path), size) << "stopped: closed";
    object_free(x);
    object_free(heard);
}

TEST_F(Standins, TheEngineStartsOffAndTheOutputRecordsWhatItIsTold)
{
    // The engine is a single shared object found through its symbol, so the test borrows it and
    // does not free it.
    object *dsp = static_cast<object *>(gensym("dsp")->thing);
    ASSERT_NE(dsp, nullptr);
    EXPECT_EQ(object_attr_getlong(dsp, gensym("attr_dspstate")), 0);
    double rate = 0;
    // The rate comes back through the pointer; a message that went unanswered would leave the 0
    // set above.
    object_method(dsp, gensym("getsr"), &rate);
    EXPECT_EQ(rate, vorl::audiomidi::kStandinSampleRate);
    object *dac = make_box("dac~");
    ASSERT_NE(dac, nullptr);
    EXPECT_EQ(inlet_count(dac), 2);
    object_method_long(dac, _common_symbols->s_int, 1, nullptr);
    object_method_sym(dac, gensym("set"), gensym("a"), nullptr);
    // Each entry is the message name, a space and its argument, in the order received.
    EXPECT_EQ(standin_messages(dac), (std::vector<std::string>{"int 1", "set a"}));
    object_free(dac);
    object *output = make_box("adoutput~");
    ASSERT_NE(output, nullptr);
    EXPECT_EQ(outlet_count(output), 2);
    object_free(output);
}

// A top-level patcher as the mixer owner meets it: an object with an obex.
struct t_standin_top {
    object ob;
    void *obex;
};

object *new_standin_top()
{
    static vorlclass *const c = [] {
        vorlclass *made = class_new("standin_test_top", nullptr, nullptr, sizeof(t_standin_top), nullptr, 0);
        // Tells the class where the obex pointer sits in the struct. The owner's entry in the
        // patcher is looked up through it below.
        class_obexoffset_set(made, offsetof(t_standin_top, obex));
        class_register(_common_symbols->s_nobox, made);
        return made;
    }();
    return static_cast<object *>(object_alloc(c));
}

TEST_F(Standins, AMixerOwnersAudioPowerRunsThePreferredDeviceWithSilenceAndFollowsTheEngine)
{
    // No JACK server is reached: the made-up type is the first with an output device.
    setenv("JACK_NO_START_SERVER", "1", 1);
    // Both variables are set before the audio wrapper is initialized, so a JACK client created
    // later in this process finds them in place.
    setenv("JACK_DEFAULT_SERVER", "vorl-standins-none", 1);
    jaudiowrapper_initclass();
    mixer_standins_initclass();
    vorl::test::FakeDeviceType &fake = vorl::test::fake_device_type("Standin Out");
    auto *dsp = static_cast<object *>(gensym("dsp")->thing);
    ASSERT_EQ(gensym("##mixerengineinstance##")->thing, dsp) << "the engine is the patchers' mixer engine";
    // The engine outlives single tests and so does its log; clearing it lets the exact comparisons
    // below hold whatever ran before.
    standin_clear(dsp);
    object *top = new_standin_top();
    auto *owner = static_cast<object *>(object_new(_common_symbols->s_nobox, gensym("mixerpatcherowner"), dsp, top));
    ASSERT_NE(owner, nullptr);
    // Creating the owner must also enter it in the patcher's obex under this name, which is how
    // the patcher finds it again.
    object *entered = nullptr;
    EXPECT_EQ(object_obex_lookup(top, gensym("##mixerpatcherowner##"), &entered), 0);
    EXPECT_EQ(entered, owner);
    EXPECT_EQ(object_attr_getlong(owner, gensym("started")), 0);

    atom on, result;
    atom_setlong(&on, 1);
    object_handlecommand(owner, gensym("audiopower"), 1, &on, &result);
    // Engine and owner are checked straight after the command with no wait, so the switch has to
    // be complete when object_handlecommand returns.
    EXPECT_EQ(object_attr_getlong(dsp, gensym("attr_dspstate")), 1);
    EXPECT_EQ(object_attr_getlong(owner, gensym("started")), 1);
    EXPECT_EQ(fake.opens, 1);
    EXPECT_EQ(standin_messages(dsp), std::vector<std::string>{"notifyabouttostart"}) << "its default rate and size";
    // The device's output may arrive after the command returns, so it is polled every 2 ms. The
    // deadline keeps a device that never renders silence from hanging the test, and the check
    // after the loop then reports it.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    while (fake.last_output != 0.0f && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    EXPECT_EQ(fake.last_output, 0.0f) << "silence rendered";

    atom_setlong(&on, 0);
    object_handlecommand(owner, gensym("audiopower"), 1, &on, &result);
    EXPECT_EQ(object_attr_getlong(dsp, gensym("attr_dspstate")), 0);
    EXPECT_EQ(object_attr_getlong(owner, gensym("started")), 0);
    // The log was not cleared in between, so this also proves that the start was announced once
    // and before the stop.
    EXPECT_EQ(standin_messages(dsp), (std::vector<std::string>{"notifyabouttostart", "notifystopped"}));
    object_free(top);  // and the owner with it
}

}  // namespace
