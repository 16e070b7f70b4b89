// Typing into boxes as a new user meets it, in the real vorl under a window manager: a patcher "+ 1"
// into "print", unlocked. A double click on "+ 1" opens its text, "+ 42000" and Return retype it: the box
// shows the new text, wider, and its cord stays; Ctrl+Z brings "+ 1" back. A double click on the empty
// canvas opens a new box, "pri" is completed to "print" by the completion list, and Return makes it. The
// saved document says each step, and the canvas's picture matches tests/data/prefs/typing_after.png (the
// theme's colours, the Lato font). The screen's picture with the completion list is written to the run's
// home (VORL_MILESTONE_PICTURE names a file to copy it to).
#include <gtest/gtest.h>

#include <signal.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>

#include "app/support/shown_program.h"
#include "support/graphics/tool_run.h"
#include "support/patcher/saved_patcher.h"
#include "support/platform/slowdown.h"

namespace {

namespace fs = std::filesystem;
using vorl::test::read_saved;
using vorl::test::run_tool;
using vorl::test::SavedPatcher;
using vorl::test::scaled;
using vorl::test::wait_until;
using vorl::test::window_named;

class TypingMilestone : public testing::Test {
protected:
    // The pointer to a canvas point.
    void pointAt(int x, int y) { run_tool(canvas.move_to(x, y)); }
    void doubleClickAt(int x, int y)
    {
        pointAt(x, y);
        run_tool({"xdotool", "click", "--repeat", "2", "--delay", "80", "1"});
    }
    void keys(const char *pressed) { run_tool({"xdotool", "key", pressed}); }
    // The program's visible windows: the patcher's, and the completion list's while it shows.
    long shownWindows()
    {
        std::string listed;
        run_tool({"xdotool", "search", "--onlyvisible", "--class", "vorl"}, &listed);
        return std::count(listed.begin(), listed.end(), '\n');
    }
    std::string activeWindow()
    {
        std::string active;
        run_tool({"xdotool", "getactivewindow"}, &active);
        return active.substr(0, active.find('\n'));
    }
    // A pause for the program to take what it was sent, as long as the build needs.
    static void settle(int milliseconds)
    {
        std::this_thread::sleep_for(scaled(std::chrono::milliseconds(milliseconds)));
    }
    void type(const char *text) { run_tool({"xdotool", "type", "--delay", "60", text}); }
    // The darkest grey of a canvas area.
    double darkestAt(int x, int y, int width, int height)
    {
        return canvas.darkest(program.home / "area.png", x, y, width, height);
    }
    // Saves with Ctrl+S and waits for the document to say what is expected of it; the keys are pressed
    // again should a loaded display lose them (seen under the sanitizers), up to three times.
    bool savedAs(const std::function<bool(const SavedPatcher &)> &expected)
    {
        for (int attempt = 0; attempt < 3; ++attempt) {
            keys("ctrl+s");
            if (wait_until([&] { return expected(read_saved(file)); }, std::chrono::seconds(10)))
                return true;
        }
        return false;
    }
    static const vorl::test::SavedBox *withText(const SavedPatcher &p, const char *text)
    {
        const auto found = std::find_if(p.boxes.begin(), p.boxes.end(), [&](const auto &b) { return b.text == text; });
        return found == p.boxes.end() ? nullptr : &*found;
    }
    static long countOf(const SavedPatcher &p, const char *text)
    {
        return std::count_if(p.boxes.begin(), p.boxes.end(), [&](const auto &b) { return b.text == text; });
    }

    vorl::test::ShownPatcher program{"typing_milestone"};
    fs::path file = program.home / "typing.vorlpat";
    std::string window;
    vorl::test::Canvas canvas;
};

TEST_F(TypingMilestone, RetypingABoxUndoingItAndMakingAPrintByItsCompletion)
{
    ASSERT_TRUE(program.openbox.ready());
    fs::copy_file(fs::path(VORL_TEST_DATA_DIR) / "prefs" / "typing.vorlpat", file);
    ASSERT_FALSE(program.open_path(file).empty()) << program.output();
    window = window_named("^typing \\(unlocked\\)$");
    ASSERT_FALSE(window.empty()) << program.output();
    run_tool({"xdotool", "windowactivate", "--sync", window});
    canvas = program.canvas(window);
    ASSERT_TRUE(canvas.known()) << program.output();
    // "+ 1" shows, and nothing right of it but the canvas.
    ASSERT_TRUE(wait_until([&] { return darkestAt(44, 44, 30, 15) < 0.5; })) << program.output();
    const double background = darkestAt(86, 44, 30, 15);
    const auto textRightOfTheBox = [&] { return darkestAt(86, 44, 30, 15) < background - 0.3; };
    ASSERT_FALSE(textRightOfTheBox());

    // Retyped: the double click opens the text selected whole, the typing replaces it.
    doubleClickAt(55, 51);
    settle(400);
    type("+ 42000");
    keys("Return");
    ASSERT_TRUE(wait_until(textRightOfTheBox)) << "the box grew with its text";
    ASSERT_TRUE(savedAs([](const SavedPatcher &p) {
        const auto *b = withText(p, "+ 42000");
        return b && b->rect.size() == 4 && b->rect[2] > 40 && p.cords.size() == 1 && p.boxes.size() == 2;
    })) << program.output();

    keys("ctrl+z");
    ASSERT_TRUE(wait_until([&] { return !textRightOfTheBox(); })) << "the old text, the old width";

    // A new box, its name completed.
    doubleClickAt(200, 90);
    settle(400);
    type("pri");
    ASSERT_TRUE(wait_until([&] { return shownWindows() >= 2; })) << "the completion list shows";
    // The milestone's picture: the new box with its completion list beside the patch.
    ASSERT_TRUE(vorl::test::milestone_picture(program.home / "typing_milestone.png"));
    keys("Return");
    // Nothing selected, the pointer away: the canvas as a user leaves it. The click ends the edit and the
    // completion list with it; the new box is as wide as its text once made, and the keys go to the
    // patcher's window again once it has the focus back.
    settle(300);
    pointAt(330, 200);
    run_tool({"xdotool", "click", "1"});
    ASSERT_TRUE(wait_until([&] { return shownWindows() == 1; })) << "the completion list goes with the edit";
    ASSERT_TRUE(wait_until([&] { return darkestAt(250, 92, 40, 16) > background - 0.3; })) << "the box is made";
    ASSERT_TRUE(wait_until([&] { return activeWindow() == window; })) << "the patcher's window has the focus";
    ASSERT_TRUE(savedAs([](const SavedPatcher &p) {
        return countOf(p, "print") == 2 && countOf(p, "+ 1") == 1 && p.cords.size() == 1;
    })) << program.output();

    settle(500);
    const fs::path after = program.home / "typing_after.png";
    ASSERT_TRUE(vorl::test::picture_of(window, canvas.x(0), canvas.y(0), 300, 200, after));
    EXPECT_TRUE(vorl::test::same_pictures(after, fs::path(VORL_TEST_DATA_DIR) / "prefs" / "typing_after.png",
                                          program.home / "typing_difference.png"))
        << "see " << after << " and " << program.home / "typing_difference.png";

    program.vorl->signal(SIGINT);
    EXPECT_EQ(program.vorl->finish(), 0) << program.output();
}

}  // namespace
