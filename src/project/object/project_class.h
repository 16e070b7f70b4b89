// project_class.h: the class "project": registering it, and making a project (refusing unsuitable
// folders and missing names), which reads its project file when it has a folder of its own.
#pragma once

#include "project/core/project_record.h"

// Registers the class "project" (once) and answers it.
vorlclass *project_class();
void project_init();
// Makes a project: null when the folder is an unsuitable place or the name is missing (both reported).
t_project *project_new(symbol *name, short folder, long flags);
