// A user's first parameter patcher, in the real vorl under a window manager: "cut" holds a "param
// cutoff" from 0 to 10 at 2.5 into "print cut", and "r cut" into the parameter. Its window shows, the
// console (Ctrl+M) holds "cut: 2.5" from the load; "cut 7" typed into the console's command line adds
// "cut: 7."; Ctrl+S saves the parameter and its one empty bank under "parameters" and Ctrl+Q ends the
// program cleanly. The screen's picture with both rows matches tests/data/parameters/cut_milestone.png
// (VORL_MILESTONE_PICTURE names a file to copy it to).
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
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

// The document's text without the writer's spacing (none of its strings here holds a space).
std::string compact_text(const fs::path &file)
{
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    std::string s = text.str();
    s.erase(std::remove_if(s.begin(), s.end(), [](unsigned char c) { return std::isspace(c); }), s.end());
    return s;
}

std::string number(int n) { return std::to_string(n); }

// The screen's picture above the console's command line (its windows and rows).
bool upper_part(const fs::path &picture, const fs::path &out)
{
    return run_tool({"convert", picture.string(), "-crop", "1024x500+0+0", "+repage", out.string()});
}

TEST(ParameterMilestone, APatcherOfAParameterPrintsItsValueTakesOneFromTheConsoleAndSavesIt)
{
    vorl::test::ShownPatcher program("parameter_milestone");
    ASSERT_TRUE(program.openbox.ready());
    const fs::path file = program.home / "cut.vorlpat";
    fs::copy_file(fs::path(VORL_TEST_DATA_DIR) / "parameters" / "cut.vorlpat", file);
    ASSERT_FALSE(program.open_path(file).empty()) << program.output();
    const std::string patcher = window_named("^cut$");
    ASSERT_FALSE(patcher.empty()) << program.output();
    ASSERT_TRUE(program.vorl->wait_for("] cut: 2.5")) << program.output();

    run_tool({"xdotool", "windowactivate", "--sync", patcher});
    run_tool({"xdotool", "key", "ctrl+m"});
    const std::string console = window_named("^Vorl Console$");
    ASSERT_FALSE(console.empty()) << program.output();
    // The console where the reference picture has it: on a loaded machine the window manager now and
    // then places it beside the patcher instead.
    run_tool({"xdotool", "windowmove", "--sync", console, "441", "46"});
    run_tool({"xdotool", "windowactivate", "--sync", console});
    const vorl::test::Geometry c = geometry_of(console);
    // The command line is the console's bottom row.
    run_tool({"xdotool", "mousemove", "--sync", number(c.x + 120), number(c.y + c.height - 25), "click", "1"});
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    run_tool({"xdotool", "type", "--delay", "40", "cut 7"});
    run_tool({"xdotool", "key", "Return"});
    ASSERT_TRUE(program.vorl->wait_for("] cut: 7.")) << program.output();

    // The pointer away from both windows, the rows drawn: the milestone's picture.
    run_tool({"xdotool", "mousemove", "--sync", "1270", "790"});
    std::this_thread::sleep_for(std::chrono::milliseconds(800));
    const fs::path shot = program.home / "parameter_milestone.png";
    ASSERT_TRUE(vorl::test::milestone_picture(shot));
    // Compared above the console's command line, whose bar of recent commands has no fixed order.
    const fs::path shown = program.home / "shown.png";
    const fs::path reference = program.home / "reference.png";
    ASSERT_TRUE(upper_part(shot, shown));
    ASSERT_TRUE(upper_part(fs::path(VORL_TEST_DATA_DIR) / "parameters" / "cut_milestone.png", reference));
    EXPECT_TRUE(vorl::test::same_pictures(shown, reference, program.home / "parameter_milestone_difference.png"))
        << "see " << shot << " and " << program.home / "parameter_milestone_difference.png";

    run_tool({"xdotool", "windowactivate", "--sync", patcher});
    run_tool({"xdotool", "key", "ctrl+s"});
    const std::string expected = R"("parameters":{"obj-1":["cutoff","cutoff",0],"parameterbanks":{"0":{"index":0,)"
                                 R"("name":"","parameters":["-","-","-","-","-","-","-","-"]}},"inherited_shortname":1})";
    ASSERT_TRUE(wait_until([&] { return compact_text(file).find(expected) != std::string::npos; },
                           std::chrono::seconds(20)))
        << compact_text(file) << "\n" << program.output();
    run_tool({"xdotool", "key", "ctrl+q"});
    EXPECT_EQ(program.vorl->finish(), 0) << program.output();
}

}  // namespace
