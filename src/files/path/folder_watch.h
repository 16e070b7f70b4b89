// folder_watch.h: what the path cache needs of the file watcher, which stands on the path code (it
// names what it watches by path identifier and name) and defines it: starting a folder's watch
// without posting the system's refusal, which the cache logs once and then searches that folder on disk.
#pragma once

#include "vorl/filewatcher.h"

// Starts the watcher as filewatcher_start_result does, except that a subscription the system refuses
// (ENOSPC when it has no more watches to give) is not posted: its error number goes into *refused (0 when
// the watch was given). The watcher then counts as started but hears of nothing.
vorl_err filewatcher_start_unreported(t_filewatcher *x, int *refused);
