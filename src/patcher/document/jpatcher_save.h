// jpatcher_save.h: a patcher turned into the bytes of its file and written, the patcher's file identity
// (name, file name, path id, file type, watcher) and the device container that wraps a device's file.
// Saving writes only under the editor targets and the hosted edition.
#pragma once

#include <cstdint>

#include "patcher/model/jpatcher.h"


// The file type: "kvxd" for a device holding its project's data, "JSON" for the namespace "box", what
// the associated object answers to "getpatcherfiletype", else four characters made from the class
// namespace (its fifth character, then its first three in upper case; missing characters are spaces).
symbol *jpatcher_getfiletype(_jpatcher *p);
uint32_t jpatcher_filetype(_jpatcher *p);
// 1 when the patcher has a project and an entry "##kvxd##" stored on it.
long jpatcher_holdskvxd(_jpatcher *p);

// The patcher's JSON text in a new handle (*h, freed by the caller): save bangs first, then the
// patcher dictionary, sorted while the sort-on-save switch is on. Always 0; under a runtime target
// that is not the hosted edition no handle is made (*h null).
long jpatcher_savetohandle(_jpatcher *p, char ***h);
long jpatcher_savezarndevicetohandle(_jpatcher *p, char ***h);
long jpatcher_dosavetohandle(_jpatcher *p, char ***h);

// Saves the patcher to the named file in the folder of the path id. The file is written whole under a
// temporary name beside it and only then takes the old file's place. Flags bit 0: a patcher without a
// file saves the nearest enclosing patcher that has one. 0 or the error of the write.
long jpatcher_saveto(_jpatcher *p, object *view, symbol *name, short path, long flags);

// The file identity: "name" (the file name without its type's suffix), "filename" and the path id; a
// watcher of the file is kept (or made, for a folder on disk) and started.
void jpatcher_filename(_jpatcher *p, symbol *name, short path);
// The full path of the patcher's file (the empty symbol when unknown), and its folder.
symbol *jpatcher_getfilepath(_jpatcher *p);
symbol *jpatcher_getpathname(_jpatcher *p);
void jpatcher_startfilewatcher(_jpatcher *p);
// Frees the patcher's file watcher, when it has one.
void jpatcher_freefilewatcher(_jpatcher *p);
void jpatcher_stopfilewatcher(_jpatcher *p);

// Rewrites the file as a device container: "kvpf" with the kind code ("aaaa" for a name not listed),
// "anno" with the browser text and a NUL when one is given (null or empty: none), then "ptch" with the
// file's whole content; lengths are little-endian 32-bit. The container is named after the file with
// its suffix replaced by ".kvxd", in the same folder. 0; -1 without a word when the file is empty; -1
// after posting "Could not open %s for writing" when the file cannot be read or the container written.
long jpatcher_makekvxd(symbol *kind, symbol *name, short path, symbol *browser_text);

// What "write", "writeas" and "dispose" run on the main thread. Writing (nothing under a runtime
// target that is not the hosted edition): the first view is asked to save ("rawwindsave"), or without a
// view a patcher with a file saves itself there. Writing as: the first view is asked "rawwindsaveas".
// Disposing frees the box holding the patcher, which frees the patcher, or else the patcher itself.
void jpatcher_dowrite(_jpatcher *p);
void jpatcher_dowriteas(_jpatcher *p);
void jpatcher_dodispose(_jpatcher *p);

// The messages "write", "writeas", "dispose", "dirty", "clean", "saveto", "savetohandle",
// "savezarndevicetohandle", "filename", "startfilewatcher", "stopfilewatcher" and "holdskvxd".
void jpatcher_save_addmethods(vorlclass *c);
