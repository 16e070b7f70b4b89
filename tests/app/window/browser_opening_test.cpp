// The objects browser as a user meets it when it slides out of a patcher window under a window manager:
// where it lies on the screen (right of the left toolbar, over the canvas, never over the window's menu
// bar); that its search field takes the keys at once, so that letters typed right after the click on
// "Objects" search, with no click into the field first; that the "Objects" button shows on while its
// browser is open; and that a locked patcher, which takes no objects, opens none.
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

// A patcher window showing an empty unlocked patcher once the file database is complete, its canvas
// known and the window active.
struct OpeningBrowser : testing::Test {
    vorl::test::ShownPatcher program{"BrowserOpening"};
    std::string patch;
    vorl::test::Canvas canvas;

    void SetUp() override
    {
        ASSERT_TRUE(program.openbox.ready());
        patch = program.open_empty_unlocked();
        ASSERT_FALSE(patch.empty()) << program.output();
        ASSERT_TRUE(program.vorl->wait_for("Vorl: vorldb update complete")) << program.output();
        canvas = program.canvas(patch);
        ASSERT_TRUE(canvas.known()) << program.output();
        run_tool({"xdotool", "windowactivate", "--sync", patch});
        // The toolbar's buttons take clicks once they know their window is the active one.
        std::this_thread::sleep_for(std::chrono::milliseconds(1000));
    }

    // A click on the left toolbar's first button ("Objects"): the browser's window, once it shows.
    std::string open_objects(std::chrono::seconds patience = std::chrono::seconds(10))
    {
        run_tool(canvas.move_to((kBorder - canvas.area.x) / 2, 18));
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        run_tool({"xdotool", "click", "1"});
        std::string popup;
        wait_until([&] { return !(popup = vorl::test::other_window(patch)).empty(); }, patience);
        return popup;
    }

    // A picture of the "Objects" button, the pointer away from it (over the canvas's far right; moved
    // each time, as a move with --sync to where the pointer already is waits for a motion that never
    // comes).
    fs::path button_picture(const char *name)
    {
        run_tool(canvas.move_to(canvas.area.width - 20 - (++moves % 2), canvas.area.height - 40));
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        const fs::path file = program.home / name;
        vorl::test::picture_of(patch, kBorder + 2, canvas.area.y + 2, canvas.area.x - kBorder - 4, 30, file);
        return file;
    }

    int moves = 0;

    bool same(const fs::path &a, const fs::path &b)
    {
        return vorl::test::same_pictures(a, b, program.home / (a.stem().string() + "-" + b.stem().string() + ".png"));
    }
};

TEST_F(OpeningBrowser, LiesRightOfTheToolbarOverTheCanvasAndBelowTheMenuBar)
{
    const std::string popup = open_objects();
    ASSERT_FALSE(popup.empty()) << program.output();
    // Once it has slid out to its whole size.
    std::this_thread::sleep_for(std::chrono::milliseconds(1000));
    const vorl::test::Geometry window = vorl::test::geometry_of(patch);
    const vorl::test::Geometry browser = vorl::test::geometry_of(popup);
    const int canvas_left = window.x + canvas.area.x, canvas_top = window.y + canvas.area.y;
    const int canvas_bottom = canvas_top + canvas.area.height;
    const std::string where = "browser " + std::to_string(browser.x) + "," + std::to_string(browser.y) + " " +
                              std::to_string(browser.width) + "x" + std::to_string(browser.height) + ", canvas " +
                              std::to_string(canvas_left) + "," + std::to_string(canvas_top) + " " +
                              std::to_string(canvas.area.width) + "x" + std::to_string(canvas.area.height);
    EXPECT_GE(browser.y, canvas_top) << where;
    EXPECT_LE(browser.y + browser.height, canvas_bottom) << where;
    EXPECT_GE(browser.x, window.x + kBorder) << where;
    EXPECT_LE(browser.x, canvas_left + 1) << where;
    EXPECT_EQ(browser.width, 300) << where;
}

TEST_F(OpeningBrowser, LettersTypedAtOnceGoIntoItsSearchField)
{
    const std::string popup = open_objects();
    ASSERT_FALSE(popup.empty()) << program.output();
    const vorl::test::Canvas browser = program.canvas(popup);
    ASSERT_TRUE(browser.known()) << program.output();
    // No click into the field: the letters follow the click on "Objects" as a user types them.
    run_tool({"xdotool", "type", "--delay", "60", "print"});
    std::this_thread::sleep_for(std::chrono::milliseconds(800));
    // The first result row (below the row of "Show Math Operators") is print: a double-click there makes a
    // "print" box, which Ctrl+S saves.
    run_tool(browser.move_to(220, 70));
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    run_tool({"xdotool", "click", "--repeat", "2", "--delay", "80", "1"});
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    run_tool({"xdotool", "windowactivate", "--sync", patch});
    run_tool({"xdotool", "key", "ctrl+s"});
    const auto saved = [&] { return vorl::test::ScratchFolder::read(program.edited()); };
    EXPECT_TRUE(wait_until([&] { return saved().find("\"text\" : \"print\"") != std::string::npos; }))
        << saved() << program.output();
}

TEST_F(OpeningBrowser, ItsButtonShowsOnWhileItIsOpenAndInALockedPatcherOpensNothing)
{
    const fs::path before = button_picture("before.png");
    ASSERT_FALSE(open_objects().empty()) << program.output();
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    EXPECT_FALSE(same(before, button_picture("open.png"))) << "the button shows its browser open";
    // Chosen again, the browser closes and the button shows as before.
    run_tool(canvas.move_to((kBorder - canvas.area.x) / 2, 18));
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    run_tool({"xdotool", "click", "1"});
    EXPECT_TRUE(wait_until([&] { return vorl::test::other_window(patch).empty(); })) << program.output();
    EXPECT_TRUE(wait_until([&] { return same(before, button_picture("closed.png")); }));

    // Locked (Ctrl+E), the patcher takes no objects: the button is not for it, and opens nothing.
    run_tool({"xdotool", "windowactivate", "--sync", patch});
    run_tool({"xdotool", "key", "ctrl+e"});
    ASSERT_TRUE(wait_until([&] { return !same(before, button_picture("locked.png")); })) << "drawn disabled";
    EXPECT_TRUE(open_objects(std::chrono::seconds(2)).empty()) << "no browser in a locked patcher";
    // Unlocked again, it opens.
    run_tool({"xdotool", "windowactivate", "--sync", patch});
    run_tool({"xdotool", "key", "ctrl+e"});
    ASSERT_TRUE(wait_until([&] { return same(before, button_picture("unlocked.png")); })) << "enabled again";
    EXPECT_FALSE(open_objects().empty()) << program.output();
}

}  // namespace
