// The file browser in the real vorl under a window manager: once the file database's update is
// complete, a click on the left toolbar's "Objects" slides out the objects browser; "print" typed into
// its search field lists print first, a click shows its details, a double-click on that row makes a
// "print" box in the patcher, and Ctrl+S saves the patcher with it. The screen's picture of the open
// browser with the row chosen is kept.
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
using vorl::test::kBorder;
using vorl::test::run_tool;
using vorl::test::wait_until;

TEST(BrowserMilestone, AnObjectFoundInTheObjectsBrowserIsMadeByADoubleClickAndSaved)
{
    vorl::test::ShownPatcher program("BrowserMilestone");
    ASSERT_TRUE(program.openbox.ready());
    const std::string patch = program.open_empty_unlocked();
    ASSERT_FALSE(patch.empty()) << program.output();
    ASSERT_TRUE(program.vorl->wait_for("Vorl: vorldb update complete")) << program.output();
    const vorl::test::Canvas canvas = program.canvas(patch);
    ASSERT_TRUE(canvas.known()) << program.output();
    ASSERT_GT(canvas.area.x, kBorder) << "the left toolbar stands left of the canvas";
    const auto click = [](const vorl::test::Canvas &in, int x, int y, const char *clicks) {
        run_tool(in.move_to(x, y));
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        run_tool({"xdotool", "click", "--repeat", clicks, "--delay", "80", "1"});
    };
    run_tool({"xdotool", "windowactivate", "--sync", patch});
    // The toolbar's buttons take clicks once they know their window is the active one.
    std::this_thread::sleep_for(std::chrono::milliseconds(1000));
    // The toolbar's first button ("Objects"), amid the toolbar, at its top beside the canvas.
    click(canvas, (kBorder - canvas.area.x) / 2, 18, "1");
    // The browser slides out as a window of its own over the patcher's, showing a canvas of its own.
    std::string popup;
    ASSERT_TRUE(wait_until([&] { return !(popup = vorl::test::other_window(patch)).empty(); })) << program.output();
    const vorl::test::Canvas browser = program.canvas(popup);
    ASSERT_TRUE(browser.known()) << program.output();
    const fs::path shot = program.home / "browser.png";
    // The tabs show on the left, below the row of "Show Math Operators", once the browser has slid out:
    // "All" (chosen), then "Recent".
    ASSERT_TRUE(wait_until([&] { return browser.darkest(shot, 8, 84, 45, 14) < 0.3; })) << program.output();
    // Its search field lies right of the title.
    click(browser, 150, 14, "1");
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    // Five letters find the names holding them anywhere: "print" lists first.
    run_tool({"xdotool", "type", "--delay", "60", "print"});
    std::this_thread::sleep_for(std::chrono::milliseconds(800));
    // The first result row, right of the tabs, chosen: its details show below the separator.
    click(browser, 220, 70, "1");
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    EXPECT_TRUE(vorl::test::milestone_picture(shot));
    // The pointer is there already (a move there with --sync would wait for a motion that never comes).
    run_tool({"xdotool", "click", "--repeat", "2", "--delay", "80", "1"});
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    run_tool({"xdotool", "windowactivate", "--sync", patch});
    run_tool({"xdotool", "key", "ctrl+s"});
    const auto saved = [&] { return vorl::test::ScratchFolder::read(program.edited()); };
    EXPECT_TRUE(wait_until([&] { return saved().find("\"text\" : \"print\"") != std::string::npos; }))
        << saved() << program.output();
}

}  // namespace
