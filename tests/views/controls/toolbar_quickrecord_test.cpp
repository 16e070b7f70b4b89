// Quick record: a recording's file is named by the date and time it began and lies in "Recordings" of the
// user's folder (here a scratch documents folder); the recorder is told the preference's sample type
// before "open" and writes a WAV file of what it is handed; the caption counts minutes and seconds while
// audio runs and waits otherwise; "startglobalrecord" while recording closes the file and begins another,
// "stopglobalrecord" when idle does nothing; the copied path of the last recording is quoted, since the
// user's folder name holds a space; the quit task stops a recording; the button's click starts and stops
// it and its dot follows the state; its caption menu opens the Quickrecord extra and the Recording
// preferences through the global object.
#include <gtest/gtest.h>

#include <juce_audio_formats/juce_audio_formats.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "audiomidi/standins/audio_standins.h"
#include "control_fixture.h"
#include "kernel/base/method_cast.h"
#include "kernel/core/init.h"
#include "kernel/core/quittask.h"
#include "prefs/preferences/preferences.h"
#include "support/platform/scratch_folder.h"
#include "views/controls/toolbar_quickrecord.h"
#include "views/toolbars/patcher_toolbar_component.h"
#include "views/support/contained_view.h"
#include "views/toolbars/patcher_toolbar_item.h"
#include "views/windows/jcolor_juce.h"
#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/message.h"
#include "vorl/notify.h"
#include "vorl/path.h"
#include "vorl/sched.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"
#include "vorl/typedcall.h"

namespace vorl::test {
namespace {

using audiomidi::standin_clear;
using audiomidi::standin_messages;
using views::PatcherToolbarComponent;
using views::ToolbarQuickRecordComponent;

// A stand-in for the recorder patcher's time box: its value is what the test sets, and it tells its
// clients "modified" as the box does.
struct t_timebox {
    object ob;
    double value;
};
// Created by the first new_timebox call and reused by the later ones.
vorlclass *s_timebox = nullptr;

// Answers "getvalueof" with one float in a newly allocated atom. The box keeps no pointer to it,
// so freeing it is left to whoever asked.
long timebox_getvalueof(t_timebox *x, long *argc, atom **argv)
{
    *argv = static_cast<atom *>(sysmem_newptr(sizeof(atom)));
    *argc = 1;
    atom_setfloat(*argv, x->value);
    return 0;
}

t_timebox *new_timebox()
{
    if (!s_timebox) {
        // The class has no constructor, which is why its objects come straight from object_alloc.
        // The value is not set there; setElapsed writes it before anyone asks for it.
        s_timebox = class_new("qr_test_timebox", nullptr, nullptr, sizeof(t_timebox), nullptr, 0);
        class_addmethod(s_timebox, as_method(timebox_getvalueof), "getvalueof", AT_DIRECT, 0);
        class_register(_common_symbols->s_nobox, s_timebox);
    }
    return static_cast<t_timebox *>(object_alloc(s_timebox));
}

// Notes what the controller tells its clients.
struct t_listener {
    object ob;
};
vorlclass *s_listener = nullptr;
// Shared by all listeners and kept in the order of arrival. SetUp empties it last, so a test sees
// only the notifications it caused itself.
std::vector<std::string> s_heard;

// Keeps only the message's name; the sender and the data are ignored, as the tests compare just
// which notifications came and in what order.
void listener_notify(t_listener *, symbol *, symbol *message, void *, void *) { s_heard.push_back(message->name); }

object *new_listener()
{
    if (!s_listener) {
        s_listener = class_new("qr_test_listener", nullptr, nullptr, sizeof(t_listener), nullptr, 0);
        class_addmethod(s_listener, as_method(listener_notify), "notify", AT_DIRECT, 0);
        class_register(_common_symbols->s_nobox, s_listener);
    }
    return static_cast<object *>(object_alloc(s_listener));
}

// Stands for the global object "vorl": notes the Extras item it is asked to open and the preferences
// category it is asked to show.
std::vector<std::string> s_asked;
void global_extras(object *, symbol *name) { s_asked.push_back(std::string("extras_fromname ") + name->name); }
void global_preferences(object *, symbol *, long argc, atom *argv)
{
    // With no arguments argv is not read, and the note is "preferences " with nothing after it.
    s_asked.push_back(std::string("preferences ") + (argc ? atom_getsym(argv)->name : ""));
}

object *new_global()
{
    // The static initialiser runs on the first call only, so the class is registered once however
    // many objects are made.
    static vorlclass *const c = [] {
        vorlclass *made = class_new("qr_test_global", nullptr, nullptr, sizeof(object), nullptr, 0);
        class_addmethod(made, as_method(global_extras), "extras_fromname", AT_DIRECT, 0);
        // AT_VARARGS passes the arguments as a count and an atom array, unlike AT_DIRECT above,
        // which hands the symbol over as it is.
        class_addmethod(made, as_method(global_preferences), "preferences", AT_VARARGS, 0);
        class_register(_common_symbols->s_nobox, made);
        return made;
    }();
    return static_cast<object *>(object_alloc(c));
}

// Looked up through the symbol on each call, so it gives whatever object is bound to "dsp" at that
// moment.
object *dsp() { return static_cast<object *>(gensym("dsp")->thing); }

// Runs each test against one shared controller, with a scratch documents folder, audio off, the
// format preference at 0 and a listener attached. Because the controller outlives a test, SetUp
// brings it to idle and empties the logs rather than building a new one.
class QuickRecord : public ControlTest {
protected:
    void SetUp() override
    {
        ControlTest::SetUp();
        // Recordings go to a scratch documents folder of the test's own (tests run side by side in other
        // processes), in the editor's user folder ("Vorl 9").
        folder.emplace("quickrecord");
        scratch = juce::File(folder->path().string());
        // Copied into a string before setenv runs, since changing the variable may invalidate the
        // pointer getenv returned.
        const char *saved = std::getenv("XDG_DOCUMENTS_DIR");
        // An unset variable is remembered as an empty string, which TearDown takes as the sign to
        // unset it again.
        savedDocuments = saved ? saved : "";
        setenv("XDG_DOCUMENTS_DIR", scratch.getFullPathName().toRawUTF8(), 1);
        // The exchange returns the flags that were in force, and TearDown puts them back.
        savedFlags = vorl_target_flags_exchange(VORL_TARGET_EDITOR);
        // Registered before the controller is fetched, so that its recorder patcher can find the
        // "sfrecord~" and "dac~" objects asserted below.
        audiostandins_initclass();
        toolbarquickrecord_initclass();
        x = views::toolbarquickrecord_controller_get();
        ASSERT_NE(x, nullptr);
        ASSERT_NE(x->recorder, nullptr) << "the recorder patcher holds a \"sfrecord~\"";
        ASSERT_NE(x->output, nullptr) << "and a \"dac~\"";
        // Stops first and clears second: stopping a recording sends "int 0" to both objects, which
        // would otherwise stay in the logs the test reads.
        vorl_stopglobalrecord();
        standin_clear(x->recorder);
        standin_clear(x->output);
        preferences_setlong("toolbarquickrecord_format", 0);
        object_attr_setlong(dsp(), gensym("attr_dspstate"), 0);
        listener = new_listener();
        object_attach_byptr(listener, &x->ob);
        s_heard.clear();
    }
    void TearDown() override
    {
        // A running recording is closed while its folder still exists; the folder goes only near
        // the end of this method.
        vorl_stopglobalrecord();
        // Detached before it is freed, so the shared controller keeps no pointer to a dead client.
        object_detach_byptr(listener, &x->ob);
        object_free(listener);
        object_attr_setlong(dsp(), gensym("attr_dspstate"), 0);
        vorl_target_flags_exchange(savedFlags);
        if (savedDocuments.empty())
            unsetenv("XDG_DOCUMENTS_DIR");
        else
            setenv("XDG_DOCUMENTS_DIR", savedDocuments.c_str(), 1);
        folder.reset();
        ControlTest::TearDown();
    }
    // The name the recorder was last told to open, in the system's form.
    std::string openedName() const
    {
        // Later matches overwrite earlier ones, so the last "open" wins; the result is empty when
        // there was none. Cutting 5 characters drops the word and its space: "open a.wav" gives
        // "a.wav".
        std::string path;
        for (const std::string &m : standin_messages(x->recorder))
            if (m.rfind("open ", 0) == 0)
                path = m.substr(5);
        return path;
    }
    // The same as a native path.
    std::string openedPath() const
    {
        // The recorder is given the path in the system's own form, while juce::File needs the
        // native one.
        char native[4096] = "";
        path_nameconform(openedName().c_str(), native, PATH_STYLE_NATIVE, PATH_TYPE_NATIVE);
        return native;
    }
    // Plays the part of the time box: it sends the controller "modified" with a box as the sender,
    // and the controller reads the new time back from that box through "getvalueof".
    void setElapsed(double ms)
    {
        t_timebox *box = new_timebox();
        box->value = ms;
        object_method(x, _common_symbols->s_notify, _common_symbols->s_nobox, _common_symbols->s_modified, box,
                      nullptr);
        // Freed only after the notification has returned, because the controller reads the box
        // during the call.
        object_free(box);
    }

    // Borrowed from the controller's own getter and never freed here, unlike the listener, which
    // the fixture makes and frees.
    t_toolbarquickrecord_controller *x = nullptr;
    object *listener = nullptr;
    // Optional so that SetUp can create the folder and TearDown can remove it at a chosen point,
    // after the recording has been closed.
    std::optional<ScratchFolder> folder;
    juce::File scratch;
    std::string savedDocuments;
    int savedFlags = 0;
};

TEST(QuickRecordName, TheDateAndTimeTheRecordingBeganWithTheWholeYear)
{
    // Month, day, hour, minute and second are padded to two digits and the milliseconds are
    // dropped, not rounded: 23:59:59 with 999 ms stays at 59s. Months count from 1, so 3 becomes
    // "03".
    struct Case {
        _datetime when;
        const char *name;
    } const cases[] = {
        {{2026, 3, 5, 14, 7, 9, 0}, "Rec-2026.03.05-14h07m09s.wav"},
        {{2027, 12, 31, 23, 59, 59, 999}, "Rec-2027.12.31-23h59m59s.wav"},
        {{2026, 1, 1, 0, 0, 0, 0}, "Rec-2026.01.01-00h00m00s.wav"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(views::toolbarquickrecord_filename(c.when), c.name);
}

TEST_F(QuickRecord, TheSampleTypeOfTheFormatGoesBeforeOpenThenBothStart)
{
    // The index is the value of the format preference, so 1 stands for "int24".
    const char *types[] = {"int16", "int24", "int32", "float32"};
    for (long format = 0; format < 4; ++format) {
        SCOPED_TRACE(format);
        preferences_setlong("toolbarquickrecord_format", format);
        // Emptied in each round, so the message counts below cover one recording only.
        standin_clear(x->recorder);
        standin_clear(x->output);
        object_method_long(x, gensym("set"), 1, nullptr);
        const std::vector<std::string> told = standin_messages(x->recorder);
        ASSERT_EQ(told.size(), 3u);
        EXPECT_EQ(told[0], std::string("samptype ") + types[format]);
        EXPECT_EQ(told[1].rfind("open ", 0), 0u);
        EXPECT_EQ(told[2], "int 1");
        // The output is switched on along with the recorder. Its log is not cleared before the
        // stop, which is why the later check finds both "int 1" and "int 0".
        EXPECT_EQ(standin_messages(x->output), std::vector<std::string>{"int 1"});
        EXPECT_EQ(x->recording, 1);
        object_method_long(x, gensym("set"), 0, nullptr);
        EXPECT_EQ(standin_messages(x->output), (std::vector<std::string>{"int 1", "int 0"}));
        EXPECT_EQ(x->recording, 0);
    }
    // The listener's notes are not cleared between rounds: four recordings with a begin and an end
    // each make eight entries.
    EXPECT_EQ(s_heard, (std::vector<std::string>{"qr_begin", "qr_end", "qr_begin", "qr_end", "qr_begin", "qr_end",
                                                 "qr_begin", "qr_end"}));
}

TEST_F(QuickRecord, TheFileLiesInRecordingsOfTheUserFolderAndHoldsWhatTheRecorderWasHanded)
{
    // Format 1 is 24-bit, which the reader confirms below through bitsPerSample.
    preferences_setlong("toolbarquickrecord_format", 1);
    vorl_startglobalrecord();
    const juce::File file(juce::String::fromUTF8(openedPath().c_str()));
    EXPECT_EQ(file.getParentDirectory().getFileName(), "Recordings");
    EXPECT_TRUE(file.getFileName().startsWith("Rec-")) << file.getFullPathName();
    // The controller's lastfile holds the file name alone, without its folder.
    EXPECT_EQ(file.getFileName(), juce::String(string_getptr(x->lastfile)));
    EXPECT_EQ(file.getParentDirectory().getParentDirectory(), scratch.getChildFile("Vorl 9"));

    std::vector<float> left(1000, 0.25f), right(1000, -0.5f);
    const float *channels[] = {left.data(), right.data()};
    // Two blocks of different length show that the second is appended to the first: 1000 + 500
    // gives the 1500 samples expected below.
    audiomidi::sfrecord_perform(x->recorder, channels, 1000);
    audiomidi::sfrecord_perform(x->recorder, channels, 500);
    // The recording is stopped before the file is opened for reading, so that the length in its
    // header is final.
    vorl_stopglobalrecord();

    juce::WavAudioFormat wav;
    // release() hands the stream to the reader, which then owns it; the true makes JUCE delete the
    // stream if no reader can be made.
    std::unique_ptr<juce::AudioFormatReader> reader(wav.createReaderFor(file.createInputStream().release(), true));
    ASSERT_NE(reader, nullptr);
    EXPECT_EQ(reader->numChannels, 2u);
    EXPECT_EQ(reader->bitsPerSample, 24u);
    EXPECT_EQ(reader->lengthInSamples, 1500);
    juce::AudioBuffer<float> read(2, 1500);
    reader->read(&read, 0, 1500, 0, true, true);
    // The last sample of the left channel comes from the second block, the first of the right from
    // the first block. A 24-bit step is about 1.2e-7, well within the tolerance of 1e-5.
    EXPECT_NEAR(read.getSample(0, 1499), 0.25f, 1e-5f);
    EXPECT_NEAR(read.getSample(1, 0), -0.5f, 1e-5f);
    // A stopped recorder writes no more.
    const juce::int64 size = file.getSize();
    audiomidi::sfrecord_perform(x->recorder, channels, 1000);
    EXPECT_EQ(file.getSize(), size);
}

TEST_F(QuickRecord, TheCaptionCountsWhileAudioRunsAndWaitsWhileItIsOff)
{
    EXPECT_EQ(views::toolbarquickrecord_caption(x), "") << "idle: the item shows its label";
    vorl_startglobalrecord();
    setElapsed(75500);
    // The time is stored even while audio is off; only the caption ignores it.
    EXPECT_EQ(x->elapsed, 75500);
    EXPECT_EQ(views::toolbarquickrecord_caption(x), "Waiting to Record");
    object_attr_setlong(dsp(), gensym("attr_dspstate"), 1);
    // Parts of a second are cut off: 75500 ms is one minute and 15.5 seconds, shown as 01:15, and
    // 999.9 ms is still 00:00. Minutes do not roll over into hours, so 6000000 ms reads 100:00.
    struct Case {
        double ms;
        const char *caption;
    } const cases[] = {{75500, "Recording 01:15"}, {999.9, "Recording 00:00"}, {1000, "Recording 00:01"},
                       {3599999, "Recording 59:59"}, {6000000, "Recording 100:00"}};
    for (const Case &c : cases) {
        setElapsed(c.ms);
        EXPECT_EQ(views::toolbarquickrecord_caption(x), c.caption) << c.ms;
    }
    // The changes of time so far have only been queued. No client hears "qr_time" until
    // sched_dequeue runs the queue.
    EXPECT_EQ(std::find(s_heard.begin(), s_heard.end(), "qr_time"), s_heard.end());
    sched_dequeue();
    EXPECT_NE(std::find(s_heard.begin(), s_heard.end(), "qr_time"), s_heard.end())
        << "the time reaches the clients later, on the main thread";
    vorl_stopglobalrecord();
    // Stopping also resets the time, so the next recording does not start with the old count.
    EXPECT_EQ(x->elapsed, 0);
    EXPECT_EQ(views::toolbarquickrecord_caption(x), "");
}

TEST_F(QuickRecord, StartWhileRecordingBeginsANewFileAndStopWhenIdleDoesNothing)
{
    // SetUp left the controller idle and the logs empty, so any entry in the next three checks
    // would come from this stop.
    vorl_stopglobalrecord();
    EXPECT_TRUE(standin_messages(x->recorder).empty());
    EXPECT_TRUE(standin_messages(x->output).empty());
    EXPECT_TRUE(s_heard.empty());

    vorl_startglobalrecord();
    const std::string first = openedPath();
    // Clears the first start out of both logs, leaving only what the second start causes.
    standin_clear(x->recorder);
    s_heard.clear();
    juce::Thread::sleep(1100);  // the next file's name differs by its second
    vorl_startglobalrecord();
    const std::vector<std::string> told = standin_messages(x->recorder);
    // The four are the stop, the sample type, "open" and the start. The third is not compared
    // directly; openedPath below reads it.
    ASSERT_EQ(told.size(), 4u);
    EXPECT_EQ(told[0], "int 0") << "the running file is closed first";
    EXPECT_EQ(told[1], "samptype int16");
    EXPECT_EQ(told[3], "int 1");
    EXPECT_NE(openedPath(), first);
    EXPECT_EQ(s_heard, (std::vector<std::string>{"qr_end", "qr_begin"}));
    EXPECT_EQ(x->recording, 1);
    vorl_stopglobalrecord();
    EXPECT_EQ(x->recording, 0);
}

TEST_F(QuickRecord, TheQuitTaskStopsARecording)
{
    // Walks the global list of quit tasks for the one with this function; the pointer ends as null
    // when none is installed.
    quittask *task = g_quittasks;
    while (task && task->fn != views::toolbarquickrecord_quittask)
        task = task->next;
    ASSERT_NE(task, nullptr) << "the class installs its quit task";
    vorl_startglobalrecord();
    standin_clear(x->recorder);
    // Called directly with its own argument, as the quit sequence would, so the test can check the
    // effect without quitting.
    task->fn(task->arg);
    EXPECT_EQ(x->recording, 0);
    EXPECT_EQ(standin_messages(x->recorder), std::vector<std::string>{"int 0"});
    EXPECT_EQ(standin_messages(x->output).back(), "int 0");
    // A second run finds the controller idle and must send the recorder nothing.
    standin_clear(x->recorder);
    task->fn(task->arg);
    EXPECT_TRUE(standin_messages(x->recorder).empty()) << "nothing to stop";
}

class QuickRecordButton : public QuickRecord {
protected:
    // The base SetUp registers the control's class and readies the controller, so it has to run
    // before showControl asks for the class by name.
    void SetUp() override
    {
        QuickRecord::SetUp();
        showControl("toolbarquickrecord", 40);
    }
    ToolbarQuickRecordComponent &button() const
    {
        auto *made = dynamic_cast<ToolbarQuickRecordComponent *>(component(PatcherToolbarComponent::top));
        EXPECT_NE(made, nullptr);
        return *made;
    }
    // The object behind the button, as opposed to its component: the caption and its menu are
    // reached by sending messages to this one.
    object *control() const { return item(PatcherToolbarComponent::top, 0)->getControlObject(); }
    std::vector<std::string> menu() const
    {
        // Both variables are filled in by the handler. Starting from 0 and null, the loop reads
        // nothing when no entries are delivered.
        long count = 0;
        atom *entries = nullptr;
        object_method(control(), gensym("enumcaptionmenu"), _common_symbols->s_empty, &count, &entries);
        std::vector<std::string> texts;
        for (long i = 0; i < count; ++i)
            texts.emplace_back(atom_getsym(entries + i)->name);
        // The array was allocated for the caller, so it is freed here, after the texts have been
        // copied into strings.
        sysmem_freeptr(entries);
        return texts;
    }
    std::string caption() const
    {
        // A control without a caption of its own leaves this null or empty, and both come back as
        // "".
        const char *text = nullptr;
        object_method(control(), gensym("getcaptioninfo"), &text);
        return text ? text : "";
    }
};

TEST_F(QuickRecordButton, AClickStartsAndStopsAndPopupOrOptionClicksDoNothing)
{
    // Both clicks are made while idle: if either acted as a plain click, a recording would begin
    // and the check after them would fail.
    press(button(), juce::ModifierKeys::popupMenuClickModifier);
    press(button(), juce::ModifierKeys::altModifier);
    EXPECT_EQ(x->recording, 0);
    press(button(), {});
    EXPECT_EQ(x->recording, 1);
    // It says waiting, not recording, because SetUp turned audio off.
    EXPECT_EQ(caption(), "Waiting to Record");
    press(button(), {});
    EXPECT_EQ(x->recording, 0);
    EXPECT_EQ(caption(), "");
}

TEST_F(QuickRecordButton, TheDotIsARingWhenIdleAndBlinksOrPulsesWhileRecording)
{
    // The radius and hole through the six phases: pulsing with audio, a blinking hole without.
    const float pulse[] = {7.5f, 7.0f, 6.5f, 6.0f, 6.5f, 7.0f};
    // The arguments are recording, audio running and phase. When idle, or recording without audio,
    // the radius stays at 7.5; only with both does it move, shrinking to 6.0 at phase 3 and
    // growing again.
    for (int phase = 0; phase < 6; ++phase) {
        EXPECT_EQ(ToolbarQuickRecordComponent::dotRadius(false, true, phase), 7.5f);
        EXPECT_EQ(ToolbarQuickRecordComponent::dotRadius(true, false, phase), 7.5f);
        EXPECT_EQ(ToolbarQuickRecordComponent::dotRadius(true, true, phase), pulse[phase]);
        EXPECT_TRUE(ToolbarQuickRecordComponent::holeShows(false, false, phase));
        // While recording without audio the hole shows in phases 0 to 3 and is gone in 4 and 5,
        // which makes it blink.
        EXPECT_EQ(ToolbarQuickRecordComponent::holeShows(true, false, phase), phase <= 3);
        EXPECT_FALSE(ToolbarQuickRecordComponent::holeShows(true, true, phase));
    }
    const juce::Colour background = button().getBackgroundColor();
    juce::Image idle = picture(button());
    // The centre falls in the hole, and a point 5 pixels to the right falls on the ring, inside
    // the radius of 7.5.
    const int cx = button().getWidth() / 2, cy = button().getHeight() / 2;
    EXPECT_EQ(idle.getPixelAt(cx, cy), background) << "the hole";
    EXPECT_NE(idle.getPixelAt(cx + 5, cy), background) << "the ring";
    EXPECT_FALSE(button().isBlinking());

    // Selects the badge colour for the dot. With audio running the hole is gone as well, so the
    // centre pixel must have that colour.
    preferences_setlong("toolbarquickrecord_redbutton", 1);
    object_attr_setlong(dsp(), gensym("attr_dspstate"), 1);
    vorl_startglobalrecord();
    juce::Image recording = picture(button());
    EXPECT_TRUE(button().isBlinking()) << "painting while recording starts the timer";
    juce::Colour badge;
    jcolor_getjucecolor(gensym("toolbar_badge"), badge);
    EXPECT_EQ(recording.getPixelAt(cx, cy), badge) << "no hole, in the badge colour";
    vorl_stopglobalrecord();
    // SetUp does not reset this preference, so the test puts it back itself for those that follow.
    preferences_setlong("toolbarquickrecord_redbutton", 0);
    // Painted only for its side effect: the paint that finds no recording stops the timer, and the
    // picture is not used.
    picture(button());
    EXPECT_FALSE(button().isBlinking());
}

TEST_F(QuickRecordButton, TheMenuGreysCopyUntilARecordingAndCopiesItsPathQuoted)
{
    // As before the application's first recording.
    if (x->lastfile)
        object_free(x->lastfile);
    // The controller is shared, so an earlier test may have left a file name. The pointer is
    // cleared after the free, which is the state the menu reads as no recording yet.
    x->lastfile = nullptr;
    // A leading "-" marks an entry as disabled, and it disappears once there is a recording to
    // copy.
    EXPECT_EQ(menu(), (std::vector<std::string>{"Show Recordings Folder", "-Copy Last Recording Path to Clipboard",
                                                "Open Quickrecord", "Settings"}));
    // A known text on the clipboard makes it visible whether the menu wrote anything.
    juce::SystemClipboard::copyTextToClipboard("before");
    // The entry's index travels in the pointer argument and counts from 0, so 1 is the copy entry,
    // the second of the four.
    object_method(control(), gensym("captionmenu"), reinterpret_cast<void *>(1L));
    EXPECT_EQ(juce::SystemClipboard::getTextFromClipboard(), "before") << "no last file: nothing copied";

    vorl_startglobalrecord();
    vorl_stopglobalrecord();
    EXPECT_EQ(menu()[1], "Copy Last Recording Path to Clipboard");
    object_method(control(), gensym("captionmenu"), reinterpret_cast<void *>(1L));
    // The path in the system's form, as the recorder was told it.
    const std::string path = openedName();
    ASSERT_NE(path.find(' '), std::string::npos) << "the user folder's name holds a space";
    EXPECT_EQ(juce::SystemClipboard::getTextFromClipboard().toStdString(), "\"" + path + "\"");
}

TEST_F(QuickRecordButton, TheMenuOpensTheQuickrecordExtraAndTheRecordingPreferencesThroughTheGlobalObject)
{
    symbol *vorl = gensym("vorl");
    // The application's own binding is kept and put back before the test object is freed, so the
    // symbol never points to freed memory.
    void *const saved = vorl->thing;
    object *global = new_global();
    vorl->thing = global;
    s_asked.clear();
    // Entry 2 opens the extra and entry 3 the settings. Entry 4 lies past the last of the four and
    // must ask for nothing, which is why only two notes are expected.
    object_method(control(), gensym("captionmenu"), reinterpret_cast<void *>(2L));
    object_method(control(), gensym("captionmenu"), reinterpret_cast<void *>(3L));
    object_method(control(), gensym("captionmenu"), reinterpret_cast<void *>(4L));
    vorl->thing = saved;
    object_free(global);
    EXPECT_EQ(s_asked, (std::vector<std::string>{"extras_fromname Quickrecord.vorlpat", "preferences Recording"}));
}

}  // namespace
}  // namespace vorl::test
