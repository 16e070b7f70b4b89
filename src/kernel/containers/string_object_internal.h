// string_object_internal.h: the string calls that stay inside the kernel (externals reach them by
// message), the lock guards the string's own files share, and the one step that hands a string a new
// text block.
#pragma once

#include "kernel/containers/lock_scope.h"
#include "vorl/string_object.h"

enum : int64_t { STRING_FLAG_LOCKED = 1 };

// Makes and registers the class "string" in "nobox"; later calls do nothing.
void string_initclass();
// The class destructor: frees the text block, then the lock.
void string_free(_string *x);

// As string_new, then thread-safe with a read-write lock of its own.
_string *string_new_lock(const char *text);
// A new string holding the text up to count bytes (the whole text for 0 or less), stopping at its
// zero byte; the length is that of what was copied.
_string *string_new_fromcstring(const char *text, long count);
// A copy of the text (length + 1 bytes) that the caller frees with sysmem_freeptr.
char *string_copycstr(_string *x);

// The lock of a thread-safe string, taken; null (and nothing taken) for a string without one.
void *string_rdlock(_string *x);
void *string_wrlock(_string *x);
void string_rdunlock(_string *x);
void string_wrunlock(_string *x);

// The changing calls without taking the lock, for callers that hold it.
void string_reserve_nolock(_string *x, long size);
void string_append_nolock(_string *x, const char *text);
char *string_append_len_nolock(_string *x, const char *text, long count);
void string_replace_nolock(_string *x, const char *text);
void string_clear_nolock(_string *x);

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
// A new string with its own copy of the text, the same flags and its own lock when thread-safe.
_string *string_clone(_string *x);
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

// Holds the read or write lock of a thread-safe string for a scope.
using ReadGuard = vorl::containers::LockScope<_string, string_rdlock, string_rdunlock>;
using WriteGuard = vorl::containers::LockScope<_string, string_wrlock, string_wrunlock>;

}  // namespace vorl::strings
