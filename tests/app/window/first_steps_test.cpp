// The real vorl under a window manager, as a new user meets it by its keys and the mouse: the console's
// command line: "vorl size" typed into it with Return posts the count of symbols in memory. Every step
// waits for what it shows, within a deadline.
#include <gtest/gtest.h>

#include <signal.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "app/support/vorl_process.h"
#include "support/graphics/own_display.h"
#include "support/graphics/tool_run.h"
#include "support/graphics/window_manager.h"

namespace {

namespace fs = std::filesystem;
using vorl::test::run_tool;

[[maybe_unused]] testing::Environment *const s_environment =
    testing::AddGlobalTestEnvironment(new vorl::test::OwnDisplay);

std::string text(int n) { return std::to_string(n); }

// The visible window whose name matches the pattern, once it shows (within 30 s), or "".
std::string window_named(const std::string &pattern)
{
    std::string found;
    if (!run_tool({"timeout", "30", "xdotool", "search", "--sync", "--onlyvisible", "--name", pattern}, &found))
        return "";
    return found.substr(0, found.find('\n'));
}

struct Area {
    int x = 0, y = 0, width = 0, height = 0;
};

Area geometry_of(const std::string &window)
{
    std::string shell;
    run_tool({"xdotool", "getwindowgeometry", "--shell", window}, &shell);
    Area a;
    std::istringstream lines(shell);
    for (std::string line; std::getline(lines, line);) {
        const auto eq = line.find('=');
        if (eq == std::string::npos)
            continue;
        const std::string key = line.substr(0, eq);
        const int value = std::stoi(line.substr(eq + 1));
        if (key == "X")
            a.x = value;
        else if (key == "Y")
            a.y = value;
        else if (key == "WIDTH")
            a.width = value;
        else if (key == "HEIGHT")
            a.height = value;
    }
    return a;
}

class FirstSteps : public testing::Test {
protected:
    void SetUp() override
    {
        home = vorl::test::fresh_home(testing::UnitTest::GetInstance()->current_test_info()->name());
        openbox.emplace(home);
        ASSERT_TRUE(openbox->ready());
    }
    // Starts the program on a patcher, showing it as the window of that name.
    std::string start(const fs::path &patcher, const std::string &name)
    {
        vorl.emplace(home, std::vector<std::string>{"--log", patcher.string()}, false);
        const std::string window = window_named(name);
        if (!window.empty())
            focus(window);
        return window;
    }
    void focus(const std::string &window) { run_tool({"xdotool", "windowactivate", "--sync", window}); }
    // Keys go to the focused window as the display delivers them (a key sent to one window would leave
    // the program's own tracking of held keys thinking it still down).
    bool key(const std::string &window, const char *pressed)
    {
        focus(window);
        return run_tool({"xdotool", "key", pressed});
    }
    fs::path home;
    std::optional<vorl::test::WindowManager> openbox;
    std::optional<vorl::test::VorlProcess> vorl;
};

TEST_F(FirstSteps, TheConsolesCommandLineRunsWhatIsTypedIntoIt)
{
    const fs::path start_file = home / "start.vorlpat";
    fs::copy_file(fs::path(VORL_TEST_DATA_DIR) / "edit" / "empty_unlocked.vorlpat", start_file);
    const std::string first = start(start_file, "^start \\(unlocked\\)$");
    ASSERT_FALSE(first.empty()) << vorl->output();
    ASSERT_TRUE(key(first, "ctrl+m"));
    const std::string console = window_named("^Vorl Console$");
    ASSERT_FALSE(console.empty()) << vorl->output();
    focus(console);
    const Area c = geometry_of(console);
    // The command line is the console's bottom row.
    run_tool({"xdotool", "mousemove", "--sync", text(c.x + 120), text(c.y + c.height - 25), "click", "1"});
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    run_tool({"xdotool", "type", "--delay", "40", "vorl size"});
    run_tool({"xdotool", "key", "Return"});
    ASSERT_TRUE(vorl->wait_for(" symbols in memory")) << vorl->output();
    EXPECT_NE(vorl->output().find("] >: vorl size"), std::string::npos) << "the line is echoed under the prompt";
    vorl->signal(SIGINT);
    EXPECT_EQ(vorl->finish(), 0) << vorl->output();
}

}  // namespace
