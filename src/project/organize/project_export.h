// project_export.h: a project exported as a device file: its one top-level patcher made a device patcher
// with the project's other items and search path embedded, and saved as ".kvxd".
#pragma once

#include "project/core/project_record.h"

// The item's file loaded as a patcher (not the device's own, of a patcher document type): null when
// there is none.
object *project_spec_getfilepatcher(t_project *x, project_item *item);
// Asks where and exports: 0, or -1 when the project has not exactly one top-level patcher (reported).
long project_do_exportkvxd(t_project *x);
// Exports the patcher (which it frees) as the device file of the name in the folder: 0.
long project_exportkvxd_to(t_project *x, object *patcher, const char *name, short folder, uint32_t type);
