/* dictionary_path.h: the dictionary's key-path read with its choices spelled out, and the removal of
   one element of a list value, for the dictionary boxes and plug-ins that work on nested values.
   Implemented by the kernel layer. */
#ifndef VORL_DICTIONARY_PATH_H
#define VORL_DICTIONARY_PATH_H

#include "vorl/dictionary.h"

VORL_BEGIN_C

/* The walk of dictionary_get_ex: expand non-zero gives all atoms of the value (an index on the last
   segment picks an element of an array value), else the stored atom alone (an atom array or
   dictionary as one object atom); copy 0 points into the dictionary, 1 hands out a new block the
   caller frees with sysmem_freeptr. */
vorl_err dictionary_getatoms_direct(_dictionary *d, symbol *path, long *count, atom **atoms, char *errstr,
                                    long expand, char copy);
/* Removes one element of a list value at index, or the whole entry for a negative index, a value that
   is not an atom array or a list of fewer than two atoms. 0 when something was removed. */
vorl_err dictionary_deleteentry_ex(_dictionary *d, symbol *key, long index);

VORL_END_C

#endif
