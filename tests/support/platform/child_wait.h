// child_wait.h: waiting for a child process with a deadline and reading what it writes until then, without
// a test framework: the tests' child-process helper (child_process.h) reports and kills on top of it, and
// the benchmarks wait for their peers through it too (bench/support/quiet_program.h). Header-only, so
// that the benchmarks take it as the tests do.
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace vorl::test {

// The child's wait status if it has ended (its resource use into `usage` when given); a child that is not
// ours (reaped elsewhere) counts as ended, with -1.
inline std::optional<int> reaped(pid_t pid, rusage *usage = nullptr)
{
    int status = 0;
    pid_t got;
    do
        got = wait4(pid, &status, WNOHANG, usage);
    while (got < 0 && errno == EINTR);
    if (got == pid)
        return status;
    if (got < 0)
        return -1;
    return std::nullopt;
}

// Waits for the child to end until the deadline: its wait status, or nothing while it still runs. The
// wait wakes as the child ends (a benchmark times its peers by it), through a descriptor of the process
// where the system gives one, else by looking again after short pauses.
inline std::optional<int> wait_for_child(pid_t pid, std::chrono::steady_clock::time_point deadline,
                                         rusage *usage = nullptr)
{
    using std::chrono::milliseconds;
    // The system's header declares no C linkage for the call: it is made directly.
    const int process = static_cast<int>(syscall(SYS_pidfd_open, pid, 0));
    std::optional<int> status;
    // Short pauses at first, since most children end at once when asked.
    for (milliseconds pause(1);; pause = std::min(pause * 2, milliseconds(20))) {
        if ((status = reaped(pid, usage)))
            break;
        const auto left = std::chrono::ceil<milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0)
            break;
        pollfd ended{process, POLLIN, 0};
        if (process < 0 || poll(&ended, 1, static_cast<int>(std::min<long>(left.count(), 1000))) < 0)
            std::this_thread::sleep_for(std::min(pause, left));
    }
    if (process >= 0)
        close(process);
    return status;
}

// Appends what is in the pipe now, without waiting: false once the pipe has ended or failed.
inline bool drain(int fd, std::string &text)
{
    std::array<char, 16384> buffer;
    for (;;) {
        const ssize_t n = read(fd, buffer.data(), buffer.size());
        if (n > 0)
            text.append(buffer.data(), static_cast<size_t>(n));
        else if (n < 0 && errno == EINTR)
            continue;
        else
            return n < 0 && errno == EAGAIN;
    }
}

// Reads what the child writes to the descriptor, appending it to the text, until the child has ended and
// what it left in the pipe has been read (a grandchild that keeps the pipe open does not hold the reader):
// its wait status, or nothing when the deadline came first and the child still runs.
inline std::optional<int> read_until_end_or(pid_t pid, int fd, std::string &text,
                                            std::chrono::steady_clock::time_point deadline)
{
    using std::chrono::milliseconds;
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
    bool open = true;
    for (;;) {
        // The child's end is looked for before the pipe is read, so that the last read finds all it wrote.
        const std::optional<int> status = reaped(pid);
        if (open)
            open = drain(fd, text);
        if (status)
            return status;
        // The pipe has ended: nothing is left to read but the child's end to wait for.
        if (!open)
            return wait_for_child(pid, deadline);
        const auto left = std::chrono::duration_cast<milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0)
            return std::nullopt;
        // Data in the open pipe wakes the reader at once; the child's end is looked for every 20 ms.
        const int pause = static_cast<int>(std::min<long>(left.count(), 20));
        pollfd ready{fd, POLLIN, 0};
        if (poll(&ready, 1, pause) < 0)
            std::this_thread::sleep_for(milliseconds(pause));
    }
}

// The words as a null-ended vector pointing into them, as posix_spawn takes arguments and environments.
inline std::vector<char *> pointers(std::vector<std::string> &words)
{
    std::vector<char *> vector;
    for (std::string &word : words)
        vector.push_back(word.data());
    vector.push_back(nullptr);
    return vector;
}

}  // namespace vorl::test
