/* charset.h: text between UTF-8, the encoding of all text inside the system, and the encodings that
   files and externals bring (UTF-16 in both byte orders, ISO Latin 1, ASCII, the Windows ANSI code
   page, Mac Roman, Shift JIS), named by the symbols "utf-8", "utf-16", "utf-16be", "utf-16le",
   "iso-8859-1", "us-ascii", "macroman", "ms-ansi" and "shift_jis". Blocks handed out are freed by the
   receiver with sysmem_freeptr.
   Implemented by the kernel layer. */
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

/* Converts length bytes from one encoding to another into a new block that always ends with a zero
   byte, counted in *outlength: 0, -1 for a missing argument, an unknown encoding or a conversion
   error, -4 when no block can be had. Bytes named "utf-16" are taken as code units in the machine's
   own order; as a destination "utf-16" gives big-endian bytes. */
vorl_err charset_convert(symbol *source, const char *text, long length, symbol *destination, char **out,
                         long *outlength);
/* The Mac Roman text of length bytes of UTF-8 (negative: the whole text with its terminator) in a new
   block, its size in *outlength; null when it cannot be converted. */
char *charset_utf8tomacroman(const char *text, long length, long *outlength);
/* UTF-8 to zero-terminated UTF-16 code units (their count in *count) and back (count 0: up to a zero
   unit; the size in *length), as UTF8ToUnicode and UnicodeToUTF8 do. */
unsigned short *charset_utf8tounicode(const char *text, long *count);
char *charset_unicodetoutf8(const unsigned short *units, long count, long *length);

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

/* The bytes of the character whose lead byte p points at: 0 for null, the terminator or a byte that
   cannot start a character (0x80 to 0xBF); bytes from 0xF8 up count as one. */
long charset_utf8_char_bytelength(const char *p);
/* Copies at most count whole characters into size bytes of destination, never splitting one and
   always leaving room for the terminator, which is always written; stops at the source's terminator.
   A byte that cannot start a character is skipped but counted. The number of characters taken; 0,
   writing nothing, for a missing argument or no room. */
long charset_copyutf8range(const char *source, char *destination, long count, long size);

/* Percent-encodes the zero-terminated text for a search URL: the bytes "!$&;=", '*' to '9', '?' to
   'Z' and '_' to 'z' are kept, any other becomes "%" and two upper-case hexadecimal digits. The
   destination holds three bytes per source byte and a terminator. 0, or -1 for a missing argument. */
long charset_urlencode(const char *text, char *destination);
/* 1 for the ASCII white space 9 to 13 and 32, else 0 (every value from 128 up included). */
long charset_isspace(long c);

/* The encoding of a buffer of n bytes as guessed from its bytes: "utf-8" (*ascii as for
   charset_isvalidutf8), "utf-16be" or "utf-16le" by their byte-order marks, "binary" for data with
   zero bytes that no text has, else "macroman". */
symbol *charset_whichencoding(const char *buffer, long n, long *ascii);

/* The symbol of the Mac Roman text of the symbol converted to UTF-8; pure ASCII, or a text that cannot
   be converted, comes back unchanged. */
symbol *charset_macromantoutf8_sym(symbol *s);

VORL_END_C

#endif
