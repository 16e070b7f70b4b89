// interface_xpcoll.h: what the kernel asks of the open collectives, which the file layer reads: a file
// found in a collective, the collective of a volume and its volume, folder and temporary folder, a
// file's type and source there, opening a file of it, a volume's name, an external loaded from it and an
// entry by name. With nothing above the kernel no collective is open: nothing is found.
#pragma once

#include <cstdint>

#include "vorl/sysfile.h"

struct xpcoll;
struct xpcentry;

class interface_xpcoll {
public:
    virtual ~interface_xpcoll() = default;
    // 0 with the folder and type of the file found in the collective of the volume; non-zero otherwise.
    virtual long filesearch(const char *name, short vol, short *path, uint32_t *type, const uint32_t *types, long count,
                            long *lowpriority);
    virtual xpcoll *fromvolid(short vol);
    virtual short path_of(xpcoll *coll);
    virtual short vol_of(xpcoll *coll);
    virtual short temppath_forinstance(xpcoll *coll);
    // 0 with the file's type among the wanted ones; non-zero when it is not there.
    virtual long type_of(const char *name, short vol, const uint32_t *types, long count, uint32_t *type);
    // 0 with the file opened; non-zero when it is not there.
    virtual long open_collective_file(const char *name, short vol, sysfile_handle *file, short permission);
    virtual short sourcetype(const char *name, short vol);
    // 0 with the collective's name in the buffer; non-zero for a volume that is no open collective.
    virtual long voltoname(short vol, char *buffer);
    // 0 when the external was loaded from the collective and its class name set; non-zero otherwise.
    virtual long extload(const char *name, symbol **classname, short vol);
    virtual xpcentry *namedentry(xpcoll *coll, const char *name);
};

// Installs the table; null puts the kernel's own answers back. Answers the table it replaces, null for
// the kernel's own.
interface_xpcoll *set_xpcoll_interface(interface_xpcoll *table);

long interface_xpcoll_filesearch(const char *name, short vol, short *path, uint32_t *type, const uint32_t *types,
                                 long count, long *lowpriority);
xpcoll *interface_xpcoll_fromvolid(short vol);
short interface_xpcoll_getpath(xpcoll *coll);
short interface_xpcoll_getvol(xpcoll *coll);
short interface_xpcoll_gettemppath_forinstance(xpcoll *coll);
long interface_xpcoll_gettype(const char *name, short vol, const uint32_t *types, long count, uint32_t *type);
long interface_xpcoll_openfile(const char *name, short vol, sysfile_handle *file, short permission);
short interface_xpcoll_sourcetype(const char *name, short vol);
long interface_xpcoll_voltoname(short vol, char *buffer);
long interface_xpcoll_extload(const char *name, symbol **classname, short vol);
xpcentry *interface_xpcoll_getnamedentry(xpcoll *coll, const char *name);
