/* atomformat.h: atom lists built from native values and read back into them. Builders take an in-out
   count and atom pointer: both non-zero on entry means the caller's array, the count its capacity;
   otherwise a new block of exactly the atoms made (none for none), freed with sysmem_freeptr. The
   count always ends holding the number of atoms made.
   Implemented by the kernel layer. */
#ifndef VORL_ATOMFORMAT_H
#define VORL_ATOMFORMAT_H

#include <stdarg.h>

#include "vorl/binbuf.h"

VORL_BEGIN_C

/* Atoms from a format string, one character at a time; characters that are not conversions are
   skipped without taking an argument. Single: 'c' 'l' an int, 'x' a 64-bit integer, 'f' 'd' a double,
   's' a symbol, 'z' a C string (null: "<NULL>"), 'o' an object, 'a' an atom pointer (null: the long
   0). Whole lists: 'b' a message buffer, 'p' a text to parse, 'v' an object's "getvalueof" atoms.
   Counted (an int count, then an array): 'A' atoms, 'C' bytes, 'D' doubles, 'F' floats, 'X' and 'L'
   64-bit integers, 'O' objects, 'S' symbols, 'Z' C strings. 0, or -4 when no block can be had. */
vorl_err atom_setformat(long *ac, atom **av, const char *format, ...);
vorl_err atom_setformat_va(long *ac, atom **av, const char *format, va_list args);
/* The mirror image: the conversion characters take pointers to where the atoms' values go (a null
   pointer skips its atom); reading stops at the end of the format or of the atoms. Always 0. */
vorl_err atom_getformat(long ac, atom *av, const char *format, ...);
vorl_err atom_getformat_va(long ac, atom *av, const char *format, va_list args);

/* The atoms of the text, read with the process's lexer (lexer flags as readatom_flags). 0. */
vorl_err atom_setparse_flags(long *ac, atom **av, const char *text, long flags);
/* The same with lexer flags 0. */
vorl_err atom_setparse(long *ac, atom **av, const char *text);
/* The atoms of a message buffer: 0, or -1 when no block can be had. */
vorl_err atom_setbinbuf(long *ac, atom **av, binbuf *b);
/* What the object answers to "getvalueof": its result, or -2 for a null count or atom pointer. */
vorl_err atom_setobjval(long *ac, atom **av, void *o);
/* The object's value of the named attribute (as object_attr_getvalueof, whose result it is). */
vorl_err atom_setattrval(long *ac, atom **av, symbol *attrname, void *o);

/* Array converters over the first min(atom count, array count) elements (nothing unless both are
   positive and both pointers given). Setters answer -1 when the array is longer than the atoms,
   getters when the atoms are longer than the array; else 0. Getters read integers and floats as
   atom_getlong and atom_getfloat do. */
vorl_err atom_setchar_array(long ac, atom *av, long count, const unsigned char *values);
vorl_err atom_setlong_array(long ac, atom *av, long count, const long *values);
vorl_err atom_setfloat_array(long ac, atom *av, long count, const float *values);
vorl_err atom_setdouble_array(long ac, atom *av, long count, const double *values);
vorl_err atom_setsym_array(long ac, atom *av, long count, symbol *const *values);
vorl_err atom_setobj_array(long ac, atom *av, long count, void *const *values);
vorl_err atom_setatom_array(long ac, atom *av, long count, const atom *values);
vorl_err atom_getchar_array(long ac, const atom *av, long count, unsigned char *values);
vorl_err atom_getlong_array(long ac, const atom *av, long count, long *values);
vorl_err atom_getfloat_array(long ac, const atom *av, long count, float *values);
vorl_err atom_getdouble_array(long ac, const atom *av, long count, double *values);
vorl_err atom_getsym_array(long ac, const atom *av, long count, symbol **values);
vorl_err atom_getatom_array(long ac, const atom *av, long count, atom *values);
vorl_err atom_getobj_array(long ac, const atom *av, long count, void **values);

VORL_END_C

#endif
