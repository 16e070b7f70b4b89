/* atomprint.h: atom lists as one text for display and export, with precision and quoting options,
   and the quoting helpers it shares.
   Implemented by the kernel layer. */
#ifndef VORL_ATOMPRINT_H
#define VORL_ATOMPRINT_H

#include "vorl/atom.h"

VORL_BEGIN_C

/* Flags of atom_gettext, which may be combined. */
enum {
    ATOMTEXT_NO_QUOTE = 0x2,       /* symbols neither quoted nor escaped */
    ATOMTEXT_FORCE_QUOTE = 0x4,    /* symbols always quoted and escaped */
    ATOMTEXT_COMMAS = 0x8,         /* ", " between atoms */
    ATOMTEXT_KEEP_ZEROS = 0x10,    /* floats keep their trailing zeros */
    ATOMTEXT_PRECISION_12 = 0x20,  /* default precision 12 (else 6) */
    ATOMTEXT_PRECISION_2 = 0x40,   /* default precision 2 */
    ATOMTEXT_NO_ESCAPE = 0x80,     /* symbol texts without backslashes */
    ATOMTEXT_LINE_BREAKS = 0x100,  /* no blank around line breaks */
    ATOMTEXT_QUOTE_NUMERIC = 0x200 /* numeric-looking symbols quoted */
};

/* Writes the atoms as one text: into the caller's buffer when *textsize and *text are both non-zero
   (cut to fit), else into a new block whose size (text plus zero) is stored. Precision: digits after
   the point of floats, at most 256; negative for the flags' default. 0, or -1 for a negative count or
   null atoms. */
vorl_err atom_gettext(long ac, const atom *av, long *textsize, char **text, long flags);
vorl_err atom_gettext_precision(long ac, const atom *av, long *textsize, char **text, long flags, long precision);
vorl_err atom_gettext_imp(long ac, const atom *av, long *textsize, char **text, long flags, long precision);

/* 1 when the whole text reads as a base-10 integer or a floating-point number (the empty text too);
   0 for null. */
long text_is_numeric(const char *text);
/* Copies source with quoting (dst needs its length plus 6 bytes): with quote_escape a text already in
   double quotes gets them as backslash-quote; a text with white space is put in quotes (with nested,
   in escaped quotes inside quotes); with nested any other text is put in quotes. */
void quotestring_copy(const char *source, char *dst, long nested, long quote_escape);
/* The text, or a copy in double quotes when it holds a blank, in one buffer shared by all callers
   until the next call. Texts too long for it come back unchanged. */
const char *mayquote(const char *text);

VORL_END_C

#endif
