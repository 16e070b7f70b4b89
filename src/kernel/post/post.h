// post.h: the reporting calls that stay inside the system: warnings, bug reports, the
// posting of an already packed argument list and the posting of whole values.
#pragma once

#include <cstdarg>

#include "vorl/post.h"

struct _string;
struct _atomarray;
struct _dictionary;

void warn(const char *fmt, ...) VORL_POST_FORMAT(1, 2);
void bug(const char *fmt, ...) VORL_POST_FORMAT(1, 2);
// One formatted line of the given kind from the object (null for none).
void object_post_va(object *x, long kind, const char *fmt, va_list args) VORL_POST_FORMAT(3, 0);
// The immediate halves of post_sym and error_sym: post the symbol's name from the object now.
void post_dosym(object *x, symbol *s);
void error_dosym(object *x, symbol *s);

// Whole values posted from the object with the given kind, never cut: a string as
// "string <name> = "<text>"", an atom array as "array <name> = <JSON text>" (the names "<unknown>"
// for values not registered), a dictionary as its plain text of several lines. Nothing is posted
// for a null value, an array the JSON writer cannot write, an empty dictionary, or a line that
// cannot be allocated.
void object_poststringobj(object *x, _string *s, long kind);
void object_postatomarray(object *x, _atomarray *a, long kind);
void object_postdictionary(object *x, _dictionary *d, long kind);
