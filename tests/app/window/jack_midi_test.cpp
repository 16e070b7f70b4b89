// MIDI through JACK as a new user meets it: with a JACK server up (the dummy driver, no sound card),
// vorl opens a patcher "notein -> print"; JACK's own sequencer, jack_midiseq, joined to vorl's input by
// jack_connect, plays note 60, and the console shows the print boxes' lines; "vorl midilist" typed into
// the console's command line lists the JACK driver's ports. The screen's picture of both is written to
// the run's home (VORL_MILESTONE_PICTURE names a file to copy it to).
#include <gtest/gtest.h>

#include <signal.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>

#include "app/support/shown_program.h"
#include "support/graphics/display_environment.h"
#include "support/graphics/tool_run.h"
#include "support/platform/child_process.h"
#include "support/platform/jack_server.h"
#include "support/platform/peer_process.h"

namespace {

namespace fs = std::filesystem;
using vorl::test::run_program;
using vorl::test::run_tool;
using vorl::test::wait_until;
using vorl::test::window_named;

bool jack_connect(const std::string &from, const std::string &to)
{
    return run_program({"jack_connect", from, to}).succeeded();
}

TEST(JackMidiMilestone, NoteSixtyFromJackMidiseqReachesPrintAndMidilistShowsTheJackPorts)
{
    vorl::test::JackServer server;
    ASSERT_TRUE(server.unavailable().empty()) << server.unavailable();
    vorl::test::ShownPatcher program("jack_midi_milestone");
    ASSERT_TRUE(program.openbox.ready());
    const std::string patcher = program.open_path(fs::path(VORL_TEST_DATA_DIR) / "app" / "notein_print.vorlpat");
    ASSERT_FALSE(patcher.empty()) << program.output();

    // The notein box opened the JACK driver's ports: vorl's input can be joined.
    // jack_midiseq plays note 60 at the start of every second for as long as it runs.
    const vorl::test::PeerProcess sequencer({"jack_midiseq", "vorl-seq", "48000", "0", "60", "12000"});
    ASSERT_TRUE(sequencer.started()) << "jack_midiseq is part of jackd2";
    ASSERT_TRUE(wait_until([] { return jack_connect("vorl-seq:out", "vorl:midi_in"); }, std::chrono::seconds(20)))
        << program.output();
    ASSERT_TRUE(program.vorl->wait_for("] note: 60")) << program.output();
    ASSERT_TRUE(program.vorl->wait_for("] velocity: ")) << program.output();

    ASSERT_TRUE(run_tool({"xdotool", "windowactivate", "--sync", patcher}));
    ASSERT_TRUE(run_tool({"xdotool", "key", "ctrl+m"}));
    const std::string console = window_named("^Vorl Console$");
    ASSERT_FALSE(console.empty()) << program.output();
    run_tool({"xdotool", "windowactivate", "--sync", console});
    const vorl::test::Geometry c = vorl::test::geometry_of(console);
    // The command line is the console's bottom row.
    run_tool({"xdotool", "mousemove", "--sync", std::to_string(c.x + 120), std::to_string(c.y + c.height - 25),
              "click", "1"});
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    run_tool({"xdotool", "type", "--delay", "40", "vorl midilist"});
    run_tool({"xdotool", "key", "Return"});
    ASSERT_TRUE(program.vorl->wait_for(" -- midi_in (jackmidi) ")) << program.output();
    ASSERT_TRUE(program.vorl->wait_for(" -- midi_out (jackmidi) ")) << program.output();
    // The console has drawn the lines before its picture is taken.
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    ASSERT_TRUE(vorl::test::milestone_picture(program.home / "jack_midi_milestone.png"));

    program.vorl->signal(SIGINT);
    EXPECT_EQ(program.vorl->finish(), 0) << program.output();
}

}  // namespace
