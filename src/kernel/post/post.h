// post.h: the reporting calls that stay inside the system: warnings, bug reports and the
// posting of an already packed argument list.
#pragma once

#include <cstdarg>

#include "vorl/post.h"

void warn(const char *fmt, ...) VORL_POST_FORMAT(1, 2);
void bug(const char *fmt, ...) VORL_POST_FORMAT(1, 2);
// One formatted line of the given kind from the object (null for none).
void object_post_va(object *x, long kind, const char *fmt, va_list args) VORL_POST_FORMAT(3, 0);
// The immediate halves of post_sym and error_sym: post the symbol's name from the object now.
void post_dosym(object *x, symbol *s);
void error_dosym(object *x, symbol *s);
