// The vorl executable as a new user first meets it, on a display without a window manager: the
// patcher named on the command line shows in a window titled after it once the start-up is over,
// File > Open (Ctrl+O) opens a second one through the toolkit's chooser and brings it forward when
// chosen again, Ctrl+M shows the console and Ctrl+N a new untitled patcher, a text file opens in a text
// window titled by its name, and SIGTERM or Ctrl+Q ends the application through its quit procedure
// with exit status 0. The screen's picture is kept in the run's home folder for whoever looks into a
// failure.
#include <gtest/gtest.h>

#include <signal.h>
#include <stdlib.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "app/support/vorl_process.h"
#include "support/graphics/tool_run.h"
#include "support/platform/slowdown.h"

namespace {

namespace fs = std::filesystem;

using vorl::test::run_tool;
using vorl::test::slowdown;

// The window tree of the display, as xwininfo lists it, holds a window of that title (or, not whole,
// one whose title begins so) once it shows, within ten seconds (grown with the build's slowdown, as the
// other waits here).
bool window_titled(const std::string &title, bool whole = true)
{
    const std::string quoted = "\"" + title + (whole ? "\"" : "");
    for (int i = 0; i < 100 * slowdown(); ++i) {
        std::string tree;
        if (run_tool({"xwininfo", "-root", "-tree"}, &tree) && tree.find(quoted) != std::string::npos)
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return false;
}

// The toolkit's id of the window of that title, as xdotool finds it, or "".
std::string window_id(const std::string &title)
{
    std::string found;
    if (!run_tool({"timeout", "20", "xdotool", "search", "--sync", "--name", "^" + title + "$"}, &found))
        return "";
    return found.substr(0, found.find('\n'));
}

// How many windows of the display carry that title.
int windows_titled(const std::string &title)
{
    std::string tree;
    run_tool({"xwininfo", "-root", "-tree"}, &tree);
    int count = 0;
    const std::string quoted = "\"" + title + "\"";
    for (size_t at = tree.find(quoted); at != std::string::npos; at = tree.find(quoted, at + 1))
        ++count;
    return count;
}

// The name of the window with the keyboard focus.
std::string focused_name()
{
    std::string name;
    run_tool({"xdotool", "getwindowfocus", "getwindowname"}, &name);
    return name.substr(0, name.find('\n'));
}

// The window of that title has the keyboard focus once the application has shown and raised it (a
// slow machine or the thread checker can hold that back for seconds), for at most thirty seconds.
bool focus_comes_to(const std::string &title)
{
    for (int i = 0; i < 300 * slowdown(); ++i) {
        if (focused_name() == title)
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return false;
}

// Gives the window the keyboard focus and waits until it keeps it: a window the application is still
// bringing forward may take the focus back after xdotool has given it. Answers whether it kept it.
bool focus_window(const std::string &window)
{
    for (int attempt = 0; attempt < 30; ++attempt) {
        if (!run_tool({"xdotool", "windowfocus", "--sync", window}))
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        std::string now;
        if (run_tool({"xdotool", "getwindowfocus"}, &now) && now.substr(0, now.find('\n')) == window)
            return true;
    }
    return false;
}

// The top-left corner of the toolkit's file chooser (720 by 480, untitled) once it shows, within
// thirty seconds.
bool chooser_corner(int *x, int *y)
{
    for (int i = 0; i < 300 * slowdown(); ++i) {
        std::string tree;
        run_tool({"xwininfo", "-root", "-tree"}, &tree);
        if (const size_t at = tree.find("720x480+"); at != std::string::npos)
            return std::sscanf(tree.c_str() + at, "720x480+%d+%d", x, y) == 2;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return false;
}

// File > Open by its shortcut: the file's whole path typed into the chooser's file field, then Open.
void open_by_chooser(const std::string &window, const fs::path &file)
{
    ASSERT_TRUE(focus_window(window));
    ASSERT_TRUE(run_tool({"xdotool", "key", "ctrl+o"}));
    int x = 0, y = 0;
    ASSERT_TRUE(chooser_corner(&x, &y));
    const auto at = [&](int dx, int dy) {
        return std::vector<std::string>{"xdotool", "mousemove", std::to_string(x + dx), std::to_string(y + dy),
                                        "click", "1"};
    };
    ASSERT_TRUE(run_tool(at(380, 418)));  // the file field
    ASSERT_TRUE(run_tool({"xdotool", "key", "ctrl+a"}));
    ASSERT_TRUE(run_tool({"xdotool", "type", "--delay", "10", file.string()}));
    ASSERT_TRUE(run_tool({"xdotool", "key", "Return"}));  // goes to the file's folder
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    ASSERT_TRUE(run_tool(at(665, 456)));  // Open
}

TEST(FileOpen, OpensASecondPatcherAndBringsItForwardWhenOpenedAgain)
{
    setenv("TZ", "UTC", 1);
    const fs::path home = vorl::test::fresh_home("file-open");
    const fs::path data = fs::path(VORL_TEST_DATA_DIR) / "app";
    vorl::test::VorlProcess vorl(home, {"--log", (data / "p4.vorlpat").string()}, false);
    ASSERT_TRUE(vorl.wait_for("<- vorl_startup:")) << vorl.output();
    ASSERT_TRUE(window_titled("p4")) << vorl.output();
    const std::string first = window_id("p4");
    open_by_chooser(first, data / "p4b.vorlpat");
    ASSERT_TRUE(window_titled("p4b")) << vorl.output();
    // No window manager: the window brought forward is the one with the focus.
    ASSERT_TRUE(focus_comes_to("p4b")) << focused_name();
    open_by_chooser(first, data / "p4b.vorlpat");
    EXPECT_TRUE(focus_comes_to("p4b")) << focused_name();
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    EXPECT_EQ(windows_titled("p4b"), 1);
    EXPECT_TRUE(run_tool({"import", "-window", "root", (home / "screen.png").string()}));
    vorl.signal(SIGTERM);
    EXPECT_EQ(vorl.finish(), 0) << vorl.output();
}

// The Window menu's Console (Ctrl+M) and File > New Patcher (Ctrl+N), chosen at the patcher's window.
TEST(MenuShortcuts, OpenTheConsoleAndANewUntitledPatcher)
{
    const fs::path home = vorl::test::fresh_home("menu-shortcuts");
    const fs::path patcher = fs::path(VORL_TEST_DATA_DIR) / "app" / "p4.vorlpat";
    vorl::test::VorlProcess vorl(home, {"--log", patcher.string()}, false);
    ASSERT_TRUE(vorl.wait_for("<- vorl_startup:")) << vorl.output();
    ASSERT_TRUE(window_titled("p4")) << vorl.output();
    const std::string window = window_id("p4");
    ASSERT_FALSE(window.empty());
    ASSERT_TRUE(focus_window(window));
    ASSERT_TRUE(run_tool({"xdotool", "key", "ctrl+m"}));
    EXPECT_TRUE(window_titled("Vorl Console")) << vorl.output();
    ASSERT_TRUE(focus_window(window));
    ASSERT_TRUE(run_tool({"xdotool", "key", "ctrl+n"}));
    EXPECT_TRUE(window_titled("Untitled1", false)) << vorl.output();
    EXPECT_TRUE(run_tool({"import", "-window", "root", (home / "screen.png").string()}));
    vorl.signal(SIGTERM);
    EXPECT_EQ(vorl.finish(), 0) << vorl.output();
}

// A file that holds no patcher opens as text: the loader hands it to the text editor, whose window is
// titled by the file's name.
TEST(TextFile, NamedOnTheCommandLineOpensInATextWindowTitledByItsName)
{
    const fs::path home = vorl::test::fresh_home("text-file");
    const fs::path notes = home / "notes.txt";
    std::ofstream(notes) << "first line\nsecond line\n";
    vorl::test::VorlProcess vorl(home, {"--log", notes.string()}, false);
    ASSERT_TRUE(vorl.wait_for("<- vorl_startup:")) << vorl.output();
    EXPECT_TRUE(window_titled("notes.txt")) << vorl.output();
    vorl.signal(SIGTERM);
    EXPECT_EQ(vorl.finish(), 0) << vorl.output();
}

struct Case {
    const char *name;
    bool by_key;  // Ctrl+Q at the window, else SIGTERM
};

class FirstRun : public testing::TestWithParam<Case> {};

TEST_P(FirstRun, ShowsThePatcherAndQuitsWithStatusZero)
{
    setenv("TZ", "UTC", 1);
    const fs::path home = vorl::test::fresh_home(std::string("first-run-") + GetParam().name);
    const fs::path patcher = fs::path(VORL_TEST_DATA_DIR) / "app" / "p4.vorlpat";
    vorl::test::VorlProcess vorl(home, {"--log", "trace", patcher.string()}, false);
    ASSERT_TRUE(vorl.wait_for("<- vorl_startup:")) << vorl.output();
    // The level after "--log" is no document.
    EXPECT_EQ(vorl.output().find("unable to open"), std::string::npos) << vorl.output();
    ASSERT_TRUE(window_titled("p4")) << vorl.output();
    EXPECT_TRUE(run_tool({"import", "-window", "root", (home / "screen.png").string()}));
    // The application watches the displays from before its start-up.
    EXPECT_LT(vorl.output().find("Displays: 1 display attached"), vorl.output().find("-> vorl_startup"))
        << vorl.output();

    if (GetParam().by_key) {
        const std::string window = window_id("p4");
        ASSERT_FALSE(window.empty());
        // Without a window manager nothing gives the window the focus but the test.
        EXPECT_TRUE(focus_window(window));
        EXPECT_TRUE(run_tool({"xdotool", "key", "ctrl+q"}));
    } else {
        vorl.signal(SIGTERM);
    }
    EXPECT_EQ(vorl.finish(), 0) << vorl.output();
    for (const char *line : {"vorlapplication_quit", "vorlapplication_finishquit", "Vorl is quitting"})
        EXPECT_NE(vorl.output().find(line), std::string::npos) << line << "\n" << vorl.output();
}

INSTANTIATE_TEST_SUITE_P(Quit, FirstRun, testing::Values(Case{"term", false}, Case{"ctrlq", true}),
                         [](const testing::TestParamInfo<Case> &param) { return std::string(param.param.name); });

}  // namespace
