/* atom.h: the atom, the typed value of which every message, argument list and stored list is made:
   a 16-bit type code and an 8-byte value, 16 bytes in all. Lists of atoms travel as a count and a
   pointer. Also the atoms' text form: reading atoms from message text and writing them as text.
   Implemented by the kernel layer. */
#ifndef VORL_ATOM_H
#define VORL_ATOM_H

#include <stdarg.h>

#include "vorl/base.h"

VORL_BEGIN_C

/* Type codes. 5 to 9 and 14 occur only in the argument-type lists of methods, where 0 ends them. */
enum {
    AT_NONE = 0,
    AT_LONG = 1,
    AT_FLOAT = 2,
    AT_SYMBOL = 3,
    AT_OBJECT = 4,
    AT_LONG_OPT = 5,
    AT_FLOAT_OPT = 6,
    AT_SYMBOL_OPT = 7,
    AT_VARARGS = 8,
    AT_DIRECT = 9,
    AT_SEMICOLON = 10,
    AT_COMMA = 11,
    AT_DOLLAR = 12,
    AT_DOLLAR_SYMBOL = 13,
    AT_VARARGS_RESULT = 14
};

/* An atom's value. */
union word {
    int64_t longval; /* AT_LONG, AT_DOLLAR */
    double floatval; /* AT_FLOAT */
    symbol *sym;     /* AT_SYMBOL, AT_DOLLAR_SYMBOL */
    object *obj;     /* AT_OBJECT */
};

typedef struct atom {
    int16_t type;
    union word value;
} atom;

/* Setters: 0, or -2 for a null atom. */
vorl_err atom_setlong(atom *a, long value);
vorl_err atom_setfloat(atom *a, double value);
vorl_err atom_setsym(atom *a, symbol *s);
vorl_err atom_setobj(atom *a, void *o);

/* Getters; a null atom gives 0, null or the empty symbol. A symbol's text is read as a number (a
   valid beginning is enough; "%s: bad number" is warned when there is none); floats become longs
   truncated toward zero. */
long atom_gettype(const atom *a);
/* Copies ac atoms from src to dst; the two may overlap. */
void atom_copy(long ac, const atom *src, atom *dst);
long atom_getlong(const atom *a);
double atom_getfloat(const atom *a); /* a symbol's text is read at single precision */
/* The symbol, or the symbol of a "string" object's text; the empty symbol for anything else. */
symbol *atom_getsym(const atom *a);
void *atom_getobj(const atom *a);
/* 0 to 255: longs clamped, floats times 255 truncated and clamped; 0 for anything else. */
long atom_getcharfix(const atom *a);

/* The atom at index idx of a list of ac atoms, converted as the getters do, stored through c: 0, or -1
   (c untouched) for an index outside the list or a null c or av. */
vorl_err atom_arg_getlong(long *c, long idx, long ac, const atom *av);
vorl_err atom_arg_getfloat(float *c, long idx, long ac, const atom *av);
vorl_err atom_arg_getdouble(double *c, long idx, long ac, const atom *av);
vorl_err atom_arg_getsym(symbol **c, long idx, long ac, const atom *av);

/* 1 when the atom holds a valid object of the class "string" (or "dictionary"), else 0. */
long atomisstring(const atom *a);
long atomisdictionary(const atom *a);

/* 1 when equal: same numbers (a long and a float match when the float truncates to the long with a
   fraction below 0.001), or the same symbol; object atoms are never equal. */
long atom_equal(const atom *a, const atom *b);

/* Lists handed out by the calls below are memory blocks the caller frees with sysmem_freeptr. When
   both *ac and *av are non-zero on entry the caller's array is used instead; *alloc (when given) tells
   whether a block was made. */
vorl_err atom_alloc(long *ac, atom **av, char *alloc);
/* The caller's array must hold at least minsize atoms (else -1); a new one holds exactly minsize. */
vorl_err atom_alloc_array(long minsize, long *ac, atom **av, char *alloc);
/* The local array when it holds the needed count, else a new block (null when none can be had);
   atom_dynamic_end frees what atom_dynamic_start made. */
atom *atom_dynamic_start(atom *local_array, long local_count, long needed_count);
void atom_dynamic_end(const atom *local_array, atom *array);
/* Copies ac atoms (object atoms as pointers): into the caller's array, at most *outc of them, setting
   *outc to the number copied; or into a new block of ac atoms. 0, or -1 for null pointers, nothing to
   copy into a new block, or no memory (then *outv is null and *outc 0). */
vorl_err copyatoms(long ac, const atom *av, long *outc, atom **outv);
/* copyatoms, then each object in the copy is replaced by its clone (its answer to "object_clone");
   an object that gives none stays shared, and this is logged. */
vorl_err cloneatoms(long ac, const atom *av, long *outc, atom **outv);

/* Reading text. The text runs from (*text)[*pos] to (*text)[length - 1] and need not end with a zero;
   each read moves *pos past what it consumed. token receives the token's text (32768 bytes: at most
   32767 characters and a zero). 1 when an atom was read into a, 0 at the end of the text. The process's
   lexer is used (readatom_flags' flags apply to the new one only): 1 commas and 2 semicolons are
   ordinary characters, 4 a carriage return or line feed ends the token and stays in it, 8 long tokens
   are not split and every token that is not a number or a dollar argument becomes a "string" object
   holding its whole text (the caller frees it; token receives its first 32767 characters), 16 double
   quotes stay in the token. */
long readatom(char *token, char **text, long *pos, long length, atom *a);
long readatom_flags(char *token, char **text, long *pos, long length, atom *a, long flags);

/* Label text: each atom's plain text followed by a blank, the last blank removed. The buffer must be
   large enough. Answers the length before the last blank was removed. */
long atoms_totext(char *text, short ac, const atom *av);
/* One atom's text for messages to the user ("(end)", "%ld", "%.2f", names...), in a buffer of the
   calling thread that its next call overwrites. */
const char *atom_string(const atom *a);

/* Bounded text helpers: the result always ends with a zero inside the buffer. */
int snprintf_zero(char *buffer, size_t size, const char *format, ...) __attribute__((format(printf, 3, 4)));
/* The same with a prepared argument list; when formatting fails the buffer's last byte is 0. */
int vsnprintf_zero(char *buffer, size_t size, const char *format, va_list args);
/* Null when either pointer is null or size is below 1. */
char *strncpy_zero(char *dst, const char *src, long size);
/* size is that of the whole buffer; null when it is below 1 or dst already fills it. */
char *strncat_zero(char *dst, const char *src, long size);

VORL_END_C

#endif
