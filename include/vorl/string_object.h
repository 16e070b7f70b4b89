/* string_object.h: the "string" object: a piece of text of any length held by an object, so that it
   can travel in an object atom and sit in dictionaries and atom arrays. Unlike a symbol it is owned
   and freed. Reached by the methods "getptr" and "object_clone" as well. */
#ifndef VORL_STRING_OBJECT_H
#define VORL_STRING_OBJECT_H

#include "vorl/object.h"

VORL_BEGIN_C

typedef struct _string {
    object ob;
    char *text;         /* a memory block holding the zero-terminated text, or null */
    int64_t capacity;   /* size of the text block */
    int64_t length;     /* bytes before the terminating zero */
    int64_t flags;      /* bit 1: the string has a read-write lock */
    void *lock;         /* that lock, or null */
} _string;

/* A new string holding a copy of the text; null text gives a string without a text block. */
_string *string_new(const char *text);
/* The text (null for a string without text); valid until the text changes. */
const char *string_getptr(_string *x);

VORL_END_C

#endif
