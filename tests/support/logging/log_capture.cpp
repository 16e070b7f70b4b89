// log_capture.cpp: the in-memory log: a synchronous logger over a sink that keeps each message, made
// the default logger through the facade.

#include "support/logging/log_capture.h"

#include <mutex>

#include <spdlog/sinks/base_sink.h>

#include "logging/vorllog.h"
#include "logging/vorllog_handles.h"
#include "platform/folders.h"

namespace vorl::test {

// Collects log lines in memory through a spdlog sink that appends each message to a Lines object.
// The LogCapture and the sink share that object, so a sink that is still held somewhere keeps
// valid storage after the capture is gone. Readers copy the entries under the Lines mutex, which
// the sink also takes for each write.
struct LogCapture::Lines {
    mutable std::mutex mutex;
    std::vector<LogEntry> entries;
};

namespace {

class MemorySink final : public spdlog::sinks::base_sink<std::mutex> {
public:
    explicit MemorySink(std::shared_ptr<LogCapture::Lines> lines) : lines_(std::move(lines)) {}

protected:
    void sink_it_(const spdlog::details::log_msg &msg) override
    {
        std::lock_guard lock(lines_->mutex);
        // The payload only views text owned by the logging call, so it is copied before the call
        // returns.
        lines_->entries.push_back({static_cast<int>(msg.level), std::string(msg.payload.data(), msg.payload.size())});
    }
    void flush_() override {}

private:
    std::shared_ptr<LogCapture::Lines> lines_;
};

}  // namespace

LogCapture::LogCapture() : lines_(std::make_shared<Lines>())
{
    vorllog_shutdown();
    vorllog_init(platform::logs_folder().c_str(), 0, 0);
    auto *sink = new vorllogger_sink{std::make_shared<MemorySink>(lines_)};
    vorllogger *logger = vorllogger_new("vorl.test.capture", 1, &sink);
    // Trace is the lowest level, so the logger's own level filters out no message.
    vorllogger_setlevel(logger, VORLLOG_TRACE);
    vorllog_addlogger(logger);
    // The constructor gives up its own references only after the logger has been added.
    vorllogger_release(logger);
    vorllogger_sink_release(sink);
}

LogCapture::~LogCapture() { vorllog_shutdown(); }

std::vector<LogEntry> LogCapture::entries() const
{
    std::lock_guard lock(lines_->mutex);
    return lines_->entries;
}

std::vector<std::string> LogCapture::texts() const
{
    std::vector<std::string> texts;
    for (const LogEntry &entry : entries())
        texts.push_back(entry.text);
    return texts;
}

bool LogCapture::contains(const std::string &substring) const
{
    for (const LogEntry &entry : entries())
        if (entry.text.find(substring) != std::string::npos)
            return true;
    return false;
}

}  // namespace vorl::test
