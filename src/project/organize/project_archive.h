// project_archive.h: a project packed into an archive (".vorlzip") through the zip object, from a copy
// of its folder made in the temporary folder, and the archive command with its save dialog.
#pragma once

#include "project/core/project_record.h"

// The archive's proposed name: "<name>_YYYYMMDD_hhmmss.vorlzip" (".kvxd.zip" for a device project).
std::string project_archive_name(t_project *x);
// Packs a copy of the project (named after the archive's base name) into the archive at the full path:
// 0, or -1 when the project has no folder or the copy or the archive cannot be made.
long project_archive_to(t_project *x, const char *archive);
// The command: asks where, then packs. 0 (also when cancelled).
long project_archive(t_project *x);
