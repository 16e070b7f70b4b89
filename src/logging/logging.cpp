// logging.cpp: the application's log policy: level and console copy from the command line, the log
// file named after the executable in the user's log folder, rotated at every start.
#include <algorithm>
#include <array>
#include <atomic>
#include <filesystem>
#include <iterator>

#include "logging/vorllog.h"
#include "platform/folders.h"
#include "platform/process.h"
#include "vorl/core.h"

namespace {

struct LevelName {
    const char *name;
    int level;
};

constexpr std::array<LevelName, 7> kLevelNames{{{"trace", VORLLOG_TRACE},
                                                 {"debug", VORLLOG_DEBUG},
                                                 {"info", VORLLOG_INFO},
                                                 {"warn", VORLLOG_WARN},
                                                 {"error", VORLLOG_ERROR},
                                                 {"critical", VORLLOG_CRITICAL},
                                                 {"off", VORLLOG_OFF}}};

constexpr const char *kAppLoggerName = "vorl";
constexpr const char *kPattern = "[%Y-%m-%d %H:%M:%S.%f %l] [%t] %v";
constexpr int kMaxFileSize = 104857600;
constexpr int kRotatedFiles = 5;
// Lines waiting for the log's worker. The library builds every entry of its queue when the log starts
// (each some 400 bytes): at its default of 8192 that alone took a third of the application's start and
// 3 MiB. A full queue makes the poster wait for the worker; no line is lost.
constexpr int kQueueEntries = 1024;

std::atomic<int> s_level{VORLLOG_INFO};
std::atomic<bool> s_logtosystemconsole{false};
std::atomic<const char *> s_level_name{"info"};

// Runs an operation on the application logger when it exists.
template <class Operation>
void with_app_logger(Operation &&operation)
{
    if (vorllogger *logger = vorllog_getlogger(kAppLoggerName)) {
        operation(logger);
        vorllogger_release(logger);
    }
}

}  // namespace

namespace vorl {

LogOptions logging_options_from_arguments(const std::vector<std::string> &arguments)
{
    LogOptions options;
    const auto log = std::find(arguments.begin(), arguments.end(), "--log");
    if (log == arguments.end())
        return options;
    options.level = VORLLOG_TRACE;
    options.logtosystemconsole = true;
    if (std::next(log) != arguments.end())
        for (const LevelName &entry : kLevelNames)
            if (*std::next(log) == entry.name)
                options.level = entry.level;
    return options;
}

bool is_log_level_name(std::string_view name)
{
    return std::any_of(kLevelNames.begin(), kLevelNames.end(),
                       [&](const LevelName &entry) { return name == entry.name; });
}

std::string logging_file_name(const std::string &executable, int target_flags)
{
    std::string name = std::filesystem::path(executable).stem().string();
    if (target_flags & VORL_TARGET_SERVER)
        name += "-remote";
    return name + ".log";
}

void logging_init(const LogOptions &options, int target_flags)
{
    s_level.store(options.level, std::memory_order_relaxed);
    s_logtosystemconsole.store(options.logtosystemconsole, std::memory_order_relaxed);
    vorllog_init(platform::logs_folder().c_str(), 1, kQueueEntries);
    if (options.level == VORLLOG_OFF)
        return;

    const std::string name = logging_file_name(platform::executable_path(), target_flags);
    vorllogger_sink *sink = vorllogger_sink_createfilesink(name.c_str(), kMaxFileSize, kRotatedFiles);
    vorllogger *logger = vorllogger_new(kAppLoggerName, 1, &sink);
    vorllogger_logtoconsole(logger, options.logtosystemconsole);
    vorllogger_setlevel(logger, options.level);
    vorllogger_setflushlevel(logger, VORLLOG_TRACE);
    vorllogger_setpattern(logger, kPattern);
    vorllog_addlogger(logger);
    vorllogger_release(logger);
    vorllogger_sink_release(sink);
}

}  // namespace vorl

void logging_shutdown() { vorllog_shutdown(); }

int logging_get_loglevel() { return s_level.load(std::memory_order_relaxed); }

void logging_set_loglevel(int level)
{
    s_level.store(level, std::memory_order_relaxed);
    with_app_logger([level](vorllogger *logger) { vorllogger_setlevel(logger, level); });
}

bool logging_get_logtosystemconsole() { return s_logtosystemconsole.load(std::memory_order_relaxed); }

void logging_set_logtosystemconsole(bool flag)
{
    s_logtosystemconsole.store(flag, std::memory_order_relaxed);
    with_app_logger([flag](vorllogger *logger) {
        vorllogger_logtoconsole(logger, flag);
        vorllogger_setlevel(logger, logging_get_loglevel());
    });
}

const char *logging_getloglevel()
{
    const int level = logging_get_loglevel();
    for (const LevelName &entry : kLevelNames)
        if (entry.level == level)
            s_level_name.store(entry.name, std::memory_order_relaxed);
    return s_level_name.load(std::memory_order_relaxed);
}
