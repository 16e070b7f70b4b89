// project.h: the project manager, as the document dispatchers reach it.
#pragma once

#include "vorl/object.h"

// Loads a project file; unpacks a zipped project into a folder of its name beside it (nothing when the
// zip object refuses the archive). Stand-ins until the project manager exists: nothing is opened and
// each answers null.
object *project_load(const char *name, short path);
object *project_unpack(const char *name, short path);
