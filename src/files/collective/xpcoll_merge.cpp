// xpcoll_merge.cpp: merge actions from a comparison with the disk, their counts, and the merge run
// that writes each entry by its action with backups of whatever it replaces. A choice made in the
// conflict window survives a recount as long as the disk file keeps its date and size.
#include "files/collective/xpcoll_merge.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "files/collective/entry_target.h"
#include "files/collective/xpcoll_assets.h"
#include "files/path/path_locate.h"
#include "files/path/pathcache.h"
#include "kernel/interface/interface_vorlcore.h"
#include "kernel/base/fourcc.h"
#include "vorl/message.h"
#include "vorl/path.h"
#include "vorl/post.h"
#include "vorl/symbol.h"
#include "vorl/systime.h"

namespace {

using vorl::fourcc;

const char *entry_name(const xpcentry *entry) { return entry->name ? entry->name->name : ""; }

std::string full_name(short path, const char *name)
{
    char text[VORL_PATH_CHARS] = "";
    path_toabsolutesystempath(path, name, text);
    return text;
}

bool is_main(const xpcentry *entry) { return (entry->flags & XPCENTRY_MAIN) != 0; }
bool is_low_priority(const xpcentry *entry) { return (entry->flags & XPCENTRY_LOW_PRIORITY) != 0; }
bool is_folder_type(uint32_t type) { return type == fourcc("fold") || type == fourcc("pkg@"); }

struct InitMerge {
    long flags = 0;
    long result = 0;
};

// Whether the current project wants the global copy of the file (the disk's) rather than its own.
bool project_wants_global(const char *name)
{
    object *project = vorlcore_event_getproject(nullptr);
    symbol *selector = gensym("filewantsglobal");
    return project && zgetfn(project, selector) &&
           object_method(project, selector, gensym(name)) != nullptr;
}

void project_use_own_copy(const char *name)
{
    object *project = vorlcore_event_getproject(nullptr);
    symbol *selector = gensym("setfilewantsglobal");
    if (project && zgetfn(project, selector))
        object_method(project, selector, gensym(name), nullptr);
}

long entry_initmerge(void *item, void *argument)
{
    xpcentry *entry = static_cast<xpcentry *>(item);
    InitMerge *state = static_cast<InitMerge *>(argument);
    if ((is_main(entry) && !(state->flags & XPCOLL_MERGE_INCLUDE_MAIN)) || (entry->flags & XPCENTRY_NO_MERGE)) {
        entry->mergeaction = XPCENTRY_MERGE_NOTHING;
        return 0;
    }
    if (is_low_priority(entry))
        state->result |= 1;
    if (is_folder_type(entry->type)) {
        entry->mergeaction = XPCENTRY_MERGE_USE_COLLECTIVE;
        return 0;
    }
    // A name that is no plain file name is not looked for: it could name a file anywhere.
    if (!vorl::files::entry_leafname_ok(entry_name(entry))) {
        entry->diskpath = 0;
        entry->diskdate = 0;
        entry->mergeaction = XPCENTRY_MERGE_USE_COLLECTIVE;
        return 0;
    }
    // The collectives themselves are left out: the entry would find itself.
    char name[VORL_PATH_CHARS];
    std::snprintf(name, sizeof name, "%s", entry_name(entry));
    short path = 0;
    uint32_t type = 0;
    if (locatefile_extended_flags(name, &path, &type, &entry->type, 1, LOCATEFILE_SKIP_COLLECTIVES) != 0) {
        entry->diskpath = 0;
        entry->diskdate = 0;
        if (is_low_priority(entry))
            state->result |= 2;
        entry->mergeaction = XPCENTRY_MERGE_USE_COLLECTIVE;
        return 0;
    }
    uint64_t date = 0;
    uint64_t size = 0;
    path_getfiledatesandsize(name, path, nullptr, &date, nullptr, &size);
    const long candidate = project_wants_global(entry_name(entry)) ? XPCENTRY_MERGE_USE_DISK
                                                                    : XPCENTRY_MERGE_USE_COLLECTIVE;
    if (date == entry->diskdate && size == entry->disksize) {
        entry->diskpath = path;
    } else {
        entry->diskdate = static_cast<uint32_t>(date);
        entry->disksize = static_cast<uint32_t>(size);
        entry->diskpath = path;
        entry->mergeaction = is_low_priority(entry) ? XPCENTRY_MERGE_NOTHING : candidate;
    }
    if (entry->diskdate == 0)
        entry->mergeaction = XPCENTRY_MERGE_USE_COLLECTIVE;
    else if (entry->diskdate == entry->date && (entry->type == fourcc("iLaX") || entry->disksize == entry->size))
        entry->mergeaction = XPCENTRY_MERGE_NOTHING;
    return 0;
}

struct Count {
    long action = 0;
    long found = 0;
};

long count_action(void *item, void *argument)
{
    Count *count = static_cast<Count *>(argument);
    if (static_cast<xpcentry *>(item)->mergeaction == count->action)
        ++count->found;
    return 0;
}

long count_conflicts(void *item, void *argument)
{
    xpcentry *entry = static_cast<xpcentry *>(item);
    xpcoll *coll = static_cast<xpcoll *>(argument);
    if (entry->diskdate && xpcentry_isconflict(entry)) {
        ++coll->numconflicts;
        if (entry->mergeaction == XPCENTRY_MERGE_UNDECIDED)
            ++coll->numunresolved;
    }
    return 0;
}

void recount(xpcoll *coll)
{
    if (!coll->recount)
        return;
    coll->numconflicts = 0;
    coll->numunresolved = 0;
    linklist_funall(coll->entries, count_conflicts, coll);
    coll->recount = 0;
}

bool is_bundle_part(const char *name)
{
    for (const char *part : {"/zipfile", "/plist", "/resfile", "/resource", "/executable"})
        if (std::strstr(name, part))
            return true;
    return false;
}

// Whether the entry's name can be written as it asks: a plain file name, or for a zipped folder a
// plain folder name before "/zipfolder".
bool writable_name(const xpcentry *entry)
{
    const std::string name = entry_name(entry);
    const size_t slash = name.find('/');
    if (is_folder_type(entry->type) && slash != std::string::npos && name.compare(slash, std::string::npos, "/zipfolder") == 0)
        return vorl::files::entry_leafname_ok(std::string_view(name).substr(0, slash));
    return vorl::files::entry_leafname_ok(name);
}

// The folder an entry is written to: where its disk file lies (with the inside-only flag, only when
// that folder lies inside the destination), else the destination.
short target_folder(const xpcentry *entry, xpcentry_mergecontext *context)
{
    const short destination = xpcentrymerge_destination(context);
    if (entry->diskpath >= 0)
        return destination;
    if ((context->flags & XPCOLL_MERGE_INSIDE_ONLY) &&
        !vorl::files::target_lies_inside(full_name(destination, ""), full_name(entry->diskpath, "")))
        return destination;
    return entry->diskpath;
}

// Puts the disk's version into the run's discarded folder before the collective's replaces it.
void back_up_disk_file(const xpcentry *entry, xpcentry_mergecontext *context)
{
    const short discarded = xpcentrymerge_creatediscardedfilesfolder(context);
    if (!discarded)
        return;
    const char *name = entry_name(entry);
    if (is_folder_type(entry->type) || entry->type == fourcc("iLaX")) {
        xpcoll_copymachoextern(nullptr, const_cast<xpcentry *>(entry), discarded);
        return;
    }
    const std::string from = full_name(entry->diskpath, name);
    const std::string to = full_name(discarded, name);
    if (path_copyfile(entry->diskpath, name, discarded, name) == 0)
        post("copied original disk file from %s to %s\n", from.c_str(), to.c_str());
    else
        post("error copying original disk file from %s to %s\n", from.c_str(), to.c_str());
}

void use_collective_version(xpcentry *entry, sysfile_handle file, xpcentry_mergecontext *context)
{
    if (entry->diskpath < 0)
        back_up_disk_file(entry, context);
    const short target = target_folder(entry, context);
    const char *name = entry_name(entry);
    const uint32_t type = entry->type;
    const size_t slash = std::strchr(name, '/') ? std::strchr(name, '/') - name : std::strlen(name);
    if (type == fourcc("fold") && std::strcmp(name + slash, "/zipfolder") == 0) {
        // Unpacked into the target before the merge: only seen to be there.
        const std::string folder(name, slash);
        const std::string written = full_name(target, folder.c_str());
        if (target && path_namesfolder(target, folder.c_str(), 0))
            post("folder written to %s\n", written.c_str());
        else
            post("error writing folder to %s\n", written.c_str());
    } else if (type == fourcc("pkg@")) {
        // Unpacked into the target before the merge.
    } else if (type == fourcc("iLaX")) {
        const long err = target ? xpcoll_writemachoextern(context->coll, entry, entry->lookupname, name, target, 1) : -1;
        post(err == 0 ? "file written to %s\n" : "error writing file to %s\n", full_name(target, name).c_str());
    } else {
        const long err = target ? xpcoll_writefile(file, entry->size, target, name, type, entry->date) : -1;
        post(err == 0 ? "file written to %s\n" : "error writing file to %s\n", full_name(target, name).c_str());
    }
    project_use_own_copy(name);
}

void use_disk_version(xpcentry *entry, sysfile_handle file, xpcentry_mergecontext *context)
{
    const short discarded = xpcentrymerge_creatediscardedfilesfolder(context);
    if (!discarded)
        return;
    const char *name = entry_name(entry);
    const std::string copy = full_name(discarded, name);
    post("backing up file: %s\n", copy.c_str());
    const long err = entry->type == fourcc("iLaX")
                         ? xpcoll_writemachoextern(context->coll, entry, entry->lookupname, name, discarded, 1)
                         : xpcoll_writefile(file, entry->size, discarded, name, entry->type, entry->date);
    if (err != 0)
        error("unable to open file for writing: %s\n", copy.c_str());
}

long merge_each(void *item, void *context)
{
    xpcentry_merge(static_cast<xpcentry *>(item), static_cast<xpcentry_mergecontext *>(context));
    return 0;
}

}  // namespace

long xpcentry_mergeaction(xpcentry *entry) { return entry ? entry->mergeaction : XPCENTRY_MERGE_UNDECIDED; }

void xpcentry_setmergeaction(xpcentry *entry, long action)
{
    if (!entry)
        return;
    entry->mergeaction = action;
    if (entry->coll)
        entry->coll->recount = 1;
}

long xpcentry_isconflict(xpcentry *entry)
{
    if (!entry || !entry->diskdate)
        return 0;
    return entry->diskdate != entry->date || (entry->type != fourcc("iLaX") && entry->disksize != entry->size);
}

long xpcentry_islowpriority(xpcentry *entry, void *) { return entry && is_low_priority(entry) ? 1 : 0; }

long xpcoll_initmerge(xpcoll *coll, long flags)
{
    if (!coll)
        return 0;
    InitMerge state{flags, 0};
    linklist_funall(coll->entries, entry_initmerge, &state);
    coll->recount = 1;
    return state.result;
}

long xpcoll_numconflicts(xpcoll *coll)
{
    if (!coll)
        return 0;
    recount(coll);
    return coll->numconflicts;
}

long xpcoll_numunresolvedconflicts(xpcoll *coll)
{
    if (!coll)
        return 0;
    recount(coll);
    return coll->numunresolved;
}

long xpcoll_nummergeaction(xpcoll *coll, long action)
{
    Count count{action, 0};
    if (coll)
        linklist_funall(coll->entries, count_action, &count);
    return count.found;
}

long xpcoll_nummergeactionusedisk(xpcoll *coll) { return xpcoll_nummergeaction(coll, XPCENTRY_MERGE_USE_DISK); }

long xpcoll_nummergeactionusecollective(xpcoll *coll)
{
    return xpcoll_nummergeaction(coll, XPCENTRY_MERGE_USE_COLLECTIVE);
}

short xpcentrymerge_destination(xpcentry_mergecontext *context)
{
    if (!context->destpath && context->foldername &&
        vorl::files::entry_leafname_ok(context->foldername->name))
        path_createfolder(context->basepath, context->foldername->name, &context->destpath);
    return context->destpath;
}

short xpcentrymerge_creatediscardedfilesfolder(xpcentry_mergecontext *context)
{
    if (context->discardedpath)
        return context->discardedpath;
    const short destination = xpcentrymerge_destination(context);
    short discarded = 0;
    if (!destination || path_createfolder(destination, "discarded", &discarded) != 0)
        return 0;
    _datetime now{};
    systime_datetime(&now);
    char name[64];
    std::snprintf(name, sizeof name, "discarded_%.4d-%.2d-%.2d_%.2d-%.2d-%.2d", static_cast<int>(now.year),
                  static_cast<int>(now.month), static_cast<int>(now.day), static_cast<int>(now.hour),
                  static_cast<int>(now.minute), static_cast<int>(now.second));
    path_createfolder(discarded, name, &context->discardedpath);
    return context->discardedpath;
}

long xpcentry_merge(xpcentry *entry, xpcentry_mergecontext *context)
{
    if (!entry || !context || !context->coll)
        return 0;
    xpcoll *coll = context->coll;
    const char *name = entry_name(entry);
    if (is_main(entry) && !(context->flags & XPCOLL_MERGE_INCLUDE_MAIN))
        return 0;
    if (coll->pathcache) {
        char found[VORL_PATH_CHARS];
        std::snprintf(found, sizeof found, "%s", name);
        short path = 0;
        uint32_t type = 0;
        if (pathcache_fast_locatefile(coll->pathcache, found, &path, &type, nullptr, 0) == 0) {
            cpost("xpcentry_merge: %s will be skipped, already resolved in the device's project folder\n", name);
            return 0;
        }
    }
    if (is_bundle_part(name))
        return 0;
    if (!writable_name(entry)) {
        error("xpcentry_merge: %s is not a file name and is skipped\n", name);
        return 0;
    }
    sysfile_handle file = nullptr;
    if (xpcoll_openentry(coll, entry, &file) != 0 || !file) {
        error("xpcentry_merge: can't open entry %s\n", name);
        return 0;
    }
    switch (entry->mergeaction) {
    case XPCENTRY_MERGE_UNDECIDED:
        object_bug(nullptr, "xpcentry_merge: mergeaction is unknown\n");
        break;
    case XPCENTRY_MERGE_USE_COLLECTIVE:
        use_collective_version(entry, file, context);
        break;
    case XPCENTRY_MERGE_USE_DISK:
        use_disk_version(entry, file, context);
        break;
    default:
        break;
    }
    sysfile_close(file);
    return 0;
}

long xpcoll_merge(xpcoll *coll, object *patcher, short basepath, const char *foldername, long flags)
{
    if (!coll)
        return 0;
    xpcentry_mergecontext context;
    context.coll = coll;
    context.patcher = patcher;
    context.flags = flags;
    context.basepath = basepath;
    context.foldername = foldername ? gensym(foldername) : nullptr;
    linklist_funall(coll->entries, merge_each, &context);
    return 0;
}
