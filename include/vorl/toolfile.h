/* toolfile.h: a small buffered byte reader and writer (512 bytes at a time) over an open file or over
   a memory handle, for the readers and writers of byte-oriented formats.
   Implemented by the files layer. */
#ifndef VORL_TOOLFILE_H
#define VORL_TOOLFILE_H

#include "vorl/sysfile.h"

VORL_BEGIN_C

enum { TOOLFILE_BUFFER_SIZE = 512 };

typedef struct _toolfile {
    object ob;
    sysfile_handle file;      /* null when reading from memory */
    int16_t at_end;           /* input exhausted */
    int16_t writing;
    int16_t path;
    char *current;            /* next byte in the buffer, or in the memory */
    char *end;                /* end of the valid bytes when reading */
    char *write_limit;        /* end of the buffer when writing */
    char buffer[TOOLFILE_BUFFER_SIZE];
    int16_t error;            /* -1 after a failed write */
    int16_t read_failed;      /* a read of the file failed: no more refills */
    char **handle;            /* the memory read from, or null */
    int16_t lock_state;       /* of that handle before the tool file locked it */
    int16_t from_memory;      /* no file to close */
    int64_t version;          /* the code last given to toolfile_check */
} t_toolfile;

void toolfile_initclass(void);
/* type non-zero: creates (or empties) the file with that type for writing; 0: opens it for reading.
   Null when the file cannot be opened or created. */
t_toolfile *toolfile_new(const char *name, short path, uint32_t type);
/* Reads the first count bytes of the handle, which stays the caller's. */
t_toolfile *toolfile_fromhandle(char **handle, long count);
void toolfile_free(t_toolfile *tf);
/* The next byte, 0 to 255, or -1 at the end. */
long toolfile_getc(t_toolfile *tf);
/* The number of bytes copied, fewer at the end. */
long toolfile_fread(t_toolfile *tf, char *buffer, long count);
/* 0, or -1 when flushing the full buffer failed (the byte is then not stored). */
long toolfile_putc(t_toolfile *tf, char byte);
/* count, or the number stored before a flush failed. */
long toolfile_fwrite(t_toolfile *tf, const char *buffer, long count);
void toolfile_seek(t_toolfile *tf, long position);
long toolfile_error(t_toolfile *tf);
long toolfile_length(t_toolfile *tf);
/* Reads the rest of the file into memory, closes the file and goes on reading from the memory. */
void toolfile_burp(t_toolfile *tf);
/* Unlocks and frees the memory handle read from. */
void toolfile_freedata(t_toolfile *tf);
/* Records a compiled file's version code: 0 for the codes 2 and 3 that can be read, else 1. */
long toolfile_check(t_toolfile *tf, long code);

VORL_END_C

#endif
