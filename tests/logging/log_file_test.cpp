// log_file_test.cpp: the application log on disk: its name, line pattern, levels, rotation at start,
// the "off" level, the copy to standard output, and a burst of lines on disk once the worker rests.
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <thread>

#include <gtest/gtest.h>

#include "logging/vorllog.h"
#include "platform/folders.h"
#include "support/platform/process_test_path.h"
#include "vorl/core.h"

namespace {

namespace fs = std::filesystem;

// path() builds on this name, so renaming the test executable means changing it here too.
constexpr const char *kLogName = "vorl_tests_logging";  // after the test executable

// Each test logs into a state folder of its own, so tests running side by side never share a file.
class LogFile : public ::testing::Test {
protected:
    void SetUp() override
    {
        const auto *test = ::testing::UnitTest::GetInstance()->current_test_info();
        const fs::path state = vorl::test::process_test_path(fs::path("log-file") / test->name());
        // Files left by an earlier run would be rotated at the next start and upset the checks on
        // file names.
        fs::remove_all(state);
        fs::create_directories(state);
        setenv("XDG_STATE_HOME", state.c_str(), 1);
        // Asked for after the variable is set, so that it names a folder below this test's state
        // folder. It is not created here, and some tests rely on that.
        folder_ = vorl::platform::logs_folder();
    }

    // Also ends a log that a test leaves running. Most tests have shut down already, so a second
    // call must do no harm.
    void TearDown() override { logging_shutdown(); }

    fs::path path(const char *suffix = ".log") const { return folder_ / (std::string(kLogName) + suffix); }

    // A missing file reads as an empty string. A check that some text is absent therefore proves
    // little without another check that the file has content.
    static std::string read(const fs::path &file)
    {
        std::ifstream in(file);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    // The default target gives the plain file name; a server target gets the "-remote" one.
    static void start(int level, bool console = false, int target_flags = VORL_TARGET_EDITOR)
    {
        vorl::logging_init(vorl::LogOptions{level, console}, target_flags);
    }

    fs::path folder_;
};

TEST_F(LogFile, NamedAfterTheExecutableWithThePattern)
{
    // The lowest level, so that the line with level 9, which is logged as trace, is not filtered
    // out.
    start(VORLLOG_TRACE);
    vorllogger_log(nullptr, VORLLOG_WARN, "careful");
    vorllogger_log(nullptr, VORLLOG_INFO, "told");
    vorllogger_log(nullptr, 9, "beyond");
    // Lines are written by a worker, so the file is read after the shutdown has let it finish.
    logging_shutdown();

    const std::string text = read(path());
    // Group 1 is the level and group 2 the message. The message part matches a single word, which
    // is why the texts logged above are single words.
    const std::regex line(R"(\[\d{4}-\d{2}-\d{2} \d{2}:\d{2}:\d{2}\.\d{6} (\w+)\] \[\d+\] (\w+)\n)");
    std::vector<std::pair<std::string, std::string>> lines;
    for (std::sregex_iterator it(text.begin(), text.end(), line), end; it != end; ++it)
        lines.emplace_back((*it)[1], (*it)[2]);
    EXPECT_EQ(lines, (std::vector<std::pair<std::string, std::string>>{
                         {"warning", "careful"}, {"info", "told"}, {"trace", "beyond"}}));
    // The iterator skips text that does not match, so the list above would not reveal a stray
    // line. Removing the matches does.
    EXPECT_EQ(std::regex_replace(text, line, ""), "");  // nothing but such lines
}

TEST_F(LogFile, ServerInstanceWritesItsOwnFile)
{
    start(VORLLOG_INFO, false, VORL_TARGET_SERVER | VORL_TARGET_RUNTIME);
    vorllogger_log(nullptr, VORLLOG_INFO, "serving");
    logging_shutdown();

    // The plain name belongs to an editor instance, and a server must not touch it.
    EXPECT_FALSE(fs::exists(path()));
    EXPECT_NE(read(path("-remote.log")).find("serving"), std::string::npos);
}

TEST_F(LogFile, LevelFiltersLines)
{
    start(VORLLOG_WARN);
    vorllogger_log(nullptr, VORLLOG_INFO, "hidden info");
    vorllogger_log(nullptr, VORLLOG_ERROR, "shown error");
    logging_shutdown();

    const std::string text = read(path());
    EXPECT_EQ(text.find("hidden info"), std::string::npos);
    EXPECT_NE(text.find("shown error"), std::string::npos);
}

TEST_F(LogFile, LevelChangesApplyToTheRunningLog)
{
    struct Case {
        int at_start;
        int changed_to;
        bool info_shown;
    } const cases[] = {
        {VORLLOG_ERROR, VORLLOG_INFO, true},
        {VORLLOG_INFO, VORLLOG_ERROR, false},
        {VORLLOG_INFO, 9, true},  // no level name: everything
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.changed_to);
        // Without this, a case that wrote no file could be judged by the file of the case before.
        std::filesystem::remove_all(folder_);
        start(c.at_start);
        // Comes between the start and the log call, so the result shows the new level at work on a
        // logger that already exists.
        logging_set_loglevel(c.changed_to);
        vorllogger_log(nullptr, VORLLOG_INFO, "some info");
        logging_shutdown();
        EXPECT_EQ(read(path()).find("some info") != std::string::npos, c.info_shown);
    }
}

TEST_F(LogFile, EveryStartRotatesANonEmptyPreviousFile)
{
    // The start has not made the folder yet, and the streams below would fail to open without it.
    fs::create_directories(folder_);
    // The temporary stream closes at the end of the statement, so its bytes are on disk before the
    // log starts.
    std::ofstream(path()) << "previous run\n";
    std::ofstream(path(".1.log")) << "older run\n";

    start(VORLLOG_INFO);
    vorllogger_log(nullptr, VORLLOG_INFO, "this run");
    logging_shutdown();

    // Each old file moves up one number. The older one has to move first, or "previous run" would
    // overwrite it in .1.log.
    EXPECT_EQ(read(path(".1.log")), "previous run\n");
    EXPECT_EQ(read(path(".2.log")), "older run\n");
    const std::string current = read(path());
    EXPECT_NE(current.find("this run"), std::string::npos);
    EXPECT_EQ(current.find("previous run"), std::string::npos);
}

TEST_F(LogFile, AnEmptyPreviousFileIsNotRotated)
{
    fs::create_directories(folder_);
    std::ofstream(path()).close();

    // Nothing is logged in this run, so the file stays in place under its own name and no numbered
    // file appears.
    start(VORLLOG_INFO);
    logging_shutdown();

    EXPECT_TRUE(fs::exists(path()));
    EXPECT_FALSE(fs::exists(path(".1.log")));
}

TEST_F(LogFile, OffMakesNoLoggerAndNoFile)
{
    start(VORLLOG_OFF);
    EXPECT_EQ(vorllog_getlogger("vorl"), nullptr);
    logging_set_loglevel(VORLLOG_INFO);  // takes effect at the next start only
    vorllogger_log(nullptr, VORLLOG_ERROR, "nowhere");
    logging_shutdown();

    // Not even the folder is made, since logs_folder() in SetUp merely named it.
    EXPECT_FALSE(fs::exists(folder_));
}

TEST_F(LogFile, UnwritableFolderStillGivesALogger)
{
    // A regular file in the path makes creating a folder below it fail even for root, whom
    // permission bits would not stop.
    const fs::path blocker = fs::path(getenv("XDG_STATE_HOME")) / "blocker";
    std::ofstream(blocker) << "a file where a folder should be";
    setenv("XDG_STATE_HOME", blocker.c_str(), 1);

    start(VORLLOG_INFO);
    vorllogger *logger = vorllog_getlogger("vorl");
    EXPECT_NE(logger, nullptr);
    // The handle is given back, yet the log call after it still has the default logger to go to.
    vorllogger_release(logger);
    vorllogger_log(nullptr, VORLLOG_ERROR, "lost quietly");
    logging_shutdown();

    EXPECT_TRUE(fs::is_regular_file(blocker));
}

// Counts how often a text reaches standard output while the log runs with the given console settings.
size_t console_copies(int level, bool console_at_start, const std::vector<bool> &console_changes)
{
    ::testing::internal::CaptureStdout();
    // The capture begins before this call and ends after the shutdown, so it covers all output
    // from the first line to the last one the worker writes.
    vorl::logging_init(vorl::LogOptions{level, console_at_start}, VORL_TARGET_EDITOR);
    for (bool flag : console_changes)
        logging_set_logtosystemconsole(flag);
    vorllogger_log(nullptr, VORLLOG_ERROR, "to the terminal");
    logging_shutdown();
    const std::string out = ::testing::internal::GetCapturedStdout();
    size_t count = 0;
    // Counts copies instead of testing for one, because switching the console on twice could
    // attach two outputs and print the line twice.
    for (size_t at = out.find("to the terminal"); at != std::string::npos; at = out.find("to the terminal", at + 1))
        ++count;
    return count;
}

TEST_F(LogFile, ConsoleCopy)
{
    struct Case {
        const char *what;
        bool at_start;
        std::vector<bool> changes;
        size_t copies;
    } const cases[] = {
        {"no copy by default", false, {}, 0},
        {"--log copies", true, {}, 1},
        {"switched on twice, one copy", false, {true, true}, 1},
        {"switched off", true, {false}, 0},
        {"off, then on again", true, {false, true}, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(console_copies(VORLLOG_TRACE, c.at_start, c.changes), c.copies);
        // The getter reports the last switch, or the start value if there was none, and still does
        // so after the shutdown. back() must not be called on an empty list.
        EXPECT_EQ(logging_get_logtosystemconsole(), c.changes.empty() ? c.at_start : c.changes.back());
    }
}

// A burst is written with few flushes, but once the worker has nothing left to write every line is in
// the file: no flush or shut-down is needed to find it there.
TEST_F(LogFile, ABurstIsOnDiskWholeOnceTheWorkerRests)
{
    constexpr int kLines = 5000;
    start(VORLLOG_TRACE);
    for (int i = 0; i < kLines; ++i)
        vorllogger_log(nullptr, VORLLOG_INFO, "burst line %d", i);
    // Counts line feeds, so a last line that is only half written does not count yet.
    const auto count_lines = [this] {
        const std::string text = read(path());
        return std::count(text.begin(), text.end(), '\n');
    };
    // The steady clock is immune to changes of the system time. The limit of 20 seconds turns a
    // lost line into a failed check instead of an endless wait.
    const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (count_lines() < kLines && std::chrono::steady_clock::now() < give_up)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    // An exact match, so a line written twice fails as well as a lost one.
    EXPECT_EQ(count_lines(), kLines);
    EXPECT_NE(read(path()).find("burst line 4999\n"), std::string::npos);
}

TEST_F(LogFile, ConsoleCopyUsesTheLevelAndPattern)
{
    ::testing::internal::CaptureStdout();
    start(VORLLOG_WARN, false);
    // Switched on after the start, so the console output has to take over the level and pattern of
    // the running log.
    logging_set_logtosystemconsole(true);
    vorllogger_log(nullptr, VORLLOG_INFO, "below the level");
    vorllogger_log(nullptr, VORLLOG_WARN, "at the level");
    logging_shutdown();
    const std::string out = ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(out.find("below the level"), std::string::npos);
    // Looser than the pattern for the file: other characters may stand around the level name here.
    EXPECT_TRUE(std::regex_search(out, std::regex(R"(\.\d{6} .*warning.*\] \[\d+\] at the level)"))) << out;
}

}  // namespace
