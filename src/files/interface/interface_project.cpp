// interface_project.cpp: the file layer's own project (none), the table in use and its stubs.
#include "files/interface/interface_project.h"

#include "kernel/interface/installed_table.h"

// Answers the file layer's questions about projects through a replaceable table of virtual
// methods. The methods here are the answers given when no project layer is installed: folder 0, no
// object, file not found. The interface_project_ functions hold no logic of their own and forward
// to the table that s_table returns at that moment.
short interface_project::defaultpotentialvol(long) { return 0; }
// Returns -1 without writing *outpath or *outtype, so a caller may read them only after 0.
short interface_project::locatefile(object *, char *, short *, uint32_t *, const uint32_t *, long, long) { return -1; }
object *interface_project::newfrompatcherdictionary(object *, _dictionary *) { return nullptr; }
object *interface_project::newfromdevicepatcher(symbol *, object *) { return nullptr; }
short interface_project::packagepath(const char *) { return 0; }

namespace {

vorl::installed_table<interface_project> s_table;

}  // namespace

// Takes effect from the next call, since the functions below fetch the table anew each time.
void set_project_interface(interface_project *table) { s_table.set(table); }

short interface_project_getdefaultpotentialvol(long which) { return s_table.get()->defaultpotentialvol(which); }

short interface_project_object_locatefile(object *project, char *name, short *outpath, uint32_t *outtype,
                                          const uint32_t *types, long count, long flags)
{
    return s_table.get()->locatefile(project, name, outpath, outtype, types, count, flags);
}

object *interface_project_newfrompatcherdictionary(object *patcher, _dictionary *d)
{
    return s_table.get()->newfrompatcherdictionary(patcher, d);
}

object *interface_project_newfromdevicepatcher(symbol *name, object *patcher)
{
    return s_table.get()->newfromdevicepatcher(name, patcher);
}

short interface_project_getpackagepath(const char *name) { return s_table.get()->packagepath(name); }
