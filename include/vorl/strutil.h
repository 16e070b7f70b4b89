/* strutil.h: small text helpers: conversions between NUL-terminated and length-prefixed texts (a
   length byte 0 to 255, then the characters, no NUL), a debugging printf, quoting of texts that hold
   white space, and comparison of semantic version texts.
   Implemented by the kernel layer. */
#ifndef VORL_STRUTIL_H
#define VORL_STRUTIL_H

#include "vorl/base.h"

VORL_BEGIN_C

/* Copies the length-prefixed src into dst as a NUL-terminated text. */
void ptoccpy(char *dst, const unsigned char *src);
/* Copies the NUL-terminated src into dst as a length-prefixed text of at most 255 characters. */
void ctopcpy(unsigned char *dst, const char *src);
/* Copies the length-prefixed src, length byte included, to dst (source first). */
void pstrcpy(const unsigned char *src, unsigned char *dst);

/* Formats printf-style and hands the text to the debugger-string call (standard error). The text is
   cut to 199 bytes. */
void debug_printf(const char *format, ...) __attribute__((format(printf, 1, 2)));

/* s itself when it needs no quoting, else s between double quotes in a buffer of the calling thread
   (at most 2045 characters of s are kept). The result stays valid until the thread's next call. */
const char *quotestring(const char *s);

/* A new zero-filled block (free it with sysmem_freeptr) holding text with every occurrence of find
   replaced, from left to right without rescanning what was put in; ASCII letters compared without
   case when ignore_case is non-zero. Null for a null text or failed allocation. */
char *stringutils_substitute(const char *text, const char *find, const char *replace, long ignore_case);

/* 1 when b is the newer semantic version, -1 when a is newer, 0 when they are equal or either does
   not parse; also -1 when both have pre-releases of different channels. */
int versioncmp(const char *a, const char *b);
/* 1 when s parses as a semantic version, else 0. */
int versioncanparse(const char *s);

VORL_END_C

#endif
