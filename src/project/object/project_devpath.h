// project_devpath.h: setting the development path of a device project: its type (none, relative to the
// device file's folder, absolute), which turns autoorganize off while a development folder is used, and
// its text, kept relative or full as the type asks.
#pragma once

#include "project/core/project_record.h"
#include "vorl/symbol.h"

// The type (above 2 counts as 0; a project that is no device always has 0).
void project_set_devpathtype(t_project *x, long type);
// The path; apply makes sure the development folder holds its marker file and re-makes the own search
// path entry and the path cache.
void project_set_devpath(t_project *x, symbol *path, long apply);
