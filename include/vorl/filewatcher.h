/* filewatcher.h: watching a file or a folder for changes. A "filewatcher" tells its owner through the
   owner's "filechanged" method (owner, file name, path identifier) one second after the last change it
   heard of: a watched folder at each such check, a watched file only when its modification time
   changed or it went away. Many owners of one file share one watch through "filewatcherclient"
   objects, whose owners receive "filechanged" without arguments. Free watchers and clients with
   object_free; everything but the notification callbacks runs on the main thread.
   Implemented by the files layer. */
#ifndef VORL_FILEWATCHER_H
#define VORL_FILEWATCHER_H

#include "vorl/base.h"

VORL_BEGIN_C

typedef struct _filewatcher t_filewatcher;
typedef struct _filewatcherclient t_filewatcherclient;

/* A watcher, not yet started, of the named file in the folder (an empty name, or the name of a
   subfolder: that folder); null when a subfolder's identifier cannot be had. */
t_filewatcher *filewatcher_new(object *owner, short path, const char *name);
/* Starts watching: 0, or -1 for a collective volume, a file that does not exist or a folder that
   cannot be referenced. */
vorl_err filewatcher_start_result(t_filewatcher *x);
void filewatcher_start(t_filewatcher *x);
void filewatcher_stop(t_filewatcher *x);
/* The notification callbacks: each schedules the check one second from now. The operating system's
   form acts on the message 1 ("folder modified") only. */
void filewatcher_callback_fsevents(t_filewatcher *x);
void filewatcher_callback(long message, void *ignored, t_filewatcher *x);
/* The check: reports the change to the owner (see above). */
void filewatcher_update(t_filewatcher *x);
/* Hands the value to the function bound to "fseventstreams_dump", when an event watcher bound one. */
void filewatcher_dump(long value);

/* A client of the shared watch of the path and name, its owner told of changes. */
t_filewatcherclient *filewatcherclient_new(object *owner, short path, const char *name);
void filewatcherclient_start(t_filewatcherclient *x);
/* Stops the shared watch: for every client of that file. */
void filewatcherclient_stop(t_filewatcherclient *x);
/* Tells every other client of the file that it changed. */
void filewatcherclient_notifyotherclients(t_filewatcherclient *x);
/* 1 when the path and name are those of the client's shared watch, else 0. */
long filewatcherclient_matchkeyforpath(t_filewatcherclient *x, short path, const char *name);

VORL_END_C

#endif
