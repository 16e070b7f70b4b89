// What a new user meets first, with the vorl executable on a display under openbox: Ctrl+Q answered
// "Don't Save" ends the program at once (and the next start shows its window, which it would not hand
// to a program still running), the window of a patcher named on the command line has the menu bar a
// new patcher's window has, a start whose document fails shows the console with the reason, inside the
// screen, a first save of an untitled patcher names its window after the file and an edit marks the
// title the window draws, File > Save As and File > Open start in the front patcher's folder, the
// example's object boxes show their style's fill and bars with their text readable on them, and the
// abstraction example's inlet and outlet boxes show their triangles and letters on the patcher's fill.
#include <gtest/gtest.h>

#include <signal.h>

#include <array>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "app/support/shown_program.h"
#include "support/graphics/display_environment.h"
#include "support/graphics/tool_run.h"

namespace {

namespace fs = std::filesystem;
using namespace vorl::test;

// A box made at a canvas point with the text typed into it, then entered with a click on empty canvas.
void make_box(const Canvas &canvas, const fs::path &shot, int x, int y, const char *text)
{
    ASSERT_TRUE(canvas.known()) << "the program says where the canvas lies";
    ASSERT_TRUE(type_new_box(canvas, shot, x, y, text)) << text;
    std::vector<std::string> click = canvas.move_to(200, 200);
    click.insert(click.end(), {"click", "1"});
    ASSERT_TRUE(run_tool(click));
}

// The shortcut typed at the window until what it opens shows: a loaded display may lose a key pressed
// as the window is being activated.
std::string press_until_shown(const std::string &window, const char *key, const std::function<std::string()> &shown)
{
    std::string found;
    for (int attempt = 0; attempt < 3 && found.empty(); ++attempt) {
        run_tool({"xdotool", "windowactivate", "--sync", window});
        run_tool({"xdotool", "key", key});
        wait_until([&] { return !(found = shown()).empty(); }, std::chrono::seconds(5));
    }
    return found;
}

// The toolkit's file chooser (720 by 480), once it shows, else "".
std::string chooser_window()
{
    std::string ids;
    run_tool({"xdotool", "search", "--onlyvisible", "--class", "vorl"}, &ids);
    std::istringstream lines(ids);
    for (std::string id; std::getline(lines, id);)
        if (const Geometry g = geometry_of(id); g.width == 720 && g.height == 480)
            return id;
    return "";
}

bool named(const std::string &window, const std::string &name)
{
    return wait_until([&] { return name_of(window) == name; });
}

// The name typed into the file chooser's file field (at that x: Save As has its file types beside the
// browser) and confirmed with its button.
void choose_in_chooser(const std::string &chooser, int field_x, const std::string &name)
{
    ASSERT_FALSE(chooser.empty()) << "the chooser shows";
    ASSERT_TRUE(run_tool({"xdotool", "mousemove", "--window", chooser, "--sync", std::to_string(field_x), "418",
                          "click", "1"}));
    ASSERT_TRUE(run_tool({"xdotool", "key", "ctrl+a"}));
    ASSERT_TRUE(run_tool({"xdotool", "type", "--delay", "10", name}));
    ASSERT_TRUE(run_tool({"xdotool", "mousemove", "--window", chooser, "--sync", "665", "456", "click", "1"}));
}

constexpr int kSaveField = 265;
constexpr int kOpenField = 380;

TEST(FirstMeeting, QuitAnsweredDontSaveEndsTheProgramAtOnceAndTheNextStartShowsItsWindow)
{
    ShownPatcher shown("first-quit-dont-save");
    const std::string window = shown.open_empty_unlocked();
    ASSERT_FALSE(window.empty()) << shown.output();
    make_box(shown.canvas(window), shown.home / "area.png", 40, 40, "+ 1");
    ASSERT_TRUE(named(window, "*x (unlocked)")) << name_of(window);
    const std::string question = press_until_shown(window, "ctrl+q", [] {
        return window_named("Save changes to x\\.vorlpat before closing\\?", std::chrono::seconds(0));
    });
    ASSERT_FALSE(question.empty()) << shown.output();
    // "Don't Save", the third of the question's buttons, clicked once the question shows it (and again
    // should a loaded display lose the click) until the question goes.
    const fs::path button = shown.home / "button.png";
    bool answered = false;
    for (int attempt = 0; attempt < 3 && !answered; ++attempt) {
        wait_until([&] {
            const double grey = darkest(question, button, 210, 75, 90, 20);
            return grey >= 0 && grey < 0.5;
        });
        run_tool({"xdotool", "mousemove", "--window", question, "--sync", "254", "85", "click", "1"});
        answered = wait_until([&] { return name_of(question).empty(); }, std::chrono::seconds(5));
    }
    const auto asked = std::chrono::steady_clock::now();
    ASSERT_TRUE(answered) << "the question answered";
    EXPECT_EQ(shown.vorl->finish(), 0) << shown.output();
    EXPECT_LT(std::chrono::steady_clock::now() - asked, std::chrono::seconds(2));

    VorlProcess next(shown.home, {"--log", shown.edited().string()}, false);
    EXPECT_FALSE(window_named("x \\(unlocked\\)").empty()) << next.output();
    next.signal(SIGTERM);
    EXPECT_EQ(next.finish(), 0) << next.output();
}

TEST(FirstMeeting, ThePatcherNamedOnTheCommandLineHasTheMenuBarOfANewPatchersWindow)
{
    ShownPatcher shown("first-menu-bar");
    const std::string opened = shown.open_path(example_patcher());
    ASSERT_FALSE(opened.empty()) << shown.output();
    const std::string made = press_until_shown(
        opened, "ctrl+n", [] { return window_named("Untitled1 \\(unlocked\\)", std::chrono::seconds(0)); });
    ASSERT_FALSE(made.empty()) << shown.output();
    // The menu names of the two bars, each taken while its window is the active one, the same width.
    const auto bar = [&](const std::string &window, const char *file) {
        run_tool({"xdotool", "windowactivate", "--sync", window});
        const fs::path picture = shown.home / file;
        wait_until([&] {
            const fs::path first = shown.home / "first.png";
            return picture_of(window, kBorder, kBorder + kTitleBar, 560, kMenuBar, first) &&
                   picture_of(window, kBorder, kBorder + kTitleBar, 560, kMenuBar, picture) &&
                   same_pictures(first, picture, shown.home / "settle-diff.png");
        });
        return picture;
    };
    const fs::path of_opened = bar(opened, "opened-bar.png");
    const fs::path of_made = bar(made, "made-bar.png");
    EXPECT_TRUE(same_pictures(of_opened, of_made, shown.home / "bar-diff.png"))
        << "the bars differ; see " << shown.home;
    // The bar holds its menu names in dark text.
    const double grey = darkest(opened, shown.home / "names.png", kBorder, kBorder + kTitleBar, 560, kMenuBar);
    EXPECT_GE(grey, 0.0);
    EXPECT_LT(grey, 0.3) << "the bar shows menu names";
}

// The colour of one pixel of a picture, as red, green and blue from 0 to 255 (all -1 when unread).
std::array<int, 3> colour_at(const fs::path &picture, int x, int y)
{
    const std::string at = "p{" + std::to_string(x) + "," + std::to_string(y) + "}";
    std::string text;
    run_tool({"convert", picture.string(), "-format",
              "%[fx:round(255*" + at + ".r)] %[fx:round(255*" + at + ".g)] %[fx:round(255*" + at + ".b)]", "info:"},
             &text);
    std::array<int, 3> rgb{-1, -1, -1};
    std::istringstream(text) >> rgb[0] >> rgb[1] >> rgb[2];
    return rgb;
}

bool near_colour(const std::array<int, 3> &seen, const std::array<int, 3> &wanted)
{
    for (size_t i = 0; i < 3; ++i)
        if (std::abs(seen[i] - wanted[i]) > 6)
            return false;
    return true;
}

TEST(FirstMeeting, HelloPaintsEveryObjectBoxWithItsStylesFillAndBarsAndReadableText)
{
    ShownPatcher shown("first-hello-look");
    const std::string opened = shown.open_path(example_patcher());
    ASSERT_FALSE(opened.empty()) << shown.output();
    // The global style's object background, its accent colour (the bars) and its light text colour.
    const std::array<int, 3> fill{74, 79, 77}, bars{125, 127, 132};
    const struct {
        const char *text;
        int x, y;
    } boxes[] = {{"loadbang", 20, 20}, {"print hello", 20, 140}, {"s greeting", 160, 80},
                 {"r greeting", 300, 20}, {"print greeting", 300, 140}};
    const fs::path picture = shown.home / "hello.png";
    const Canvas canvas = shown.canvas(opened);
    ASSERT_TRUE(canvas.known()) << shown.output();
    // Once the window has painted its boxes.
    ASSERT_TRUE(wait_until([&] {
        return picture_of(opened, 0, 0, 640, 400, picture) && near_colour(colour_at(picture, canvas.x(98), canvas.y(31)), fill);
    })) << "see " << picture;
    for (const auto &b : boxes) {
        SCOPED_TRACE(b.text);
        const int left = canvas.x(b.x), top = canvas.y(b.y);
        // Box pixels clear of the text (at the left) and of the inlets and outlets (at the left edge).
        EXPECT_TRUE(near_colour(colour_at(picture, left + 78, top + 11), fill)) << "the fill";
        EXPECT_TRUE(near_colour(colour_at(picture, left + 40, top + 1), bars)) << "the top bar";
        EXPECT_TRUE(near_colour(colour_at(picture, left + 40, top + 20), bars)) << "the bottom bar";
        // Readable: the text is drawn in light pixels on the dark fill.
        std::string lightest;
        const fs::path text = shown.home / (std::string(b.text) + ".png");
        ASSERT_TRUE(picture_of(opened, left + 4, top + 4, 60, 14, text));
        run_tool({"convert", text.string(), "-colorspace", "Gray", "-format", "%[fx:maxima]", "info:"}, &lightest);
        ASSERT_FALSE(lightest.empty());
        EXPECT_GT(std::stod(lightest), 0.75) << "see " << picture;
    }
}

TEST(FirstMeeting, AddTenShowsItsInletAndOutletBoxesWithTheirTrianglesAndLetters)
{
    ShownPatcher shown("first-add-ten-look");
    const std::string opened = shown.open_path(fs::path(VORL_TEST_DATA_DIR) / "../../examples/add_ten.vorlpat");
    ASSERT_FALSE(opened.empty()) << shown.output();
    // The global style's object background and object colour (the triangles).
    const std::array<int, 3> fill{74, 79, 77}, triangle{205, 229, 232};
    // Each box is 30 square; the triangle points down from 0.6 to 0.9 of the height in an inlet, from 0.1
    // to 0.4 in an outlet, and the letter sits in the other half. The cords and the boxes' own inlet or
    // outlet lie at their left edges, clear of the points looked at.
    const struct {
        const char *what;
        int y, triangle_y, fill_y, letter_y;
    } boxes[] = {{"inlet", 40, 21, 25, 2}, {"outlet", 140, 6, 4, 14}};
    const fs::path picture = shown.home / "add_ten.png";
    const Canvas canvas = shown.canvas(opened);
    ASSERT_TRUE(canvas.known()) << shown.output();
    const int left = canvas.x(20);
    ASSERT_TRUE(wait_until([&] {
        return picture_of(opened, 0, 0, 640, 400, picture) &&
               near_colour(colour_at(picture, left + 15, canvas.y(40 + 21)), triangle);
    })) << "see " << picture;
    for (const auto &b : boxes) {
        SCOPED_TRACE(b.what);
        const int top = canvas.y(b.y);
        EXPECT_TRUE(near_colour(colour_at(picture, left + 15, top + b.triangle_y), triangle)) << "the triangle";
        EXPECT_TRUE(near_colour(colour_at(picture, left + 27, top + b.fill_y), fill)) << "the fill";
        // "i" or "o" (the abstraction opened alone has no holding box) in light pixels on the fill (grey
        // 0.3); the i's one-pixel stroke, smoothed across two columns, shows lighter than 0.6.
        std::string lightest;
        const fs::path letter = shown.home / (std::string(b.what) + ".png");
        ASSERT_TRUE(picture_of(opened, left + 6, top + b.letter_y, 18, 13, letter));
        run_tool({"convert", letter.string(), "-colorspace", "Gray", "-format", "%[fx:maxima]", "info:"}, &lightest);
        ASSERT_FALSE(lightest.empty());
        EXPECT_GT(std::stod(lightest), 0.6) << "see " << picture;
    }
}

TEST(FirstMeeting, AStartWhoseDocumentFailsShowsTheConsoleWithTheReasonInsideTheScreen)
{
    ShownPatcher shown("first-failing-start");
    ASSERT_TRUE(shown.openbox.ready());
    const fs::path truncated = shown.home / "truncated.vorlpat";
    {
        std::ifstream whole(example_patcher());
        std::string text((std::istreambuf_iterator<char>(whole)), std::istreambuf_iterator<char>());
        std::ofstream(truncated) << text.substr(0, 100);
    }
    const fs::path folder = shown.home / "a folder";
    fs::create_directories(folder);
    const struct {
        fs::path document;
        std::string reason;
    } cases[] = {
        {truncated, "the file ends unfinished at byte 100"},
        {folder, "Vorl: unable to open " + folder.string()},
        {shown.home / "missing.vorlpat", "Vorl: unable to open " + (shown.home / "missing.vorlpat").string()},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.document.string());
        VorlProcess vorl(shown.home, {"--log", c.document.string()}, false);
        const std::string console = window_named("Vorl Console");
        ASSERT_FALSE(console.empty()) << vorl.output();
        EXPECT_TRUE(vorl.wait_for(c.reason)) << vorl.output();
        // The screen is 1280 by 800, all of it the user's area under openbox without panels; the
        // console's saved place (730, 100, 575 wide) would reach past its right edge.
        const Geometry g = geometry_of(console);
        EXPECT_GE(g.x, 0);
        EXPECT_GE(g.y, 0);
        EXPECT_LE(g.x + g.width, 1280);
        EXPECT_LE(g.y + g.height, 800);
        vorl.signal(SIGTERM);
        EXPECT_EQ(vorl.finish(), 0) << vorl.output();
    }
}

TEST(FirstMeeting, AFirstSaveNamesTheWindowAfterTheFileAndTheDialogsStartInThePatchersFolder)
{
    ShownPatcher shown("first-save");
    const fs::path folder = shown.home / "work";
    fs::create_directories(folder);
    fs::copy_file(fs::path(VORL_TEST_DATA_DIR) / "edit" / "empty_unlocked.vorlpat", folder / "x.vorlpat");
    fs::copy_file(fs::path(VORL_TEST_DATA_DIR) / "edit" / "empty_unlocked.vorlpat", folder / "other.vorlpat");
    const std::string opened = shown.open_path(folder / "x.vorlpat");
    ASSERT_FALSE(opened.empty()) << shown.output();

    // Ctrl+N, an edit, Ctrl+S: the title drawn changes with the edited mark, the window takes the name.
    const std::string made = press_until_shown(
        opened, "ctrl+n", [] { return window_named("Untitled1 \\(unlocked\\)", std::chrono::seconds(0)); });
    ASSERT_FALSE(made.empty()) << shown.output();
    const Geometry g = geometry_of(made);
    const auto title_bar = [&](const char *file) {
        const fs::path picture = shown.home / file;
        picture_of(made, kBorder, kBorder, g.width - 2 * kBorder - 80, kTitleBar, picture);
        return picture;
    };
    const fs::path clean = title_bar("clean-title.png");
    make_box(shown.canvas(made), shown.home / "area.png", 40, 40, "+ 1");
    ASSERT_TRUE(named(made, "*Untitled1 (unlocked)")) << name_of(made);
    const fs::path edited = title_bar("edited-title.png");
    EXPECT_FALSE(same_pictures(clean, edited, shown.home / "title-diff.png")) << "the drawn title shows the edit";
    // An untitled patcher's dialog starts in the folder it remembers (none yet: the user's own): the
    // whole path is typed.
    choose_in_chooser(press_until_shown(made, "ctrl+s", chooser_window), kSaveField,
                      (shown.home / "mine.vorlpat").string());
    EXPECT_TRUE(named(made, "mine (unlocked)")) << name_of(made);
    EXPECT_TRUE(wait_until([&] { return fs::exists(shown.home / "mine.vorlpat"); }));

    // From x's window, in the folder "work": Save As offers that folder, and so does Open.
    choose_in_chooser(press_until_shown(opened, "ctrl+shift+s", chooser_window), kSaveField, "copy");
    EXPECT_TRUE(wait_until([&] { return fs::exists(folder / "copy.vorlpat"); })) << "saved beside x.vorlpat";
    // The chooser of Save As gone first, so that the one found is Open's.
    ASSERT_TRUE(wait_until([] { return chooser_window().empty(); }));
    choose_in_chooser(press_until_shown(opened, "ctrl+o", chooser_window), kOpenField, "other.vorlpat");
    EXPECT_FALSE(window_named("other( \\(unlocked\\))?").empty()) << "opened from the folder of x";
    shown.vorl->signal(SIGTERM);
    EXPECT_EQ(shown.vorl->finish(), 0) << shown.output();
}

}  // namespace
