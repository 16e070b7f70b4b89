// The application choosing from its own menu bar, item by item as the bar hands a chosen item on
// (menuItemSelected), on a display without a window manager: Window > Console shows the console with
// the rows posted before and after it opened, File > Open (its panel answering p4b) opens a second
// patcher and, chosen again while another window is in front, brings p4b forward without a second
// window; the menus read at start-up became the application's bar once; Window > Clear Console empties
// the console; Vorl > Quit ends with 0.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <string>

#include "app/support/vorl_process.h"
#include "support/graphics/display_environment.h"

namespace {

namespace fs = std::filesystem;

TEST(MenuChoices, ConsoleOpenTwiceAndQuitThroughTheBarsOwnSelection)
{
    setenv("TZ", "UTC", 1);
    const fs::path data = fs::path(VORL_TEST_DATA_DIR) / "app";
    setenv("MENU_HOST_CHOOSE", (data / "p4b.vorlpat").c_str(), 1);
    const fs::path home = vorl::test::fresh_home("menu-choices");
    vorl::test::VorlProcess host(home, {"--log", (data / "p4.vorlpat").string()}, false, "vorl_menu_host");
    const int status = host.finish();
    unsetenv("MENU_HOST_CHOOSE");
    const std::string &output = host.output();

    for (const char *line : {
             "menu host: the console shows the posted rows",
             "menu host: windows after one open: Vorl Console, p4, p4b",
             "menu host: front before opening again: p4\n",
             "menu host: windows after two opens: Vorl Console, p4, p4b\n",
             "menu host: front after opening again: p4b\n",
             "menu host: open panels shown: 2\n",
             "menu host: the bar was made the application's bar 1 time(s)\n",
             "menu host: Clear Console emptied the console\n",
             "Vorl is quitting",
         })
        EXPECT_NE(output.find(line), std::string::npos) << line << "\n" << output;
    EXPECT_EQ(output.find("timed out"), std::string::npos) << output;
    EXPECT_EQ(status, 0) << output;
}

}  // namespace
