// projectsave.h: "projectsave" (in "nobox"), the owner of one duplication of a project through a
// patcher frame's save-by-name strip: it proposes "<name> Copy", then " Copy 1", " Copy 2" ... until
// the name is free in the project's default folder, and on Return clones the project under the typed
// name there (the copy stays on disk; the project object the clone answers is freed at once).
#pragma once

#include "vorl/object.h"

void projectsave_initclass();

// The owner (told "commandupdate" when the strip is done), a host patcher view whose frame shows the
// strip (none: not shown, the caller then cleans it up), the command the strip belongs to and the project.
// Null within a second of a strip's last disappearance, so that the Return that closed one cannot open
// another, and for a host without a frame. Made by name with the same four arguments.
object *projectsave_new(object *owner, object *host, symbol *command, object *project);
