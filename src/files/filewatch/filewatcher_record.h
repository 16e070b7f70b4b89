// filewatcher_record.h: the records of the watcher, its shared manager and the manager's clients, for
// the files of this folder and their tests.
#pragma once

#include <cstdint>
#include <vector>

#include "files/path/folder_watch.h"
#include "vorl/clock.h"
#include "vorl/filewatcher.h"
#include "vorl/path.h"

struct _filewatcher {
    object ob;
    object *owner;
    short path;
    char name[VORL_PATH_CHARS];
    long moddate;              // seconds since 1904; 0 for a folder or a file that is gone
    int64_t modified_ns;       // the same to the nanosecond, so that a change within a second counts
    vorlclock *clock;          // runs filewatcher_update on the main thread
    uint64_t subscription;     // the folder notification's subscription, 0 when none
    object *eventwatcher;      // the extension's "fseventwatcher", or null
    char started;
};

struct _filewatchermanager;

struct _filewatcherclient {
    object ob;
    _filewatchermanager *manager;
    object *owner;
    char quiet;  // set while the client itself triggers a notification
};

struct _filewatchermanager {
    object ob;
    std::vector<_filewatcherclient *> *clients;                // not owning
    std::vector<_filewatcherclient *> *pending;  // made only while notifying
    char started;
    symbol *key;  // "%ld-%s" of the path and name
    t_filewatcher *watcher;
};

// Makes and registers the three classes on the first call.
void filewatcher_initclasses();

// The watcher's free function: stops a started watch, frees the event watcher and the clock.
void filewatcher_free(t_filewatcher *x);

// The manager's side: its constructor, the notification of its clients, and the instance table.
_filewatchermanager *filewatchermanager_new(short path, const char *name);
void filewatchermanager_notify(_filewatchermanager *x);
_filewatchermanager *filewatchermanager_find(symbol *key);
symbol *filewatchermanager_key(short path, const char *name);
void filewatchermanager_initclasses();
// The manager's free function (frees the client list, not the clients, stops and frees its watcher and
// leaves the instance table) and its watcher's "filechanged", which notifies the clients.
void filewatchermanager_free(_filewatchermanager *x);
void *filewatchermanager_filechanged(_filewatchermanager *x, char *name, short path);
// The client's "filechanged" (its owner is told unless the client is quiet), its entry in its manager's
// list (the pending list while the manager notifies) and its free function, which frees a manager left
// without clients.
void filewatcherclient_filechanged(t_filewatcherclient *x);
void filewatcherclient_appendclient(t_filewatcherclient *x);
void filewatcherclient_free(t_filewatcherclient *x);
