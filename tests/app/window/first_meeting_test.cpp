// What a new user meets first, with the vorl executable on a display under openbox: Ctrl+Q answered
// "Don't Save" ends the program at once (and the next start shows its window, which it would not hand
// to a program still running), the window of a patcher named on the command line has the menu bar a
// new patcher's window has, and a start whose document fails shows the console with the reason.
#include <gtest/gtest.h>

#include <signal.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/support/shown_program.h"
#include "support/graphics/own_display.h"
#include "support/graphics/tool_run.h"

namespace {

namespace fs = std::filesystem;
using namespace vorl::test;

[[maybe_unused]] testing::Environment *const s_environment = testing::AddGlobalTestEnvironment(new OwnDisplay);

// A box made with a double click at a canvas point and the text typed into it, once its editor shows,
// then entered with a click on empty canvas.
void make_box(const std::string &window, const fs::path &shot, int x, int y, const char *text)
{
    ASSERT_TRUE(run_tool({"xdotool", "mousemove", "--window", window, "--sync", std::to_string(kBorder + x),
                          std::to_string(kCanvasTop + y), "click", "--repeat", "2", "--delay", "80", "1"}));
    ASSERT_TRUE(wait_until([&] {
        const double grey = darkest(window, shot, kBorder + x, kCanvasTop + y, 60, 22);
        return grey >= 0 && grey < 0.5;
    })) << "the box's editor opened";
    ASSERT_TRUE(run_tool({"xdotool", "type", "--delay", "40", text}));
    ASSERT_TRUE(run_tool({"xdotool", "mousemove", "--window", window, "--sync", std::to_string(kBorder + 200),
                          std::to_string(kCanvasTop + 200), "click", "1"}));
}

bool named(const std::string &window, const std::string &name)
{
    return wait_until([&] { return name_of(window) == name; });
}

TEST(FirstMeeting, QuitAnsweredDontSaveEndsTheProgramAtOnceAndTheNextStartShowsItsWindow)
{
    ShownPatcher shown("first-quit-dont-save");
    const std::string window = shown.open_empty_unlocked();
    ASSERT_FALSE(window.empty()) << shown.output();
    make_box(window, shown.home / "area.png", 40, 40, "+ 1");
    ASSERT_TRUE(named(window, "*x (unlocked)")) << name_of(window);
    ASSERT_TRUE(run_tool({"xdotool", "key", "ctrl+q"}));
    const std::string question = window_named("Save changes to x\\.vorlpat before closing\\?");
    ASSERT_FALSE(question.empty()) << shown.output();
    // "Don't Save", the third of the question's buttons.
    ASSERT_TRUE(run_tool({"xdotool", "mousemove", "--window", question, "--sync", "254", "85", "click", "1"}));
    const auto asked = std::chrono::steady_clock::now();
    EXPECT_EQ(shown.vorl->finish(), 0) << shown.output();
    EXPECT_LT(std::chrono::steady_clock::now() - asked, std::chrono::seconds(2));

    VorlProcess next(shown.home, {"--log", shown.edited().string()}, false);
    EXPECT_FALSE(window_named("x \\(unlocked\\)").empty()) << next.output();
    next.signal(SIGTERM);
    EXPECT_EQ(next.finish(), 0) << next.output();
}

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

TEST(FirstMeeting, AStartWhoseDocumentFailsShowsTheConsoleWithTheReason)
{
    ShownPatcher shown("first-truncated");
    const fs::path truncated = shown.home / "truncated.vorlpat";
    {
        std::ifstream whole(fs::path(VORL_TEST_DATA_DIR) / "../../examples/hello.vorlpat");
        std::string text((std::istreambuf_iterator<char>(whole)), std::istreambuf_iterator<char>());
        std::ofstream(truncated) << text.substr(0, 100);
    }
    ASSERT_TRUE(shown.openbox.ready());
    shown.vorl.emplace(shown.home, std::vector<std::string>{"--log", truncated.string()}, false);
    const std::string console = window_named("Vorl Console");
    ASSERT_FALSE(console.empty()) << shown.output();
    EXPECT_TRUE(shown.vorl->wait_for("the file ends unfinished at byte 100")) << shown.output();
    shown.vorl->signal(SIGTERM);
    EXPECT_EQ(shown.vorl->finish(), 0) << shown.output();
}

}  // namespace
