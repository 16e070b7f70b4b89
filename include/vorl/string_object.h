/* string_object.h: the "string" object: a piece of text of any length held by an object, so that it
   can travel in an object atom, sit in dictionaries and atom arrays and be shared between threads.
   Unlike a symbol it is mutable and freed. A string made thread-safe has a read-write lock that its
   calls take (read lock to read, write lock to change); a pointer from string_getptr is not covered
   by it after the call, so sharing callers hold the read lock while they use the text. The other
   calls are reached by message: "reserve", "append", "clear", "replace", "substitute", "chop",
   "getvalueof", "setvalueof", "getvaluetext", "setvaluetext", "object_clone", "setptr",
   "serializeblob" and "deserializeblob".
   Implemented by the kernel layer. */
#ifndef VORL_STRING_OBJECT_H
#define VORL_STRING_OBJECT_H

#include "vorl/object.h"

VORL_BEGIN_C

typedef struct _string {
    object ob;
    char *text;         /* a memory block holding the zero-terminated text, or null */
    int64_t capacity;   /* size of the text block */
    int64_t length;     /* bytes before the terminating zero; below capacity while there is a block */
    int64_t flags;      /* bit 1: the string is thread-safe and has a read-write lock */
    void *lock;         /* that lock, or null */
} _string;

/* A new string holding a copy of the text (capacity length + 1); null text gives a string without a
   text block. */
_string *string_new(const char *text);
/* The text (null for a string without text); valid until the text changes. */
const char *string_getptr(_string *x);

/* Growth: appending n bytes to a text of length l in a block of k bytes first reserves n + k + 512
   bytes when n + l is not below k, so that repeated appends seldom move the text. A block that
   cannot be had leaves the string as it was and appends nothing. */

/* Makes the block at least size bytes. */
void string_reserve(_string *x, long size);
/* Appends the whole text. */
void string_append(_string *x, const char *text);
/* Appends at most count bytes of the text (the whole text for a negative count or one above its
   length); the text pointer afterwards. */
char *string_append_len(_string *x, const char *text, long count);
/* Empties the string, then appends as above. */
void string_replace(_string *x, const char *text);
char *string_replace_len(_string *x, const char *text, long count);
/* Sets the length to 0; the block stays. */
void string_clear(_string *x);
/* Removes count bytes from the end (never below the empty text). */
void string_chop(_string *x, long count);
/* Replaces the destination's text by the source's: 0, or -1 when both are the same object, either
   is null or the source has no text. */
vorl_err string_clone_to_existing(_string *source, _string *destination);

VORL_END_C

#endif
