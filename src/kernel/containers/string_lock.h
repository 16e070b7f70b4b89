// string_lock.h: a string's read-write lock, made with the string and taken and held for a scope, and
// the changing calls for callers that hold it, for code outside the kernel that reads or rewrites a
// text in place (the string objects).
#pragma once

#include "kernel/containers/lock_scope.h"
#include "vorl/string_object.h"

// As string_new, then thread-safe with a read-write lock of its own.
_string *string_new_lock(const char *text);
// A new string with its own copy of the text, the same flags and its own lock when thread-safe.
_string *string_clone(_string *x);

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

namespace vorl::strings {

// Holds the read or write lock of a thread-safe string for a scope.
using ReadGuard = vorl::containers::LockScope<_string, string_rdlock, string_rdunlock>;
using WriteGuard = vorl::containers::LockScope<_string, string_wrlock, string_wrunlock>;

}  // namespace vorl::strings
