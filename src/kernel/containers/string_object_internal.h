// string_object_internal.h: the string calls that stay inside the kernel (externals reach them by
// message) and the one step that hands a string a new text block.
#pragma once

#include "kernel/containers/string_lock.h"

enum : int64_t { STRING_FLAG_LOCKED = 1 };

// Makes and registers the class "string" in "nobox"; later calls do nothing.
void string_initclass();
// The class destructor: frees the text block, then the lock.
void string_free(_string *x);

// A new string holding the text up to count bytes (the whole text for 0 or less), stopping at its
// zero byte; the length is that of what was copied.
_string *string_new_fromcstring(const char *text, long count);
// A copy of the text (length + 1 bytes) that the caller frees with sysmem_freeptr.
char *string_copycstr(_string *x);

// Every occurrence of find replaced by replace, letters compared without case when ignore_case.
void string_substitute(_string *x, const char *find, const char *replace, long ignore_case);
// Frees the old block and takes the given one (a zero-terminated text, or null) without copying;
// the new length.
long string_setptr(_string *x, char *block);

// The text as atoms, read as message text (caller's-array convention of atom_setparse_flags); 0.
vorl_err string_getvalueof(_string *x, long *count, atom **atoms);
// The atoms' text as the new text; the result of atom_gettext_imp.
vorl_err string_setvalueof(_string *x, long count, atom *atoms);
// A copy of the text: into the caller's buffer of *size bytes when both are given (cut and
// zero-terminated), else into a new block whose size goes to *size; 0.
vorl_err string_getvaluetext(_string *x, long *size, char **text);
// A copy of the text as the new text: 0, -1 for null text, -4 when no block can be had (the old text
// stays).
vorl_err string_setvaluetext(_string *x, const char *text);
// The text and its zero in a new handle of length + 1 bytes: 0, or -1.
vorl_err string_serializeblob(_string *x, char ***handle);
// A new block of size bytes holding at most size - 1 bytes of the text and a zero: 0, or -1 for a
// size below 1 or no block (the old text stays).
vorl_err string_deserializeblob(_string *x, long size, const char *text);

namespace vorl::strings {

// Frees the old block and takes this one with its length and capacity (null, 0, 0 for none).
void adopt(_string *x, char *block, int64_t length, int64_t capacity);
// Makes the string thread-safe with a new read-write lock of its own (not when none can be had).
void give_lock(_string *x);
// A new block of n + 1 bytes holding n bytes of the text and a zero; null when none can be had.
char *copy_block(const char *text, size_t n);

}  // namespace vorl::strings
