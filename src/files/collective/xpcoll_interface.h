// xpcoll_interface.h: the collective operations of the kernel's interface table, each answered by the
// collective function of the same name. The application's table derives from it, so the path layer,
// which reaches collectives only through the table, finds the open collectives.
#pragma once

#include "files/collective/xpcoll.h"
#include "kernel/core/vorlcore_interface.h"

class xpcoll_vorlcore_interface : public vorlcore_interface {
public:
    short xpcoll_filesearch(const char *name, short vol, short *outpath, uint32_t *outtype, const uint32_t *types,
                            long count, long *lowpriority) override
    {
        return static_cast<short>(::xpcoll_filesearch(name, vol, outpath, outtype, types, count, lowpriority));
    }
    short event_locatefile_collectiveload(char *name, short *outpath, uint32_t *outtype, const uint32_t *types,
                                          long count) override
    {
        return ::event_locatefile_collectiveload(name, outpath, outtype, types, count);
    }
    short xpcoll_getvol(object *collective) override { return ::xpcoll_getvol(as_coll(collective)); }
    object *xpcoll_fromvolid(short vol) override
    {
        xpcoll *coll = ::xpcoll_fromvolid(vol);
        return coll ? &coll->ob : nullptr;
    }
    short xpcoll_getpath(object *collective) override { return ::xpcoll_getpath(as_coll(collective)); }
    vorl_err xpcoll_voltoname(short vol, char *name) override { return ::xpcoll_voltoname(vol, name); }
    long xpcoll_gettype(const char *name, short vol, const uint32_t *types, long count, uint32_t *type) override
    {
        return ::xpcoll_gettype(name, vol, types, count, type);
    }
    object *xpcoll_getnamedentry(object *collective, const char *name) override
    {
        xpcentry *entry = ::xpcoll_getnamedentry(as_coll(collective), name);
        return entry ? &entry->ob : nullptr;
    }
    short xpcoll_gettemppath_forinstance(object *collective) override
    {
        return ::xpcoll_gettemppath_forinstance(as_coll(collective));
    }
    long xpcoll_openfile(const char *name, short vol, sysfile_record **file, short permission) override
    {
        return ::xpcoll_openfile(name, vol, file, permission);
    }
    short xpcoll_sourcetype(const char *name, short vol) override { return ::xpcoll_sourcetype(name, vol); }
    long single_check() override { return ::single_check(); }

private:
    static xpcoll *as_coll(object *collective) { return reinterpret_cast<xpcoll *>(collective); }
};
