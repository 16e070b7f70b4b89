// shown_program.cpp: driving and reading the display of the window tests with xdotool, xwininfo and
// ImageMagick.
#include "app/support/shown_program.h"

#include <cstdlib>
#include <regex>
#include <sstream>
#include <thread>

#include "support/graphics/tool_run.h"
#include "support/platform/slowdown.h"

namespace vorl::test {

namespace fs = std::filesystem;

// Window tests act and look through command-line tools started by run_tool, and what they learn
// comes back as text or image files. Windows travel as the id strings xdotool prints, with an
// empty string for no window. The program draws in its own process, so changes on screen are
// awaited by polling with wait_until. A ShownPatcher has to open its window before canvas() can
// learn where the canvas lies; the Canvas then turns canvas coordinates into window ones for mouse
// moves and pixel checks.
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
        // Converted before the key is looked at, so a line with an equals sign must carry a number
        // that fits an int; stoi throws otherwise.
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

std::string name_of(const std::string &window)
{
    std::string name;
    run_tool({"xdotool", "getwindowname", window}, &name);
    // The tool ends the name with a newline, which would defeat the whole-name match in
    // window_named.
    if (!name.empty() && name.back() == '\n')
        name.pop_back();
    return name;
}

std::string window_named(const std::string &pattern, std::chrono::seconds patience)
{
    const std::regex whole(pattern);
    std::string found;
    // Each poll searches afresh, since a window may appear or change its name meanwhile. The
    // pattern must cover the whole name: "Untitled" does not match "Untitled 2".
    wait_until(
        [&] {
            std::string ids;
            run_tool({"xdotool", "search", "--onlyvisible", "--class", "vorl"}, &ids);
            std::istringstream lines(ids);
            for (std::string id; std::getline(lines, id);)
                if (!id.empty() && std::regex_match(name_of(id), whole)) {
                    found = id;
                    return true;
                }
            return false;
        },
        patience);
    return found;
}

// Looks once, without waiting, and takes the first visible window with another id.
std::string other_window(const std::string &window)
{
    std::string listed;
    run_tool({"xdotool", "search", "--onlyvisible", "--class", "vorl"}, &listed);
    std::istringstream lines(listed);
    for (std::string id; std::getline(lines, id);)
        if (!id.empty() && id != window)
            return id;
    return "";
}

bool wait_until(const std::function<bool()> &condition, std::chrono::seconds patience)
{
    const auto deadline = std::chrono::steady_clock::now() + scaled(patience);
    for (;;) {
        // Tested before the deadline, so the condition runs at least once, and once more after the
        // last sleep.
        if (condition())
            return true;
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
}

bool picture_of(const std::string &window, int x, int y, int width, int height, const fs::path &file)
{
    const fs::path whole = file.string() + ".whole.png";
    // ImageMagick's geometry form: 60 by 22 at (20, 80) becomes "60x22+20+80".
    const std::string area =
        std::to_string(width) + "x" + std::to_string(height) + "+" + std::to_string(x) + "+" + std::to_string(y);
    // Without +repage the cropped picture would keep its offset in the window as page data.
    return run_tool({"import", "-window", window, whole.string()}) &&
           run_tool({"convert", whole.string(), "-crop", area, "+repage", file.string()});
}

bool same_pictures(const fs::path &a, const fs::path &b, const fs::path &difference)
{
    std::string count;
    // compare writes the count of differing pixels to its error output, which the tool runner drops;
    // convert prints it instead.
    run_tool({"convert", a.string(), b.string(), "-fuzz", "8%", "-compose", "difference", "-composite",
              "-threshold", "0", "-format", "%[fx:mean*w*h]", "info:"},
             &count);
    // Only leaves a picture of the differences; its exit status is ignored because compare also
    // fails when pictures merely differ.
    run_tool({"compare", "-fuzz", "8%", a.string(), b.string(), difference.string()});
    // Thresholded pixels are 0 or 1, so mean times area counts them: a mean of 0.003 over 100 by
    // 50 gives 15, which passes. No output counts as different.
    return !count.empty() && std::stod(count) <= 20;
}

double darkest(const std::string &window, const fs::path &shot, int x, int y, int width, int height)
{
    // -1 means no measurement; real values run from 0 for black to 1 for white.
    if (!picture_of(window, x, y, width, height, shot))
        return -1;
    std::string text;
    run_tool({"convert", shot.string(), "-colorspace", "Gray", "-format", "%[fx:minima]", "info:"}, &text);
    return text.empty() ? -1 : std::stod(text);
}

bool milestone_picture(const fs::path &file)
{
    if (!run_tool({"import", "-window", "root", file.string()}))
        return false;
    if (const char *copy = std::getenv("VORL_MILESTONE_PICTURE"))
        fs::copy_file(file, copy, fs::copy_options::overwrite_existing);
    return true;
}

// Returns the words unrun, so a caller can append a click to the same xdotool call.
std::vector<std::string> Canvas::move_to(int canvas_x, int canvas_y) const
{
    return {"xdotool", "mousemove", "--window", window, "--sync", std::to_string(x(canvas_x)), std::to_string(y(canvas_y))};
}

double Canvas::darkest(const fs::path &shot, int canvas_x, int canvas_y, int width, int height) const
{
    return vorl::test::darkest(window, shot, x(canvas_x), y(canvas_y), width, height);
}

bool type_new_box(const Canvas &canvas, const fs::path &shot, int x, int y, const char *text)
{
    const auto dark_at = [&](int left, int top, int width, int height) {
        const double grey = canvas.darkest(shot, left, top, width, height);
        // A failed shot gives -1, which must not pass for dark.
        return grey >= 0 && grey < 0.5;
    };
    bool editing = false;
    for (int attempt = 0; attempt < 3 && !editing; ++attempt) {
        std::vector<std::string> words = canvas.move_to(x, y);
        words.insert(words.end(), {"click", "--repeat", "2", "--delay", "80", "1"});
        run_tool(words);
        editing = wait_until([&] { return dark_at(x, y, 60, 22); }, std::chrono::seconds(5));
    }
    // Typing starts only once the box shows. The second look skips the left 6 and top 4 pixels, so
    // darkness there is not taken for text.
    return editing && run_tool({"xdotool", "type", "--delay", "40", text}) &&
           wait_until([&] { return dark_at(x + 6, y + 4, 30, 14); });
}

// openbox is built from home, so home must be declared before it in the class.
ShownPatcher::ShownPatcher(const std::string &name) : home(fresh_home(name)), openbox(home) {}

std::string ShownPatcher::open(const char *file) { return open_path(fs::path(VORL_TEST_DATA_DIR) / "views" / file); }

std::string ShownPatcher::open_path(const fs::path &patcher)
{
    if (!openbox.ready())
        return "";
    vorl.emplace(home, std::vector<std::string>{"--log", patcher.string()}, false, "vorl_window_host");
    // The toolkit names the window's class after the program.
    std::string found;
    // With --sync the search waits until a window shows; timeout ends it after 30 seconds.
    if (!run_tool({"timeout", "30", "xdotool", "search", "--sync", "--onlyvisible", "--class", "vorl"}, &found))
        return "";
    return found.substr(0, found.find('\n'));
}

Canvas ShownPatcher::canvas(const std::string &window)
{
    Canvas canvas{window, {}};
    // The closing space keeps window 12 from matching a line about window 123.
    const std::string said = "window host: canvas " + window + " ";
    if (!vorl || !vorl->wait_for(said))
        return canvas;
    // The host says each new place as it sees it: the last one said stands once a moment passes quietly.
    vorl->read_for(std::chrono::milliseconds(300));
    // After "canvas 42 " the text "0 30 640 480" reads as x 0, y 30, width 640, height 480.
    const std::string &output = vorl->output();
    std::istringstream(output.substr(output.rfind(said) + said.size())) >> canvas.area.x >> canvas.area.y >>
        canvas.area.width >> canvas.area.height;
    return canvas;
}

std::string ShownPatcher::open_empty_unlocked()
{
    // Edits go to a copy, sparing the shared data file. copy_file throws if the copy already
    // exists.
    fs::copy_file(fs::path(VORL_TEST_DATA_DIR) / "edit" / "empty_unlocked.vorlpat", edited());
    return open_path(edited());
}

}  // namespace vorl::test
