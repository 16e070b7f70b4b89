// open_by_type.h: documents opened by their four-character type, however they arrive (the File menu's
// open dialog, a drop or an open request of the system, a recent-items menu): lessons to the lesson
// viewer, projects to the project manager, collectives and externals to their loaders, documents to
// the document loader, anything else to the registered open handlers. Also the inert box class
// "onecopy", which older documents contain. Main thread only.
#pragma once

#include <cstdint>

#include "vorl/object.h"

// The File menu's open: the dialog over documents, collectives, devices and snippets, remembered
// under 'mopn'; the chosen file opens by the type the dialog reports.
void menuload();
// Opens a file chosen from a menu as the load type: null for lessons, projects and collectives, else
// the loaded document.
object *menuload_doload(const char *name, short path, uint32_t type, uint32_t loadtype);
// Opens a dropped or handed-over file with the drop count raised; dropload_do opens it by type: 1 when
// opened by this dispatcher, 0 when not (a lesson, another type, or no file information).
long dropload(const char *name, short path);
long dropload_do(const char *name, short path);
// Marks document opening ready: nothing to do here.
void dropload_markready();
// Loads the document unless its top-level window is open, in which case that document is the answer;
// either way it is sent "vis".
object *onecopy_fileload(const char *name, short path);
// The open of other subsystems and of the recent-items menus; answers the local time in seconds.
long recent_openfile(const char *name, short path, uint32_t type);

// The box class "onecopy": a bare object that understands nothing.
void onecopy_init();
void *onecopy_new();
void onecopy_free(object *x);
