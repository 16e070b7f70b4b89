/* charset.h: text between UTF-8, the encoding of all text inside the system, and the encodings that
   files and externals bring (UTF-16 in both byte orders, ISO Latin 1, ASCII, the Windows ANSI code
   page, Mac Roman, Shift JIS), named by the symbols "utf-8", "utf-16", "utf-16be", "utf-16le",
   "iso-8859-1", "us-ascii", "macroman", "ms-ansi" and "shift_jis". Blocks handed out are freed by the
   receiver with sysmem_freeptr. */
#ifndef VORL_CHARSET_H
#define VORL_CHARSET_H

#include "vorl/object.h"

VORL_BEGIN_C

typedef struct charset_converter charset_converter;

/* Registers the converter class "charset_converter" (nobox, message "convert") and the encoding
   names; once, at start-up (later calls do nothing). */
void charset_init(void);

/* A converter between two encodings, or null after an error is posted. Freed with object_free. */
charset_converter *charset_converter_new(symbol *source, symbol *destination);
/* Converts length bytes into a new block: 0, -1 for a missing argument, a zero length or a conversion
   error, -4 when no block can be had. */
vorl_err charset_converter_convert(charset_converter *x, const char *text, long length, char **out, long *outlength);

/* 1 when the text is valid UTF-8: length bytes (a zero byte only as the last of them), or up to its
   terminating zero when length is negative. *ascii (when given) tells whether all bytes were below
   0x80. 0 for no text. */
long charset_isvalidutf8(const char *text, long length, long *ascii);

/* The number of characters of a UTF-8 text up to its terminating zero or to the first byte that
   cannot start a character (0x80 to 0xBF); *bytes (when given) receives the bytes they take. 0 for no
   text. */
long charset_utf8_count(const char *text, long *bytes);
/* The position n characters further on (n negative: back), with the distance in bytes in *bytes when
   given. Forward, a byte that cannot start a character gives null, and the walk stops at the
   terminating zero; backward, the text before must hold that many characters. Null for no text. */
char *charset_utf8_offset(char *text, long n, long *bytes);

/* The encoding of a buffer of n bytes as guessed from its bytes: "utf-8" (*ascii as for
   charset_isvalidutf8), "utf-16be" or "utf-16le" by their byte-order marks, "binary" for data with
   zero bytes that no text has, else "macroman". */
symbol *charset_whichencoding(const char *buffer, long n, long *ascii);

/* The symbol of the Mac Roman text of the symbol converted to UTF-8; pure ASCII, or a text that cannot
   be converted, comes back unchanged. */
symbol *charset_macromantoutf8_sym(symbol *s);

VORL_END_C

#endif
