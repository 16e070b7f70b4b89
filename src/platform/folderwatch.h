// folderwatch.h: notifications of changes inside folders, through one inotify instance shared by every
// subscriber and read by one thread. That thread only calls each subscriber's function with its data;
// the function must be quick and safe on any thread (the file watchers only move a clock).
#pragma once

#include <cstdint>
#include <string>

namespace vorl::platform {

using folder_change_fn = void (*)(void *data);

// Subscribes to changes inside the folder at the native path: files created, deleted, moved in or out,
// closed after writing or changed in their attributes, and the folder's own deletion or move. Several
// subscriptions to one folder share one watch. The subscription's number (above 0) goes into *id;
// the answer is 0, or the system's error number (ENOSPC when the system refuses more watches, ENOENT
// or ENOTDIR when there is no such folder), with *id 0.
int folder_subscribe(const std::string &native, folder_change_fn fn, void *data, uint64_t *id);
// Ends a subscription; once this returns its function is not called again. A folder left without
// subscriptions keeps its watch, unheard, while it is among the last few let go, so that subscribing
// to it again makes no new watch; the reading thread ends when no folder is watched. Unknown numbers (0
// among them) are ignored.
void folder_unsubscribe(uint64_t id);
// The number of folders with subscriptions now (subscriptions to one folder count once).
std::size_t folder_watch_count();
// Refuses, with ENOSPC as the system does when its watches run out, any subscription that would have
// more than this many folders subscribed to; 0 lifts the limit. Lets tests and benchmarks meet the
// refusal. When the system itself refuses, the watches kept for folders let go are given up first.
void folder_watch_set_limit(std::size_t folders);

// The modification time of the object at the native path in nanoseconds since 1970, following
// symbolic links; false when it does not exist.
bool fs_modified_ns(const char *path, int64_t *ns);

}  // namespace vorl::platform
