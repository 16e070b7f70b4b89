// project_file_messages.cpp: the project dictionary's messages (written by the patcher writer of a
// device patcher, never by a patcher's own message) and the duplicate.
#include "kernel/base/method_cast.h"
#include "project/core/project.h"
#include "project/file/project_file.h"

namespace {

void *project_serialize_msg(t_project *x) { return project_serialize(x); }
void project_deserialize_msg(t_project *x, _dictionary *d) { project_deserialize(x, d); }
void *project_clone_msg(t_project *x, const char *name, long folder)
{
    return project_clone(x, name, static_cast<short>(folder));
}

}  // namespace

void project_filemessages_register(vorlclass *c)
{
    project_addmethod(c, vorl::as_method(project_serialize_msg), "serialize");
    project_addmethod(c, vorl::as_method(project_deserialize_msg), "deserialize");
    project_addmethod(c, vorl::as_method(project_clone_msg), "clone");
}
