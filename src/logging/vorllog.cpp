// vorllog.cpp: the plain-function wrapper over the logging library: its set-up and shut-down, sinks,
// loggers, the registry, the default logger and the formatted log call.
#include "logging/vorllog.h"

#include <algorithm>
#include <atomic>
#include <cstdarg>
#include <mutex>
#include <string>
#include <vector>

#include <spdlog/async.h>
#include <spdlog/async_logger.h>
#include <spdlog/pattern_formatter.h>
#include <spdlog/sinks/base_sink.h>
#include <spdlog/sinks/rotating_file_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include "logging/line_format.h"
#include "logging/vorllog_handles.h"

namespace {

using spdlog::sink_ptr;
using ConsoleSink = spdlog::sinks::stdout_color_sink_mt;

// A logger's sinks. Every logger of the facade writes to exactly one of these, which holds the real
// sinks behind its own lock, so that console sinks can come and go and levels change while other
// threads (or the library's worker) are writing.
//
// The set also decides when to flush. An entry at or above the flush level is flushed as soon as
// nothing else waits to be written behind it: a synchronous logger flushes every such entry, an
// asynchronous one's worker flushes once it has emptied its queue. Entries still in the queue are no
// safer than entries in the file's buffer, so the log on disk is as current as before whenever the worker
// rests, while a burst costs one write for the lot instead of one per line.
class SinkSet final : public spdlog::sinks::base_sink<std::mutex> {
public:
    SinkSet(std::vector<sink_ptr> members, spdlog::details::thread_pool *worker)
        : members_(std::move(members)), worker_(worker)
    {
    }

    void set_flush_level(spdlog::level::level_enum level) { flush_level_.store(level, std::memory_order_relaxed); }

    void set_member_level(spdlog::level::level_enum level)
    {
        std::lock_guard lock(mutex_);
        for (const sink_ptr &member : members_)
            member->set_level(level);
    }

    // Adds a console sink, formatted like the others, unless there is one; or removes every one.
    void set_console(bool on)
    {
        std::lock_guard lock(mutex_);
        const auto is_console = [](const sink_ptr &member) {
            return dynamic_cast<ConsoleSink *>(member.get()) != nullptr;
        };
        if (!on) {
            std::erase_if(members_, is_console);
        } else if (std::none_of(members_.begin(), members_.end(), is_console)) {
            auto console = std::make_shared<ConsoleSink>(spdlog::color_mode::automatic);
            console->set_formatter(formatter_->clone());
            members_.push_back(std::move(console));
        }
    }

protected:
    void sink_it_(const spdlog::details::log_msg &msg) override
    {
        for (const sink_ptr &member : members_)
            if (member->should_log(msg.level))
                member->log(msg);
        if (msg.level >= flush_level_.load(std::memory_order_relaxed) && !backlog())
            flush_();
    }

    void flush_() override
    {
        for (const sink_ptr &member : members_)
            member->flush();
    }

    void set_formatter_(std::unique_ptr<spdlog::formatter> formatter) override
    {
        formatter_ = std::move(formatter);
        for (const sink_ptr &member : members_)
            member->set_formatter(formatter_->clone());
    }

private:
    // Whether the worker has more entries queued behind the one being written.
    bool backlog() const { return worker_ && worker_->queue_size() > 0; }

    std::vector<sink_ptr> members_;
    // The asynchronous logger's worker, none for a synchronous logger. Not owned, not even for a moment:
    // an asynchronous logger's entries reach the set only on the worker's thread, while the pool (which
    // joins that thread before it ends) is alive. Were the worker to take a share of the pool while the
    // library's shut-down let go of its own, the worker would end the pool and join itself, and the
    // process would abort.
    spdlog::details::thread_pool *worker_;
    std::atomic<spdlog::level::level_enum> flush_level_{spdlog::level::off};
};

struct Setup {
    std::mutex mutex;
    std::string folder;  // ends in one "/"
};

Setup &setup()
{
    static Setup instance;
    return instance;
}

std::atomic<int> s_mode{0};  // 0 synchronous, 1 asynchronous and blocking, else asynchronous dropping the oldest
std::atomic<std::weak_ptr<spdlog::logger>> s_default_logger;

SinkSet *sink_set(const vorllogger *logger)
{
    const auto &sinks = logger->logger->sinks();
    return sinks.empty() ? nullptr : dynamic_cast<SinkSet *>(sinks.front().get());
}

spdlog::level::level_enum library_level(long level)
{
    return (level >= VORLLOG_DEBUG && level <= VORLLOG_OFF) ? static_cast<spdlog::level::level_enum>(level)
                                                             : spdlog::level::trace;
}

}  // namespace

void vorllog_init(const char *folder, int mode, int queuesize)
{
    std::string path = folder ? folder : "";
    while (!path.empty() && (path.back() == '/' || path.back() == '\\'))
        path.pop_back();
    {
        std::lock_guard lock(setup().mutex);
        setup().folder = path + "/";
    }
    s_mode.store(mode, std::memory_order_relaxed);
    if (mode != 0)
        spdlog::init_thread_pool(queuesize < 1 ? 8192 : static_cast<size_t>(queuesize), 1);
}

void vorllog_shutdown()
{
    s_default_logger.store({});
    // The loggers end here, after the library has stopped its worker, not on whichever thread lets go
    // of them last.
    std::vector<std::shared_ptr<spdlog::logger>> loggers;
    spdlog::apply_all([&loggers](std::shared_ptr<spdlog::logger> logger) { loggers.push_back(std::move(logger)); });
    spdlog::shutdown();
}

vorllogger_sink *vorllogger_sink_createfilesink(const char *filename, int maxsize, int maxfiles)
{
    auto *handle = new vorllogger_sink;
    std::string path;
    {
        std::lock_guard lock(setup().mutex);
        path = setup().folder + (filename ? filename : "");
    }
    try {
        handle->sink = std::make_shared<spdlog::sinks::rotating_file_sink_mt>(
            path, static_cast<size_t>(std::max(maxsize, 0)), static_cast<size_t>(std::max(maxfiles, 0)), true);
    } catch (const std::exception &) {
        // An unwritable log leaves the handle empty; the logger is made without it.
    }
    return handle;
}

void vorllogger_sink_release(vorllogger_sink *sink) { delete sink; }

vorllogger *vorllogger_new(const char *name, int sinkcount, vorllogger_sink **sinks)
{
    std::vector<sink_ptr> members;
    for (int i = 0; sinks && i < sinkcount; ++i)
        if (sinks[i] && sinks[i]->sink)
            members.push_back(sinks[i]->sink);
    try {
        const int mode = s_mode.load(std::memory_order_relaxed);
        auto set = std::make_shared<SinkSet>(std::move(members), mode == 0 ? nullptr : spdlog::thread_pool().get());
        std::shared_ptr<spdlog::logger> logger;
        if (mode == 0) {
            logger = std::make_shared<spdlog::logger>(name ? name : "", std::move(set));
        } else {
            const auto overflow = mode == 1 ? spdlog::async_overflow_policy::block
                                            : spdlog::async_overflow_policy::overrun_oldest;
            logger = std::make_shared<spdlog::async_logger>(name ? name : "", std::move(set), spdlog::thread_pool(),
                                                            overflow);
        }
        logger->set_level(spdlog::level::trace);
        return new vorllogger{std::move(logger)};
    } catch (const std::exception &) {
        return nullptr;
    }
}

void vorllogger_release(vorllogger *logger) { delete logger; }

void vorllogger_setlevel(vorllogger *logger, int level)
{
    if (SinkSet *set = logger ? sink_set(logger) : nullptr)
        set->set_member_level(library_level(level));
}

void vorllogger_setflushlevel(vorllogger *logger, int level)
{
    if (SinkSet *set = logger ? sink_set(logger) : nullptr)
        set->set_flush_level(library_level(level));
}

void vorllogger_setpattern(vorllogger *logger, const char *pattern)
{
    if (logger && pattern)
        logger->logger->set_pattern(pattern, spdlog::pattern_time_type::local);
}

void vorllogger_logtoconsole(vorllogger *logger, uint8_t flag)
{
    if (SinkSet *set = logger ? sink_set(logger) : nullptr)
        set->set_console(flag != 0);
}

void vorllog_addlogger(vorllogger *logger)
{
    if (!logger)
        return;
    try {
        spdlog::register_logger(logger->logger);
    } catch (const std::exception &) {
        return;  // the name is taken: the registry keeps the logger it has
    }
    if (s_default_logger.load().expired())
        s_default_logger.store(logger->logger);
}

vorllogger *vorllog_getlogger(const char *name)
{
    std::shared_ptr<spdlog::logger> logger = name ? spdlog::get(name) : nullptr;
    return logger ? new vorllogger{std::move(logger)} : nullptr;
}

void vorllogger_log(vorllogger *logger, long level, const char *fmt, ...)
{
    const std::shared_ptr<spdlog::logger> target = logger ? logger->logger : s_default_logger.load().lock();
    if (!target)
        return;
    char line[vorl::kLineBufferSize];
    va_list args;
    va_start(args, fmt);
    size_t length = vorl::format_line(line, fmt, args);
    va_end(args);
    if (length > 0 && line[length - 1] == '\n')
        --length;
    target->log(library_level(level), spdlog::string_view_t(line, length));
}
