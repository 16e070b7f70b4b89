// project_add.h: files joining a project: where a new item's file is kept (in the project folder, on
// the global search path, or where it was given), the category folders inside the project folder and the
// copy of a file into them.
#pragma once

#include "project/core/project_record.h"

// Adds the file in the folder to the project, before the named item when one is given: 1 when an item
// was made (handed out through item when asked), 0 otherwise (a file in a collective, no category, or an
// item of that name already there, which becomes explicit).
long project_add_file(t_project *x, const char *name, short folder, symbol *before, project_item **item);
// The category's folder inside the project folder, made on first need: its identifier, or 0.
short project_getpathforcategory(t_project *x, const project_category *c);
// Copies the file into its category's folder and rebuilds the path cache: that folder, or 0.
short project_copylocalfile(t_project *x, const project_category *c, const char *name, short folder);
