// The audio device object over a made-up device type, driven by an engine double as the audio engine
// drives it: the type list and its names; channel and device names; the current device index before any
// "createdevice"; whether the device runs in step with the asked rate and size ("notifyabouttostart" and
// callbacks, else "sr" or "iovs" and silence until reopened in step); "setsamplerate" when closed, running
// or unchanged; the default rate and size; callbacks whose counts do not fit what was opened; the
// device-list callback; and the answers without a device.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "audiomidi/device/jaudiowrapper.h"
#include "kernel/core/init.h"
#include "kernel/oldstyle/qnew.h"
#include "support/audiomidi/engine_double.h"
#include "support/audiomidi/fake_device_type.h"
#include "support/kernel/core_double.h"
#include "support/logging/log_capture.h"
#include "vorl/object.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

namespace vorl::test {
namespace {

// Drives an audio device object through named messages and checks what it answers, what it tells
// the engine double and what it does to a scripted device type. The fixture builds objects over
// that type, registers the engine's two callbacks on them and frees them at the end. A test first
// fills in the type's `devices`, then makes an object, because making it already creates a device
// from those settings. Rate and size are sent before "start", which opens the device with them.
// The type outlives a single test, so its settings are reset in between, while its counters are
// compared with an earlier reading.
std::vector<std::string> symbol_texts(symbol **names, long count)
{
    std::vector<std::string> texts;
    for (long i = 0; i < count; ++i)
        texts.emplace_back(names[i]->name);
    return texts;
}

// Waits until the condition holds: whether it did within two seconds.
template <class Condition>
bool eventually(Condition condition)
{
    // The condition is tested before the clock, so one that already holds returns at once, and it
    // is tested at least once however late the thread is scheduled.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

// Holds the engine double and the objects a test makes. Tests may make several objects, and none
// is freed before the test ends, so a test that needs an earlier device quiet has to stop it
// itself.
class DeviceObject : public testing::Test {
protected:
    void SetUp() override
    {
        obex_init();
        qnew_init();
        jaudiowrapper_initclass();
        // The made-up type is one shared object, so the settings a previous test left in it would
        // otherwise shape the next device.
        type().devices = FakeDevices{};
        core_double().clear();
    }
    void TearDown() override
    {
        // Freed here and not in a destructor, so the objects go while the engine double, whose
        // callbacks they hold, still exists.
        for (object *x : made_)
            object_free(x);
    }

    static FakeDeviceType &type() { return fake_device_type("Made Up"); }
    // A device object over the made-up type, its engine's callbacks registered.
    _jaudiowrapper *make(const char *type_name = "Made Up")
    {
        auto *x = reinterpret_cast<_jaudiowrapper *>(engine.make("jaudiowrapper", engine.global(), gensym(type_name)));
        // A failed make returns null and is neither recorded nor sent messages; the caller sees
        // the null.
        if (x) {
            made_.push_back(&x->header);
            EngineDouble::call(&x->header, "setiocallback", EngineDouble::iocallback());
            EngineDouble::call(&x->header, "sethardwarecallback", EngineDouble::hardwarecallback());
        }
        return x;
    }
    static long get_long(_jaudiowrapper *x, const char *method)
    {
        // Starts at -1 so that a method that writes nothing cannot be mistaken for one that
        // answers 0.
        long value = -1;
        EngineDouble::call(&x->header, method, &value);
        return value;
    }
    static std::vector<std::string> names_of(_jaudiowrapper *x, const char *method)
    {
        symbol **names = nullptr;
        long count = 0;
        EngineDouble::call(&x->header, method, &names, &count);
        // The texts are copied out first because the array belongs to the caller and is freed on
        // the next line. This suits the name methods of the device object; the type list's
        // "gettypes" hands out its own array, which must not be freed this way.
        std::vector<std::string> texts = symbol_texts(names, count);
        sysmem_freeptr(names);
        return texts;
    }
    // Direction 0 asks for the inputs and 1 for the outputs; the array is the caller's to free, as
    // in names_of.
    static std::vector<std::string> device_names(_jaudiowrapper *x, long direction)
    {
        symbol **names = nullptr;
        long count = 0;
        EngineDouble::call(&x->header, "getdevicenames", direction, &names, &count);
        std::vector<std::string> texts = symbol_texts(names, count);
        sysmem_freeptr(names);
        return texts;
    }
    // Asks the rate and size and starts.
    static void start_at(_jaudiowrapper *x, long rate, long size)
    {
        // On a closed device the rate is only stored, so on a fresh object the open happens once,
        // at "start", with both values in place.
        EngineDouble::call(&x->header, "setsamplerate", rate);
        EngineDouble::call(&x->header, "setvectorsize", size);
        EngineDouble::call(&x->header, "start");
    }

    EngineDouble engine;

private:
    std::vector<object *> made_;
};

TEST_F(DeviceObject, TheTypeListHandsOutItsOwnNamesAndAnUnknownTypeFallsBackToTheFirst)
{
    type();
    object *list = engine.make("jaw_typelist");
    ASSERT_NE(list, nullptr);
    symbol **names = nullptr, **again = nullptr;
    long count = 0, count_again = 0;
    EngineDouble::call(list, "gettypes", &names, &count);
    EngineDouble::call(list, "gettypes", &again, &count_again);
    // An assertion and not an expectation, since front() and back() below need a list that is not
    // empty.
    ASSERT_GE(count, 2) << "the platform's types and the made-up one";
    EXPECT_EQ(names, again) << "the class's own array, not a copy";
    EXPECT_EQ(count, count_again);
    const std::vector<std::string> texts = symbol_texts(names, count);
    EXPECT_EQ(texts.front(), "ALSA");
    EXPECT_EQ(texts.back(), "Made Up");
    object_free(list);

    _jaudiowrapper *unknown = make("nosuch");
    ASSERT_NE(unknown, nullptr);
    // Comparing the whole list also checks that nothing else was posted.
    EXPECT_EQ(posted_texts(), std::vector<std::string>{"unknown audio device type nosuch"});
    ASSERT_NE(unknown->devicetype, nullptr);
    EXPECT_EQ(unknown->devicetype->getTypeName(), juce::String(texts.front()));
    _jaudiowrapper *unnamed = make("");
    EXPECT_EQ(unnamed->devicetype, unknown->devicetype) << "no name: the first type too";
    EXPECT_EQ(make()->devicetype, &type());
}

TEST_F(DeviceObject, BareNumbersBecomeChannelAndDeviceNamesAndNoDeviceIsCurrentBeforeCreatedevice)
{
    type().devices.input_channels = {"1", "2", "3"};
    type().devices.output_channels = {"Left", "2"};
    type().devices.inputs = {"1", "In"};
    type().devices.outputs = {"2", "Fake Out"};
    _jaudiowrapper *x = make();
    ASSERT_NE(x->device, nullptr) << "made for the type's default devices";
    EXPECT_EQ(names_of(x, "getinputchannelnames"), (std::vector<std::string>{"Input 1", "Input 2", "Input 3"}));
    // A bare number gets the direction's word in front, so "2" becomes "Output 2", while a real
    // name such as "Left" is kept.
    EXPECT_EQ(names_of(x, "getoutputchannelnames"), (std::vector<std::string>{"Left", "Output 2"}));
    EXPECT_EQ(get_long(x, "getnuminputchannels"), 3);
    EXPECT_EQ(get_long(x, "getnumoutputchannels"), 2);
    // "None" takes the first place: there "1" is not its own number and "2" is.
    EXPECT_EQ(device_names(x, 0), (std::vector<std::string>{"None", "1", "In"}));
    // Counting "None" as place one, the output "2" stands in place two, matches its own number and
    // is changed to " 2"; the input "1" also stands in place two, does not match and stays as it
    // is.
    EXPECT_EQ(device_names(x, 1), (std::vector<std::string>{"None", " 2", "Fake Out"}));
    EXPECT_EQ(get_long(x, "getcurrentinputdeviceindex"), 0) << "before any createdevice: None";
    EXPECT_EQ(get_long(x, "getcurrentoutputdeviceindex"), 0);

    EngineDouble::call(&x->header, "createdevice", gensym("In"), gensym("Fake Out"));
    // Indices count "None" as 0, so "1" is 1 and "In" is 2.
    EXPECT_EQ(get_long(x, "getcurrentinputdeviceindex"), 2);
    EXPECT_EQ(get_long(x, "getcurrentoutputdeviceindex"), 2);
    long index = -1;
    EngineDouble::call(&x->header, "getdefaultdeviceindex", 0L, &index);
    // The default input is the first real device, at index 1 just after "None".
    EXPECT_EQ(index, 1);
    type().devices.outputs = {};
    EngineDouble::call(&x->header, "getdefaultdeviceindex", 1L, &index);
    // With no output to offer, the default falls back to the place of "None".
    EXPECT_EQ(index, 0) << "the type lists no output";
}

// One way for the device to run differently from the 44100 Hz and 512 frames asked of it, with the
// notices expected on start.
struct StepCase {
    const char *name;
    // A 0 here, or in runs_with, lets the device run at what was asked.
    double runs_at;
    int runs_with;
    std::vector<std::string> notices;
    bool calls_back;
};

TEST_F(DeviceObject, TheEngineRunsOnlyWhileTheDeviceIsInStepWithWhatItAsked)
{
    // The asked rate is 44100: 44101 is 1 Hz off and still counts as in step, 48000 does not. When
    // both differ, the rate is reported before the size.
    const StepCase cases[] = {
        {"a rate within 2 Hz", 44101, 0, {"notifyabouttostart"}, true},
        {"another rate", 48000, 0, {"sr 48000"}, false},
        {"another size", 0, 256, {"iovs 256"}, false},
        {"both", 48000, 256, {"sr 48000", "iovs 256"}, false},
    };
    for (const StepCase &c : cases) {
        type().devices.run_rate = c.runs_at;
        type().devices.run_size = c.runs_with;
        // The engine double is shared by all the cases, so its notices and count start afresh
        // before the object is made.
        engine.forget_notices();
        engine.callbacks = 0;
        _jaudiowrapper *x = make();
        start_at(x, 44100, 512);
        EXPECT_EQ(engine.notices(), c.notices) << c.name;
        if (c.calls_back) {
            EXPECT_TRUE(eventually([&] { return engine.callbacks > 3; })) << c.name;
            EXPECT_EQ(engine.last_inputs, 2) << c.name;
            EXPECT_EQ(engine.last_outputs, 2) << c.name;
            EXPECT_EQ(engine.last_frames, 512) << c.name;
        } else {
            EXPECT_TRUE(eventually([&] { return type().last_output == 0.0f; })) << c.name << ": silence";
            EXPECT_EQ(engine.callbacks, 0) << c.name;
        }
        EngineDouble::call(&x->header, "stop");
        // "notifystopped" comes even in the cases where "notifyabouttostart" was never sent.
        EXPECT_EQ(engine.notices().back(), "notifystopped") << c.name;
    }

    // Asked again at the rate it runs at, the device reopens in step and the engine runs.
    type().devices.run_rate = 48000;
    // Only the rate differs now, so the start at 44100 is out of step until 48000 is asked for.
    type().devices.run_size = 0;
    _jaudiowrapper *x = make();
    start_at(x, 44100, 512);
    // Drops the "sr" notice of that first start, leaving just what the reopening sends.
    engine.forget_notices();
    engine.callbacks = 0;
    EngineDouble::call(&x->header, "setsamplerate", 48000L);
    // The reopening closes the running device first, hence the stop notice before the start
    // notice.
    EXPECT_EQ(engine.notices(), (std::vector<std::string>{"notifystopped", "notifyabouttostart"}));
    EXPECT_TRUE(eventually([&] { return engine.callbacks > 3; }));
}

TEST_F(DeviceObject, ARateChangeReopensOnlyAnOpenDeviceAndKeepsItPlaying)
{
    _jaudiowrapper *x = make();
    LogCapture log;
    EngineDouble::call(&x->header, "setsamplerate", 44100L);
    EXPECT_EQ(x->samplerate, 44100);
    EXPECT_FALSE(x->device->isOpen()) << "closed: only stored";
    EXPECT_TRUE(log.contains("jaudiowrapper_setsamplerate: sr=44100"));
    EngineDouble::call(&x->header, "setvectorsize", 512L);
    EngineDouble::call(&x->header, "start");
    // The counter belongs to the shared type and may already be above zero, so it is compared with
    // this reading.
    const int opens = type().opens;
    const size_t lines = log.texts().size();
    EngineDouble::call(&x->header, "setsamplerate", 44100L);
    EXPECT_EQ(type().opens, opens) << "the stored rate: nothing";
    // An unchanged rate returns before the log line as well as before the reopening.
    EXPECT_EQ(log.texts().size(), lines);
    EngineDouble::call(&x->header, "setsamplerate", 48000L);
    EXPECT_EQ(type().opens, opens + 1);
    EXPECT_TRUE(log.contains("jaudiowrapper_reopen"));
    EXPECT_TRUE(x->device->isPlaying()) << "running: reopened and running";
    EXPECT_EQ(x->device->getCurrentSampleRate(), 48000);

    EngineDouble::call(&x->header, "stop");
    // Stopping closes the device but keeps the object's stored rate, which the next start uses.
    EXPECT_FALSE(x->device->isOpen());
    EngineDouble::call(&x->header, "start");
    EXPECT_EQ(x->device->getCurrentSampleRate(), 48000) << "a later start opens with the stored rate";
}

TEST_F(DeviceObject, DefaultsComeFromTheDeviceAndWithoutADeviceTheAnswersAreFixed)
{
    // 44100 is chosen wherever it stands in the list, even after 96000. A list without it, 48000
    // and 96000, gives 48000, and an empty list gives 44100.
    const struct {
        juce::Array<double> rates;
        double expected;
    } rate_cases[] = {{{48000.0, 96000.0}, 48000}, {{44100.0, 48000.0}, 44100}, {{96000.0, 44100.0}, 44100}, {{}, 44100}};
    for (const auto &c : rate_cases) {
        type().devices.rates = c.rates;
        // A new object for each case, so its device is created with that case's rates.
        _jaudiowrapper *x = make();
        double rate = 0;
        EngineDouble::call(&x->header, "getdefaultsamplerate", &rate);
        EXPECT_EQ(rate, c.expected) << c.rates.size() << " rates";
    }
    type().devices.default_size = 128;
    _jaudiowrapper *x = make();
    EXPECT_EQ(get_long(x, "getdefaultvectorsize"), 128);
    double *rates = nullptr;
    long count = 0;
    EngineDouble::call(&x->header, "getsamplerates", &rates, &count);
    // The rates are still the empty list of the last case above.
    EXPECT_EQ(count, 0) << "no rates offered";
    long *sizes = nullptr;
    EngineDouble::call(&x->header, "getvectorsizes", &sizes, &count);
    ASSERT_EQ(count, 2);
    EXPECT_EQ(sizes[0], 256);
    EXPECT_EQ(sizes[1], 512);
    // The array of sizes is the caller's to free.
    sysmem_freeptr(sizes);

    EngineDouble::call(&x->header, "createdevice", gensym("nothing"), gensym("nothing"));
    // Names the type does not know leave the object with no device at all, not with its previous
    // one.
    ASSERT_EQ(x->device, nullptr);
    // The fixed answer is 512, although the type's own default is still set to 128.
    EXPECT_EQ(get_long(x, "getdefaultvectorsize"), 512);
    double rate = 0;
    EngineDouble::call(&x->header, "getdefaultsamplerate", &rate);
    EXPECT_EQ(rate, 44100);
    EXPECT_EQ(EngineDouble::call(&x->header, "audiothreadjoin"), 0) << "none";
    EXPECT_EQ(get_long(x, "getnuminputchannels"), 0);
    // A marker array shows whether the pointer is written. Without a device the count becomes 0
    // but the pointer keeps its old value, so a caller must go by the count before using or
    // freeing it. "getsamplerates" below does set its pointer to null.
    symbol *untouched[1] = {gensym("untouched")};
    symbol **names = untouched;
    EngineDouble::call(&x->header, "getinputchannelnames", &names, &count);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(names, untouched);
    EngineDouble::call(&x->header, "getsamplerates", &rates, &count);
    EXPECT_EQ(rates, nullptr);
    EngineDouble::call(&x->header, "start");  // nothing to open
    EngineDouble::call(&x->header, "stop");
    EXPECT_GT(EngineDouble::call(&x->header, "audiothreadcount"), 0);
}

TEST_F(DeviceObject, ACallbackThatDoesNotFitWhatWasOpenedIsSilencedAndNeverReachesTheEngine)
{
    // The device opens with the 512 frames asked for but delivers 1024 in a callback, so the start
    // is in step and the mismatch shows only in the callback itself.
    type().devices.callback_frames = 1024;
    _jaudiowrapper *x = make();
    start_at(x, 44100, 512);
    EXPECT_EQ(engine.count("notifyabouttostart"), 1) << "in step";
    EXPECT_TRUE(eventually([&] { return type().last_output == 0.0f; }));
    EXPECT_EQ(engine.callbacks, 0) << "1024 frames from a device opened with 512";
    EngineDouble::call(&x->header, "stop");
}

TEST_F(DeviceObject, TheEngineHearsOfTheTypesDeviceListChanging)
{
    _jaudiowrapper *x = make();
    type().announce_change();
    EXPECT_EQ(engine.list_changes, 1);
    // A null callback unregisters the engine, so the second change leaves the count at 1.
    EngineDouble::call(&x->header, "sethardwarecallback", nullptr);
    type().announce_change();
    EXPECT_EQ(engine.list_changes, 1);
}

// The engine's worker calls "stop" while the device's thread calls back: once "stop" has returned the
// engine's function is never entered again.
TEST_F(DeviceObject, AStopFromAnotherThreadEndsTheCallbacksBeforeItReturns)
{
    // At one callback every 100 microseconds, the 2 millisecond wait below leaves room for about
    // twenty, enough for a late one to show.
    type().devices.period = std::chrono::microseconds(100);
    // Repeated because the stop has to meet a callback at different moments.
    for (int round = 0; round < 20; ++round) {
        _jaudiowrapper *x = make();
        engine.callbacks = 0;
        start_at(x, 44100, 512);
        ASSERT_TRUE(eventually([&] { return engine.callbacks > 2; }));
        long after_stop = -1;
        std::thread worker([&] {
            EngineDouble::call(&x->header, "stop");
            // Read on the worker as soon as "stop" returns, so any callback entered later makes
            // the counts differ. The join makes the value visible to the test's thread.
            after_stop = engine.callbacks;
        });
        worker.join();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        EXPECT_EQ(engine.callbacks, after_stop) << "round " << round;
    }
}

}  // namespace
}  // namespace vorl::test
