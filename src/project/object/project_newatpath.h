// project_newatpath.h: new projects made in a folder of their own.
#pragma once

#include "project/core/project_record.h"

// A new project of the name (buffer of VORL_PATH_CHARS bytes, rewritten when another name is taken) in a
// new folder of that name in the parent. An existing folder of the name is replaced only with replace on
// and only when it is empty or holds the project file "<name>.vorlproj"; otherwise "<name>-1", "-2", ...
// is taken (warned about). The project is organised, listed among the open projects and added to the
// recent items; no project file is written. Null when the folder or the project cannot be made.
t_project *project_newatpath(char *name, short parent, long flags, long replace);
