// quit_signals.h: SIGTERM, SIGINT and SIGHUP as the system's request to quit. The three are blocked
// before any thread starts, so that no handler (the toolkit's own ends the loop at once) ever runs, and
// are read on the main thread from a signal descriptor that the toolkit's event loop watches.
#pragma once

#include <functional>

namespace vorl::app {

// Blocks the three signals in the calling thread and every thread it starts; first thing in main.
void block_quit_signals();

// While it lives, each of the three signals that arrives (or was already waiting) calls the function
// on the main thread, once per signal.
class QuitSignalReader {
public:
    explicit QuitSignalReader(std::function<void(int)> on_signal);
    ~QuitSignalReader();
    QuitSignalReader(const QuitSignalReader &) = delete;
    QuitSignalReader &operator=(const QuitSignalReader &) = delete;

    // Takes the signals waiting now, without waiting for the event loop to see them: a signal that came
    // while the application started is then served by the loop's first pass.
    void readPending();

private:
    int fd_ = -1;
    std::function<void(int)> on_signal_;
};

}  // namespace vorl::app
