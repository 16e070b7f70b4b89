// xpcoll_open.cpp: opening collectives: from a collective file, over a file the caller opened (a
// device's data), and from named data held in memory; then loading the patchers a collective marks
// for loading, each handed to the client callback or held by the patcher it became.
#include <cstring>

#include "files/collective/xpcoll.h"
#include "files/collective/xpcoll_assets.h"
#include "kernel/interface/interface_vorlcore.h"
#include "kernel/base/method_cast.h"
#include "kernel/base/fourcc.h"
#include "vorl/attribute.h"
#include "vorl/loader.h"
#include "vorl/message.h"
#include "vorl/fileformat.h"
#include "vorl/path.h"
#include "vorl/post.h"
#include "vorl/registry.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

using vorl::fourcc;

namespace {

// Writable, growing and kept while the collective writes its entry; the handle goes with the file when
// the collective closes it.
constexpr long named_data_flags = SYSFILE_WRITABLE | SYSFILE_GROWS | SYSFILE_DISPOSE | SYSFILE_LEAVE_DATA;

// Data of these types begins with a header that leads to a directory. xpcoll_opensysfile treats
// any other type as one single entry.
bool directory_type(uint32_t type)
{
    return type == fourcc("vrlc") || type == fourcc("qj@c") || type == fourcc("qjfr");
}

// The load flag alone is not enough: xpcoll_findload passes over a flagged entry whose type is not
// one of these.
bool patcher_type(uint32_t type)
{
    return type == fourcc("JSON") || type == fourcc("TEXT") || type == fourcc("vrlb");
}

// Whether the global object's option keeps top-level patchers from closing.
long cant_close_toplevel()
{
    auto *vorl = static_cast<object *>(gensym("vorl")->thing);
    return vorl ? object_attr_getlong(vorl, gensym("cantclosetoplevelpatchers")) : 0;
}

void load_entry(xpcoll *coll, xpcentry *entry)
{
    object *loaded = fileload_type(entry->name ? entry->name->name : "", coll->vol, entry->type);
    // A client takes over completely: it also gets the call when loading failed, with a null
    // object, and "frontcoll" is then not sent.
    if (coll->clientfn) {
        coll->clientfn(coll->clientarg, coll, loaded);
        return;
    }
    if (loaded && coll->loading) {
        // The hold is 1 only when the option is set and single_check agrees. It travels as a
        // pointer-sized message argument.
        const long hold = cant_close_toplevel() && single_check() ? 1 : 0;
        object_method(loaded, gensym("frontcoll"), coll, reinterpret_cast<void *>(hold));
    }
}

long xpcoll_initload(void *item, void *argument)
{
    auto *entry = static_cast<xpcentry *>(item);
    // The asterisk is an ordinary character here, not a wildcard: "init*a" matches and "inita"
    // does not. Lookup names are in lower case, so "INIT*a" matches too.
    if (entry->type == fourcc("TEXT") && entry->lookupname &&
        std::strncmp(entry->lookupname->name, "init*", 5) == 0)
        load_entry(static_cast<xpcoll *>(argument), entry);
    return 0;
}

long xpcoll_findload(void *item, void *argument)
{
    auto *entry = static_cast<xpcentry *>(item);
    if ((entry->flags & XPCENTRY_LOAD) && patcher_type(entry->type))
        load_entry(static_cast<xpcoll *>(argument), entry);
    return 0;
}

// Steps common to the openers once the directory stands: the assets, then loading when asked.
xpcoll *finish_open(xpcoll *coll, long load, short loadpath, void *data)
{
    // Comes before the load, so the asset step is over by the time the first patcher is read.
    xpcoll_copyassets(coll);
    if (load)
        xpcoll_load(coll, loadpath, data);
    return coll;
}

}  // namespace

void xpcoll_load(xpcoll *coll, short loadpath, void *data)
{
    if (!coll)
        return;
    // Holds the collective through the load. Without it, a patcher that opened and closed again
    // during the load would take the count from 1 to 0 and free the collective while its entries
    // are being walked.
    ++coll->refcount;
    coll->loadpath = loadpath;
    coll->loaddata = data;
    coll->loading = 1;
    // Two full passes, so that each init text is loaded before the first flagged patcher, whatever
    // their order in the directory.
    linklist_funall(coll->entries, xpcoll_initload, coll);
    linklist_funall(coll->entries, xpcoll_findload, coll);
    coll->loading = 0;
    // Lowered directly, not through xpcoll_dereference, which would free a collective that nothing
    // has taken yet. A count that went from 0 to 1 returns to 0 here and the caller still gets a
    // live collective.
    --coll->refcount;
}

xpcoll *xpcoll_newfile(const char *name, short path, short permission)
{
    sysfile_handle file = nullptr;
    if (path_opensysfile(name, path, &file, permission) != VORL_ERR_NONE)
        return nullptr;
    xpcoll *coll = xpcoll_new(gensym(name), path, file, xpcoll_nextvolid());
    // No collective took the file over, so it has to be closed here.
    if (!coll)
        sysfile_close(file);
    return coll;
}

// This platform has no resource forks.
xpcoll *xpcoll_newresfile(const char *, short) { return nullptr; }

// Only "qj@c" opens a file here. The other types go through xpcoll_newresfile, which returns null,
// and so end in the error message below.
xpcoll *xpcoll_open(const char *name, short path, uint32_t type, long load, short loadpath, void *data)
{
    if (!name)
        return nullptr;
    xpcoll *coll = nullptr;
    if (type == fourcc("qj@c")) {
        coll = xpcoll_newfile(name, path, READ_PERM);
    } else {
        coll = xpcoll_newresfile(name, path);
        if (coll && path > 0 && loadpath < 0)
            coll->path = loadpath;
        if (loadpath <= 0)
            loadpath = 0;
    }
    if (!coll) {
        error("%s: error opening file", name);
        return nullptr;
    }
    if (const long err = xpcoll_loaddirectory(coll); err != 0) {
        error("%s: error %d making directory", name, static_cast<int>(err));
        // Freeing the collective also closes its file and removes its temporary folder.
        object_free(coll);
        return nullptr;
    }
    return finish_open(coll, load, loadpath, data);
}

// Ownership of the file depends on the result: a returned collective closes it when freed, while
// on null the caller still has it open.
xpcoll *xpcoll_opensysfile(const char *name, uint32_t type, sysfile_handle file, long load, short loadpath,
                           void *data)
{
    if (!file)
        return nullptr;
    xpcoll *coll = xpcoll_new(gensym(name ? name : ""), XPCOLL_IN_MEMORY_PATH, file, xpcoll_nextvolid());
    if (!coll)
        return nullptr;
    if (directory_type(type)) {
        if (const long err = xpcoll_loaddirectory(coll); err != 0) {
            error("%s: error %d making directory", name ? name : "", static_cast<int>(err));
            coll->file = nullptr;  // the caller keeps its file
            object_free(coll);
            return nullptr;
        }
    } else if (xpcentry *entry = xpcentry_new()) {
        int64_t length = 0;
        // The entry covers the whole file: 1200 bytes of "JSON" become one entry of size 1200 at
        // offset 0, the offset being zero from xpcentry_new. The load flag lets xpcoll_findload
        // pick it up, provided its type is a patcher type.
        sysfile_geteof(file, &length);
        entry->coll = coll;
        entry->size = static_cast<uint32_t>(length);
        entry->type = type;
        entry->name = gensym(name ? name : "");
        entry->lookupname = xpcoll_lookupname(name ? name : "");
        entry->flags = XPCENTRY_LOAD;
        linklist_append(coll->entries, entry);
    }
    return finish_open(coll, load, loadpath, data);
}

// An open collective that already holds an entry of this name is returned first, whatever the
// handle and create say; letter case does not matter. With create 0 this is purely a lookup.
xpcoll *xpcoll_fromnameddata(char **handle, long create, const char *name)
{
    symbol *lookup = xpcoll_lookupname(name ? name : "");
    if (xpcoll *found = xpcoll_findopen(
            [](xpcoll *coll, void *arg) -> long { return xpcoll_findname(coll, static_cast<symbol *>(arg)); },
            lookup))
        return found;
    if (!handle || !create)
        return nullptr;
    // The collective gets an empty memory file of its own, and the caller's data is added to it as
    // an entry further down.
    char **memory = sysmem_newhandle(0);
    sysfile_handle file = nullptr;
    if (!memory || sysfile_openhandle(memory, named_data_flags, &file) != VORL_ERR_NONE) {
        sysmem_freehandle(memory);
        return nullptr;
    }
    xpcoll *coll = xpcoll_new(symbol_unique(), XPCOLL_IN_MEMORY_PATH, file, xpcoll_nextvolid());
    if (!coll) {
        // With the flag cleared, the close disposes of the memory too, as no collective is there
        // to do it later.
        file->flags &= ~SYSFILE_LEAVE_DATA;
        sysfile_close(file);
        return nullptr;
    }
    // The clock makes xpcoll_dereference wait instead of freeing at once, so a request for the
    // same name soon after the last release finds this collective again.
    coll->closeclock = clock_new(coll, vorl::as_method(xpcoll_latefree));
    sysfile_handle data = nullptr;
    if (sysfile_openhandle(handle, 0, &data) == VORL_ERR_NONE) {
        // The last suffix, dot included, decides the type: "a.b.c" is looked up as ".c". A name
        // without a dot gets type 0.
        const char *dot = std::strrchr(name ? name : "", '.');
        const uint32_t type = dot ? fileformat_suffixtotype(gensym(dot)) : 0;
        xpcoll_addfilehandle(coll, name, data, type, 0, 0);
        sysfile_close(data);  // the handle stays the caller's
    }
    return coll;
}
