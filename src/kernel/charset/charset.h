// charset.h: the kernel's text conversions that other kernel parts use: the UTF-8 validity
// prefix and the shared Mac Roman converter (made on first use and kept for the process; a failure to
// make it is tried again on the next call); text between zero-terminated UTF-8 and UTF-16 code units,
// and UTF-8 brought to the composed normal form (NFC) so that one text has one spelling in names and
// paths. Blocks handed out are freed by the receiver with sysmem_freeptr.
#pragma once

// The kernel's shared Mac Roman converter, made on first use and kept for the
// process (a failure to make it is tried again on the next call).
namespace vorl::system {

// The number of bytes of the n bytes of text that make whole valid UTF-8 characters before the first
// fault (a zero byte counts as a fault unless it is the last byte).
long utf8_valid_prefix(const char *text, long n);

// The Mac Roman text of length bytes as UTF-8 in a new block (sysmem_freeptr), its size in
// *outlength; null when it cannot be converted.
char *macroman_to_utf8(const char *text, long length, long *outlength);

}  // namespace vorl::system

// Text between the kernel's zero-terminated UTF-8 and UTF-16 code units, and
// UTF-8 brought to the composed normal form (NFC) so that one text has one spelling in names and
// paths. Blocks handed out are freed by the receiver with sysmem_freeptr.
// When any of the first length bytes is not ASCII and out is given: a composed UTF-8 copy of the
// zero-terminated text in a new block, its block size in *outsize (when given), and 1. Otherwise,
// and for text that is not valid UTF-8, 0 with nothing stored.
long vorlstring_conform(const char *text, long length, char **out, long *outsize);
// The composed UTF-8 text of count UTF-16 units in a new block of its greatest UTF-8 size plus one
// byte (that size in *outsize when given): 1, or 0 for no units, no out pointer or units that make
// no text.
long vorlstring_conform_cfstring(const unsigned short *units, long count, char **out, long *outsize);

// The UTF-8 text of count units (0: up to the first zero unit). *outcount (when given) receives the
// text's length for pure ASCII, else the size of the block made. Units that cannot be converted
// (lone surrogates) come out as replacement characters, cut to count bytes at a character's end.
char *UnicodeToUTF8(const unsigned short *units, long count, long *outcount);
// The zero-terminated UTF-16 text of the UTF-8 text, its unit count in *outlength (when given).
// Text that is not valid UTF-8 is converted with its non-ASCII bytes as asterisks, after an error is
// posted; null text gives the empty text.
unsigned short *UTF8ToUnicode(const char *text, long *outlength);
