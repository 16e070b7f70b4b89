// The vorl executable on a display with a window manager, as a user sees it: the window of the patcher
// it opens is on the screen at the patcher's size, and the screen's picture holds it; a cord drawn with
// the pointer from an outlet to an inlet shows between the boxes; a first edit made with the mouse and
// keys (boxes typed, a cord drawn, undone and redone) is saved by Ctrl+S as expected; typing the start of
// a class name into a new box opens the completion popup under the box. The display
// (the program's own Xvfb) and openbox are started and stopped by their process ids.
#include <gtest/gtest.h>

#include <signal.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "app/support/shown_program.h"
#include "support/graphics/display_environment.h"
#include "support/graphics/tool_run.h"
#include "support/patcher/saved_patcher.h"

namespace {

namespace fs = std::filesystem;

using vorl::test::Canvas;
using vorl::test::darkest;
using vorl::test::expect_same_patcher;
using vorl::test::geometry_of;
using vorl::test::Geometry;
using vorl::test::kBorder;
using vorl::test::kMenuBar;
using vorl::test::kTitleBar;
using vorl::test::read_saved;
using vorl::test::run_tool;
using vorl::test::ShownPatcher;
using vorl::test::type_new_box;
using vorl::test::wait_until;

TEST(RealWindow, TheOpenedPatchersWindowIsOnTheScreenAtItsSize)
{
    ShownPatcher shown("real-window");
    const std::string window = shown.open("p4.vorlpat");
    ASSERT_FALSE(window.empty()) << shown.output();
    const fs::path home = shown.home;
    const Geometry g = geometry_of(window);
    // The canvas is the patcher's 240 by 200, under the application's menu bar, which the toolkit draws
    // below a title bar, with a resizable border around them; the frame puts its toolbars beside and
    // below the canvas, inside the window.
    const Canvas canvas = shown.canvas(window);
    EXPECT_EQ(canvas.area.width, 240) << shown.output();
    EXPECT_EQ(canvas.area.height, 200);
    EXPECT_GE(canvas.area.x, kBorder);
    EXPECT_EQ(canvas.area.y, kBorder + kTitleBar + kMenuBar);
    EXPECT_EQ(canvas.area.x + canvas.area.width, g.width - kBorder) << "nothing right of the canvas";
    EXPECT_LT(canvas.area.y + canvas.area.height, g.height - kBorder) << "the bottom toolbar below the canvas";

    const fs::path screen = home / "screen.png";
    const fs::path shot = home / "window.png";
    const fs::path crop = home / "crop.png";
    const std::string area = std::to_string(g.width) + "x" + std::to_string(g.height) + "+" + std::to_string(g.x) +
                             "+" + std::to_string(g.y);
    // The screen's picture shows that window where it lies. The window may still change between the two
    // pictures (the window manager activating it repaints its title and toolbar), so they are taken again
    // until they agree, for at most ten seconds.
    bool same = false;
    for (int attempt = 0; attempt < 20 && !same; ++attempt) {
        if (attempt > 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(500));
        ASSERT_TRUE(run_tool({"import", "-window", "root", screen.string()}));
        ASSERT_TRUE(run_tool({"import", "-window", window, shot.string()}));
        ASSERT_TRUE(run_tool({"convert", screen.string(), "-crop", area, "+repage", crop.string()}));
        same = run_tool({"compare", "-metric", "AE", crop.string(), shot.string(), (home / "diff.png").string()});
    }
    std::string size;
    ASSERT_TRUE(run_tool({"identify", "-format", "%w %h", shot.string()}, &size));
    EXPECT_EQ(size, std::to_string(g.width) + " " + std::to_string(g.height));
    EXPECT_TRUE(same) << "the screen differs from the window in its area; the difference is in " << (home / "diff.png");

    shown.vorl->signal(SIGINT);
    EXPECT_EQ(shown.vorl->finish(), 0) << shown.output();
}

TEST(RealWindow, ACordDrawnWithThePointerShowsBetweenTheBoxes)
{
    // P4 without the cord from obj-3 to obj-4, unlocked.
    ShownPatcher shown("real-window-cord");
    const std::string window = shown.open("p4_open.vorlpat");
    ASSERT_FALSE(window.empty()) << shown.output();
    const Canvas canvas = shown.canvas(window);
    ASSERT_TRUE(canvas.known()) << shown.output();
    const auto wx = [&](int x) { return canvas.x(x); };
    const auto wy = [&](int y) { return canvas.y(y); };
    // Between obj-3 (bottom at 122) and obj-4 (top at 140), where the cord from the outlet at x 29.5 to the
    // inlet below it runs, clear of the grid's dots on the rows 120 and 135.
    const fs::path shot = shown.home / "window.png";
    // A window the application has not painted yet is black: its first picture is waited for, for at
    // most ten seconds, as the thread checker can hold it back.
    double before = darkest(window, shot, wx(27), wy(125), 5, 9);
    for (int attempt = 0; attempt < 20 && before <= 0.5; ++attempt) {
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        before = darkest(window, shot, wx(27), wy(125), 5, 9);
    }
    EXPECT_GT(before, 0.5) << "no cord before; the picture is " << shot;

    const std::vector<std::pair<int, int>> path{{29, 121}, {30, 126}, {30, 132}, {29, 138}, {29, 141}};
    ASSERT_TRUE(run_tool({"xdotool", "mousemove", "--window", window, "--sync", std::to_string(wx(path[0].first)),
                          std::to_string(wy(path[0].second))}));
    ASSERT_TRUE(run_tool({"xdotool", "mousedown", "1"}));
    for (const auto &[x, y] : path)
        ASSERT_TRUE(run_tool({"xdotool", "mousemove", "--window", window, "--sync", std::to_string(wx(x)),
                              std::to_string(wy(y))}));
    ASSERT_TRUE(run_tool({"xdotool", "mouseup", "1"}));
    // The window shows the cord once the application has repainted it, which a busy machine (or the
    // address checker) can hold back: the picture is taken again until the cord shows, for at most ten
    // seconds.
    double seen = -1;
    wait_until([&] { return (seen = darkest(window, shot, wx(27), wy(125), 5, 9)) >= 0 && seen < 0.5; });
    EXPECT_GE(seen, 0.0) << "the window's picture was taken";
    EXPECT_LT(seen, 0.5) << "the cord shows; the picture is " << shot;
    // The edited patcher would ask to be saved at a quit: the process is killed as it goes out of scope.
}

// The first editing a user does, with the mouse and keys of the display: two boxes made by a double
// click and typing, a cord drawn from the outlet of one to the inlet of the other, the cord undone and
// undone with Ctrl+Z (saved with Ctrl+S: the boxes alone) and redone with Ctrl+Shift+Z (saved: as the
// golden document has it, rectangles within half a unit).
TEST(RealWindow, AFirstEditMadeWithMouseAndKeysIsSavedByCtrlS)
{
    ShownPatcher shown("real-window-first-edit");
    const fs::path file = shown.edited();
    const std::string window = shown.open_empty_unlocked();
    ASSERT_FALSE(window.empty()) << shown.output();
    const Canvas canvas = shown.canvas(window);
    ASSERT_TRUE(canvas.known()) << shown.output();
    const auto wx = [&](int x) { return std::to_string(canvas.x(x)); };
    const auto wy = [&](int y) { return std::to_string(canvas.y(y)); };
    const fs::path shot = shown.home / "area.png";
    // The darkest grey in a canvas area, as the window shows it now.
    const auto dark = [&](int x, int y, int width, int height) { return canvas.darkest(shot, x, y, width, height); };
    // Each step waits, with a deadline, for the window to show that the one before it was taken: keys
    // typed before a box's editor opens would be lost, and so would a drag begun while it is still open.
    // A box made is as wide as its text, narrower than its editor was: the canvas shows right of it.
    const auto make_box = [&](int x, int y, const char *text) {
        ASSERT_TRUE(type_new_box(canvas, shot, x, y, text)) << text;
        ASSERT_TRUE(run_tool({"xdotool", "key", "Return"}));
        ASSERT_TRUE(wait_until([&] { return dark(x + 75, y + 4, 20, 14) > 0.5; })) << text << " made";
    };
    make_box(40, 40, "+ 1");
    make_box(40, 140, "print out");
    // Where the cord from "+ 1" down to "print out" runs (its outlet and inlet lie a few units right of
    // the boxes' left edges): a cord, selected or not, is darker there than the background and the
    // grid's dots, as the area shows before the cord is drawn.
    const auto cord_grey = [&] { return dark(42, 100, 16, 9); };
    const double without_cord = cord_grey();
    ASSERT_GE(without_cord, 0.0);
    const auto cord_shows = [&] {
        const double grey = cord_grey();
        return grey >= 0 && grey < without_cord - 0.1;
    };
    // From the outlet at the bottom left of "+ 1" (its bottom at 62.8) down to the inlet of "print out".
    ASSERT_TRUE(run_tool({"xdotool", "mousemove", "--window", window, "--sync", wx(46), wy(62)}));
    ASSERT_TRUE(run_tool({"xdotool", "mousedown", "1"}));
    for (int y : {66, 80, 100, 120, 135, 141})
        ASSERT_TRUE(run_tool({"xdotool", "mousemove", "--window", window, "--sync", wx(46), wy(y)}));
    ASSERT_TRUE(run_tool({"xdotool", "mouseup", "1"}));
    ASSERT_TRUE(wait_until(cord_shows)) << "the cord drawn";
    // Saved after the undo: the boxes without the cord.
    ASSERT_TRUE(run_tool({"xdotool", "key", "ctrl+z"}));
    ASSERT_TRUE(wait_until([&] { return cord_grey() >= without_cord - 0.02; })) << "the cord undone";
    ASSERT_TRUE(run_tool({"xdotool", "key", "ctrl+s"}));
    wait_until([&] { return read_saved(file).boxes.size() >= 2; });
    EXPECT_EQ(read_saved(file).boxes.size(), 2u);
    EXPECT_TRUE(read_saved(file).cords.empty()) << "the cord undone";
    ASSERT_TRUE(run_tool({"xdotool", "key", "ctrl+shift+z"}));
    ASSERT_TRUE(wait_until(cord_shows)) << "the cord redone";
    ASSERT_TRUE(run_tool({"xdotool", "key", "ctrl+s"}));
    wait_until([&] { return !read_saved(file).cords.empty(); });
    expect_same_patcher(read_saved(file), read_saved(fs::path(VORL_TEST_DATA_DIR) / "golden" / "e6_first_edit.json"));
    // Saved, the patcher quits without asking.
    shown.vorl->signal(SIGINT);
    EXPECT_EQ(shown.vorl->finish(), 0) << shown.output();
}

// The program's visible windows, as xdotool lists them.
std::vector<std::string> visible_windows()
{
    std::string found;
    run_tool({"xdotool", "search", "--onlyvisible", "--class", "vorl"}, &found);
    std::vector<std::string> ids;
    std::istringstream lines(found);
    for (std::string line; std::getline(lines, line);)
        if (!line.empty())
            ids.push_back(line);
    return ids;
}

TEST(RealWindow, TypingTheStartOfAClassNameOpensTheCompletionPopupUnderTheBox)
{
    ShownPatcher shown("real-window-completion");
    const std::string window = shown.open_empty_unlocked();
    ASSERT_FALSE(window.empty()) << shown.output();
    ASSERT_EQ(visible_windows().size(), 1u);
    const Geometry patcher = geometry_of(window);
    const Canvas canvas = shown.canvas(window);
    ASSERT_TRUE(canvas.known()) << shown.output();
    std::vector<std::string> double_click = canvas.move_to(40, 40);
    double_click.insert(double_click.end(), {"click", "--repeat", "2", "--delay", "80", "1"});
    ASSERT_TRUE(run_tool(double_click));
    // The keys go to the box's editor once it shows.
    const fs::path shot = shown.home / "area.png";
    ASSERT_TRUE(wait_until([&] {
        const double grey = canvas.darkest(shot, 40, 40, 60, 22);
        return grey >= 0 && grey < 0.5;
    }));
    ASSERT_TRUE(run_tool({"xdotool", "type", "--delay", "40", "pa"}));
    std::vector<std::string> windows;
    for (int i = 0; i < 30 && (windows = visible_windows()).size() < 2; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    ASSERT_EQ(windows.size(), 2u) << "the popup shows as a window of its own";
    const std::string popup = windows[0] == window ? windows[1] : windows[0];
    const Geometry g = geometry_of(popup);
    // The box was made at the click (40, 40 in the canvas), 22 units high: the popup lies below its text,
    // starting at its left.
    EXPECT_GE(g.y, patcher.y + canvas.y(40) + 10);
    EXPECT_NEAR(g.x, patcher.x + canvas.x(40), 12);
    EXPECT_GE(g.height, 7 * 10) << "room for seven rows at least";
    // The edited patcher would ask to be saved at a quit: the process is killed as it goes out of scope.
}

}  // namespace
