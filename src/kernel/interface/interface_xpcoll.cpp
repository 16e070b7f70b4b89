// interface_xpcoll.cpp: the kernel's own collectives (none open), the table in use and its stubs.
#include "kernel/interface/interface_xpcoll.h"

#include "kernel/interface/installed_table.h"

long interface_xpcoll::filesearch(const char *, short, short *, uint32_t *, const uint32_t *, long, long *)
{
    return 1;
}
xpcoll *interface_xpcoll::fromvolid(short) { return nullptr; }
short interface_xpcoll::path_of(xpcoll *) { return 0; }
short interface_xpcoll::vol_of(xpcoll *) { return 0; }
short interface_xpcoll::temppath_forinstance(xpcoll *) { return 0; }
long interface_xpcoll::type_of(const char *, short, const uint32_t *, long, uint32_t *) { return 1; }
long interface_xpcoll::open_collective_file(const char *, short, sysfile_handle *, short) { return 1; }
short interface_xpcoll::sourcetype(const char *, short) { return 0; }
long interface_xpcoll::voltoname(short, char *) { return 1; }
long interface_xpcoll::extload(const char *, symbol **, short) { return 1; }
xpcentry *interface_xpcoll::namedentry(xpcoll *, const char *) { return nullptr; }

namespace {

vorl::installed_table<interface_xpcoll> s_table;

interface_xpcoll *table() { return s_table.get(); }

}  // namespace

interface_xpcoll *set_xpcoll_interface(interface_xpcoll *t) { return s_table.set(t); }

long interface_xpcoll_filesearch(const char *name, short vol, short *path, uint32_t *type, const uint32_t *types,
                                 long count, long *lowpriority)
{
    return table()->filesearch(name, vol, path, type, types, count, lowpriority);
}
xpcoll *interface_xpcoll_fromvolid(short vol) { return table()->fromvolid(vol); }
short interface_xpcoll_getpath(xpcoll *coll) { return table()->path_of(coll); }
short interface_xpcoll_getvol(xpcoll *coll) { return table()->vol_of(coll); }
short interface_xpcoll_gettemppath_forinstance(xpcoll *coll) { return table()->temppath_forinstance(coll); }
long interface_xpcoll_gettype(const char *name, short vol, const uint32_t *types, long count, uint32_t *type)
{
    return table()->type_of(name, vol, types, count, type);
}
long interface_xpcoll_openfile(const char *name, short vol, sysfile_handle *file, short permission)
{
    return table()->open_collective_file(name, vol, file, permission);
}
short interface_xpcoll_sourcetype(const char *name, short vol) { return table()->sourcetype(name, vol); }
long interface_xpcoll_voltoname(short vol, char *buffer) { return table()->voltoname(vol, buffer); }
long interface_xpcoll_extload(const char *name, symbol **classname, short vol)
{
    return table()->extload(name, classname, vol);
}
xpcentry *interface_xpcoll_getnamedentry(xpcoll *coll, const char *name) { return table()->namedentry(coll, name); }
