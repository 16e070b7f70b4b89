// The first patch of a new user, in the real vorl under a window manager, by its keys and the mouse: a
// new patcher (Ctrl+N), a message box "5" placed by its key command ("m"), the objects "+ 1" and "print"
// ("n"), two cords dragged from outlet to inlet, Ctrl+E and a click on the message box: the console shows
// "print: 6", and again once the patcher is saved, the program ended and the file opened anew. And the
// console's command line: "vorl size" typed into it with Return posts the count of symbols in memory.
// Every step waits for what it shows, within a deadline.
#include <gtest/gtest.h>

#include <signal.h>

#include <chrono>
#include <cstdio>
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
using vorl::test::darkest;
using vorl::test::geometry_of;
using vorl::test::run_tool;
using vorl::test::wait_until;
using vorl::test::window_named;
using Area = vorl::test::Geometry;

std::string text(int n) { return std::to_string(n); }

// Where the window's picture shows a box of exactly that colour, the size of a box (10 to 200 pixels
// wide, 15 to 40 high: not a bar of the window), as one patch of pixels; empty when none does.
std::optional<Area> box_of_colour(const std::string &window, const fs::path &shot, const char *colour)
{
    if (!run_tool({"import", "-window", window, shot.string()}))
        return std::nullopt;
    std::string patches;
    run_tool({"convert", shot.string(), "-fill", "black", "+opaque", colour, "-define",
              "connected-components:verbose=true", "-connected-components", "4", "null:"},
             &patches);
    std::istringstream lines(patches);
    for (std::string line; std::getline(lines, line);) {
        Area a;
        char found[64] = {};
        if (line.find("(0,0,0)") != std::string::npos ||
            std::sscanf(line.c_str(), " %*d: %dx%d+%d+%d %*s %*d %63s", &a.width, &a.height, &a.x, &a.y, found) != 5)
            continue;
        if (a.width >= 10 && a.width <= 200 && a.height >= 15 && a.height <= 40)
            return a;
    }
    return std::nullopt;
}

// The message box's fill.
constexpr const char *kMessageFill = "srgb(221,221,221)";
// Boxes lie where the pointer was when their key was typed; their first inlet and outlet sit this far
// right of their left edge, the outlet at their bottom.
constexpr int kIoletX = 8;
constexpr int kBoxHeight = 22;

class FirstSteps : public testing::Test {
protected:
    void SetUp() override
    {
        program.emplace(testing::UnitTest::GetInstance()->current_test_info()->name());
        home = program->home;
        ASSERT_TRUE(program->openbox.ready());
    }
    // Starts the program on a patcher, showing it as the window of that name.
    std::string start(const fs::path &patcher, const std::string &name)
    {
        if (program->open_path(patcher).empty())
            return "";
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
    void point(const std::string &window, int x, int y)
    {
        run_tool({"xdotool", "mousemove", "--window", window, "--sync", text(x), text(y)});
    }
    void click(const std::string &window, int x, int y)
    {
        point(window, x, y);
        run_tool({"xdotool", "click", "1"});
    }
    // A box placed by its key at the pointer, its text typed and entered, then nothing selected; true once
    // its text shows.
    bool place(const std::string &window, int x, int y, const char *keyname, const char *typed)
    {
        point(window, x, y);
        // The new box shows its inlet, open for typing: darker than the background there was before.
        const double empty = darkest(window, home / "placing.png", x + 5, y, 6, 3);
        run_tool({"xdotool", "key", keyname});
        if (!wait_until([&] { return darkest(window, home / "placing.png", x + 5, y, 6, 3) < empty - 0.05; }))
            return false;
        run_tool({"xdotool", "type", "--delay", "40", typed});
        run_tool({"xdotool", "key", "Return"});
        const bool typed_in =
            wait_until([&] { return darkest(window, home / "placing.png", x + 2, y + 3, 24, kBoxHeight - 6) < 0.4; });
        click(window, 380, 380);
        return typed_in;
    }
    // A cord dragged from the outlet of the box at (x, from_y) to the inlet of the box at (x, to_y).
    void cord(const std::string &window, int x, int from_y, int to_y)
    {
        point(window, x + kIoletX, from_y + kBoxHeight - 1);
        run_tool({"xdotool", "mousedown", "1"});
        for (int y = from_y + kBoxHeight + 3; y < to_y; y += 6)
            point(window, x + kIoletX, y);
        point(window, x + kIoletX, to_y + 2);
        run_tool({"xdotool", "mouseup", "1"});
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
    }
    // How many lines of the output say "print: 6".
    size_t sixes() const
    {
        size_t count = 0;
        for (const std::string &line : vorl::test::lines_of(program->output()))
            if (line.ends_with("] print: 6"))
                ++count;
        return count;
    }

    std::optional<vorl::test::ShownPatcher> program;
    fs::path home;
};

TEST_F(FirstSteps, FivePlusOnePrintsSixBeforeAndAfterItIsSavedAndOpenedAgain)
{
    const fs::path start_file = home / "start.vorlpat";
    fs::copy_file(fs::path(VORL_TEST_DATA_DIR) / "edit" / "empty_unlocked.vorlpat", start_file);
    const std::string first = start(start_file, "^start \\(unlocked\\)$");
    ASSERT_FALSE(first.empty()) << program->output();
    ASSERT_TRUE(key(first, "ctrl+n"));
    const std::string patch = window_named("^Untitled1 \\(unlocked\\)$");
    ASSERT_FALSE(patch.empty()) << program->output();
    focus(patch);

    ASSERT_TRUE(place(patch, 44, 100, "m", "5")) << "the message box";
    const std::optional<Area> message = box_of_colour(patch, home / "message.png", kMessageFill);
    ASSERT_TRUE(message) << "a message box shows";
    EXPECT_NEAR(message->x, 44, 2);
    EXPECT_NEAR(message->y, 100, 2);
    ASSERT_TRUE(place(patch, 44, 160, "n", "+ 1")) << "the object + 1";
    ASSERT_TRUE(place(patch, 44, 220, "n", "print")) << "the object print";
    cord(patch, 44, 100, 160);
    cord(patch, 44, 160, 220);

    // Locked, the window's title loses its "(unlocked)" (the star says the patcher has changes): only then
    // is a click a click on the message box (a click before it selects the box in the editor).
    ASSERT_TRUE(key(patch, "ctrl+e"));
    ASSERT_EQ(window_named("^\\*Untitled1$"), patch) << program->output();
    click(patch, message->x + message->width / 2, message->y + message->height / 2);
    ASSERT_TRUE(program->vorl->wait_for("] print: 6")) << program->output();
    EXPECT_EQ(sixes(), 1u);

    // Saved by Ctrl+S into the file its panel is given.
    const fs::path saved = home / "first.vorlpat";
    ASSERT_TRUE(key(patch, "ctrl+s"));
    const std::string panel = window_named("^Save As$");
    ASSERT_FALSE(panel.empty()) << program->output();
    const Area p = geometry_of(panel);
    // The panel's file field, its whole text replaced by the file's path.
    run_tool({"xdotool", "mousemove", "--sync", text(p.x + 300), text(p.y + 418), "click", "1"});
    run_tool({"xdotool", "key", "ctrl+a"});
    run_tool({"xdotool", "type", "--delay", "20", saved.string()});
    run_tool({"xdotool", "mousemove", "--sync", text(p.x + 665), text(p.y + 456), "click", "1"});  // Save
    const auto saved_whole = [&] { return vorl::test::read_saved(saved).boxes.size() == 3; };
    ASSERT_TRUE(wait_until(saved_whole, std::chrono::seconds(20))) << program->output();
    EXPECT_EQ(vorl::test::read_saved(saved).cords.size(), 2u);
    program->vorl->signal(SIGINT);
    ASSERT_EQ(program->vorl->finish(), 0) << program->output();

    // Saved locked, it opens locked.
    const std::string again = start(saved, "^first$");
    ASSERT_FALSE(again.empty()) << program->output();
    std::optional<Area> message_shown;
    const auto message_again = [&] {
        return (message_shown = box_of_colour(again, home / "again.png", kMessageFill)).has_value();
    };
    ASSERT_TRUE(wait_until(message_again, std::chrono::seconds(20)))
        << "the message box shows again";
    click(again, message_shown->x + message_shown->width / 2, message_shown->y + message_shown->height / 2);
    ASSERT_TRUE(program->vorl->wait_for("] print: 6")) << program->output();
    EXPECT_EQ(sixes(), 1u);
    program->vorl->signal(SIGINT);
    EXPECT_EQ(program->vorl->finish(), 0) << program->output();
}

TEST_F(FirstSteps, TheConsolesCommandLineRunsWhatIsTypedIntoIt)
{
    const fs::path start_file = home / "start.vorlpat";
    fs::copy_file(fs::path(VORL_TEST_DATA_DIR) / "edit" / "empty_unlocked.vorlpat", start_file);
    const std::string first = start(start_file, "^start \\(unlocked\\)$");
    ASSERT_FALSE(first.empty()) << program->output();
    ASSERT_TRUE(key(first, "ctrl+m"));
    const std::string console = window_named("^Vorl Console$");
    ASSERT_FALSE(console.empty()) << program->output();
    focus(console);
    const Area c = geometry_of(console);
    // The command line is the console's bottom row.
    run_tool({"xdotool", "mousemove", "--sync", text(c.x + 120), text(c.y + c.height - 25), "click", "1"});
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    run_tool({"xdotool", "type", "--delay", "40", "vorl size"});
    run_tool({"xdotool", "key", "Return"});
    ASSERT_TRUE(program->vorl->wait_for(" symbols in memory")) << program->output();
    EXPECT_NE(program->output().find("] >: vorl size"), std::string::npos) << "the line is echoed under the prompt";
    program->vorl->signal(SIGINT);
    EXPECT_EQ(program->vorl->finish(), 0) << program->output();
}

}  // namespace
