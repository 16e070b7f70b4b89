/* atom.h: the atom, the typed value of which every message, argument list and stored list is made:
   a 16-bit type code and an 8-byte value, 16 bytes in all. Lists of atoms travel as a count and a
   pointer. */
#ifndef VORL_ATOM_H
#define VORL_ATOM_H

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

typedef struct atom {
    int16_t type;
    union {
        int64_t longval;  /* AT_LONG, AT_DOLLAR */
        double floatval;  /* AT_FLOAT */
        symbol *sym;      /* AT_SYMBOL, AT_DOLLAR_SYMBOL */
        object *obj;      /* AT_OBJECT */
    } value;
} atom;

VORL_END_C

#endif
