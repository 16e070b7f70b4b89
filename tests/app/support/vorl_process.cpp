// vorl_process.cpp: spawning the vorl executable with an argument vector and an environment of its own,
// and reading what it writes.
#include "app/support/vorl_process.h"

#include <cerrno>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <unistd.h>

#include <array>
#include <string_view>

#include "support/platform/child_process.h"
#include "support/platform/process_test_path.h"

namespace vorl::test {

namespace {

namespace fs = std::filesystem;

}  // namespace

VorlProcess::VorlProcess(const fs::path &home, const std::vector<std::string> &arguments, bool quit_at_once,
                         const char *program_name, const fs::path &working_folder)
    : runtime_(home), name_(program_name)
{
    int fds[2];
    if (pipe(fds) != 0)
        return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
    posix_spawn_file_actions_adddup2(&actions, fds[1], 2);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    posix_spawn_file_actions_addclose(&actions, fds[1]);
    if (!working_folder.empty())
        posix_spawn_file_actions_addchdir_np(&actions, working_folder.c_str());
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t mask;
    sigemptyset(&mask);
    if (quit_at_once)
        sigaddset(&mask, SIGTERM);
    posix_spawnattr_setsigmask(&attributes, &mask);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK);
    const std::string program = std::string(VORL_BINARY_DIR) + "/bin/" + program_name;
    std::vector<std::string> words{program};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<std::string> environment;
    for (char **entry = environ; *entry; ++entry) {
        const std::string_view text(*entry);
        if (!text.starts_with("VORL_LOGGING=") && !text.starts_with("XDG_STATE_HOME=") &&
            !text.starts_with("XDG_CONFIG_HOME=") && !text.starts_with("XDG_DOCUMENTS_DIR=") &&
            !text.starts_with("XDG_RUNTIME_DIR=") && !text.starts_with("XDG_DATA_HOME="))
            environment.emplace_back(text);
    }
    // The data folder holds the file database, whose writer is the one process holding its lock: a
    // folder shared by the test programs' runs would leave every other run beside it without an update.
    environment.push_back("XDG_DATA_HOME=" + (home / "data").string());
    environment.push_back("XDG_STATE_HOME=" + (home / "state").string());
    environment.push_back("XDG_CONFIG_HOME=" + (home / "config").string());
    environment.push_back("XDG_DOCUMENTS_DIR=" + (home / "documents").string());
    environment.push_back("XDG_RUNTIME_DIR=" + runtime_.path().string());
    std::vector<char *> argv = pointers(words);
    std::vector<char *> envp = pointers(environment);
    if (posix_spawn(&pid_, program.c_str(), &actions, &attributes, argv.data(), envp.data()) != 0)
        pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    close(fds[1]);
    out_ = fds[0];
    if (pid_ > 0 && quit_at_once)
        kill(pid_, SIGTERM);
}

VorlProcess::~VorlProcess()
{
    // A process the test left running is asked to quit first, so that it takes down its windows and with
    // them the shared memory of their images: a killed one leaves its segments behind, and once they fill
    // the system's limit every later window test fails. One that does not quit soon is killed.
    if (pid_ > 0) {
        kill(pid_, SIGTERM);
        if (!wait_for_child(pid_, std::chrono::steady_clock::now() + std::chrono::seconds(10)))
            end_child(pid_, name_, SIGKILL);
    }
    if (out_ >= 0)
        close(out_);
}

namespace {

constexpr std::chrono::minutes kPatience{3};

}  // namespace

bool VorlProcess::wait_for(const std::string &text)
{
    const auto deadline = std::chrono::steady_clock::now() + kPatience;
    while (output_.find(text) == std::string::npos)
        if (!read_some(deadline))
            return false;
    return true;
}

void VorlProcess::read_for(std::chrono::milliseconds span)
{
    const auto deadline = std::chrono::steady_clock::now() + span;
    while (read_some(deadline)) {
    }
}

void VorlProcess::signal(int number) { kill(pid_, number); }

int VorlProcess::finish()
{
    if (pid_ <= 0)
        return -1;
    const int status = read_until_end(pid_, out_, output_, name_, kPatience);
    pid_ = -1;
    return status;
}

bool VorlProcess::read_some(std::chrono::steady_clock::time_point deadline)
{
    if (out_ < 0)
        return false;
    for (;;) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0)
            return false;
        pollfd ready{out_, POLLIN, 0};
        const int polled = poll(&ready, 1, static_cast<int>(left.count()));
        if (polled > 0)
            break;
        if (polled == 0 || errno != EINTR)
            return false;
    }
    std::array<char, 4096> buffer;
    const ssize_t n = read(out_, buffer.data(), buffer.size());
    if (n <= 0)
        return false;
    output_.append(buffer.data(), static_cast<size_t>(n));
    return true;
}

VorlRun run_vorl(const fs::path &home, const std::vector<std::string> &arguments, const char *program_name,
                 const fs::path &working_folder)
{
    VorlProcess process(home, arguments, true, program_name, working_folder);
    const int status = process.finish();
    return {process.output(), status};
}

fs::path fresh_home(const std::string &name)
{
    fs::path home = process_test_path("run-" + name);
    fs::remove_all(home);
    fs::create_directories(home);
    return home;
}

std::vector<std::string> lines_of(const std::string &text)
{
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
        lines.push_back(text.substr(start, end - start));
    return lines;
}

fs::path example_patcher()
{
    return fs::path(VORL_TEST_DATA_DIR).parent_path().parent_path() / "examples" / "hello.vorlpat";
}

}  // namespace vorl::test
