// vorllog.h: the application log. Two layers: the logging_ functions hold the application's policy
// (level, console copy, the log file and its rotation), the vorllog_ and vorllogger_ functions wrap
// the logging library (sinks, loggers, registry, the formatted log call). Handles are small records
// that each own one shared reference to a library object.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Log levels, as the command line names them: "trace" 0, "debug" 1, "info" 2, "warn" 3, "error" 4,
// "critical" 5, "off" 6.
enum vorllog_level : int {
    VORLLOG_TRACE = 0,
    VORLLOG_DEBUG = 1,
    VORLLOG_INFO = 2,
    VORLLOG_WARN = 3,
    VORLLOG_ERROR = 4,
    VORLLOG_CRITICAL = 5,
    VORLLOG_OFF = 6
};

struct vorllogger;
struct vorllogger_sink;

// Application policy. The log is started by the kernel's start (vorl::logging_init below, with the
// process's command line and the target flags) and ended by logging_shutdown.
void logging_shutdown();
int logging_get_loglevel();
void logging_set_loglevel(int level);
bool logging_get_logtosystemconsole();
void logging_set_logtosystemconsole(bool flag);
const char *logging_getloglevel();

namespace vorl {

// What the command line asks of the log: "--log" alone copies lines to standard output at level
// trace, "--log <level name>" at that level (an unknown name leaves trace).
struct LogOptions {
    int level = VORLLOG_INFO;
    bool logtosystemconsole = false;
};
LogOptions logging_options_from_arguments(const std::vector<std::string> &arguments);
// Whether the word names a level ("trace" ... "off"), as the word after "--log" may.
bool is_log_level_name(std::string_view name);

// The log file's name: the executable's file name without its extension, "-remote" for the server
// instance, then ".log".
std::string logging_file_name(const std::string &executable, int target_flags);

// logging_init with the options and target flags given instead of the process's own.
void logging_init(const LogOptions &options, int target_flags);

}  // namespace vorl

// Library wrapper. vorllog_init's mode: 0 synchronous, 1 asynchronous with callers waiting while the
// queue is full, any other value asynchronous with the oldest queued line dropped.
void vorllog_init(const char *folder, int mode, int queuesize);
void vorllog_shutdown();
vorllogger_sink *vorllogger_sink_createfilesink(const char *filename, int maxsize, int maxfiles);
void vorllogger_sink_release(vorllogger_sink *sink);
vorllogger *vorllogger_new(const char *name, int sinkcount, vorllogger_sink **sinks);
void vorllogger_release(vorllogger *logger);
void vorllogger_setlevel(vorllogger *logger, int level);
void vorllogger_setflushlevel(vorllogger *logger, int level);
void vorllogger_setpattern(vorllogger *logger, const char *pattern);
void vorllogger_logtoconsole(vorllogger *logger, uint8_t flag);
void vorllog_addlogger(vorllogger *logger);
vorllogger *vorllog_getlogger(const char *name);

// Writes one printf-formatted line (at most 2047 bytes, one trailing line feed dropped) at a level to
// the logger, or to the default logger when it is null; does nothing when there is none.
void vorllogger_log(vorllogger *logger, long level, const char *fmt, ...) __attribute__((format(printf, 3, 4)));
