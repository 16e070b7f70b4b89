/* project.h: projects, named sets of files kept in a project folder with a project file
   ("%s.vorlproj", type 'mPrj') and a search path of their own, each an object of the class "project"
   in "nobox" reached by message name; and the project of a device patcher, embedded in it.
   Implemented by the project layer. */
#ifndef VORL_PROJECT_H
#define VORL_PROJECT_H

#include "vorl/dictionary.h"
#include "vorl/object.h"

VORL_BEGIN_C

/* Opens the project file of that name in the folder: the project (one already open for the file and
   folder is answered as it is), or null when the file lies outside a folder of its project's name or
   the folder is an unsuitable place for a project (both reported). Its top-level patchers open after. */
object *project_load(const char *name, short path);
/* Unpacks a zipped project (".vorlzip") into the default projects folder, into a fresh folder first
   that is renamed into place ("-1", "-2", ... added when its name is taken), and opens the project file
   found at its top (its open actions ask before they run) unless the application's "openvorlzip" is 0:
   the project, or null. */
object *project_unpack(const char *name, short path);
/* The open patcher of the project's patcher item of that name (exact, else letter case ignored), opened
   (shown with visible) when it was not: null when there is no such item or it cannot be opened. */
object *project_open_patcher(object *project, const char *name, long visible);
/* The project of a device patcher: made from the dictionary embedded in it, or new for a device without
   one. Null without a device name (reported) or a patcher. */
object *project_newfrompatcherdictionary(object *patcher, _dictionary *d);
object *project_newfromdevicepatcher(symbol *name, object *patcher);
/* The New Project command: asks for the new project's folder (proposing "New Project" in the default
   projects folder; with no name typed, the chosen folder itself is taken) and makes the project there
   as project_newatpath does with replace on. Null when cancelled or nothing could be made. */
object *project_newfrommenu(void);

VORL_END_C

#endif
