/* post.h: reporting to the console and the log. Each formatted line holds at most 2047 bytes of text;
   longer output is cut. Callable from any thread.
   Implemented by the kernel layer. */
#ifndef VORL_POST_H
#define VORL_POST_H

#include <stdarg.h>
#include "vorl/atom.h"
#include "vorl/base.h"

VORL_BEGIN_C

/* Kinds of console line. */
enum { POST_KIND_POST = 0, POST_KIND_ERROR = 1, POST_KIND_WARNING = 2, POST_KIND_BUG = 3 };

#define VORL_POST_FORMAT(fmt_index, first_arg) __attribute__((format(printf, fmt_index, first_arg)))

void post(const char *fmt, ...) VORL_POST_FORMAT(1, 2);
void error(const char *fmt, ...) VORL_POST_FORMAT(1, 2);
void object_post(object *x, const char *fmt, ...) VORL_POST_FORMAT(2, 3);
void object_error(object *x, const char *fmt, ...) VORL_POST_FORMAT(2, 3);
void object_warn(object *x, const char *fmt, ...) VORL_POST_FORMAT(2, 3);
void object_bug(object *x, const char *fmt, ...) VORL_POST_FORMAT(2, 3);
void poststring(const char *text);
/* The atom's label text (a number is followed by a blank); nothing for separators. */
void postatom(atom *a);
void xsetpost(void);  /* an empty console line */
/* The symbol's name as the whole line (kind post or error) from the object, posted on the main thread:
   at once when called there, else queued to it. */
void post_sym(object *x, symbol *s);
void error_sym(object *x, symbol *s);

/* Error listeners (kept by the built-in objects): every error line the console shows is sent, as the
   message "error" with "<speaker>:" (when an object spoke) and the line's text as atoms, to each
   listener in the order it subscribed. error_dispatch is the console's call, on the posting thread. */
void error_subscribe(object *x);
void error_unsubscribe(object *x);
void error_dispatch(object *x, const char *name, const char *text);

/* Writes one line to the log only (level "info"); silent for the whole process when the environment
   variable VORL_LOGGING is "disabled" at its first call. */
void cpost(const char *fmt, ...) VORL_POST_FORMAT(1, 2);

VORL_END_C

#endif
