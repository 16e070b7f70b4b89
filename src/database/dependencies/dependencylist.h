// dependencylist.h: the files a patcher needs. A dependency list walks a patcher and its subpatchers,
// loads the patcher files it meets to walk them too, lists the contents of folder dependencies, takes
// the files every object reports through the file-usage messages, and records for each file one
// dependency: where it is, what type it is, when it changed and which files named it. Entries that a
// folder dependency already covers are dropped; a collective can be built from what remains.
#pragma once

#include <cstdint>

#include "vorl/object.h"

struct xpcoll;

// Dependency flags.
enum : long {
    DEPENDENCY_FLAG_EXPLICIT = 0x1,          // declared by the top patcher of the list
    DEPENDENCY_FLAG_FROMONLYFOLDER = 0x2,    // every report of the file came from listing a folder
    DEPENDENCY_FLAG_USAGE_ONE = 0x4,         // reported with the file-usage flag 1
    DEPENDENCY_FLAG_PACKAGE = 0x10,          // a package
    DEPENDENCY_FLAG_REPORTEDFOLDER = 0x20,   // a folder reported with "addfolder"
    DEPENDENCY_FLAG_USAGE_FOUR = 0x40,       // reported with the file-usage flag 4
    DEPENDENCY_FLAG_FOLDERFLAG = 0x1000,     // a folder reported with "addfolder" and a non-zero flag
    DEPENDENCY_FLAG_COVERED = 0x8000         // covered by a folder dependency: consolidation removes it
};

// Bit 0 of the last argument of dependencylist_adddependency: the new entry is not investigated.
inline constexpr long DEPENDENCY_ADD_NOINVESTIGATE = 0x1;

// One entry (class "dependency", "nobox").
struct t_dependency {
    object ob;
    symbol *name;
    long type;          // four-character file type: 'fold' a folder, 'pkg@' a package, 0 unknown
    symbol **sources;   // the files that named this one, each once, in order of discovery
    long sourcecount;
    long flags;
    long path;          // the folder holding it, 0 when not found
    uint64_t moddate;   // seconds since 1904, 0 for folders and files not found
    uint64_t size;
    symbol *client;     // for an external whose file name differs from its class name, the class name
    // The patcher files whose walk reported it, each once: a refresh takes an entry again from every
    // unchanged file it came from, whoever it was reported on behalf of.
    symbol **origins;
    long origincount;
};

struct t_dependencylist;

// The classes, once each, at start-up.
void dependencylist_initclass();
void dependency_initclass();

t_dependency *dependency_new(symbol *name, long type);
// The sources as atoms: into *av when it holds *ac atoms or more, else into a new block.
long dependency_attrgetsources(t_dependency *x, void *attr, long *ac, atom **av);
// Adds the source (or the patcher file reporting it) unless it is there already.
void dependency_addsource(t_dependency *x, symbol *source);
void dependency_addorigin(t_dependency *x, symbol *file);
bool dependency_hassource(const t_dependency *x, symbol *source);
bool dependency_hasorigin(const t_dependency *x, symbol *file);

// A list of the patcher, filled and consolidated; without a patcher an empty list that holds nothing.
t_dependencylist *dependencylist_new(object *patcher);
void dependencylist_refresh(t_dependencylist *x);
long dependencylist_getsize(t_dependencylist *x);
t_dependency *dependencylist_getindex(t_dependencylist *x, long index);
// The entries a collective built with the flags would take: not excluded and not folders with a path.
long dependencylist_getfilteredsize(t_dependencylist *x, long flags);
// The first entry matching the name (see dependencylist_findname), or null.
t_dependency *dependencylist_getnamed(t_dependencylist *x, symbol *name, uint32_t *types, long count);
void dependencylist_funall(t_dependencylist *x, method fn, void *arg);
long dependencylist_buildcollective(t_dependencylist *x, xpcoll *coll, long flags);
long dependencylist_buildtofile(t_dependencylist *x);

// The name query: an entry matches its own name, or, with types given, the name followed by one of
// their suffixes.
struct dependency_query {
    symbol *name;
    uint32_t *types;
    long count;
};
long dependencylist_findname(t_dependency *entry, dependency_query *query);

// Adds a dependency, or merges the report into the entry of that name; answers the entry.
t_dependency *dependencylist_adddependency(t_dependencylist *x, symbol *name, short path, uint32_t *types,
                                           long count, long flags, symbol *source, symbol *client, long flags2);
// Walks a patcher: its explicit dependencies, its snapshots' files and each of its boxes.
void dependencylist_appendpatcher(t_dependencylist *x, object *patcher, symbol *source, long flags);
// Drops the entries a folder dependency covers.
void dependencylist_consolidate(t_dependencylist *x);
long dependencylist_isexcludedfromcollective(t_dependency *entry, long flags);

// The file-usage messages, as functions.
void dependencylist_addfile(t_dependencylist *x, long flags, symbol *name, long path);
void dependencylist_addfilename(t_dependencylist *x, long flags, symbol *name);
void dependencylist_addfolder(t_dependencylist *x, long path, long flag);
void dependencylist_addpackage(t_dependencylist *x, symbol *package, symbol *key);

// "buildcollective" and "lowprioritycollectives" of the global object.
void vorlobj_register_collective(vorlclass *c);
extern long g_vorl_lowprioritycollectives;
