// shown_program.h: the vorl executable showing a patcher on the test program's display under openbox,
// as a user meets it, and what the tests read off that display: windows found by name (waited for with
// a deadline), their geometry and names, pictures of parts of them and the darkest grey in one.
#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/support/vorl_process.h"
#include "support/graphics/window_manager.h"

namespace vorl::test {

// What the toolkit draws around a window's content: a border, its title bar and, below that, the
// application's menu bar. Where the canvas lies below them is the frame's to say: see Canvas.
inline constexpr int kBorder = 4;
inline constexpr int kTitleBar = 26;
inline constexpr int kMenuBar = 24;

struct Geometry {
    int x = 0, y = 0, width = 0, height = 0;
};

// A window's canvas, where the program showing it says it lies in the window's pixels (the window
// host's report; ShownPatcher::canvas): canvas points to window pixels.
struct Canvas {
    std::string window;
    Geometry area;
    bool known() const { return area.width > 0; }
    int x(int canvas_x) const { return area.x + canvas_x; }
    int y(int canvas_y) const { return area.y + canvas_y; }
    // xdotool's words moving the pointer to a canvas point of the window.
    std::vector<std::string> move_to(int canvas_x, int canvas_y) const;
    // The darkest grey in an area of the canvas (canvas points), as darkest() reads it.
    double darkest(const std::filesystem::path &shot, int canvas_x, int canvas_y, int width, int height) const;
};

// xdotool's geometry of a window (its frame on the screen).
Geometry geometry_of(const std::string &window);
// The window's name as the window manager shows it.
std::string name_of(const std::string &window);
// The first visible window of the program whose whole name matches the regular expression, once there
// is one: its id, or "" when none showed within the patience (grown as wait_until's).
std::string window_named(const std::string &pattern, std::chrono::seconds patience = std::chrono::seconds(20));
// The program's first visible window other than the given one (a browser slid out of it), or "".
std::string other_window(const std::string &window);
// Polls the condition every 100 ms until it holds: whether it did within the patience (the plain build's,
// grown by the build's slowdown: support/platform/slowdown.h).
bool wait_until(const std::function<bool()> &condition, std::chrono::seconds patience = std::chrono::seconds(10));
// A picture of an area of the window, in window pixels, written to the file.
bool picture_of(const std::string &window, int x, int y, int width, int height, const std::filesystem::path &file);
// Whether two pictures of the same size agree but for at most a few pixels differing by more than 8 %
// (antialiasing); the difference is kept in the third file for whoever looks into a failure.
bool same_pictures(const std::filesystem::path &a, const std::filesystem::path &b,
                   const std::filesystem::path &difference);
// The darkest grey (0 black, 1 white) in an area of the window; -1 when no picture could be taken.
double darkest(const std::string &window, const std::filesystem::path &shot, int x, int y, int width, int height);

// The whole screen's picture written to the file, and copied to the file VORL_MILESTONE_PICTURE names when
// that is set: whether it was taken.
bool milestone_picture(const std::filesystem::path &file);

// A box made at a canvas point of an unlocked patcher's window, with a double click (again, should a
// loaded display lose it, until the box's editor shows), and the text typed into it once its editor
// shows: whether its text shows. The editor is left open.
bool type_new_box(const Canvas &canvas, const std::filesystem::path &shot, int x, int y, const char *text);

// The program showing a patcher (of tests/data/views, or at a path) in its window under openbox, for a
// test's length; it is killed at the end unless the test ended it. The program is the window host
// (tests/app/host/window_host.cpp): the application as the executable runs it, which also says where
// each window's canvas lies.
struct ShownPatcher {
    explicit ShownPatcher(const std::string &name);
    // Starts the program on the file once openbox is up: the window's id, or "" when none showed.
    std::string open(const char *file);
    std::string open_path(const std::filesystem::path &patcher);
    // Starts the program on a copy of an empty unlocked patcher, edited() in the home folder.
    std::string open_empty_unlocked();
    std::filesystem::path edited() const { return home / "x.vorlpat"; }
    // Where the window's canvas lies now, once the program has said so (and has said nothing newer for a
    // moment); unknown (zero size) when it never did.
    Canvas canvas(const std::string &window);
    std::string output() const { return vorl ? vorl->output() : ""; }

    const std::filesystem::path home;
    // Ended after the program, which goes first.
    WindowManager openbox;
    std::optional<VorlProcess> vorl;
};

}  // namespace vorl::test
