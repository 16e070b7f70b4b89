// vorllogger_log_test.cpp: what one log call hands the library: level, cut and line ending.
#include <gtest/gtest.h>

#include "logging/vorllog.h"
#include "support/logging/log_capture.h"

namespace {

using vorl::test::LogCapture;
using vorl::test::LogEntry;

TEST(VorlloggerLog, LevelsAndLineEndings)
{
    // One line feed at the end is removed and no more: "\n\n" leaves "\n", and a carriage return
    // stays. Levels outside the known range, such as 9 and -2, become trace.
    struct Case {
        long level;
        const char *text;
        LogEntry expected;
    } const cases[] = {
        {VORLLOG_INFO, "plain", {VORLLOG_INFO, "plain"}},
        {VORLLOG_WARN, "one line feed\n", {VORLLOG_WARN, "one line feed"}},
        {VORLLOG_ERROR, "two line feeds\n\n", {VORLLOG_ERROR, "two line feeds\n"}},
        {VORLLOG_DEBUG, "carriage return\r\n", {VORLLOG_DEBUG, "carriage return\r"}},
        {VORLLOG_CRITICAL, "\n", {VORLLOG_CRITICAL, ""}},
        {VORLLOG_OFF, "", {VORLLOG_OFF, ""}},
        {9, "too high", {VORLLOG_TRACE, "too high"}},
        {-2, "negative", {VORLLOG_TRACE, "negative"}},
        {VORLLOG_TRACE, "braces {} {0} stay", {VORLLOG_TRACE, "braces {} {0} stay"}},
    };
    // Has to exist before the log calls, since it provides the default logger that a null handle
    // stands for.
    LogCapture capture;
    std::vector<LogEntry> expected;
    for (const Case &c : cases) {
        // Passed through "%s" so that the text is not taken as a printf format. The case with
        // braces shows that the library does not format it a second time.
        vorllogger_log(nullptr, c.level, "%s", c.text);
        expected.push_back(c.expected);
    }
    EXPECT_EQ(capture.entries(), expected);
}

TEST(VorlloggerLog, FormatsPrintfStyle)
{
    LogCapture capture;
    vorllogger_log(nullptr, VORLLOG_INFO, "%s is %d (%.1f%%)", "answer", 42, 99.5);
    EXPECT_EQ(capture.texts(), std::vector<std::string>{"answer is 42 (99.5%)"});
}

TEST(VorlloggerLog, LongTextIsCutTo2047Bytes)
{
    LogCapture capture;
    const std::string text(3000, 'x');
    vorllogger_log(nullptr, VORLLOG_INFO, "%s", text.c_str());
    // Stops the test here if nothing was captured, since the next line reads the first entry.
    ASSERT_EQ(capture.texts().size(), 1u);
    EXPECT_EQ(capture.texts()[0], text.substr(0, 2047));
}

TEST(VorlloggerLog, NamedLoggerAndRegistry)
{
    LogCapture capture;
    // An unknown name gives null; the lookup does not create a logger.
    EXPECT_EQ(vorllog_getlogger("no such logger"), nullptr);
    vorllogger *logger = vorllog_getlogger("vorl.test.capture");
    ASSERT_NE(logger, nullptr);
    vorllogger_log(logger, VORLLOG_WARN, "through a handle");
    vorllogger_release(logger);
    EXPECT_EQ(capture.entries(), (std::vector<LogEntry>{{VORLLOG_WARN, "through a handle"}}));
}

TEST(VorlloggerLog, NothingAfterShutdown)
{
    {
        // Going out of scope takes the default logger away again.
        LogCapture first;
    }
    vorllogger_log(nullptr, VORLLOG_ERROR, "into the void");  // no default logger: no effect
    // Created after the call above, so an empty list also shows that the line was not held back
    // for the next logger.
    LogCapture second;
    EXPECT_TRUE(second.entries().empty());
}

TEST(VorlloggerLog, NullHandlesDoNothing)
{
    // Most of these calls have no result to check: the test passes if they return without a crash.
    vorllogger_setlevel(nullptr, VORLLOG_WARN);
    vorllogger_setflushlevel(nullptr, VORLLOG_WARN);
    vorllogger_setpattern(nullptr, "%v");
    vorllogger_logtoconsole(nullptr, 1);
    vorllog_addlogger(nullptr);
    vorllogger_release(nullptr);
    vorllogger_sink_release(nullptr);
    EXPECT_EQ(vorllog_getlogger(nullptr), nullptr);
}

}  // namespace
