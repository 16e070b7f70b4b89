// What a new user meets first, with the vorl executable on a display under openbox: the window of a
// patcher named on the command line has the menu bar a new patcher's window has.
#include <gtest/gtest.h>

#include <signal.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "app/support/shown_program.h"
#include "support/graphics/own_display.h"
#include "support/graphics/tool_run.h"

namespace {

namespace fs = std::filesystem;
using namespace vorl::test;

[[maybe_unused]] testing::Environment *const s_environment = testing::AddGlobalTestEnvironment(new OwnDisplay);

TEST(FirstMeeting, ThePatcherNamedOnTheCommandLineHasTheMenuBarOfANewPatchersWindow)
{
    ShownPatcher shown("first-menu-bar");
    const std::string opened = shown.open_path(fs::path(VORL_TEST_DATA_DIR) / "../../examples/hello.vorlpat");
    ASSERT_FALSE(opened.empty()) << shown.output();
    ASSERT_TRUE(run_tool({"xdotool", "windowactivate", "--sync", opened}));
    ASSERT_TRUE(run_tool({"xdotool", "key", "ctrl+n"}));
    const std::string made = window_named("Untitled1 \\(unlocked\\)");
    ASSERT_FALSE(made.empty()) << shown.output();
    // The menu names of the two bars, each taken while its window is the active one, the same width.
    const auto bar = [&](const std::string &window, const char *file) {
        run_tool({"xdotool", "windowactivate", "--sync", window});
        const fs::path picture = shown.home / file;
        wait_until([&] {
            const fs::path first = shown.home / "first.png";
            return picture_of(window, kBorder, kBorder + kTitleBar, 560, kMenuBar, first) &&
                   picture_of(window, kBorder, kBorder + kTitleBar, 560, kMenuBar, picture) &&
                   same_pictures(first, picture, shown.home / "settle-diff.png");
        });
        return picture;
    };
    const fs::path of_opened = bar(opened, "opened-bar.png");
    const fs::path of_made = bar(made, "made-bar.png");
    EXPECT_TRUE(same_pictures(of_opened, of_made, shown.home / "bar-diff.png"))
        << "the bars differ; see " << shown.home;
    // The bar holds its menu names in dark text.
    const double grey = darkest(opened, shown.home / "names.png", kBorder, kBorder + kTitleBar, 560, kMenuBar);
    EXPECT_GE(grey, 0.0);
    EXPECT_LT(grey, 0.3) << "the bar shows menu names";
}

}  // namespace
