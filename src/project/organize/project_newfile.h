// project_newfile.h: a new file made in a project through a save dialog: a patcher (from a template, or
// empty) or an empty file of the chosen type, put in the folder of its category and added as an item.
#pragma once

#include "project/core/project_record.h"

// The command: asks for the name and the folder (the category's folder, or the project folder), asks
// before overwriting a file there, then makes and adds the file.
void project_do_add_newfile(t_project *x, const project_category *c, object *templatepatcher);
// Makes the named file of the type in the folder (a file at the project folder's top goes to its
// category's folder instead) and adds it: 1 added, 0 not, -1 the file could not be made (reported).
long project_add_newfile_at(t_project *x, const char *name, short folder, uint32_t type, object *templatepatcher);
