// interface_project.h: what the path code and the packages ask of the current project, which the layers
// above it keep: one of its two default folders, its own lookup of a file, and its folder of a package. With nothing above the file layer there
// is no project.
#pragma once

#include <cstdint>

#include "vorl/base.h"

class interface_project {
public:
    virtual ~interface_project() = default;
    // One of the current project's two default folders (which 0 or 1); 0 without a project.
    virtual short defaultpotentialvol(long which);
    // The project's own lookup of a file among the wanted types: 0 with its folder and type, or -1.
    virtual short locatefile(object *project, char *name, short *outpath, uint32_t *outtype, const uint32_t *types,
                             long count, long flags);
    // The folder of the named package for the current project or device; 0 when there is none.
    virtual short packagepath(const char *name);
};

// Installs the table; null puts the file layer's own answers back.
void set_project_interface(interface_project *table);

short interface_project_getdefaultpotentialvol(long which);
short interface_project_object_locatefile(object *project, char *name, short *outpath, uint32_t *outtype,
                                          const uint32_t *types, long count, long flags);
short interface_project_getpackagepath(const char *name);
