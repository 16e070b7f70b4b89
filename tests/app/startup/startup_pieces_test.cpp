// Pieces of the start-up that a run of the executable cannot choose: safe mode from the modifier keys
// held and its line in the built-in objects' early start, the audio engine found (or not) beside the
// executable, the hook an extension may bind to "##setplugpath##", and the process locale under a
// user's LANG.
#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/startup/audio_engine.h"
#include "app/startup/process_locale.h"
#include "app/startup/startup.h"
#include "objects/startup_steps.h"
#include "platform/time_locale.h"
#include "support/kernel/core_double.h"
#include "support/logging/log_capture.h"
#include "support/platform/locale_scratch.h"
#include "support/platform/scratch_folder.h"
#include "vorl/hosted.h"
#include "vorl/symbol.h"

namespace {

TEST(StartupPieces, ShiftOptionAndControlTogetherStartInSafeMode)
{
    struct Case {
        long modifiers;
        int8_t safemode;
    } cases[] = {{0x1A00, 1}, {0x1A00 | 0x0100, 1}, {0x0A00, 0}, {0x1200, 0}, {0x1800, 0}, {0x0200, 0}, {0, 0}};
    for (const Case &c : cases) {
        g_vorl_safemode = 0;
        vorl::test::LogCapture log;
        vorl_safemode_check(c.modifiers);
        EXPECT_EQ(g_vorl_safemode, c.safemode) << std::hex << c.modifiers;
        EXPECT_EQ(log.contains("Vorl is starting up in safe mode!"), c.safemode == 1) << std::hex << c.modifiers;
    }
    g_vorl_safemode = 0;
}

// The built-in objects' early start says so in safe mode only, and brings up the parameters either way.
TEST(StartupPieces, TheObjectsEarlyStartNamesSafeModeAndBringsUpTheParameters)
{
    for (const int8_t safemode : {0, 1}) {
        g_vorl_safemode = safemode;
        vorl::test::LogCapture log;
        vorl_patcher_early_init();
        EXPECT_EQ(log.contains("Vorl: safemode enabled"), safemode == 1) << int(safemode);
        EXPECT_TRUE(log.contains("-> parameter_init()")) << int(safemode);
    }
    g_vorl_safemode = 0;
}

TEST(StartupPieces, TheAudioEngineIsLoadedFromBesideTheExecutableOrEachFailureIsPosted)
{
    const std::string engines = VORL_TEST_ENGINES_DIR;
    struct Case {
        std::string executable_folder;
        bool loaded;
        const char *posted;
    } cases[] = {
        {"", false, "unable to get frameworks URL to load audio lib!"},
        {engines + "/none/bin", false, "unable to create bundle for audio lib!"},
        {engines + "/noinit/bin", true, "unable to get init function from audio lib!"},
        {engines + "/engine/bin", true, "audio engine stub started with null"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(vorl::app::load_audio_engine(c.executable_folder), c.loaded) << c.executable_folder;
        EXPECT_TRUE(vorl::test::was_posted(c.posted)) << c.posted;
        ad_release_qzm();
    }
    EXPECT_EQ(vorl::app::audio_engine_path("/opt/vorl/bin"), "/opt/vorl/lib/vorl/VorlAudioAPI.so");
}

int s_hook_calls = 0;
void *s_hook_argument = &s_hook_calls;
void plugpath_hook(void *argument)
{
    ++s_hook_calls;
    s_hook_argument = argument;
}

// Only the typed record is called; any other thing bound to the name is logged and left alone.
TEST(StartupPieces, TheSetPlugPathHookIsCalledOnlyThroughItsTypedRecord)
{
    symbol *name = gensym("##setplugpath##");
    vorl_setplugpath_hook hook{VORL_SETPLUGPATH_MAGIC, plugpath_hook};
    vorl_setplugpath_hook wrong_magic{0x12345678u, plugpath_hook};
    vorl_setplugpath_hook no_function{VORL_SETPLUGPATH_MAGIC, nullptr};
    struct Case {
        void *thing;
        int calls;
        bool logged;
    } cases[] = {{nullptr, 0, false}, {&hook, 1, false}, {&wrong_magic, 0, true}, {&no_function, 0, true}};
    for (const Case &c : cases) {
        s_hook_calls = 0;
        name->thing = c.thing;
        vorl::test::LogCapture log;
        vorl_setplugpath_call();
        EXPECT_EQ(s_hook_calls, c.calls);
        EXPECT_EQ(log.contains("holds no plug-in path hook"), c.logged);
    }
    EXPECT_EQ(s_hook_argument, nullptr);
    name->thing = nullptr;
}

// The process runs in its one locale whatever the user's LANG, which leaves the environment: numbers keep
// their point. The calendar's weeks still follow that LANG (a Monday-first one here), as long as the
// environment names no time locale of its own.
TEST(StartupPieces, LangLeavesTheEnvironmentButTheCalendarsWeeksStillFollowIt)
{
    const vorl::test::ScratchFolder folder("locales");
    if (!vorl::test::compile_locale(folder.path().string(), "de_DE", "de_DE.UTF-8"))
        GTEST_SKIP() << "no locale sources to compile";
    const std::string process_locale = std::setlocale(LC_ALL, nullptr);
    {
        const vorl::test::ScopedEnvironment env{
            {"LOCPATH", folder.path().c_str()}, {"LC_ALL", nullptr}, {"LC_TIME", nullptr}, {"LANG", "de_DE.UTF-8"}};
        vorl::app::set_process_locale();
        EXPECT_EQ(std::getenv("LANG"), nullptr);
        char number[16];
        std::snprintf(number, sizeof number, "%.1f", 1.5);
        EXPECT_STREQ(number, "1.5");
        EXPECT_EQ(vorl::platform::environment_first_weekday(), 2);
    }
    std::setlocale(LC_ALL, process_locale.c_str());
    vorl::platform::remember_user_language(nullptr);
}

}  // namespace
