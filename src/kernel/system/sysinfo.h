// sysinfo.h: the system description the kernel keeps to itself: the start-up lines of the log and
// the version text they show, and the packing of version numbers.
#pragma once

#include "vorl/sysinfo.h"

// Writes the system's description to the log, once, early in the start-up.
void sysinfo_init();
// The system's version text with the machine, such as "Debian GNU/Linux 12 (bookworm), Linux 6.1.0
// x86_64", in one 512-byte buffer of the process.
const char *sysinfo_getosversionstring();

namespace vorl::system {

// Three version numbers as BCD bytes, major highest; only the low byte of each number's code counts.
long packed_version(long major, long minor, long patch);

// The atoms of one environment value under its name in the dictionary: read as text with commas and
// semicolons as ordinary characters, a value with a blank kept whole as one symbol; at most 256 atoms.
void append_environment_value(_dictionary *d, const char *name, const char *value);

}  // namespace vorl::system
