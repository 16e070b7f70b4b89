/* compression.h: patchers as compressed text that survives mail, web pages and the clipboard: the
   JSON text compressed with zlib and written in a printable alphabet, cut into lines between a begin
   and an end line (or, headless, as one line without them).
   Implemented by the files layer. */
#ifndef VORL_COMPRESSION_H
#define VORL_COMPRESSION_H

#include "vorl/base.h"

VORL_BEGIN_C

/* Replace the handle's contents with the compressed text of the first length bytes of text
   (zero-terminated). Always 0. */
vorl_err compression_compressjson(const char *text, long length, char **handle);
vorl_err compression_compressjson_headless(const char *text, long length, char **handle);
/* 1 when the begin line starts early enough to be whole (before length minus its length) and
   before the first zero byte, else 0. */
long compression_istextcompressedjson(const char *text, long length);
/* The JSON text between the marker lines (or, headless, of the whole text), zero-terminated in the
   handle. -1 for an empty text, a text without a begin line, a working block that cannot be made, or
   an output that would exceed 256 MiB. */
vorl_err compression_decompressjson(const char *text, long length, char **handle);
vorl_err compression_decompressjson_headless(const char *text, long length, char **handle);

VORL_END_C

#endif
