// project_archive.h: a project packed into an archive (".vorlzip") through the zip object, from a copy
// of its folder made in the temporary folder, and the archive command with its save dialog.
#pragma once

#include <string>

#include "project/core/project_record.h"

// The archive's proposed name: "<name>_YYYYMMDD_hhmmss.vorlzip" (".kvxd.zip" for a device project).
std::string project_archive_name(t_project *x);
// Packs a copy of the project (named after the archive's base name) into the archive at the full path:
// 0, or -1 when the project has no folder or the copy or the archive cannot be made.
long project_archive_to(t_project *x, const char *archive);
// A device project's archive: its device file (in the folder the device was read from, named after the
// project) read block by block up to its patcher block (a header of at most 128 bytes), written under
// the base name (".kvxd" added when it lacks it) into a folder of the base name in the temporary folder and packed into
// the archive of that name in the folder. 0, or -1 (no device project, no such file, a short or oversized header).
long project_freezedevice_and_ziptofile(t_project *x, const char *base, short folder, const char *archive);
// The command: asks where, then packs. 0 (also when cancelled; a device project's failure is its answer).
long project_archive(t_project *x);
