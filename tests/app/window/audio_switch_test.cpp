// The audio switch as a user meets it, with a JACK server up (the dummy driver, no sound card): vorl
// shows a patcher with a "dac~"; a click on the switch at the right of the patcher's bottom toolbar turns
// audio on, the stand-in engine opens the preferred device through the audio device object, so that
// jack_lsp lists vorl's output ports, and the switch is lit in the audio colour; a second click turns
// audio off, the ports go and the switch goes dark. The screen's picture with audio on is written to the
// run's home (VORL_MILESTONE_PICTURE names a file to copy it to).
#include <gtest/gtest.h>

#include <signal.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <string>
#include <thread>

#include "app/support/shown_program.h"
#include "support/graphics/tool_run.h"
#include "support/platform/child_process.h"
#include "support/platform/jack_server.h"

namespace {

namespace fs = std::filesystem;
using vorl::test::Geometry;
using vorl::test::geometry_of;
using vorl::test::kBorder;
using vorl::test::run_program;
using vorl::test::run_tool;
using vorl::test::wait_until;

// The switch is the last item of the bottom toolbar (34 high), pushed to its right end; 29 wide.
constexpr int kToolbarHeight = 34, kSwitchLength = 29;

std::string jack_ports()
{
    return run_program({"jack_lsp"}).output;
}

bool has_output_ports(const std::string &ports)
{
    return ports.find("vorl-audio:out_1") != std::string::npos && ports.find("vorl-audio:out_2") != std::string::npos;
}

// How many pixels of the switch's area are in the audio colour (255, 204, 51), give or take.
long audio_coloured(const std::string &window, const Geometry &g, const fs::path &shot)
{
    if (!vorl::test::picture_of(window, g.width - kBorder - kSwitchLength, g.height - kBorder - kToolbarHeight,
                                kSwitchLength, kToolbarHeight, shot))
        return -1;
    std::string count;
    run_tool({"convert", shot.string(), "-fuzz", "12%", "-fill", "black", "+opaque", "rgb(255,204,51)", "-fill",
              "white", "-opaque", "rgb(255,204,51)", "-format", "%[fx:mean*w*h]", "info:"},
             &count);
    return count.empty() ? -1 : std::lround(std::stod(count));
}

void click_switch(const std::string &window, const Geometry &g)
{
    run_tool({"xdotool", "windowactivate", "--sync", window});
    run_tool({"xdotool", "mousemove", "--sync", std::to_string(g.x + g.width - kBorder - kSwitchLength / 2),
              std::to_string(g.y + g.height - kBorder - kToolbarHeight / 2), "click", "1"});
}

TEST(AudioSwitch, AClickRunsTheDeviceSoJackListsVorlsPortsAndASecondClickEndsIt)
{
    vorl::test::JackServer server;
    ASSERT_TRUE(server.unavailable().empty()) << server.unavailable();
    vorl::test::ShownPatcher program("audio_switch");
    ASSERT_TRUE(program.openbox.ready());
    const std::string window = program.open_path(fs::path(VORL_TEST_DATA_DIR) / "app" / "dac_output.vorlpat");
    ASSERT_FALSE(window.empty()) << program.output();
    const Geometry g = geometry_of(window);
    EXPECT_FALSE(has_output_ports(jack_ports())) << "audio is off at the start";
    const fs::path shot = program.home / "switch.png";
    ASSERT_TRUE(wait_until([&] { return audio_coloured(window, g, shot) == 0; })) << "drawn dark";

    click_switch(window, g);
    ASSERT_TRUE(wait_until([] { return has_output_ports(jack_ports()); }, std::chrono::seconds(20)))
        << jack_ports() << program.output();
    EXPECT_TRUE(wait_until([&] { return audio_coloured(window, g, shot) > 10; })) << "lit; see " << shot;
    ASSERT_TRUE(vorl::test::milestone_picture(program.home / "audio_switch_milestone.png"));

    click_switch(window, g);
    EXPECT_TRUE(wait_until([] { return !has_output_ports(jack_ports()); }, std::chrono::seconds(20))) << jack_ports();
    EXPECT_TRUE(wait_until([&] { return audio_coloured(window, g, shot) == 0; })) << "dark again";

    program.vorl->signal(SIGINT);
    EXPECT_EQ(program.vorl->finish(), 0) << program.output();
}

}  // namespace
