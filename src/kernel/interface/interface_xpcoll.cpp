// interface_xpcoll.cpp: the kernel's own collectives (none open), the table in use and its stubs.
#include "kernel/interface/interface_xpcoll.h"

#include "kernel/interface/installed_table.h"

long interface_xpcoll::xpcoll_filesearch(const char *, short, short *, uint32_t *, const uint32_t *, long, long *)
{
    return 1;
}
xpcoll *interface_xpcoll::xpcoll_fromvolid(short) { return nullptr; }
short interface_xpcoll::xpcoll_getpath(xpcoll *) { return 0; }
short interface_xpcoll::xpcoll_getvol(xpcoll *) { return 0; }
short interface_xpcoll::xpcoll_gettemppath_forinstance(xpcoll *) { return 0; }
long interface_xpcoll::xpcoll_gettype(const char *, short, const uint32_t *, long, uint32_t *) { return 1; }
long interface_xpcoll::xpcoll_openfile(const char *, short, sysfile_handle *, short) { return 1; }
short interface_xpcoll::xpcoll_sourcetype(const char *, short) { return 0; }
long interface_xpcoll::xpcoll_voltoname(short, char *) { return 1; }
long interface_xpcoll::xpcoll_extload(const char *, symbol **, short) { return 1; }
xpcentry *interface_xpcoll::xpcoll_getnamedentry(xpcoll *, const char *) { return nullptr; }

namespace {

vorl::installed_table<interface_xpcoll> s_table;

interface_xpcoll *table() { return s_table.get(); }

}  // namespace

interface_xpcoll *set_xpcoll_interface(interface_xpcoll *t) { return s_table.set(t); }

long interface_xpcoll_filesearch(const char *name, short vol, short *path, uint32_t *type, const uint32_t *types,
                                 long count, long *lowpriority)
{
    return table()->xpcoll_filesearch(name, vol, path, type, types, count, lowpriority);
}
xpcoll *interface_xpcoll_fromvolid(short vol) { return table()->xpcoll_fromvolid(vol); }
short interface_xpcoll_getpath(xpcoll *coll) { return table()->xpcoll_getpath(coll); }
short interface_xpcoll_getvol(xpcoll *coll) { return table()->xpcoll_getvol(coll); }
short interface_xpcoll_gettemppath_forinstance(xpcoll *coll) { return table()->xpcoll_gettemppath_forinstance(coll); }
long interface_xpcoll_gettype(const char *name, short vol, const uint32_t *types, long count, uint32_t *type)
{
    return table()->xpcoll_gettype(name, vol, types, count, type);
}
long interface_xpcoll_openfile(const char *name, short vol, sysfile_handle *file, short permission)
{
    return table()->xpcoll_openfile(name, vol, file, permission);
}
short interface_xpcoll_sourcetype(const char *name, short vol) { return table()->xpcoll_sourcetype(name, vol); }
long interface_xpcoll_voltoname(short vol, char *buffer) { return table()->xpcoll_voltoname(vol, buffer); }
long interface_xpcoll_extload(const char *name, symbol **classname, short vol)
{
    return table()->xpcoll_extload(name, classname, vol);
}
xpcentry *interface_xpcoll_getnamedentry(xpcoll *coll, const char *name)
{
    return table()->xpcoll_getnamedentry(coll, name);
}
