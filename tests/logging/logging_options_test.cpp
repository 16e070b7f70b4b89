// logging_options_test.cpp: the log's command-line options, level names and file names.
#include <gtest/gtest.h>

#include "logging/vorllog.h"
#include "vorl/core.h"

namespace {

TEST(LoggingOptions, CommandLineArguments)
{
    // A level name counts only directly after --log and in exact lower case; anything else there
    // gives trace. The first --log wins, so debug followed by error stays debug. "--log off" still
    // asks for the console copy.
    struct Case {
        std::vector<std::string> arguments;
        int level;
        bool console;
    } const cases[] = {
        {{}, VORLLOG_INFO, false},
        {{"patch.vorlpat"}, VORLLOG_INFO, false},
        {{"--log"}, VORLLOG_TRACE, true},
        {{"--log", "warn"}, VORLLOG_WARN, true},
        {{"--log", "off"}, VORLLOG_OFF, true},
        {{"--log", "critical"}, VORLLOG_CRITICAL, true},
        {{"--log", "warning"}, VORLLOG_TRACE, true},  // the library's text is no level name
        {{"--log", "WARN"}, VORLLOG_TRACE, true},
        {{"--log", "3"}, VORLLOG_TRACE, true},
        {{"--sms", "--log", "error"}, VORLLOG_ERROR, true},
        {{"--log", "debug", "--log", "error"}, VORLLOG_DEBUG, true},
        {{"--logs", "error"}, VORLLOG_INFO, false},
        {{"error", "--log"}, VORLLOG_TRACE, true},
    };
    for (const Case &c : cases) {
        std::string joined;
        for (const std::string &argument : c.arguments)
            joined += argument + " ";
        SCOPED_TRACE(joined);
        const vorl::LogOptions options = vorl::logging_options_from_arguments(c.arguments);
        EXPECT_EQ(options.level, c.level);
        EXPECT_EQ(options.logtosystemconsole, c.console);
    }
}

TEST(LoggingOptions, LevelNameFollowsTheLevel)
{
    // The order of the rows matters. Level 9 expects "debug" and -1 expects "error" because those
    // names were set by the row just before.
    struct Case {
        int level;
        const char *name;
    } const cases[] = {
        {VORLLOG_WARN, "warn"},  {VORLLOG_TRACE, "trace"},       {VORLLOG_DEBUG, "debug"},
        {9, "debug"},  // no name: the previous one stays
        {VORLLOG_INFO, "info"},  {VORLLOG_ERROR, "error"},       {-1, "error"},
        {VORLLOG_OFF, "off"},    {VORLLOG_CRITICAL, "critical"},
    };
    // The level is shared by the whole process, so it is put back at the end for the tests that
    // follow.
    const int before = logging_get_loglevel();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.level);
        logging_set_loglevel(c.level);
        // The number is stored even when it has no name, so number and name can disagree: 9 goes
        // with "debug".
        EXPECT_EQ(logging_get_loglevel(), c.level);
        EXPECT_STREQ(logging_getloglevel(), c.name);
    }
    logging_set_loglevel(before);
}

TEST(LoggingOptions, FileNameFollowsTheExecutable)
{
    // Just the last extension is dropped, so "my.app.run" gives "my.app.log", and a name without
    // one is kept whole. The folders do not matter. Of the flags used here, the server one adds
    // "-remote" and the hosted one changes nothing.
    struct Case {
        const char *executable;
        int flags;
        const char *name;
    } const cases[] = {
        {"/usr/bin/vorl", VORL_TARGET_EDITOR, "vorl.log"},
        {"/usr/bin/vorl", VORL_TARGET_SERVER | VORL_TARGET_RUNTIME, "vorl-remote.log"},
        {"/opt/Vorl Runtime/vorl.bin", 0, "vorl.log"},
        {"/opt/tools/my.app.run", 0, "my.app.log"},
        {"/opt/tools/patcher", VORL_TARGET_HOSTED, "patcher.log"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(vorl::logging_file_name(c.executable, c.flags), c.name) << c.executable << " " << c.flags;
}

}  // namespace
