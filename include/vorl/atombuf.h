/* atombuf.h: atom buffers, the self-counting atom lists in which object boxes keep the text typed into
   them. A buffer is one memory block: the count, then the atoms. Buffers are replaced, not grown:
   calls that change the length free the old block and store the new one through the caller's
   pointer. A buffer does not own the objects its atoms point to.
   Implemented by the kernel layer. */
#ifndef VORL_ATOMBUF_H
#define VORL_ATOMBUF_H

#include "vorl/atom.h"
#include "vorl/object.h"

VORL_BEGIN_C

typedef struct atombuf {
    int64_t count;
    atom atoms[1]; /* count atoms; an empty buffer still has room for one */
} atombuf;

/* A new buffer holding a copy of the atoms (empty for a count below 1 or null atoms). */
atombuf *atombuf_new(long argc, const atom *argv);
/* A block whose guard is wrong is reported and not freed. */
void atombuf_free(atombuf *x);
long atombuf_count(const atombuf *x);

/* Replaces *x by the atoms of the text (size bytes at *text), read with the process's lexer. */
void atombuf_text(atombuf **x, char **text, long size);
/* Writes the atoms as message text into the handle *h (made when null), exactly the text without a
   terminating zero, and its size into *size: 0, or 1 when the handle cannot grow (then it holds one
   byte and *size is 0). */
long atombuf_totext(const atombuf *x, char ***h, long *size);

/* Copies the atom at *index and advances it: 0, or 1 past the end. */
long atombuf_next(const atombuf *x, long *index, atom *a);
/* Copies the first atom: 0, or 1 for an empty buffer. */
long atombuf_firstatom(const atombuf *x, atom *a);
/* Overwrites the atom at the index; an index outside the buffer changes nothing. */
void atombuf_subst(atombuf *x, const atom *a, long index);

/* Re-reads the symbols of count atoms from start (0 and 0: all): texts beginning with a comma or a
   semicolon become separators, "$1" to "$9" dollar arguments, "$1x" dollar symbols; backslashes are
   removed from the others. */
void atombuf_set(atombuf *x, long start, long count);
/* New buffers: the atoms (symbols re-read), the atoms before the old ones, the old ones followed by
   the atoms. The selector argument is not used. */
void atombuf_replace(atombuf **x, symbol *s, long argc, atom *argv);
void atombuf_prepend(atombuf **x, symbol *s, long argc, atom *argv);
void atombuf_append(atombuf **x, symbol *s, long argc, atom *argv);

/* Replaces "#1" placeholders by the arguments (indexed from 0); 1 when an atom changed. */
long atombuf_replacepoundargs(atombuf *x, long argc, const atom *argv);

/* Sends the buffer's messages ("receiver message; receiver message ...", the first going to receiver
   when given) with "$N" replaced by argument N (from 1, at most 19): the result of the last message
   sent, or null. */
void *atombuf_eval(const atombuf *x, long argc, const atom *argv, object *receiver);

/* Bit 1: the first atom is "patcher" or "p"; bit 2: a semicolon or comma comes before the last atom. */
long atombuf_misc(const atombuf *x);
/* Writes the saveable form of the first min(count, capacity) atoms into out: escaped symbols, and
   separators and dollar atoms as symbols. */
void atombuf_save(const atombuf *x, atom *out, long capacity);

VORL_END_C

#endif
