// Switching colour themes as a user does it, in the real vorl under a window manager: an empty unlocked
// patcher and the console (Ctrl+M); "vorl loadtheme dark.vorltheme" typed into the console's command
// line with Return recolours the patcher's canvas and the console by the next refresh, and the canvas
// then matches tests/data/prefs/theme_dark_canvas.png; "vorl loadtheme" alone brings the default theme
// back, and both windows look as they did before.
#include <gtest/gtest.h>

#include <signal.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>

#include "app/support/shown_program.h"
#include "support/graphics/tool_run.h"

namespace {

namespace fs = std::filesystem;
using vorl::test::geometry_of;
using vorl::test::kBorder;
using vorl::test::kMenuBar;
using vorl::test::kTitleBar;
using vorl::test::picture_of;
using vorl::test::run_tool;
using vorl::test::same_pictures;
using vorl::test::wait_until;
using vorl::test::window_named;

std::string theme_number(int n) { return std::to_string(n); }

// The mean grey (0 black, 1 white) of a picture; -1 when it cannot be read.
double mean_grey(const fs::path &picture)
{
    std::string mean;
    if (!run_tool({"convert", picture.string(), "-colorspace", "Gray", "-format", "%[fx:mean]", "info:"}, &mean))
        return -1;
    try {
        return std::stod(mean);
    } catch (...) {
        return -1;
    }
}

class ThemeSwitch : public testing::Test {
protected:
    void SetUp() override
    {
        program.emplace(testing::UnitTest::GetInstance()->current_test_info()->name());
        ASSERT_TRUE(program->openbox.ready());
    }
    void focus(const std::string &window) { run_tool({"xdotool", "windowactivate", "--sync", window}); }
    // A command typed into the console's command line, its bottom row, and entered.
    void command(const std::string &console, const char *typed)
    {
        focus(console);
        const vorl::test::Geometry c = geometry_of(console);
        run_tool({"xdotool", "mousemove", "--sync", theme_number(c.x + 120), theme_number(c.y + c.height - 25), "click", "1"});
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        run_tool({"xdotool", "type", "--delay", "40", typed});
        run_tool({"xdotool", "key", "Return"});
    }
    // The canvas's top left, away from the toolbars, where the program says the canvas lies.
    bool canvas(const std::string &patcher, const fs::path &file)
    {
        const vorl::test::Canvas at = program->canvas(patcher);
        return at.known() && picture_of(patcher, at.x(20), at.y(20), 120, 80, file);
    }
    // The console's rows, below its title and menu bars and above its command line.
    bool rows(const std::string &console, const fs::path &file)
    {
        const vorl::test::Geometry c = geometry_of(console);
        const int top = kBorder + kTitleBar + kMenuBar;
        return picture_of(console, kBorder + 10, top + 40, 160, std::max(20, c.height - top - 120), file);
    }

    std::optional<vorl::test::ShownPatcher> program;
};

TEST_F(ThemeSwitch, TheConsolesLoadthemeRecoloursTheWindowsAndTheDefaultComesBack)
{
    const std::string patcher = program->open_empty_unlocked();
    ASSERT_FALSE(patcher.empty()) << program->output();
    focus(patcher);
    run_tool({"xdotool", "key", "ctrl+m"});
    const std::string console = window_named("^Vorl Console$");
    ASSERT_FALSE(console.empty()) << program->output();
    const fs::path &home = program->home;
    ASSERT_TRUE(canvas(patcher, home / "canvas_default.png"));
    ASSERT_TRUE(rows(console, home / "console_default.png"));
    const double canvas_light = mean_grey(home / "canvas_default.png");
    const double console_light = mean_grey(home / "console_default.png");
    ASSERT_GT(canvas_light, 0.6);
    ASSERT_GT(console_light, 0.6);

    command(console, "vorl loadtheme dark.vorltheme");
    ASSERT_TRUE(wait_until([&] {
        return canvas(patcher, home / "canvas_dark.png") && mean_grey(home / "canvas_dark.png") < 0.35 &&
               rows(console, home / "console_dark.png") && mean_grey(home / "console_dark.png") < 0.5;
    })) << program->output();
    EXPECT_EQ(program->output().find("loadtheme:"), std::string::npos) << program->output();
    EXPECT_TRUE(same_pictures(home / "canvas_dark.png", fs::path(VORL_TEST_DATA_DIR) / "prefs" / "theme_dark_canvas.png",
                              home / "canvas_dark_difference.png"));

    command(console, "vorl loadtheme");
    ASSERT_TRUE(wait_until([&] {
        return canvas(patcher, home / "canvas_again.png") && mean_grey(home / "canvas_again.png") > canvas_light - 0.02 &&
               rows(console, home / "console_again.png") && mean_grey(home / "console_again.png") > console_light - 0.05;
    })) << program->output();
    EXPECT_TRUE(same_pictures(home / "canvas_again.png", home / "canvas_default.png", home / "canvas_again_difference.png"));
    program->vorl->signal(SIGINT);
    EXPECT_EQ(program->vorl->finish(), 0) << program->output();
}

}  // namespace
