// jpatcher_collect.h: collecting a patcher's files into a folder, re-resolving the files of a patcher's
// objects when the search path changes, the snippet test of patcher files and the ".json" file type.
#pragma once

#include "patcher/model/jpatcher.h"
#include "vorl/binbuf.h"

// The class "collector" (not under a runtime target), once.
void collector_initclass();
// A new collector; null when its class is not registered.
object *collector_new();
// Copies the named file (at most 255 bytes of its name) from the folder of the path into the folder of
// the collection running, when its file type can be told; else, or when the copy fails, posts
// "can't open %s to include", except for the name "<none>".
void collector_addfile(object *x, symbol *name, long path);
// Accepted so that evaluating the file-usage messages is quiet; they do nothing.
void collector_addfilename(object *x, symbol *name);
void collector_copyfolder(object *x, long flags);
void collector_makefolder(object *x);

// Evaluates file-usage messages with "#CX" bound to a new collector and the destination set for the
// time of the evaluation, on the main thread only (elsewhere a line in the log): 0, or -1 without
// messages, destination or collector, or off the main thread.
long jpatcher_collect_evaluate(binbuf *messages, short destination);
// The destination of the collection running, 0 when none runs.
short jpatcher_collect_destination();
// Copies an external's bundle ("<class>.qjo" from its class's folder) or a patcher's file (named by its
// "filename", "title" or original file name) to the destination; an unnamed patcher posts "Could not
// collect a patcher (it might be unsaved)". 0.
long jpatcher_collectobject_cb(object *x, short destination);
// Asks the object (and a user-interface box's painter) to add to the messages the files it uses
// ("fileusage", fileutils_fileusage). 0.
long jpatcher_fileusage(binbuf *messages, object *x);

// "collectfiles", on the top patcher of p: a dirty top patcher that is shown has its first view save
// ("windsave") first; then a folder is asked for and, when one is chosen, the externals and abstractions
// of the tree and the top patcher's own file are copied there, the file-usage messages of every object
// of the tree are evaluated into it, and the completion is posted. Nothing more when none is chosen.
void jpatcher_collectfiles(_jpatcher *p);

// Re-resolves the files of the patcher's objects: 1 (the patcher's file-changed handling deferred) when
// the patcher's own file is now found in another folder, else every box of the patcher takes the step
// below and the answer is 0.
long jpatcher_updateobjectpaths(_jpatcher *p);
// The step of one box: its "updatepath", else its object's, then its "box_updatepath"; without either
// "updatepath", an object whose class names a file attribute (class extra "file") sets it anew. 0.
long jpatcher_objbox_updatepath_iterfun(void *unused, object *box);
// 1 when the named file's first "bpatcher" box has "embed" on; 0 otherwise or when it cannot be read.
long jpatcher_file_contains_bpatcher(const char *filename);
// Sends the global object "fileformat" ".json" "JSON", registering the suffix as the type "JSON".
void jpatcher_registerfileformats();
