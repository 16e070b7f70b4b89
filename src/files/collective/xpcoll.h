// xpcoll.h: collectives, single files that carry many named files. The entry record and the open
// collective, the chunked file format's reader and writer, the list of open collectives with their
// volume ids, temporary folders and references, and the lookups that find and open an entry by name.
// Collectives are opened, searched and freed on the main thread; the list of open collectives is
// locked, so lookups from other threads are safe against additions.
#pragma once

#include <cstdint>

#include "files/path/collective_lookup.h"
#include "vorl/clock.h"
#include "vorl/linklist.h"
#include "vorl/object.h"
#include "vorl/sysfile.h"

struct pathcache_fast;
struct xpcoll;
struct xpcoll_index;

// Entry flags.
enum : long {
    XPCENTRY_LOAD = 0x1,          // loaded when the collective opens for loading
    XPCENTRY_NOT_BY_NAME = 0x2,   // a resource of another file: never found by name
    XPCENTRY_RESOURCE = 0x4,      // entry of a resource collective
    XPCENTRY_TO_TEMP = 0x8,       // copied into the temporary folder when the collective opens
    XPCENTRY_MAIN = 0x10,         // found when a lookup gives no name
    XPCENTRY_LOW_PRIORITY = 0x20, // a file of the same name on disk takes precedence
    XPCENTRY_NO_MERGE = 0x40      // left out of merging
};

// Merge actions of an entry.
enum : long {
    XPCENTRY_MERGE_UNDECIDED = 0,
    XPCENTRY_MERGE_NOTHING = 1,
    XPCENTRY_MERGE_USE_COLLECTIVE = 2,
    XPCENTRY_MERGE_USE_DISK = 3
};

// The path identifier of a collective held in memory.
inline constexpr short XPCOLL_IN_MEMORY_PATH = 0x7FFF;

// One entry of a collective (an object of the old-style class "xpcentry").
struct xpcentry {
    object ob;
    xpcoll *coll;
    symbol *lookupname;   // the name lower-cased (ASCII capitals only); every lookup compares it
    uint32_t offset;      // of the data, from the start of the collective's data
    uint32_t type;
    uint32_t size;
    uint32_t rsrctype;
    symbol *rsrcname;
    long flags;
    long rsrcid;
    long version;
    symbol *author;
    uint32_t creator;
    long creatorversion;
    long compression;
    long checksum;
    symbol *decryptor;    // the decryptor's class name; the empty symbol when stored plain
    symbol *name;         // as stored, case kept
    uint32_t date;        // seconds since 1 January 1904
    // Merge state: where a file of the entry's name and type lies on disk, its date and size, and the
    // action chosen.
    short diskpath;
    uint32_t diskdate;
    uint32_t disksize;
    long mergeaction;
};

// Called for each document loaded from a collective: (argument, collective, loaded object or null).
using xpcoll_clientfn = void (*)(void *argument, xpcoll *coll, object *loaded);

// An open collective (an object of the old-style class "xpcoll").
struct xpcoll {
    object ob;
    symbol *name;
    _linklist *entries;   // xpcentry records in directory order; the list frees them
    short vol;            // from 10 upward; 0 while being written
    short path;           // the folder of the file; XPCOLL_IN_MEMORY_PATH when held in memory
    sysfile_handle file;
    short loadpath;
    void *loaddata;
    int32_t resref;       // non-zero for a resource collective (none on this platform)
    short loading;        // set while the entries marked for loading load
    int64_t refcount;
    void *clientarg;
    xpcoll_clientfn clientfn;
    long numconflicts;
    long numunresolved;
    long recount;         // the counts must be made again
    vorlclock *closeclock;
    short temppath;       // the collective's own extraction folder, 0 when none
    pathcache_fast *pathcache;
    xpcoll_index *index;  // the entries by lookup name
};

// A chunk being read: a four-character tag, its size (counting the 8 bytes of tag and size), its
// payload and a cursor into the payload.
struct xpcchunk {
    uint32_t tag = 0;
    uint32_t size = 0;
    char *data = nullptr;
    int64_t length = 0;   // payload bytes: size - 8
    int64_t cursor = 0;
    bool owned = false;   // the payload was read into a block of its own
};

// An encryptor record: entries of the type pass through the object's "encrypt" method when written
// and name the decryptor class that restores them.
struct xpcoll_encryptor {
    uint32_t type;
    object *encryptor;
    symbol *decryptor;
};

// Start-up, debugging, end.
void xpcoll_init();
void xpcoll_setdebug(long on);
long xpcoll_getdebug();
void xpcoll_close();
// The path identifier of the shared temporary folder "qjt", 0 when none.
short xpcoll_sharedtemppath();

// Entries.
xpcentry *xpcentry_new();
xpcoll *xpcoll_new(symbol *name, short path, sysfile_handle file, short vol);
// The next volume id (counting up from 10).
short xpcoll_nextvolid();

// Reading.
long xpcoll_loaddirectory(xpcoll *coll);
long xpcoll_readheader(xpcoll *coll, uint64_t *offset);
long xpcoll_getchunk(xpcoll *coll, xpcchunk *parent, xpcchunk *chunk);
void xpcoll_freechunk(xpcchunk *chunk);
long xpcoll_getchunkstring(xpcchunk *chunk, char *buffer);
long xpcoll_getchunknumber(xpcchunk *chunk, uint32_t *value);
long xpcoll_resdirectory(xpcoll *coll);
long xpcoll_restypedirectory(xpcoll *coll, uint32_t type);

// Writing.
long xpcoll_beginwrite(const char *name, short path, xpcoll **coll);
long xpcoll_beginwritetofilehandle(const char *name, short path, sysfile_handle file, xpcoll **coll);
xpcentry *xpcoll_addhandle(xpcoll *coll, char **handle, const char *name, uint32_t type, uint32_t rsrctype,
                           long rsrcid, long flags, uint32_t date);
xpcentry *xpcoll_addfilehandle(xpcoll *coll, const char *name, sysfile_handle file, uint32_t type, uint32_t date,
                               long flags);
void xpcoll_endwrite(xpcoll *coll);
void xpcoll_writedirectory(xpcoll *coll);
using xpcoll_chunkbody = void (*)(xpcoll *coll, void *argument);
void xpcoll_writechunk(xpcoll *coll, uint32_t tag, xpcoll_chunkbody body, void *argument);
void xpcoll_writechunkstring(xpcoll *coll, uint32_t tag, const char *string);
// The encryptor list: the record is copied; null object removes the type's record.
void xpcoll_setencryptor(uint32_t type, object *encryptor, symbol *decryptor);
bool xpcoll_findencryptor(uint32_t type, xpcoll_encryptor *record);

// References and freeing.
void xpcoll_reference(xpcoll *coll);
void xpcoll_dereference(xpcoll *coll);
void xpcoll_latefree(xpcoll *coll);
void xpcoll_free(xpcoll *coll);
// Stops the close clock and closes the collective's file, its data freed with it.
void xpcoll_closefile(xpcoll *coll);

// Volumes (the lookups the path code uses: files/path/collective_lookup.h).
void xpcoll_setclientcallback(xpcoll *coll, void *argument, xpcoll_clientfn fn);
// Runs the function on each open collective in opening order until it answers non-zero; that
// collective is the result (null when none).
xpcoll *xpcoll_findopen(long (*test)(xpcoll *coll, void *argument), void *argument);

// Opening.
xpcoll *xpcoll_open(const char *name, short path, uint32_t type, long load, short loadpath, void *data);
xpcoll *xpcoll_newfile(const char *name, short path, short permission);
xpcoll *xpcoll_newresfile(const char *name, short path);
xpcoll *xpcoll_opensysfile(const char *name, uint32_t type, sysfile_handle file, long load, short loadpath,
                           void *data);
xpcoll *xpcoll_fromnameddata(char **handle, long create, const char *name);
void xpcoll_load(xpcoll *coll, short loadpath, void *data);

// Entries by name.
struct xpcoll_key {
    symbol *name;   // lower-cased; null selects the main entry
    uint32_t type;  // 0: any
};
long xpcoll_findentry(xpcentry *entry, xpcoll_key *key);
long xpcoll_findname(xpcoll *coll, symbol *lookupname);
long xpcoll_countmatchingentries(xpcoll *coll, const char *text);
long xpcoll_copymatchingentries(xpcoll *coll, const char *text, xpcentry **array, long max);
void xpcoll_renameentry(xpcoll *coll, const char *oldname, const char *newname);
long xpcoll_getentryflags(xpcoll *coll, const char *name);
void xpcoll_setentryflags(xpcoll *coll, const char *name, long flags);
long xpcoll_haslowpriority(xpcoll *coll);
long xpcoll_openentry(xpcoll *coll, xpcentry *entry, sysfile_handle *file);

// The runtime application: the name of its collective (the application file's name, its application
// suffix replaced by the collectives' first suffix; 0, or -1) and opening the standalone's collective
// after start-up (whether it runs as one: single_check).
long single_collectivename(const char *appfilename, char *name);
void single_open();
void single_checkappforfiles();

// The lookup name of a name: lower-cased, ASCII capitals only; null for null.
symbol *xpcoll_lookupname(const char *name);
