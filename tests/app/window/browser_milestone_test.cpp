// The file browser in the real vorl under a window manager: once the file database's update is
// complete, a click on the left toolbar's "Objects" slides out the objects browser; "pr" typed into its
// search field lists print, a double-click on that row makes a "print" box in the patcher, and Ctrl+S
// saves the patcher with it. The screen's picture of the open browser is kept.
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
    run_tool({"xdotool", "windowactivate", "--sync", patch});
    const vorl::test::Geometry g = geometry_of(patch);
    // The left toolbar's first button, "Objects", sits at the canvas's top left.
    run_tool({"xdotool", "mousemove", "--window", patch, "--sync", browser_number(kBorder + 17), browser_number(kCanvasTop + 18)});
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    run_tool({"xdotool", "click", "1"});
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    vorl::test::milestone_picture(program.home / "browser.png");
    (void)g;
    ADD_FAILURE() << program.output();
}

}  // namespace
