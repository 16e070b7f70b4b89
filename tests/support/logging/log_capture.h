// log_capture.h: while a LogCapture is alive, every line written to the default logger (through
// vorllogger_log, and so cpost and the console's copies) is kept in memory with its level, at once and
// on the writing thread. It replaces whatever logging was set up and shuts logging down at its end.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace vorl::test {

struct LogEntry {
    int level;
    std::string text;

    bool operator==(const LogEntry &) const = default;
};

class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture &) = delete;
    LogCapture &operator=(const LogCapture &) = delete;

    std::vector<LogEntry> entries() const;
    std::vector<std::string> texts() const;
    bool contains(const std::string &substring) const;

    struct Lines;

private:
    std::shared_ptr<Lines> lines_;
};

}  // namespace vorl::test
