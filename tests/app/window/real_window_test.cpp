// The vorl executable on a display with a window manager, as a user sees it: the window of the patcher
// it opens is on the screen at the patcher's size, and the screen's picture holds it; a cord drawn with
// the pointer from an outlet to an inlet shows between the boxes; a first edit made with the mouse and
// keys (boxes typed, a cord drawn, undone and redone) is saved by Ctrl+S as expected. The display
// (the program's own Xvfb) and openbox are started and stopped by their process ids.
#include <gtest/gtest.h>

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "app/support/tool_run.h"
#include "app/support/vorl_process.h"
#include "support/graphics/own_display.h"

extern char **environ;

namespace {

namespace fs = std::filesystem;

[[maybe_unused]] testing::Environment *const s_environment =
    testing::AddGlobalTestEnvironment(new vorl::test::OwnDisplay);

using vorl::test::pointers;
using vorl::test::run_tool;

// A program started for the length of a scope and ended by its id.
class Started {
public:
    explicit Started(std::vector<std::string> args)
    {
        std::vector<char *> argv = pointers(args);
        if (posix_spawnp(&pid_, argv[0], nullptr, nullptr, argv.data(), environ) != 0)
            pid_ = -1;
    }
    ~Started()
    {
        if (pid_ <= 0)
            return;
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
    }
    Started(const Started &) = delete;
    Started &operator=(const Started &) = delete;
    bool started() const { return pid_ > 0; }

private:
    pid_t pid_ = -1;
};

bool wait_for_file(const fs::path &path)
{
    for (int i = 0; i < 200 && !fs::exists(path); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    return fs::exists(path);
}

struct Geometry {
    int x = 0, y = 0, width = 0, height = 0;
};

// xdotool's shell form of a window's geometry: X, Y, WIDTH and HEIGHT lines among others.
Geometry geometry_of(const std::string &window)
{
    std::string text;
    run_tool({"xdotool", "getwindowgeometry", "--shell", window}, &text);
    Geometry g;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        const auto eq = line.find('=');
        if (eq == std::string::npos)
            continue;
        const std::string key = line.substr(0, eq);
        const int value = std::stoi(line.substr(eq + 1));
        if (key == "X")
            g.x = value;
        else if (key == "Y")
            g.y = value;
        else if (key == "WIDTH")
            g.width = value;
        else if (key == "HEIGHT")
            g.height = value;
    }
    return g;
}

// The program showing a patcher (of tests/data/views, or at a path) in its window under openbox, for a test's length.
struct ShownPatcher {
    explicit ShownPatcher(const std::string &name)
        : home(vorl::test::fresh_home(name)), openbox({"openbox", "--startup", "touch " + ready().string()})
    {
    }
    // Starts the program on the file once openbox is up: the window's id, or "" when none showed.
    std::string open(const char *file) { return open_path(fs::path(VORL_TEST_DATA_DIR) / "views" / file); }
    std::string open_path(const fs::path &patcher)
    {
        if (!openbox.started() || !wait_for_file(ready()))
            return "";
        vorl.emplace(home, std::vector<std::string>{"--log", patcher.string()}, false);
        // The toolkit names the window's class after the program.
        std::string found;
        if (!run_tool({"timeout", "30", "xdotool", "search", "--sync", "--onlyvisible", "--class", "vorl"}, &found))
            return "";
        return found.substr(0, found.find('\n'));
    }
    std::string output() const { return vorl ? vorl->output() : ""; }
    fs::path ready() const { return home / "openbox-ready"; }

    const fs::path home;
    // Ended after the program, which goes first.
    Started openbox;
    std::optional<vorl::test::VorlProcess> vorl;
};

TEST(RealWindow, TheOpenedPatchersWindowIsOnTheScreenAtItsSize)
{
    ShownPatcher shown("real-window");
    const std::string window = shown.open("p4.vorlpat");
    ASSERT_FALSE(window.empty()) << shown.output();
    const fs::path home = shown.home;
    const Geometry g = geometry_of(window);
    // The content is the patcher's 240 by 200; the toolkit draws a title bar of 26 and a resizable border
    // of 4 around it.
    EXPECT_EQ(g.width, 240 + 2 * 4);
    EXPECT_EQ(g.height, 200 + 26 + 2 * 4);

    const fs::path screen = home / "screen.png";
    const fs::path shot = home / "window.png";
    ASSERT_TRUE(run_tool({"import", "-window", "root", screen.string()}));
    ASSERT_TRUE(run_tool({"import", "-window", window, shot.string()}));
    std::string size;
    ASSERT_TRUE(run_tool({"identify", "-format", "%w %h", shot.string()}, &size));
    EXPECT_EQ(size, std::to_string(g.width) + " " + std::to_string(g.height));
    // The screen's picture shows that window where it lies.
    const fs::path crop = home / "crop.png";
    const std::string area = std::to_string(g.width) + "x" + std::to_string(g.height) + "+" + std::to_string(g.x) +
                             "+" + std::to_string(g.y);
    ASSERT_TRUE(run_tool({"convert", screen.string(), "-crop", area, "+repage", crop.string()}));
    EXPECT_TRUE(run_tool({"compare", "-metric", "AE", crop.string(), shot.string(), (home / "diff.png").string()}))
        << "the screen differs from the window in its area; the difference is in " << (home / "diff.png");

    shown.vorl->signal(SIGINT);
    EXPECT_EQ(shown.vorl->finish(), 0) << shown.output();
}

// The darkest grey (0 black, 1 white) in an area of the window's picture, as ImageMagick measures it.
double darkest(const std::string &window, const fs::path &shot, int x, int y, int width, int height)
{
    if (!run_tool({"import", "-window", window, shot.string()}))
        return -1;
    std::string text;
    const std::string area = std::to_string(width) + "x" + std::to_string(height) + "+" + std::to_string(x) + "+" +
                             std::to_string(y);
    run_tool({"convert", shot.string(), "-crop", area, "+repage", "-colorspace", "Gray", "-format", "%[fx:minima]",
              "info:"},
             &text);
    return text.empty() ? -1 : std::stod(text);
}

TEST(RealWindow, ACordDrawnWithThePointerShowsBetweenTheBoxes)
{
    // P4 without the cord from obj-3 to obj-4, unlocked.
    ShownPatcher shown("real-window-cord");
    const std::string window = shown.open("p4_open.vorlpat");
    ASSERT_FALSE(window.empty()) << shown.output();
    // Window pixels of a canvas point: inside the border of 4, below the title bar of 26 and the border.
    const auto wx = [](int x) { return 4 + x; };
    const auto wy = [](int y) { return 26 + 4 + y; };
    // Between obj-3 (bottom at 122) and obj-4 (top at 140), where the cord from the outlet at x 29.5 to the
    // inlet below it runs, clear of the grid's dots on the rows 120 and 135.
    const fs::path shot = shown.home / "window.png";
    EXPECT_GT(darkest(window, shot, wx(27), wy(125), 5, 9), 0.5) << "no cord before";

    const std::vector<std::pair<int, int>> path{{29, 121}, {30, 126}, {30, 132}, {29, 138}, {29, 141}};
    ASSERT_TRUE(run_tool({"xdotool", "mousemove", "--window", window, "--sync", std::to_string(wx(path[0].first)),
                          std::to_string(wy(path[0].second))}));
    ASSERT_TRUE(run_tool({"xdotool", "mousedown", "1"}));
    for (const auto &[x, y] : path)
        ASSERT_TRUE(run_tool({"xdotool", "mousemove", "--window", window, "--sync", std::to_string(wx(x)),
                              std::to_string(wy(y))}));
    ASSERT_TRUE(run_tool({"xdotool", "mouseup", "1"}));
    std::this_thread::sleep_for(std::chrono::milliseconds(600));
    EXPECT_LT(darkest(window, shot, wx(27), wy(125), 5, 9), 0.5) << "the cord shows; the picture is " << shot;
    // The edited patcher would ask to be saved at a quit: the process is killed as it goes out of scope.
}

// What a saved patcher is compared by: each box's id, text and patching rectangle, and each cord.
struct SavedBox {
    std::string id, text;
    std::vector<double> rect;
};

struct SavedPatcher {
    std::vector<SavedBox> boxes;
    std::vector<std::string> cords;
};

// Read from the document's text, in either spacing of the JSON writer; boxes sorted by id.
SavedPatcher read_saved(const fs::path &file)
{
    std::ifstream in(file);
    std::stringstream all;
    all << in.rdbuf();
    const std::string text = all.str();
    SavedPatcher read;
    const std::regex box_start(R"re("box"\s*:)re");
    const std::regex id(R"re("id"\s*:\s*"([^"]*)")re"), typed(R"re("text"\s*:\s*"([^"]*)")re");
    const std::regex rect(R"re("patching_rect"\s*:\s*\[([^\]]*)\])re");
    std::vector<size_t> starts;
    for (auto at = std::sregex_iterator(text.begin(), text.end(), box_start); at != std::sregex_iterator(); ++at)
        starts.push_back(static_cast<size_t>(at->position()));
    const size_t lines_at = text.find("\"lines\"");
    for (size_t i = 0; i < starts.size(); ++i) {
        const size_t end = i + 1 < starts.size() ? starts[i + 1] : lines_at;
        const std::string one = text.substr(starts[i], end - starts[i]);
        SavedBox box;
        std::smatch m;
        if (std::regex_search(one, m, id))
            box.id = m[1];
        if (std::regex_search(one, m, typed))
            box.text = m[1];
        if (std::regex_search(one, m, rect)) {
            std::string numbers = m[1];
            std::replace(numbers.begin(), numbers.end(), ',', ' ');
            std::istringstream values(numbers);
            for (double v; values >> v;)
                box.rect.push_back(v);
        }
        read.boxes.push_back(box);
    }
    std::sort(read.boxes.begin(), read.boxes.end(), [](const SavedBox &a, const SavedBox &b) { return a.id < b.id; });
    const std::regex cord(R"re("source"\s*:\s*\[\s*"([^"]*)"\s*,\s*(\d+)\s*\]\s*,\s*)re"
                          R"re("destination"\s*:\s*\[\s*"([^"]*)"\s*,\s*(\d+))re");
    for (auto at = std::sregex_iterator(text.begin(), text.end(), cord); at != std::sregex_iterator(); ++at)
        read.cords.push_back((*at)[1].str() + ":" + (*at)[2].str() + ">" + (*at)[3].str() + ":" + (*at)[4].str());
    std::sort(read.cords.begin(), read.cords.end());
    return read;
}

void expect_same_patcher(const SavedPatcher &saved, const SavedPatcher &expected)
{
    ASSERT_EQ(saved.boxes.size(), expected.boxes.size());
    for (size_t i = 0; i < saved.boxes.size(); ++i) {
        SCOPED_TRACE(expected.boxes[i].id);
        EXPECT_EQ(saved.boxes[i].id, expected.boxes[i].id);
        EXPECT_EQ(saved.boxes[i].text, expected.boxes[i].text);
        ASSERT_EQ(saved.boxes[i].rect.size(), 4u);
        for (size_t k = 0; k < 4; ++k)
            EXPECT_NEAR(saved.boxes[i].rect[k], expected.boxes[i].rect[k], 0.5) << "place " << k;
    }
    EXPECT_EQ(saved.cords, expected.cords);
}

// The first editing a user does, with the mouse and keys of the display: two boxes made by a double
// click and typing, a cord drawn from the outlet of one to the inlet of the other, the cord undone and
// undone with Ctrl+Z (saved with Ctrl+S: the boxes alone) and redone with Ctrl+Shift+Z (saved: as the
// golden document has it, rectangles within half a unit).
TEST(RealWindow, AFirstEditMadeWithMouseAndKeysIsSavedByCtrlS)
{
    ShownPatcher shown("real-window-first-edit");
    const fs::path file = shown.home / "x.vorlpat";
    fs::copy_file(fs::path(VORL_TEST_DATA_DIR) / "edit" / "empty_unlocked.vorlpat", file);
    const std::string window = shown.open_path(file);
    ASSERT_FALSE(window.empty()) << shown.output();
    const auto wx = [](int x) { return std::to_string(4 + x); };
    const auto wy = [](int y) { return std::to_string(26 + 4 + y); };
    const auto settle = [] { std::this_thread::sleep_for(std::chrono::milliseconds(400)); };
    const auto make_box = [&](int x, int y, const char *text) {
        ASSERT_TRUE(run_tool({"xdotool", "mousemove", "--window", window, "--sync", wx(x), wy(y), "click", "--repeat",
                              "2", "--delay", "80", "1"}));
        settle();
        ASSERT_TRUE(run_tool({"xdotool", "type", "--delay", "40", text}));
        ASSERT_TRUE(run_tool({"xdotool", "key", "Return"}));
        settle();
    };
    make_box(40, 40, "+ 1");
    make_box(40, 140, "print out");
    // From the outlet at the bottom left of "+ 1" (its bottom at 62.8) down to the inlet of "print out".
    ASSERT_TRUE(run_tool({"xdotool", "mousemove", "--window", window, "--sync", wx(46), wy(62)}));
    settle();
    ASSERT_TRUE(run_tool({"xdotool", "mousedown", "1"}));
    for (int y : {66, 80, 100, 120, 135, 141})
        ASSERT_TRUE(run_tool({"xdotool", "mousemove", "--window", window, "--sync", wx(46), wy(y)}));
    ASSERT_TRUE(run_tool({"xdotool", "mouseup", "1"}));
    settle();
    const auto keys = [&](const char *pressed) {
        ASSERT_TRUE(run_tool({"xdotool", "key", pressed}));
        settle();
    };
    // Saved after the undo: the boxes without the cord.
    keys("ctrl+z");
    keys("ctrl+s");
    for (int i = 0; i < 50 && read_saved(file).boxes.size() < 2; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_EQ(read_saved(file).boxes.size(), 2u);
    EXPECT_TRUE(read_saved(file).cords.empty()) << "the cord undone";
    keys("ctrl+shift+z");
    keys("ctrl+s");
    for (int i = 0; i < 50 && read_saved(file).cords.empty(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    expect_same_patcher(read_saved(file), read_saved(fs::path(VORL_TEST_DATA_DIR) / "golden" / "e6_first_edit.json"));
    // Saved, the patcher quits without asking.
    shown.vorl->signal(SIGINT);
    EXPECT_EQ(shown.vorl->finish(), 0) << shown.output();
}

}  // namespace
