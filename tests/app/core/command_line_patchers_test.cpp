// Patcher files opened the way a user opens them: named on the command line of the vorl executable,
// started from a working folder of its own with no search path set, the console read back from "--log".
// A patcher finds the abstraction beside it, whose arguments its boxes take by number, the values the
// swap boxes exchange keep their kinds, and its dialogs answer as cancelled without a display.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <iterator>
#include <regex>
#include <string>
#include <vector>

#include "app/support/vorl_process.h"

namespace {

namespace fs = std::filesystem;

fs::path patcher_file(const char *name) { return fs::path(VORL_TEST_DATA_DIR) / "app" / "command_line" / name; }

// The console's lines of a run that opened the patcher from an empty working folder.
std::vector<std::string> console_of(const std::string &run_name, const char *patcher)
{
    const fs::path home = vorl::test::fresh_home(run_name);
    const fs::path elsewhere = home / "elsewhere";
    fs::create_directories(elsewhere);
    const vorl::test::VorlRun run =
        vorl::test::run_vorl(home, {"--log", patcher_file(patcher).string()}, "vorl", elsewhere);
    EXPECT_EQ(run.status, 0) << run.output;
    std::vector<std::string> console;
    // "[<date> <time> <level>] [<thread>] <source>: <text>", posted lines at the levels info and up.
    static const std::regex posted(R"(^\[[^\]]* (info|warning|error)\] \[[0-9]+\] (.*)$)");
    for (const std::string &line : vorl::test::lines_of(run.output))
        if (std::smatch m; std::regex_match(line, m, posted))
            console.push_back(m[2]);
    return console;
}

// The lines that match the pattern, in order.
std::vector<std::string> matching(const std::vector<std::string> &lines, const std::string &pattern)
{
    const std::regex wanted(pattern);
    std::vector<std::string> out;
    std::copy_if(lines.begin(), lines.end(), std::back_inserter(out),
                 [&](const std::string &line) { return std::regex_search(line, wanted); });
    return out;
}

// The abstraction's load bang prints "#0", "#1" and "#2" as labels (right to left), then "int #1", then
// an "int" made from the older saved form "#N int $1;".
const char kArgumentLines[] = R"(: bang$|^one: |^saved: |bad number|No such object)";

TEST(CommandLinePatchers, AnAbstractionBesideThePatcherIsFoundAndMadeOncePerBoxItsLoadBangFirst)
{
    const std::vector<std::string> lines = matching(console_of("beside", "beside.vorlpat"), kArgumentLines);
    // "args_abs 5 foo" and "args_abs 6 bar": each instance bangs before the patcher that holds it, the
    // boxes in their patcher's order, the newest first; "#0" is an instance's own number.
    const char *const number = R"((1[0-9]{3,}): bang)";
    const std::vector<std::string> expected{"bar: bang", "6: bang", number, "one: 6", "saved: 6",
                                            "foo: bang", "5: bang", number, "one: 5", "saved: 5", "main: bang"};
    ASSERT_EQ(lines.size(), expected.size()) << testing::PrintToString(lines);
    std::vector<std::string> numbers;
    for (size_t i = 0; i < lines.size(); ++i) {
        std::smatch m;
        EXPECT_TRUE(std::regex_match(lines[i], m, std::regex(expected[i]))) << lines[i] << " is not " << expected[i];
        if (m.size() > 1)
            numbers.push_back(m[1]);
    }
    ASSERT_EQ(numbers.size(), 2u);
    EXPECT_NE(numbers[0], numbers[1]) << "each instance has a number of its own";
}

TEST(CommandLinePatchers, APatcherOpenedDirectlyKeepsItsPlaceholdersForWantOfArguments)
{
    // Opened by the user, a patcher's arguments are "#0" to "#9" themselves: "#1" stays "#1", which
    // neither "int" nor the saved form's "int" can read as a number.
    const std::vector<std::string> lines = matching(console_of("direct", "args_abs.vorlpat"), kArgumentLines);
    EXPECT_EQ(lines, (std::vector<std::string>{"#1: bad number", "#1: bad number", "#2: bang", "#1: bang", "#0: bang",
                                               "one: 0", "saved: 0"}));
}

TEST(CommandLinePatchers, SwapAndFswapKeepTheKindsOfTheirValues)
{
    // Each case sends its right inlet's value first, then its left inlet's; the right outlet sends first.
    // "fswap" keeps its left value as a float; an argument gives the right value and its kind.
    const std::vector<std::string> expected{
        "A_right: 1.5", "A_left: 0",     // fswap, 1.5 in the left inlet
        "B_right: 2.", "B_left: 0",      // fswap, 2 in the left inlet
        "C_right: 1.", "C_left: 0",      // fswap: its right inlet takes ints, 0.75 becomes 0
        "D_right: 2.5", "D_left: 4",     // fswap, 4 on the right, 2.5 on the left
        "E_right: 3.", "E_left: 0.5",    // fswap 0.5, 3 in the left inlet
        "F_right: 1.5", "F_left: 0.25",  // fswap 0.5: its right inlet takes floats
        "G_right: 1.5", "G_left: 2",     // fswap 3: its right inlet takes ints, 2.9 becomes 2
        "H_right: 7", "H_left: 2.5",     // swap 2.5, 7 in the left inlet
    };
    EXPECT_EQ(matching(console_of("swaps", "swaps.vorlpat"), R"(^[A-H]_(left|right): )"), expected);
}

// Without a display nothing can be asked: a dictionary read and write without a file name and a
// conversion that asks for its folder each answer as cancelled, say what they could not ask, and the
// run goes on to its end.
TEST(CommandLinePatchers, HeadlessEveryDialogAnswersAsCancelledWithALineNamingIt)
{
    const std::vector<std::string> lines =
        matching(console_of("dialogs", "dialogs.vorlpat"), R"(no display to ask on, answered as cancelled$)");
    EXPECT_EQ(lines, (std::vector<std::string>{"open dialog: no display to ask on, answered as cancelled",
                                               "folder dialog: no display to ask on, answered as cancelled",
                                               "save dialog: no display to ask on, answered as cancelled"}));
}

}  // namespace
