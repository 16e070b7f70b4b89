/* fileref.h: file references: one record per file system object (its name, four-character type,
   creator, dates, size, folder and package flags), made from a full path or from a path identifier and
   a name, and handed out by folder listings. Records hold no resources: copy and drop them freely.
   Implemented by the files layer. */
#ifndef VORL_FILEREF_H
#define VORL_FILEREF_H

#include "vorl/base.h"

VORL_BEGIN_C

/* The platform's reference to a file system object: its absolute native path with the device and inode
   that identify the object while it exists. Held by value, 80 bytes; the path text is kept for the
   life of the process. */
typedef struct fsref {
    const char *path;
    uint64_t device;
    uint64_t inode;
    char reserved[56];
} fsref;

/* Flags of a record. */
enum {
    FILEREF_FLAG_FOLDER = 0x1,
    FILEREF_FLAG_PACKAGE = 0x2,    /* a folder treated as one file */
    FILEREF_FLAG_TYPE_FINAL = 0x4  /* the type was settled by fileref_getfiletype */
};

/* Package states. */
enum { FILEREF_PACKAGE_UNTESTED = 0, FILEREF_PACKAGE_YES = 1, FILEREF_PACKAGE_NO = 2 };

typedef struct fileref {
    int32_t flags;
    short parent;          /* path identifier of the holding folder; 0 until known */
    fsref ref;
    symbol *name;          /* the last path component, NFC; null until asked for */
    uint32_t type;         /* 'fold' for folders */
    uint32_t creator;      /* 0 on this platform */
    int64_t package_state;
    uint64_t created;      /* dates in seconds since 1904-01-01 00:00 UTC */
    uint64_t modified;
    uint64_t accessed;
    uint64_t size;         /* bytes of data; 0 for folders */
} fileref;

/* The record of the object: path 0 takes the name as a full path; a negative path the object of that
   name inside the folder. 0 when the object exists, else -1. */
vorl_err fileref_frompath(fileref *ref, short path, const char *name);
/* The record of the object at the full path; aliases (symbolic links) resolved when resolve is set. */
vorl_err fileref_fromstring_impl(fileref *ref, const char *fullpath, long resolve);
/* Resolves a symbolic link in place; -1 only when it cannot be told whether the object is one. */
vorl_err fileref_resolvealias(fileref *ref, long chains, long *isfolder, long *wasalias);
/* 1 when the object is a package (the answer is cached in the record), else 0. */
long fileref_ispackage(fileref *ref);
/* The record's name into name (2048 bytes); always 0. */
vorl_err fileref_getname(fileref *ref, char *name);
/* The record's final type, computed once. */
uint32_t fileref_getfiletype(fileref *ref, long sniff);
/* The dates (seconds since 1904) and size; each output may be null. */
vorl_err fileref_getdatesandsize(fileref *ref, uint64_t *modified, uint64_t *accessed, uint64_t *created,
                                 uint64_t *size);

VORL_END_C

#endif
