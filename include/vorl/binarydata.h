/* binarydata.h: a block of bytes kept in a dictionary as printable text, so that text-based files
   can carry it. The entry is an atom array of three atoms: the byte count, a tag naming what the
   bytes are (such as "png") and a string object holding the text, six bits of the bytes per
   character.
   Implemented by the kernel layer. */
#ifndef VORL_BINARYDATA_H
#define VORL_BINARYDATA_H

#include "vorl/atomarray.h"
#include "vorl/dictionary.h"

VORL_BEGIN_C

/* Appends the encoded bytes under the key: 0, or -1 when the text cannot be had or the entry cannot
   be stored. */
vorl_err binarydata_appendtodictionary(const void *bytes, long count, symbol *key, symbol *tag, _dictionary *d);
/* The bytes of such an entry in a new zero-filled block (freed with sysmem_freeptr), their count and
   the tag: 0, or -1 with null, 0 and null stored for a missing argument, an entry of another shape
   or a character that is not part of the encoding. */
vorl_err atomarray_decodebinarydata(_atomarray *x, char **bytes, long *count, symbol **tag);

VORL_END_C

#endif
