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

namespace {

namespace fs = std::filesystem;
using vorl::test::darkest;
using vorl::test::kBorder;
using vorl::test::kCanvasTop;
using vorl::test::read_saved;
using vorl::test::run_tool;
using vorl::test::SavedPatcher;
using vorl::test::wait_until;
using vorl::test::window_named;

std::string number(int n) { return std::to_string(n); }

class TypingMilestone : public testing::Test {
protected:
    // Window pixels of a canvas point.
    void pointAt(int x, int y)
    {
        run_tool({"xdotool", "mousemove", "--window", window, "--sync", number(kBorder + x), number(kCanvasTop + y)});
    }
    void doubleClickAt(int x, int y)
    {
        pointAt(x, y);
        run_tool({"xdotool", "click", "--repeat", "2", "--delay", "80", "1"});
    }
    void keys(const char *pressed) { run_tool({"xdotool", "key", pressed}); }
    void type(const char *text) { run_tool({"xdotool", "type", "--delay", "60", text}); }
    // The darkest grey of a canvas area.
    double darkestAt(int x, int y, int width, int height)
    {
        return darkest(window, program.home / "area.png", kBorder + x, kCanvasTop + y, width, height);
    }
    // Saves with Ctrl+S and waits for the document to say what is expected of it.
    bool savedAs(const std::function<bool(const SavedPatcher &)> &expected)
    {
        keys("ctrl+s");
        return wait_until([&] { return expected(read_saved(file)); }, std::chrono::seconds(20));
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
};

TEST_F(TypingMilestone, RetypingABoxUndoingItAndMakingAPrintByItsCompletion)
{
    ASSERT_TRUE(program.openbox.ready());
    fs::copy_file(fs::path(VORL_TEST_DATA_DIR) / "prefs" / "typing.vorlpat", file);
    ASSERT_FALSE(program.open_path(file).empty()) << program.output();
    window = window_named("^typing \\(unlocked\\)$");
    ASSERT_FALSE(window.empty()) << program.output();
    run_tool({"xdotool", "windowactivate", "--sync", window});
    // "+ 1" shows, and nothing right of it but the canvas.
    ASSERT_TRUE(wait_until([&] { return darkestAt(44, 44, 30, 15) < 0.5; })) << program.output();
    const double canvas = darkestAt(86, 44, 30, 15);
    const auto textRightOfTheBox = [&] { return darkestAt(86, 44, 30, 15) < canvas - 0.3; };
    ASSERT_FALSE(textRightOfTheBox());

    // Retyped: the double click opens the text selected whole, the typing replaces it.
    doubleClickAt(55, 51);
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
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
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    type("pri");
    std::string listed;
    ASSERT_TRUE(wait_until([&] {
        run_tool({"xdotool", "search", "--onlyvisible", "--class", "vorl"}, &listed);
        return std::count(listed.begin(), listed.end(), '\n') >= 2;
    })) << "the completion list shows";
    // The milestone's picture: the new box with its completion list beside the patch.
    ASSERT_TRUE(vorl::test::milestone_picture(program.home / "typing_milestone.png"));
    keys("Return");
    // Nothing selected, the pointer away: the canvas as a user leaves it.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    pointAt(330, 200);
    run_tool({"xdotool", "click", "1"});
    ASSERT_TRUE(savedAs([](const SavedPatcher &p) {
        return countOf(p, "print") == 2 && countOf(p, "+ 1") == 1 && p.cords.size() == 1;
    })) << program.output();

    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    const fs::path after = program.home / "typing_after.png";
    ASSERT_TRUE(vorl::test::picture_of(window, kBorder, kCanvasTop, 300, 200, after));
    EXPECT_TRUE(vorl::test::same_pictures(after, fs::path(VORL_TEST_DATA_DIR) / "prefs" / "typing_after.png",
                                          program.home / "typing_difference.png"))
        << "see " << after << " and " << program.home / "typing_difference.png";

    program.vorl->signal(SIGINT);
    EXPECT_EQ(program.vorl->finish(), 0) << program.output();
}

}  // namespace
