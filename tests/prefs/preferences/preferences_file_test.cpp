// preferences_file_test.cpp: the preferences file over a run. Each test runs in a process of its own
// with a settings folder of its own: what the file holds is restored into the global object, written
// back after changes (once for any number before the main thread runs, on the main thread) and at
// shut-down, and the clients hear of both; bad files leave the defaults and are kept aside.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "kernel/base/method_cast.h"
#include "kernel/object/object_test_support.h"
#include "prefs/preferences/preferences.h"
#include "support/kernel/fresh_process.h"
#include "support/logging/log_capture.h"
#include "support/platform/scratch_folder.h"
#include "support/prefs/global_object.h"
#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/core.h"
#include "vorl/sched.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"
#include "vorl/systhread.h"

namespace vorl::test {
namespace {

namespace fs = std::filesystem;

// Drives the global preferences object through start-up, sets and shut-down, and checks three
// traces: the values it holds, the file on disk and the calls made to a client. in_own_settings
// runs a test body in a fresh process, with XDG_CONFIG_HOME pointing at a scratch folder and
// record_client registered to append to g_calls. Writes are deferred to the main queue, so a body
// calls run_main_queue before it looks at the file or the calls. In the checks, kind 1 goes with
// the restore at start-up and kind 2 with a write.
struct ClientCall {
    long kind;
    bool main_thread;
};
// Clear it after start-up where a test counts writes, or the kind 1 call of the restore is counted
// too.
std::vector<ClientCall> g_calls;

// The thread is noted at the moment of the call, because the test body could not tell afterwards
// where the client ran.
void record_client(long kind, short) { g_calls.push_back({kind, systhread_ismainthread() != 0}); }

// The settings folder of the running test, and the file in it.
fs::path settings() { return fs::path(std::getenv("XDG_CONFIG_HOME")) / "Vorl"; }
// Valid only once XDG_CONFIG_HOME is set: settings() builds a path straight from getenv, which
// gives null for a variable that is not there.
fs::path prefs_file() { return settings() / "vorlpreferences.vorlpref"; }

// Makes the folder first, since an output stream does not create missing directories. The
// temporary stream closes at the end of its statement, so the file is complete on return.
void write_file(const fs::path &file, const std::string &text)
{
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

// A missing file reads as an empty string. A check that some key is absent would then pass by
// itself, so pair it with a check for a key that must be there.
std::string read_file(const fs::path &file)
{
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// A process of its own, with its own settings folder, the global object up and a client recording.
template <class Body>
void in_own_settings(const ScratchFolder &scratch, Body body)
{
    in_fresh_process([&] {
        // Set before preferences_up, so nothing that runs from there on can pick up the real
        // settings folder of the user; the last argument replaces an inherited value.
        setenv("XDG_CONFIG_HOME", scratch.path().c_str(), 1);
        preferences_up();
        g_calls.clear();
        // Registered before the body runs, so the call made at start-up is the one at index 0.
        preferences_addclient(record_client);
        body();
    });
}

// Makes a fixed number of passes, so work queued during one pass can still run in the next.
// Nothing here checks that the queue has become empty.
void run_main_queue()
{
    for (int i = 0; i < 4; ++i)
        sched_dequeue();
}

// No test resets these two. They start from 0 because a body runs in its own process, which is why
// a loop over several cases can expect exactly one call each time.
long g_setter_calls = 0;
long g_setter_value = 0;
// Records the call and stores nothing in the object; -1 marks a call without atoms. It also serves
// as the method behind probe_message further down, where only the registration matters.
long foo_setter(object *, object *, long ac, atom *av)
{
    ++g_setter_calls;
    g_setter_value = ac > 0 ? atom_getlong(av) : -1;
    return 0;
}

// The property belongs to the attribute, not to the preferences object, so the attribute is looked
// up in the class first. Pass a name the class already has.
long invisible_of(const char *name)
{
    return object_attr_getlong(class_attr_get(preferences_class(), gensym(name)), gensym("invisible"));
}

// The three keys of the file meet three fates: foo becomes an invisible attribute, export_dpi
// takes its value, and politeautocompletion gets no attribute and is gone from the next save. The
// definition of foo comes last, because it has to find the 3 that start-up left behind.
TEST(PreferencesFile, AKeyNothingDeclaresIsKeptAndReachesTheSetterOfItsLaterDeclaration)
{
    ScratchFolder scratch("prefs");
    // The second round defines foo as invisible, so the two rounds show that the flag given at the
    // definition replaces the provisional 1. They share the scratch folder, hence each writes its
    // file anew.
    for (const long flags : {0L, long{PREFERENCES_INVISIBLE}}) {
        in_own_settings(scratch, [flags] {
            write_file(prefs_file(), R"({"preferences": {"foo": 3, "politeautocompletion": 1, "export_dpi": 144}})");
            preferences_startup();
            ASSERT_EQ(g_calls.size(), 1U);
            EXPECT_EQ(g_calls[0].kind, 1);
            EXPECT_EQ(preferences_getlong("foo"), 3);
            EXPECT_EQ(invisible_of("foo"), 1);
            EXPECT_EQ(preferences_getlong("export_dpi"), 144) << "a built-in preference takes the file's value";
            EXPECT_EQ(class_attr_get(preferences_class(), gensym("politeautocompletion")), nullptr);

            // Changing another key has the whole file written again, which shows that foo survives
            // a save while nothing has declared it yet.
            preferences_setlong("export_dpi", 300);
            run_main_queue();
            const std::string saved = read_file(prefs_file());
            EXPECT_NE(saved.find("\"foo\""), std::string::npos) << saved;
            EXPECT_EQ(saved.find("politeautocompletion"), std::string::npos) << saved;
            EXPECT_NE(saved.find("300"), std::string::npos) << saved;
            atom kept;
            // This lookup does not follow later sets: export_dpi is 300 by now, and the answer is
            // still 144.
            ASSERT_EQ(preferences_getatomforkey("export_dpi", &kept), 0);
            EXPECT_EQ(atom_getlong(&kept), 144) << "the value as read at start-up";
            EXPECT_NE(preferences_getatomforkey("nosuchkey", &kept), 0);

            // The setter is called from within the definition; its count and value are checked
            // with no pass of the queue in between.
            preferences_define("foo", "long", "Foo", nullptr, "Patching", 0, nullptr, vorl::as_method(foo_setter), flags);
            EXPECT_EQ(g_setter_calls, 1);
            EXPECT_EQ(g_setter_value, 3);
            EXPECT_EQ(invisible_of("foo"), flags & PREFERENCES_INVISIBLE ? 1 : 0);
            EXPECT_EQ(object_attr_getsym(class_attr_get(preferences_class(), gensym("foo")), gensym("label")),
                      gensym("Foo"));
            preferences_shutdown();
        });
    }
}

// Sets on another thread are stored at once; the file is written once, on the main thread, and the
// clients hear of it there once.
TEST(PreferencesFile, ManySetsOffTheMainThreadWriteTheFileOnceOnTheMainThread)
{
    ScratchFolder scratch("prefs");
    in_own_settings(scratch, [] {
        preferences_startup();
        // Drops the kind 1 call of the restore, so the size checked below counts writes alone.
        g_calls.clear();
        std::thread timer([] {
            for (long i = 1; i <= 1000; ++i)
                preferences_setlong("export_dpi", i);
        });
        // Joined before any check, so all 1000 sets are finished and a missing write cannot be
        // blamed on timing.
        timer.join();
        EXPECT_EQ(preferences_getlong("export_dpi"), 1000) << "stored at once";
        EXPECT_TRUE(g_calls.empty()) << "nothing written before the main thread runs";
        run_main_queue();
        // A thousand sets leave one kind 2 call, and the file holds the last value, 1000.
        ASSERT_EQ(g_calls.size(), 1U);
        EXPECT_EQ(g_calls[0].kind, 2);
        EXPECT_TRUE(g_calls[0].main_thread);
        EXPECT_NE(read_file(prefs_file()).find("1000"), std::string::npos);
        preferences_shutdown();
    });
}

// Which changes reach the file, and whether shut-down writes it.
TEST(PreferencesFile, UnsavedPreferencesAndTheTargetsDecideWhatIsWritten)
{
    // The last two columns are independent. A preference marked as not saved holds back the write
    // on change but not the one at shut-down; the hosted target does the reverse; the development
    // target has neither.
    const struct {
        const char *name;
        int flags;
        long define_flags;
        bool written_on_change;
        bool written_at_shutdown;
    } cases[] = {
        {"saved", VORL_TARGET_EDITOR, 0, true, true},
        {"not saved", VORL_TARGET_EDITOR, PREFERENCES_NOSAVE, false, true},
        {"development", VORL_TARGET_EDITOR | VORL_TARGET_DEVELOPMENT, 0, false, false},
        {"hosted", VORL_TARGET_HOSTED, 0, true, false},
    };
    for (const auto &c : cases) {
        ScratchFolder scratch("prefs");
        in_own_settings(scratch, [&c] {
            // Switched before start-up and not switched back, since the process ends with the
            // body.
            vorl_target_flags_exchange(c.flags);
            preferences_define("probe_pref", "long", "Probe", nullptr, "Patching", 0, nullptr, nullptr, c.define_flags);
            preferences_startup();
            // Takes away any file present after start-up, so one found after the queue has run
            // comes from the set of 7.
            fs::remove(prefs_file());
            preferences_setlong("probe_pref", 7);
            run_main_queue();
            EXPECT_EQ(fs::exists(prefs_file()), c.written_on_change) << c.name;
            // Removed once more, or the file from the change would pass for one written at
            // shut-down. Removing a file that is not there is no error.
            fs::remove(prefs_file());
            preferences_shutdown();
            EXPECT_EQ(fs::exists(prefs_file()), c.written_at_shutdown) << c.name;
        });
    }
}

// In all three rows export_dpi stays at 72, the restore is still told once with kind 1, and no
// start-up value is on record for the key. JSON that parses but has no top-level preferences key
// counts as unusable, just like text cut off halfway.
TEST(PreferencesFile, FilesThatCannotBeUsedLeaveTheDefaultsAndAreKeptAside)
{
    const struct {
        const char *name;
        const char *text;  // null: no file
        bool kept_aside;
    } cases[] = {
        {"no file", nullptr, false},
        {"unparsable", "{\"preferences\": {\"export_dpi\": ", true},
        {"no preferences key", "{\"other\": {\"export_dpi\": 300}}", true},
    };
    for (const auto &c : cases) {
        ScratchFolder scratch("prefs");
        in_own_settings(scratch, [&c] {
            // A null pointer must not reach write_file, which would build a std::string from it.
            if (c.text)
                write_file(prefs_file(), c.text);
            preferences_startup();
            EXPECT_EQ(preferences_getlong("export_dpi"), 72) << c.name;
            ASSERT_EQ(g_calls.size(), 1U) << c.name;
            EXPECT_EQ(g_calls[0].kind, 1) << c.name;
            atom a;
            EXPECT_NE(preferences_getatomforkey("export_dpi", &a), 0) << c.name;
            const fs::path aside = settings() / "vorlpreferences.vorlpref.bad";
            EXPECT_EQ(fs::exists(aside), c.kept_aside) << c.name;
            // The text set aside is the original byte for byte, so nothing the user had in the
            // file is lost.
            if (c.kept_aside)
                EXPECT_EQ(read_file(aside), c.text) << c.name;
        });
    }
}

// The early start-up takes only the stored syntax colour set from the file: nothing reaches the global
// object, and a file the restore will keep aside is left where it is for it.
TEST(PreferencesFile, TheEarlyStartUpKeepsTheStoredSyntaxColourSetAndAppliesNothing)
{
    // Well-formed JSON whose padding alone is 1 << 20 = 1048576 bytes, which puts the whole just
    // over the limit. Its row expects null because of the size, not because of the content.
    const std::string large = "{\"preferences\": {\"syntaxcolorset\": \"Dusk\", \"pad\": \"" +
                              std::string(1 << 20, 'x') + "\"}}";
    const struct {
        const char *name;
        std::string text;  // empty: no file
        const char *kept;  // null: none
    } cases[] = {
        {"a set", R"({"preferences": {"syntaxcolorset": "Dusk", "foo": 3, "export_dpi": 150}})", "Dusk"},
        {"no file", "", nullptr},
        {"a number", R"({"preferences": {"syntaxcolorset": 5}})", nullptr},
        {"no preferences key", R"({"syntaxcolorset": "Dusk"})", nullptr},
        {"unparsable", R"({"preferences": {"syntaxcolorset": "Dusk")", nullptr},
        {"larger than 1 MiB", large, nullptr},
    };
    for (const auto &c : cases) {
        ScratchFolder scratch("prefs");
        in_own_settings(scratch, [&c] {
            if (!c.text.empty())
                write_file(prefs_file(), c.text);
            // preferences_startup is not called in this test, so whatever the checks find was done
            // by the preload.
            preferences_preload();
            symbol *kept = vorl::prefs::stored_syntaxcolorset();
            // gensym gives one symbol for one name, so comparing the pointers compares the names.
            EXPECT_EQ(kept, c.kept ? gensym(c.kept) : nullptr) << c.name;
            EXPECT_EQ(class_attr_get(preferences_class(), gensym("foo")), nullptr) << c.name;
            // Only the first row's file holds 150. The check says that it was not applied, without
            // fixing what the preference reads before start-up.
            EXPECT_NE(preferences_getlong("export_dpi"), 150) << c.name;
            EXPECT_EQ(fs::exists(prefs_file()), !c.text.empty()) << c.name << ": not moved aside";
            EXPECT_FALSE(fs::exists(settings() / "vorlpreferences.vorlpref.bad")) << c.name;
            EXPECT_TRUE(g_calls.empty()) << c.name;
        });
    }
}

TEST(PreferencesFile, WithoutASettingsFolderNothingIsRestoredOrToldAndOneErrorIsLogged)
{
    ScratchFolder scratch("prefs");
    // A path below a plain file: no folder can be created there, whatever rights the user has.
    const std::string blocked = scratch.write("plainfile", "x") + "/below";
    // Set up by hand, because in_own_settings would point the variable at the usable scratch
    // folder.
    in_fresh_process([&blocked] {
        setenv("XDG_CONFIG_HOME", blocked.c_str(), 1);
        preferences_up();
        g_calls.clear();
        preferences_addclient(record_client);
        // Capturing begins after the set-up, so the entries counted are those of start-up.
        LogCapture log;
        preferences_startup();
        EXPECT_TRUE(g_calls.empty());
        int errors = 0;
        for (const LogEntry &e : log.entries())
            errors += e.level == 4;
        EXPECT_EQ(errors, 1);
        // With no file to write to, a later set must stay quiet as well: no kind 2 call follows
        // even after the queue has run.
        preferences_setlong("export_dpi", 99);
        run_main_queue();
        EXPECT_TRUE(g_calls.empty()) << "no watcher";
    });
}

TEST(PreferencesFile, AFileThatCannotBeCreatedIsReportedAndTheClientsAreStillTold)
{
    ScratchFolder scratch("prefs");
    in_own_settings(scratch, [] {
        preferences_startup();
        g_calls.clear();
        // A folder in the file's place: the replacement cannot take its name, even for root.
        fs::create_directories(prefs_file() / "inside");
        // Lines posted during start-up are dropped, so the search below sees those of the save.
        core_double().clear();
        // Writes at once, so the checks follow without a pass of the queue.
        preferences_savenow();
        bool reported = false;
        // The line must be of kind 1, name the file and begin with "error "; rfind from position 0
        // is a starts-with test. One match is enough, and other lines do no harm.
        for (const PostedLine &line : core_double().lines())
            reported = reported || (line.kind == 1 && line.text.find("writing vorlpreferences.vorlpref") != std::string::npos &&
                                    line.text.rfind("error ", 0) == 0);
        EXPECT_TRUE(reported);
        ASSERT_EQ(g_calls.size(), 1U);
        // Kind 2 therefore tells a client that a write was tried, not that the file is on disk.
        EXPECT_EQ(g_calls[0].kind, 2);
    });
}

// What the file may add is bounded: its size, the number of keys, and keys that are identifiers of at
// most 128 characters and no message of the global object.
TEST(PreferencesFile, TheFileAddsOnlyBoundedIdentifiersThatShadowNoMessage)
{
    ScratchFolder scratch("prefs");
    in_own_settings(scratch, [] {
        // The message must be in the class before start-up, or the key of that name would have
        // nothing to clash with.
        class_addmethod(preferences_class(), vorl::as_method(foo_setter), "probe_message", 0);
        // One character past the limit and exactly on it, so the pair pins the bound from both
        // sides.
        const std::string long_key(129, 'k');
        const std::string longest_key(128, 'k');
        // Refused keys are skipped one by one: fine_key stands after all four of them and still
        // arrives.
        write_file(prefs_file(), "{\"preferences\": {\"probe_message\": 1, \"" + long_key + "\": 1, \"" + longest_key +
                                     "\": 2, \"bad key\": 1, \"9lives\": 1, \"fine_key\": 5}}");
        preferences_startup();
        EXPECT_EQ(class_attr_get(preferences_class(), gensym("probe_message")), nullptr);
        EXPECT_EQ(class_attr_get(preferences_class(), gensym(long_key.c_str())), nullptr);
        EXPECT_EQ(class_attr_get(preferences_class(), gensym("bad key")), nullptr);
        EXPECT_EQ(class_attr_get(preferences_class(), gensym("9lives")), nullptr);
        EXPECT_EQ(preferences_getlong(longest_key.c_str()), 2);
        EXPECT_EQ(preferences_getlong("fine_key"), 5);
    });
    in_own_settings(scratch, [] {
        std::string text = "{\"preferences\": {";
        // Writes key0 to key4099, each with its index as the value. The limit is 4096 keys, so
        // key4095 is the last one taken and key4096 the first left out.
        for (int i = 0; i < 4100; ++i)
            text += (i ? ", \"" : "\"") + std::string("key") + std::to_string(i) + "\": " + std::to_string(i);
        write_file(prefs_file(), text + "}}");
        preferences_startup();
        EXPECT_EQ(preferences_getlong("key4095"), 4095);
        EXPECT_EQ(class_attr_get(preferences_class(), gensym("key4096")), nullptr);
    });
    in_own_settings(scratch, [] {
        // The size alone spoils this file; otherwise export_dpi would read 300. It is moved aside
        // like an unparsable one.
        write_file(prefs_file(), "{\"preferences\": {\"export_dpi\": 300, \"pad\": \"" + std::string(1 << 20, 'x') + "\"}}");
        preferences_startup();
        EXPECT_EQ(preferences_getlong("export_dpi"), 72) << "a file over 1 MiB is not read";
        EXPECT_TRUE(fs::exists(settings() / "vorlpreferences.vorlpref.bad"));
    });
}

// Its address is handed to preferences_defineoption, so the byte has to outlive the attribute, as
// a global does.
char g_option = 0;
// Starts at -1, so the 0 seen after the set proves that the notifier ran.
long g_notified = -1;
void option_notifier(object *, long value) { g_notified = value; }

TEST(PreferencesFile, AnOptionLivesInItsByteAndTellsItsNotifier)
{
    ScratchFolder scratch("prefs");
    in_own_settings(scratch, [] {
        // The file is restored before the option exists, so the 1 has to wait in the global object
        // until the definition ties the key to the byte.
        write_file(prefs_file(), R"({"preferences": {"probe_option": 1}})");
        preferences_startup();
        void *attr = preferences_defineoption("probe_option", "Probe Option", "Patching", &g_option,
                                              vorl::as_method(option_notifier), 0);
        ASSERT_NE(attr, nullptr);
        EXPECT_EQ(g_option, 1) << "the restored value reaches the byte";
        EXPECT_EQ(preferences_setchar("probe_option", 0), 0);
        EXPECT_EQ(g_option, 0);
        EXPECT_EQ(g_notified, 0);
        g_option = 1;
        EXPECT_EQ(preferences_getchar("probe_option"), 1) << "read from the byte";
        EXPECT_EQ(object_attr_getsym(attr, gensym("style")), gensym("onoff"));
        EXPECT_EQ(object_attr_getlong(attr, gensym("save")), 1);
    });
}

// Runs without preferences_up and without a process of its own, so these getters have to answer
// before any start-up. Bold selects the Heavy face, and with neither flag the name equals that of
// the plain getter.
TEST(PreferencesFonts, TheSystemFontHasFourStyles)
{
    const struct {
        long bold, italic;
        const char *name;
    } cases[] = {{0, 0, "Lato Regular"}, {0, 1, "Lato Italic"}, {1, 0, "Lato Heavy"}, {1, 1, "Lato Heavy Italic"}};
    for (const auto &c : cases)
        EXPECT_EQ(preferences_getsystemfontname_style(c.bold, c.italic), gensym(c.name)) << c.name;
    EXPECT_EQ(preferences_getsystemfontname(), gensym("Lato Regular"));
    EXPECT_EQ(preferences_getdefaultfontname(), gensym("Arial"));
    EXPECT_EQ(preferences_getdefaultfontsize(), 12.0);
}

}  // namespace
}  // namespace vorl::test
