// project.h: the questions every part of the project layer asks of a project (has it a path, is it a
// device project, where is its folder), the notifications it sends, its update and the list of open
// projects. Other layers reach a project by message name or through include/vorl/project.h.
#pragma once

#include <initializer_list>
#include <string>

#include "project/core/project_record.h"
#include "vorl/atom.h"
#include "vorl/class.h"
#include "vorl/object.h"

// Creation flags: bit 0, top-level items are not opened when the file is read; bit 1, the project's
// folders are not registered with the file database.
enum : long { PROJECT_FLAG_NOAUTOOPEN = 1, PROJECT_FLAG_NOREGISTER = 2 };

// 1 when the object is a project.
bool project_is(object *x);

// The project has a name and a folder of its own (neither 0 nor 0x7FFF); a missing name also warns.
bool project_has_path(t_project *x);
bool project_has_name(t_project *x);
// Warns that the name is missing, naming the operation that needed it.
void project_warn_invalidname(t_project *x, const char *where);
// The project folder, with the development folder when one is set; without it.
short project_getprojectpath(t_project *x);
short project_getprojectpath_default(t_project *x);
// Device projects: one whose owner patcher holds a device, or any while a device file is being loaded.
long project_is_device(t_project *x);
object *project_get_device(t_project *x, char *flag);
long project_is_frozendevice(t_project *x, object **collective);
long project_is_in_zarn(t_project *x);
// A device file is being loaded on this thread (a load context of the device kind is open).
bool project_loading_device();
// A folder no project may take over (native path): the root, the home folder, one of the user's own
// folders or a folder above one of them, or any folder called "Desktop".
bool project_unsuitable_location(const std::string &folder);
// Sets the update qelem, which refreshes the project's view.
void project_setupdate(t_project *x);
// Copies a file name into a name buffer of VORL_PATH_CHARS bytes, cut to fit.
void project_copyname(char *out, const char *in);
// Sends the notification with a file record of the name and folder.
void project_notify_file(t_project *x, symbol *message, const char *name, short folder);
// The list of open standalone projects, made on first need and bound to "##currently_open_projects##".
void project_openlist_add(t_project *x);
void project_openlist_remove(t_project *x);
long project_openlist_count();
t_project *project_openlist_get(long index);

// Adds a method of the class (untyped unless a type is given), marked undocumented as every method of
// the class is: they are the project view's, the loader's and the command system's, none a user's.
void project_addmethod(vorlclass *c, method fn, const char *name, long type = AT_DIRECT);
// Adds each untyped method of the table so.
struct project_message {
    method fn;
    const char *name;
};
void project_addmethods(vorlclass *c, std::initializer_list<project_message> messages);
void project_undocumented(vorlclass *c, const char *name);
