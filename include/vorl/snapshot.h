/* snapshot.h: snapshots, the stored state of one object as a dictionary ("filetype" "Q38Snapshot",
   "version" 2, "name", "origin", "type", "subtype", "embed", the state under "snapshot" or a list of
   snapshots under "snapshotlist", and in memory a "fileref" naming the snapshot's ".vorlsnap" file), and
   the two temporary objects through which they are read and built: the reader, over a checked copy of
   a snapshot dictionary or a parsed file, and the writer, which builds the dictionary and writes the
   file. Readers and writers are freed with object_free. An object becomes snapshot-able through its
   snapshot list, which keeps its named snapshots.
   Implemented by the presets layer. */
#ifndef VORL_SNAPSHOT_H
#define VORL_SNAPSHOT_H

#include "vorl/dictionary.h"
#include "vorl/object.h"

VORL_BEGIN_C

typedef struct _snapshotreader {
    object ob;
    _dictionary *dictionary; /* the whole snapshot, owned */
    _dictionary *payload;    /* its "snapshot" entry, borrowed from dictionary, or null */
    _dictionary *list;       /* its "snapshotlist" entry, borrowed, or null */
    symbol *filetype;
    symbol *type;
    symbol *subtype;
    int64_t version;
    int64_t minorversion;
    symbol *name;
    symbol *origin;
    symbol *filename; /* from "fileref", empty when absent */
    symbol *filepath; /* from "fileref", empty when absent */
    int64_t filepos;  /* from "fileref", -1 when absent */
    int64_t zipped;   /* "snapshot_is_zipped", 0 when absent */
} t_snapshotreader;

typedef struct _snapshotwriter {
    object ob;
    symbol *name;
    symbol *origin;
    symbol *type;
    symbol *subtype;
    _dictionary *dictionary; /* the last dictionary built, owned */
    _dictionary *payload;    /* the state, or null */
    _dictionary *list;       /* the list form, or null */
    symbol *filename;        /* empty until chosen */
    symbol *filepath;        /* the folder's path, empty until chosen */
    int64_t filepos;         /* -1 unless set */
    char embed;
    char zipped;   /* 1 writes "snapshot_is_zipped" 1 */
    char borrowed; /* 1: payload and list are the caller's, neither cloned nor freed */
} t_snapshotwriter;

/* A reader over a copy of the snapshot, or null when it is no readable snapshot. */
t_snapshotreader *snapshotreader_from_dictionary(_dictionary *snapshot);
/* The file found by that name (".vorlsnap" added when a name without a dot is not found), or chosen in
   the open dialog when the name is null or empty, read with a "fileref" to it; with ensure_copy, the
   file is copied into the snapshot folder first and the reference names the copy. Null when nothing is
   found, chosen or readable. */
t_snapshotreader *snapshotreader_from_userpath(symbol *userpath, char ensure_copy);
/* 1 when the snapshot suits a client of those types; with check_list, a list snapshot fits when every
   readable entry's type is among them. */
long snapshotreader_fitstype(t_snapshotreader *x, long count, symbol **types, char check_list);
/* A copy of the state (or list form) in *out, fetched from the referenced file when the snapshot holds
   none: 0, or -1 with null. */
vorl_err snapshotreader_getpayload(t_snapshotreader *x, _dictionary **out);
vorl_err snapshotreader_getlist(t_snapshotreader *x, _dictionary **out);
symbol *snapshotreader_getname(t_snapshotreader *x);
symbol *snapshotreader_getorigin(t_snapshotreader *x);
/* 1 when the reader's own dictionary holds the state (or the list form). */
long snapshotreader_haspayload(t_snapshotreader *x);
long snapshotreader_haslist(t_snapshotreader *x);

/* Replaces the writer's state (or list form): a copy of it unless the writer borrows. */
void snapshotwriter_addpayload(t_snapshotwriter *x, _dictionary *payload);
void snapshotwriter_addlist(t_snapshotwriter *x, _dictionary *list);

/* The snapshot list of a snapshot-able object: made for it by snapshotlist_setup, kept in its
   extension store under "snapshotlist" and freed with it. */
typedef struct _snapshotlist _snapshotlist;

/* Makes the object's snapshot list (named "snapshotlist", with the object's class name as origin: the
   name and origin given are not used), of the types given ("list" is always taken as well), and gives the
   object the list's attributes ("autosave", "snapshotvalid") and messages. With the object's saved
   dictionary, the list is read from it. The object answers "cansnapshot", "snapshotname",
   "createsnapshotpayload", "applysnapshotpayload" and "getsearchdata". Null when nothing could be made. */
_snapshotlist *snapshotlist_setup(object *x, symbol *name, symbol *origin, long typecount, symbol **types,
                                  _dictionary *saved, char autosave);
/* At the end of a document's load: restores the current snapshot, when there is one (answering 1). */
long snapshotlist_initial_restore(_snapshotlist *x);
/* 1 when loading will restore a snapshot: the current one names one. */
long snapshotlist_will_restore(_snapshotlist *x);
/* The current snapshot no longer matches the client's state. */
void snapshotlist_devalidate_snapshot(_snapshotlist *x);
/* Writes the list into the client's document dictionary: "autosave" and, unless the list is empty, the
   list snapshot under "snapshot"; with autosave on while the document is saved, a snapshot is taken first. */
void snapshotlist_appendtodictionary(_snapshotlist *x, _dictionary *d);
/* A snapshot of the client's present state in *out, not added to the list: 0, or -1 when the client
   cannot snapshot now. */
long snapshotlist_momentary_snapshot(_snapshotlist *x, _dictionary **out);
/* The client's state as one atom holding a new snapshot dictionary (the list's cache of it while the
   state has not changed), or no atom when the client cannot snapshot: 0. */
long snapshotlist_getvalueof(_snapshotlist *x, long *ac, atom **av);
/* Applies the first atom's snapshot dictionary, as "applysnapshot" does, and keeps it as the cache: 0. */
long snapshotlist_setvalueof(_snapshotlist *x, long ac, atom *av);
/* Deletes every snapshot with its file, first to last (an untitled patcher that was never saved). */
void snapshotlist_deleteallsnapshots(_snapshotlist *x);
/* Asks for a new gathering of the file snapshots now, and tells the client's listeners. */
void snapshotlist_forceupdatefilesnapshots(_snapshotlist *x);
/* Adds every snapshot file of the list that is found to the collector of a document's dependencies. */
void snapshotlist_fileusage(_snapshotlist *x, void *collector);

VORL_END_C

#endif
