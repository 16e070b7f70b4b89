// project_locate.h: a file found through a project: an item of its name whose own folder holds it,
// then the project's folders and the global search path in the order the caller wishes; and the core's
// lookups answered through the project of the current event.
#pragma once

#include <cstdint>

#include "project/core/project_record.h"
#include "vorl/path.h"

// 0 with the name as spelled, its folder and type and whether it is local (kept in the project's
// folders); -1 with the name as it was.
long project_locate(t_project *x, char *name, short *outpath, uint32_t *outtype, long wish_local, long *outlocal);
// Where an item's file was found.
struct project_found {
    char name[VORL_PATH_CHARS] = "";
    short folder = 0;
    uint32_t type = 0;
    long local = 0;
};
// Finds the item's file through the project, wishing it local or not: false when it is not found.
bool project_locate_item(t_project *x, const project_item *item, long wish_local, project_found &found);
// The file of the name found on the global search path alone (its folder); and in the project folder
// or any folder below it.
bool project_found_globally(const char *name, short *folder);
bool project_folder_holds(t_project *x, const char *name, short *folder);
