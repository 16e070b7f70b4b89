// A second launch of the editor on a display hands its command line to the editor already running
// there and ends; the running one opens what it names. The display is an Xvfb of this test's own.
#include <gtest/gtest.h>

#include <signal.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "app/support/vorl_process.h"
#include "support/graphics/own_display.h"

namespace {

namespace fs = std::filesystem;

// An Xvfb for one test; the test program's own display setting comes back at its end.
class DisplayForOneTest {
public:
    DisplayForOneTest()
    {
        if (const char *display = std::getenv("DISPLAY"))
            previous_ = display;
        display_.SetUp();
    }
    ~DisplayForOneTest()
    {
        display_.TearDown();
        if (previous_)
            setenv("DISPLAY", previous_->c_str(), 1);
        else
            unsetenv("DISPLAY");
    }

private:
    std::optional<std::string> previous_;
    vorl::test::OwnDisplay display_;
};

TEST(SecondLaunch, TheRunningEditorOpensWhatASecondLaunchNames)
{
    DisplayForOneTest display;
    const fs::path home = vorl::test::fresh_home("second-launch");
    vorl::test::VorlProcess first(home, {"--log", "trace"}, false);
    ASSERT_TRUE(first.wait_for("-> startup_load(vorl-startup)")) << first.output();
    // The second names the document relative to its own working folder.
    const vorl::test::VorlRun second =
        vorl::test::run_vorl(home, {"--log", vorl::test::example_patcher().filename().string()}, "vorl",
                             vorl::test::example_patcher().parent_path());
    EXPECT_EQ(second.status, 0) << second.output;
    EXPECT_EQ(second.output.find("Vorl is starting"), std::string::npos) << "the second launch starts nothing";
    EXPECT_TRUE(first.wait_for("] hello: bang")) << first.output();
    first.signal(SIGTERM);
    EXPECT_EQ(first.finish(), 0) << first.output();
}

}  // namespace
