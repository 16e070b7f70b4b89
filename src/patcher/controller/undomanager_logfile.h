// undomanager_logfile.h: the crash-recovery log's place and names. Logs lie in one folder of the
// user's state (the folder the workspace store finds them in again), each named
// "stack-<date>_<time>.log", "[n]" added before ".log" when a log of that second exists; only such a
// bare name is ever taken from a stored workspace, and a log larger than the cap is neither written
// nor read.
#pragma once

#include <cstdint>
#include <ctime>
#include <string>

#include "vorl/object.h"

struct _jpatcher;
struct _jpatchercontroller;

inline constexpr int64_t logfile_cap_bytes = int64_t{64} << 20;

// The folder of the logs.
std::string logfile_folder();
// Whether the text is a log's bare name.
bool logfile_isname(const char *name);
// The full path of a log's bare name; empty for any other text.
std::string logfile_path(const char *name);

// Makes the controller's log (empty, mode 0600) when it has none and tells the workspace; 0, or -1
// when it cannot be made.
long jpatchercontroller_createlogfile(_jpatchercontroller *x);
// Deletes the controller's log and forgets its name.
void jpatchercontroller_deletelogfile(_jpatchercontroller *x);
// A restored workspace's log name becomes the controller's when it is a log's bare name and the log
// is there; answers whether it did.
bool jpatchercontroller_adoptlogfile(_jpatchercontroller *x, const char *name);
// Deletes a log a stored workspace names, when the text is a log's bare name.
void logfile_delete_named(const char *name);

// After a restored tree's history was reloaded: a patcher whose unsaved edits came back is shown, with
// the message that says so.
long jpatcher_notifyloadfinished_fun(_jpatcher *p, void *unused);

namespace vorl::patcher {
// The wall clock the log names are made from, set by tests; answers the one it replaces (null for the
// system's).
using LogNameClock = std::time_t (*)();
LogNameClock set_logname_clock(LogNameClock clock);
}  // namespace vorl::patcher
