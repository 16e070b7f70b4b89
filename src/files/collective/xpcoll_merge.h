// xpcoll_merge.h: merging a collective's entries back into folders on disk, as when a frozen device is
// unfrozen into its project. Each entry gets a merge action from a comparison with the file of its name
// found on the search path; the merge then writes each entry by its action, and whatever it replaces,
// on either side, goes into one dated folder inside "discarded" per run. Main thread.
#pragma once

#include "files/collective/xpcoll.h"

// Merge flags.
enum : long {
    XPCOLL_MERGE_INCLUDE_MAIN = 0x1,   // the main entry and the entries normally left out take part
    XPCOLL_MERGE_INSIDE_ONLY = 0x2,    // write back where the disk file lies only inside the destination
    XPCOLL_MERGE_DEVPATH = 0x4         // the run targets the development path
};

// Computes every entry's merge state: 2 x (a low-priority entry has no file on disk) + (the collective
// has a low-priority entry).
long xpcoll_initmerge(xpcoll *coll, long flags);
long xpcoll_numconflicts(xpcoll *coll);
long xpcoll_numunresolvedconflicts(xpcoll *coll);
long xpcoll_nummergeaction(xpcoll *coll, long action);
long xpcoll_nummergeactionusedisk(xpcoll *coll);
long xpcoll_nummergeactionusecollective(xpcoll *coll);

long xpcentry_mergeaction(xpcentry *entry);
// Sets the action; the collective's counts are made again when next asked.
void xpcentry_setmergeaction(xpcentry *entry, long action);
// A file on disk whose date differs from the entry's, or (not for externals) whose size differs.
long xpcentry_isconflict(xpcentry *entry);
long xpcentry_islowpriority(xpcentry *entry, void *);

// One merge run.
struct xpcentry_mergecontext {
    xpcoll *coll = nullptr;
    object *patcher = nullptr;
    long flags = 0;
    short basepath = 0;
    symbol *foldername = nullptr;
    short destpath = 0;       // the destination folder once made
    short discardedpath = 0;  // this run's dated folder inside "discarded" once made
};

// The destination folder (the folder name inside the base folder), made when needed: 0 when it
// cannot be.
short xpcentrymerge_destination(xpcentry_mergecontext *context);
// This run's "discarded/discarded_<year>-<month>-<day>_<hour>-<minute>-<second>" folder inside the
// destination, made once: 0 when it cannot be.
short xpcentrymerge_creatediscardedfilesfolder(xpcentry_mergecontext *context);
long xpcentry_merge(xpcentry *entry, xpcentry_mergecontext *context);
// Writes every entry by its action into the folder of that name in the base folder; 0.
long xpcoll_merge(xpcoll *coll, object *patcher, short basepath, const char *foldername, long flags);

// Unfreezes a device's patcher into its project's folder: 0, or -1 when unresolved conflicts remain
// (nothing is written then) or there is no project folder to write to.
long xpcoll_unfreezedevice(xpcoll *coll, object *patcher, object *project);
