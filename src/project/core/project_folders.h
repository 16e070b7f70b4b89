// project_folders.h: where a project works on disk: its project folder (the folder it was loaded or
// made in; for a device project its development folder, else a folder made for it in the default
// devices folder), the two default folders (for projects and for device projects) that the preferences
// name, and the development path of device projects with its marker file ".kvxd_devpath".
#pragma once

#include <string>

#include "project/core/project_record.h"
#include "vorl/symbol.h"

// The project folder, with the development folder when use_development is set: 0 when there is none
// (the default folder itself is never a project folder).
short project_getprojectfolder_impl(t_project *x, long use_development);
// The folder name a project gets inside a default folder: "<name> Project" (".kvxd" dropped), empty for
// a device project with a development folder.
std::string project_foldername(t_project *x);

// The default folder of the project's kind (devices for a device project; null: projects), made when
// needed: 0 when none can be had.
short project_get_defaultpath(t_project *x);
// The same by kind (devices 1).
short project_get_defaultpath_kind(long devices);
// At shut-down: the two default folders go when they hold no file at all.
void project_removeemptydefaults();
// The default folder of the kind when it is known or exists (never made): 0 otherwise.
short project_getdefaultpotentialvol(long devices);
// Sets the kind's default from a folder: a "Projects" ("Vorl for Zarn Devices") folder made in it, or the
// folder itself when it bears that name. Answers the folder made.
short project_setdefaultpath(short folder, long devices);
// The preferences' setter and getter: the text (VORL_PATH_CHARS bytes) is rewritten to the folder
// stored.
void project_setdefaultpotentialpath(char *text, long devices);
void project_getdefaultpotentialpath(char *text, long devices);
// Forgets both defaults (the preferences name them again when asked).
void project_defaults_reset();

// The real folder of the device file ("pluginvol"; for a collective volume the folder the owner patcher
// recorded as "###pluginvol###"): 0 when unknown.
short project_device_folder(t_project *x);
// The development folder of a device project (type 1 relative to the device file's folder, 2 absolute),
// resolved once and cached, made when allowed: 0 without one.
short project_get_devpath(t_project *x);
// The development folder holding its marker file (made when missing, then watched so that it is not
// looked for again until it goes): its id, or 0.
short project_ensure_devpath_idfile(t_project *x);
// A "filechanged" of the marker's watcher (the name is the marker's): the marker is looked for again at
// the next ask; true when the name was the marker's. Forgetting frees the watcher.
bool project_devmarker_changed(t_project *x, const char *name);
void project_devmarker_forget(t_project *x);
// The folder a project would get, and its name or path as text (VORL_PATH_CHARS bytes).
short project_getpotentialprojectpathname(t_project *x, char *out);
