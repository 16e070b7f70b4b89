// jpatcher_filelist.h: the list of the files a patcher tree uses: its abstractions (patchers loaded
// from files of their own) and its externals (objects whose classes were loaded from files), one line
// each, as the file list window shows them.
#pragma once

#include <string>

#include "patcher/model/jpatcher.h"


// Appends to the list every abstraction and external of the tree, one per name.
void jpatcher_uniquelist(_jpatcher *p, _linklist *list);
// Whether the list holds a patcher of that name / an object of that class name.
long jpatcher_findnamedpatcher(_linklist *list, symbol *name);
long jpatcher_findnamedextern(_linklist *list, symbol *class_name);
// The order of the list: abstractions before externals, each by its name (byte order); non-zero when
// a may stand before b.
long jpatcher_sortbyobjectname_cb(void *a, void *b);
// Raises *longest to the length of the entry's display name: an abstraction's file name, title or
// original file name (the first not empty), an external's "<class>.qjo".
long jpatcher_longestobjectname_cb(void *entry, void *longest);
// The entry's line: its kind and display name, padded to the longest display name plus 19, then its
// path ("Abstraction    a.vorlpat    /home/me/a.vorlpat"); empty for a patcher without a file.
std::string jpatcher_filelist_line(object *entry, long longest);
// Sends the window "inserttext" with the entry's line; arg points at a jpatcher_filelist_window.
struct jpatcher_filelist_window {
    object *window;
    long longest;
};
long jpatcher_postobject_cb(void *entry, void *arg);
// The whole list of the tree, sorted, a line each, into the window.
void jpatcher_writefilelist(_jpatcher *p, object *window);
