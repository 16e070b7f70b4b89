// project_organize.h: keeping a project folder in order: every file of the project folder's top and of
// its kept subfolders moved into the folder of its category ("patchers", "media", ...), a differing
// file of the same name at the top put aside in a dated "duplicates" folder, emptied category-named
// folders removed; on demand and, while autoorganize is on, whenever one of six folder watchers sees a
// change.
#pragma once

#include <string>

#include "project/core/project_record.h"

// Organises when the project has a path cache and autoorganize is on (else frees the folder watchers).
void project_organize_setup(t_project *x, long force);
// Organises the project folder: 1 when files moved. Force moves files that are not items too, but never
// in a folder no project may take over, and more than a thousand of them only when the user agrees.
long project_organize(t_project *x, long force);
// Organises one folder into the categories: 1 when the folder is empty afterwards.
long project_do_organize(t_project *x, short folder, const char *expected, long *moved, const std::string &duplicates,
                         long force);
// 1 when organising and consolidating may move the file (the project's own marker files never move).
bool project_file_maymove(const char *name);
// The six folder watchers: the project folder, "patchers", "media", "data", "code" and "other".
void project_filewatchers_start(t_project *x);
void project_filewatchers_stop(t_project *x);
void project_filewatchers_free(t_project *x);
