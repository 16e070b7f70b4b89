// The file browser in the real vorl under a window manager: once the file database's update is
// complete, a click on the left toolbar's "Objects" slides out the objects browser; "print" typed into
// its search field lists print first, a double-click on that row makes a "print" box in the patcher, and
// Ctrl+S saves the patcher with it. The screen's picture of the open browser is kept.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "app/support/shown_program.h"
#include "support/graphics/tool_run.h"
#include "support/platform/scratch_folder.h"

namespace {

namespace fs = std::filesystem;
using vorl::test::geometry_of;
using vorl::test::kBorder;
using vorl::test::kCanvasTop;
using vorl::test::run_tool;
using vorl::test::wait_until;
using vorl::test::window_named;

std::string browser_number(int n) { return std::to_string(n); }

TEST(BrowserMilestone, AnObjectFoundInTheObjectsBrowserIsMadeByADoubleClickAndSaved)
{
    vorl::test::ShownPatcher program("BrowserMilestone");
    ASSERT_TRUE(program.openbox.ready());
    const std::string patch = program.open_empty_unlocked();
    ASSERT_FALSE(patch.empty()) << program.output();
    ASSERT_TRUE(program.vorl->wait_for("Vorl: vorldb update complete")) << program.output();
    // Window points of the left toolbar's first button ("Objects"), and of the browser that slides out
    // beside it: its search field and its first result row.
    const auto click_at = [&](int x, int y, const char *clicks) {
        run_tool({"xdotool", "mousemove", "--window", patch, "--sync", browser_number(x), browser_number(y)});
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        run_tool({"xdotool", "click", "--repeat", clicks, "--delay", "80", "1"});
    };
    run_tool({"xdotool", "windowactivate", "--sync", patch});
    // The toolbar's buttons take clicks once they know their window is the active one.
    std::this_thread::sleep_for(std::chrono::milliseconds(1000));
    click_at(kBorder + 17, kCanvasTop + 18, "1");
    const fs::path shot = program.home / "browser.png";
    // The tab "Recent" shows over the empty canvas once the browser has slid out.
    ASSERT_TRUE(wait_until([&] { return vorl::test::darkest(patch, shot, 48, 96, 40, 12) < 0.3; })) << program.output();
    click_at(155, 54, "1");
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    // Five letters find names holding them anywhere: "print" sorts first.
    run_tool({"xdotool", "type", "--delay", "60", "print"});
    std::this_thread::sleep_for(std::chrono::milliseconds(800));
    EXPECT_TRUE(vorl::test::milestone_picture(shot));
    click_at(218, 82, "2");
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    run_tool({"xdotool", "windowactivate", "--sync", patch});
    run_tool({"xdotool", "key", "ctrl+s"});
    const auto saved = [&] { return vorl::test::ScratchFolder::read(program.edited()); };
    EXPECT_TRUE(wait_until([&] { return saved().find("\"text\" : \"print\"") != std::string::npos; }))
        << saved() << program.output();
}

}  // namespace
