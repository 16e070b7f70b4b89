// charset_internal.h: the kernel's shared Mac Roman converter, made on first use and kept for the
// process (a failure to make it is tried again on the next call).
#pragma once

namespace vorl::system {

// The number of bytes of the n bytes of text that make whole valid UTF-8 characters before the first
// fault (a zero byte counts as a fault unless it is the last byte).
long utf8_valid_prefix(const char *text, long n);

// The Mac Roman text of length bytes as UTF-8 in a new block (sysmem_freeptr), its size in
// *outlength; null when it cannot be converted.
char *macroman_to_utf8(const char *text, long length, long *outlength);

}  // namespace vorl::system
