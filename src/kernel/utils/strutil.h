// strutil.h: the kernel's own text helpers, base64 and MD5 codecs and byte-order reversal. Blocks
// they return come from sysmem_newptr and are freed with sysmem_freeptr (or freestring).
#pragma once

#include <cstdint>

#include "vorl/strutil.h"

// A new block holding a copy of s; null when no block can be had.
char *newstr(const char *s);
// Frees a block from newstr; null is ignored.
void freestring(char *s);

// ASCII case changes; other values come back unchanged. The result is read as a signed byte.
int char_tolower(int c);
int char_toupper(int c);
// In place, every ASCII small letter becomes its capital.
void upper_string(char *s);

namespace vorl {
// Compares two texts byte by byte with ASCII letters folded to small ones: below, at or above 0.
int casefree_compare(const char *a, const char *b);
}  // namespace vorl

// In place: while s begins with '[', drops its first and its last character.
void debracket(char *s);
// s + 1 with the closing quote cut when s is enclosed in matching single or double quotes, else s.
char *unquote_string(char *s);

// The code's four bytes, most significant first, in a 5-byte buffer of the calling thread.
const char *OSTypeString(uint32_t code);

// New blocks holding s with '_' written as "[_]" and '%' as "[%]" (or as "\%" for the backslash
// form), for SQL LIKE patterns; null when no block can be had.
char *sqlstring_escape(const char *s);
char *sqlstring_escape_backslash(const char *s);

namespace vorl {
// versioncmp_flags: a release is never older than a pre-release.
inline constexpr int versioncmp_release_over_prerelease = 1;
}  // namespace vorl

// versioncmp with flags (versioncmp_release_over_prerelease).
int versioncmp_flags(const char *a, const char *b, int flags);

// Base64 of the bytes in a new block with a NUL; *outlength counts the NUL. The first breaks lines
// every 64 characters and ends with a newline, the _nonl form writes one line. 0, or -4 with a null
// *out when no block can be had.
long b64_encode(const void *data, int length, char **out, int *outlength);
long b64_encode_nonl(const void *data, int length, char **out, int *outlength);
// The bytes of a base64 text (line-broken, or one line for _nonl) in a new zeroed block; *outlength
// is the number of bytes decoded. 0, or -4 with a null *out for a length of 0 or no block.
long b64_unencode(const char *text, int length, char **out, int *outlength);
long b64_unencode_nonl(const char *text, int length, char **out, int *outlength);

// The MD5 digest of the bytes as 32 lower-case hexadecimal digits in a new block. -1 for null data,
// length 0 or a null out; -4 when no block can be had.
long md5_hash(const void *data, unsigned long length, char **out);

// Reverse the order of the 4 or 8 bytes at p in place.
void byteorder_swap_pointer_32(void *p);
void byteorder_swap_pointer_64(void *p);

// Seeds the C library's generator with the time, loads the cryptography library's error strings,
// ciphers and digests, and binds "##b64_encode##", "##b64_encode_nonl##", "##b64_unencode##" and
// "##b64_unencode_nonl##" to the base64 functions for code that does not link against them.
void syscrypto_init();
