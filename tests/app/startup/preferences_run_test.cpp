// The preferences as a user keeps them across runs of the vorl executable: a preference a patcher
// sets is in the preferences file, a JSON document other tools read, and the next run starts with it;
// the Preferences window's "showprefsfolder" opens the settings folder with the desktop's opener.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <thread>

#include "app/support/vorl_process.h"
#include "support/platform/child_process.h"

namespace {

namespace fs = std::filesystem;

using vorl::test::fresh_home;
using vorl::test::run_vorl;

// A patcher whose load bang sends the message to the global object.
fs::path patcher_sending(const fs::path &home, const std::string &message)
{
    const fs::path file = home / "send-to-vorl.vorlpat";
    std::ofstream(file) << R"({"patcher": {"fileversion": 1, "rect": [100, 100, 400, 300], "boxes": [
  {"box": {"id": "obj-1", "vorlclass": "newobj", "text": "loadbang", "numinlets": 1, "numoutlets": 1,
           "patching_rect": [20, 20, 80, 22]}},
  {"box": {"id": "obj-2", "vorlclass": "newobj", "text": "if 1 then send vorl )" + message + R"(",
           "numinlets": 1, "numoutlets": 1, "patching_rect": [20, 80, 200, 22]}}],
  "lines": [{"patchline": {"source": ["obj-1", 0], "destination": ["obj-2", 0]}}]}})";
    return file;
}

bool holds_dpi_150(const std::string &text) { return std::regex_search(text, std::regex(R"("export_dpi"\s*:\s*150\b)")); }

std::string read_file(const fs::path &file)
{
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(PreferencesRun, APreferenceAPatcherSetsIsKeptForTheNextRun)
{
    const fs::path home = fresh_home("preferences-export-dpi");
    const fs::path file = home / "config" / "Vorl" / "vorlpreferences.vorlpref";
    const vorl::test::VorlRun first = run_vorl(home, {"--log", patcher_sending(home, "export_dpi 150").string()});
    ASSERT_EQ(first.status, 0) << first.output;
    const std::string saved = read_file(file);
    EXPECT_TRUE(holds_dpi_150(saved)) << saved;
    const vorl::test::ProgramRun json = vorl::test::run_program({"python3", "-m", "json.tool", file.string()});
    EXPECT_TRUE(json.succeeded()) << json.output;

    // The second run starts from the file and writes what it holds at its end: still 150.
    fs::remove(file.string() + ".bad");
    const vorl::test::VorlRun second = run_vorl(home, {"--log"});
    ASSERT_EQ(second.status, 0) << second.output;
    EXPECT_TRUE(holds_dpi_150(read_file(file))) << read_file(file);
    EXPECT_FALSE(fs::exists(file.string() + ".bad"));
}

// The opener is a stub on the PATH that writes its arguments, one per line.
TEST(PreferencesRun, ShowprefsfolderOpensTheSettingsFolder)
{
    const fs::path home = fresh_home("preferences-showprefsfolder");
    const fs::path stubs = home / "stubs";
    const fs::path record = home / "opened.txt";
    fs::create_directories(stubs);
    std::ofstream(stubs / "xdg-open") << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\" >> '" << record.string()
                                      << "'; done\n";
    fs::permissions(stubs / "xdg-open", fs::perms::owner_all);
    const std::string path = std::getenv("PATH") ? std::getenv("PATH") : "/usr/bin:/bin";
    setenv("PATH", (stubs.string() + ":" + path).c_str(), 1);
    const vorl::test::VorlRun run = run_vorl(home, {"--log", patcher_sending(home, "showprefsfolder").string()});
    setenv("PATH", path.c_str(), 1);
    ASSERT_EQ(run.status, 0) << run.output;
    // The opener runs beside the application, which does not wait for it.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!fs::exists(record) && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    std::string opened = read_file(record);
    for (int i = 0; i < 50 && (opened.empty() || opened.back() != '\n'); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        opened = read_file(record);
    }
    EXPECT_EQ(opened, (home / "config" / "Vorl").string() + "\n") << run.output;
}

}  // namespace
