// interface_project.h: what the path code, the patcher constructor and the packages ask of the project
// layer above them: one of the two default project folders, the current project's own lookup of a file,
// the project of a device patcher (from its embedded dictionary, or new), and the folder of a package.
// With nothing above the file layer there is no project.
#pragma once

#include <cstdint>

#include "vorl/base.h"
#include "vorl/dictionary.h"

class interface_project {
public:
    virtual ~interface_project() = default;
    // One of the current project's two default folders (which 0 or 1); 0 without a project.
    virtual short defaultpotentialvol(long which);
    // The project's own lookup of a file among the wanted types: 0 with its folder and type, or -1.
    virtual short locatefile(object *project, char *name, short *outpath, uint32_t *outtype, const uint32_t *types,
                             long count, long flags);
    // The project of a device patcher, from the project dictionary it embeds, or a new one for a device
    // patcher without one (named by the device); null when none is made.
    virtual object *newfrompatcherdictionary(object *patcher, _dictionary *d);
    virtual object *newfromdevicepatcher(symbol *name, object *patcher);
    // The folder of the named package for the current project or device; 0 when there is none.
    virtual short packagepath(const char *name);
};

// Installs the table; null puts the file layer's own answers back.
void set_project_interface(interface_project *table);

short interface_project_getdefaultpotentialvol(long which);
short interface_project_object_locatefile(object *project, char *name, short *outpath, uint32_t *outtype,
                                          const uint32_t *types, long count, long flags);
object *interface_project_newfrompatcherdictionary(object *patcher, _dictionary *d);
object *interface_project_newfromdevicepatcher(symbol *name, object *patcher);
short interface_project_getpackagepath(const char *name);
