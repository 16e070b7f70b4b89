// own_display.cpp: starting and stopping the test program's own Xvfb and the toolkit on it.
#include "support/graphics/own_display.h"

#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

#include "support/platform/child_process.h"

extern char **environ;

namespace vorl::test {

namespace {
constexpr std::chrono::seconds kXvfbEndGrace{3};
}  // namespace

int OwnDisplay::users_ = 0;
pid_t OwnDisplay::server_ = 0;
std::unique_ptr<juce::ScopedJuceInitialiser_GUI> OwnDisplay::toolkit_;

// A second server would take DISPLAY from the first after the toolkit had connected to one of them, and
// stopping either would then cut the toolkit off before its shut-down.
void OwnDisplay::SetUp()
{
    if (users_++ > 0)
        return;
    // A fresh process of a test (the program started again for one death test) shows its windows on
    // the display of the process that started it: it ends without its environments' tear-down, and a
    // server of its own would outlive it, holding the pipe on which its parent waits for its end.
    const char *inherited = std::getenv("DISPLAY");
    const bool fresh_child = !GTEST_FLAG_GET(internal_run_death_test).empty() && inherited && inherited[0];
    if (!fresh_child)
        start_display_server();
    // Without an application object the toolkit installs no X error handler, and Xlib's default
    // one ends the process on the first harmless error.
    juce::JUCEApplicationBase::createInstance = []() -> juce::JUCEApplicationBase * { return nullptr; };
    toolkit_ = std::make_unique<juce::ScopedJuceInitialiser_GUI>();
}

void OwnDisplay::TearDown()
{
    if (--users_ > 0)
        return;
    toolkit_.reset();
    if (server_ > 0) {
        // Xvfb has been seen to take SIGTERM and go on waiting in its loop for half a minute on a loaded
        // machine; it holds nothing a test looks at once its last client has gone, so one that has not
        // ended within seconds is killed without failing the test that used it.
        kill(server_, SIGTERM);
        if (!wait_for_child(server_, std::chrono::steady_clock::now() + kXvfbEndGrace))
            end_child(server_, "Xvfb", SIGKILL);
        server_ = 0;
    }
}

// Xvfb is given display numbers well above 0, from a start that differs between processes, until one
// is free; it writes the number into the pipe once it listens, and exits without a word when the
// display is taken. Display 0 stays clear: the toolkit falls back to it in processes that run
// without a display, which must never reach this server.
void OwnDisplay::start_display_server()
{
    const int first = 100 + static_cast<int>(getpid() % 800);
    for (int display = first; display < first + 50; ++display)
        if (try_display(display))
            return;
    FAIL() << "Xvfb found no free display";
}

namespace {

// The display number Xvfb writes once it listens, or "" when it ends, or stays silent for a tool's
// patience, without one.
std::string display_number(int fd)
{
    using namespace std::chrono;
    const auto deadline = steady_clock::now() + kToolPatience;
    std::string number;
    for (char c = 0; c != '\n';) {
        const auto left = duration_cast<milliseconds>(deadline - steady_clock::now()).count();
        pollfd ready{fd, POLLIN, 0};
        const int polled = left > 0 ? poll(&ready, 1, static_cast<int>(left)) : 0;
        if (polled < 0 && errno == EINTR)
            continue;
        if (polled <= 0 || read(fd, &c, 1) != 1)
            return "";
        if (c != '\n')
            number += c;
    }
    return number;
}

}  // namespace

bool OwnDisplay::try_display(int display)
{
    int fds[2];
    if (pipe(fds) != 0)
        return false;
    const std::string fd = std::to_string(fds[1]);
    // Without its OpenGL extension, which nothing here uses, the server is listening in a third of the
    // time (75 against 250 ms on a loaded machine), and every test that shows a window starts one.
    std::vector<std::string> args{"Xvfb", ":" + std::to_string(display), "-displayfd", fd, "-screen", "0",
                                  "1024x768x24", "-nolisten", "tcp", "-extension", "GLX"};
    // Further screens are smaller, so that each is told apart by its size.
    for (int screen = 1; screen < screens_; ++screen)
        args.insert(args.end(), {"-screen", std::to_string(screen), "800x600x24"});
    if (screens_ > 1)
        args.emplace_back("+xinerama");
    std::vector<char *> argv;
    for (std::string &a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    // The server gets no share of the test's output: a test program that dies would otherwise leave
    // the server holding the pipe its runner reads, and the runner would wait for it until its time-out.
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&quiet, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    const int spawned = posix_spawnp(&server_, "Xvfb", &quiet, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&quiet);
    close(fds[1]);
    const std::string number = spawned == 0 ? display_number(fds[0]) : "";
    close(fds[0]);
    if (spawned != 0) {
        server_ = 0;
        ADD_FAILURE() << "Xvfb could not be started";
        return true;
    }
    if (number.empty()) {
        const bool taken = wait_for_child(server_, std::chrono::steady_clock::now() + kEndPatience).has_value();
        if (!taken) {
            ADD_FAILURE() << "Xvfb neither listened nor ended";
            end_child(server_, "Xvfb");
        }
        server_ = 0;
        return !taken;
    }
    setenv("DISPLAY", (":" + number).c_str(), 1);
    return true;
}

}  // namespace vorl::test
