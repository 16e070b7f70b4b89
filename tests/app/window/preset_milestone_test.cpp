// A preset box in the real vorl under a window manager: "r v" into "pack 0 0" into "print p", the
// pack on the preset's outlet 0. "v 3 4" typed into the console's command line prints "p: 3 4"; a
// shift-click on the preset's first slot stores it (the slot then shows darker than an empty one);
// after "v 5 6" a click on the slot brings the pack back to 3 4, printed again.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "app/support/shown_program.h"
#include "support/graphics/tool_run.h"

namespace {

namespace fs = std::filesystem;
using vorl::test::geometry_of;
using vorl::test::run_tool;
using vorl::test::wait_until;
using vorl::test::window_named;

// The preset box's place in the file, and its first two slots (8 square, 4 apart, 4 in).
constexpr int kPresetX = 200, kPresetY = 30;
constexpr int kSlot1X = kPresetX + 4, kSlot2X = kPresetX + 16, kSlotY = kPresetY + 4;

std::string slot_text(int n) { return std::to_string(n); }

size_t count_of(const std::string &output, const std::string &line)
{
    size_t count = 0;
    for (size_t at = output.find(line); at != std::string::npos; at = output.find(line, at + 1))
        ++count;
    return count;
}

class PresetMilestone : public testing::Test {
protected:
    void type_in_console(const std::string &console, const char *text)
    {
        run_tool({"xdotool", "windowactivate", "--sync", console});
        const vorl::test::Geometry c = geometry_of(console);
        run_tool({"xdotool", "mousemove", "--sync", slot_text(c.x + 120), slot_text(c.y + c.height - 25), "click", "1"});
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        run_tool({"xdotool", "type", "--delay", "40", text});
        run_tool({"xdotool", "key", "Return"});
    }
    void point_at_slot(int slot_x)
    {
        run_tool({"xdotool", "windowactivate", "--sync", canvas.window});
        run_tool(canvas.move_to(slot_x + 4, kSlotY + 4));
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }
    double shade(const fs::path &shot, int slot_x) const { return canvas.darkest(shot, slot_x + 2, kSlotY + 2, 4, 4); }

    vorl::test::Canvas canvas;
};

TEST_F(PresetMilestone, AShiftClickStoresTheSlotAndAClickBringsItBack)
{
    vorl::test::ShownPatcher program("preset_milestone");
    ASSERT_TRUE(program.openbox.ready());
    const fs::path file = program.home / "pre.vorlpat";
    fs::copy_file(fs::path(VORL_TEST_DATA_DIR) / "presets" / "pre.vorlpat", file);
    ASSERT_FALSE(program.open_path(file).empty()) << program.output();
    const std::string patcher = window_named("^pre$");
    ASSERT_FALSE(patcher.empty()) << program.output();
    canvas = program.canvas(patcher);
    ASSERT_TRUE(canvas.known()) << program.output();

    run_tool({"xdotool", "windowactivate", "--sync", patcher});
    run_tool({"xdotool", "key", "ctrl+m"});
    const std::string console = window_named("^Vorl Console$");
    ASSERT_FALSE(console.empty()) << program.output();
    type_in_console(console, "v 3 4");
    ASSERT_TRUE(program.vorl->wait_for("] p: 3 4")) << program.output();

    const fs::path shot = program.home / "slots.png";
    point_at_slot(kSlot1X);
    const double empty = shade(shot, kSlot2X);
    run_tool({"xdotool", "keydown", "shift"});
    run_tool({"xdotool", "click", "1"});
    run_tool({"xdotool", "keyup", "shift"});
    // The pointer off the box: slot 1 shows stored, darker than the empty slot 2.
    run_tool(canvas.move_to(380, 200));
    EXPECT_TRUE(wait_until([&] { return shade(shot, kSlot1X) < empty - 0.1; }))
        << "slot 1 " << shade(shot, kSlot1X) << ", empty " << empty << "; see " << shot;

    type_in_console(console, "v 5 6");
    ASSERT_TRUE(program.vorl->wait_for("] p: 5 6")) << program.output();
    point_at_slot(kSlot1X);
    run_tool({"xdotool", "click", "1"});
    std::this_thread::sleep_for(std::chrono::milliseconds(800));
    run_tool({"xdotool", "windowactivate", "--sync", patcher});
    run_tool({"xdotool", "key", "ctrl+q"});
    EXPECT_EQ(program.vorl->finish(), 0) << program.output();
    EXPECT_EQ(count_of(program.output(), "] p: 3 4"), 2u) << program.output();
}

}  // namespace
