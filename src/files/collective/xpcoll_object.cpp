// xpcoll_object.cpp: the entry and collective objects, the list of open collectives with their volume
// ids, each collective's temporary folder inside the shared one, and the references that keep a
// collective open until its last patcher and open entry let it go.
#include <atomic>
#include <cstdio>
#include <cstring>
#include <string>

#include "files/collective/xpcoll.h"
#include "files/collective/xpcoll_index.h"
#include "files/collective/xpcoll_merge.h"
#include "files/path/pathcache.h"
#include "kernel/base/method_cast.h"
#include "kernel/oldstyle/installer.h"
#include "vorl/oldstyle.h"
#include "vorl/path.h"
#include "vorl/post.h"
#include "vorl/registry.h"
#include "vorl/symbol.h"

namespace {

using vorl::as_method;

// Ids start above zero because xpcoll_fromvolid turns away anything at or below 0, and 0 is what
// xpcoll_getvol gives for a null collective.
constexpr short first_volid = 10;

std::atomic<short> s_volcounter{first_volid};
// 0 means there is no shared folder. make_instance_folder then gives 0 as well, and collectives
// open without a folder of their own.
std::atomic<short> s_sharedtemp{0};
std::atomic<long> s_debug{0};

void xpcentry_free(xpcentry *) {}

void c_xpcentry() { c_new(gensym("xpcentry"), as_method(xpcentry_free), sizeof(xpcentry), 0, 1); }

vorlclass *xpcentry_class()
{
    // The static is filled on the first call, so the class is registered once, however many
    // entries are made.
    static vorlclass *const c = install_kernel_class(c_xpcentry);
    return c;
}

long xpcoll_message_getentryflags(xpcoll *coll, const char *name) { return xpcoll_getentryflags(coll, name); }

void c_xpcoll()
{
    c_new(gensym("xpcoll"), as_method(xpcoll_free), sizeof(xpcoll), 0, 1);
    // Holders that know the collective only as an object keep it open through these two messages,
    // which work on the same count as direct calls. Each "fopen" therefore needs its own "fclose".
    c_addmess(as_method(xpcoll_reference), gensym("fopen"), AT_DIRECT, 0);
    c_addmess(as_method(xpcoll_dereference), gensym("fclose"), AT_DIRECT, 0);
    c_addmess(as_method(xpcoll_haslowpriority), gensym("haslowpriority"), AT_DIRECT, 0);
    c_addmess(as_method(xpcoll_renameentry), gensym("renameentry"), AT_DIRECT, 0);
    c_addmess(as_method(xpcoll_message_getentryflags), gensym("getentryflags"), AT_DIRECT, 0);
    c_addmess(as_method(xpcoll_setentryflags), gensym("setentryflags"), AT_DIRECT, 0);
    c_addmess(as_method(xpcoll_initmerge), gensym("initmerge"), AT_DIRECT, 0);
    c_addmess(as_method(xpcoll_numunresolvedconflicts), gensym("numunresolvedconflicts"), AT_DIRECT, 0);
    c_addmess(as_method(xpcoll_numconflicts), gensym("numconflicts"), AT_DIRECT, 0);
    c_addmess(as_method(xpcoll_nummergeaction), gensym("nummergeaction"), AT_DIRECT, 0);
    c_addmess(as_method(xpcoll_nummergeactionusedisk), gensym("nummergeactionusedisk"), AT_DIRECT, 0);
    c_addmess(as_method(xpcoll_nummergeactionusecollective), gensym("nummergeactionusecollective"), AT_DIRECT, 0);
    c_addmess(as_method(xpcoll_merge), gensym("merge"), AT_DIRECT, 0);
}

vorlclass *xpcoll_class()
{
    static vorlclass *const c = install_kernel_class(c_xpcoll);
    return c;
}

// The open collectives, in opening order; the list does not own them.
_linklist *open_list()
{
    // Built on first use and kept from then on. xpcoll_init calls this early so that the list
    // stands before the first collective is added.
    static _linklist *const list = [] {
        _linklist *made = linklist_new();
        linklist_flags(made, 1);
        return made;
    }();
    return list;
}

// Makes (or finds) the folder in the parent; 0 when it cannot be had.
short make_folder(short parent, const char *name)
{
    short made = 0;
    if (path_createfolder(parent, name, &made) != VORL_ERR_NONE) {
        char where[VORL_PATH_CHARS] = "";
        path_topathname(parent, "", where);
        cpost("error %d creating folder '%s' in '%s'\n", -1, name, where);
        return 0;
    }
    return made;
}

// The collective's own extraction folder: "<file name without its last suffix>_coll_<unique>".
short make_instance_folder(xpcoll *coll)
{
    const short shared = s_sharedtemp.load(std::memory_order_acquire);
    if (!shared)
        return 0;
    // Only the last suffix goes: "a.b.c" leaves "a.b", and a name without a dot is kept whole. The
    // unique part added below keeps two collectives of the same name in separate folders.
    std::string stem = coll->name && coll->name->name ? coll->name->name : "";
    if (const auto dot = stem.rfind('.'); dot != std::string::npos)
        stem.erase(dot);
    // A name from outside the system must not lead the folder out of the shared one.
    for (char &c : stem)
        if (c == '/')
            c = '_';
    char name[VORL_PATH_CHARS];
    std::snprintf(name, sizeof name, "%s_coll_%s", stem.c_str(), symbol_unique()->name);
    return make_folder(shared, name);
}

// The delete works on a parent and a name, so the folder id is split first. A zero id, a failed
// split or an empty name means that nothing is deleted.
void delete_folder(short folder)
{
    char name[VORL_PATH_CHARS] = "";
    short parent = 0;
    if (folder && path_getname(folder, name, &parent) == VORL_ERR_NONE && *name)
        cocoa_utils_path_deletefolder(parent, name);
}

}  // namespace

void xpcoll_init()
{
    s_volcounter.store(first_volid, std::memory_order_relaxed);
    // Cleared before any of the steps that can fail, so each early return below leaves the shared
    // folder marked as missing.
    s_sharedtemp.store(0, std::memory_order_release);
    open_list();
    // The shared temporary folder, with a one-byte write test in it.
    const short temp = path_tempfolder();
    if (!temp)
        return;
    const short shared = make_folder(temp, "qjt");
    if (!shared)
        return;
    if (path_exists(shared, "oobo")) {
        cpost("error locating temporary folder\n");
        return;
    }
    sysfile_handle test = nullptr;
    uint64_t count = 1;
    const char zero = 0;
    // The write reports through count how many bytes went out, so a short write fails the test
    // even when the call returns no error.
    if (path_createsysfile("oobo", shared, 0, &test) != VORL_ERR_NONE || sysfile_write(test, &count, &zero) ||
        count != 1) {
        char where[VORL_PATH_CHARS] = "";
        path_topathname(shared, "", where);
        cpost("could not write file in temporary folder '%s'\n", where);
    }
    if (test)
        sysfile_close(test);
    // Published last. The release here pairs with the acquire in make_instance_folder and
    // xpcoll_sharedtemppath, so a reader that sees the folder also sees the work done before it.
    s_sharedtemp.store(shared, std::memory_order_release);
}

short xpcoll_sharedtemppath() { return s_sharedtemp.load(std::memory_order_acquire); }

void xpcoll_setdebug(long on) { s_debug.store(on ? 1 : 0, std::memory_order_relaxed); }
long xpcoll_getdebug() { return s_debug.load(std::memory_order_relaxed); }
void xpcoll_close() {}

// Gives the value from before the addition: after xpcoll_init the first call returns 10, the next
// 11. Being one atomic step, it does not hand the same number to two threads calling together.
short xpcoll_nextvolid() { return s_volcounter.fetch_add(1, std::memory_order_relaxed); }

xpcentry *xpcentry_new()
{
    vorlclass *c = xpcentry_class();
    auto *entry = c ? static_cast<xpcentry *>(object_alloc(c)) : nullptr;
    if (!entry)
        return nullptr;
    // The clearing starts after the object header, which object_alloc has already filled in;
    // wiping it would lose the object's class. Fields that are not set below start as zero or
    // null.
    std::memset(reinterpret_cast<char *>(entry) + sizeof(object), 0, sizeof(xpcentry) - sizeof(object));
    entry->decryptor = gensym("");
    // The collective's copy is what a merge uses until something sets another action.
    entry->mergeaction = XPCENTRY_MERGE_USE_COLLECTIVE;
    return entry;
}

// On success the collective takes over the file and closes it in xpcoll_closefile. On null the
// file is still the caller's to close. The count starts at 0, so nothing holds a new collective
// yet.
xpcoll *xpcoll_new(symbol *name, short path, sysfile_handle file, short vol)
{
    vorlclass *c = xpcoll_class();
    auto *coll = c ? static_cast<xpcoll *>(object_alloc(c)) : nullptr;
    if (!coll)
        return nullptr;
    std::memset(reinterpret_cast<char *>(coll) + sizeof(object), 0, sizeof(xpcoll) - sizeof(object));
    coll->entries = linklist_new();
    xpcoll_index_make(coll);
    coll->name = name ? name : gensym("");
    coll->path = path;
    coll->file = file;
    coll->vol = vol;
    coll->recount = 1;
    linklist_append(open_list(), coll);
    // Has to follow the setting of the name, from which the folder's name is built. A result of 0
    // does not stop the collective from opening.
    coll->temppath = make_instance_folder(coll);
    return coll;
}

void xpcoll_reference(xpcoll *coll)
{
    if (!coll)
        return;
    ++coll->refcount;
    // A new holder calls off a close that an earlier dereference had scheduled.
    if (coll->closeclock)
        clock_unset(coll->closeclock);
}

// Without a clock the last release frees at once: a count of 2 drops to 1 and the collective
// stays, while a count of 1 or 0 frees it, so the pointer must not be used afterwards. With a
// clock nothing is freed here; the clock is started again on every release, even while other
// holders remain, and xpcoll_latefree decides when it fires.
void xpcoll_dereference(xpcoll *coll)
{
    if (!coll)
        return;
    if (coll->closeclock) {
        --coll->refcount;
        clock_delay(coll->closeclock, 60000);
        return;
    }
    if (coll->refcount-- <= 1)
        object_free(coll);
}

void xpcoll_latefree(xpcoll *coll)
{
    // The count is tested again because the clock also runs when a release left other holders
    // behind.
    if (coll && coll->refcount <= 0)
        object_free(coll);
}

// The collective must not be null, but calling this twice does no harm, since both pointers are
// cleared. Once the clock is gone, a later xpcoll_dereference frees directly.
void xpcoll_closefile(xpcoll *coll)
{
    if (coll->closeclock)
        clock_free(coll->closeclock);
    coll->closeclock = nullptr;
    if (coll->file) {
        // The flag kept the data in place while the collective was in use. It is cleared before
        // the close so that in-memory data opened with SYSFILE_DISPOSE goes with the file.
        coll->file->flags &= ~SYSFILE_LEAVE_DATA;
        sysfile_close(coll->file);
        coll->file = nullptr;
    }
}

// Runs as the class's free method, from object_free. The collective leaves the open list first, so
// a search cannot return one that is half taken down.
void xpcoll_free(xpcoll *coll)
{
    if (!coll)
        return;
    linklist_chuckobject(open_list(), coll);
    if (coll->entries)
        object_free(coll->entries);
    coll->entries = nullptr;
    xpcoll_index_free(coll);
    // Also frees the clock, which would otherwise fire later on a collective that no longer
    // exists. The temporary folder is deleted only after the file is closed.
    xpcoll_closefile(coll);
    if (coll->pathcache)
        object_free(coll->pathcache);
    coll->pathcache = nullptr;
    delete_folder(coll->temppath);
    coll->temppath = 0;
}

// The test accepts a collective by returning nonzero. The list is in opening order, so when
// several match, the one opened earliest is returned; null when none does.
xpcoll *xpcoll_findopen(long (*test)(xpcoll *coll, void *argument), void *argument)
{
    // The list search passes a single argument to its callback, so the test and its own argument
    // travel together. The struct may live on the stack because the search ends before this
    // returns.
    struct Search {
        long (*test)(xpcoll *, void *);
        void *argument;
    } search{test, argument};
    void *found = nullptr;
    linklist_findfirst(
        open_list(), &found,
        [](void *item, void *arg) -> long {
            auto *s = static_cast<Search *>(arg);
            return s->test(static_cast<xpcoll *>(item), s->argument);
        },
        &search);
    return static_cast<xpcoll *>(found);
}

xpcoll *xpcoll_fromvolid(short vol)
{
    if (vol <= 0)
        return nullptr;
    return xpcoll_findopen(
        [](xpcoll *coll, void *arg) -> long { return coll->vol == *static_cast<short *>(arg); }, &vol);
}

// The buffer must hold VORL_PATH_CHARS bytes. The result is -1, with the buffer untouched, when
// the id belongs to no open collective.
long xpcoll_voltoname(short vol, char *buffer)
{
    xpcoll *coll = xpcoll_fromvolid(vol);
    if (!coll || !buffer)
        return -1;
    std::snprintf(buffer, VORL_PATH_CHARS, "%s", coll->name ? coll->name->name : "");
    return 0;
}

short xpcoll_getvol(xpcoll *coll) { return coll ? coll->vol : 0; }
short xpcoll_getpath(xpcoll *coll) { return coll ? coll->path : 0; }
short xpcoll_gettemppath_forinstance(xpcoll *coll) { return coll ? coll->temppath : 0; }

short xpcoll_sourcetype(const char *, short vol)
{
    xpcoll *coll = xpcoll_fromvolid(vol);
    return coll && coll->resref ? 1 : 0;
}

// The openers load before they return, while clientfn is still null from xpcoll_new. A client that
// wants the callback therefore opens with load 0, sets it here and then calls xpcoll_load. A null
// fn brings back the "frontcoll" handling in load_entry.
void xpcoll_setclientcallback(xpcoll *coll, void *argument, xpcoll_clientfn fn)
{
    if (!coll)
        return;
    coll->clientarg = argument;
    coll->clientfn = fn;
}
