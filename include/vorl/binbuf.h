/* binbuf.h: message buffers, sequences of messages held as atoms, each message addressed to a
   receiver named by a symbol and ended by a semicolon. Older patcher files, settings files and
   clipboard text keep their content this way; evaluating a buffer sends each message to the object
   bound to its receiver's name, with numbered dollar arguments replaced. A buffer is an object of the
   class "binbuf" (messages "set" and "append"), freed with freeobject.
   Implemented by the kernel layer. */
#ifndef VORL_BINBUF_H
#define VORL_BINBUF_H

#include <stdarg.h>

#include "vorl/atom.h"
#include "vorl/object.h"

VORL_BEGIN_C

/* The storage is one handle: a type byte per atom and a zero byte, padded to the value offset, then an
   8-byte value for every atom but semicolons and commas. */
typedef struct binbuf {
    messlist *method_ptr;  /* the small object header */
    int64_t magic;
    char **storage;
    int64_t value_offset;  /* the size of the type area */
    int64_t count;         /* atoms */
    int64_t used_size;     /* bytes of the handle in use */
} binbuf;

binbuf *binbuf_new(void);

/* Appending. binbuf_insert turns "#1" into "$1" and "#1x" into the dollar symbol "1x" in the caller's
   atoms, appends them and ends the message with a semicolon. binbuf_append and binbuf_set re-read the
   symbols of the caller's atoms (a text beginning with a comma or semicolon becomes that separator,
   "$1" a dollar argument); binbuf_set empties the buffer first. The selector argument is not used. */
void binbuf_insert(binbuf *x, symbol *s, short argc, atom *argv);
void binbuf_append(binbuf *x, symbol *s, short argc, atom *argv);
void binbuf_set(binbuf *x, symbol *s, short argc, atom *argv);
/* One message from format letters: 'f' a double (kept at single precision), 'l' an int, 's' a symbol,
   'o' an object; other letters are skipped. At most 32 atoms: a longer format is refused. */
void binbuf_vinsert(binbuf *x, const char *format, ...);
void binbuf_valistinsert(binbuf *x, const char *format, va_list args);
/* Appends count longs from a handle of 64-bit values (no more than it holds). */
void binbuf_inshandle(binbuf *x, char **h, long count);

/* Text. binbuf_text replaces the contents by the atoms of n bytes of text (n negative: up to its zero
   byte); text that is not valid UTF-8 is read as Mac Roman. binbuf_addtext appends, with commas and
   semicolons as the plain symbols "," and ";". 0, or 1 when the buffer cannot grow. */
long binbuf_text(binbuf *x, char **text, long n);
long binbuf_addtext(binbuf *x, char **text, long n);
/* The buffer as message text in *h (made when null), without a terminating zero, its size in *size:
   0, or 1 when the handle cannot grow. An empty buffer gives size 0 and leaves the handle alone. */
long binbuf_totext(binbuf *x, char ***h, long *size);

/* Reading by position: a type index and a value offset, both from 0, advanced by each read. */
long binbuf_getatom(binbuf *x, long *type_index, long *value_offset, atom *a); /* 0, or 1 at the end */
/* Removes the atoms of the type range [from_type, to_type) whose values are [from_value, to_value). */
void binbuf_delete(binbuf *x, long from_type, long to_type, long from_value, long to_value);
/* When the buffer begins with the symbol s, the longs after it in a new handle of 64-bit values and
   their count: 0; 1 otherwise. */
long binbuf_gethandle(binbuf *x, char ***h, long *count, symbol *s);

/* Evaluation: each message goes to the object bound to its receiver symbol (the first to receiver
   when given). binbuf_eval passes ten arguments: "$0" a number unique to the call, then the first nine
   of argv padded with 0; binbuf_make passes argv as it is. The result of the last method called. */
void *binbuf_eval(binbuf *x, short argc, atom *argv, void *receiver);
void *binbuf_make(binbuf *x, long argc, atom *argv, void *receiver);
/* The ten arguments of a patcher being loaded into outv (ten atoms), *outc set to 10. */
void argpad(long argc, atom *argv, short *outc, atom *outv);

/* Older patcher files, named by file name and path identifier. binbuf_read replaces the contents by
   the file's atoms: the compiled form with the compiled flag, else the text form (its encoding judged
   from its bytes). 0, or 1 or -1 on failure (reported); a compiled read stopped by an invalid record,
   or by a record that the end of the file cuts off, is reported, keeps the atoms before it and answers
   0. binbuf_write writes the buffer in the chosen form under a temporary name in the same folder, which
   replaces the file only once it is whole: 0, or 1 on failure (reported). */
long binbuf_read(binbuf *x, const char *name, short path, long compiled);
long binbuf_write(binbuf *x, const char *name, short path, long compiled);
/* Evaluates a compiled file held in a handle of size bytes with the arguments and no receiver: the
   result of the last method called, or null. A read stopped early evaluates the atoms before the stop. */
void *bf_singlefast(char **h, long size, long argc, atom *argv);

VORL_END_C

#endif
