// project.cpp: the project manager's stand-ins, named after the real entries so that callers stay
// unchanged when the manager comes.
#include "app/project/project.h"

object *project_load(const char *, short) { return nullptr; }
object *project_unpack(const char *, short) { return nullptr; }
