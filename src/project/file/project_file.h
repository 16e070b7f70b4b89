// project_file.h: a project's persistent form, one dictionary written as the project file
// "%s.vorlproj" at the top of its folder or embedded under "project" in a device patcher: turning a
// project into it and back, loading a project from its file (once per file and folder), the open
// actions run after loading, reloading, duplicating, and projects made for device patchers.
#pragma once

#include "project/core/project_record.h"
#include "vorl/class.h"
#include "vorl/dictionary.h"

_dictionary *project_serialize(t_project *x);
void project_deserialize(t_project *x, _dictionary *d);
_dictionary *project_serialize_contents(t_project *x, long skiptoplevel);
_dictionary *project_serialize_searchpath(t_project *x);
void project_deserialize_searchpath(t_project *x, _dictionary *d);
void project_deserialize_contents(t_project *x, _dictionary *d);

// Loads the project file of that name in the folder: an open project of the same file and folder is
// answered as it is; a file outside a folder of its project's name is refused (null, reported).
t_project *project_load_file(const char *name, short folder);
// Reads the project file from the project folder and applies it (the constructor's step).
void project_initload(t_project *x);
// Runs the open actions: the embedded text, then "openactions.txt" of the project folder.
void project_openactions_read(t_project *x);
// An item walker that closes the item's open patcher (never the device's own): 2 stops the walk when the
// patcher refuses to close.
long project_close_item(t_project *x, project_item *item, const project_category *c, void *data);
// Closes the project's open items and loads it again from its file (abandoned when an item stays open).
void project_do_reload(t_project *x);
// Copies the project folder into the destination (0: the default projects folder) under the new name,
// its file renamed and rewritten for it: the new project (flags 3), or null.
t_project *project_clone(t_project *x, const char *newname, short destination);
// Embeds the project in the device patcher and adds the item standing for the patcher itself; 0. (The
// projects of device patchers are made by project_newfrompatcherdictionary and
// project_newfromdevicepatcher of vorl/project.h.)
long project_embed_in_existing_patcher(t_project *x, object *patcher);

// Registers the project dictionary's messages of the project class ("serialize", "deserialize", "clone").
void project_filemessages_register(vorlclass *c);
