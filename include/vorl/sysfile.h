/* sysfile.h: open files: a file of the file system (a fork) or a memory handle presented as a file,
   read, written and positioned through one family of calls. Results are 0, -1 for a refusal by the
   system layer, or a negative platform code (-39 at the end of a file). Counts are passed by
   reference: asked for on entry, done on return. Files are opened by name and path elsewhere.
   Implemented by the kernel layer. */
#ifndef VORL_SYSFILE_H
#define VORL_SYSFILE_H

#include "vorl/object.h"

VORL_BEGIN_C

/* Flags of a handle. */
enum {
    SYSFILE_SUBFILE = 0x1,        /* a window of another file: window start and length bound it */
    SYSFILE_FORK_NOT_OWNED = 0x10, /* closing leaves the fork open */
    SYSFILE_OVER_HANDLE = 0x20,   /* in memory over the caller's handle */
    SYSFILE_OVER_POINTER = 0x40,  /* in memory over the caller's block, reached through a holder */
    SYSFILE_WRITABLE = 0x80,      /* in-memory data may be written */
    SYSFILE_GROWS = 0x100,        /* writes past the end grow the data; closing trims it */
    SYSFILE_DISPOSE = 0x200,      /* closing disposes of the data handle */
    SYSFILE_LEAVE_DATA = 0x400    /* closing leaves the data alone */
};

/* Text-file flags: line breaks to read or write, and how text is read. */
enum {
    TEXT_LB_NATIVE = 0x1,
    TEXT_LB_MAC = 0x2,
    TEXT_LB_PC = 0x4,
    TEXT_LB_UNIX = 0x8,
    TEXT_ENCODING_RAW = 0x100,     /* reading: the bytes as they are, no encoding step */
    TEXT_NULL_TERMINATE = 0x200    /* reading: a zero byte after the text */
};

typedef struct sysfile_record {
    int32_t fork;          /* the platform's open file */
    int32_t flags;
    uint64_t window_start;
    int64_t length;        /* in memory: bytes in the data */
    int64_t position;      /* in memory: the position */
    char **data;           /* null for a fork, else the handle of the bytes */
    object *notify;        /* told "fclose" when the handle closes */
} sysfile_record;
typedef sysfile_record *sysfile_handle;

/* A file in memory over the caller's handle. */
vorl_err sysfile_openhandle(char **handle, long flags, sysfile_handle *file);
/* A file in memory over the caller's block of size bytes, which stays the caller's; it cannot grow
   (SYSFILE_GROWS is refused with -1). */
vorl_err sysfile_openptrsize(char *ptr, int64_t size, long flags, sysfile_handle *file);
/* Restricts an open file to the window of length bytes at start; its position becomes 0. Sub-files
   are read-only; reading at the window's end gives -39. */
void sysfile_subfile(sysfile_handle file, uint64_t start, int64_t length);
/* The object told "fclose" when the file closes. */
void sysfile_setobject(sysfile_handle file, object *notify);
vorl_err sysfile_close(sysfile_handle file);
vorl_err sysfile_read(sysfile_handle file, uint64_t *count, void *dst);
vorl_err sysfile_write(sysfile_handle file, uint64_t *count, const void *src);
/* buffered 0: the system is asked not to keep the bytes in its cache. */
vorl_err sysfile_read_possibly_unbuffered(sysfile_handle file, uint64_t *count, void *dst, long buffered);
vorl_err sysfile_write_possibly_unbuffered(sysfile_handle file, uint64_t *count, const void *src,
                                           long buffered);
/* Modes: 0 stay, 1 from the start, 2 from the end, 3 from the position. */
vorl_err sysfile_setpos(sysfile_handle file, long mode, int64_t offset);
vorl_err sysfile_setpos_64(sysfile_handle file, long mode, int64_t offset);
/* sysfile_getpos stores nothing when the system fails; the _64 form stores what it gave. */
vorl_err sysfile_getpos(sysfile_handle file, int64_t *position);
vorl_err sysfile_getpos_64(sysfile_handle file, int64_t *position);
vorl_err sysfile_geteof(sysfile_handle file, int64_t *length);
vorl_err sysfile_geteof_64(sysfile_handle file, int64_t *length);
vorl_err sysfile_seteof(sysfile_handle file, int64_t length);
/* The rest of the file in a new handle (an empty file gives an empty handle). */
vorl_err sysfile_readtohandle(sysfile_handle file, char ***handle);
/* The rest of the file in a new memory block; an empty file gives a null block and -1. */
vorl_err sysfile_readtoptr(sysfile_handle file, char **ptr);
/* Copies count bytes (0: the source's whole length) from the source's position to the destination's,
   then cuts the destination at its new position. */
vorl_err sysfile_spoolcopy(sysfile_handle from, sysfile_handle to, int64_t count);
vorl_err sysfile_spoolcopy_64(sysfile_handle from, sysfile_handle to, int64_t count);
/* Reads the file (from its position; limit 0: all of it, else at most limit bytes when no line breaks
   are converted) into the handle, its line breaks made those of the flags (none: unchanged), then
   judges its encoding and converts it to UTF-8, dropping a UTF-8 byte-order mark. 0, or -1 for a
   failed read or conversion and for data judged binary. The _low form leaves the bytes as read. */
vorl_err sysfile_readtextfile(sysfile_handle file, char **handle, long limit, long flags);
vorl_err sysfile_readtextfile_low(sysfile_handle file, char **handle, long limit, long flags);
/* Writes a text handle (a final zero byte dropped), converting line breaks as the flags say (0: the
   bytes unchanged), then cuts the file at its position. */
vorl_err sysfile_writetextfile(sysfile_handle file, char **handle, long flags);

VORL_END_C

#endif
