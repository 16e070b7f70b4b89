// The editor's file database as the executable keeps it: built at the end of the start-up in the
// support folder's "Database", read back by the sqlite3 shell, holding the objects the application's
// configuration lists and the files of the user's search path, kept from one run to the next and
// following changes on disk; a first build stopped by SIGTERM is made again; the runtime keeps none.
#include <gtest/gtest.h>

#include <signal.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "app/support/vorl_process.h"
#include "support/platform/child_run.h"
#include "support/platform/state_home.h"

namespace {

namespace fs = std::filesystem;

using vorl::test::DataHome;
using vorl::test::fresh_home;
using vorl::test::sqlite3_shell;
using vorl::test::run_vorl;
using vorl::test::VorlProcess;
using vorl::test::VorlRun;

// The file databases under the folder, their lock databases and the user database aside.
std::vector<fs::path> databases_under(const fs::path &folder)
{
    std::vector<fs::path> found;
    std::error_code error;
    for (fs::recursive_directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
        if (const std::string name = it->path().filename().string();
            name.ends_with(".vorldb") && !name.ends_with("_lock.vorldb") && name != "userdata.vorldb")
            found.push_back(it->path());
    return found;
}

std::string answer(const fs::path &file, const std::string &sql)
{
    std::string out = sqlite3_shell(file.string(), sql);
    while (!out.empty() && out.back() == '\n')
        out.pop_back();
    return out;
}

TEST(FileDatabase, TheEditorKeepsItsFileDatabaseFromRunToRun)
{
    const fs::path home = fresh_home("filedatabase");
    const DataHome data((home / "data").string());
    // The first run quits once its first build is complete: a build cut short is made again.
    VorlProcess first(home, {"--log"}, false);
    ASSERT_TRUE(first.wait_for("Vorl: vorldb update complete")) << first.output();
    first.signal(SIGTERM);
    ASSERT_EQ(first.finish(), 0) << first.output();
    EXPECT_NE(first.output().find("Vorl: starting vorldb update (schema version 9.0.4a)"), std::string::npos);
    const std::vector<fs::path> files = databases_under(home / "data");
    ASSERT_EQ(files.size(), 1u) << first.output();
    EXPECT_EQ(files[0].parent_path().filename(), "Database");
    // The user database beside it, the user's alone.
    const fs::path user = files[0].parent_path() / "userdata.vorldb";
    EXPECT_EQ(answer(user, "SELECT _value FROM _environment WHERE _key = 'version'"), "1.1");
    EXPECT_EQ(fs::status(user).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
    const std::string tables = answer(files[0], ".tables");
    for (const char *table : {"_environment", "_paths", "_things", "_autocomplete", "_search", "_rankFactors"})
        EXPECT_NE(tables.find(table), std::string::npos) << table;
    EXPECT_EQ(answer(files[0], "SELECT _value FROM _environment WHERE _key='version'"), "9.0.4a");
    const fs::path fallback = fs::path(VORL_TEST_DATA_DIR).parent_path().parent_path() / "resources" / "support" /
                              "q38.vorldb";
    const std::string objects = answer(files[0], "SELECT count(*) FROM _things WHERE _typedesc = 'Internal object'");
    EXPECT_EQ(objects, answer(fallback, "SELECT count(*) FROM _things WHERE _typedesc = 'Internal object'"));
    EXPECT_EQ(answer(files[0], "SELECT count(*) FROM _things WHERE _name = 'pack' AND _status = ''"), "1");
    const VorlRun second = run_vorl(home, {"--log"});
    ASSERT_EQ(second.status, 0) << second.output;
    EXPECT_EQ(second.output.find("WARNING! Your database needs to be regenerated."), std::string::npos)
        << second.output;
    EXPECT_EQ(answer(files[0], "SELECT count(*) FROM _things WHERE _typedesc = 'Internal object'"), objects);
}

// The user's search path holds the folder (recursively), as the search-path file of the preferences says.
void search_user_folder(const fs::path &home, const fs::path &folder)
{
    fs::create_directories(home / "config" / "Vorl");
    std::ofstream(home / "config" / "Vorl" / "vorlsearchpaths.txt") << "vorl setsearchpath 5 \"" << folder.string()
                                                                      << "\" <none>;\n";
}

void make_file(const fs::path &file)
{
    fs::create_directories(file.parent_path());
    std::ofstream(file) << "{}\n";
}

// Asks the shell until it answers as wanted: false after the deadline.
bool answers_within(const fs::path &file, const std::string &sql, const std::string &wanted,
                    std::chrono::milliseconds deadline)
{
    const auto until = std::chrono::steady_clock::now() + deadline;
    do {
        if (answer(file, sql) == wanted)
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    } while (std::chrono::steady_clock::now() < until);
    return false;
}

TEST(FileDatabase, FilesMadeAndDeletedInTheShellReachTheRunningEditor)
{
    const fs::path home = fresh_home("filedatabase-worker");
    const DataHome data((home / "data").string());
    const fs::path tree = home / "tree";
    make_file(tree / "watched" / "first.vorlpat");
    search_user_folder(home, tree);
    VorlProcess editor(home, {"--log"}, false);
    ASSERT_TRUE(editor.wait_for("Vorl: vorldb update complete")) << editor.output();
    const std::vector<fs::path> files = databases_under(home / "data");
    ASSERT_EQ(files.size(), 1u) << editor.output();
    EXPECT_EQ(answer(files[0], "SELECT _status FROM _things WHERE _filename = 'first.vorlpat'"), "");
    make_file(tree / "watched" / "second.vorlpat");
    EXPECT_TRUE(answers_within(files[0], "SELECT count(*) FROM _things WHERE _filename = 'second.vorlpat'", "1",
                               std::chrono::seconds(2)));
    fs::remove(tree / "watched" / "first.vorlpat");
    EXPECT_TRUE(answers_within(files[0], "SELECT _status FROM _things WHERE _filename = 'first.vorlpat'", "orphan",
                               std::chrono::seconds(2)));
    editor.signal(SIGTERM);
    EXPECT_EQ(editor.finish(), 0) << editor.output();
}

// A first build of a search path of many folders, stopped by SIGTERM as soon as it starts: it says so,
// records no build date, and the next start builds the database anew.
TEST(FileDatabase, AFirstBuildStoppedBySigtermIsMadeAgainAtTheNextStart)
{
    const fs::path home = fresh_home("filedatabase-stopped");
    const DataHome data((home / "data").string());
    const fs::path tree = home / "tree";
    for (int folder = 0; folder < 600; ++folder)
        make_file(tree / ("folder" + std::to_string(folder)) / "file.vorlpat");
    search_user_folder(home, tree);
    VorlProcess first(home, {"--log"}, false);
    ASSERT_TRUE(first.wait_for("Vorl: starting vorldb update")) << first.output();
    first.signal(SIGTERM);
    ASSERT_EQ(first.finish(), 0) << first.output();
    EXPECT_NE(first.output().find("Vorl: aborting vorldb update"), std::string::npos) << first.output();
    const std::vector<fs::path> files = databases_under(home / "data");
    ASSERT_EQ(files.size(), 1u) << first.output();
    EXPECT_EQ(answer(files[0], "SELECT count(*) FROM _environment WHERE _key = 'builddate'"), "0");
    const VorlRun second = run_vorl(home, {"--log"});
    ASSERT_EQ(second.status, 0) << second.output;
    EXPECT_NE(second.output.find("WARNING! Your database needs to be regenerated."), std::string::npos)
        << second.output;
}

TEST(FileDatabase, TheRuntimeKeepsNone)
{
    const fs::path home = fresh_home("filedatabase-runtime");
    const DataHome data((home / "data").string());
    const VorlRun run = run_vorl(home, {"--log"}, "vorl-runtime");
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_TRUE(databases_under(home / "data").empty());
    EXPECT_EQ(run.output.find("vorldb update"), std::string::npos) << run.output;
}

}  // namespace
